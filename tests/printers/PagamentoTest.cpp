// Surcharge and discount on the subtotal, payments and closing of the coupon, on every printer model.
#include "CupomFixture.h"

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_pagamento_test {

using namespace printers;
using namespace cupomtest;
using rtl::Currency;

namespace {

// Carries the row type for the model tables. Each table derives an empty class of its own from it,
// because gtest ties the parameter rows to the suite class: without that, the rows of one table
// would also run through the test body of another.
template <typename Caso>
class PagamentoTabela : public CupomFixture, public ::testing::WithParamInterface<Caso> {};

// Opens the Sweda command strings expected below, which close with "}", as in ESC + ".12}".
const QString ESC = QString(QChar(27));

// The amounts the tests pass (5.5, 12.5, 1234.5 and whole numbers) have an exact binary form, so
// the conversion has nothing to round and the expected strings depend only on how the code under
// test formats them.
Currency valor(double v) {
    return Currency::fromDouble(v);
}

// One table row: a model and the exact calls it must receive. An empty chamadas is an expectation
// too: the model must be sent nothing.
struct Caso {
    const char* nome;
    TECFModel modelo;
    QStringList chamadas;
    // Read by the FechaCupom table alone. Rows that leave it at the default still assert something
    // there: that no Yanco fields were written for their model.
    QStringList yanco = {};
    QStringList st120 = {};
};

// Failures name the row, not its bytes.
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

// gtest appends this to the test's name, so a row's nome must be unique within its table and hold
// only letters, digits or underscores. Tables may share names, since their suite classes differ.
std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    return info.param.nome;
}

// The message lines of width w, one after the other.
QStringList fatias(const QString& texto, int quantas, int w) {
    // Takes exactly `quantas` pieces, whatever the length of the text. What lies beyond quantas *
    // w is left out: 8 pieces of 48 cover characters 0 to 383, so the last 16 of a 400-character
    // text are not in the result. A text that ends early gives a short piece, then empty ones.
    QStringList r;
    for (int i = 0; i < quantas; ++i)
        r << texto.mid(i * w, w);
    return r;
}

// For models that take the message as one call per line: each line becomes the only argument of
// its own call, in order. The Epson differs, taking its lines as the arguments of a single call.
QStringList comoChamadas(const char* funcao, const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas)
        r << C(funcao, {b(l)});
    return r;
}

// Longer than the 384 characters that eight lines of 48 hold, so a cut at the end of the message
// shows.
const QString M400 = mensagem(400);
// Four characters over the 496 that FechaCupom passes on, so the tables can tell a cut message
// from a whole one.
const QString M500 = mensagem(500);

} // namespace

// For scenarios that do not fit a table row: several calls in one test, a change of model midway,
// or scripted refusals.
class PagamentoTest : public CupomFixture {};

// ---- Surcharge or discount on the subtotal

class IniciaFechamentoPorModelo : public PagamentoTabela<Caso> {};

// A discount of 5.50: 550 cents to the Epson, Urano EFC and Sweda S7000/ST200, the amount to the MP-2100.
TEST_P(IniciaFechamentoPorModelo, SendsTheDiscount) {
    const Caso& caso = GetParam();
    modelo(caso.modelo);
    // The letter goes in lower case on purpose: the Sweda rows expect it raised to "D", while the
    // Bematech rows expect it unchanged. On the Epson it becomes the 1 in the third argument,
    // where a surcharge gives 0.
    prg.IniciaFechamentoCupom(QLatin1Char('d'), 5.5);
    // Compares the whole list in order, so an extra call fails as surely as a missing one.
    EXPECT_EQ(enviadas(), caso.chamadas);
}

// The older MP-20 row pads the cents to four digits: 5.50 becomes "0550". The last five models
// expect silence here, as their discount travels with other closing methods: FechaCupomSweda for
// teSweda, FechaCupomElginDaruma for teElgin, FechaCupom for teSchalterSP and teDaruma2.
INSTANTIATE_TEST_SUITE_P(
    Modelos, IniciaFechamentoPorModelo,
    ::testing::Values(
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Desconto_Acrescimo_Subtotal", {b("550"), 2, 1, 0}), estadoEpson()}},
        Caso{"Urano1EFC", teUrano1EFC, {C("DescontoSubtotal", {b("0"), b("DESCONTO"), b("550")})}},
        Caso{"Urano2EFC", teUrano2EFC, {C("DescontoSubtotal", {b("0"), b("DESCONTO"), b("550")})}},
        Caso{"Bematech2100",
             teBematech2100,
             {C("Bematech_FI_IniciaFechamentoCupom", {b("d"), b("$"), b("5,50")})}},
        Caso{"Bematech", teBematech, {C("IniPortaStr", {b("COM1")}), formataTX("|32|d|0550|")}},
        Caso{"SwedaS7000", teSwedaS7000, {C("ECF_IniciaFechamentoCupom", {b("D"), b("$"), b("550")})}},
        Caso{"SwedaST200", teSwedaST200, {C("ECF_IniciaFechamentoCupom", {b("D"), b("$"), b("550")})}},
        Caso{"None", teNone, {}}, Caso{"Sweda", teSweda, {}}, Caso{"SchalterSP", teSchalterSP, {}},
        Caso{"Elgin", teElgin, {}}, Caso{"Daruma2", teDaruma2, {}}),
    nomeDoCaso);

