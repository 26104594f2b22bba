// Fiscal operation codes and payment forms: codes kept as typed and the tax switches of codes beginning
// with 9; payment forms with their terms, surcharge or index, and their delete as one step.
#include "CadastroFixture.h"
#include "masterdata/Auto0363.h"
#include "masterdata/Auto0563.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using masterdata::Tcad_cfop;
using masterdata::Tcad_fpagto;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

const QString kExclusaoFPagto = QStringLiteral("Confirma exclusão da Forma de Pagamento ?");

class FiscaisTest : public testsupport::CadastroFixture {
protected:
    Tcad_cfop* abreCfop() {
        return abre<Tcad_cfop>(QStringLiteral("AUTO0363"), QStringLiteral("Item_CodFiscClick"));
    }
    static bool opcoesVisiveis(Tcad_cfop* t) {
        bool todas = true;
        for (const char* c : {"CONTROLE", "CALC_ICMS", "CALC_IPI", "CALC_FUNR"})
            todas = todas && t->Controle(QLatin1String(c))->isVisible();
        return todas;
    }
    static QString rotuloFora(Tcad_cfop* t) {
        return static_cast<QCheckBox*>(t->Controle("FORA_ESTB"))->text();
    }
};

// 5102 is stored as typed; a blank code is refused with its message.
TEST_F(FiscaisTest, CodesAreKeptAsTypedAndABlankCodeIsRefused) {
    Tcad_cfop* t = abreCfop();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), "MEdit_codigo");
    typeKeys(t->Edit_codigo, "5102{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
    typeKeys(t->Controle("DESCRICAO"), "Venda");
    auto* controle = static_cast<vcl::TDBRadioGroup*>(t->Controle("CONTROLE"));
    QTest::mouseClick(controle->Buttons(1), Qt::LeftButton);
    auto* icms = static_cast<vcl::TDBRadioGroup*>(t->Controle("CALC_ICMS"));
    QTest::mouseClick(icms->Buttons(0), Qt::LeftButton);
    clica(t->Controle("FORA_ESTB"));
    clica(t->Bbtn_grava);
    bde::Table* c = f->wwTbl_cfop;
    ASSERT_TRUE(c->Locate("CODIGO", {"5102"}));
    EXPECT_EQ(c->FieldByName("CONTROLE").AsString(), "Saída");
    EXPECT_EQ(c->FieldByName("CALC_ICMS").AsString(), "Sim");
    EXPECT_EQ(c->FieldByName("FORA_ESTB").AsString(), "Sim");

    clica(t->Bbtn_incluir);
    dialogs.answer(QStringLiteral("É necessário Informar um Código"), vcl::mrOk);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(c->RecordCount(), 1);
}

// A code beginning with 9 hides the four tax switches as soon as its page opens; the navigator moving
// to another code shows them again.
TEST_F(FiscaisTest, CodesBeginningWithNineHideTheTaxSwitches) {
    Tcad_cfop* t = abreCfop();
    ASSERT_NE(t, nullptr);
    // The first code of an empty table.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "9999{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_FALSE(opcoesVisiveis(t));
    EXPECT_EQ(rotuloFora(t), "Não Disponível");
    clica(t->Bbtn_grava);
    bde::Table* c = f->wwTbl_cfop;
    c->Append();
    c->FieldByName("CODIGO").SetAsString("5102");
    c->Post();
    ASSERT_TRUE(c->Locate("CODIGO", {"9999"}));
    t->wwDBGrid1DblClick();
    EXPECT_FALSE(opcoesVisiveis(t));
    clica(t->navegador->Buttons(vcl::nbFirst));
    EXPECT_EQ(c->FieldByName("CODIGO").AsString(), "5102");
    EXPECT_TRUE(opcoesVisiveis(t));
    EXPECT_EQ(rotuloFora(t), "&Venda Fora do Estabelecimento ?");
    EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
}

class PagamentosTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        sequencia(QStringLiteral("FPG"), 1);
    }
    Tcad_fpagto* abreFPagto() {
        return abre<Tcad_fpagto>(QStringLiteral("AUTO0563"), QStringLiteral("Item_FormPgtClick"));
    }
    // The days shown in the terms grid, top to bottom.
    static QStringList diasNaGrade(Tcad_fpagto* t) {
        QStringList dias;
        QAbstractItemModel* m = t->wwDBGrid_prazos->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString d = m->data(m->index(r, 0)).toString();
            if (!d.isEmpty()) dias << d;
        }
        return dias;
    }
    QStringList prazosDe(const QString& forma) {
        bde::Table p;
        p.SetTableName("ACADPRZO.DB");
        p.Open();
        QStringList dias;
        for (p.First(); !p.Eof(); p.Next())
            if (p.FieldByName("FPAGTO").AsString() == forma) dias << p.FieldByName("DIAS").AsString();
        return dias;
    }
    // A form typed in with its terms, as a user records it.
    void novaForma(Tcad_fpagto* t, const char* codigo, const char* nome, QStringList dias) {
        clica(t->Bbtn_incluir);
        typeKeys(t->Edit_codigo, QLatin1String(codigo) + "{Tab}");
        typeKeys(t->Controle("NOME"), QLatin1String(nome));
        clica(t->Bbtn_grava);
        t->wwDBGrid1DblClick();
        t->wwDBGrid_prazos->setFocus();
        QTest::keyClick(t->wwDBGrid_prazos, Qt::Key_Insert);
        for (const QString& d : dias)
            typeKeys(t->wwDBGrid_prazos, d + "{Enter}");
        // Enter on the last term began another one; Esc drops it.
        typeKeys(t->wwDBGrid_prazos, "{Esc}");
        clica(t->Bbtn_grava);
    }
};

// A form with 30, 60 and 90 days in "Prazos": the terms are stored under its code in that order and
// shown again in its grid when the screen is opened anew.
TEST_F(PagamentosTest, TermsAreStoredAndShownAgain) {
    Tcad_fpagto* t = abreFPagto();
    ASSERT_NE(t, nullptr);
    novaForma(t, "3", "30/60/90", {"30", "60", "90"});
    EXPECT_EQ(prazosDe("000003"), (QStringList{"30", "60", "90"}));
    EXPECT_EQ(f->wwtbl_Fpagto->Lookup("CODIGO", {"000003"}, "ARREDOND").toString(), "Primeira Parcela");
    clica(t->Bbtn_sair);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    t = abreFPagto();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(f->wwtbl_Fpagto->Locate("CODIGO", {"000003"}));
    t->wwDBGrid1DblClick();
    EXPECT_EQ(diasNaGrade(t), (QStringList{"30", "60", "90"}));
}

// The last term typed with no key after it, then "&Grava" clicked: the days still in the grid's cell are
// stored with the others, on a new form and on one already recorded (whose own row has nothing to post),
// and leaving the screen afterwards loses none.
TEST_F(PagamentosTest, LastTermStillInItsCellIsStoredByGrava) {
    Tcad_fpagto* t = abreFPagto();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    typeKeys(t->Controle("NOME"), "3 VEZES");
    t->wwDBGrid_prazos->setFocus();
    typeKeys(t->wwDBGrid_prazos, "{Down}0{Down}30{Down}60");
    clica(t->Bbtn_grava);
    EXPECT_EQ(prazosDe("000001"), (QStringList{"0", "30", "60"}));

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    typeKeys(t->Controle("NOME"), "DUAS VEZES");
    clica(t->Bbtn_grava);
    t->wwDBGrid1DblClick();
    t->wwDBGrid_prazos->setFocus();
    typeKeys(t->wwDBGrid_prazos, "{Down}15{Down}45");
    clica(t->Bbtn_grava);
    clica(t->Bbtn_sair);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prazosDe("000002"), (QStringList{"15", "45"}));
}

