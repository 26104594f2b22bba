/*
 * Checks the groundwork of the printer component against recorded libraries: the driver and port
 * calls of each model, the way Elgin return codes become messages and the Executed flag, the text
 * helpers, the choice of a model by its name and the work folder. The tables select a model or
 * code, run one operation and compare the outcome. Library logs are compared whole and in order,
 * so an extra call fails as much as a missing one. Answers to message boxes are scripted before
 * the call that opens them.
 */
#include "ImpfiscFixture.h"
#include "ImpfiscInspecao.h"
#include "NomeCaso.h"

#include "platform/win/Paths.h"

#include <QFileInfo>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_impfisc_test {

using nome_caso::PrintTo;

using namespace printers;

// A new component selects no printer and reports nothing done yet.
TEST_F(ImpfiscTest, StartsWithNoModelAndNothingExecuted) {
    EXPECT_EQ(prg.ECFModel(), printers::teNone);
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(prg.NumPorta(), 0);
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Driver and port handling: the exact calls per model and port

namespace {

using nome_caso::PrintTo;

// The test body switches on this, so a new value needs a case there; without one its row would run
// nothing and compare an empty log.
enum class Op { IniciaDriver, AbrePortaSerial, AbrePortaDaruma, EncerraDriver, FechaPortaSerial };

struct CasoPorta {
    const char* nome;
    Op op;
    TECFModel modelo;
    // Counted from zero, while the libraries that take a port are given it from one: 0 goes out as
    // COM1 or Ordinal1(1, 5), and 3 as COM4 or Ordinal3(4).
    int porta;
    // The complete log, with texts in quotes and numbers bare; an empty list means that no library
    // may be reached.
    QStringList chamadas;
};

// Has to stand before the table: both are built at start-up in the order written, and the Daruma
// rows join this text into their calls.
const QString ESPERA8 = QStringLiteral("\"        \"");

const CasoPorta casosPorta[] = {
    {"UranoStartsDriverOnCom1", Op::IniciaDriver, teUrano, 0, {"DLLG2_IniciaDriver(\"COM1\")"}},
    {"UranoStartsDriverOnCom4", Op::IniciaDriver, teUrano, 3, {"DLLG2_IniciaDriver(\"COM4\")"}},
    {"Urano2EFCInitialisesDll", Op::IniciaDriver, teUrano2EFC, 1, {"InicializaDLL(\"COM2\")"}},
    {"Urano1EFCInitialisesDll", Op::IniciaDriver, teUrano1EFC, 2, {"InicializaDLL(\"COM3\")"}},
    {"OtherModelStartsNoDriver", Op::IniciaDriver, teBematech, 0, {}},
    {"UranoPortPastCom4StartsNothing", Op::IniciaDriver, teUrano, 4, {}},
    {"UranoNegativePortStartsNothing", Op::IniciaDriver, teUrano, -1, {}},
    {"S7000OpensConvecfPort", Op::AbrePortaSerial, teSwedaS7000, 0, {"ECF_AbrePortaSerial()"}},
    {"ST200OpensConvecfPort", Op::AbrePortaSerial, teSwedaST200, 2, {"ECF_AbrePortaSerial()"}},
    {"ST120ReopensSerialChannel",
     Op::AbrePortaSerial,
     teSwedaST120,
     1,
     {"ECFCloseSerial()", "ECFOpenSerial(2, 9600, 10, 1, 1, \"serial\")"}},
    {"SwedaClosesST120ThenOpensSersweda",
     Op::AbrePortaSerial,
     teSweda,
     1,
     {"ECFCloseSerial()", "Ordinal1(2, 5)"}},
    {"NoneOpensSerswedaLikeAnyOther", Op::AbrePortaSerial, teNone, 0, {"ECFCloseSerial()", "Ordinal1(1, 5)"}},
    {"Daruma2OpensAndReadsStatus",
     Op::AbrePortaDaruma,
     teDaruma2,
     3,
     {"Daruma_FI_AbrePortaSerial()", "Daruma_FI_RetornoImpressora(0, 0, 0)",
      "Daruma_FI_RetornaErroExtendido(\"    \")"}},
    {"DarumaOpensCom1",
     Op::AbrePortaDaruma,
     teDaruma,
     0,
     {"DAR_AbreSerial(\"COM1:9600,n,8,1\")", "DAR_Resposta(" + ESPERA8 + ", 8)"}},
    {"OtherModelOpensOlderDarumaCom4",
     Op::AbrePortaDaruma,
     teNone,
     3,
     {"DAR_AbreSerial(\"COM4:9600,n,8,1\")", "DAR_Resposta(" + ESPERA8 + ", 8)"}},
    {"DarumaPortPastCom4OpensNothing", Op::AbrePortaDaruma, teDaruma, 4, {}},
    {"EncerraDriverAlwaysEndsDriverZero", Op::EncerraDriver, teEpson, 2, {"DLLG2_EncerraDriver(0)"}},
    {"EncerraDriverOnNone", Op::EncerraDriver, teNone, 0, {"DLLG2_EncerraDriver(0)"}},
    {"S7000ClosesConvecfPort", Op::FechaPortaSerial, teSwedaS7000, 1, {"ECF_FechaPortaSerial()"}},
    {"ST200ClosesBothPorts",
     Op::FechaPortaSerial,
     teSwedaST200,
     1,
     {"ECF_FechaPortaSerial()", "Ordinal3(2)"}},
    {"SwedaClosesSersweda", Op::FechaPortaSerial, teSweda, 0, {"Ordinal3(1)"}},
    {"ST120ClosesSersweda", Op::FechaPortaSerial, teSwedaST120, 3, {"Ordinal3(4)"}},
};

class PortaTest : public ImpfiscTest, public ::testing::WithParamInterface<CasoPorta> {};

} // namespace

TEST_P(PortaTest, SendsTheModelsCallsInOrder) {
    const CasoPorta& c = GetParam();
    prg.SetECFModel(c.modelo);
    // The two driver operations give this test no result, so their rows keep the initial value and
    // are judged by the log alone.
    bool resultado = true;
    switch (c.op) {
    case Op::IniciaDriver:
        prg.IniciaDriver(c.porta);
        break;
    case Op::AbrePortaSerial:
        resultado = prg.AbrePortaSerial(c.porta);
        break;
    case Op::AbrePortaDaruma:
        resultado = prg.AbrePortaDaruma(c.porta);
        break;
    case Op::EncerraDriver:
        prg.EncerraDriver(c.porta);
        break;
    case Op::FechaPortaSerial:
        resultado = prg.FechaPortaSerial(c.porta);
        break;
    }
    EXPECT_EQ(chamadas(), c.chamadas);
    // Holds for the rows that send nothing too: AbrePortaDaruma with port 4 is expected to answer
    // true with an empty log.
    EXPECT_TRUE(resultado);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modelos, PortaTest, ::testing::ValuesIn(casosPorta),
                         [](const auto& info) { return std::string(info.param.nome); });

// The Urano driver remembers the port it was started on.
TEST_F(ImpfiscTest, UranoDriverRecordsItsPort) {
    prg.SetECFModel(teUrano);
    prg.IniciaDriver(2);
    // Kept as given, counted from zero: 2 stays 2 here although the library is told COM3.
    EXPECT_EQ(TPrgFiscInspecao(prg).FPortaUrano(), 2);
}

// A port the ST120 library refuses to open is told to the operator and reported as not opened.
TEST_F(ImpfiscTest, ST120PortThatDoesNotOpenShowsMessageAndFails) {
    prg.SetECFModel(teSwedaST120);
    // Without this scripted refusal the same call succeeds, as the ST120 row of the port table
    // shows.
    gravador().responde("ECFOpenSerial", -1);
    dialogs.answer(QStringLiteral("Erro na Abertura da Porta!"), vcl::mrOk);
    EXPECT_FALSE(prg.AbrePortaSerial(0));
}

// ---- Elgin return check

namespace {

struct CasoElgin {
    int retorno;
    const char* mensagem; // nullptr: no box
};

// A test name cannot hold a minus sign, so the number goes through deTexto; -2 and 2 are both in
// the table and must come out as different names.
std::string nomeDe(const CasoElgin& c) {
    return "Retorno" + nome_caso::deTexto(QString::number(c.retorno));
}

// GoogleTest finds this through the argument's namespace and prints the name in a failure instead
// of the struct's raw bytes.
void PrintTo(const CasoElgin& c, std::ostream* os) {
    *os << nomeDe(c);
}

// The last two rows pin the fallback: -3 lies among the known codes and 2 is positive, yet both
// get the unidentified text. A test for "greater than zero" would therefore not do as the success
// check.
const CasoElgin casosElgin[] = {
    {-2, "Erro Nº -2 - Parâmetro inválido"},
    {-4, "Erro Nº -4 - Arquivo ini não encontrado ou parâmetro inválido para o nome da porta"},
    {-5, "Erro Nº -5 - Erro ao abrir a porta de comunicação"},
    {-27, "Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3)"},
    {-3, "Erro não identificado"},
    {2, "Erro não identificado"},
};

class ElginRetornoTest : public ImpfiscTest, public ::testing::WithParamInterface<CasoElgin> {};

} // namespace

// Each refusal code shows its one message and clears Executed.
TEST_P(ElginRetornoTest, RefusalShowsItsMessageAndClearsExecuted) {
    // A new component already starts with false, so the flag is raised first; otherwise the check
    // below would pass even if the call never wrote it.
    prg.SetExecuted(true);
    dialogs.answer(QString::fromUtf8(GetParam().mensagem), vcl::mrOk);
    EXPECT_FALSE(prg.VerificaRetornoElgin(GetParam().retorno));
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(dialogs.texts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Codigos, ElginRetornoTest, ::testing::ValuesIn(casosElgin),
                         [](const auto& info) { return nomeDe(info.param); });

TEST_F(ImpfiscTest, ElginSuccessShowsNothingAndSetsExecuted) {
    EXPECT_TRUE(prg.VerificaRetornoElgin(1));
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(chamadas().isEmpty());
}

// Code 0 asks the printer for its own error and shows it.
TEST_F(ImpfiscTest, ElginCommunicationErrorShowsThePrintersText) {
    // The answer 1 says that the error could be read. Argument 0 then receives the number and
    // argument 1 the text, padded to the 100 characters of the buffer; the expected box ends at
    // "acabando", so the padding has to be trimmed.
    gravador().responde("Elgin_RetornoImpressora", 1);
    gravador().preenche("Elgin_RetornoImpressora", 0, 12);
    gravador().preenche("Elgin_RetornoImpressora", 1, QByteArray("Papel acabando").leftJustified(100, ' '));
    dialogs.answer(QStringLiteral("Erro nº: 12 - Papel acabando"), vcl::mrOk);
    EXPECT_FALSE(prg.VerificaRetornoElgin(0));
    ASSERT_EQ(chamadas().size(), 1);
    // The recorder logs the arguments as they were handed in, hence 0 and 100 blanks and not the
    // 12 and the text filled in afterwards.
    EXPECT_EQ(chamadas().first(),
              QStringLiteral("Elgin_RetornoImpressora(0, \"%1\")").arg(QString(100, QLatin1Char(' '))));
}

// When even the printer's error cannot be read, the box says the link failed.
TEST_F(ImpfiscTest, ElginCommunicationErrorWithoutPrinterTextSaysSo) {
    gravador().responde("Elgin_RetornoImpressora", 0);
    dialogs.answer(QStringLiteral("Erro na comunicação."), vcl::mrOk);
    EXPECT_FALSE(prg.VerificaRetornoElgin(0));
}

TEST_F(ImpfiscTest, TextoRetornoElginJoinsCodeAndText) {
    gravador().responde("Elgin_RetornoImpressora", 1);
    gravador().preenche("Elgin_RetornoImpressora", 0, 7);
    // The explicit length keeps the zero byte and what follows it: 12 characters of text, the zero
    // and 4 of "lixo" make 17. The expected message stops at the zero, so leftovers behind a
    // terminator must not reach the operator.
    gravador().preenche("Elgin_RetornoImpressora", 1, QByteArray("Tampa aberta\0lixo", 17));
    QString mensagem;
    EXPECT_TRUE(prg.TextoRetornoElgin(mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Erro nº: 7 - Tampa aberta"));
}

// ---- Text routines

TEST(ImpfiscTexto, RetiraCaractereRemovesEveryOccurrence) {
    EXPECT_EQ(RetiraCaractere(QStringLiteral("1.234,56"), QStringLiteral(".")), QStringLiteral("1234,56"));
    // Just the given character goes: with a comma the dots stay, and 1.234.567,89 becomes
    // 1.234.56789.
    EXPECT_EQ(RetiraCaractere(QStringLiteral("1.234.567,89"), QStringLiteral(",")),
              QStringLiteral("1.234.56789"));
    EXPECT_EQ(RetiraCaractere(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(ImpfiscTexto, RetiraAcentosMapsEachAccentedLetter) {
    EXPECT_EQ(TPrgFisc::RetiraAcentos(QStringLiteral("Ação")), QStringLiteral("Acao"));
    // One letter replaces one letter and its case is kept, so the text's length does not change.
    EXPECT_EQ(TPrgFisc::RetiraAcentos(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ")),
              QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    // Letters outside the table stay as they are.
    EXPECT_EQ(TPrgFisc::RetiraAcentos(QStringLiteral("èñ 12,5%")), QStringLiteral("èñ 12,5%"));
}

// ---- The model an IMPRESSORA text selects

namespace {

struct CasoModelo {
    const char* texto;
    TECFModel esperado;
};

// The match is exact: another case or a trailing blank selects nothing. Since teEpson is passed as
// the current model, getting it back for an unknown text shows that the current model was kept.
const CasoModelo casosModelo[] = {
    {"Bematech", teBematech},
    {"Bematech II", teBematechII},
    {"Sweda", teSweda},
    {"Schalter", teSchalterSP},
    {"Schalter30", teSchalter30},
    {"Yanco", teYanco},
    {"Urano", teUrano},
    {"Daruma", teDaruma},
    {"Daruma2", teDaruma2},
    {"Urano2EFC", teUrano2EFC},
    {"Elgin", teElgin},
    {"Bematech 2100", teBematech2100},
    {"Sweda ST120", teSwedaST120},
    {"Sweda S7000", teSwedaS7000},
    {"Epson", teEpson},
    {"Sweda ST200", teSwedaST200},
    {"Urano1EFC", teUrano1EFC},
    // Texts that select nothing keep the current model.
    {"Schalter3.xx", teEpson},
    {"Impressora Nova", teEpson},
    {"bematech", teEpson},
    {"SWEDA ST120", teEpson},
    {"Daruma ", teEpson},
    {"", teEpson},
};

// The quotes make the empty text and the trailing blank of "Daruma " visible in a failure.
void PrintTo(const CasoModelo& c, std::ostream* os) {
    *os << '"' << c.texto << '"';
}

class ModeloTest : public ::testing::TestWithParam<CasoModelo> {};

} // namespace

TEST_P(ModeloTest, TextSelectsItsModelOrKeepsTheCurrentOne) {
    EXPECT_EQ(ModeloPorTexto(QString::fromUtf8(GetParam().texto), teEpson), GetParam().esperado);
}

// Names are derived from the texts, so pairs such as "Daruma" and "Daruma " need different results
// from deTexto, and the empty text still needs a name.
INSTANTIATE_TEST_SUITE_P(Textos, ModeloTest, ::testing::ValuesIn(casosModelo),
                         [](const auto& info) { return nome_caso::deTexto(info.param.texto); });

// ---- Work folder

// The exchange files live in the program's folder under the root, never in the process's current folder.
TEST_F(ImpfiscTest, WorkFolderIsTheProgramFolderUnderTheRoot) {
    const QString pasta = PastaTrabalho();
    EXPECT_EQ(pasta, win::programFolder());
    // The slash belongs to the check: without it a sibling folder whose name merely begins with
    // the root's would pass.
    EXPECT_TRUE(pasta.startsWith(root.path() + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

} // namespace unidade_impfisc_test
