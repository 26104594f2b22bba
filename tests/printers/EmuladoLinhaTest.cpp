// Failures of the link (printer off line, port that will not open, printer that does not answer) on the
// families that speak command strings (MP-20, older Sweda, ST120) reach the component as that family's
// error, change nothing in the printer, and the same command goes through once the link is back: on the
// emulated printer of the port, and over a serial line to a device that stops answering.
#include "EmuladoFixture.h"
#include "platform/ecf/Bibliotecas.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/ecf/PortaMp20fi32.h"
#include "platform/ecf/PortaSerialMFD.h"
#include "platform/ecf/PortaSersweda.h"
#include "platform/ecf/Portas.h"
#include "platform/ecf/SerialDispositivo.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "printers/Impfisc.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <tuple>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladolinhatest {

using printers::TPrgFisc;
using F = ecf::Falha;
using Erro = QPair<int, QString>;

namespace {

enum class Comando { Abre, Vende };

const char* nomeDe(Comando c) {
    return c == Comando::Abre ? "Abre" : "Vende";
}

void PrintTo(Comando c, std::ostream* os) {
    *os << nomeDe(c);
}

struct Caso {
    const char* nome;
    printers::TECFModel modelo;
    F falha;
    Erro erro;               // what OnError gets; nothing when its code is 0
    QStringList caixas = {}; // the message boxes the operator reads, in order
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

const QString kFisica = QStringLiteral("Erro de Comunicação FISICA com a SERIAL.");
const QString kSerial = QStringLiteral("Erro na comunicação com a SERIAL.");
const QString kParametros = QStringLiteral("Erro no envio dos Parâmetros.");

const Caso casos[] = {
    // MP-20: the port opens whatever the printer does; FormataTX's code and the family's text.
    {"MP20ForaDeLinha", printers::teBematech, F::ForaDeLinha, {1, kFisica}},
    {"MP20PortaNaoAbre", printers::teBematech, F::PortaNaoAbre, {3, kSerial}},
    {"MP20TempoEsgotado", printers::teBematech, F::TempoEsgotado, {65534, kParametros}},
    {"MP20FIIIForaDeLinha", printers::teBematechII, F::ForaDeLinha, {1, kFisica}},
    {"MP20FIIIPortaNaoAbre", printers::teBematechII, F::PortaNaoAbre, {3, kSerial}},
    {"MP20FIIITempoEsgotado", printers::teBematechII, F::TempoEsgotado, {65534, kParametros}},
    // Older Sweda: the library's refusal, reported with code 1 and its text.
    {"SwedaForaDeLinha", printers::teSweda, F::ForaDeLinha, {1, QStringLiteral("ERRO-IMPRESSORA OFF-LINE")}},
    {"SwedaPortaNaoAbre", printers::teSweda, F::PortaNaoAbre, {1, QStringLiteral("ERRO-PORTA NAO ABERTA")}},
    {"SwedaTempoEsgotado", printers::teSweda, F::TempoEsgotado, {1, QStringLiteral("ERRO-TEMPO ESGOTADO")}},
    // ST120: the exchange's boxes; a timed-out read is the communication failure, then the code-less
    // "Erro: " of a reply that never ended.
    {"ST120ForaDeLinha", printers::teSwedaST120, F::ForaDeLinha, {}, {"Erro no envio do comando"}},
    {"ST120PortaNaoAbre",
     printers::teSwedaST120,
     F::PortaNaoAbre,
     {},
     {"Erro na Abertura da Porta!", "Erro no envio do comando"}},
    {"ST120TempoEsgotado",
     printers::teSwedaST120,
     F::TempoEsgotado,
     {},
     {QStringLiteral("Falha na comunicação"), "Erro: "}},
};

// What the printer keeps that a command that never reached it must not touch.
struct Marca {
    int coo;
    ecf::Documento documento;
    qsizetype itens;
    rtl::Currency grandeTotal;
    bool operator==(const Marca&) const = default;
};

Marca marca(const ecf::ImpressoraEmulada& e) {
    return {e.coo(), e.documento(), e.itens().size(), e.grandeTotal()};
}

bool executa(TPrgFisc& prg, Comando c) {
    if (c == Comando::Abre) return prg.AbreCupom();
    return prg.VendeItem(itemCupom(QStringLiteral("7891000100103"), QStringLiteral("ARROZ 5KG"),
                                   QStringLiteral("01"), 2, 12.5),
                         printers::fdvalor, 2);
}

void roteiro(testsupport::ScriptedDialogs& dialogs, const QStringList& caixas) {
    for (const QString& texto : caixas)
        dialogs.answer(texto, vcl::mrOk);
}

class LinhaPorModelo : public testsupport::RootTest,
                       public ::testing::WithParamInterface<std::tuple<Caso, Comando>> {
protected:
    LinhaPorModelo() : prg(libs.conjunto()) {
        prg.SetECFModel(std::get<0>(GetParam()).modelo);
        prg.OnError = [this](int codigo, const QString& texto) { erros << Erro(codigo, texto); };
        prg.AbrePortaSerial(0);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg;
    QList<Erro> erros;
};

// The port is opened again while the fault lasts, as the coupon screen does when shown, so a port that
// will not open is met where the family meets it.
TEST_P(LinhaPorModelo, LinkFailureIsTheFamilysErrorAndTheCommandGoesThroughAfterIt) {
    const auto& [c, comando] = GetParam();
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    if (comando == Comando::Vende) {
        ASSERT_TRUE(executa(prg, Comando::Abre));
    }
    ASSERT_TRUE(erros.isEmpty());
    prg.SetExecuted(true);
    const Marca antes = marca(ecf);

    ecf.simulaFalha(c.falha);
    roteiro(dialogs, c.caixas);
    prg.AbrePortaSerial(0);
    executa(prg, comando); // the ST120's opening answers True whatever happened: Executed tells
    ecf.limpaFalha();

    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(dialogs.pending(), 0) << "a message box of the family was not shown";
    if (c.erro.first != 0) {
        EXPECT_EQ(erros, QList<Erro>{c.erro});
    } else {
        EXPECT_TRUE(erros.isEmpty()) << erros.value(0).second.toStdString();
    }
    EXPECT_TRUE(marca(ecf) == antes);

    // The older Sweda leaves Executed as it was on success, as the tax-rate read leaves it True.
    erros.clear();
    prg.AbrePortaSerial(0);
    prg.SetExecuted(true);
    EXPECT_TRUE(executa(prg, comando));
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(erros.isEmpty()) << erros.value(0).second.toStdString();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(ecf.itens().size(), comando == Comando::Vende ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Enlace, LinhaPorModelo,
                         ::testing::Combine(::testing::ValuesIn(casos),
                                            ::testing::Values(Comando::Abre, Comando::Vende)),
                         [](const ::testing::TestParamInfo<std::tuple<Caso, Comando>>& i) {
                             return std::string(std::get<0>(i.param).nome) + nomeDe(std::get<1>(i.param));
                         });

// The card payment of the MP-20 FIII, by the index the printer gives the form: with the printer off line
// nothing of it is taken; once it answers, the payment goes on that form and the coupon closes.
TEST(LinhaMP20FIIITest, CardPaymentByIndexAfterTheLinkIsBack) {
    testsupport::TestRoot root;
    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg(libs.conjunto());
    prg.SetECFModel(printers::teBematechII);
    ASSERT_TRUE(executa(prg, Comando::Abre));
    ASSERT_TRUE(executa(prg, Comando::Vende));
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    const rtl::Currency vinteCinco = rtl::Currency::fromUnits(25);

    ecf.simulaFalha(F::ForaDeLinha);
    prg.FormaPagamentoIndice(QStringLiteral("01"), QStringLiteral("Volte sempre"), vinteCinco);
    ecf.limpaFalha();
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(ecf.pago(), rtl::Currency());

    prg.FormaPagamentoIndice(QStringLiteral("01"), QStringLiteral("Volte sempre"), vinteCinco);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.formas().value(1), "TEF");
    EXPECT_EQ(ecf.totaisDia().porForma.value(QStringLiteral("TEF")), vinteCinco);
    EXPECT_TRUE(win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')).contains("Volte sempre"));
}

// Over a serial line: the device on COM2 takes the commands and stops answering.
struct CasoSerial {
    const char* nome;
    printers::TECFModel modelo;
    ecf::Familia familia;
    Erro erro;
    QStringList caixas = {};
};

void PrintTo(const CasoSerial& c, std::ostream* os) {
    *os << c.nome;
}

const CasoSerial casosSerial[] = {
    {"MP20", printers::teBematech, ecf::Familia::Mp20, {65534, kParametros}},
    {"Sweda", printers::teSweda, ecf::Familia::Sweda, {1, QStringLiteral("ERRO-TEMPO ESGOTADO")}},
    {"ST120",
     printers::teSwedaST120,
     ecf::Familia::ST120,
     {},
     {QStringLiteral("Falha na comunicação"), "Erro: "}},
};

class LinhaSerial : public ComponenteEmuladoTest, public ::testing::WithParamInterface<CasoSerial> {
protected:
    LinhaSerial()
        : dispositivo(GetParam().familia, ecf, root.path() + QStringLiteral("/dispositivo")), mp20(portas),
          sweda(portas), mfd(portas), prg(conjunto()) {
        prg.SetECFModel(GetParam().modelo);
        prg.SetNumPorta(1);
        prg.OnError = [this](int codigo, const QString& texto) { erros << Erro(codigo, texto); };
    }
    ecf::Bibliotecas conjunto() {
        ecf::Bibliotecas b = outras.conjunto();
        b.mp20fi32 = &mp20;
        b.sersweda = &sweda;
        b.serialMFD = &mfd;
        return b;
    }

    ecf::DispositivoEmulado dispositivo; // serves `ecf`, the printer at the far end
    ecf::Portas portas;
    ecf::PortaMp20fi32 mp20;
    ecf::PortaSersweda sweda;
    ecf::PortaSerialMFD mfd;
    TPrgFisc prg;
    QList<Erro> erros;
};

TEST_P(LinhaSerial, SilentDeviceIsTheFamilysTimeoutAndTheCouponOpensOnceItAnswers) {
    const CasoSerial& c = GetParam();
    ASSERT_TRUE(dispositivo.aberto()) << qPrintable(dispositivo.erro());
    win::ensureFolder(win::programFolder() + QStringLiteral("/ecf"));
    QFile ini(ecf::arquivoPortas());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The wait also bounds the answer once the device speaks again: a loaded machine took over 200 ms.
    ini.write(QStringLiteral("[COM2]\nDispositivo=%1\nEspera=1000\n").arg(dispositivo.caminho()).toUtf8());
    ini.close();
    dispositivo.silencia(true);
    dispositivo.inicia();
    ASSERT_TRUE(prg.AbrePortaSerial(1));

    prg.SetExecuted(true);
    roteiro(dialogs, c.caixas);
    QElapsedTimer relogio;
    relogio.start();
    prg.AbreCupom();
    // The 1 s wait ends the call; the bound is loose so a loaded machine cannot fail it.
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(dialogs.pending(), 0) << "a message box of the family was not shown";
    if (c.erro.first != 0) {
        EXPECT_EQ(erros, QList<Erro>{c.erro});
    } else {
        EXPECT_TRUE(erros.isEmpty()) << erros.value(0).second.toStdString();
    }

    dispositivo.silencia(false);
    erros.clear();
    prg.SetExecuted(true);
    EXPECT_TRUE(prg.AbreCupom());
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(erros.isEmpty()) << erros.value(0).second.toStdString();
    dispositivo.para();
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
}

INSTANTIATE_TEST_SUITE_P(Familias, LinhaSerial, ::testing::ValuesIn(casosSerial),
                         [](const ::testing::TestParamInfo<CasoSerial>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace

} // namespace unidade_emuladolinhatest
