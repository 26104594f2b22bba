// The command-string libraries routed per port: to the port's emulated printer, or over a serial line to a
// device, here an emulated printer on the far side of a pseudo-terminal.
#include "platform/ecf/EmuladoMp20fi32.h"
#include "platform/ecf/EmuladoSerialMFD.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/PortaMp20fi32.h"
#include "platform/ecf/PortaSerialMFD.h"
#include "platform/ecf/PortaSersweda.h"
#include "platform/ecf/Portas.h"
#include "platform/ecf/SerialDispositivo.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>

#include "support/PortasIni.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_portaserialtest {

using ecf::DispositivoEmulado;
using ecf::Familia;

namespace {

using testsupport::escrevePortas;

// What a family's library answered to one command, in one shape for the three of them.
struct Resposta {
    int codigo = 0; // MP-20: FormataTX; Sweda: 0; ST120: the write's result, else the last read's (-3)
    // MP-20: STATUS.RET, and MP20FI.RET after LF; Sweda: the reply; ST120: each read, the packets without
    // their STX and a failure as "(code)", joined by blanks.
    QString texto;
    bool operator==(const Resposta&) const = default;
};

void PrintTo(const Resposta& r, std::ostream* os) {
    *os << r.codigo << " \"" << r.texto.toStdString() << '"';
}

// The three routing libraries over one set of ports, driven alike.
class Rotas {
public:
    Rotas() : mp20(portas), sweda(portas), mfd(portas) {}

    bool abre(Familia f, int porta) {
        switch (f) {
        case Familia::Mp20:
            porta_ = porta;
            return mp20.IniPortaStr("COM" + QByteArray::number(porta)) == ecf::EmuladoMp20fi32::PortaAberta;
        case Familia::Sweda:
            return sweda.Ordinal1(porta, 5) == 1;
        case Familia::ST120:
            return mfd.ECFOpenSerial(porta, 9600, 10, 1, 1, "serial") == 0;
        }
        return false;
    }

    Resposta envia(Familia f, const QString& comando) {
        const QByteArray bytes = win::toWestern(comando);
        Resposta r;
        switch (f) {
        case Familia::Mp20: {
            QFile::remove(win::programFolder() + QStringLiteral("/MP20FI.RET"));
            // The library opens the port before every command, as the component does.
            if (mp20.IniPortaStr("COM" + QByteArray::number(porta_)) != 1) return {-1, {}};
            r.codigo = mp20.FormataTX(bytes);
            if (r.codigo != 0) return r;
            r.texto = win::readTextLines(win::programFolder() + QStringLiteral("/STATUS.RET")).value(0);
            bool leitura = false;
            const QStringList dados =
                win::readTextLines(win::programFolder() + QStringLiteral("/MP20FI.RET"), &leitura);
            if (leitura) r.texto += QLatin1Char('\n') + dados.value(0);
            return r;
        }
        case Familia::Sweda:
            r.texto = win::fromWestern(sweda.Ordinal2(bytes));
            return r;
        case Familia::ST120: {
            r.codigo = mfd.ECFWriteSerial(bytes, int(bytes.size()), "serial");
            if (r.codigo != 0) return r;
            QStringList pacotes;
            for (int i = 0; i < 10; ++i) {
                QByteArray buffer(1200, '\0');
                r.codigo = mfd.ECFReadSerial(buffer, 1200, "serial");
                if (r.codigo == ecf::EmuladoSerialMFD::NadaALer) break;
                pacotes << (r.codigo > 0 ? win::fromWestern(buffer.mid(1, r.codigo - 1))
                                         : QStringLiteral("(%1)").arg(r.codigo));
            }
            r.texto = pacotes.join(QLatin1Char(' '));
            return r;
        }
        }
        return r;
    }

