// The text report printer: the bytes a report sends to a printer, page by page, on two printer types;
// the port status texts; the choice of printer type and output from the parameters.
#include "printers/printfast.h"
#include "printers/printfastSaidas.h"

#include "ProgramaDeTeste.h"

#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "platform/win/Clock.h"
#include "platform/win/Settings.h"

#include <QFile>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace printers;

namespace {

QByteArray leArquivoPF(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString saidaArquivoPF(const testsupport::TestRoot& root, const char* nome) {
    return root.path() + QStringLiteral("/saidas/") + QLatin1String(nome) + QStringLiteral(".prn");
}

struct ClientePF {
    const char* codigo;
    QString nome;
    double saldo;
};

// A small customer report: condensed print first, six customers in three columns, the name in bold,
// a page break of its own at the end.
void relatorioClientes(TPrintFast& pf) {
    pf.HeaderData.Title1 = QStringLiteral("Loja Modelo");
    pf.HeaderData.Title2 = QStringLiteral("RELAÇÃO DE CLIENTES");
    pf.HeaderData.Right2 = QStringLiteral("Período: 01/03/2026");
    pf.HeaderData.ColHeader1 = QStringLiteral("Código,0;Nome,8;Saldo,35");
    pf.PageWidth = 60;
    pf.QtLines = 12;
    const ClientePF clientes[] = {
        {"000001", QStringLiteral("José Araújo"), 1234.5},   {"000002", QStringLiteral("Conceição Ltda"), 0},
        {"000003", QStringLiteral("Adèle Souza nº 5"), 12},  {"000004", QStringLiteral("ÁGUA E CIA"), -15.75},
        {"000005", QStringLiteral("Über Ótica"), 98765.432}, {"000006", QStringLiteral("Maria"), 1000000},
    };
    ASSERT_TRUE(pf.Inicia());
    pf.ImprimeCodigo(Comprimido);
    for (const ClientePF& c : clientes) {
        pf.Imprime(QString(), QLatin1String(c.codigo), 0, false);
        pf.Imprime(Negrito, c.nome, 8, false);
        pf.Imprime(FimNegrito, pf.FormataNumero(QStringLiteral("###,##0.00"), c.saldo), 30, true);
    }
    pf.SaltaPagina();
    pf.Finaliza();
}

// The report as a printer receives it, written out from the page layout: the header's first line (date,
// time, centred firm name, page), the title line with the period at the right, the blank line, the column
// captions and the rule; a form feed once the line count passes 12, which here is after four customers.
QByteArray esperadoClientes(const QByteArray& comprimido, const QByteArray& negrito,
                            const QByteArray& fimNegrito) {
    const QByteArray crlf = "\r\n";
    const auto cabecalho = [&](const char* pagina) {
        return QByteArray("05/03/2026 14:30:05      Loja Modelo            Pagina: ") + pagina + crlf +
               QByteArray(21, ' ') + "RELAC\x08,A\x08~O DE CLIENTES Peri\x08'odo: 01/03/2026" + crlf + " " +
               crlf + "Co\x08'digo  Nome" + QByteArray(23, ' ') + "Saldo" + crlf + QByteArray(60, '-') + crlf;
    };
    // The amount column starts at 30, after the spaces that reach it from the end of the name.
    const auto linha = [&](const char* codigo, const QByteArray& nome, int espacos, const char* saldo) {
        return QByteArray(codigo) + negrito + "  " + nome + fimNegrito + QByteArray(espacos, ' ') + saldo +
               crlf;
    };
    return comprimido + cabecalho("0001") + linha("000001", "Jose\x08' Arau\x08'jo", 13, "1.234,50") +
           linha("000002", "Conceic\x08,a\x08~o Ltda", 14, "0,00") +
           linha("000003", "Ad\xE8le Souza n\xF8 5", 11, "12,00") +
           linha("000004", "A\x08'GUA E CIA", 16, "-15,75") + "\x0C" + cabecalho("0002") +
           linha("000005", "U\x08\"ber O\x08'tica", 13, "98.765,43") +
           linha("000006", "Maria", 17, "1.000.000,00") + "\x0C";
}

class PrintFastTest : public testsupport::RootTest {
protected:
    void SetUp() override { win::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 5))); }
    testsupport::ScriptedDialogs dialogs;
};

