// Readings of the fiscal printer on every model: totalizers, fiscal memory, X and Z, status.
#include "LeiturasFixture.h"
#include "NomeCaso.h"

#include "platform/win/Clock.h"

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_leituras_test {

using nome_caso::PrintTo;

using namespace printers;
using rtl::Currency;

namespace {

using nome_caso::PrintTo;

// For rows that need no scripted answer, either because the recorder's default already counts as
// success or because nothing is sent.
const auto nada = [](ecf::Gravador&) {};

// The Daruma2 status read that follows each of its calls, with the printer acknowledging.
void darumaAceita(ecf::Gravador& g) {
    // Both commands return 1, and the status read that follows finds 6 in its first argument. The
    // log still shows 0 there, because it keeps the arguments as they were sent.
    g.padrao("Daruma_FI_ReducaoZ", 1);
    g.padrao("Daruma_FI_LeituraX", 1);
    g.preenche("Daruma_FI_RetornoImpressora", 0, 6);
}
const QString estadoEpson = QStringLiteral("EPSON_Obter_Estado_Impressora(\"%1\")").arg(brancos(20));

// A clock stopped at 05/03/2024 14:07:09 for the commands that carry the date and time.
class RelogioFixo {
public:
    // Day 5, month 3 and year 24 all differ, so a command that swaps two of them cannot match its
    // expected text.
    RelogioFixo() { win::Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))); }
    ~RelogioFixo() { win::Clock::resetOffset(); }
    // The stopped clock is shared state that the destructor releases; the end of a copy would set
    // it running while the first object still relies on it.
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;
};

template <typename Caso>
class LeiturasTabela : public ImpfiscArquivosTest, public ::testing::WithParamInterface<Caso> {
protected:
    // As a member it is in place before the test body starts and is released when the fixture
    // goes, even if an assertion ends the body early.
    RelogioFixo relogio;
};

} // namespace

class LeiturasTest : public ImpfiscArquivosTest {
protected:
    RelogioFixo relogio;
};

// ---- Totalizers record

// The totals screen lists the record by position: 1-16 taxed, 17-19, 20-28 not subject, 29-31.
TEST(TTotalizadores, PositionsFollowTheOrderOfTheRecord) {
    TTotalizadores t;
    // Writing through Posicao and reading through the named fields works just because Posicao
    // returns a reference. Each amount equals its position, so a wrong mapping shows which
    // position went astray.
    for (int i = 1; i <= 31; ++i)
        t.Posicao(i) = Currency::fromUnits(i);
    EXPECT_EQ(t.Tributados[0], Currency::fromUnits(1));
    EXPECT_EQ(t.Tributados[15], Currency::fromUnits(16));
    EXPECT_EQ(t.Isencao, Currency::fromUnits(17));
    EXPECT_EQ(t.NaoIncidencia, Currency::fromUnits(18));
    EXPECT_EQ(t.Substituicao, Currency::fromUnits(19));
    EXPECT_EQ(t.NaoSujeitos[0], Currency::fromUnits(20));
    EXPECT_EQ(t.NaoSujeitos[8], Currency::fromUnits(28));
    EXPECT_EQ(t.Sangria, Currency::fromUnits(29));
    EXPECT_EQ(t.Suprimento, Currency::fromUnits(30));
    EXPECT_EQ(t.GrandeTotal, Currency::fromUnits(31));
    // Positions count from one, so 0 and 32 are the nearest values outside the record; both must
    // throw and not touch a neighbouring field.
    EXPECT_THROW(t.Posicao(0), std::out_of_range);
    EXPECT_THROW(t.Posicao(32), std::out_of_range);
}

// ---- Readings X and Z

struct CasoXZ {
    const char* nome;
    TECFModel modelo;
    // Runs before each of the two readings, so that an argument filled for the Z is on hand again
    // for the X.
    std::function<void(ecf::Gravador&)> prepara;
    QStringList reducaoZ;
    QStringList leituraX;
};

class LeituraXZPorModelo : public LeiturasTabela<CasoXZ> {};

// Each model prints X and Z with its own calls; the date and time go in each model's own shape.
TEST_P(LeituraXZPorModelo, SendsTheModelsCalls) {
    const CasoXZ& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    caso.prepara(gravador());
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(chamadas(), caso.reducaoZ);
    // Clears the log so that the X is compared by itself, without the calls of the Z before it.
    limpa();
    caso.prepara(gravador());
    // The X is judged by its calls alone; for the Z the result is checked as well.
    prg.LeituraX();
    EXPECT_EQ(chamadas(), caso.leituraX);
}

