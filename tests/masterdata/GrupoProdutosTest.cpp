// The registration pattern on the product-group register, driven as a user drives it: the code field's
// padding and numbering, the page checks, record, cancel and delete, and the use counter.
#include "CadastroFixture.h"
#include "masterdata/Auto0163.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>

using masterdata::Tgrupo_prods;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

const QString kSemRegistros = QStringLiteral("É necessário que haja registros para Manutenção");
const QString kGravarOuCancelar = QStringLiteral("É necessário Gravar ou Cancelar a operação.");
const QString kExclusao = QStringLiteral("Confirma exclusão do Grupo de Produtos ?");

class GrupoProdutosTest : public testsupport::CadastroFixture {
protected:
    Tgrupo_prods* abreGrupos() {
        sequencia(QStringLiteral("GPR"), 1);
        return abre<Tgrupo_prods>(QStringLiteral("AUTO0163"), QStringLiteral("Item_GrpProdClick"));
    }
    bde::Table* grupos() const { return f->wwTbl_grpprods; }
    QString descricao(const QString& codigo) const {
        return grupos()->Lookup("CODIGO", {codigo}, "DESCRICAO").toString();
    }
    static void substitui(QWidget* campo, const QString& texto) {
        campo->setFocus();
        typeKeys(campo, "{Home}");
        QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
        typeKeys(campo, texto);
    }
};

// The screen opens from its menu on the access page with the focus on "&Incluir", counting one use of
// the table, and gives it back when it closes.
TEST_F(GrupoProdutosTest, OpensFromTheMenuAndCountsItsUse) {
    Tgrupo_prods* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Grupos de Produtos");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_grpprods)], 1);
    EXPECT_TRUE(grupos()->Active());
    EXPECT_EQ(t->Timer1->interval(), 15000);
    EXPECT_EQ(t->HelpContext, 27);
    EXPECT_EQ(t->MdiWindow()->y(), 0);
    clica(t->Bbtn_sair);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_grpprods)], 0);
    EXPECT_FALSE(grupos()->Active());
}

// Two copies of the register share the one table: it stays open until the last copy closes.
TEST_F(GrupoProdutosTest, TwoCopiesShareTheTableUntilTheLastCloses) {
    Tgrupo_prods* a = abreGrupos();
    ASSERT_NE(a, nullptr);
    auto* b = abre<Tgrupo_prods>(QStringLiteral("AUTO0163"), QStringLiteral("Item_GrpProdClick"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_grpprods)], 2);
    b->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_grpprods)], 1);
    EXPECT_TRUE(grupos()->Active());
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(grupos()->Active());
}

// 7 and 000007 name the same row; an empty code field takes the next number, even when the user only
// tabs through it.
TEST_F(GrupoProdutosTest, TypedCodesArePaddedAndAnEmptyCodeTakesTheNextNumber) {
    Tgrupo_prods* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), "Edit_codigo");
    EXPECT_FALSE(t->Bbtn_sair->isEnabled());
    EXPECT_FALSE(t->Bbtn_exclui->isEnabled());
    EXPECT_FALSE(t->navegador->isEnabled());
    typeKeys(t->Edit_codigo, "7{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
    typeKeys(t->Controle("DESCRICAO"), "Ferragens{Enter}2,5");
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_TRUE(t->Bbtn_sair->isEnabled());
    EXPECT_EQ(descricao("000007"), "Ferragens");
    EXPECT_DOUBLE_EQ(grupos()->Lookup("CODIGO", {"000007"}, "COMISSAO_PRECO1").toDouble(), 2.5);

    // Typed in full, the code finds the row and leaves the list showing it.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "000007{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(grupos()->FieldByName("CODIGO").AsString(), "000007");
    EXPECT_EQ(grupos()->RecordCount(), 1);

    // Tabbing through the emptied code field numbers a new row, without "&Incluir".
    t->Edit_codigo->setFocus();
    substitui(t->Edit_codigo, "{Del}");
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(grupos()->FieldByName("CODIGO").AsString(), "000001");
    typeKeys(t->Controle("DESCRICAO"), "Tintas");
    clica(t->Bbtn_grava);
    EXPECT_EQ(descricao("000001"), "Tintas");

    // A code already in the table is skipped by the numbering.
    grupos()->Append();
    grupos()->FieldByName("CODIGO").SetAsString("000002");
    grupos()->Post();
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(grupos()->FieldByName("CODIGO").AsString(), "000003");
    clica(t->Bbtn_cancela);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(grupos()->RecordCount(), 3);
}

// A change through a double click on the list, a delete answered No and one answered Yes.
TEST_F(GrupoProdutosTest, ChangesAndDeletesTheCurrentRow) {
    Tgrupo_prods* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    for (const char* c : {"000001", "000002"}) {
        grupos()->Append();
        grupos()->FieldByName("CODIGO").SetAsString(c);
        grupos()->FieldByName("DESCRICAO").SetAsString("Grupo");
        grupos()->Post();
    }
    grupos()->First();
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->model()->index(0, 1)).center());
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
    substitui(t->Controle("DESCRICAO"), "Parafusos");
    clica(t->Bbtn_grava);
    EXPECT_EQ(descricao("000001"), "Parafusos");

    t->wwDBGrid1DblClick();
    dialogs.answer(kExclusao, vcl::mrNo);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(grupos()->RecordCount(), 2);

    t->wwDBGrid1DblClick();
    dialogs.answer(kExclusao, vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_TRUE(descricao("000001").isEmpty());
    EXPECT_EQ(grupos()->RecordCount(), 1);
}

// The tabs refuse the maintenance page of an empty table and the access page while a row is pending;
// the timer leaves a pending row alone; "&Grava" with nothing pending only returns to the list.
TEST_F(GrupoProdutosTest, PageChecksAndTheRefreshKeepPendingRows) {
    Tgrupo_prods* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    dialogs.answer(kSemRegistros, vcl::mrOk);
    clicaAba(t, 1);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "12{Tab}");
    ASSERT_EQ(grupos()->State(), bde::DataSetState::Insert);
    dialogs.answer(kGravarOuCancelar, vcl::mrOk);
    clicaAba(t, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
    t->Timer1Timer();
    EXPECT_EQ(grupos()->State(), bde::DataSetState::Insert);
    typeKeys(t->Controle("DESCRICAO"), "Cabos");
    clica(t->Bbtn_grava);
    EXPECT_EQ(descricao("000012"), "Cabos");

    clicaAba(t, 1);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(grupos()->RecordCount(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The order box lists the table's indexes; the search moves the current row on the order's first field.
TEST_F(GrupoProdutosTest, SearchFollowsTheChosenOrder) {
    Tgrupo_prods* t = abreGrupos();
    ASSERT_NE(t, nullptr);
    for (const char* c : {"000001", "000005", "000009"}) {
        grupos()->Append();
        grupos()->FieldByName("CODIGO").SetAsString(c);
        grupos()->Post();
    }
    EXPECT_EQ(t->wwKeyCombo1->currentText(), "Código");
    t->wwIncrS1->setFocus();
    typeKeys(t->wwIncrS1, "000005");
    EXPECT_EQ(grupos()->FieldByName("CODIGO").AsString(), "000005");
}

} // namespace