// Without an amount the Epson and Urano EFC send nothing; the MP-2100 and Sweda S7000 still send a zero.
TEST_F(PagamentoTest, ZeroSurchargeIsSentOnlyWhereThePathAlwaysSendsIt) {
    // Nothing is cleared between the models, so the single check after the loop covers all three.
    for (TECFModel m : {teEpson, teUrano1EFC, teUrano2EFC}) {
        prg.SetECFModel(m);
        prg.IniciaFechamentoCupom(QLatin1Char('a'), 0);
    }
    EXPECT_TRUE(chamadas().isEmpty());
    prg.SetECFModel(teBematech2100);
    prg.IniciaFechamentoCupom(QLatin1Char('a'), 0);
    prg.SetECFModel(teSwedaS7000);
    prg.IniciaFechamentoCupom(QLatin1Char('a'), 0);
    // Back to the Epson with a real amount: 1.25 goes out as "125", which shows that it was the
    // zero that kept it silent above, not the surcharge letter.
    prg.SetECFModel(teEpson);
    prg.IniciaFechamentoCupom(QLatin1Char('A'), 1.25);
    // The two zeros differ in form: the MP-2100 gets a decimal text, "0,00", and the S7000 gets
    // cents, "0". Calls from three model settings are in this list, in the order they were made.
    EXPECT_EQ(chamadas(), QStringList({C("Bematech_FI_IniciaFechamentoCupom", {b("a"), b("$"), b("0,00")}),
                                       C("ECF_IniciaFechamentoCupom", {b("A"), b("$"), b("0")}),
                                       C("EPSON_Fiscal_Desconto_Acrescimo_Subtotal", {b("125"), 2, 0, 0}),
                                       estadoEpson()}));
}

// ---- Payments

class FormaPagamentoPorModelo : public PagamentoTabela<Caso> {};

// 1,234.50 paid with "01Dinheiro" in each model's form.
TEST_P(FormaPagamentoPorModelo, SendsThePayment) {
    const Caso& caso = GetParam();
    modelo(caso.modelo);
    // The first two characters are the index of the form and the rest its description. Some models
    // need them apart (Urano1EFC gets "01" and "Dinheiro", the Epson only "1"), while others, such
    // as the MP-2100, take the string whole.
    prg.EfetuaFormaPagamento(QStringLiteral("01Dinheiro"), valor(1234.5));
    EXPECT_EQ(enviadas(), caso.chamadas);
}

// The same 1,234.50 in several scales and widths. The Epson gets thousandths, 1234.5 * 1000 =
// "1234500", with a 3 beside it, though its discount goes in hundredths with a 2. The older MP-20
// pads the cents to 14 digits. In the Sweda string, "10" and the index "01" are followed by 12
// digits, "000000123450". The two Schalter rows print the description alone, without the amount.
INSTANTIATE_TEST_SUITE_P(
    Modelos, FormaPagamentoPorModelo,
    ::testing::Values(
        Caso{"SwedaS7000",
             teSwedaS7000,
             {C("ECF_EfetuaFormaPagamentoDescricaoForma", {b("01Dinheiro"), b("123450"), 0})}},
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Pagamento", {b("1"), b("1234500"), 3, b(""), b("")}), estadoEpson()}},
        Caso{"Urano1EFC", teUrano1EFC, {C("Pagamento", {b("01"), b("Dinheiro"), b("123450"), b("1")})}},
        Caso{"Urano2EFC", teUrano2EFC, {C("Pagamento", {b("00"), b("R$"), b("123450"), b("0")})}},
        Caso{"Bematech2100",
             teBematech2100,
             {C("Bematech_FI_EfetuaFormaPagamento", {b("01Dinheiro"), b("1.234,50")})}},
        Caso{"Daruma",
             teDaruma,
             {C("DAR_DescFormPag", {b("A"), b("123450"), b("01Dinheiro"), b("1")}), respostaDaruma()}},
        Caso{"Daruma2", teDaruma2,
             QStringList{C("Daruma_FI_EfetuaFormaPagamento", {b("01Dinheiro"), b("1.234,50")})} +
                 retornoDaruma()},
        Caso{"Bematech",
             teBematech,
             {C("IniPortaStr", {b("COM1")}), formataTX("|33|01Dinheiro|00000000123450|")}},
        Caso{"Sweda", teSweda, {C("Ordinal2", {b(ESC + ".1001000000123450}")})}},
        Caso{"SchalterSP", teSchalterSP, {C("ecfImpLinha", {b("01Dinheiro")})}},
        Caso{"Schalter30", teSchalter30, {C("ecfImpLinha", {b("01Dinheiro")})}}, Caso{"None", teNone, {}},
        Caso{"Yanco", teYanco, {}}, Caso{"Elgin", teElgin, {}}, Caso{"Urano", teUrano, {}},
        Caso{"SwedaST120", teSwedaST120, {}}),
    nomeDoCaso);