    ecf::Portas portas;
    ecf::PortaMp20fi32 mp20;
    ecf::PortaSersweda sweda;
    ecf::PortaSerialMFD mfd;

private:
    int porta_ = 0;
};

// Each family's way to open a coupon, what its printer answers, what a printer that stops answering
// leaves, and what a port whose device is not there gives.
struct Caso {
    Familia familia;
    const char* nome;
    QString abreCupom;
    Resposta aberto;
    Resposta mudo;
    Resposta semPorta;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

const QChar kEsc(27);

std::vector<Caso> casos() {
    return {
        // MP-20: IniPortaStr refuses the missing device (-1 here).
        {Familia::Mp20,
         "Mp20",
         kEsc + QStringLiteral("|00|") + kEsc,
         {0, {}},
         {ecf::EmuladoMp20fi32::ErroTempo, {}},
         {-1, {}}},
        // Older Sweda: the link's failures in the refusal form, never an empty reply.
        {Familia::Sweda,
         "Sweda",
         kEsc + QStringLiteral(".17}"),
         {0, QStringLiteral(".+C17")},
         {0, QStringLiteral(".-9002ERRO-TEMPO ESGOTADO")},
         {0, QStringLiteral(".-9003ERRO-PORTA NAO ABERTA")}},
        {Familia::ST120,
         "ST120",
         QStringLiteral("*01"),
         {-3, QStringLiteral("01+0000")},
         {-3, QStringLiteral("(-1)")},
         {ecf::EmuladoSerialMFD::Falha, {}}},
    };
}

class PortaSerialTest : public testsupport::RootTest, public ::testing::WithParamInterface<Caso> {
protected:
    PortaSerialTest()
        : impressora(QStringLiteral("LINHA")),
          dispositivo(GetParam().familia, impressora, root.path() + QStringLiteral("/dispositivo")) {}

    // COM2 names the pseudo-terminal; the device serves from here on.
    void ligaCOM2(const QString& extra = {}) {
        ASSERT_TRUE(dispositivo.aberto()) << qPrintable(dispositivo.erro());
        escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\n%2").arg(dispositivo.caminho(), extra));
        dispositivo.inicia();
    }

