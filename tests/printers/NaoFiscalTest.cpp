// Documents outside a fiscal coupon on every model: management report, linked receipt, non-fiscal
// receipt and the non-fiscal receipt of a payment.
#include "LeiturasFixture.h"
#include "NomeCaso.h"

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_nao_fiscal_test {

using nome_caso::PrintTo;

using namespace printers;

namespace {

using nome_caso::PrintTo;

using Prepara = std::function<void(ecf::Gravador&)>;
// Stands in for an empty std::function: executa calls prepara without testing it, and an empty one
// would throw std::bad_function_call.
const Prepara nada = [](ecf::Gravador&) {};

// One operation on one model: what it sends.
struct Caso {
    // Becomes the last part of the test's name through nomeDoCaso, so it must be unique within one
    // table and hold only letters, digits or underscores, or GoogleTest rejects the suite.
    const char* nome;
    TECFModel modelo;
    // Sets the replies this case needs; it runs after mp20() and before the operation, so what it
    // sets is in place when the first call goes out.
    Prepara prepara;
    // The complete log expected, in order and with arguments as the log spells them. An empty list
    // is a check too: the model must send nothing for this operation.
    QStringList chamadas;
};

// Each operation derives an empty class of its own from this one, because GoogleTest ties a table
// of cases to the suite's name: with a shared class, every table would run against every TEST_P.
class NaoFiscalTabela : public ImpfiscArquivosTest, public ::testing::WithParamInterface<Caso> {
protected:
    // Sets the model and the MP-20 peers up and runs the operation on a fresh log.
    void executa(const std::function<void()>& operacao) {
        // The model comes first and the operation last. The case's own replies follow mp20() so
        // that they add to the common set-up rather than come before it.
        prg.SetECFModel(GetParam().modelo);
        mp20();
        GetParam().prepara(gravador());
        operacao();
        // Compares whole lists, so an extra, missing or reordered call fails the case just as a
        // wrong argument does.
        EXPECT_EQ(chamadas(), GetParam().chamadas);
    }
};

// Replaces GoogleTest's running index with the case's name, giving for example
// Modelos/RelatorioGerencialPorModelo.OpensTheReportWithTheText/Bematech. Adding a case in the
// middle of a table therefore renames no other test.
const auto nomeDoCaso = [](const ::testing::TestParamInfo<Caso>& info) {
    return std::string(info.param.nome);
};

} // namespace

// For single scenarios that choose their model and replies in the test body. Nothing here calls
// mp20() for them, so a test that sends MP-20 commands has to do it itself.
class NaoFiscalTest : public ImpfiscArquivosTest {};

// ---- Management report

class RelatorioGerencialPorModelo : public NaoFiscalTabela {};

// The MP-20 text goes straight to the library (no port set-up); the Schalter 3.0 only opens the report.
TEST_P(RelatorioGerencialPorModelo, OpensTheReportWithTheText) {
    // The blanks around the text are deliberate input: the MP-20 models must send them on, while
    // the Daruma2 case expects the text trimmed to "LINHA DO CARTAO".
    executa([this] { prg.RelatorioGerencial(QStringLiteral("  LINHA DO CARTAO  ")); });
}

// The doubled backslash makes the expected string hold the characters \x1b, which is how the log
// writes the escape byte. The MP-20 text travels between bars after command number 20.
INSTANTIATE_TEST_SUITE_P(
    Modelos, RelatorioGerencialPorModelo,
    ::testing::Values(
        Caso{"Bematech", teBematech, nada, {"FormataTX(\"\\x1b|20|  LINHA DO CARTAO  |\\x1b\")"}},
        Caso{"BematechII", teBematechII, nada, {"FormataTX(\"\\x1b|20|  LINHA DO CARTAO  |\\x1b\")"}},
        Caso{"Schalter30", teSchalter30, nada, {"ecfLXGerencial(\"OPERADOR\")"}},
        Caso{"Daruma2", teDaruma2, nada, {"Daruma_FI_RelatorioGerencial(\"LINHA DO CARTAO\")"}},
        Caso{"None", teNone, nada, {}}, Caso{"SchalterSP", teSchalterSP, nada, {}},
        Caso{"Elgin", teElgin, nada, {}}, Caso{"Bematech2100", teBematech2100, nada, {}},
        Caso{"Epson", teEpson, nada, {}}),
    nomeDoCaso);

class FechaRelatorioGerencialPorModelo : public NaoFiscalTabela {};

TEST_P(FechaRelatorioGerencialPorModelo, ClosesTheReport) {
    executa([this] { prg.FechaRelatorioGerencial(); });
}

// Command 21 also closes the linked and the non-fiscal receipt further down, but there IniPortaStr
// goes out first. Its absence here is part of what is checked, so the tables cannot share their
// expectations.
INSTANTIATE_TEST_SUITE_P(
    Modelos, FechaRelatorioGerencialPorModelo,
    ::testing::Values(Caso{"Bematech", teBematech, nada, {"FormataTX(\"\\x1b|21|\\x1b\")"}},
                      Caso{"BematechII", teBematechII, nada, {"FormataTX(\"\\x1b|21|\\x1b\")"}},
                      Caso{"Daruma2", teDaruma2, nada, {"Daruma_FI_FechaRelatorioGerencial()"}},
                      Caso{"Schalter30",
                           teSchalter30,
                           nada,
                           {"ecfFimTransVinc(\"OPERADOR\", \"00\")", "ecfLineFeed(1, 5)"}},
                      Caso{"None", teNone, nada, {}}, Caso{"Sweda", teSweda, nada, {}},
                      Caso{"Bematech2100", teBematech2100, nada, {}}),
    nomeDoCaso);

// ---- Linked receipt

class AbreVinculadoPorModelo : public NaoFiscalTabela {};

// Only the MP-2100 and the Elgin have a call of their own; every other model gets the MP-20 command.
TEST_P(AbreVinculadoPorModelo, OpensTheLinkedReceiptForTheCoupon) {
    // The first argument, "1", shows up in none of the expected calls. The amount and the coupon
    // number change places on the way: passed as "000123", "12,50", they reach the library as
    // "12,50", "000123" after "TEF".
    executa([this] {
        prg.AbreComprovanteNaoFiscalVinculado(QStringLiteral("1"), QStringLiteral("000123"),
                                              QStringLiteral("12,50"));
    });
}

// The MP-20 command carries only "TEF", without coupon number or amount, and has no port set-up
// before it, unlike the commands that print a line and close the receipt.
INSTANTIATE_TEST_SUITE_P(
    Modelos, AbreVinculadoPorModelo,
    ::testing::Values(Caso{"Bematech2100",
                           teBematech2100,
                           [](ecf::Gravador& g) {
                               // A reply of 1 counts as accepted on this library: the payment
                               // receipt below ends with Executed set when every call returns 1,
                               // whereas negative replies bring up a dialog.
                               g.padrao("Bematech_FI_AbreComprovanteNaoFiscalVinculado", 1);
                           },
                           {"Bematech_FI_AbreComprovanteNaoFiscalVinculado(\"TEF\", \"12,50\", \"000123\")"}},
                      Caso{"Elgin",
                           teElgin,
                           [](ecf::Gravador& g) { g.padrao("Elgin_AbreComprovanteNaoFiscalVinculado", 1); },
                           {"Elgin_AbreComprovanteNaoFiscalVinculado(\"TEF\", \"12,50\", \"000123\")"}},
                      Caso{"Bematech", teBematech, nada, {"FormataTX(\"\\x1b|66|TEF|\\x1b\")"}},
                      Caso{"None", teNone, nada, {"FormataTX(\"\\x1b|66|TEF|\\x1b\")"}},
                      Caso{"Sweda", teSweda, nada, {"FormataTX(\"\\x1b|66|TEF|\\x1b\")"}},
                      Caso{"Daruma2", teDaruma2, nada, {"FormataTX(\"\\x1b|66|TEF|\\x1b\")"}}),
    nomeDoCaso);

class UsaVinculadoPorModelo : public NaoFiscalTabela {};

TEST_P(UsaVinculadoPorModelo, PrintsOneLine) {
    // Only the calls are compared here; what the method returns is checked by the separate tests
    // for a cut line and a refused line.
    executa([this] { prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("VIA DO CLIENTE")); });
}