// The stopped clock shows each shape of date: CONVECF takes "05/03/24" and "14:07:09" apart, while
// Daruma takes them run together as 050324140709. CONVECF, Bematech 2100 and Elgin need a scripted
// 1, since they count that as success. Paper feed is part of the sequence where a model has it:
// Urano1EFC feeds after the X but not after the Z. The Daruma reply buffer is 8 characters for the
// Z and 9 for the X.
INSTANTIATE_TEST_SUITE_P(
    Modelos, LeituraXZPorModelo,
    ::testing::Values(
        CasoXZ{
            "Epson",
            teEpson,
            nada,
            {QStringLiteral("EPSON_RelatorioFiscal_RZ(\"\", \"\", 2, \"%1\")").arg(brancos(20)), estadoEpson},
            {"EPSON_RelatorioFiscal_LeituraX()", estadoEpson}},
        CasoXZ{"Urano2EFC",
               teUrano2EFC,
               nada,
               {"Relatorio_XZ(\"1\")", "FinalizaRelatorio(0)", "AvancaLinhas(\"10\")"},
               {"Relatorio_XZ(\"0\")", "FinalizaRelatorio(0)", "AvancaLinhas(\"10\")"}},
        CasoXZ{"Urano1EFC",
               teUrano1EFC,
               nada,
               {"Relatorio_XZ(\"1\")"},
               {"Relatorio_XZ(\"0\")", "AvancaLinhas(\"6\")"}},
        CasoXZ{"SwedaS7000",
               teSwedaS7000,
               [](ecf::Gravador& g) { g.padrao(1); }, // CONVECF's success
               {"ECF_ReducaoZ(\"05/03/24\", \"14:07:09\")"},
               {"ECF_LeituraX()"}},
        CasoXZ{"SwedaST200",
               teSwedaST200,
               [](ecf::Gravador& g) { g.padrao(1); }, // CONVECF's success
               {"ECF_ReducaoZ(\"05/03/24\", \"14:07:09\")"},
               {"ECF_LeituraX()"}},
        CasoXZ{"Bematech2100",
               teBematech2100,
               [](ecf::Gravador& g) { g.padrao(1); },
               {"Bematech_FI_ReducaoZ(\"\", \"\")"},
               {"Bematech_FI_LeituraX()"}},
        CasoXZ{"Elgin",
               teElgin,
               [](ecf::Gravador& g) { g.padrao(1); },
               {"Elgin_ReducaoZ(\"\", \"\")"},
               {"Elgin_LeituraX()"}},
        CasoXZ{
            "Urano",
            teUrano,
            nada,
            {"DLLG2_LimpaParams(0)", "DLLG2_AdicionaParam(0, \"Operador\", \"USUARIO\", 7)",
             "DLLG2_ExecutaComando(0, \"EmiteReducaoZ\")", "DLLG2_AdicionaParam(0, \"Avanco\", \"200\", 10)",
             "DLLG2_ExecutaComando(0, \"AvancaPapel\")"},
            {"DLLG2_LimpaParams(0)", "DLLG2_AdicionaParam(0, \"Destino\", \"I\", 7)",
             "DLLG2_AdicionaParam(0, \"Operador\", \"USUARIO\", 7)",
             "DLLG2_ExecutaComando(0, \"EmiteLeituraX\")", "DLLG2_AdicionaParam(0, \"Avanco\", \"200\", 10)",
             "DLLG2_ExecutaComando(0, \"AvancaPapel\")"}},
        CasoXZ{"Daruma",
               teDaruma,
               nada,
               {"DAR_ReducaoZ(\"050324140709\", \"1\")", "DAR_Resposta(\"        \", 8)"},
               {"DAR_LeituraX(\"1\")", "DAR_Resposta(\"         \", 9)"}},
        CasoXZ{"Daruma2", teDaruma2, darumaAceita,
               QStringList{"Daruma_FI_ReducaoZ(\" \", \" \")"} + statusDaruma,
               QStringList{"Daruma_FI_LeituraX()"} + statusDaruma},
        CasoXZ{"Sweda", teSweda, nada, {"Ordinal2(\"\\x1b.14N}\")"}, {"Ordinal2(\"\\x1b.13N}\")"}},
        CasoXZ{"SchalterSP",
               teSchalterSP,
               nada,
               {"ecfReducaoZ(\" \")", "ecfLineFeed(1, 6)"},
               {"ecfLeituraX(\" \")", "ecfLineFeed(1, 6)"}},
        CasoXZ{"Schalter30",
               teSchalter30,
               nada,
               {"ecfReducaoZ(\" \")", "ecfLineFeed(1, 6)"},
               {"ecfLeituraX(\" \")", "ecfLineFeed(1, 6)"}},
        CasoXZ{"None", teNone, nada, {}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LeiturasTest, Mp20SendsCommands05And06) {
    prg.SetECFModel(teBematech);
    mp20();
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|05|")}));
    limpa();
    // The port answer set by mp20() still holds after the log is cleared, so the command goes out
    // again without a second set-up.
    prg.LeituraX();
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|06|")}));
}

TEST_F(LeiturasTest, SwedaST120SendsTheDateAndTimeWithCommand16) {
    prg.SetECFModel(teSwedaST120);
    // Queues one reply per command in the order they are sent, 16 for the Z and 15 for the X;
    // swapped, each command would read the other's reply.
    for (const char* fim : {"16+0000", "15+0000"}) {
        // The start byte stands in a literal of its own: written together, the digits after \x02
        // would be taken as part of the hexadecimal escape. The library returns the number of
        // bytes read, here 1 + 7 = 8.
        const QByteArray pacote = QByteArray("\x02") + fim;
        gravador().responde(QStringLiteral("ECFReadSerial"), int(pacote.size()));
        gravador().preenche(QStringLiteral("ECFReadSerial"), 0, pacote);
    }
    EXPECT_TRUE(prg.ReducaoZ());
    prg.LeituraX();
    // The log also holds the reads of the replies; filtering leaves the two commands to compare.
    const QStringList escritos = chamadas().filter(QStringLiteral("ECFWriteSerial"));
    // The second argument is the command's length: "*16|" is 4 characters, the date 10, the bar 1
    // and the time 8, which makes 23. This model takes the year with four digits.
    EXPECT_EQ(escritos, QStringList({"ECFWriteSerial(\"*16|05/03/2024|14:07:09\", 23, \"serial\")",
                                     "ECFWriteSerial(\"*15\", 3, \"serial\")"}));
}

TEST_F(LeiturasTest, YancoSendsCommands22And24) {
    prg.SetECFModel(teYanco);
    yanco({"00"});
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(yancoEnviado(), QStringList({"22", "1"}));
    prg.LeituraX();
    EXPECT_EQ(yancoEnviado(), QStringList({"24", "1"}));
}

// A Sweda that answers the Z with an error gets it again with today's date.
TEST_F(LeiturasTest, SwedaRepeatsTheReductionWithTheDateWhenRefused) {
    prg.SetECFModel(teSweda);
    // A single reply is queued, so just the first attempt meets the error; its ".-" stands where
    // an accepted reply has ".+". The second attempt adds 05/03/2024 as 050324 and gets the
    // recorder's default answer, which lets the reduction succeed.
    gravador().responde(QStringLiteral("Ordinal2"), QByteArray(".-ERRO"));
    EXPECT_TRUE(prg.ReducaoZ());
    EXPECT_EQ(chamadas(), QStringList({"Ordinal2(\"\\x1b.14N}\")", "Ordinal2(\"\\x1b.14N050324}\")"}));
}

// The MP-2100's answer to a Z used to go unexamined, so a reduction the printer refused passed for done.
TEST_F(LeiturasTest, RefusedReductionOnBematech2100IsAFailure) {
    prg.SetECFModel(teBematech2100);
    // Raised first so that the refusal has to clear it.
    prg.SetExecuted(true);
    gravador().padrao(QStringLiteral("Bematech_FI_ReducaoZ"), -6);
    dialogs.answer(QStringLiteral("Impressora Desligada ou Desconectada"), vcl::mrOk);
    EXPECT_FALSE(prg.ReducaoZ());
    EXPECT_FALSE(prg.Executed());

    // A code with no text of its own still is no success.
    gravador().padrao(QStringLiteral("Bematech_FI_ReducaoZ"), 0);
    // Raised again because the first refusal has just cleared it; otherwise the check on code 0
    // would prove nothing.
    prg.SetExecuted(true);
    EXPECT_FALSE(prg.ReducaoZ());
    EXPECT_FALSE(prg.Executed());
}

// A refused Schalter reduction shows its message and feeds no paper.
TEST_F(LeiturasTest, RefusedSchalterReductionFeedsNoPaper) {
    prg.SetECFModel(teSchalterSP);
    gravador().padrao(QStringLiteral("ecfReducaoZ"), 108);
    dialogs.answer(QStringLiteral("108:Não houve o fechamento do dia.Execute REDUÇÃO Z."), vcl::mrOk);
    EXPECT_FALSE(prg.ReducaoZ());
    // An accepted reduction is followed by ecfLineFeed(1, 6); here the log must end with the
    // refused command.
    EXPECT_EQ(chamadas(), QStringList({"ecfReducaoZ(\" \")"}));
}

// ---- Fiscal memory

struct CasoMemoria {
    const char* nome;
    TECFModel modelo;
    // 0 reads by dates, with inicio and fim as dd/mm/yyyy; 1 reads by reduction numbers.
    int tipo;
    const char* inicio;
    const char* fim;
    QStringList chamadas;
    // An empty log goes with either value: teNone sends nothing and answers true, while Elgin and
    // Epson send nothing and answer false.
    bool resultado;
};

class MemoriaFiscalPorModelo : public LeiturasTabela<CasoMemoria> {};

// By dates the printers get ddmmyy; by reductions, four digits.
TEST_P(MemoriaFiscalPorModelo, SendsTheIntervalInTheModelsShape) {
    const CasoMemoria& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    // The MP-20 exchange needs a port that opens and its reply files in the work folder; the other
    // models in the table do without them.
    if (caso.modelo == teBematech || caso.modelo == teBematechII) mp20();
    EXPECT_EQ(prg.LeituraMemoriaFiscal(QString::fromLatin1(caso.inicio), QString::fromLatin1(caso.fim),
                                       caso.tipo, QLatin1Char('I')),
              caso.resultado);
    EXPECT_EQ(chamadas(), caso.chamadas);
}

// Padding differs by model: reduction 1 becomes 000001 for the MP-20 and 0001 for Sweda and
// Schalter. Sweda changes the command itself, 16 for dates and 15 for reductions, while Schalter
// changes the first argument, 1 or 2. Schalter also gets each bound twice, as text and as a
// number, so 01/01/2024 goes as "010124" and as 10124, without its leading zero.
INSTANTIATE_TEST_SUITE_P(
    Modelos, MemoriaFiscalPorModelo,
    ::testing::Values(
        CasoMemoria{"Mp20Datas",
                    teBematech,
                    0,
                    "01/01/2024",
                    "31/01/2024",
                    {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|08|010124|310124|I|\\x1b\")"},
                    true},
        CasoMemoria{"Mp20Reducoes",
                    teBematechII,
                    1,
                    "1",
                    "120",
                    {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|08|000001|000120|I|\\x1b\")"},
                    true},
        CasoMemoria{"SwedaDatas",
                    teSweda,
                    0,
                    "01/01/2024",
                    "31/01/2024",
                    {"Ordinal2(\"\\x1b.16010124310124}\")"},
                    true},
        CasoMemoria{"SwedaReducoes", teSweda, 1, "1", "120", {"Ordinal2(\"\\x1b.1500010120}\")"}, true},
        CasoMemoria{"SchalterDatas",
                    teSchalterSP,
                    0,
                    "01/01/2024",
                    "31/01/2024",
                    {"ecfLeitMemFisc(1, \"010124\", \"310124\", 10124, 310124, \"\")", "ecfLineFeed(1, 6)"},
                    true},
        // The reduction numbers go as themselves, not cut like dates.
        CasoMemoria{"Schalter30Reducoes",
                    teSchalter30,
                    1,
                    "1",
                    "120",
                    {"ecfLeitMemFisc(2, \"0001\", \"0120\", 1, 120, \"\")", "ecfLineFeed(1, 6)"},
                    true},
        CasoMemoria{"None", teNone, 0, "", "", {}, true},
        CasoMemoria{"Elgin", teElgin, 0, "01/01/2024", "31/01/2024", {}, false},
        CasoMemoria{"Epson", teEpson, 1, "1", "2", {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LeiturasTest, YancoFiscalMemoryCommand28) {
    prg.SetECFModel(teYanco);
    yanco({"00"});
    EXPECT_TRUE(prg.LeituraMemoriaFiscal("01/01/2024", "31/01/2024", 0, QLatin1Char('I')));
    // The field has 21 digits: two dates of 6, two reductions of 4 and the type. By dates the
    // reductions are zeros, so 010124 and 310124 are followed by eight zeros and a 0.
    EXPECT_EQ(yancoEnviado(), QStringList({"28", "010124310124000000000"}));
    EXPECT_TRUE(prg.LeituraMemoriaFiscal("1", "120", 1, QLatin1Char('I')));
    // By reductions the dates become twelve zeros, followed by 0001, 0120 and the type 1.
    EXPECT_EQ(yancoEnviado(), QStringList({"28", "000000000000000101201"}));
}

// The MP-20 reading goes to the library directly: a lost transmission is reported with code 1.
TEST_F(LeiturasTest, Mp20FiscalMemoryTransmissionFailure) {
    prg.SetECFModel(teBematech);
    registraErros();
    mp20();
    // An answer other than 0 from FormataTX counts as a lost transmission; the table's MP-20 rows
    // succeed on the recorder's default.
    gravador().padrao(QStringLiteral("FormataTX"), 7);
    prg.SetExecuted(true);
    EXPECT_FALSE(prg.LeituraMemoriaFiscal("01/01/2024", "31/01/2024", 0, QLatin1Char('I')));
    EXPECT_EQ(erros, QStringList({"1:Erro de comunicacao FISICA com a Serial"}));
    EXPECT_FALSE(prg.Executed());

    // A port that does not open sends nothing and is the same failure.
    limpa();
    // The list of reports only grows, so it is emptied to show that the second failure makes a
    // report of its own.
    erros.clear();
    gravador().padrao(QStringLiteral("IniPortaStr"), 0);
    EXPECT_FALSE(prg.LeituraMemoriaFiscal("01/01/2024", "31/01/2024", 0, QLatin1Char('I')));
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")"}));
    EXPECT_EQ(erros, QStringList({"1:Erro de comunicacao FISICA com a Serial"}));
}

TEST_F(LeiturasTest, Mp20FiscalMemoryUsesThePortOfNumPorta) {
    prg.SetECFModel(teBematech);
    mp20();
    prg.SetNumPorta(2);
    EXPECT_TRUE(prg.LeituraMemoriaFiscal("1", "2", 1, QLatin1Char('I')));
    // NumPorta counts from zero, so 2 opens COM3. Using value(0) gives an empty text when nothing
    // was logged, which fails the comparison instead of stopping the program.
    EXPECT_EQ(chamadas().value(0), "IniPortaStr(\"COM3\")");
}

struct CasoMemoriaInvalida {
    const char* nome;
    int tipo;
    const char* inicio;
    const char* fim;
    const char* mensagem;
};

class MemoriaFiscalInvalida : public LeiturasTabela<CasoMemoriaInvalida> {};

// An interval out of shape is refused before anything goes to the printer.
TEST_P(MemoriaFiscalInvalida, IsRefusedAndNothingIsSent) {
    const auto& caso = GetParam();
    // These models write the interval in four different shapes, yet the same message is expected
    // from each. No reply is prepared for any of them, because the refusal comes before the
    // exchange.
    for (TECFModel modelo : {teBematech, teSweda, teSchalterSP, teYanco}) {
        prg.SetECFModel(modelo);
        esperaInvalida(
            [&] {
                prg.LeituraMemoriaFiscal(QString::fromLatin1(caso.inicio), QString::fromLatin1(caso.fim),
                                         caso.tipo, QLatin1Char('I'));
            },
            QString::fromUtf8(caso.mensagem));
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

// Either bound can be refused: 10000 stands at the end and 12345 at the start. A reduction of -1
// is reported as no number and not as out of range. The date 1/2/2024 exists but lacks the
// two-digit day and month, so it is the shape that is refused. The last row has good bounds and
// fails on the type alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, MemoriaFiscalInvalida,
    ::testing::Values(
        CasoMemoriaInvalida{"ReducaoAcimaDe9999", 1, "1", "10000",
                            "A Reducao maxima deve ser inferior a  9999"},
        CasoMemoriaInvalida{"ReducaoInicialAcimaDe9999", 1, "12345", "1",
                            "A Reducao maxima deve ser inferior a  9999"},
        CasoMemoriaInvalida{"ReducaoNaoNumerica", 1, "abc", "1", "Número de Redução Inválido: abc"},
        CasoMemoriaInvalida{"ReducaoNegativa", 1, "-1", "1", "Número de Redução Inválido: -1"},
        CasoMemoriaInvalida{"DataInicialInexistente", 0, "32/01/2024", "31/01/2024", "Data Inicial Inválida"},
        CasoMemoriaInvalida{"DataFinalCurta", 0, "01/01/2024", "1/2/2024", "Data Final Inválida"},
        CasoMemoriaInvalida{"TipoDesconhecido", 2, "1", "2",
                            "Tipo de Leitura da Memória Fiscal Inválido: 2"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Totalizers

TEST_F(LeiturasTest, Mp20ReadsThirtyFieldsOfCentsAndTheGrandTotal) {
    prg.SetECFModel(teBematech);
    QString linha;
    // Field i holds i * 100 + 1 cents in 14 digits, so field 1 is 00000000000101, or 1.01. The odd
    // cent shows up a lost decimal or a reading that starts one digit off.
    for (int i = 1; i <= 30; ++i)
        linha += QStringLiteral("%1").arg(i * 100 + 1, 14, 10, QLatin1Char('0'));
    // The grand total is wider than the rest, 18 digits, which makes the reply 30 * 14 + 18 = 438
    // characters long.
    linha += QStringLiteral("000000000123456789");
    mp20(linha);
    TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|27|")}));
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(t.Posicao(i), Currency::fromCents(i * 100 + 1)) << i;
    // Checked apart from the loop because the last field has its own width; it is position 31 of
    // the record.
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(123456789));
}

// A refused MP-20 reading gives an all-zero record.
TEST_F(LeiturasTest, Mp20RefusalGivesZeroTotals) {
    prg.SetECFModel(teBematech);
    // A reply of the full 438 digits lies ready, so the zeros expected below can come just from
    // the refusal and not from an empty file.
    mp20(QString(438, QLatin1Char('1')));
    gravador().padrao(QStringLiteral("FormataTX"), 1);
    TTotalizadores t;
    // Values put in beforehand show that the record is really cleared and not merely left as it
    // was built.
    t.GrandeTotal = Currency::fromUnits(5);
    t.Tributados[3] = Currency::fromUnits(5);
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.GrandeTotal, Currency());
    EXPECT_EQ(t.Tributados[3], Currency());
}

// A reply with something else than digits where amounts belong is no reading of the totals.
TEST_F(LeiturasTest, GarbledTotalsAreReportedNotRead) {
    prg.SetECFModel(teBematech);
    // The first 14 characters are a good amount, 1.00, and the next 14 are letters.
    mp20(QStringLiteral("00000000000100ABCDEFGHIJKLMN"));
    dialogs.answer(QStringLiteral("Resposta inválida da impressora na leitura dos totalizadores."),
                   vcl::mrOk);
    TTotalizadores t;
    t.Tributados[0] = Currency::fromUnits(9);
    prg.LeTotalizadores(t);
    // Neither the 9 from before nor the readable 1.00 may remain: one bad field voids the whole
    // reading.
    EXPECT_EQ(t.Tributados[0], Currency());
    EXPECT_FALSE(prg.Executed());
}

TEST_F(LeiturasTest, SchalterReadsTotalsFromTheSerialReadingAndTheCouponStatus) {
    prg.SetECFModel(teSchalterSP);
    QByteArray leitura(600, '0');
    // Positions are counted from one, hence the - 1. Eighteen bytes replace eighteen, so the reply
    // keeps its length and later positions do not move.
    const auto poe = [&](int posicao, qint64 centavos) {
        leitura.replace(posicao - 1, 18, QByteArray::number(centavos).rightJustified(18, '0'));
    };
    // The three 18-digit fields lie side by side at 119, 137 and 155. The amounts carry the place
    // each has in the record: 1901 is for position 19, 1701 for 17 and 1801 for 18, so the reply's
    // order is not the record's.
    poe(119, 1901);
    poe(137, 1701);
    poe(155, 1801);
    // The taxed totals start 41 characters apart: 178, 219 and so on up to 547, whose field ends
    // at 564, within the 600 characters.
    for (int i = 0; i < 10; ++i)
        poe(178 + 41 * i, (i + 1) * 100);
    QByteArray status(80, ' ');
    // The grand total comes from the other reply, 21 digits after the first 46 characters; here it
    // is 12345.67.
    status.replace(46, 21, "000000000000001234567");
    gravador().responde(QStringLiteral("ecfLeituraXSerial"), leitura);
    gravador().responde(QStringLiteral("ecfStatusCupom"), status);
    TTotalizadores t;
    // The reply has ten taxed totals and no Sangria, so these two fields, given a value first,
    // must come out as zero.
    t.Tributados[10] = Currency::fromUnits(7);
    t.Sangria = Currency::fromUnits(7);
    prg.LeTotalizadores(t);
    EXPECT_EQ(chamadas(), QStringList({"ecfLeituraXSerial()", "ecfStatusCupom()"}));
    EXPECT_EQ(t.Substituicao, Currency::fromCents(1901));
    EXPECT_EQ(t.Isencao, Currency::fromCents(1701));
    EXPECT_EQ(t.NaoIncidencia, Currency::fromCents(1801));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.Tributados[i], Currency::fromUnits(i + 1)) << i;
    EXPECT_EQ(t.Tributados[10], Currency());
    EXPECT_EQ(t.Sangria, Currency());
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(1234567));
}

TEST_F(LeiturasTest, SchalterRefusalLeavesTheTotalsAlone) {
    prg.SetECFModel(teSchalter30);
    gravador().responde(QStringLiteral("ecfLeituraXSerial"), QByteArray("Erro:79"));
    TTotalizadores t;
    t.GrandeTotal = Currency::fromUnits(3);
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.GrandeTotal, Currency::fromUnits(3));
    // The coupon status is not asked for once the first reading has failed, so the record is not
    // half filled.
    EXPECT_EQ(chamadas(), QStringList({"ecfLeituraXSerial()"}));
}

// The Yanco reply is a list split at "\": 0 grand total, 43-55 taxed, 56-58 substitution, exempt, none.
TEST_F(LeiturasTest, YancoSplitsItsReplyIntoFields) {
    prg.SetECFModel(teYanco);
    QStringList campos;
    for (int i = 0; i <= 58; ++i)
        campos << QString::number(i * 100);
    // The other fields hold i * 100 cents, so field 43 is 43.00 and an index that is one off shows
    // at once; the grand total gets a value outside that series.
    campos[0] = QStringLiteral("99999");
    // The list is cut between fields 29 and 30 over two lines, the first ending in its separator,
    // so the lines have to be joined before they are split. The "00" before them is not part of
    // the list.
    yanco({"00", campos.mid(0, 30).join('\\') + '\\', campos.mid(30).join('\\')});
    TTotalizadores t;
    prg.LeTotalizadores(t);
    EXPECT_EQ(yancoEnviado(), QStringList({"2F"}));
    EXPECT_EQ(t.GrandeTotal, Currency::fromCents(99999));
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(t.Tributados[i], Currency::fromUnits(43 + i)) << i;
    // The reply carries 13 taxed totals, and the fourteenth place of the record is left at zero.
    EXPECT_EQ(t.Tributados[13], Currency());
    EXPECT_EQ(t.Substituicao, Currency::fromUnits(56));
    EXPECT_EQ(t.Isencao, Currency::fromUnits(57));
    EXPECT_EQ(t.NaoIncidencia, Currency::fromUnits(58));
}

TEST_F(LeiturasTest, TotalsOnSwedaNoneAndTheOtherModels) {
    prg.SetECFModel(teSweda);
    TTotalizadores t;
    esperaInvalida([&] { prg.LeTotalizadores(t); }, QStringLiteral("Comando Não disponível na teSweda"));

    // The same record goes through both models: Elgin must leave the 4 in place, and teNone must
    // then replace it with zero.
    t.GrandeTotal = Currency::fromUnits(4);
    prg.SetECFModel(teElgin);
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.GrandeTotal, Currency::fromUnits(4)) << "Elgin does not write the record";

    prg.SetECFModel(teNone);
    prg.LeTotalizadores(t);
    EXPECT_EQ(t.GrandeTotal, Currency());
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Status

struct CasoStatus {
    const char* nome;
    TECFModel modelo;
    // Scripts the answers that make the printer ready or not; with nada the recorder's defaults
    // apply.
    std::function<void(ecf::Gravador&)> prepara;
    QStringList chamadas;
    bool pronta;
};

class StatusPorModelo : public LeiturasTabela<CasoStatus> {};

TEST_P(StatusPorModelo, TellsWhetherThePrinterIsReady) {
    const CasoStatus& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    caso.prepara(gravador());
    EXPECT_EQ(prg.StatusImpressora(), caso.pronta);
    EXPECT_EQ(chamadas(), caso.chamadas);
}

// Readiness is asked by way of an ordinary reading, which is why the log shows LeInteiro and no
// status command.
const QStringList statusUrano = {"DLLG2_LimpaParams(0)",
                                 "DLLG2_AdicionaParam(0, \"NomeInteiro\", \"COO\", 7)",
                                 "DLLG2_ExecutaComando(0, \"LeInteiro\")"};
const QString registrador18 = QStringLiteral("LeRegistrador(\"18\", \"%1\")").arg(brancos(100));

// An empty log marks the models that answer without being asked. Epson, Urano and the Urano EFC
// models are ready on the recorder's default answer and not ready on the scripted 1 or -1.
// Schalter SP needs "000" right after the first two characters, so "OK001" is refused although it
// begins with OK, whereas Schalter30 accepts "Impressora OK". For Sweda the sixth character
// decides: ".+23 0" is ready, ".+23 1" is not.
INSTANTIATE_TEST_SUITE_P(
    Modelos, StatusPorModelo,
    ::testing::Values(
        // Ready without asking.
        CasoStatus{"None", teNone, nada, {}, true}, CasoStatus{"Daruma", teDaruma, nada, {}, true},
        CasoStatus{"Daruma2", teDaruma2, nada, {}, true}, CasoStatus{"Elgin", teElgin, nada, {}, true},
        CasoStatus{"Bematech2100", teBematech2100, nada, {}, true},
        CasoStatus{"SwedaS7000", teSwedaS7000, nada, {}, true},
        CasoStatus{"SwedaST200", teSwedaST200, nada, {}, true},
        // These used to answer "not ready" without asking, so no card voucher could print on them.
        CasoStatus{"Epson", teEpson, nada, {estadoEpson}, true},
        CasoStatus{"EpsonSemResposta", teEpson, [](ecf::Gravador& g) { g.padrao(1); }, {estadoEpson}, false},
        CasoStatus{"Urano", teUrano, nada, statusUrano, true},
        CasoStatus{"UranoSemResposta", teUrano, [](ecf::Gravador& g) { g.padrao(-1); }, statusUrano, false},
        CasoStatus{"Urano1EFC", teUrano1EFC, nada, {registrador18}, true},
        CasoStatus{"Urano2EFCSemResposta",
                   teUrano2EFC,
                   [](ecf::Gravador& g) { g.padrao(1); },
                   {registrador18},
                   false},
        // The Schalter SP is ready when characters 3 to 5 of its status are "000".
        CasoStatus{"SchalterSP",
                   teSchalterSP,
                   [](ecf::Gravador& g) { g.responde("ecfStatusImp", QByteArray("OK000 pronta")); },
                   {"ecfStatusImp()"},
                   true},
        CasoStatus{"SchalterSPOcupada",
                   teSchalterSP,
                   [](ecf::Gravador& g) { g.responde("ecfStatusImp", QByteArray("OK001 pouco papel")); },
                   {"ecfStatusImp()"},
                   false},
        CasoStatus{"SchalterSPErro",
                   teSchalterSP,
                   [](ecf::Gravador& g) { g.responde("ecfStatusImp", QByteArray("Erro:79")); },
                   {"ecfStatusImp()"},
                   false},
        CasoStatus{"Schalter30",
                   teSchalter30,
                   [](ecf::Gravador& g) { g.responde("ecfStatusImp", QByteArray("Impressora OK")); },
                   {"ecfStatusImp()"},
                   true},
        CasoStatus{"Schalter30Erro",
                   teSchalter30,
                   [](ecf::Gravador& g) { g.responde("ecfStatusImp", QByteArray("Erro de papel")); },
                   {"ecfStatusImp()"},
                   false},
        CasoStatus{"Sweda",
                   teSweda,
                   [](ecf::Gravador& g) { g.responde("Ordinal2", QByteArray(".+23 0")); },
                   {"Ordinal2(\"\\x1b.23}\")"},
                   true},
        CasoStatus{"SwedaOffLine",
                   teSweda,
                   [](ecf::Gravador& g) { g.responde("Ordinal2", QByteArray(".+23 1")); },
                   {"Ordinal2(\"\\x1b.23}\")"},
                   false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LeiturasTest, SwedaST120IsAskedForARegisterRead) {
    prg.SetECFModel(teSwedaST120);
    // Split in two literals so that the 3 and the 4 are not read into the hexadecimal escape. The
    // reply repeats the number of the command it belongs to, 34.
    const QByteArray fim = QByteArray("\x02") + "34+0000";
    gravador().responde(QStringLiteral("ECFReadSerial"), int(fim.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, fim);
    EXPECT_TRUE(prg.StatusImpressora());
    EXPECT_EQ(chamadas().value(0), "ECFWriteSerial(\"*34|A4\", 6, \"serial\")");

    // Refused: the exchange shows its message and the printer is not ready.
    const QByteArray recusa = QByteArray("\x02") + "34-0058";
    gravador().responde(QStringLiteral("ECFReadSerial"), int(recusa.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, recusa);
    // Given without a text: the test wants the box answered but does not fix its wording.
    dialogs.answer(vcl::mrOk);
    EXPECT_FALSE(prg.StatusImpressora());
}

// The MP-20 status file: an empty first line is a ready printer; the file is left as one empty line.
TEST_F(LeiturasTest, Mp20StatusReadsStatusRet) {
    prg.SetECFModel(teBematechII);
    mp20();
    EXPECT_TRUE(prg.StatusImpressora());
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|19|")}));
    // The file is compared after both outcomes, because a line left behind would be taken for the
    // printer's state at the next query.
    EXPECT_EQ(le(QStringLiteral("STATUS.RET")), QStringList({""}));

    // Written after the first query, so the second answer has to come from a fresh read of the
    // file.
    escreve(QStringLiteral("STATUS.RET"), {QStringLiteral("STATUS:    Fim de papel!")});
    EXPECT_FALSE(prg.StatusImpressora());
    EXPECT_EQ(le(QStringLiteral("STATUS.RET")), QStringList({""}));
}

// The Yanco is ready when the third character of its reply is "3" or "2".
TEST_F(LeiturasTest, YancoStatusReadsTheThirdCharacter) {
    prg.SetECFModel(teYanco);
    for (const auto& [resposta, pronta] :
         {std::pair{"AB3", true}, std::pair{"AB2", true}, std::pair{"AB1", false}}) {
        yanco({"00", QString::fromLatin1(resposta)});
        EXPECT_EQ(prg.StatusImpressora(), pronta) << resposta;
        EXPECT_EQ(yancoEnviado(), QStringList({"25"}));
    }
}

struct CasoTextoStatus {
    const char* resposta;
    bool resultado;
    const char* texto;
};

std::string nomeDe(const CasoTextoStatus& c) {
    const std::string resposta = c.resposta;
    // Taking the sixth character of a shorter text would throw, so such replies share one name.
    // That leaves room for a single short row in the table, as test names must not repeat.
    return resposta.size() >= 6 ? "Caractere" + resposta.substr(5, 1) : std::string("RespostaCurta");
}

void PrintTo(const CasoTextoStatus& c, std::ostream* os) {
    *os << nomeDe(c);
}

class TextoStatusPorCaractere : public LeiturasTabela<CasoTextoStatus> {};

// The sixth character of a Sweda status reply gives the outcome and the text reported.
TEST_P(TextoStatusPorCaractere, WritesExecutedAndReportsTheText) {
    const auto& caso = GetParam();
    registraErros();
    // Set to the opposite of the expected outcome, so that success and failure both have to be
    // written by the call.
    prg.SetExecuted(!caso.resultado);
    EXPECT_EQ(prg.TextoStatus(QString::fromLatin1(caso.resposta)), caso.resultado);
    EXPECT_EQ(prg.Executed(), caso.resultado);
    const QString texto = QString::fromUtf8(caso.texto);
    // An empty text in the row means that nothing may be reported; otherwise there is one report,
    // with code 1 even where the outcome is success.
    EXPECT_EQ(erros, texto.isEmpty() ? QStringList() : QStringList({"1:" + texto}));
}

// Success and silence are separate: 0 succeeds without a report, while 5 succeeds and still warns
// about paper. A 9 has no text of its own and gets the general printer problem, as does ".+2",
// which has no sixth character at all.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoStatusPorCaractere,
    ::testing::Values(CasoTextoStatus{".+23 0", true, ""},
                      CasoTextoStatus{".+23 5", true, "Sem Papel ou Papel Acabando"},
                      CasoTextoStatus{".+23 1", false, "Impressora off-line"},
                      CasoTextoStatus{".+23 2", false, "Time-out de Transmissão"},
                      CasoTextoStatus{".+23 6", false, "Time-out de recepção do impressor do ECF"},
                      CasoTextoStatus{".+23 9", false, "Problemas com Impressora. Verifique"},
                      // A reply cut short is a printer problem, not a crash.
                      CasoTextoStatus{".+2", false, "Problemas com Impressora. Verifique"}),
    [](const auto& info) { return nomeDe(info.param); });

} // namespace unidade_leituras_test