struct TipoCasoPF {
    const char* nome;
    TPrinterName tipo;
    QByteArray comprimido, negrito, fimNegrito;
};

class PrintFastTipos : public PrintFastTest, public ::testing::WithParamInterface<TipoCasoPF> {};

// Every byte of a two-page report on the port, for an Epson dot-matrix and an HP ink-jet.
TEST_P(PrintFastTipos, ReportReachesThePortByteForByte) {
    TPrintFast pf;
    pf.PrinterName = GetParam().tipo;
    pf.PrinterPort = QStringLiteral("LPT1");
    relatorioClientes(pf);
    const TipoCasoPF& c = GetParam();
    EXPECT_EQ(leArquivoPF(saidaArquivoPF(root, "LPT1")),
              esperadoClientes(c.comprimido, c.negrito, c.fimNegrito));
    EXPECT_EQ(pf.Pagina_Atual, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, PrintFastTipos,
    ::testing::Values(TipoCasoPF{"Epson9pinos", pfEpson9pinos, "\x0F",
                                 "\x1B"
                                 "E",
                                 "\x1B"
                                 "F"},
                      TipoCasoPF{"Deskjet500", pfDeskjet500, "\x1B(s16.67H", "\x1B(s3B", "\x1B(s-3B"}),
    [](const ::testing::TestParamInfo<TipoCasoPF>& i) { return std::string(i.param.nome); });

// The preview's plain copy of the same report: no control codes, accents as typed.
TEST_F(PrintFastTest, PlainCopyKeepsAccentsAndDropsCodes) {
    TPrintFast pf;
    pf.Preview = true;
    pf.E_Mail = QStringLiteral("EXPORTAR");
    relatorioClientes(pf);
    pf.Exporta(root.path() + QStringLiteral("/exportado.txt"));
    const QString texto = QString::fromLatin1(leArquivoPF(root.path() + QStringLiteral("/exportado.txt")));
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QString()); // the empty line before the report
    EXPECT_EQ(linhas[1], QStringLiteral("05/03/2026 14:30:05      Loja Modelo            Pagina: 0001"));
    EXPECT_EQ(linhas[2],
              QString(21, QLatin1Char(' ')) + QStringLiteral("RELAÇÃO DE CLIENTES Período: 01/03/2026"));
    EXPECT_EQ(linhas[6], QStringLiteral("000001  José Araújo") + QString(13, QLatin1Char(' ')) +
                             QStringLiteral("1.234,50"));
    EXPECT_EQ(linhas[8], QStringLiteral("000003  Adèle Souza nº 5") + QString(11, QLatin1Char(' ')) +
                             QStringLiteral("12,00"));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // EXPORTAR saves without a word
}