// None and Sweda fall back to the MP-20 command when opening, yet send nothing for a line, so the
// fallback must not be carried over to this operation. For Daruma2 the list is spelled QStringList
// because a bare braced list cannot be an operand of +; statusDaruma adds the calls that follow
// the command, which the report tables do not expect.
INSTANTIATE_TEST_SUITE_P(
    Modelos, UsaVinculadoPorModelo,
    ::testing::Values(
        Caso{"Bematech",
             teBematech,
             nada,
             {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|67|VIA DO CLIENTE|\\x1b\")"}},
        Caso{"BematechII",
             teBematechII,
             nada,
             {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|67|VIA DO CLIENTE|\\x1b\")"}},
        Caso{"Schalter30", teSchalter30, nada, {"ecfImpLinha(\"VIA DO CLIENTE\")"}},
        Caso{"Daruma",
             teDaruma,
             nada,
             {"DAR_LinhaX(\"VIA DO CLIENTE\", \"1\")",
              QStringLiteral("DAR_Resposta(\"%1\", 99)").arg(brancos(100))}},
        Caso{"Daruma2", teDaruma2, nada,
             QStringList{"Daruma_FI_UsaComprovanteNaoFiscalVinculado(\"VIA DO CLIENTE\")"} + statusDaruma},
        Caso{"Elgin",
             teElgin,
             [](ecf::Gravador& g) { g.padrao("Elgin_UsaComprovanteNaoFiscalVinculado", 1); },
             {"Elgin_UsaComprovanteNaoFiscalVinculado(\"VIA DO CLIENTE\")"}},
        Caso{"Bematech2100",
             teBematech2100,
             [](ecf::Gravador& g) { g.padrao("Bematech_FI_UsaComprovanteNaoFiscalVinculado", 1); },
             {"Bematech_FI_UsaComprovanteNaoFiscalVinculado(\"VIA DO CLIENTE\")"}},
        Caso{"None", teNone, nada, {}}, Caso{"Sweda", teSweda, nada, {}},
        Caso{"SchalterSP", teSchalterSP, nada, {}}),
    nomeDoCaso);

