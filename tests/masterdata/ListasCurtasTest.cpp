// The short lists: numbering from the highest code, recording only what is pending, the page checks, the
// payment types' modal window and the concepts' Enter.
#include "CadastroFixture.h"
#include "core/Auto0000.h"
#include "masterdata/CadComplemento.h"
#include "masterdata/CadConceitos.h"
#include "masterdata/CadastroTPagto.h"
#include "masterdata/Cadastros.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/PageControl.h"
#include "support/Child.h"

#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <memory>

using testsupport::focusName;
using testsupport::typeKeys;

// A second workstation: its own main form, the concepts screen opened from its menu, a concept included
// and recorded while the first workstation's new row is still on its screen.
VALDORA_CHILD(inclui_conceito) {
    vcl::DialogScript caixas;
    // The workstation's user is already in: its main form asks no login.
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::TT_Inicial::AfterLogin = {};
    core::TT_Inicial principal;
    principal.FormCreate();
    masterdata::RegistraCadastros();
    principal.resize(1024, 768);
    if (!testsupport::showActive(&principal)) return 2;
    principal.Comando(QStringLiteral("Conceitos1Click"));
    QMdiSubWindow* w = principal.MdiArea()->activeSubWindow();
    auto* t = w ? qobject_cast<masterdata::TFConceito*>(w->widget()) : nullptr;
    if (!t) return 3;
    QTest::mouseClick(t->Bbtn_incluir, Qt::LeftButton);
    typeKeys(t->DBEdit_texto, args.value(0) + QStringLiteral("{Enter}"));
    QTest::mouseClick(t->Bbtn_grava, Qt::LeftButton);
    t->Close();
    if (caixas.shown().isEmpty()) return 0;
    fprintf(stderr, "%s\n", qPrintable(caixas.texts().join(QLatin1Char('|'))));
    return 4;
}

namespace {

class ListasCurtasTest : public testsupport::CadastroFixture {
protected:
    static void linha(bde::Table* t, double codigo, const char* campo, const QString& texto) {
        if (!t->Active()) t->Open();
        t->Append();
        t->FieldByName("Codigo").SetAsFloat(codigo);
        t->FieldByName(campo).SetAsString(texto);
        t->Post();
    }
    static QString texto(bde::Table* t, double codigo, const char* campo) {
        return t->Lookup("Codigo", {codigo}, campo).toString();
    }
    static void clicaAbaLista(masterdata::TListaCurta* t, int pagina) {
        QTabBar* barra = t->AbaSuperior->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
};

// Modal from its menu: the first type is 1; after 5, 1 and 2 the next is 6.
TEST_F(ListasCurtasTest, PaymentTypesNumberFromTheHighestCode) {
    bool rodou = false;
    QTimer::singleShot(0, [&] {
        auto* t = qobject_cast<masterdata::TCadTPagto*>(QApplication::activeModalWidget());
        if (!t) {
            ADD_FAILURE() << "a janela nao esta aberta";
            return;
        }
        rodou = true;
        EXPECT_TRUE(testsupport::showActive(t));
        EXPECT_EQ(t->Caption(), "Cadastro Tipos de Pagamento");
        clica(t->Bbtn_incluir);
        EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        EXPECT_EQ(focusName(), "DBEdit_texto");
        typeKeys(t->DBEdit_texto, "Dinheiro");
        t->RadioBaixa->Buttons(0)->setFocus();
        typeKeys(t->RadioBaixa->Buttons(0), " ");
        clica(t->Bbtn_grava);
        EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
        EXPECT_EQ(focusName(), "Bbtn_incluir");
        EXPECT_EQ(texto(f->TPagto, 1, "Tipo"), "Dinheiro");
        EXPECT_EQ(texto(f->TPagto, 1, "Baixa"), "Sim");

        linha(f->TPagto, 5, "Tipo", "Cheque");
        linha(f->TPagto, 2, "Tipo", QStringLiteral("Cartão"));
        clica(t->Bbtn_incluir);
        EXPECT_DOUBLE_EQ(f->TPagto->FieldByName("Codigo").AsFloat(), 6);
        clica(t->Bbtn_cancela);
        EXPECT_EQ(f->TPagto->RecordCount(), 3);
        t->Close();
    });
    f->Comando("TiposdePagamento1Click");
    EXPECT_TRUE(rodou);
}

// Complements: "&Grava" with nothing pending returns to the list; the tabs refuse an empty table and a
// pending row; the delete question removes the row.
TEST_F(ListasCurtasTest, ComplementsRecordOnlyWhatIsPending) {
    auto* t = abre<masterdata::TFComplemento>("AUTO0053", "Complementos1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Complementos de Produtos");
    dialogs.answer(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mrOk);
    clicaAbaLista(t, 1);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);

    clica(t->Bbtn_incluir);
    typeKeys(t->DBEdit_texto, "Galvanizado");
    dialogs.answer(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mrOk);
    clicaAbaLista(t, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->Bbtn_grava);
    EXPECT_EQ(texto(f->Complemento, 1, "Complemento"), "Galvanizado");

    clicaAbaLista(t, 1);
    EXPECT_EQ(focusName(), "DBEdit_texto");
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);

    clicaAbaLista(t, 1);
    dialogs.answer(QStringLiteral("Confirma exclusão do Complemento ?"), vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_TRUE(f->Complemento->IsEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// Two workstations that include at once take two codes: the code is taken when "&Incluir" is pressed,
// not worked out again from the rows stored.
TEST_F(ListasCurtasTest, TwoWorkstationsIncludingAtOnceTakeTwoCodes) {
    auto* t = abre<masterdata::TFConceito>(QString(), "Conceitos1Click");
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    EXPECT_DOUBLE_EQ(f->Conceito->FieldByName("Codigo").AsFloat(), 1);

    std::unique_ptr<QProcess> outra(testsupport::startChild("inclui_conceito", {"Pontual"}));
    ASSERT_TRUE(outra->waitForFinished(60000));
    EXPECT_EQ(outra->exitCode(), 0) << outra->readAllStandardError().toStdString();

    typeKeys(t->DBEdit_texto, "Atrasa{Enter}");
    clica(t->Bbtn_grava);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    f->Conceito->Refresh();
    EXPECT_EQ(texto(f->Conceito, 1, "Conceito"), "Atrasa");
    EXPECT_EQ(texto(f->Conceito, 2, "Conceito"), "Pontual");
    EXPECT_EQ(f->Conceito->RecordCount(), 2);
}

// Concepts: Enter in the concept goes to "&Grava".
TEST_F(ListasCurtasTest, ConceptEnterGoesToRecord) {
    auto* t = abre<masterdata::TFConceito>(QString(), "Conceitos1Click");
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->DBEdit_texto, "Bom pagador{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    typeKeys(t->Bbtn_grava, "{Enter}");
    EXPECT_EQ(texto(f->Conceito, 1, "Conceito"), "Bom pagador");
    EXPECT_EQ(focusName(), "Bbtn_incluir");
}

} // namespace