// An export holds the lines as placed on the page: a text whose column the line has passed follows it at
// once, accents in the code page, no printer codes; lines past the work file's first blocks all arrive, and
// a line the report never ended is left out.
TEST_F(PrintFastTest, ExportHoldsEndedLinesAsPlaced) {
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    pf.E_Mail = QStringLiteral("EXPORTAR");
    ASSERT_TRUE(pf.Inicia());
    pf.ImprimeCodigo(Comprimido);
    pf.Imprime(QString(), QStringLiteral("abc"), 5, false);
    pf.Imprime(QString(), QStringLiteral("xy"), 6, false);
    pf.Imprime(QString(), QStringLiteral("z"), 10, true);
    pf.Imprime(Negrito, QStringLiteral("Ação nº"), 2, false);
    pf.Imprime(FimNegrito, QString(), 20, true);
    QByteArray esperado = "\r\n     abcxy  z\r\n  A\xE7\xE3o n\xBA" + QByteArray(11, ' ') + "\r\n";
    for (int i = 0; i < 3000; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        pf.Imprime(QString(), n, 0, false);
        pf.Imprime(QString(), QStringLiteral("linha"), 40, true);
        esperado += n.toLatin1() + QByteArray(34, ' ') + "linha\r\n";
    }
    pf.Imprime(QString(), QStringLiteral("sem fim"), 3, false);
    pf.SaltaPagina();
    pf.Finaliza();
    const QString arquivo = root.path() + QStringLiteral("/exportado.txt");
    ASSERT_TRUE(pf.Exporta(arquivo));
    EXPECT_EQ(leArquivoPF(arquivo), esperado);
}

// With 60 lines a page and a header of nine counted lines, 52 body lines fit; the 53rd starts page 2.
TEST_F(PrintFastTest, PageBreaksAfterTheFiftySecondBodyLine) {
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT1");
    pf.DataHora = false;
    pf.HeaderData.Title2 = QStringLiteral("T");
    pf.HeaderData.ColHeader1 = QStringLiteral("A,0");
    ASSERT_TRUE(pf.Inicia());
    for (int i = 1; i <= 53; ++i)
        pf.Imprime(QString(), QStringLiteral("L%1").arg(i), 0, true);
    pf.Finaliza();
    const QByteArray saida = leArquivoPF(saidaArquivoPF(root, "LPT1"));
    const int ff = int(saida.indexOf('\x0C'));
    ASSERT_GT(ff, 0);
    EXPECT_TRUE(saida.left(ff).endsWith("L52\r\n"));
    EXPECT_GT(saida.indexOf("L53"), saida.indexOf("Pagina: 0002"));
    EXPECT_EQ(saida.count('\x0C'), 1);
}

// A report that ends its page itself and goes on starts the next page with no second form feed and the
// same page number.
TEST_F(PrintFastTest, OwnPageBreakKeepsThePageNumber) {
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT1");
    pf.DataHora = false;
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("um"), 0, true);
    pf.SaltaPagina();
    pf.Imprime(QString(), QStringLiteral("dois"), 0, true);
    pf.Finaliza();
    const QByteArray saida = leArquivoPF(saidaArquivoPF(root, "LPT1"));
    EXPECT_EQ(saida.count('\x0C'), 1);
    EXPECT_EQ(saida.count("Pagina: 0001"), 2);
}

// Column headers: a header ending in ";" leaves its last caption open and the rule runs on in that line;
// a text at a column already passed follows with no padding.
TEST_F(PrintFastTest, ColumnHeaderAndColumnEdges) {
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT1");
    pf.DataHora = false;
    pf.Paginas = false;
    pf.PageWidth = 10;
    pf.HeaderData.ColHeader1 = QStringLiteral("A,0;B,4;");
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("abcdef"), 0, false);
    pf.Imprime(QString(), QStringLiteral("X"), 3, true);
    pf.Finaliza();
    const QByteArray crlf = "\r\n";
    EXPECT_EQ(leArquivoPF(saidaArquivoPF(root, "LPT1")),
              QByteArray(5, ' ') + "\r\n" // the empty firm name centred; no page number
                  + QByteArray(10, ' ') + crlf + " " + crlf + "A   B----------" + crlf + "abcdefX" + crlf);
}

// Fewer lines a page than the header takes (a lines setting left at 0) gives one header per page, never a
// header that breaks inside itself.
TEST_F(PrintFastTest, TinyPageLengthDoesNotLoopInTheHeader) {
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT1");
    pf.QtLines = 0;
    pf.HeaderData.ColHeader1 = QStringLiteral("A,0");
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("um"), 0, true);
    pf.Imprime(QString(), QStringLiteral("dois"), 0, true);
    pf.Finaliza();
    const QByteArray saida = leArquivoPF(saidaArquivoPF(root, "LPT1"));
    EXPECT_EQ(saida.count('\x0C'), 2);
    EXPECT_EQ(saida.count(QByteArray(80, '-')), 3);
}