// The MP-20 second generation pays on the index the printer hands back, with the description after a blank.
TEST_F(PagamentoTest, PaymentByIndexUsesThePrintersIndex) {
    prg.SetECFModel(teBematechII);
    // Scripts what the printer writes into the first argument of Le_Variaveis. The blanks around
    // 05 check that the index is trimmed before use.
    gravador().preenche("Le_Variaveis", 0, QByteArray("  05  "));
    prg.FormaPagamentoIndice(QStringLiteral("07"), QStringLiteral("Cartão"), valor(25));
    // The index passed in is "07", but the payment command must carry "05", the one read back, so
    // the reading has to come between commands 71 and 72. A zero surcharge goes first to start the
    // closing, and 25.00 travels as "2500". The 3000 blanks are the buffer handed over for the
    // answer.
    EXPECT_EQ(chamadas(), QStringList({formataTX("|32|A|0000|"), formataTX("|71|TEF|"),
                                       C("Le_Variaveis", {b(brancos(3000))}), formataTX("|72|05|2500|"),
                                       formataTX("|34| Cartão|")}));
}

// An index outside 01 to 50 (or not a number) is refused before anything is sent; other models do nothing.
TEST_F(PagamentoTest, PaymentIndexOutOfRange) {
    prg.SetECFModel(teBematechII);
    // 00 and 51 are the nearest values outside each end of the range; "x" covers text that is not
    // a number.
    for (const char* indice : {"00", "51", "x"}) {
        try {
            prg.FormaPagamentoIndice(QString::fromLatin1(indice), QStringLiteral("TEF"), valor(1));
            // Reached only if the call returned normally. The failure does not stop the test, so
            // the remaining indexes are still tried.
            ADD_FAILURE() << "no exception for " << indice;
        } catch (const EInvalidEntry& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Indice da Forma de Pagamento Fora de Faixa (01 a 50)"));
        }
    }
    // The upper limit itself is valid. This payment does send commands, which is why the record is
    // cleared before the next check.
    EXPECT_NO_THROW(prg.FormaPagamentoIndice(QStringLiteral("50"), QStringLiteral("TEF"), valor(1)));
    limpa();
    prg.SetECFModel(teBematech);
    // 99 would be refused on teBematechII. On teBematech the range is not even checked: no
    // exception and no call.
    prg.FormaPagamentoIndice(QStringLiteral("99"), QStringLiteral("TEF"), valor(1));
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Ending the closing with the message

class TerminaFechamentoPorModelo : public PagamentoTabela<Caso> {};

// A 400-character message on each model, cut in the model's lines with nothing lost or repeated.
TEST_P(TerminaFechamentoPorModelo, SendsTheMessage) {
    const Caso& caso = GetParam();
    modelo(caso.modelo);
    prg.TerminaFechamentoCupom(M400);
    EXPECT_EQ(enviadas(), caso.chamadas);
}

// How much of the 400 characters goes out depends on the model: the S7000, MP-2100, older MP-20
// and Sweda take it whole, the ST200 303 characters, the Epson and Schalter 8 * 48 = 384,
// Urano1EFC 240 and Urano2EFC 168. On the Epson and Urano EFC the message must come before the
// call that closes the coupon, and the Urano EFC then feeds 6 or 10 lines by model.
INSTANTIATE_TEST_SUITE_P(
    Modelos, TerminaFechamentoPorModelo,
    ::testing::Values(
        Caso{"SwedaS7000", teSwedaS7000, {C("ECF_TerminaFechamentoCupom", {b(M400)})}},
        Caso{"SwedaST200", teSwedaST200, {C("ECF_TerminaFechamentoCupom", {b(M400.left(303))})}},
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Imprimir_Mensagem",
                [] {
                    // Built in a function called on the spot because the eight lines are eight
                    // arguments of one call, and the list has to be filled in a loop.
                    QVariantList l;
                    for (const QString& s : fatias(M400, 8, 48))
                        l << b(s);
                    return l;
                }()),
              estadoEpson(), C("EPSON_Fiscal_Fechar_Cupom", {1, 0}), estadoEpson()}},
        Caso{"Urano1EFC",
             teUrano1EFC,
             {C("Propaganda", {b("0"), b(M400.left(240))}), C("FechaCupom", {0}),
              C("AvancaLinhas", {b("6")})}},
        Caso{"Urano2EFC",
             teUrano2EFC,
             {C("Propaganda", {b("0"), b(M400.left(168))}), C("FechaCupom", {0}),
              C("AvancaLinhas", {b("10")})}},
        Caso{"Bematech2100", teBematech2100, {C("Bematech_FI_TerminaFechamentoCupom", {b(M400)})}},
        Caso{"Bematech", teBematech, {C("IniPortaStr", {b("COM1")}), formataTX("|34|" + M400 + "|")}},
        Caso{"Sweda", teSweda, {C("Ordinal2", {b(ESC + ".120" + M400 + "}")})}},
        Caso{"SchalterSP", teSchalterSP,
             QStringList{C("ecfLineFeed", {1, 1})} + comoChamadas("ecfImpLinha", fatias(M400, 8, 48))},
        Caso{"Schalter30", teSchalter30,
             QStringList{C("ecfLineFeed", {1, 1})} + comoChamadas("ecfImpLinha", fatias(M400, 8, 48))},
        Caso{"None", teNone, {}}, Caso{"Elgin", teElgin, {}}, Caso{"Daruma", teDaruma, {}}),
    nomeDoCaso);

