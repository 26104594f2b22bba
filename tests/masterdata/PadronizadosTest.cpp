// The standardised sets: a set numbered from its sequence, its items typed in the grid with their checks
// and the limit of a nota fiscal, and a deleted set taking its items along.
#include "CadastroFixture.h"
#include "masterdata/Auto1063.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>
#include <QTimer>

using masterdata::TCad_padroniz;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

class PadronizadosTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "QT_ITENSNF", 3);
        bde::Table* p = f->wwtbl_produto;
        if (!p->Active()) p->Open();
        for (const char* c : {"000001", "000002", "000003", "000004"}) {
            p->Append();
            p->FieldByName("CODIGO").SetAsString(c);
            p->FieldByName("NOME").SetAsString(QStringLiteral("Produto ") + c);
            p->Post();
        }
    }
    int itens() {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("PADRITEM.DB");
        t.Open();
        return t.RecordCount();
    }
    // A new row in the grid (Insert, unless the last Enter already started one), the product and the
    // quantity, each with Enter, and Enter past the name to store the row.
    static void item(TCad_padroniz* t, const QString& produto, const QString& quantidade) {
        t->gradeItens->setFocus();
        if (t->wwtbl_padritem->State() != bde::DataSetState::Insert)
            QTest::keyClick(t->gradeItens, Qt::Key_Insert);
        typeKeys(t->gradeItens, produto + "{Enter}" + quantidade + "{Enter}{Enter}");
    }
};

TEST_F(PadronizadosTest, ItemsWithTheirChecksAndTheLimit) {
    sequencia("PAD", 1);
    auto* t = abre<TCad_padroniz>("AUS10634", "Item_padronizadosClick");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Padronizados");
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->Edit_codigo->Text(), "000001");
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    typeKeys(t->Controle("NOME"), "Kit obra");
    clica(t->Bbtn_grava);
    ASSERT_EQ(f->wwtbl_padronizados->Lookup("CODIGO", {"000001"}, "NOME").toString(), "Kit obra");
    t->wwDBGrid1DblClick();
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);

    // F2 in the grid searches the products by code and puts the chosen one in the item.
    QTimer::singleShot(0, [] {
        if (auto* janela = qobject_cast<vcl::TwwLookupForm*>(QApplication::activeModalWidget()))
            typeKeys(janela->SearchEdit, "000004{Enter}");
    });
    t->gradeItens->setFocus();
    QTest::keyClick(t->gradeItens, Qt::Key_F2);
    EXPECT_EQ(t->wwtbl_padritem->FieldByName("PRODUTO").AsString(), "000004");
    t->wwtbl_padritem->Cancel();
    ASSERT_TRUE(testsupport::showActive(f.get()));

    item(t, "000001", "2");
    item(t, "000002", "1.5");
    EXPECT_EQ(itens(), 2);
    EXPECT_EQ(t->wwtbl_padritem->Lookup("PRODUTO", {"000002"}, "NOM_PROD").toString(), "Produto 000002");
    EXPECT_DOUBLE_EQ(t->wwtbl_padritem->Lookup("PRODUTO", {"000002"}, "QUANTIDADE").toDouble(), 1.5);

    dialogs.answer(QStringLiteral("Produto não Cadastrado"), vcl::mrOk);
    item(t, "000099", "1");
    t->wwtbl_padritem->Cancel();
    dialogs.answer(QStringLiteral("Quantidade Inválida !!"), vcl::mrOk);
    item(t, "000003", "0");
    t->wwtbl_padritem->Cancel();
    EXPECT_EQ(itens(), 2);

    // The third item fills the set: the grid's next row is refused, and so is Insert.
    dialogs.answer(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"), vcl::mrOk);
    item(t, "000003", "1");
    EXPECT_EQ(itens(), 3);
    dialogs.answer(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"), vcl::mrOk);
    t->gradeItens->setFocus();
    QTest::keyClick(t->gradeItens, Qt::Key_Insert);
    EXPECT_NE(t->wwtbl_padritem->State(), bde::DataSetState::Insert);
    EXPECT_EQ(itens(), 3);

    dialogs.answer(QStringLiteral("Confirma exclusão do Padronizado ?"), vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(itens(), 0);
    EXPECT_TRUE(f->wwtbl_padronizados->IsEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