struct StatusCasoPF {
    const char* nome;
    int status;
    const char* texto; // empty: ready
};

class StatusPortaPF : public ::testing::TestWithParam<StatusCasoPF> {};

// The status byte of a parallel port, bit 7 first: 7, 6 and 3 off line; 4 and 3 out of paper; 7 with 4
// ready; anything else a problem.
TEST_P(StatusPortaPF, TextOfTheStatusByte) {
    const StatusCasoPF& c = GetParam();
    QString dito;
    try {
        VerificaStatusPorta(c.status);
    } catch (const EDirectError& e) {
        dito = e.message();
    }
    EXPECT_EQ(dito, QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, StatusPortaPF,
    ::testing::Values(StatusCasoPF{"Pronta", 0x90, ""}, StatusCasoPF{"ProntaComAck", 0xD0, ""},
                      StatusCasoPF{"Desligada", 0xC8, "IMPRESSORA DESLIGADA"},
                      StatusCasoPF{"DesligadaAntesDoPapel", 0xD8, "IMPRESSORA DESLIGADA"},
                      StatusCasoPF{"TodosOsBits", 0xFF, "IMPRESSORA DESLIGADA"},
                      StatusCasoPF{"SemPapel", 0x18, "IMPRESSORA SEM PAPEL"},
                      StatusCasoPF{"SemPapelComBit7", 0x98, "IMPRESSORA SEM PAPEL"},
                      StatusCasoPF{"Nada", 0x00, "PROBLEMA COM IMPRESSORA"},
                      StatusCasoPF{"SoOcupada", 0x80, "PROBLEMA COM IMPRESSORA"},
                      StatusCasoPF{"SoSelecionada", 0x10, "PROBLEMA COM IMPRESSORA"}),
    [](const ::testing::TestParamInfo<StatusCasoPF>& i) { return std::string(i.param.nome); });

// A printer that is off stops the report before anything is written; a COM port is never checked.
TEST_F(PrintFastTest, StatusCheckOnlyOnParallelDevices) {
    win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Dispositivo"));
    win::Settings::setValue(QStringLiteral("SaidaLPT1/Destino"), root.path() + QStringLiteral("/dev/lp0"));
    root.touch(QStringLiteral("dev/lp0"));
    QStringList lidos;
    SetLeitorStatus([&lidos](const QString& dispositivo) -> std::optional<int> {
        lidos << dispositivo;
        return 0xC8;
    });
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT1");
    dialogs.answer(QStringLiteral("IMPRESSORA DESLIGADA"), vcl::mrOk);
    EXPECT_FALSE(pf.Inicia());
    EXPECT_EQ(leArquivoPF(root.path() + QStringLiteral("/dev/lp0")), QByteArray());

    pf.PrinterPort = QStringLiteral("COM2");
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("ok"), 0, true);
    pf.Finaliza();
    SetLeitorStatus(nullptr);
    EXPECT_EQ(lidos, QStringList{root.path() + QStringLiteral("/dev/lp0")});
    EXPECT_TRUE(leArquivoPF(saidaArquivoPF(root, "COM2")).endsWith("ok\r\n"));
}

