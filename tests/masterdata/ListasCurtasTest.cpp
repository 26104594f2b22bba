// The short lists: numbering from the highest code, recording only what is pending, the page checks, the
// payment types' modal window and the concepts' Enter.
#include "CadastroFixture.h"
#include "masterdata/CadComplemento.h"
#include "masterdata/CadConceitos.h"
#include "masterdata/CadastroTPagto.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using testsupport::focusName;
using testsupport::typeKeys;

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