// The Epson message: eight lines of 48, each starting where the one before ended (character 193 included).
TEST_F(PagamentoTest, EpsonMessageLinesFollowEachOther) {
    prg.SetECFModel(teEpson);
    prg.TerminaFechamentoCupom(M400);
    QString junto;
    // The first recorded call is the message; its arguments are the printed lines. Each must fit
    // in 48 bytes, and the Western code page uses one byte per character.
    for (const QVariant& a : gravador().registro().first().argumentos) {
        EXPECT_LE(a.toByteArray().size(), 48);
        junto += win::fromWestern(a.toByteArray());
    }
    // Joining the lines exposes a character dropped or doubled where two of them meet, which
    // checking the widths alone would miss. The limit is 8 * 48 = 384.
    EXPECT_EQ(junto, M400.left(384));
}

// A starred message on the Epson: five lines of 48 with nothing skipped, then three empty lines.
TEST_F(PagamentoTest, EpsonStarredMessage) {
    prg.SetECFModel(teEpson);
    prg.TerminaFechamentoCupom("*" + M400);
    QStringList l;
    for (const QVariant& a : gravador().registro().first().argumentos)
        l << win::fromWestern(a.toByteArray());
    // The star is only a marker and is not printed: the first line starts with the message's own
    // first character. Five lines hold 240 characters, and the three empty ones keep the call at
    // its eight arguments.
    EXPECT_EQ(l, fatias(M400, 5, 48) + QStringList(3, QString()));
}

// The ST200: a plain message keeps its 49th character; a starred one is padded to 336 and signed.
TEST_F(PagamentoTest, SwedaST200Message) {
    prg.SetECFModel(teSwedaST200);
    // Sixty characters, so that the text runs past position 48 and a loss at that boundary would
    // show.
    prg.TerminaFechamentoCupom(M400.left(60));
    prg.TerminaFechamentoCupom("*" + M400);
    // The starred text keeps 255 characters and gets 81 blanks, 255 + 81 = 336, so the signature
    // line starts at a fixed place however long the message is. The star itself is not sent.
    EXPECT_EQ(chamadas(),
              QStringList({C("ECF_TerminaFechamentoCupom", {b(M400.left(60))}),
                           C("ECF_TerminaFechamentoCupom",
                             {b(M400.left(255) + brancos(81) + "ASSINATURA:___________________")})}));
}

// ---- One-call closing

class FechaCupomPorModelo : public PagamentoTabela<Caso> {};

// Discount 5.50, 100.00 paid, a 500-character message (cut to 496).
TEST_P(FechaCupomPorModelo, ClosesTheCoupon) {
    const Caso& caso = GetParam();
    modelo(caso.modelo);
    // The amount paid comes before the discount. Both are Currency, so swapping them would
    // compile; the distinct values 100 and 5.5 make such a swap fail in the table.
    prg.FechaCupom(QLatin1Char('d'), M500, valor(100), valor(5.5));
    EXPECT_EQ(enviadas(), caso.chamadas);
    // The Yanco row expects no library calls; its closing is checked through the fields it writes
    // instead.
    EXPECT_EQ(yancoCampos(), caso.yanco);
}