// An output that cannot be opened, or a name that is no output, stops the report with the reason.
TEST_F(PrintFastTest, OutputThatCannotOpenIsReported) {
    root.touch(QStringLiteral("arquivo"));
    win::Settings::setValue(QStringLiteral("SaidaLPT2/Destino"),
                            root.path() + QStringLiteral("/arquivo/LPT2.prn"));
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT2");
    dialogs.answer(vcl::mrOk);
    EXPECT_FALSE(pf.Inicia());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Não foi possível abrir LPT2:")))
        << dialogs.texts().first().toStdString();

    pf.PrinterPort = QStringLiteral("c:\\Relatorio.txt");
    dialogs.answer(QStringLiteral("Saída de impressão desconhecida: c:\\Relatorio.txt"), vcl::mrOk);
    EXPECT_FALSE(pf.Inicia());
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/c/Relatorio.txt")));
}

// The default printer is the output PRN; a queue gets the whole job raw through lp, arguments without a
// shell.
TEST_F(PrintFastTest, DefaultPrinterAsARawQueueJob) {
    const QString lp = testsupport::programaDeTeste(
        root, QStringLiteral("lp"), "printf '%s\\n' \"$@\" > \"$0.args\"\ncat > \"$0.job\"\n");
    win::Settings::setValue(QStringLiteral("Programas/Lp"), lp);
    win::Settings::setValue(QStringLiteral("SaidaPRN/Tipo"), QStringLiteral("Fila"));
    win::Settings::setValue(QStringLiteral("SaidaPRN/Destino"), QStringLiteral("Balcao; rm -rf x"));
    TPrintFast pf;
    pf.PageHeader = false;
    ASSERT_TRUE(pf.Inicia());
    EXPECT_EQ(pf.NomeDaSaida(), QStringLiteral("PRN"));
    pf.ImprimeCodigo(Negrito);
    pf.Imprime(QString(), QStringLiteral("Ação"), 2, true);
    pf.Finaliza();
    EXPECT_EQ(leArquivoPF(lp + QStringLiteral(".job")), QByteArray("\x1B"
                                                                   "E  Ac\x08,a\x08~o\r\n"));
    EXPECT_EQ(leArquivoPF(lp + QStringLiteral(".args")), QByteArray("-o\nraw\n-d\nBalcao; rm -rf x\n"));
}

// A parallel port mapped to a device that gives no printer status (not a parallel interface) prints.
TEST_F(PrintFastTest, DeviceWithoutStatusPrints) {
    root.touch(QStringLiteral("dev/lp1"));
    win::Settings::setValue(QStringLiteral("SaidaLPT4/Tipo"), QStringLiteral("Dispositivo"));
    win::Settings::setValue(QStringLiteral("SaidaLPT4/Destino"), root.path() + QStringLiteral("/dev/lp1"));
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("lpt4");
    pf.PageHeader = false;
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("linha"), 0, true);
    pf.Finaliza();
    EXPECT_EQ(leArquivoPF(root.path() + QStringLiteral("/dev/lp1")), QByteArray("linha\r\n"));
}

// A queue that refuses the job is reported when the report ends.
TEST_F(PrintFastTest, QueueRefusalIsReported) {
    const QString lp = testsupport::programaDeTeste(
        root, QStringLiteral("lp"), "cat > /dev/null\necho 'lp: fila inexistente' >&2\nexit 1\n");
    win::Settings::setValue(QStringLiteral("Programas/Lp"), lp);
    win::Settings::setValue(QStringLiteral("SaidaCOM3/Tipo"), QStringLiteral("Fila"));
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("COM3");
    pf.PageHeader = false;
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QStringLiteral("x"), 0, true);
    dialogs.answer(QStringLiteral("A impressão em COM3 falhou: lp: fila inexistente"), vcl::mrOk);
    pf.Finaliza();
    EXPECT_EQ(dialogs.pending(), 0);
}