    ecf::ImpressoraEmulada impressora; // the device's own
    DispositivoEmulado dispositivo;
    Rotas rotas;
};

// A port named in Portas.ini reaches the device: the command is carried out by the printer on the other
// end, and its reply comes back as the family's library gives it; the port's own emulated printer is left
// alone.
TEST_P(PortaSerialTest, CommandReachesTheDeviceAndItsReplyComesBack) {
    ligaCOM2();
    const Caso& c = GetParam();
    ASSERT_TRUE(rotas.abre(c.familia, 2));
    EXPECT_EQ(rotas.envia(c.familia, c.abreCupom), c.aberto);
    dispositivo.para();
    EXPECT_EQ(dispositivo.comandos(), 1);
    EXPECT_EQ(impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(impressora.coo(), 1);
    EXPECT_FALSE(QFile::exists(win::programFolder() + QStringLiteral("/ecf/COM2.json")));
}

// A port without a section, or whose Dispositivo is "Emulada", is the emulated printer of that port.
TEST_P(PortaSerialTest, PortWithoutDeviceIsItsEmulatedPrinter) {
    escrevePortas(QStringLiteral("[COM4]\nDispositivo=Emulada\n"));
    const Caso& c = GetParam();
    for (const int porta : {3, 4}) {
        ASSERT_TRUE(rotas.abre(c.familia, porta));
        EXPECT_EQ(rotas.envia(c.familia, c.abreCupom), c.aberto);
        const QString nome = QStringLiteral("COM%1").arg(porta);
        EXPECT_EQ(rotas.portas.impressora(nome).documento(), ecf::Documento::Cupom) << qPrintable(nome);
        EXPECT_TRUE(QFile::exists(win::programFolder() + QStringLiteral("/ecf/%1.json").arg(nome)));
    }
    EXPECT_EQ(impressora.coo(), 0);
}

// A device that does not exist is the family's port that will not open, and nothing is sent.
TEST_P(PortaSerialTest, MissingDeviceIsThePortFailure) {
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1/nao-existe\n").arg(root.path()));
    const Caso& c = GetParam();
    EXPECT_FALSE(rotas.abre(c.familia, 2));
    EXPECT_EQ(rotas.envia(c.familia, c.abreCupom), c.semPorta);
}

// A device that stops answering is the family's timeout failure, within the wait Portas.ini gives; once it
// answers again, the next command gets its own reply.
TEST_P(PortaSerialTest, SilentDeviceIsTheTimeoutFailure) {
    // The wait also bounds the answer once the device speaks again: a loaded machine took over 200 ms.
    ligaCOM2(QStringLiteral("Espera=1000\n"));
    const Caso& c = GetParam();
    ASSERT_TRUE(rotas.abre(c.familia, 2));
    dispositivo.silencia(true);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(rotas.envia(c.familia, c.abreCupom), c.mudo);
    EXPECT_LT(relogio.elapsed(), 10000); // loose: a loaded machine must not fail it

    dispositivo.silencia(false);
    EXPECT_EQ(rotas.envia(c.familia, c.abreCupom), c.aberto);
    dispositivo.para();
    EXPECT_EQ(dispositivo.comandos(), 2);
    EXPECT_EQ(impressora.coo(), 1);
}

INSTANTIATE_TEST_SUITE_P(Familias, PortaSerialTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

class LinhaTest : public testsupport::RootTest {
protected:
    LinhaTest() : impressora(QStringLiteral("LINHA")) {}
    ecf::ImpressoraEmulada impressora;
    Rotas rotas;
};

// Replies of more than a status line cross the line whole: the MP-20's reading data (MP20FI.RET and
// Le_Variaveis) and the ST120's register block, zero bytes and all, before its final packet.
TEST_F(LinhaTest, ReadingsCrossTheLineWhole) {
    {
        DispositivoEmulado mp20(Familia::Mp20, impressora, root.path() + QStringLiteral("/dispositivo"));
        ASSERT_TRUE(mp20.aberto()) << qPrintable(mp20.erro());
        escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\n").arg(mp20.caminho()));
        mp20.inicia();
        ASSERT_TRUE(rotas.abre(Familia::Mp20, 2));
        ASSERT_EQ(rotas.envia(Familia::Mp20, kEsc + QStringLiteral("|00|") + kEsc).codigo, 0);
        EXPECT_EQ(rotas.envia(Familia::Mp20, kEsc + QStringLiteral("|30|") + kEsc),
                  (Resposta{0, QStringLiteral("\n000001")}));
        QByteArray variaveis(10, 'x');
        rotas.mp20.Le_Variaveis(variaveis);
        EXPECT_EQ(variaveis, "000001    ");
        // A refusal is the status line alone.
        const Resposta recusa = rotas.envia(Familia::Mp20, kEsc + QStringLiteral("|00|") + kEsc);
        EXPECT_EQ(recusa.codigo, 0);
        EXPECT_TRUE(recusa.texto.endsWith(QStringLiteral(" -> Cupom fiscal aberto!")))
            << qPrintable(recusa.texto);
    }
    DispositivoEmulado st120(Familia::ST120, impressora, {});
    ASSERT_TRUE(st120.aberto()) << qPrintable(st120.erro());
    escrevePortas(QStringLiteral("[COM3]\nDispositivo=%1\n").arg(st120.caminho()));
    st120.inicia();
    ASSERT_TRUE(rotas.abre(Familia::ST120, 3));
    const QByteArray comando = "*34|B4";
    ASSERT_EQ(rotas.mfd.ECFWriteSerial(comando, int(comando.size()), "serial"), 0);
    QByteArray bloco(1200, '\0');
    const int n = rotas.mfd.ECFReadSerial(bloco, 1200, "serial");
    ASSERT_EQ(n, 8 + 420);
    EXPECT_EQ(bloco.mid(1, 7), "34B0004");
    EXPECT_EQ(bloco.mid(8, 8), QByteArray("Dinheiro"));
    EXPECT_EQ(bloco.at(8 + 20), '\0');
    QByteArray final(1200, '\0');
    EXPECT_EQ(rotas.mfd.ECFReadSerial(final, 1200, "serial"), 8);
    EXPECT_EQ(final.mid(1, 7), "34+0000");
    EXPECT_EQ(rotas.mfd.ECFReadSerial(final, 1200, "serial"), ecf::EmuladoSerialMFD::NadaALer);
}

// A pseudo-terminal's number is taken again by the next one made (other tests make them at once), so an
// unplugged device is named the way a USB serial is, by a link that goes away with it.
QString ligaComoUsb(const QString& terminal) {
    const QString ligacao = win::programFolder() + QStringLiteral("/ttyUSB-ecf");
    QFile::remove(ligacao);
    EXPECT_TRUE(QFile::link(terminal, ligacao));
    return ligacao;
}

void desliga(std::unique_ptr<DispositivoEmulado>& dispositivo, const QString& ligacao) {
    QFile::remove(ligacao);
    dispositivo.reset();
}

// A device that goes away (unplugged) fails the next command as a broken link, not as a printer that is
// slow to answer, and its port will not open again while it is gone.
TEST_F(LinhaTest, DeviceThatGoesAwayIsThePortFailure) {
    auto mp20 = std::make_unique<DispositivoEmulado>(Familia::Mp20, impressora,
                                                     root.path() + QStringLiteral("/dispositivo"));
    ASSERT_TRUE(mp20->aberto()) << qPrintable(mp20->erro());
    const QString ligacao = ligaComoUsb(mp20->caminho());
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\nEspera=1000\n").arg(ligacao));
    mp20->inicia();
    const QString abre = kEsc + QStringLiteral("|00|") + kEsc;
    ASSERT_TRUE(rotas.abre(Familia::Mp20, 2));
    ASSERT_EQ(rotas.envia(Familia::Mp20, abre), Resposta{});
    desliga(mp20, ligacao);

    EXPECT_EQ(rotas.envia(Familia::Mp20, abre).codigo, ecf::EmuladoMp20fi32::ErroComunicacao);
    EXPECT_EQ(rotas.envia(Familia::Mp20, abre).codigo, -1); // IniPortaStr refused it
}

// The older Sweda's device going away: the printer off line, then the port that is no longer open, both in
// the refusal form.
TEST_F(LinhaTest, SwedaDeviceThatGoesAwayAnswersAsRefusals) {
    auto sweda = std::make_unique<DispositivoEmulado>(Familia::Sweda, impressora, QString());
    ASSERT_TRUE(sweda->aberto()) << qPrintable(sweda->erro());
    const QString ligacao = ligaComoUsb(sweda->caminho());
    escrevePortas(QStringLiteral("[COM2]\nDispositivo=%1\nEspera=1000\n").arg(ligacao));
    sweda->inicia();
    const QString abre = kEsc + QStringLiteral(".17}");
    ASSERT_TRUE(rotas.abre(Familia::Sweda, 2));
    ASSERT_EQ(rotas.envia(Familia::Sweda, abre).texto, ".+C17");
    desliga(sweda, ligacao);

    EXPECT_EQ(rotas.envia(Familia::Sweda, abre).texto, ".-9001ERRO-IMPRESSORA OFF-LINE");
    EXPECT_EQ(rotas.envia(Familia::Sweda, abre).texto, ".-9003ERRO-PORTA NAO ABERTA");
}

// What Portas.ini gives a port; names of ports as the libraries are handed them.
TEST(PortasTest, SettingsOfAPort) {
    testsupport::TestRoot root;
    escrevePortas(QStringLiteral("; the shop's printers\r\n"
                                 "[COM1]\r\nDispositivo=/dev/ttyUSB0\r\nVelocidade=19200\r\nEspera=800\r\n"
                                 "[COM2]\nDispositivo=emulada\nArredondamento=Arredonda\n"
                                 "[com3]\n  dispositivo = \n\n"
                                 "[COM4]\nDispositivo=\"/dev/ttyS1\"\nEspera=60000\narredondamento = trunca\n"));
    const struct {
        const char* porta;
        const char* dispositivo;
        int velocidade;
        int espera;
        bool arredonda;
    } casos[] = {
        {"COM1", "/dev/ttyUSB0", 19200, 800, false},
        {"com1", "/dev/ttyUSB0", 19200, 800, false},
        {"COM2", "", 9600, 0, true},
        {"COM3", "", 9600, 0, false},
        {"COM4", "/dev/ttyS1", 9600, 60000, false},
        {"COM5", "", 9600, 0, false},
    };
    for (const auto& c : casos) {
        const ecf::ConfiguracaoPorta p = ecf::configuracaoPorta(QString::fromLatin1(c.porta));
        EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
        EXPECT_EQ(p.dispositivo, QString::fromLatin1(c.dispositivo)) << c.porta;
        EXPECT_EQ(p.emulada(), QByteArray(c.dispositivo).isEmpty()) << c.porta;
        EXPECT_EQ(p.velocidade, c.velocidade) << c.porta;
        EXPECT_EQ(p.esperaMs, c.espera) << c.porta;
        EXPECT_EQ(p.arredonda, c.arredonda) << c.porta;
    }

    const struct {
        QByteArray texto;
        const char* nome;
    } nomes[] = {
        {QByteArray("COM2\0", 5), "COM2"},
        {" com3 ", "COM3"},
        {"COM12", "COM12"},
        {"COM0", ""},
        {"COM", ""},
        {"LPT1", ""},
        {"COM-1", ""},
        {"COM1x", ""},
    };
    for (const auto& n : nomes)
        EXPECT_EQ(ecf::nomePorta(n.texto), QString::fromLatin1(n.nome)) << n.texto.constData();
}

// A Portas.ini that cannot be parsed, or whose port section holds what the port cannot use: an error that
// names the file and the line, never the emulated printer, and none of the three families opens the port
// (the program is told why).
struct CasoIni {
    const char* nome;
    QByteArray conteudo;
    const char* porta;
    const char* erro; // what the error says after the file's name
};

void PrintTo(const CasoIni& c, std::ostream* os) {
    *os << c.nome;
}

const CasoIni casosIni[] = {
    {"SecaoSemFecho", "[COM1]\nDispositivo=/dev/ttyS0\n[COM2\nDispositivo=/dev/ttyS1\n", "COM2",
     ", linha 3: seção malformada: [COM2"},
    // A line that is not a setting anywhere in the file: its section cannot be told, so no port opens.
    {"LinhaSolta", "[COM1]\nDispositivo=/dev/ttyS0\nlixo\n[COM2]\nDispositivo=emulada\n", "COM2",
     ", linha 3: linha não reconhecida: lixo"},
    {"ForaDeSecao", "Dispositivo=/dev/ttyS0\n[COM2]\n", "COM2", ", linha 1: configuração fora de uma seção"},
    {"ChaveErrada", "[COM2]\nDispositvo=/dev/ttyS1\n", "COM2",
     ", linha 2: configuração desconhecida: Dispositvo"},
    {"VelocidadeTexto", "[COM2]\nDispositivo=/dev/ttyS1\nVelocidade=rapida\n", "COM2",
     ", linha 3: Velocidade inválida: rapida"},
    {"EsperaNegativa", "[COM2]\nDispositivo=/dev/ttyS1\nEspera=-5\n", "COM2",
     ", linha 3: Espera inválida: -5"},
    {"EsperaSemLimite", "[COM2]\nDispositivo=/dev/ttyS1\nEspera=86400000\n", "COM2",
     ", linha 3: Espera inválida: 86400000 (de 1 a 60000 milissegundos)"},
    {"DispositivoRepetido", "[COM2]\nDispositivo=emulada\nDispositivo=/dev/ttyS1\n", "COM2",
     ", linha 3: Dispositivo repetido"},
    {"ArredondamentoDesconhecido", "[COM2]\nDispositivo=/dev/ttyS1\nArredondamento=Sim\n", "COM2",
     ", linha 3: Arredondamento inválido: Sim (Trunca ou Arredonda)"},
    {"NaoUtf8", "[COM2]\nDispositivo=/dev/tty\xff\n", "COM2", ": o texto não está em UTF-8"},
};

class PortasIlegiveis : public ::testing::TestWithParam<CasoIni> {
protected:
    testsupport::TestRoot root;
};

TEST_P(PortasIlegiveis, AreAnErrorNamingTheLineAndThePortDoesNotOpen) {
    const CasoIni& c = GetParam();
    const QString arquivo = ecf::arquivoPortas();
    root.touch(QStringLiteral("c/Sistema/ecf/Portas.ini"), c.conteudo);
    const ecf::ConfiguracaoPorta p = ecf::configuracaoPorta(QString::fromLatin1(c.porta));
    EXPECT_TRUE(p.erro.startsWith(QStringLiteral("Erro em ") + arquivo + QString::fromUtf8(c.erro)))
        << p.erro.toStdString();
    EXPECT_FALSE(p.emulada());

    QStringList avisos;
    ecf::defineAviso([&avisos](const QString& t) { avisos << t; });
    Rotas rotas;
    const int numero = QString::fromLatin1(c.porta).mid(3).toInt();
    for (Familia f : {Familia::Mp20, Familia::Sweda, Familia::ST120}) {
        EXPECT_FALSE(rotas.abre(f, numero));
        EXPECT_NE(rotas.envia(f, QStringLiteral("x")), (Resposta{0, {}}));
    }
    ecf::defineAviso({});
    EXPECT_EQ(avisos.size(), 4); // the MP-20 opens again before its command
    for (const QString& a : avisos)
        EXPECT_EQ(a, p.erro);
    EXPECT_FALSE(QFile::exists(rotas.portas.impressora(QString::fromLatin1(c.porta)).arquivoEstado()));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, PortasIlegiveis, ::testing::ValuesIn(casosIni),
                         [](const ::testing::TestParamInfo<CasoIni>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace

} // namespace unidade_portaserialtest
