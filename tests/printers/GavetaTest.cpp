// Coupon number, cash drawer, cash withdrawal and supply on every printer model.
#include "LeiturasFixture.h"
#include "NomeCaso.h"

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_gaveta_test {

using nome_caso::PrintTo;

using namespace printers;

namespace {

using nome_caso::PrintTo;

// A fresh component for each row: scripted answers of one row never leak into the next.
template <typename Caso>
class GavetaTabela : public ImpfiscArquivosTest, public ::testing::WithParamInterface<Caso> {};

} // namespace

// Plain fixture for the cases that do not fit a table row: replies that come through files or over
// several reads, a message box to answer, or a second read after the first.
class GavetaTest : public ImpfiscArquivosTest {};

// ---- Coupon number

struct CasoCOO {
    // Becomes the test's name in the suite, so it must be unique among the rows and hold just
    // letters, digits or underscores, as gtest requires.
    const char* nome;
    TECFModel modelo;
    // Scripts the library's answers for this row. It must run before the read, which consumes
    // them.
    std::function<void(ecf::Gravador&)> prepara;
    // The exact calls in order, with the arguments as they went in: an output buffer shows as the
    // blanks the component passed, so its size is checked too, whatever the answer then wrote into
    // it.
    QStringList chamadas;
    // The number as the caller gets it. Its form follows the model: six digits with zeros in front
    // for most, "0456" for the Sweda, "123" for the SchalterSP and "0" when there is no number.
    QString coo;
};

class NumeroCupomPorModelo : public GavetaTabela<CasoCOO> {};

// Each model reads the number from its own place in its own reply.
TEST_P(NumeroCupomPorModelo, ReadsTheNumberFromTheModelsReply) {
    const CasoCOO& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    caso.prepara(gravador());
    // No row expects 999, so a read that left the caller's variable untouched would show here.
    QString coo = QStringLiteral("999");
    prg.NumeroCupom(coo);
    // The whole list is compared, so an extra call, a lost one or a changed order fails as well as
    // a wrong argument.
    EXPECT_EQ(chamadas(), caso.chamadas);
    EXPECT_EQ(coo, caso.coo);
}

// The MP-20, the ST120 and the Yanco are not in this table: their replies come in a file or over
// several reads, and tests of their own further down script them.
INSTANTIATE_TEST_SUITE_P(
    Modelos, NumeroCupomPorModelo,
    ::testing::Values(
        CasoCOO{"Epson",
                teEpson,
                [](ecf::Gravador& g) {
                    // Six digits and 94 blanks fill the 100-character buffer seen in the expected
                    // call; the number is the first six characters. The printer's state is asked
                    // for right after the read.
                    g.preenche("EPSON_Obter_Contadores", 0, QByteArray("000321") + QByteArray(94, ' '));
                },
                {QStringLiteral("EPSON_Obter_Contadores(\"%1\")").arg(brancos(100)),
                 QStringLiteral("EPSON_Obter_Estado_Impressora(\"%1\")").arg(brancos(20))},
                "000321"},
        CasoCOO{"Urano1EFC",
                teUrano1EFC,
                [](ecf::Gravador& g) { g.preenche("LeRegistrador", 1, QByteArray("REGISTRADOR 18:004567")); },
                {QStringLiteral("LeRegistrador(\"18\", \"%1\")").arg(brancos(100))},
                "004567"},
        CasoCOO{"Urano2EFC",
                teUrano2EFC,
                [](ecf::Gravador& g) { g.preenche("LeRegistrador", 1, QByteArray("REGISTRADOR 18:004568")); },
                {QStringLiteral("LeRegistrador(\"18\", \"%1\")").arg(brancos(100))},
                "004568"},
        // The number comes padded with blanks and goes out with six digits.
        CasoCOO{
            "Urano",
            teUrano,
            [](ecf::Gravador& g) { g.preenche("DLLG2_ObtemRetornos", 1, QByteArray("ValorInteiro=   789")); },
            {"DLLG2_LimpaParams(0)", "DLLG2_AdicionaParam(0, \"NomeInteiro\", \"COO\", 7)",
             "DLLG2_ExecutaComando(0, \"LeInteiro\")",
             QStringLiteral("DLLG2_ObtemRetornos(0, \"%1\", 100)").arg(brancos(100))},
            "000789"},
        CasoCOO{"SwedaS7000",
                teSwedaS7000,
                [](ecf::Gravador& g) { g.preenche("ECF_RetornaCOO", 0, QByteArray("000042")); },
                {"ECF_RetornaCOO(\"      \")"},
                "000042"},
        CasoCOO{"SwedaST200",
                teSwedaST200,
                [](ecf::Gravador& g) { g.preenche("ECF_RetornaCOO", 0, QByteArray("000043")); },
                {"ECF_RetornaCOO(\"      \")"},
                "000043"},
        CasoCOO{"Bematech2100",
                teBematech2100,
                [](ecf::Gravador& g) {
                    // Two parts of one answer: the value the function returns, 1 for a command
                    // carried out, and the text it writes into its first argument.
                    g.padrao("Bematech_FI_NumeroCupom", 1);
                    g.preenche("Bematech_FI_NumeroCupom", 0, QByteArray("000777"));
                },
                {"Bematech_FI_NumeroCupom(\"      \")"},
                "000777"},
        CasoCOO{"Elgin",
                teElgin,
                [](ecf::Gravador& g) {
                    g.padrao("Elgin_NumeroCupom", 1);
                    // The reply is padded on the right here, on the left in the Urano's row. Both
                    // must lose the blanks and gain zeros: "55    " goes out as "000055".
                    g.preenche("Elgin_NumeroCupom", 0, QByteArray("55    "));
                },
                {"Elgin_NumeroCupom(\"      \")"},
                "000055"},
        // No coupon opened yet: the Daruma models know no number.
        CasoCOO{"Daruma", teDaruma, [](ecf::Gravador&) {}, {}, "0"},
        CasoCOO{"Daruma2", teDaruma2, [](ecf::Gravador&) {}, {}, "0"},
        // The Schalter reports the last coupon; the current one is the next.
        CasoCOO{"SchalterSP",
                teSchalterSP,
                [](ecf::Gravador& g) {
                    // 000122 is read as a number and one is added, so the result is "123" without
                    // the zeros in front.
                    g.responde("ecfLeituraXSerial", QByteArray("LEITURA X SERIAL .....000122 FIM"));
                },
                {"ecfLeituraXSerial()"},
                "123"},
        CasoCOO{"Schalter30",
                teSchalter30,
                [](ecf::Gravador& g) { g.responde("ecfStatusCupom", QByteArray("CUPOM001234ABERTO")); },
                {"ecfStatusCupom()"},
                "001234"},
        CasoCOO{"None", teNone, [](ecf::Gravador&) {}, {}, "0"},
        CasoCOO{"Sweda",
                teSweda,
                [](ecf::Gravador& g) { g.responde("Ordinal2", QByteArray(".+271 COO ...0456 resto")); },
                {"Ordinal2(\"\\x1b.271}\")"},
                "0456"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The number the Daruma printer gave when the coupon was opened is the coupon's number.
TEST_F(GavetaTest, DarumaGivesTheNumberReadWhenTheCouponOpened) {
    prg.SetECFModel(teDaruma);
    // Must be scripted before AbreCupom, which is where the number is taken: the six digits after
    // the first two characters of the reply. NumeroCupom then gives back what was kept; with no
    // coupon opened it gives "0", as the table's Daruma row shows.
    gravador().preenche("DAR_Resposta", 0, QByteArray("xx000123yy"));
    prg.AbreCupom();
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "000123");
}

// The MP-20 writes the number into MP20FI.RET; a failed exchange gives no number at all.
TEST_F(GavetaTest, Mp20ReadsTheNumberFromItsReplyFileAndEmptiesItOnFailure) {
    prg.SetECFModel(teBematechII);
    // Prepares the reply file with the number, standing in for the printer's side of the exchange.
    // The component's side is checked below: the port is opened, then command 30 is sent.
    mp20(QStringLiteral("004321"));
    QString coo = QStringLiteral("999");
    prg.NumeroCupom(coo);
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|30|")}));
    EXPECT_EQ(coo, "004321");

    // From here FormataTX answers 1, which this model takes as a failed exchange. The variable
    // still holds 004321 from the first read, so the empty text proves that the component cleared
    // it and did not pass off the old number as new.
    gravador().padrao(QStringLiteral("FormataTX"), 1);
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "");
}

// A Schalter refusal leaves the caller's number alone.
TEST_F(GavetaTest, SchalterRefusalLeavesTheNumberAsItWas) {
    prg.SetECFModel(teSchalterSP);
    // An answer starting with "Erro:" and a code takes the place of the report. As the variable
    // keeps its earlier value, a caller has to look at Executed() to tell a kept number from a
    // fresh one.
    gravador().responde(QStringLiteral("ecfLeituraXSerial"), QByteArray("Erro:65"));
    QString coo = QStringLiteral("999");
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "999");
    EXPECT_FALSE(prg.Executed());
}

// A reply with no number in it is a failed read, not a crash or a made-up number.
TEST_F(GavetaTest, UnreadableNumberIsAFailedRead) {
    prg.SetECFModel(teSchalterSP);
    // Same layout as the good reply in the table, with letters in the six places where the digits
    // stand, so the failure comes from the conversion and not from a short text.
    gravador().responde(QStringLiteral("ecfLeituraXSerial"), QByteArray("LEITURA X SERIAL .....ABCDEF FIM"));
    QString coo = QStringLiteral("999");
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "999");
    EXPECT_FALSE(prg.Executed());
}