class FechaVinculadoPorModelo : public NaoFiscalTabela {};

TEST_P(FechaVinculadoPorModelo, ClosesTheLinkedReceipt) {
    executa([this] { prg.FechaComprovanteNaoFiscalVinculado(); });
}

// The older Daruma closes with an empty first argument and then asks for the reply, as it does
// after a line. On the Schalter 3.0 the transaction has to end before the line feeds go out.
INSTANTIATE_TEST_SUITE_P(
    Modelos, FechaVinculadoPorModelo,
    ::testing::Values(
        Caso{"Bematech", teBematech, nada, {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|21|\\x1b\")"}},
        Caso{
            "Schalter30", teSchalter30, nada, {"ecfFimTransVinc(\"OPERADOR\", \"00\")", "ecfLineFeed(1, 5)"}},
        Caso{"Daruma",
             teDaruma,
             nada,
             {"DAR_FechaCupom(\"\", \"1\")", QStringLiteral("DAR_Resposta(\"%1\", 99)").arg(brancos(100))}},
        Caso{"Daruma2", teDaruma2, nada,
             QStringList{"Daruma_FI_FechaComprovanteNaoFiscalVinculado()"} + statusDaruma},
        Caso{"Elgin",
             teElgin,
             [](ecf::Gravador& g) { g.padrao("Elgin_FechaComprovanteNaoFiscalVinculado", 1); },
             {"Elgin_FechaComprovanteNaoFiscalVinculado()"}},
        // The library closes a linked receipt with its report-closing call.
        Caso{"Bematech2100",
             teBematech2100,
             [](ecf::Gravador& g) { g.padrao("Bematech_FI_FechaRelatorioGerencial", 1); },
             {"Bematech_FI_FechaRelatorioGerencial()"}},
        Caso{"None", teNone, nada, {}}, Caso{"Sweda", teSweda, nada, {}}, Caso{"Yanco", teYanco, nada, {}}),
    nomeDoCaso);

// The Schalter 3.0 prints at most 48 characters of a line.
TEST_F(NaoFiscalTest, Schalter30CutsALinkedReceiptLineTo48Characters) {
    prg.SetECFModel(teSchalter30);
    // 60 characters, 48 a's and then 12 b's, so the cut shows exactly: one b in the log means it
    // came too late, and fewer than 48 a's means too early.
    const QString linha = QString(48, QLatin1Char('a')) + QString(12, QLatin1Char('b'));
    // Shortening the line is not a failure: the method still returns true.
    EXPECT_TRUE(prg.UsaComprovanteNaoFiscalVinculado(linha));
    EXPECT_EQ(chamadas(), QStringList({QStringLiteral("ecfImpLinha(\"%1\")").arg(QString(48, 'a'))}));
}

