// The day on the emulated printer as every model family meets it: one reduction Z a day, a second one refused
// and reported as refused through the model's own path; and a damaged state file, which no model may take
// for a new printer.
#include "EmuladoFixture.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/win/Settings.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QFile>
#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodiatest {

using printers::TECFModel;
using printers::TPrgFisc;

namespace {

struct Caso {
    const char* nome;
    TECFModel modelo;
    // The message box the model's path shows for the refused Z, whole; none when null.
    const char* caixa = nullptr;
    // How what OnError is given for it begins, "code:text"; not called when null.
    const char* erro = nullptr;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& i) {
    return i.param.nome;
}

const Caso casos[] = {
    {"MP20", printers::teBematech, nullptr, "21:ERRO 16 -> REDUCAO Z DO DIA JA EMITIDA"},
    {"MP20FIII", printers::teBematechII, nullptr, "21:ERRO 16 -> REDUCAO Z DO DIA JA EMITIDA"},
    {"Sweda", printers::teSweda, nullptr, "1:ERRO-REDUCAO Z DO DIA JA EM"},
    {"SchalterSP", printers::teSchalterSP, "115:Fechamento já realizado"},
    {"Schalter30", printers::teSchalter30, "115:Fechamento já realizado"},
    {"Yanco", printers::teYanco, nullptr, "26:49:Não é permitido o Início do Dia após Redução Z"},
    {"Daruma", printers::teDaruma},
    {"Urano", printers::teUrano, "Erro! Retorno: 16"},
    {"Urano2EFC", printers::teUrano2EFC, "Erro! Retorno: 16"},
    {"Urano1EFC", printers::teUrano1EFC, "Erro! Retorno: 16"},
    {"Daruma2", printers::teDaruma2},
    {"Elgin", printers::teElgin, "Erro nº: 16 - Redução Z do dia já emitida"},
    {"Bematech2100", printers::teBematech2100, "Erro de Execução na Função. Verifique!"},
    {"SwedaST120", printers::teSwedaST120, "Erro: 0059"},
    {"SwedaS7000", printers::teSwedaS7000},
    {"Epson", printers::teEpson,
     "EPSON_RelatorioFiscal_RZ\nCampos sem erro.\nComando inválido com jornada fiscal fechada"},
    {"SwedaST200", printers::teSwedaST200},
};

// The component on the program's emulated libraries, set up as the coupon screen does when shown.
class ComponenteNoEmulado : public testsupport::RootTest {
protected:
    explicit ComponenteNoEmulado(TECFModel modelo) : prg(libs.conjunto()) {
        win::Settings::setValue(QStringLiteral("Programas/Yanco"), QStringLiteral(VALDORA_Y8000));
        prg.SetECFModel(modelo);
        prg.SetNumPorta(0);
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QString::number(codigo) + QLatin1Char(':') + texto;
        };
        prg.IniciaDriver(0);
        prg.AbrePortaSerial(0);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg;
    QStringList erros;
};

// A model of the table on the component; the refusal its path reports, checked alike for every test.
class PorModelo : public ComponenteNoEmulado, public ::testing::WithParamInterface<Caso> {
protected:
    PorModelo() : ComponenteNoEmulado(GetParam().modelo) {}

    // The refusal read as one: not executed, the model's box shown, OnError told (or not) as the case says.
    void confereRecusa() {
        const Caso& c = GetParam();
        EXPECT_FALSE(prg.Executed());
        EXPECT_EQ(dialogs.pending(), 0) << "the model's message box was not shown";
        if (c.erro) {
            ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(erros[0].startsWith(QString::fromUtf8(c.erro))) << erros[0].toStdString();
        } else {
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
        }
    }
};

class SegundaReducaoZ : public PorModelo {};

} // namespace