// The ST120 number is in register block A, index 4, at characters 33 to 38.
TEST_F(GavetaTest, SwedaST120ReadsTheNumberFromRegisterBlockA4) {
    prg.SetECFModel(teSwedaST120);
    // A block of 54 characters, blank but for the number. Position 32 counts from zero, hence
    // characters 33 to 38.
    QByteArray bloco(54, ' ');
    bloco.replace(32, 6, "001357");
    // The control byte is a literal of its own because a hexadecimal escape takes in all the hex
    // digits after it: "\x0234A" would be read as one oversized character.
    const QByteArray dados = QByteArray("\x02") + "34A0004" + bloco;
    const QByteArray fim = QByteArray("\x02") + "34+0000";
    // Each read needs a pair: the length the function returns and the bytes it puts in its first
    // argument. The data frame has 62 bytes (1 + 7 + 54), the closing frame 8. Their order
    // matters, as the answers are used up in the order given.
    gravador().responde(QStringLiteral("ECFReadSerial"), int(dados.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, dados);
    gravador().responde(QStringLiteral("ECFReadSerial"), int(fim.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, fim);
    QString coo;
    prg.NumeroCupom(coo);
    // The number 6 is the length of the command text "*34|A4". Just the first call is checked,
    // since the reads follow it; value(0) gives an empty text, not a crash, if nothing was called.
    EXPECT_EQ(chamadas().value(0), "ECFWriteSerial(\"*34|A4\", 6, \"serial\")");
    EXPECT_EQ(coo, "001357");
}

// A failed ST120 read gives no number: the register block still holds the one of an earlier read.
TEST_F(GavetaTest, SwedaST120FailedReadGivesNoStaleNumber) {
    prg.SetECFModel(teSwedaST120);
    QByteArray bloco(54, ' ');
    bloco.replace(32, 6, "001357");
    const QByteArray dados = QByteArray("\x02") + "34A0004" + bloco;
    const QByteArray fim = QByteArray("\x02") + "34+0000";
    gravador().responde(QStringLiteral("ECFReadSerial"), int(dados.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, dados);
    gravador().responde(QStringLiteral("ECFReadSerial"), int(fim.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, fim);
    QString coo;
    prg.NumeroCupom(coo);
    // Stops the test if the first read fails: without a number left in the register block, the
    // second half would prove nothing.
    ASSERT_EQ(coo, "001357");

    // The command itself fails this time, so no reply is read. The message box this raises is
    // answered in advance.
    gravador().responde(QStringLiteral("ECFWriteSerial"), 5);
    dialogs.answer(QStringLiteral("Erro no envio do comando"), vcl::mrOk);
    // Put back to a value that differs from the block's, so that a stale 001357 could not be
    // mistaken for a variable left alone.
    coo = QStringLiteral("999");
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, "999");
}

// The Yanco reply carries the number at characters 760 to 763.
TEST_F(GavetaTest, YancoReadsTheNumberFromItsStatusFile) {
    prg.SetECFModel(teYanco);
    // Two lines of the status file: the result, 00 for a command carried out, and the data. The
    // 759 filler characters put the four digits at characters 760 to 763.
    yanco({"00", QString(759, QLatin1Char('x')) + "0246"});
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(yancoEnviado(), QStringList({"2E"}));
    EXPECT_EQ(coo, "0246");
}

// ---- Cash drawer

struct CasoGaveta {
    const char* nome;
    TECFModel modelo;
    std::function<void(ecf::Gravador&)> prepara;
    QStringList chamadas;
    // What AcionaGaveta returns. False covers both a refusal by the library and a model that has
    // no drawer call.
    bool resultado;
};

class AcionaGavetaPorModelo : public GavetaTabela<CasoGaveta> {};

// Each model opens the drawer with its own call; the Urano and the Sweda S7000 have none and send nothing.
TEST_P(AcionaGavetaPorModelo, OpensTheDrawerWithTheModelsCall) {
    const CasoGaveta& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    caso.prepara(gravador());
    EXPECT_EQ(prg.AcionaGaveta(1), caso.resultado);
    EXPECT_EQ(chamadas(), caso.chamadas);
}

// For rows that need no script: the recorder's default answer serves. The libraries read that
// answer differently: for AbreGaveta it is success, for ECF_AcionaGaveta a refusal, which is why
// the accepted SwedaST200 row sets 1 itself.
const auto nada = [](ecf::Gravador&) {};

// As with the coupon number, the MP-20, the ST120 and the Yanco have their own tests below the
// table.
INSTANTIATE_TEST_SUITE_P(
    Modelos, AcionaGavetaPorModelo,
    ::testing::Values(
        CasoGaveta{"Epson",
                   teEpson,
                   nada,
                   {"EPSON_Impressora_Abrir_Gaveta()",
                    QStringLiteral("EPSON_Obter_Estado_Impressora(\"%1\")").arg(brancos(20))},
                   true},
        CasoGaveta{"Urano1EFC", teUrano1EFC, nada, {"AbreGaveta()"}, true},
        CasoGaveta{"Urano2EFC", teUrano2EFC, nada, {"AbreGaveta()"}, true},
        CasoGaveta{"SwedaST200",
                   teSwedaST200,
                   [](ecf::Gravador& g) { g.padrao("ECF_AcionaGaveta", 1); },
                   {"ECF_AcionaGaveta()"},
                   true},
        // CONVECF answers 1 for a command carried out: anything else is a drawer that did not open.
        CasoGaveta{"SwedaST200Recusada", teSwedaST200, nada, {"ECF_AcionaGaveta()"}, false},
        CasoGaveta{"Bematech2100",
                   teBematech2100,
                   [](ecf::Gravador& g) { g.padrao("Bematech_FI_AcionaGaveta", 1); },
                   {"Bematech_FI_AcionaGaveta()"},
                   true},
        CasoGaveta{"Bematech2100Recusa",
                   teBematech2100,
                   [](ecf::Gravador& g) { g.padrao("Bematech_FI_AcionaGaveta", 0); },
                   {"Bematech_FI_AcionaGaveta()"},
                   false},
        CasoGaveta{"Elgin",
                   teElgin,
                   [](ecf::Gravador& g) { g.padrao("Elgin_AcionaGaveta", 1); },
                   {"Elgin_AcionaGaveta()"},
                   true},
        CasoGaveta{"Daruma", teDaruma, nada, {"DAR_AbreGaveta()", "DAR_Resposta(\"         \", 9)"}, true},
        CasoGaveta{"Daruma2",
                   teDaruma2,
                   [](ecf::Gravador& g) {
                       g.padrao("Daruma_FI_AcionaGaveta", 1);
                       // Fills the first argument after the call is recorded, so the expected call
                       // still reads (0, 0, 0).
                       g.preenche("Daruma_FI_RetornoImpressora", 0, 6);
                   },
                   {"Daruma_FI_AcionaGaveta()", "Daruma_FI_RetornoImpressora(0, 0, 0)",
                    "Daruma_FI_RetornaErroExtendido(\"    \")"},
                   true},
        CasoGaveta{"Sweda", teSweda, nada, {"Ordinal2(\"\\x1b.21}\")"}, true},
        CasoGaveta{"SchalterSP", teSchalterSP, nada, {"ecfAbreGaveta()"}, true},
        CasoGaveta{"Schalter30", teSchalter30, nada, {"ecfAbreGaveta()"}, true},
        CasoGaveta{"None", teNone, nada, {}, true}, CasoGaveta{"Urano", teUrano, nada, {}, false},
        CasoGaveta{"SwedaS7000", teSwedaS7000, nada, {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// The MP-20 pair takes the drawer pulse in the command.
TEST_F(GavetaTest, Mp20SendsTheDrawerPulse) {
    prg.SetECFModel(teBematech);
    mp20();
    // A pulse other than the table's 1, so that its passage into the command's second field,
    // |22|3|, can be seen.
    EXPECT_TRUE(prg.AcionaGaveta(3));
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|22|3|")}));
}

// A Schalter refusal shows its table entry and reports the drawer as not opened.
TEST_F(GavetaTest, SchalterRefusalShowsItsMessage) {
    prg.SetECFModel(teSchalter30);
    // The answer 100 turns the same call that succeeds in the table into a refusal. The message
    // box shows the code, a colon and the text for that code, and must be answered for the test to
    // go on.
    gravador().padrao(QStringLiteral("ecfAbreGaveta"), 100);
    dialogs.answer(QStringLiteral("100:Impressora em período de venda"), vcl::mrOk);
    EXPECT_FALSE(prg.AcionaGaveta(1));
    EXPECT_FALSE(prg.Executed());
}

// The drawer command returns no data, so one closing frame with the command's number is enough,
// where the coupon-number read needs a data frame before it.
TEST_F(GavetaTest, SwedaST120SendsCommand11) {
    prg.SetECFModel(teSwedaST120);
    const QByteArray fim = QByteArray("\x02") + "11+0000";
    gravador().responde(QStringLiteral("ECFReadSerial"), int(fim.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, fim);
    EXPECT_TRUE(prg.AcionaGaveta(1));
    EXPECT_EQ(chamadas().value(0), "ECFWriteSerial(\"*11\", 3, \"serial\")");
}

// The command travels in a file and not through a library call, so the check is on what was
// written there. The reply is the result line alone.
TEST_F(GavetaTest, YancoSendsCommand26) {
    prg.SetECFModel(teYanco);
    yanco({"00"});
    EXPECT_TRUE(prg.AcionaGaveta(1));
    EXPECT_EQ(yancoEnviado(), QStringList({"26"}));
}

// ---- Cash withdrawal and supply

struct CasoSangria {
    const char* nome;
    TECFModel modelo;
    // SA for a withdrawal, SU for a supply.
    const char* tipo;
    QStringList chamadas;
};

class SangriaPorModelo : public GavetaTabela<CasoSangria> {
protected:
    void SetUp() override {
        // Every call without an answer of its own returns 1, which the models in this table take
        // as carried out.
        gravador().padrao(1);
        gravador().padrao(QStringLiteral("Daruma_FI_RetornoImpressora"), 1);
    }
};

// A withdrawal and a supply go to each model's own calls, the amount written "####0.00" with the comma.
TEST_P(SangriaPorModelo, SendsTheAmountToTheModelsCall) {
    const CasoSangria& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    // Set for all rows, though just the Daruma2 ones make this call, to read the printer's status
    // after the movement.
    gravador().preenche(QStringLiteral("Daruma_FI_RetornoImpressora"), 0, 6);
    // 1234.5 must go out as "1234,50": two decimals and no thousands separator. Of the calls
    // expected below, the Daruma2 supply alone carries the description; the other supplies name
    // the cash payment form in its place.
    EXPECT_TRUE(prg.SangriaSuprimento(QString::fromLatin1(caso.tipo), QStringLiteral("Troco inicial"),
                                      rtl::Currency::fromDouble(1234.5)));
    EXPECT_EQ(chamadas(), caso.chamadas);
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, SangriaPorModelo,
    ::testing::Values(
        CasoSangria{"Daruma2Sangria", teDaruma2, "SA",
                    QStringList{"Daruma_FI_Sangria(\"1234,50\")"} + statusDaruma},
        CasoSangria{"Daruma2Suprimento", teDaruma2, "SU",
                    QStringList{"Daruma_FI_Suprimento(\"1234,50\", \"Troco inicial\")"} + statusDaruma},
        CasoSangria{"ElginSangria", teElgin, "SA", {"Elgin_Sangria(\"1234,50\")"}},
        CasoSangria{
            "ElginSuprimento", teElgin, "SU", {"Elgin_Suprimento(\"1234,50\", \"DINHEIRO        \")"}},
        CasoSangria{"Bematech2100Sangria", teBematech2100, "SA", {"Bematech_FI_Sangria(\"1234,50\")"}},
        CasoSangria{"Bematech2100Suprimento",
                    teBematech2100,
                    "SU",
                    {"Bematech_FI_Suprimento(\"1234,50\", \"Dinheiro\")"}},
        CasoSangria{"SwedaST120Sangria", teSwedaST120, "SA", {"ECF_Sangria(\"1234,50\")"}},
        CasoSangria{
            "SwedaST120Suprimento", teSwedaST120, "SU", {"ECF_Suprimento(\"1234,50\", \"DINHEIRO\")"}},
        CasoSangria{"SwedaS7000Sangria", teSwedaS7000, "SA", {"ECF_Sangria(\"1234,50\")"}},
        CasoSangria{
            "SwedaST200Suprimento", teSwedaST200, "SU", {"ECF_Suprimento(\"1234,50\", \"DINHEIRO\")"}},
        CasoSangria{"None", teNone, "SA", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The MP-20 pair sends command 25 with the amount in cents in 14 digits, whatever the totalizer code.
TEST_F(GavetaTest, Mp20SendsCommand25WithTheAmountInCents) {
    prg.SetECFModel(teBematech);
    mp20();
    // 150 units are 15000 cents, written 00000000015000. There is no decimal mark in this command,
    // unlike the amounts of the other models.
    EXPECT_TRUE(prg.SangriaSuprimento(QStringLiteral("SA"), QStringLiteral("Sangria"),
                                      rtl::Currency::fromUnits(150)));
    EXPECT_EQ(chamadas(),
              QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|25|SA|00000000015000|Sangria|")}));

    // Forgets the calls of the first half, so that the next comparison sees the second model's
    // exchange alone.
    limpa();
    prg.SetECFModel(teBematechII);
    // 12.345 is 1234.5 cents and must go out as 1235: the half cent is rounded up, where cutting
    // it or rounding to the even cent would give 1234. The code "03" passes here, while a model
    // with separate calls for SA and SU refuses a type it does not know.
    EXPECT_TRUE(prg.SangriaSuprimento(QStringLiteral("03"), QStringLiteral("Parcela"),
                                      rtl::Currency::fromDouble(12.345)));
    EXPECT_EQ(chamadas(),
              QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|25|03|00000000001235|Parcela|")}));
}

// Has no name field: the model names the test, so a model may appear in just one row.
struct CasoSemSangria {
    TECFModel modelo;
    const char* mensagem;
};

// gtest finds this by the argument's type when it prints a parameter, so it must stay in the
// struct's namespace. Without it a row would be shown as raw bytes.
void PrintTo(const CasoSemSangria& c, std::ostream* os) {
    *os << nome_caso::deModelo(c.modelo);
}

class SemSangriaPorModelo : public GavetaTabela<CasoSemSangria> {};

// Printers with no way to register a withdrawal or supply say so and send nothing, where they used to
// send nothing and report it done.
TEST_P(SemSangriaPorModelo, RaisesCommandNotAvailableAndSendsNothing) {
    prg.SetECFModel(GetParam().modelo);
    // Both kinds are tried on the same object, so a refused withdrawal must not change how the
    // supply is answered.
    for (const char* tipo : {"SA", "SU"}) {
        try {
            prg.SangriaSuprimento(QString::fromLatin1(tipo), QStringLiteral("Sangria"),
                                  rtl::Currency::fromUnits(10));
            // Reached when the call returns normally. Without it, a command silently accepted
            // would pass the test.
            ADD_FAILURE() << "no exception for " << tipo;
        } catch (const EInvalidEntry& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().mensagem));
        }
    }
    // Checked after both attempts: the refusal has to come before any call to a library.
    EXPECT_TRUE(chamadas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, SemSangriaPorModelo,
    ::testing::Values(CasoSemSangria{teSchalterSP, "Comando Não Disponível para teSchalterSP"},
                      CasoSemSangria{teYanco, "Comando Não Disponível para teSchalterSP"},
                      CasoSemSangria{teSweda, "Comando Não Disponível para teSweda"},
                      CasoSemSangria{teSchalter30, "Comando Não Disponível para teSchalter30"},
                      CasoSemSangria{teDaruma, "Comando Não Disponível para teDaruma"},
                      CasoSemSangria{teUrano, "Comando Não Disponível para teUrano"},
                      CasoSemSangria{teUrano2EFC, "Comando Não Disponível para teUrano2EFC"},
                      CasoSemSangria{teUrano1EFC, "Comando Não Disponível para teUrano1EFC"},
                      CasoSemSangria{teEpson, "Comando Não Disponível para teEpson"}),
    [](const auto& info) { return nome_caso::deModelo(info.param.modelo); });

// One invalid value per row, with the rest of the movement valid, so the message tells which check
// refused it.
struct CasoSangriaInvalida {
    const char* nome;
    TECFModel modelo;
    const char* tipo;
    const char* descricao;
    double valor;
    // Compared in full. The messages for a bad type or character end with the offending text
    // itself.
    const char* mensagem;
};

class SangriaInvalida : public GavetaTabela<CasoSangriaInvalida> {};

// Input that would go out as a wrong or garbled movement is refused before anything is sent.
TEST_P(SangriaInvalida, IsRefusedWithAClearMessage) {
    const auto& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    try {
        // The texts are UTF-8 in the source, accents included, and are converted as such both here
        // and in the expected message.
        prg.SangriaSuprimento(QString::fromUtf8(caso.tipo), QString::fromUtf8(caso.descricao),
                              rtl::Currency::fromDouble(caso.valor));
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidEntry& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

// The bar separates the fields of the MP-20 command, so the description "Sangria|1" would go out
// as |25|SA|00000000001000|Sangria|1|, with one field too many. The type "0|3" would push the
// amount out of its place. Hence these two rows use the MP-20 models.
INSTANTIATE_TEST_SUITE_P(
    Casos, SangriaInvalida,
    ::testing::Values(CasoSangriaInvalida{"TipoDesconhecido", teElgin, "XX", "Sangria", 10,
                                          "Tipo de Sangria/Suprimento Inválido: XX"},
                      CasoSangriaInvalida{"ValorNegativo", teBematech2100, "SA", "Sangria", -10,
                                          "Valor de Sangria/Suprimento não pode ser negativo"},
                      CasoSangriaInvalida{"SeparadorNaDescricao", teBematech, "SA", "Sangria|1", 10,
                                          "Caractere inválido em Sangria/Suprimento: Sangria|1"},
                      CasoSangriaInvalida{"SeparadorNoTipo", teBematechII, "0|3", "Parcela", 10,
                                          "Caractere inválido em Sangria/Suprimento: 0|3"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A refused withdrawal shows the library's text and is not reported as done.
TEST_F(GavetaTest, RefusedWithdrawalIsReportedAsNotDone) {
    prg.SetECFModel(teBematech2100);
    // The table's rows for this model answer 1; a negative code is an error of the library, shown
    // in a message box that is answered in advance.
    gravador().padrao(QStringLiteral("Bematech_FI_Sangria"), -6);
    dialogs.answer(QStringLiteral("Impressora Desligada ou Desconectada"), vcl::mrOk);
    // The refusal arrives as a false result and in Executed(), not as an exception: those are kept
    // for input or models refused before sending.
    EXPECT_FALSE(
        prg.SangriaSuprimento(QStringLiteral("SA"), QStringLiteral("Sangria"), rtl::Currency::fromUnits(5)));
    EXPECT_FALSE(prg.Executed());
}

} // namespace unidade_gaveta_test