// A COM port mapped to a serial device gets the bytes on the line; here the device is a pseudo-terminal.
TEST_F(PrintFastTest, SerialDeviceGetsTheBytes) {
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    char nome[128] = {};
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    ASSERT_EQ(::ptsname_r(mestre, nome, sizeof nome), 0);
    // Held open in raw mode, so that line ends pass unchanged.
    const int escravo = ::open(nome, O_RDWR | O_NOCTTY);
    ASSERT_GE(escravo, 0);
    termios modo{};
    ::tcgetattr(escravo, &modo);
    ::cfmakeraw(&modo);
    ::tcsetattr(escravo, TCSANOW, &modo);
    win::Settings::setValue(QStringLiteral("SaidaCOM1/Tipo"), QStringLiteral("Dispositivo"));
    win::Settings::setValue(QStringLiteral("SaidaCOM1/Destino"), QString::fromLocal8Bit(nome));
    win::Settings::setValue(QStringLiteral("SaidaCOM1/Velocidade"), 19200);
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("COM1");
    pf.PageHeader = false;
    pf.PrinterName = pfRima;
    ASSERT_TRUE(pf.Inicia());
    pf.ImprimeCodigo(Elite12);
    pf.Imprime(QString(), QStringLiteral("São"), 1, true);
    pf.Finaliza();
    QByteArray lido;
    char buf[256];
    ::fcntl(mestre, F_SETFL, ::fcntl(mestre, F_GETFL) | O_NONBLOCK);
    for (int i = 0; i < 50 && lido.size() < 11; ++i) {
        const ssize_t n = ::read(mestre, buf, sizeof buf);
        if (n > 0)
            lido.append(buf, n);
        else
            ::usleep(10000);
    }
    ::close(escravo);
    ::close(mestre);
    EXPECT_EQ(lido, QByteArray("\x1B[\x02 Sa\x08~o\r\n"));
}

struct ConfCasoPF {
    const char* nome;
    QString impres, saida;
    TPrinterName tipo;
    QString porta;
};

class ConfImprPF : public ::testing::TestWithParam<ConfCasoPF> {};

// Known texts set the type and the port; any other text leaves what the form designed (Epson 9 pins,
// port "LPT3" here).
TEST_P(ConfImprPF, TypeAndPortFromTheParameters) {
    TPrintFast pf;
    pf.PrinterPort = QStringLiteral("LPT3");
    ConfImpr(pf, GetParam().impres, GetParam().saida);
    EXPECT_EQ(pf.PrinterName, GetParam().tipo);
    EXPECT_EQ(pf.PrinterPort, GetParam().porta);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, ConfImprPF,
    ::testing::Values(ConfCasoPF{"Deskjet600ECOM2", QStringLiteral("Deskjet600"), QStringLiteral("COM2"),
                                 pfDeskjet600, QStringLiteral("COM2")},
                      ConfCasoPF{"RimaELPT9", QStringLiteral("Rima"), QStringLiteral("LPT9"), pfRima,
                                 QStringLiteral("LPT9")},
                      ConfCasoPF{"PadraoDoWindows", QStringLiteral("PadraoIBM"),
                                 QStringLiteral("Impressora Padrão do Windows"), pfPadraoIBM, QString()},
                      ConfCasoPF{"CaixaDiferente", QStringLiteral("epson24pinos"), QStringLiteral("com2"),
                                 pfEpson9pinos, QStringLiteral("LPT3")},
                      ConfCasoPF{"PortaForaDaLista", QStringLiteral("CanonBJC4000"), QStringLiteral("COM5"),
                                 pfCanonBJC4000, QStringLiteral("LPT3")},
                      ConfCasoPF{"Vazios", QString(), QString(), pfEpson9pinos, QStringLiteral("LPT3")}),
    [](const ::testing::TestParamInfo<ConfCasoPF>& i) { return std::string(i.param.nome); });

// The codes' table written as the printer manuals name the control characters.
QByteArray codigosEscritos(QString texto) {
    const std::pair<const char*, char> nomes[] = {{"<ESC>", 0x1B}, {"<SI>", 0x0F},  {"<DC2>", 0x12},
                                                  {"<RS>", 0x1E},  {"<FF>", 0x0C},  {"<SOH>", 0x01},
                                                  {"<STX>", 0x02}, {"<ENQ>", 0x05}, {"<NUL>", 0x00}};
    for (const auto& [nome, byte] : nomes)
        texto.replace(QLatin1String(nome), QChar(byte));
    return texto.toLatin1();
}

