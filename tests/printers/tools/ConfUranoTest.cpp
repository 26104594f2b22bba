// The Urano tools on the emulated printer through its driver library.
#include "TelasFixture.h"

#include "platform/vcl/MaskEdit.h"
#include "printers/tools/ConfUrano.h"
#include "reports/SelecaoRelatorio.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace unidade_confuranotest {

using printer_tools::TConfig_Urano;
using testsupport::typeKeys;

class ConfUranoTest : public telastest::TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        parametro("IMPRESSORA", QStringLiteral("Urano"));
        parametro("UF", QStringLiteral("SP"));
        ajuste("Mapa", true);
    }
    void porta(TConfig_Urano* tela, int entrada) {
        comDialogo(
            tela, "BitBtn9",
            [entrada](QWidget* d) {
                d->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(entrada);
            },
            "BitBtn1");
    }
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(ConfUranoTest, OperatorRunsThePrinterFromTheScreen) {
    mapatest::diaDeVendas();
    TConfig_Urano* tela = abre<TConfig_Urano>("TConfig_Urano");
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Panel1->text(), QStringLiteral("Urano"));

    // Ports: COM 1, then COM 2 (the first is closed on the way), then none.
    porta(tela, 1);
    EXPECT_EQ(core::PortaUrano, 1);
    porta(tela, 2);
    EXPECT_EQ(core::PortaUrano, 2);

    // Daylight saving, without confirmation.
    clica(tela, "BitBtn3");
    EXPECT_TRUE(ecf().emHorarioVerao());
    clica(tela, "BitBtn10");
    EXPECT_FALSE(ecf().emHorarioVerao());

    // Tax rate 17,00 into slot 03.
    comDialogo(
        tela, "BitBtn4",
        [](QWidget* d) {
            typeKeys(d->findChild<vcl::TMaskEdit*>(QStringLiteral("MaskEdit1")), QStringLiteral("03"));
            auto* valor = d->findChild<vcl::TMaskEdit*>(QStringLiteral("MaskEdit2"));
            typeKeys(valor, QStringLiteral("1700"));
            EXPECT_EQ(valor->EditText(), QStringLiteral("17,00"));
            EXPECT_EQ(valor->Text(), QStringLiteral("1700"));
            clica(d, "BitBtn1");
        },
        "BitBtn2");
    EXPECT_EQ(ecf().aliquotas().value(2).taxa, rtl::Currency::fromUnits(17));

    // X, then Z with the mapa: the coupon read before the reduction closes the mapa's range.
    const int cooAntesX = ecf().coo();
    clica(tela, "BitBtn7");
    EXPECT_EQ(ecf().coo(), cooAntesX + 1);
    const int cooAntesZ = ecf().coo();
    dialogs.answer(QStringLiteral("Confirma execução de Redução Z ?"), vcl::mrYes);
    clica(tela, "BitBtn6");
    EXPECT_EQ(ecf().crz(), 1);
    EXPECT_EQ(mapas(), (QList<QVariantList>{{1, QStringLiteral("MAQ. 1"), 1, cooAntesZ, 1, 140.0, 8.61}}));

    // Fiscal memory by reductions.
    const int cooAntesMF = ecf().coo();
    comDialogo(tela, "BitBtn8", [](QWidget* d) {
        d->findChild<reports::TRadioGroup*>(QStringLiteral("RadioGroup1"))->Buttons(1)->click();
        typeKeys(d->findChild<vcl::TMaskEdit*>(QStringLiteral("MaskEdit3")), QStringLiteral("1"));
        typeKeys(d->findChild<vcl::TMaskEdit*>(QStringLiteral("MaskEdit4")), QStringLiteral("1"));
        clica(d, "bbtn_Imprime");
    });
    EXPECT_GT(ecf().coo(), cooAntesMF);

    // The day's Z again: the printer refuses it, the code is shown and no second row is written.
    vcl::DialogScript livre;
    livre.answer(QStringLiteral("Confirma execução de Redução Z ?"), vcl::mrYes);
    clica(tela, "BitBtn6");
    EXPECT_TRUE(livre.texts().filter(QStringLiteral("Erro! Retorno: ")).size() == 1)
        << livre.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(livre.texts().contains(
        QStringLiteral("A Redução Z não foi executada; o Mapa Resumo do dia não foi gravado.")));
    EXPECT_EQ(mapas().size(), 1);

    porta(tela, 0);
    EXPECT_EQ(core::PortaUrano, 0);
    tela->Close();
}

} // namespace unidade_confuranotest