// The older Daruma's -1 shows its error code without the flag bit, and the reply is read all the same.
TEST_F(NaoFiscalTest, DarumaLineAndClosingErrorsShowTheCodeAndGoOn) {
    prg.SetECFModel(teDaruma);
    gravador().padrao("DAR_LinhaX", -1);
    gravador().padrao("DAR_FechaCupom", -1);
    // The reply is 0x20000005; with the flag bit 0x20000000 taken off, 5 is left, and the dialog
    // must read "Erro:5".
    gravador().padrao("DAR_Erro", 0x20000000 + 5);
    // Two answers are queued because the line and the closing each fail and each show a dialog of
    // their own.
    dialogs.answer(QStringLiteral("Erro:5"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Erro:5"), vcl::mrOk);
    prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("x"));
    prg.FechaComprovanteNaoFiscalVinculado();
    // Three calls for each operation: the refused command, DAR_Erro for the code, then
    // DAR_Resposta. An early return after the error would drop the third.
    EXPECT_EQ(chamadas(), QStringList({"DAR_LinhaX(\"x\", \"1\")", "DAR_Erro()",
                                       QStringLiteral("DAR_Resposta(\"%1\", 99)").arg(brancos(100)),
                                       "DAR_FechaCupom(\"\", \"1\")", "DAR_Erro()",
                                       QStringLiteral("DAR_Resposta(\"%1\", 99)").arg(brancos(100))}));
}

// A refused line is reported as not printed on the models whose check judges it.
TEST_F(NaoFiscalTest, RefusedLinkedReceiptLineReadsAsNotPrinted) {
    prg.SetECFModel(teBematech2100);
    // The MP-2100 turns -6 into a plain text, while the Elgin below puts the code in front of its
    // text, as in "Erro Nº -2". The expected dialogs differ for that reason.
    gravador().padrao("Bematech_FI_UsaComprovanteNaoFiscalVinculado", -6);
    dialogs.answer(QStringLiteral("Impressora Desligada ou Desconectada"), vcl::mrOk);
    EXPECT_FALSE(prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("x")));
    EXPECT_FALSE(prg.Executed());

    prg.SetECFModel(teElgin);
    gravador().padrao("Elgin_UsaComprovanteNaoFiscalVinculado", -2);
    dialogs.answer(QStringLiteral("Erro Nº -2 - Parâmetro inválido"), vcl::mrOk);
    EXPECT_FALSE(prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("x")));
    EXPECT_FALSE(prg.Executed());
}