struct CodigosCasoPF {
    const char* nome;
    TPrinterName tipo;
    const char* codigos; // the fourteen codes in their order, separated by "|"
};

class CodigosPF : public PrintFastTest, public ::testing::WithParamInterface<CodigosCasoPF> {};

// Condensed, 20 cpi, 12 cpi, bold, double width (each on and off), 8 and 6 lines per inch, form feed and
// page length, per printer type.
TEST_P(CodigosPF, ControlCodesOfThePrinterType) {
    TPrintFast pf;
    pf.PrinterName = GetParam().tipo;
    pf.CarregaCodigos();
    const QStringList codigos = {Comprimido, FimComprimido, Comprimido20, FimComprimido20, Elite12,
                                 FimElite12, Negrito,       FimNegrito,   Expandido,       FimExpandido,
                                 OitoLinhas, SeisLinhas,    SaltoPagina,  TamanhoPagina};
    EXPECT_EQ(codigos.join(QLatin1Char('|')).toLatin1(),
              codigosEscritos(QString::fromLatin1(GetParam().codigos)));
}

constexpr const char* kCodigosEpson = "<SI>|<DC2>|<ESC>M<SI>|<ESC>P|<ESC>M|<ESC>P|<ESC>E|<ESC>F|<ESC>W<SOH>|<"
                                      "ESC>W<NUL>|<ESC>0|<ESC>2|<FF>|<ESC>C";

INSTANTIATE_TEST_SUITE_P(
    Tipos, CodigosPF,
    ::testing::Values(
        CodigosCasoPF{"PadraoIBM", pfPadraoIBM,
                      "<SI>|<DC2>|<RS>5|<RS>0|<RS>2|<RS>0|<ESC>E|<ESC>F|<ESC>W<SOH>|<ESC>W<NUL>|<ESC>0|<ESC>"
                      "2|<FF>|<ESC>C"},
        CodigosCasoPF{"EmiliaPS", pfEmiliaPS,
                      "<SI>|<DC2>|<RS>5|<RS>0|<RS>2|<RS>0|<ESC>g|<ESC>h|<ESC>W<SOH>|<ESC>W<NUL>|<ESC>0|<ESC>"
                      "2|<FF>|<ESC>C"},
        CodigosCasoPF{
            "Deskjet500", pfDeskjet500,
            "<ESC>(s16.67H|<ESC>(s10H|<ESC>(s20H|<ESC>(s10H|<ESC>(s12H|<ESC>(s10H|<ESC>(s3B|<ESC>(s-3B|"
            "<ESC>(s3B|<ESC>(s-3B|<ESC>&l8D|<ESC>&l6D|<FF>|<ESC>C"},
        CodigosCasoPF{
            "Deskjet600", pfDeskjet600,
            "<ESC>(s16.67H|<ESC>(s10H|<ESC>(s20H|<ESC>(s10H|<ESC>(s12H|<ESC>(s10H|<ESC>(s3B|<ESC>(s-3B|"
            "<ESC>(s3B|<ESC>(s-3B|<ESC>(s1P|<ESC>(s0P|<FF>|<ESC>C"},
        CodigosCasoPF{"Rima", pfRima,
                      "<SI>|<DC2>|<ESC>[<ENQ>|<ESC>[<NUL>|<ESC>[<STX>|<ESC>[<SOH>|<ESC>E|<ESC>F|<ESC>W<SOH>|"
                      "<ESC>W<NUL>|<ESC>0|<ESC>2|<FF>|<ESC>C"},
        CodigosCasoPF{"Epson9pinos", pfEpson9pinos, kCodigosEpson},
        CodigosCasoPF{"EpsonStylusC2", pfEpsonStylusC2, kCodigosEpson},
        CodigosCasoPF{"CanonBJC4000", pfCanonBJC4000, kCodigosEpson},
        CodigosCasoPF{"Epson24pinos", pfEpson24pinos, kCodigosEpson}),
    [](const ::testing::TestParamInfo<CodigosCasoPF>& i) { return std::string(i.param.nome); });

