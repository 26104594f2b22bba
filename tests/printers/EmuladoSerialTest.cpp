// The component on a printer behind a serial line: Portas.ini names a pseudo-terminal for COM2, and the
// emulated MP-20 on its far side prints what the component sends.
#include "platform/ecf/Bibliotecas.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/PortaMp20fi32.h"
#include "platform/ecf/PortaSerialMFD.h"
#include "platform/ecf/Portas.h"
#include "platform/ecf/SerialDispositivo.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "printers/Impfisc.h"

#include "EmuladoFixture.h"

#include <QElapsedTimer>
#include <QFile>

#include "support/PortasIni.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladoserialtest {

using printers::TPrgFisc;
using rtl::Currency;

namespace {

using testsupport::escrevePortas;

// `ecf` is the printer at the device's end of the line; the component reaches it through the routing
// library on NumPorta 1 (COM2).
class EmuladoSerialTest : public ComponenteEmuladoTest {
protected:
    EmuladoSerialTest()
        : dispositivo(ecf::Familia::Mp20, ecf, root.path() + QStringLiteral("/dispositivo")), mp20(portas),
          prg(conjunto()) {
        prg.SetECFModel(printers::teBematech);
        prg.SetNumPorta(1);
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QPair<int, QString>(codigo, texto);
        };
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.mp20fi32 = &mp20;
        return b;
    }
    void ligaCOM2(const QString& extra = {}) {
        ASSERT_TRUE(dispositivo.aberto()) << qPrintable(dispositivo.erro());
        escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\n%2").arg(dispositivo.caminho(), extra));
        dispositivo.inicia();
    }

    ecf::DispositivoEmulado dispositivo;
    ecf::Portas portas;
    ecf::PortaMp20fi32 mp20;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

// A whole coupon through the line: the device's printer has it (COO, totals, paper roll), and the readings
// the component makes afterwards come back over the line too.
TEST_F(EmuladoSerialTest, CouponCycleThroughTheLine) {
    ligaCOM2();
    ASSERT_NO_FATAL_FAILURE(vendeTresItens(prg));
    ASSERT_NO_FATAL_FAILURE(fechaEmTresPassos(prg));
    EXPECT_TRUE(prg.Executed());

    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000001");
    printers::TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(3697));
    EXPECT_TRUE(erros.isEmpty());

    dispositivo.para();
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.totaisDia().cupons, 1);
    EXPECT_EQ(ecf.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("Dinheiro")), Currency::fromUnits(15));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromCents(3697));
    confereBobina(ecf, {"ARROZ 5KG", "SABÃO", "LEITE", "COO:000001", "Obrigado pela preferência"});
    // The port's own emulated printer never came into it.
    EXPECT_FALSE(QFile::exists(win::programFolder() + QStringLiteral("/ecf/COM2.json")));
}

// The ST120 over the line: its replies come as several packets per command (a register block with zero
// bytes, then the final packet), and the component reads them one by one as from the library.
TEST_F(EmuladoSerialTest, ST120CouponThroughTheLine) {
    ecf::ImpressoraEmulada impressora(QStringLiteral("ST120"));
    ecf::DispositivoEmulado st120(ecf::Familia::ST120, impressora, {});
    ASSERT_TRUE(st120.aberto()) << qPrintable(st120.erro());
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\n").arg(st120.caminho()));
    st120.inicia();
    ecf::PortaSerialMFD serial(portas);
    ecf::Bibliotecas b = outras.conjunto();
    b.serialMFD = &serial;
    TPrgFisc st(b);
    st.SetECFModel(printers::teSwedaST120);
    ASSERT_TRUE(st.AbrePortaSerial(1));

    ASSERT_TRUE(st.AbreCupom());
    ASSERT_TRUE(st.VendeItem(item("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(st.VendeItem(item("7891000200200", "SABAO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(st.VendeItem(item("7891000300307", "LEITE", "II", 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(st.CancelaItem(2));
    st.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado pela preferência"),
                       Currency::fromUnits(40), Currency::fromUnits(1), QStringLiteral("Volte sempre"),
                       QStringLiteral("01"));
    printers::TNomesST120 nomes;
    st.LeNomesST120(nomes);
    EXPECT_EQ(nomes[1], "01-Dinheiro");
    EXPECT_TRUE(nomes[2].isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));

    st120.para();
    EXPECT_EQ(impressora.coo(), 1);
    EXPECT_EQ(impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(impressora.totaisDia().vendaLiquida(), Currency::fromUnits(30));
    EXPECT_TRUE(win::readTextLines(impressora.arquivoBobina()).join(QLatin1Char('\n')).contains("LEITE"));
}

// The failures of the line reach the component as the MP-20's: a device that is not there is the port
// that will not open (code 3); one that stops answering is the library's timeout (65534), within the wait.
TEST_F(EmuladoSerialTest, LineFailuresReachOnError) {
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1/nao-existe\n").arg(root.path()));
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], (QPair<int, QString>(3, QStringLiteral("Erro na comunicação com a SERIAL."))));

    // Another port, another device: one that takes commands and never answers.
    erros.clear();
    prg.SetNumPorta(2);
    ASSERT_TRUE(dispositivo.aberto()) << qPrintable(dispositivo.erro());
    escrevePortas(QStringLiteral("[COM3]\nDispositivo=%1\nEspera=200\n").arg(dispositivo.caminho()));
    dispositivo.silencia(true);
    dispositivo.inicia();
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_LT(relogio.elapsed(), 10000); // loose: a loaded machine must not fail it
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].first, 65534);
    dispositivo.para();
    EXPECT_EQ(dispositivo.comandos(), 1);
    EXPECT_EQ(ecf.coo(), 0);
}

// A port with no section in Portas.ini is that port's emulated printer.
TEST_F(EmuladoSerialTest, PortWithoutSectionIsItsEmulatedPrinter) {
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=/dev/nao-existe\n"));
    prg.SetNumPorta(2);
    ASSERT_TRUE(prg.AbreCupom());
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(portas.impressora(QStringLiteral("COM3")).documento(), ecf::Documento::Cupom);
    EXPECT_EQ(ecf.coo(), 0);
}

} // namespace

} // namespace unidade_emuladoserialtest