// The first form of a new shop, its terms typed one after another with Enter, then "&Grava" right away:
// the terms are stored under its code and the blank row Enter began after the last term is never stored.
// Terms typed for a new form that is then cancelled go with it, and the next new form under that code starts
// with none.
TEST_F(PagamentosTest, BlankTermsAreNeverStoredAndCancelledFormsTakeTheirTerms) {
    Tcad_fpagto* t = abreFPagto();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    typeKeys(t->Controle("NOME"), "3X");
    t->wwDBGrid_prazos->setFocus();
    QTest::keyClick(t->wwDBGrid_prazos, Qt::Key_Insert);
    typeKeys(t->wwDBGrid_prazos, "30{Enter}60{Enter}90{Enter}");
    // Enter on the blank row stays on it; it is not stored.
    typeKeys(t->wwDBGrid_prazos, "{Enter}");
    clica(t->Bbtn_grava);
    EXPECT_EQ(prazosDe("000001"), (QStringList{"30", "60", "90"}));
    EXPECT_EQ(f->wwtbl_Fpagto->Lookup("CODIGO", {"000001"}, "NOME").toString(), "3X");

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->Edit_codigo->Text(), "000002");
    typeKeys(t->Controle("NOME"), "DESISTO");
    t->wwDBGrid_prazos->setFocus();
    QTest::keyClick(t->wwDBGrid_prazos, Qt::Key_Insert);
    typeKeys(t->wwDBGrid_prazos, "15{Enter}45{Enter}");
    clica(t->Bbtn_cancela);
    EXPECT_TRUE(f->wwtbl_Fpagto->Lookup("CODIGO", {"000002"}, "CODIGO").isNull());
    EXPECT_TRUE(prazosDe("000002").isEmpty());

    // The next new form typed with the same code inherits nothing.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "2{Tab}");
    typeKeys(t->Controle("NOME"), "A VISTA");
    EXPECT_TRUE(diasNaGrade(t).isEmpty());
    clica(t->Bbtn_grava);
    EXPECT_TRUE(prazosDe("000002").isEmpty());
    EXPECT_EQ(prazosDe("000001"), (QStringList{"30", "60", "90"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// A surcharge clears and closes the index; zero opens it again. A numbered form has no cents choice.
TEST_F(PagamentosTest, SurchargeOrIndexAndTheNumberedForm) {
    Tcad_fpagto* t = abreFPagto();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->Edit_codigo->Text(), "000001");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    EXPECT_EQ(static_cast<vcl::TDBRadioGroup*>(t->Controle("ARREDOND"))->ItemIndex(), -1);
    typeKeys(t->Controle("NOME"), "Acrescimo{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_INDICE_R");
    typeKeys(t->Controle("INDICE_R"), "2{Enter}");
    EXPECT_FALSE(t->Controle("INDICE_M")->isEnabled());
    EXPECT_EQ(focusName(), "DBCheckBox_ARRED_SN");
    EXPECT_DOUBLE_EQ(f->wwtbl_Fpagto->FieldByName("INDICE_M").AsFloat(), 0);
    t->Controle("INDICE_R")->setFocus();
    typeKeys(t->Controle("INDICE_R"), "{Home}{Del}0{Enter}");
    EXPECT_TRUE(t->Controle("INDICE_M")->isEnabled());
    EXPECT_EQ(focusName(), "DBEdit_INDICE_M");
    clica(t->Bbtn_grava);
    EXPECT_TRUE(f->wwtbl_Fpagto->Lookup("CODIGO", {"000001"}, "ARREDOND").isNull());
}

// Deleting a form takes its terms with it; No keeps both; a delete that fails part of the way keeps
// both as well.
TEST_F(PagamentosTest, DeletingAFormTakesItsTermsInOneStep) {
    Tcad_fpagto* t = abreFPagto();
    ASSERT_NE(t, nullptr);
    novaForma(t, "1", "Trinta", {"30"});
    novaForma(t, "2", "Duas", {"30", "60"});
    ASSERT_TRUE(f->wwtbl_Fpagto->Locate("CODIGO", {"000002"}));
    t->wwDBGrid1DblClick();
    dialogs.answer(kExclusaoFPagto, vcl::mrNo);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(prazosDe("000002").size(), 2);

    // The engine refuses the form's delete after its terms went: the terms come back with the form.
    ASSERT_TRUE(f->wwtbl_Fpagto->Locate("CODIGO", {"000002"}));
    t->wwDBGrid1DblClick();
    f->wwtbl_Fpagto->BeforeDelete = [](bde::Table&) {
        throw bde::EDatabaseError(QStringLiteral("Record locked by another user."));
    };
    dialogs.answer(kExclusaoFPagto, vcl::mrYes)
        .answer(QStringLiteral(
                    "O registro está em uso em outra estação. Aguarde um instante e repita a operação."),
                vcl::mrOk);
    clica(t->Bbtn_exclui);
    f->wwtbl_Fpagto->BeforeDelete = nullptr;
    EXPECT_EQ(prazosDe("000002"), (QStringList{"30", "60"}))
        << "the terms stay when the form cannot be deleted";
    EXPECT_FALSE(f->wwtbl_Fpagto->Lookup("CODIGO", {"000002"}, "CODIGO").isNull());

    ASSERT_TRUE(f->wwtbl_Fpagto->Locate("CODIGO", {"000001"}));
    t->wwDBGrid1DblClick();
    dialogs.answer(kExclusaoFPagto, vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_TRUE(prazosDe("000001").isEmpty());
    EXPECT_TRUE(f->wwtbl_Fpagto->Lookup("CODIGO", {"000001"}, "CODIGO").isNull());
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