// Every letter of the accent table in one line among plain text and letters it leaves alone, as the
// conversion gives it and as the port receives it (the overstrikes, º as the printer's circle, the rest in
// the code page: a letter outside it and an emoji as one '?' each).
TEST_F(PrintFastTest, EveryAccentOfTheTableInOneLine) {
    const QString linha = QStringLiteral("Preço: áãâäà éêë íîï óõôö úûü ÁÃÂÄÀ ÉÊË ÍÎÏ ÓÕÔÖ ÚÛÜ çÇ nº "
                                         "èìòù ª € \U0001F600 fim");
    const char* const sobreposta =
        "Prec\b,o: a\b'a\b~a\b^a\b\"a\b` e\b'e\b^e\b\" i\b'i\b^i\b\" o\b'o\b~o\b^o\b\" u\b'u\b^u\b\" "
        "A\b'A\b~A\b^A\b\"A\b` E\b'E\b^E\b\" I\b'I\b^I\b\" O\b'O\b~O\b^O\b\" U\b'U\b^U\b\" c\b,C\b, n";
    const QString convertida = QLatin1String(sobreposta) + QStringLiteral("\u00F8 èìòù ª € \U0001F600 fim");
    TPrintFast pf;
    EXPECT_EQ(pf.ConverteAcentos(linha), convertida);
    const QString simples = QStringLiteral("000001 PRODUTO 1 UN 1,50");
    EXPECT_EQ(pf.ConverteAcentos(simples), simples);
    EXPECT_EQ(pf.ConverteAcentos(QString()), QString());

    pf.PrinterPort = QStringLiteral("LPT1");
    pf.PageHeader = false;
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(Negrito, linha, 2, false);
    pf.Imprime(FimNegrito, simples, 5, true);
    pf.Finaliza();
    const QByteArray esperado = QByteArray("\033E  ") + sobreposta +
                                "\xF8 \xE8\xEC\xF2\xF9 \xAA \x80 ? fim\033F" + simples.toLatin1() + "\r\n";
    EXPECT_EQ(leArquivoPF(saidaArquivoPF(root, "LPT1")), esperado);
}

TEST(PrintFastUnidade, BasesAndNumbers) {
    EXPECT_EQ(ConverteBinario(0x98), QStringLiteral("10011000"));
    EXPECT_EQ(ConverteBase(255, 16), QStringLiteral("FF"));
    EXPECT_EQ(ConverteBase(35, 36), QStringLiteral("Z"));
    EXPECT_EQ(ConverteBase(0, 2), QStringLiteral("0"));
    EXPECT_THROW(ConverteBase(5, 1), std::invalid_argument);
    EXPECT_THROW(ConverteBase(5, 37), std::invalid_argument);
    EXPECT_EQ(Resto(17, 5), 2);
    TPrintFast pf;
    EXPECT_EQ(pf.FormataNumero(QStringLiteral("###,##0.00"), 1234.5), QStringLiteral("  1.234,50"));
    EXPECT_EQ(pf.FormataNumero(QStringLiteral("#0.00"), 1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(pf.RepeteCaractere(QLatin1Char('='), 0), QString());
    EXPECT_EQ(pf.RepeteCaractere(QLatin1Char('='), -3), QString());
    EXPECT_EQ(pf.ConverteAcentos(QStringLiteral("ÀÂÄ àâä ìòù ª")),
              QStringLiteral("A\b`A\b^A\b\" a\b`a\b^a\b\" ìòù ª"));
}

} // namespace