// Amounts are zero-padded by model: 14 digits on the older MP-20, 10 on the Schalter, so 5.50 is
// "0000000550" there. The Schalter 3.0 prints lines of 40 where the SP prints 48, so eight lines
// carry 320 characters against 384. Models with an empty row, such as Sweda and Elgin, are closed
// by their family methods, tested further down.
INSTANTIATE_TEST_SUITE_P(
    Modelos, FechaCupomPorModelo,
    ::testing::Values(
        Caso{"SwedaS7000",
             teSwedaS7000,
             {C("ECF_FechaCupom",
                {b("DINHEIRO"), b("D"), b("$"), b("5,50"), b("100,00"), b(M500.left(496))})}},
        Caso{"Bematech2100",
             teBematech2100,
             {C("Bematech_FI_FechaCupom",
                {b("A VISTA"), b("d"), b("$"), b("5,50"), b("100,00"), b(M500.left(496))})}},
        Caso{"Daruma",
             teDaruma,
             {C("DAR_Subtotal", {b("1")}), respostaDaruma(),
              C("DAR_DescFormPag", {b("A"), b("10000"), b("TOTAL"), b("1")}), respostaDaruma(),
              C("DAR_FechaCupom", {b(M500.left(496)), b("1")}), respostaDaruma()}},
        Caso{"Daruma2", teDaruma2,
             QStringList{C("Daruma_FI_IniciaFechamentoCupom", {b("D"), b("$"), b("5,50")})} +
                 retornoDaruma()},
        Caso{"Bematech",
             teBematech,
             {C("IniPortaStr", {b("COM1")}),
              formataTX("|10|xxxx|00000000010000|d|00000000000550|" + M500.left(496) + "|\\xff|")}},
        Caso{"None", teNone, {}}, Caso{"Sweda", teSweda, {}},
        Caso{"SchalterSP", teSchalterSP,
             QStringList{
                 C("ecfSubTotal"), C("ecfCancAcresDescSubTotal", {0, 0, b("DESCONTO"), b("0000000550")}),
                 C("ecfPagCancPag", {0, b("VALOR PAGO"), b("0000010000"), 0, 0}), C("ecfLineFeed", {1, 1})} +
                 comoChamadas("ecfImpLinha", fatias(M500, 8, 48)) +
                 QStringList{C("ecfFimTrans", {b(" ")}), C("ecfLineFeed", {1, 8})}},
        Caso{"Schalter30", teSchalter30,
             QStringList{C("ecfSubTotal"),
                         C("ecfCancAcresDescSubTotal", {0, 0, b("DESCONTO"), b("0000000550")}),
                         C("ecfPagamento", {0, b("00"), b("0000010000"), 0}), C("ecfLineFeed", {1, 1})} +
                 comoChamadas("ecfImpLinha", fatias(M500, 8, 40)) +
                 QStringList{C("ecfFimTrans", {b(" ")}), C("ecfLineFeed", {1, 8})}},
        Caso{"Yanco", teYanco, {}, {"16", "00" + M500.left(496)}}, Caso{"Elgin", teElgin, {}},
        // The models whose libraries close in three steps: discount, payment in the first form, message.
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Desconto_Acrescimo_Subtotal", {b("550"), 2, 1, 0}), estadoEpson(),
              C("EPSON_Fiscal_Pagamento", {b("1"), b("100000"), 3, b(""), b("")}), estadoEpson(),
              C("EPSON_Fiscal_Imprimir_Mensagem",
                [] {
                    // The message is first cut to 496 and then to the eight lines the Epson
                    // prints, 384 characters, so its last 112 do not go out.
                    QVariantList l;
                    for (const QString& s : fatias(M500.left(496), 8, 48))
                        l << b(s);
                    return l;
                }()),
              estadoEpson(), C("EPSON_Fiscal_Fechar_Cupom", {1, 0}), estadoEpson()}},
        Caso{"Urano1EFC",
             teUrano1EFC,
             {C("DescontoSubtotal", {b("0"), b("DESCONTO"), b("550")}),
              C("Pagamento", {b("00"), b(""), b("10000"), b("1")}),
              C("Propaganda", {b("0"), b(M500.left(240))}), C("FechaCupom", {0}),
              C("AvancaLinhas", {b("6")})}},
        Caso{"Urano2EFC",
             teUrano2EFC,
             {C("DescontoSubtotal", {b("0"), b("DESCONTO"), b("550")}),
              C("Pagamento", {b("00"), b("R$"), b("10000"), b("0")}),
              C("Propaganda", {b("0"), b(M500.left(168))}), C("FechaCupom", {0}),
              C("AvancaLinhas", {b("10")})}}),
    nomeDoCaso);

// The MP-20 pair: "A" and "D" carry a percentage in hundredths; another Tipo is refused before sending.
TEST_F(PagamentoTest, MP20PercentageAndUnknownTipo) {
    modelo(teBematech);
    EXPECT_TRUE(prg.FechaCupom(QLatin1Char('A'), QStringLiteral("Obrigado"), valor(100), valor(5.5)));
    // The layout changes with Tipo. For "A" the 5.5 sits in the four-digit field, as "0550",
    // before the amount paid. For "d", in the table above, that field holds "xxxx" and the
    // discount follows the letter in 14 digits.
    EXPECT_EQ(chamadas().last(), formataTX("|10|0550|00000000010000|A|Obrigado|\\xff|"));
    limpa();
    EXPECT_THROW(prg.FechaCupom(QLatin1Char('x'), QStringLiteral("Obrigado"), valor(100), valor(5.5)),
                 EInvalidEntry);
    // The refusal has to come before the first command, so that an unknown Tipo leaves the printer
    // untouched.
    EXPECT_TRUE(chamadas().isEmpty());
}

// A short message is one line; a longer one is cut into the model's widths, nothing lost.
TEST_F(PagamentoTest, SchalterMessageLines) {
    // Widths expected for each length. The 48-character case is the exact fit: it must give one
    // line, with no empty second one. On the 3.0, 100 characters split as 40 + 40 + 20.
    struct {
        TECFModel modelo;
        int tamanho;
        QList<int> larguras;
    } casos[] = {{teSchalterSP, 30, {30}},
                 {teSchalter30, 30, {30}},
                 {teSchalterSP, 48, {48}},
                 {teSchalterSP, 100, {48, 48, 4}},
                 {teSchalter30, 100, {40, 40, 20}}};
    for (const auto& c : casos) {
        modelo(c.modelo);
        limpa();
        const QString m = mensagem(c.tamanho);
        prg.FechaCupom(QLatin1Char('a'), m, valor(10), valor(0));
        QStringList esperado;
        int pos = 0;
        for (int w : c.larguras) {
            esperado << C("ecfImpLinha", {b(m.mid(pos, w))});
            pos += w;
        }
        // The closing also sends payment, feed and end calls, so only the printed lines are kept.
        // The opening parenthesis in the prefix stops a function with a longer name from matching.
        QStringList linhas;
        for (const QString& ch : chamadas())
            if (ch.startsWith(QLatin1String("ecfImpLinha("))) linhas << ch;
        EXPECT_EQ(linhas, esperado) << c.tamanho;
    }
}

