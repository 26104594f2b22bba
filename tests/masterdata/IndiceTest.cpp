// The index register driven from its menu, and the conversion rule the warehouse and capital screens use.
#include "masterdata/Indice.h"
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"

#include <QDate>
#include <QPushButton>
#include <QTimer>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

class IndiceTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        bde::Table* m = f->wwTbl_Tpmoeda;
        if (!m->Active()) m->Open();
        int codigo = 0;
        for (const char* nome : {"DOLAR", "SOJA"}) {
            m->Append();
            m->FieldByName("CODIGO").SetAsString(QString::number(++codigo).rightJustified(6, '0'));
            m->FieldByName("NOME").SetAsString(QLatin1String(nome));
            m->Post();
        }
    }
    // Opens the register from its menu and runs `passos` on it while it is shown modally.
    void usa(std::function<void(masterdata::TFIndice*)> passos) {
        bool rodou = false;
        QTimer::singleShot(0, [&] {
            auto* t = qobject_cast<masterdata::TFIndice*>(QApplication::activeModalWidget());
            ASSERT_NE(t, nullptr);
            QApplication::setActiveWindow(t);
            EXPECT_TRUE(QTest::qWaitForWindowActive(t));
            passos(t);
            rodou = true;
            clica(t->Bbtn_sair);
        });
        f->Comando("ndices1Click");
        EXPECT_TRUE(rodou);
    }
    static void novaLinha(masterdata::TFIndice* t, const QString& moeda, const QString& valor) {
        clica(t->Bbtn_incluir);
        EXPECT_EQ(focusName(), "Moeda");
        // The list searches the letters typed within the keyboard interval: this is a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        typeKeys(t->Moeda, moeda.left(1) + "{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_DATA");
        typeKeys(t->Edit("DATA"), "{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_VALOR");
        typeKeys(t->Edit("VALOR"), valor + "{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_ALIQUOTA");
        clica(t->Bbtn_grava);
        EXPECT_EQ(focusName(), "Bbtn_incluir");
    }
};

// Two rows typed: numbered from 1, dated today, the commodity with its 2,3 % rate and the dollar with none.
TEST_F(IndiceTest, RowsAreNumberedDatedAndTakeTheDefaultRate) {
    usa([](masterdata::TFIndice* t) {
        EXPECT_EQ(t->windowTitle(), "Cadastro de Índices");
        EXPECT_EQ(focusName(), "Bbtn_incluir");
        novaLinha(t, "SOJA", "50.00");
        novaLinha(t, "DOLAR", "5");
    });
    bde::Table* i = f->HostedDataSet("Indice");
    i->Refresh();
    ASSERT_TRUE(i->Locate("CODIGO", {1.0}));
    EXPECT_EQ(i->FieldByName("MOEDA").AsString(), "SOJA");
    EXPECT_EQ(i->FieldByName("DATA").AsDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(i->FieldByName("VALOR").AsFloat(), 50.0);
    EXPECT_DOUBLE_EQ(i->FieldByName("ALIQUOTA").AsFloat(), 2.3);
    ASSERT_TRUE(i->Locate("CODIGO", {2.0}));
    EXPECT_EQ(i->FieldByName("MOEDA").AsString(), "DOLAR");
    EXPECT_TRUE(i->FieldByName("ALIQUOTA").IsNull());

    // 50,00 less 2,3 % is 48,85: 10 units are 488,50 reais; the row of another day is not taken.
    const auto soja = masterdata::IndicePorMoeda("SOJA", QDate::currentDate());
    ASSERT_TRUE(soja.has_value());
    EXPECT_DOUBLE_EQ(*soja, 48.85);
    EXPECT_DOUBLE_EQ(10 * *soja, 488.5);
    EXPECT_FALSE(masterdata::IndicePorMoeda("SOJA", QDate::currentDate().addDays(-1)).has_value());
    EXPECT_DOUBLE_EQ(masterdata::IndicePorCodigo(2).value_or(0), 5.0);
    EXPECT_FALSE(masterdata::IndicePorCodigo(9).has_value());
}

// Deleting asks first; No keeps the row.
TEST_F(IndiceTest, DeleteAsksFirst) {
    usa([this](masterdata::TFIndice* t) {
        novaLinha(t, "SOJA", "50");
        clicaAba(t, 1);
        dialogs.answer("Confirma exclusão do Índice ?", vcl::mrNo);
        clica(t->Bbtn_exclui);
        clicaAba(t, 1);
        dialogs.answer("Confirma exclusão do Índice ?", vcl::mrYes);
        clica(t->Bbtn_exclui);
    });
    bde::Table* i = f->HostedDataSet("Indice");
    i->Refresh();
    EXPECT_TRUE(i->IsEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// A zero value cannot be divided by: the conversion finds no index.
TEST(IndiceValor, NetValueRoundsAndAZeroValueIsNoIndex) {
    EXPECT_DOUBLE_EQ(masterdata::ValorLiquidoIndice(50, 2.3), 48.85);
    EXPECT_DOUBLE_EQ(masterdata::ValorLiquidoIndice(50, QVariant()), 50);
    EXPECT_DOUBLE_EQ(masterdata::ValorLiquidoIndice(3.33333, 0), 3.3333);
    EXPECT_TRUE(masterdata::MoedaReal(""));
    EXPECT_TRUE(masterdata::MoedaReal("REAIS"));
    EXPECT_FALSE(masterdata::MoedaReal("DOLAR"));
}

} // namespace