// The operator confirms or corrects the coupon number before the Schalter opens the receipt.
TEST_F(NaoFiscalTest, AbreVinculadoSchalterAsksForTheCouponNumber) {
    // The calls expected are the Schalter's although the model is a Bematech: this method does not
    // choose by model.
    prg.SetECFModel(teBematech);
    // The operator types 000777 over the proposed 000123, and the typed number is the one that
    // must reach ecfInicCNFVinculado.
    dialogs.input(QStringLiteral("000777"), QStringLiteral("Entre com o Nro do Cupom Fiscal:"));
    EXPECT_TRUE(
        prg.AbreVinculadoSchalter(QStringLiteral("000123"), QStringLiteral("03"), QStringLiteral("1250")));
    EXPECT_EQ(chamadas(), QStringList({"ecfImpCab(0)", "ecfInicCNFVinculado(\"000777\", \"03\", \"1250\")"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, "Cupom Fiscal");
    // The number passed in is offered as the initial value, so accepting the input box unchanged
    // keeps it.
    EXPECT_EQ(dialogs.shown().at(0).value, "000123");

    // Empties the log so that index 1 below belongs to the second run; otherwise it would still
    // find the first run's call with 000777.
    limpa();
    // Cancelling does not call the opening off: the receipt is opened with the number passed in,
    // 000123.
    dialogs.cancelInput();
    prg.AbreVinculadoSchalter(QStringLiteral("000123"), QStringLiteral("03"), QStringLiteral("1250"));
    EXPECT_EQ(chamadas().value(1), "ecfInicCNFVinculado(\"000123\", \"03\", \"1250\")");
}

TEST_F(NaoFiscalTest, AbreVinculadoSchalterShowsEachErrorAndGoesOn) {
    dialogs.input(QStringLiteral("000123"));
    // The header fails first with 68, and the opening is still attempted and fails with 90. Hence
    // two dialogs, two logged calls and a false result.
    gravador().responde("ecfImpCab", 68);
    gravador().responde("ecfInicCNFVinculado", 90);
    dialogs.answer(QStringLiteral("Erro: 68"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Erro: 90"), vcl::mrOk);
    EXPECT_FALSE(
        prg.AbreVinculadoSchalter(QStringLiteral("000123"), QStringLiteral("03"), QStringLiteral("1250")));
    EXPECT_EQ(chamadas().size(), 2);
}

TEST_F(NaoFiscalTest, AbreVinculadoDarumaOpensOnDaruma32WhateverTheModel) {
    // Sweda is set on purpose: had the method followed the model, no Daruma_FI call would appear.
    prg.SetECFModel(teSweda);
    prg.AbreVinculadoDaruma(QStringLiteral("000123"), QStringLiteral("12,50"));
    EXPECT_EQ(chamadas(),
              QStringList{"Daruma_FI_AbreComprovanteNaoFiscalVinculado(\"TEF\", \"12,50\", \"000123\")"} +
                  statusDaruma);
}

// ---- Schalter non-fiscal coupon

// The whole coupon in order: header, start, the amount, eight lines cut to 40 (empty ones too), payment,
// end, line feeds.
TEST_F(NaoFiscalTest, CupomNaoFiscalSchalterPrintsTheWholeCoupon) {
    prg.SetECFModel(teElgin);
    // Only three of the eight entries are given; the other five are default-constructed empty
    // strings. The third has 50 characters, to be cut to 40.
    std::array<QString, 8> linhas{QStringLiteral("PARCELA 1"), QString(), QString(50, QLatin1Char('x'))};
    // The 2 ends up as the last argument of ecfVendaItem and the 7 as the last one of ecfLineFeed.
    prg.CupomNaoFiscalSchalter(QStringLiteral("1250"), 2, linhas, 7);
    QStringList esperado{"ecfImpCab(31)",
                         "ecfInicCupomNFiscal(1)",
                         "ecfVendaItem(\"VENDA\", \"1250\", 2)",
                         "ecfImpLinha(\"PARCELA 1\")",
                         "ecfImpLinha(\"\")",
                         QStringLiteral("ecfImpLinha(\"%1\")").arg(QString(40, 'x'))};
    // The five entries left unset still print, one empty ecfImpLinha each, which makes eight lines
    // with the three above.
    for (int i = 0; i < 5; ++i)
        esperado << "ecfImpLinha(\"\")";
    // The payment repeats the item's text and amount, "VENDA" and "1250", so both must change
    // together if the amount does.
    esperado << "ecfPagamento(0, \"VENDA\", \"1250\", 0)"
             << "ecfFimTrans(\"OPERADOR\")"
             << "ecfLineFeed(1, 7)";
    EXPECT_EQ(chamadas(), esperado);
}

TEST_F(NaoFiscalTest, CupomNaoFiscalSchalterWithoutFeedAndWithEveryStepFailing) {
    gravador().padrao("ecfImpCab", 98);
    gravador().padrao("ecfInicCupomNFiscal", 90);
    gravador().padrao("ecfVendaItem", 70);
    gravador().padrao("ecfPagamento", 86);
    // Each step puts its own label before the code, so the four dialogs, queued in the order of
    // the steps, also show which step failed.
    dialogs.answer(QStringLiteral("Imprimir Cabecalho Erro: 98"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Iniciar Cupom Nao Fiscal Erro: 90"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Venda Item Erro: 70"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Pagamento Erro: 86"), vcl::mrOk);
    prg.CupomNaoFiscalSchalter(QStringLiteral("1250"), 2, {}, 0);
    // Thirteen calls: header, start, item, eight empty lines from the {} array, payment and end. A
    // feed of 0 sends no ecfLineFeed, and none of the four errors stops the sequence.
    EXPECT_EQ(chamadas().size(), 13);
    EXPECT_EQ(chamadas().last(), "ecfFimTrans(\"OPERADOR\")");
}

// ---- MP-2100 receipt of a payment

TEST_F(NaoFiscalTest, RecebimentoNaoFiscalBematechRunsItsFourCalls) {
    // Without a function name the reply holds for every call, so all four steps succeed and no
    // dialog needs an answer.
    gravador().padrao(1);
    prg.RecebimentoNaoFiscalBematech(QStringLiteral("03"), QStringLiteral("1.250,00"),
                                     QStringLiteral("PARCELA"));
    // The method and the amount go only to the second call and the message only to the last. The
    // opening gets three empty strings, and the closing starts with fixed zero amounts. The amount
    // keeps its thousands dot, "1.250,00".
    EXPECT_EQ(
        chamadas(),
        QStringList({"Bematech_FI_AbreRecebimentoNaoFiscalMFD(\"\", \"\", \"\")",
                     "Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(\"03\", \"1.250,00\")",
                     "Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(\"A\", \"%\", \"0,00\", \"0,00\")",
                     "Bematech_FI_FechaRecebimentoNaoFiscalMFD(\"PARCELA\")"}));
    EXPECT_TRUE(prg.Executed());
}

// An empty message closes with "**"; a failed step shows its text and the rest still runs.
TEST_F(NaoFiscalTest, RecebimentoNaoFiscalBematechEmptyMessageAndFailedStep) {
    gravador().padrao(1);
    // Overrides the general reply of 1 for the second step alone, so the two steps after it run as
    // accepted ones.
    gravador().responde("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD", -25);
    dialogs.answer(QStringLiteral("Totalizador não fiscal não programado."), vcl::mrOk);
    prg.RecebimentoNaoFiscalBematech(QStringLiteral("09"), QStringLiteral("10,00"), QString());
    EXPECT_EQ(chamadas().size(), 4);
    EXPECT_EQ(chamadas().last(), "Bematech_FI_FechaRecebimentoNaoFiscalMFD(\"**\")");
}

// ---- Non-fiscal receipt

class AbreNaoFiscalPorModelo : public NaoFiscalTabela {};

TEST_P(AbreNaoFiscalPorModelo, OpensTheReceipt) {
    executa([this] { prg.AbreComprovanteNaoFiscal(QStringLiteral("TEXTO"), QStringLiteral("Entrada")); });
}

// Models differ in how much of the two arguments they use. The MP-20 on Bematech sends only the
// text, with a line feed added; BematechII opens with command 66 and "Entrada", then prints the
// text with command 67, as in a linked receipt. Sweda and both Schalters send neither argument.
INSTANTIATE_TEST_SUITE_P(
    Modelos, AbreNaoFiscalPorModelo,
    ::testing::Values(Caso{"Bematech",
                           teBematech,
                           nada,
                           {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|20|TEXTO\\x0a|\\x1b\")"}},
                      Caso{"BematechII",
                           teBematechII,
                           nada,
                           {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|66|Entrada|\\x1b\")",
                            "IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|67|TEXTO|\\x1b\")"}},
                      Caso{"Sweda", teSweda, nada, {"Ordinal2(\"\\x1b.19}\")"}},
                      Caso{"None", teNone, nada, {}},
                      Caso{"SchalterSP", teSchalterSP, nada, {"ecfInicCupomNFiscal(1)"}},
                      Caso{"Schalter30", teSchalter30, nada, {"ecfInicCupomNFiscal(1)"}},
                      Caso{"Elgin", teElgin, nada, {}}, Caso{"Bematech2100", teBematech2100, nada, {}},
                      Caso{"Daruma2", teDaruma2, nada, {}}),
    nomeDoCaso);

// An MP-20 command carries at most 620 characters of text: a longer one goes whole, in pieces of whole
// 48-column rows (576 characters), the line feed after the last.
TEST_F(NaoFiscalTest, MP20SendsALongReceiptTextInPieces) {
    mp20();
    // 700 characters, over the limit of 620. The first piece takes 576, which is 12 rows of 48,
    // leaving 124: the last 44 a's and the 80 b's that make up resto.
    const QString texto = QString(620, QLatin1Char('a')) + QString(80, QLatin1Char('b'));
    const QString resto = QString(44, 'a') + QString(80, 'b');
    prg.SetECFModel(teBematech);
    EXPECT_TRUE(prg.AbreComprovanteNaoFiscal(texto, QStringLiteral("Entrada")));
    // Pieces sit at odd positions because IniPortaStr is logged before each command: 0 port, 1
    // first piece, 2 port, 3 the rest.
    EXPECT_EQ(chamadas().value(1), QStringLiteral("FormataTX(\"\\x1b|20|%1|\\x1b\")").arg(QString(576, 'a')));
    EXPECT_EQ(chamadas().value(3), QStringLiteral("FormataTX(\"\\x1b|20|%1\\x0a|\\x1b\")").arg(resto));
    limpa();
    prg.SetECFModel(teBematechII);
    prg.AbreComprovanteNaoFiscal(texto, QStringLiteral("PARCELA"));
    // On BematechII everything moves two places on, since the port set-up and command 66 with
    // "PARCELA" come first. The text follows at 3 and 5, and no line feed is added to its last
    // piece.
    EXPECT_EQ(chamadas().value(3), QStringLiteral("FormataTX(\"\\x1b|67|%1|\\x1b\")").arg(QString(576, 'a')));
    EXPECT_EQ(chamadas().value(5), QStringLiteral("FormataTX(\"\\x1b|67|%1|\\x1b\")").arg(resto));
}

TEST_F(NaoFiscalTest, YancoOpensWithCommand13AndClosesWith16WithoutReadingTheReply) {
    prg.SetECFModel(teYanco);
    yanco({"00"});
    EXPECT_TRUE(prg.AbreComprovanteNaoFiscal(QStringLiteral("TEXTO"), QStringLiteral("Entrada")));
    // Opening sends two commands, 13 and then 3; closing sends 16 alone.
    EXPECT_EQ(yancoEnviado(), QStringList({"13", "3"}));

    // Were the reply read, this refusal would clear Executed.
    yanco({"00", "41"});
    // Set by hand so that the final check means something: Executed starts out true and only a
    // reading of the refused reply could clear it.
    prg.SetExecuted(true);
    prg.FechaComprovanteNaoFiscal();
    EXPECT_EQ(yancoEnviado(), QStringList({"16"}));
    EXPECT_TRUE(prg.Executed());
}

// A receipt the Schalter refuses shows the code's text and reads as not opened.
TEST_F(NaoFiscalTest, SchalterRefusedReceiptReadsAsNotOpened) {
    prg.SetECFModel(teSchalter30);
    gravador().responde("ecfInicCupomNFiscal", 90);
    // Code 90 appears here with its text, "90:Cupom Fiscal aberto", whereas the calls made
    // specifically for the Schalter above show a bare "Erro: 90" or a step label. The wording
    // depends on the method as well as on the code.
    dialogs.answer(QStringLiteral("90:Cupom Fiscal aberto"), vcl::mrOk);
    EXPECT_FALSE(prg.AbreComprovanteNaoFiscal(QStringLiteral("TEXTO"), QStringLiteral("Entrada")));
    EXPECT_FALSE(prg.Executed());
}

class FechaNaoFiscalPorModelo : public NaoFiscalTabela {};

TEST_P(FechaNaoFiscalPorModelo, ClosesTheReceipt) {
    executa([this] { prg.FechaComprovanteNaoFiscal(); });
}

// The Schalter 3.0 sends nothing here, although closing a linked receipt takes it two calls.
// SchalterSP and Yanco are left out of the table because they need more than a comparison of calls
// and have tests of their own.
INSTANTIATE_TEST_SUITE_P(
    Modelos, FechaNaoFiscalPorModelo,
    ::testing::Values(
        Caso{"Bematech", teBematech, nada, {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|21|\\x1b\")"}},
        Caso{"BematechII", teBematechII, nada, {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|21|\\x1b\")"}},
        Caso{"Sweda", teSweda, nada, {"Ordinal2(\"\\x1b.12}\")"}}, Caso{"Schalter30", teSchalter30, nada, {}},
        Caso{"None", teNone, nada, {}}, Caso{"Elgin", teElgin, nada, {}}, Caso{"Epson", teEpson, nada, {}}),
    nomeDoCaso);

TEST_F(NaoFiscalTest, SchalterSPCannotCloseAReceiptInFiscalMode) {
    prg.SetECFModel(teSchalterSP);
    esperaInvalida([this] { prg.FechaComprovanteNaoFiscal(); },
                   QStringLiteral("Este Comando Não Pode Ser Executado em Modo Fiscal"));
    // The refusal has to come before anything is sent, so the log must still be empty after the
    // message.
    EXPECT_TRUE(chamadas().isEmpty());
}

} // namespace unidade_nao_fiscal_test