// A surcharge on the Schalter is "ACRÉSCIMO"; a refused payment stops before the message; a refused end of
// the transaction feeds no paper.
TEST_F(PagamentoTest, SchalterSurchargeAndRefusals) {
    modelo(teSchalterSP);
    prg.FechaCupom(QLatin1Char('a'), QStringLiteral("Obrigado"), valor(10), valor(1));
    // Index 1, because ecfSubTotal is called first. The leading 1 marks a surcharge, where a
    // discount sends 0.
    EXPECT_EQ(chamadas()[1], C("ecfCancAcresDescSubTotal", {1, 0, b("ACRÉSCIMO"), b("0000000100")}));

    limpa();
    // Scripts a refusal with code 86, which must reach the user as the dialog answered on the next
    // line.
    gravador().responde("ecfPagCancPag", 86);
    dialogs.answer(QStringLiteral("86:Não houve pagamento"), vcl::mrOk);
    EXPECT_FALSE(prg.FechaCupom(QLatin1Char('d'), QStringLiteral("Obrigado"), valor(10), valor(0)));
    // With a zero discount there is no subtotal step, so the payment is the first call. Once it is
    // refused it must also be the last: no feed, no message and no end of transaction.
    EXPECT_EQ(chamadas(), QStringList({C("ecfPagCancPag", {0, b("VALOR PAGO"), b("0000001000"), 0, 0})}));
    EXPECT_FALSE(prg.Executed());

    limpa();
    gravador().responde("ecfFimTrans", 118);
    dialogs.answer(QStringLiteral("118:Pagamento incompleto"), vcl::mrOk);
    EXPECT_FALSE(prg.FechaCupom(QLatin1Char('d'), QStringLiteral("Obrigado"), valor(10), valor(0)));
    // The payment went through this time. A good closing ends with a feed of eight lines after
    // ecfFimTrans, so finding ecfFimTrans last shows that the feed was left out.
    EXPECT_EQ(chamadas().last(), C("ecfFimTrans", {b(" ")}));
}

// ---- Family closings

// Schalter family closing: the SP pays on credit terms; the 3.0 fills the form code and ends a "03" payment
// with a linked receipt.
TEST_F(PagamentoTest, SchalterFamilyClosing) {
    modelo(teSchalterSP);
    prg.FechaCupomSchalter(QLatin1Char('d'), QStringLiteral("Obrigado"), valor(20), valor(0),
                           QStringLiteral("1"));
    EXPECT_EQ(chamadas(), QStringList({C("ecfPrazoCancPrazo", {0, b(" "), b("0000002000"), 0, 0}),
                                       C("ecfLineFeed", {1, 1}), C("ecfImpLinha", {b("Obrigado")}),
                                       C("ecfFimTrans", {b(" ")}), C("ecfLineFeed", {1, 8})}));
    modelo(teSchalter30);
    limpa();
    prg.FechaCupomSchalter(QLatin1Char('d'), M500, valor(20), valor(0), QStringLiteral("0"));
    // The form "0" becomes code "02" on the 3.0, and "3" becomes "03" further down.
    EXPECT_EQ(chamadas().first(), C("ecfPagamento", {0, b("02"), b("0000002000"), 0}));
    // Skips the payment and the line feed to reach the eight message lines.
    EXPECT_EQ(chamadas().mid(2, 8), comoChamadas("ecfImpLinha", fatias(M500, 8, 40)));
    limpa();
    prg.FechaCupomSchalter(QLatin1Char('d'), QStringLiteral("Obrigado"), valor(20), valor(0),
                           QStringLiteral("3"));
    EXPECT_EQ(chamadas().first(), C("ecfPagamento", {0, b("03"), b("0000002000"), 0}));
    EXPECT_TRUE(chamadas().contains(C("ecfFimTransVinc", {b("OPERADOR"), b("01")})));
    // The linked ending replaces the plain one; sending both would end the transaction twice.
    EXPECT_FALSE(chamadas().contains(C("ecfFimTrans", {b(" ")})));
}