// The day's Z goes through; a second one the same day is refused by the printer and the model's path says
// so (result and Executed false, its box or OnError), leaving one record in the fiscal memory.
TEST_P(SegundaReducaoZ, IsRefusedAndReportedAsRefused) {
    const Caso& c = GetParam();
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    prg.SetExecuted(true); // as the tax-rate read leaves it
    prg.ReducaoZ();
    ASSERT_TRUE(prg.Executed());
    ecf.sincroniza();
    ASSERT_EQ(ecf.crz(), 1);
    const int coo = ecf.coo();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();

    if (c.caixa) dialogs.answer(QString::fromUtf8(c.caixa), vcl::mrOk);
    prg.SetExecuted(true);
    EXPECT_FALSE(prg.ReducaoZ());
    confereRecusa();

    ecf.sincroniza();
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_EQ(ecf.coo(), coo);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);

    // The next day takes its own Z.
    DiaSeguinte amanha;
    prg.SetExecuted(true);
    prg.ReducaoZ();
    EXPECT_TRUE(prg.Executed());
    ecf.sincroniza();
    EXPECT_EQ(ecf.crz(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modelos, SegundaReducaoZ, ::testing::ValuesIn(casos), nomeDoCaso);

// After the day's Z the Schalter's coupon header is refused like the coupon it would begin.
TEST(SchalterAposReducaoZ, OpeningTheCouponIsRefused) {
    for (TECFModel modelo : {printers::teSchalterSP, printers::teSchalter30}) {
        testsupport::TestRoot root;
        testsupport::ScriptedDialogs dialogs;
        ecf::BibliotecasEmuladas libs;
        TPrgFisc prg(libs.conjunto());
        prg.SetECFModel(modelo);
        ASSERT_TRUE(prg.ReducaoZ());
        dialogs.answer(QStringLiteral("115:Fechamento já realizado"), vcl::mrOk);
        EXPECT_FALSE(prg.AbreCupom()) << modelo;
        EXPECT_FALSE(prg.Executed()) << modelo;
        EXPECT_EQ(libs.impressora.coo(), 1) << modelo;
    }
}

namespace {

// What the model's path shows of a damaged state file besides the printer's own notice, on opening a coupon.
const Caso casosDano[] = {
    {"MP20", printers::teBematech, nullptr, "21:ERRO 18 -> O ARQUIVO DE ESTADO DA IMPRESSORA FISCAL /"},
    {"Sweda", printers::teSweda, nullptr, "1:ERRO-ARQUIVO DE ESTADO DA I"},
    {"Schalter30", printers::teSchalter30, "109:Erro irrecuperável"},
    {"Daruma", printers::teDaruma},
    {"Urano", printers::teUrano, "Erro! Retorno: 18"},
    {"Urano1EFC", printers::teUrano1EFC, "Erro! Retorno: 18"},
    {"Daruma2", printers::teDaruma2},
    {"Elgin", printers::teElgin, "Erro na comunicação."},
    {"Bematech2100", printers::teBematech2100, "Erro de Execução na Função. Verifique!"},
    {"SwedaST120", printers::teSwedaST120, "Erro: 0051"},
    {"Epson", printers::teEpson, "EPSON_Fiscal_Abrir_Cupom"},
    {"SwedaST200", printers::teSwedaST200},
};

class EstadoDanificadoNoComponente : public PorModelo {};

} // namespace

// A state file damaged under the running program: the coupon is refused, the operator reads which file is
// damaged and where its copy is, and nothing starts from COO 1; mended, the printer carries on.
TEST_P(EstadoDanificadoNoComponente, RefusesTheCouponAndShowsWhyUntilMended) {
    const Caso& c = GetParam();
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    prg.LeituraX();
    ecf.sincroniza();
    ASSERT_EQ(ecf.coo(), 1);
    QFile f(ecf.arquivoEstado());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sao = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(sao).replace("\"coo\": 1", "\"coo\": \"abc\""));
    f.close();
    const QString aviso = ecf::ImpressoraEmulada(QStringLiteral("COM1")).erroCarga();
    ASSERT_TRUE(aviso.contains(ecf.arquivoEstado() + QStringLiteral(".corrompido")));

    dialogs.answer(aviso, vcl::mrOk);
    if (c.caixa) dialogs.answer(QString::fromUtf8(c.caixa), vcl::mrOk);
    prg.SetExecuted(true);
    prg.AbreCupom();
    confereRecusa();
    ecf.sincroniza();
    EXPECT_EQ(ecf.coo(), 1); // nothing was issued

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sao);
    f.close();
    prg.LeituraX();
    ecf.sincroniza();
    EXPECT_TRUE(ecf.erroCarga().isEmpty());
    EXPECT_EQ(ecf.coo(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modelos, EstadoDanificadoNoComponente, ::testing::ValuesIn(casosDano), nomeDoCaso);

} // namespace unidade_emuladodiatest
