// The program killed right after the printer took an item: the item is in the sale's rows and the header
// counts it, because both were committed before the printer was asked.
#include "VendaBalcaoFixture.h"

#include "support/Child.h"

#include <QProcess>

#include <csignal>

namespace vendabalcaotest {

namespace {

// BEMAFI32 that kills its own process as soon as the printer has accepted an item.
class MorreAposItem : public ecf::EmuladoBemafi32 {
public:
    using ecf::EmuladoBemafi32::EmuladoBemafi32;
    int Bematech_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                              const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                              const QByteArray& quantidade, int casasDecimais,
                              const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                              const QByteArray& desconto) override {
        const int r =
            EmuladoBemafi32::Bematech_FI_VendeItem(codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                                   casasDecimais, valorUnitario, tipoDesconto, desconto);
        if (r == 1) std::raise(SIGKILL);
        return r;
    }
};

} // namespace

VALDORA_CHILD(vende_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    MorreAposItem matador(libs.impressora);
    VendaFilha venda = VendaNoFilho(libs, matador, QStringLiteral("2"));
    return 3; // the printer did not take the item
}

namespace {

class VendaBalcaoQuedaTest : public VendaBalcaoFixture {};

TEST_F(VendaBalcaoQuedaTest, ItemAceitoPelaImpressoraSobreviveAQueda) {
    std::unique_ptr<QProcess> filho(testsupport::startChild("vende_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 2 x 12.5"}));
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
    EXPECT_EQ(cab("MAQUINA").toString(), "Máquina 01");
}

} // namespace

} // namespace vendabalcaotest