// The older Sweda sequence: surcharge, payment ("S" pays on the second form), message in parts of 40.
TEST_F(PagamentoTest, OlderSwedaClosingSequence) {
    prg.SetECFModel(teSweda);
    const QString m = mensagem(50);
    prg.FechaCupomSweda(QStringLiteral("a"), m, valor(100), valor(5.5), QStringLiteral("XY"),
                        QStringLiteral("S"));
    // The 50-character message becomes two parts of 40, the second with its 10 characters and 30
    // blanks. Each part has a "0" before it, and the extra text "XY" follows the last. In the
    // payment, "S" selects "02", and 100.00 is written in 12 digits.
    EXPECT_EQ(chamadas(),
              QStringList(
                  {C("Ordinal2", {b(ESC + ".1151000000000000550S}")}),
                   C("Ordinal2", {b(ESC + ".1002000000010000}")}),
                   C("Ordinal2", {b(ESC + ".12NN0" + m.left(40) + "0" + m.mid(40) + brancos(30) + "XY}")})}));
    limpa();
    prg.FechaCupomSweda(QStringLiteral("D"), QString(), valor(100), valor(5.5), QString(),
                        QStringLiteral("1"));
    // With no message and no extra text the last command shrinks to ".12}", without parts or
    // padding. The form "1" pays on "01".
    EXPECT_EQ(chamadas(), QStringList({C("Ordinal2", {b(ESC + ".03" + brancos(10) + "000000000550S}")}),
                                       C("Ordinal2", {b(ESC + ".1001000000010000}")}),
                                       C("Ordinal2", {b(ESC + ".12}")})}));
}

// The ST120 closes with commands; an empty form of payment pays with "01".
TEST_F(PagamentoTest, SwedaST120Closing) {
    // The listed values are the numbers of the four commands expected below, in the same order.
    modelo(teSwedaST120, {"55", "34", "06", "07"});
    EXPECT_FALSE(prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado"), valor(100), valor(5.5),
                                     QStringLiteral("T"), QString()));
    // The extra text "T" goes ahead of the message in the last command, parted from it by a line
    // end. Unlike the older Sweda, this model takes amounts as decimal text, "5,50" and "100,00".
    EXPECT_EQ(enviadas(), QStringList({st120("*55|5,50"), st120("*34|L1"), st120("*06|01|100,00"),
                                       st120("*07|T\r\nObrigado|2")}));
}

// The S7000 and ST200 close through CONVECF alone.
TEST_F(PagamentoTest, SwedaS7000FamilyClosingUsesOnlyConvecf) {
    prg.SetECFModel(teSwedaS7000);
    prg.FechaCupomSweda(QStringLiteral("d"), QStringLiteral("Obrigado"), valor(100), valor(5.5), QString(),
                        QStringLiteral("CARTAO"));
    // One call does the whole closing, with the last parameter passed on as the name of the form.
    // Comparing the full list also proves that none of the older Ordinal2 commands is sent.
    EXPECT_EQ(chamadas(), QStringList({C("ECF_FechaCupom", {b("CARTAO"), b("d"), b("$"), b("5,50"),
                                                            b("100,00"), b("Obrigado")})}));
}

// Elgin: discount, payment ("*A VISTA" when none is named) and the message cut to 384.
TEST_F(PagamentoTest, ElginClosing) {
    modelo(teElgin);
    // The method returns false even on this good closing, while Executed() below is true: the
    // outcome is to be read from Executed().
    EXPECT_FALSE(prg.FechaCupomElginDaruma(QStringLiteral("d"), M400, valor(1234.5), valor(5.5), QString()));
    // The letter is raised to "D", and the payment keeps its thousands point, "1.234,50". The last
    // 16 of the 400 characters are cut.
    EXPECT_EQ(chamadas(), QStringList({C("Elgin_AcrescimoDescontoSubtotalMFD", {b("D"), b("$"), b("5,50")}),
                                       C("Elgin_EfetuaFormaPagamento", {b("*A VISTA"), b("1.234,50")}),
                                       C("Elgin_TerminaFechamentoCupom", {b(M400.left(384))})}));
    EXPECT_TRUE(prg.Executed());
}

// A closing the Elgin refuses does not read as a closed coupon.
TEST_F(PagamentoTest, ElginRefusedClosingIsNotExecuted) {
    modelo(teElgin);
    // Only the last of the steps is refused, so the earlier ones succeeding must not leave
    // Executed() true.
    gravador().responde("Elgin_TerminaFechamentoCupom", -27);
    dialogs.answer(
        QStringLiteral("Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3)"),
        vcl::mrOk);
    prg.FechaCupomElginDaruma(QStringLiteral("d"), QStringLiteral("Obrigado"), valor(10), valor(0),
                              QString());
    EXPECT_FALSE(prg.Executed());
}

// The older Daruma: surcharge code 5, payment on form A, the message in its slip's lines with nothing lost.
TEST_F(PagamentoTest, DarumaClosingCashAndOtherForms) {
    // The width of each slip line by form of payment. The fourth line holds 47 characters, and for
    // form "2" the fifth holds only 39, so the slip carries 383 characters for cash and 374 for
    // the other form.
    struct {
        const char* forma;
        const char* letra;
        QList<int> larguras;
    } casos[] = {{"1", "A", {48, 48, 48, 47, 48, 48, 48, 48}}, {"2", "B", {48, 48, 48, 47, 39, 48, 48, 48}}};
    for (const auto& c : casos) {
        prg.SetECFModel(teDaruma);
        limpa();
        prg.FechaCupomElginDaruma(QStringLiteral("a"), M500, valor(100), valor(5.5),
                                  QString::fromLatin1(c.forma));
        QStringList partes;
        int pos = 0;
        for (int w : c.larguras) {
            partes << M500.mid(pos, w);
            pos += w;
        }
        // The lines travel as one argument joined by line feeds, and the 48 dashes take the place
        // of the form's description. Each command is followed by the reading of the printer's
        // answer.
        EXPECT_EQ(chamadas(),
                  QStringList({C("DAR_Totaliza", {b("5"), b("550"), b("1")}), respostaDaruma(),
                               C("DAR_Subtotal", {b("1")}), respostaDaruma(),
                               C("DAR_DescFormPag", {b(c.letra), b("10000"), b(QString(48, '-')), b("1")}),
                               respostaDaruma(), C("DAR_FechaCupom", {b(partes.join('\n')), b("1")}),
                               respostaDaruma()}))
            << c.forma;
        // The pieces follow one another without a gap, so the text sent is an unbroken start of
        // the message, up to the sum of the widths.
        EXPECT_EQ(partes.join(QString()), M500.left(pos));
    }
}

// An unknown Tipo on the older Daruma closes without surcharge or discount; empty lines are left out.
TEST_F(PagamentoTest, DarumaUnknownTipoAndShortMessage) {
    prg.SetECFModel(teDaruma);
    prg.FechaCupomElginDaruma(QStringLiteral("x"), QStringLiteral("Obrigado"), valor(10), valor(5.5),
                              QStringLiteral("1"));
    // The 5.50 passed in is dropped along with the unknown letter: both the code and the amount go
    // as "0".
    EXPECT_EQ(chamadas().first(), C("DAR_Totaliza", {b("0"), b("0"), b("1")}));
    EXPECT_EQ(chamadas().at(1), respostaDaruma());
    // The payment comes right after the first answer: without a surcharge or discount,
    // DAR_Subtotal is not sent in between.
    EXPECT_EQ(chamadas().at(2), C("DAR_DescFormPag", {b("A"), b("1000"), b(QString(48, '-')), b("1")}));
    EXPECT_TRUE(chamadas().contains(C("DAR_FechaCupom", {b("Obrigado"), b("1")})));
}

// The newer Daruma closes in one call with every text trimmed, but the message only at its end (its rows
// are laid out from its first column); "Dinheiro" when no form is named.
TEST_F(PagamentoTest, Daruma2Closing) {
    prg.SetECFModel(teDaruma2);
    prg.FechaCupomElginDaruma(QStringLiteral("d "), QStringLiteral(" Obrigado "), valor(1234.5), valor(5.5),
                              QString());
    // "d " loses its blank, while the message keeps the one in front and loses the one behind. The
    // amount paid keeps its thousands point.
    EXPECT_EQ(chamadas(), QStringList{C("Daruma_FI_FechaCupom", {b("Dinheiro"), b("d"), b("$"), b("5,50"),
                                                                 b("1.234,50"), b(" Obrigado")})} +
                              retornoDaruma());
}

// ---- Urano

TEST_F(PagamentoTest, UranoPaymentAndEndOfDocument) {
    prg.PagaCupomUrano(QStringLiteral("01"), QStringLiteral("DINHEIRO"), valor(12.5));
    prg.EncerraDocumentoUrano(QStringLiteral("Volte Sempre, Ação"));
    // Parameters are added one by one, used by the command that follows and then cleared; without
    // the clearing, those of PagaCupom would still be set when EncerraDocumento runs. The
    // promotional text loses its accents, "Ação" becoming "Acao", and a paper feed ends the
    // document.
    EXPECT_EQ(chamadas(),
              QStringList({C("DLLG2_AdicionaParam", {0, b("CodMeioPagamento"), b("01"), 4}),
                           C("DLLG2_AdicionaParam", {0, b("NomeMeioPagamento"), b("DINHEIRO"), 7}),
                           C("DLLG2_AdicionaParam", {0, b("Valor"), b("12,50"), 6}),
                           C("DLLG2_ExecutaComando", {0, b("PagaCupom")}), C("DLLG2_LimpaParams", {0}),
                           C("DLLG2_AdicionaParam", {0, b("Operador"), b("USUARIO"), 7}),
                           C("DLLG2_AdicionaParam", {0, b("TextoPromocional"), b("Volte Sempre, Acao"), 7}),
                           C("DLLG2_ExecutaComando", {0, b("EncerraDocumento")}), C("DLLG2_LimpaParams", {0}),
                           C("DLLG2_AdicionaParam", {0, b("Avanco"), b("200"), 10}),
                           C("DLLG2_ExecutaComando", {0, b("AvancaPapel")})}));
}

// A date in the Yanco closing message stays inside the message field.
TEST_F(PagamentoTest, YancoMessageWithSlashKeepsTheCommandWhole) {
    modelo(teYanco);
    prg.FechaCupom(QLatin1Char('d'), QStringLiteral("Volte em 14/12"), valor(10), valor(0));
    // The slash of the date becomes a dash, and the text is filled with blanks to 168. That is a
    // minimum width, not a cut: the FechaCupom table sends 496 characters in the same field.
    EXPECT_EQ(
        yancoCampos(),
        QStringList({"16", "00" + QStringLiteral("Volte em 14-12").leftJustified(168, QLatin1Char(' '))}));
}

} // namespace unidade_pagamento_test
