// Opening a coupon, selling an item, cancelling an item and the coupon, on every printer model.
#include "CupomFixture.h"
#include "NomeCaso.h"
#include "printers/ImpfiscInterno.h"

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_cupom_test {

using namespace printers;
using namespace cupomtest;
using rtl::Currency;

namespace {

// The tables derive a class each from this template instead of using it directly. GoogleTest joins
// tests and rows by fixture class, so if the opening and the sale shared one class, the rows of
// both tables would run through both tests.
template <typename Caso>
class CupomTabela : public CupomFixture, public ::testing::WithParamInterface<Caso> {};

// The Sweda commands in these tables start with this character, followed by a dot and a two-digit
// command number, and end with "}".
const QString ESC = QString(QChar(27));

// 35 characters, with accents.
const QString Descricao = QStringLiteral("Pão de açúcar integral fatiado 500g");
// The first 29 characters of Descricao: the cut falls inside "fatiado", so a field one character
// longer or shorter would not match.
const QString Desc29 = QStringLiteral("Pão de açúcar integral fatiad");
// The same cut for the models whose rows expect plain letters: the Epson, the Urano 1EFC and the
// Urano.
const QString Desc29SemAcento = QStringLiteral("Pao de acucar integral fatiad");

Currency valor(double v) {
    return Currency::fromDouble(v);
}

// The item the tables sell: a code with blanks around it, 1.5 x 12.34 (total 18.51), slot 01.
TItemCupom item() {
    // No discount and no description prefix are set here. Tests that need them change their own
    // copy, since the item is returned by value.
    TItemCupom i;
    i.Codigo = QStringLiteral(" 789 ");
    i.Descricao = Descricao;
    i.Aliquota = QStringLiteral("01");
    i.Quantidade = valor(1.5);
    i.PrecoUnitario = valor(12.34);
    return i;
}

// One row of a model table. Rows are filled by position, so one that gives st120 must also write
// out yanco, as in {st120("*01")}, {}, {"01"}. The calls in chamadas are compared whole and in
// order, and an empty list demands that nothing was called.
struct Caso {
    const char* nome;
    TECFModel modelo;
    QStringList chamadas;
    QStringList yanco = {}; // fields of the Yanco command files
    QStringList st120 = {}; // ST120 commands answered
};

// Failures name the row, not its bytes.
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

// The name becomes part of the GoogleTest test name, so within one table it must be unique and
// made only of letters, digits and underscores.
std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    return info.param.nome;
}

} // namespace

// Fixture for the tests that are not table rows: those that script a library's reply, run several
// steps or check an exception.
class CupomTest : public CupomFixture {};

// ---- Opening

class AbreCupomPorModelo : public CupomTabela<Caso> {};

// Each model opens its coupon with its own call or command and no consumer data.
TEST_P(AbreCupomPorModelo, SendsTheModelsOpening) {
    const Caso& caso = GetParam();
    // The ST120 answers go in together with the model, before the call under test, because that
    // printer replies while the command is being carried out.
    modelo(caso.modelo, caso.st120);
    prg.AbreCupom();
    // Both records are checked on each row: a model driven through library calls must leave no
    // Yanco fields, and the Yanco row must leave no library calls.
    EXPECT_EQ(enviadas(), caso.chamadas);
    EXPECT_EQ(yancoCampos(), caso.yanco);
}

// The expected lists hold the whole exchange, not just the opening command. The two Bematech rows
// begin with the opening of port COM1, and the Epson and Daruma rows end with the query that
// follows the command. The older Daruma row asks for a reply of 10 characters here, where its
// other tables use the default, because the opening's reply carries the coupon number. The Daruma2
// row joins two lists, since retornoDaruma() is a list itself.
INSTANTIATE_TEST_SUITE_P(
    Modelos, AbreCupomPorModelo,
    ::testing::Values(
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Abrir_Cupom", {b(""), b(""), b(""), b(""), 1}), estadoEpson()}},
        Caso{"Urano1EFC", teUrano1EFC, {C("ImprimeCabecalho")}},
        Caso{"Urano2EFC", teUrano2EFC, {C("ImprimeCabecalho")}},
        Caso{"SwedaS7000", teSwedaS7000, {C("ECF_AbreCupom", {0})}},
        Caso{"SwedaST200", teSwedaST200, {C("ECF_AbreCupom", {0})}},
        Caso{"SwedaST120", teSwedaST120, {st120("*01")}, {}, {"01"}},
        Caso{"Bematech2100", teBematech2100, {C("Bematech_FI_AbreCupom", {b("")})}},
        Caso{"Elgin", teElgin, {C("Elgin_AbreCupom", {b("")})}},
        Caso{"Urano",
             teUrano,
             {C("DLLG2_LimpaParams", {0}), C("DLLG2_AdicionaParam", {0, b("EnderecoConsumidor"), b(""), 7}),
              C("DLLG2_AdicionaParam", {0, b("IdConsumidor"), b(""), 7}),
              C("DLLG2_AdicionaParam", {0, b("NomeConsumidor"), b(""), 7}),
              C("DLLG2_ExecutaComando", {0, b("AbreCupomFiscal")})}},
        Caso{"Bematech", teBematech, {C("IniPortaStr", {b("COM1")}), formataTX("|00|")}},
        Caso{"BematechII", teBematechII, {C("IniPortaStr", {b("COM1")}), formataTX("|00|")}},
        Caso{"Daruma", teDaruma, {C("DAR_AbreCupomFiscal", {b("1")}), respostaDaruma(10)}},
        // The recording library answers 0, a refusal: no number is asked for a coupon not
        // opened (an accepted opening: Daruma2AsksTheCouponNumberAfterOpening).
        Caso{"Daruma2", teDaruma2, QStringList{C("Daruma_FI_AbreCupom", {b("")})} + retornoDaruma()},
        Caso{"None", teNone, {}}, Caso{"Sweda", teSweda, {C("Ordinal2", {b(ESC + ".17}")})}},
        Caso{"SchalterSP", teSchalterSP, {C("ecfImpCab", {0})}},
        Caso{"Schalter30", teSchalter30, {C("ecfImpCab", {0})}}, Caso{"Yanco", teYanco, {}, {"13", "0"}}),
    nomeDoCaso);

// The older Daruma library: the coupon number is characters 3 to 8 of the ten-character reply.
TEST_F(CupomTest, DarumaKeepsTheCouponNumberFromTheOpeningReply) {
    prg.SetECFModel(teDaruma);
    // The letters around the digits expose a wrong offset: starting one character early would give
    // "x00012", one late "00123y". The reply has to be in place before AbreCupom, which reads it.
    gravador().preenche("DAR_Resposta", 0, QByteArray("xx000123yy"));
    prg.AbreCupom();
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, QStringLiteral("000123"));
}

// The newer Daruma library is asked for the number right after an opening it accepted.
TEST_F(CupomTest, Daruma2AsksTheCouponNumberAfterOpening) {
    prg.SetECFModel(teDaruma2);
    // Changes the recorder's answer to 1, an acceptance; without this line the opening would count
    // as refused and the number would not be requested.
    gravador().padrao("Daruma_FI_AbreCupom", 1);
    gravador().preenche("Daruma_FI_RetornoImpressora", 0, 6); // after the opening
    gravador().preenche("Daruma_FI_RetornoImpressora", 0, 6); // after the number
    gravador().preenche("Daruma_FI_NumeroCupom", 0, QByteArray("004321"));
    prg.AbreCupom();
    EXPECT_TRUE(prg.Executed());
    QString coo;
    prg.NumeroCupom(coo);
    EXPECT_EQ(coo, QStringLiteral("004321"));
}

// The older Sweda refuses to open a second coupon: "CUPOM FISCAL ABERTO" with code 10, not executed.
TEST_F(CupomTest, SwedaReportsAnOpenCouponAndOtherRefusals) {
    QList<QPair<int, QString>> relatos;
    // Gathers the reports of all three openings in order. The accepted one must add none, which is
    // why the list is expected to hold exactly two at the end.
    prg.OnError = [&](int c, const QString& t) { relatos.append({c, t}); };
    prg.SetECFModel(teSweda);

    // The flag is set by hand before each opening, so a false afterwards can only come from that
    // opening and not from the one before it. In the accepted round it shows that the flag is not
    // cleared.
    prg.SetExecuted(true);
    // A reply starting with ".-" is a refusal and one starting with ".+" an acceptance. This text
    // is the one turned into code 10 and a message of its own.
    gravador().responde("Ordinal2", QByteArray(".-0001ERRO-OPERACAO NAO ENCERRADA"));
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());

    prg.SetExecuted(true);
    // Other refusals are reported with code 1 and the printer's own text, without the sign and the
    // four digits: ".-0002ERRO-SEM PAPEL" gives "ERRO-SEM PAPEL".
    gravador().responde("Ordinal2", QByteArray(".-0002ERRO-SEM PAPEL"));
    prg.AbreCupom();
    EXPECT_FALSE(prg.Executed());

    prg.SetExecuted(true);
    gravador().responde("Ordinal2", QByteArray(".+0000"));
    EXPECT_TRUE(prg.AbreCupom());
    EXPECT_TRUE(prg.Executed());

    // Stops the test here if a report is lacking, because the next two lines index into the list.
    ASSERT_EQ(relatos.size(), 2);
    EXPECT_EQ(relatos[0], qMakePair(10, QStringLiteral("CUPOM FISCAL ABERTO")));
    EXPECT_EQ(relatos[1], qMakePair(1, QStringLiteral("ERRO-SEM PAPEL")));
}

// A refused opening on a driver-library model does not read as an open coupon.
TEST_F(CupomTest, RefusedOpeningOnElginIsNotExecuted) {
    prg.SetECFModel(teElgin);
    gravador().responde("Elgin_AbreCupom", -5);
    // The answer is prepared beforehand because the message comes up inside AbreCupom, which
    // returns only once it has been dismissed.
    dialogs.answer(QStringLiteral("Erro Nº -5 - Erro ao abrir a porta de comunicação"), vcl::mrOk);
    EXPECT_FALSE(prg.AbreCupom());
    EXPECT_FALSE(prg.Executed());
}

// ---- Selling an item

class VendeItemPorModelo : public CupomTabela<Caso> {};

// 1.5 x 12.34 in slot 01 with two-decimal prices: the model's call with its code, description, quantity,
// price and tax code in the model's own forms.
TEST_P(VendeItemPorModelo, SendsTheItemInTheModelsForm) {
    const Caso& caso = GetParam();
    modelo(caso.modelo, caso.st120);
    // The item has no discount, so fdvalor has no effect on the amounts sent, and the rows with a
    // discount field expect zeros in it. The 2 is the number of price decimals.
    prg.VendeItem(item(), fdvalor, 2);
    EXPECT_EQ(enviadas(), caso.chamadas);
    EXPECT_EQ(yancoCampos(), caso.yanco);
}

// The code " 789 " shows how each model treats blanks. The Epson and Elgin get it untouched; the
// Urano 1EFC and Urano pad it with its blanks, eight zeros plus five characters; the Bematech,
// Sweda and Schalter trim first and pad to "0000000000789"; the ST120 fills with blanks instead.
// Amounts differ likewise: 1.5 goes as "1500" with a separate 3 for the decimals, as "1,500" or as
// "0001500". Models that want the item's total get 1.5 x 12.34 = 18.51, as "000001851" on the
// Schalter SP.
INSTANTIATE_TEST_SUITE_P(
    Modelos, VendeItemPorModelo,
    ::testing::Values(
        Caso{"Epson",
             teEpson,
             {C("EPSON_Fiscal_Vender_Item",
                {b(" 789 "), b(Desc29SemAcento), b("1500"), 3, b("UN"), b("1234"), 2, b("01"), 2}),
              estadoEpson()}},
        Caso{"Urano1EFC",
             teUrano1EFC,
             {C("VendaItem", {b("00000000 789 "), b(Desc29SemAcento), b("1,500"), b("1234,000"), b("01"),
                              b(""), b("0")})}},
        Caso{"SwedaST200",
             teSwedaST200,
             {C("ECF_VendeItem",
                {b("789"), b(Desc29), b("01"), b("F"), b("1,500"), 2, b("12,34"), b("D"), b("0000")})}},
        Caso{"SwedaST120",
             teSwedaST120,
             {st120("*02|1,500|          789|12,34|UN|01|" + Desc29)},
             {},
             {"02"}},
        Caso{"Bematech2100",
             teBematech2100,
             {C("Bematech_FI_VendeItem", {b("0000000000789"), b(Desc29), b("01"), b("F"), b("1,500"), 2,
                                          b("12,34"), b("%"), b("0")})}},
        Caso{"Elgin",
             teElgin,
             {C("Elgin_VendeItem", {b(" 789 "), b(" " + Descricao), b("01"), b("F"), b("1,500"), 2,
                                    b("12,34"), b("%"), b("0000")})}},
        Caso{"Urano",
             teUrano,
             {C("DLLG2_LimpaParams", {0}), C("DLLG2_AdicionaParam", {0, b("CodAliquota"), b("01"), 4}),
              C("DLLG2_AdicionaParam", {0, b("CodProduto"), b("00000000 789 "), 7}),
              C("DLLG2_AdicionaParam", {0, b("NomeProduto"), b(Desc29SemAcento), 7}),
              C("DLLG2_AdicionaParam", {0, b("PrecoUnitario"), b("12,34"), 6}),
              C("DLLG2_AdicionaParam", {0, b("Quantidade"), b("1,50"), 6}),
              C("DLLG2_AdicionaParam", {0, b("Unidade"), b("UN"), 7}),
              C("DLLG2_ExecutaComando", {0, b("VendeItem")})}},
        Caso{"Daruma",
             teDaruma,
             {C("DAR_Desc2Lin13Dig", {b("TA"), b("0000000000789"), b("0"), b("0"), b("1234"), b("1,500"),
                                      b("."), b(Desc29), b("1")}),
              respostaDaruma()}},
        Caso{"Daruma2", teDaruma2,
             QStringList{C("Daruma_FI_VendeItem", {b("00000000 789"), b(Descricao), b("01"), b("F"),
                                                   b("1,500"), 2, b("12,34"), b("$"), b("0,00")})} +
                 retornoDaruma()},
        Caso{"Bematech",
             teBematech,
             {C("IniPortaStr", {b("COM1")}),
              formataTX("|09|0000000000789|" + Desc29 + "|01|0001500|00001234|00000000|")}},
        Caso{"None", teNone, {}},
        Caso{"Sweda",
             teSweda,
             {C("Ordinal2", {b(ESC + ".010000000000789" + "0001500" + "000001234" + "000000001851" +
                               "Pão de açúcar integral f" + "T01}")})}},
        Caso{"SchalterSP",
             teSchalterSP,
             {C("ecfVendaItem",
                {b("0000000000789 Pão de açúcar integral 1,500 x     12,34"), b("000001851"), 1})}},
        Caso{"Schalter30",
             teSchalter30,
             {C("ecfVenda_Item", {b("0000000000789"), b(" Pão de açúcar integral "), b("0001"), b("500"),
                                  b("000001234"), 1})}},
        Caso{"Yanco",
             teYanco,
             {},
             {"14", "0000000000789Pão de açúcar integral fatiado0000123400001500000000018510010"}}),
    nomeDoCaso);

// The MP-20 pair: a whole quantity goes as four digits, a fractional one in thousandths; three-decimal
// prices use command 56, quantity always in thousandths and the price in thousandths.
TEST_F(CupomTest, MP20QuantityAndPriceForms) {
    modelo(teBematechII);
    TItemCupom i = item();
    i.Quantidade = valor(2);
    i.Aliquota = QStringLiteral("1");
    prg.VendeItem(i, fdvalor, 2);
    // The whole quantity 2 goes as "0002", while the table's 1.5 goes as "0001500". The
    // one-character tax code "1" is widened to "01".
    EXPECT_EQ(chamadas().last(), formataTX("|09|0000000000789|" + Desc29 + "|01|0002|00001234|00000000|"));
    EXPECT_TRUE(prg.Executed());

    i.PrecoUnitario = valor(1.234);
    prg.VendeItem(i, fdvalor, 3);
    // The price 1.234 in thousandths gives the same eight digits as 12.34 in cents, "00001234".
    // Only the command number, 56 instead of 09, tells the printer which scale applies, so number
    // and scale must change together.
    EXPECT_EQ(chamadas().last(), formataTX("|56|0000000000789|" + Desc29 + "|01|0002000|00001234|00000000|"));
}

// The Elgin sends the decimals it is given and the price with as many.
TEST_F(CupomTest, ElginThreeDecimalPrice) {
    modelo(teElgin);
    TItemCupom i = item();
    i.PrecoUnitario = valor(1.234);
    // The prefix is joined to the description with a blank. That blank stays when the prefix is
    // empty, which is why the Elgin row of the sale table expects " " before the description.
    i.PrefixoDescricao = QStringLiteral("PRE");
    prg.VendeItem(i, fdvalor, 3);
    EXPECT_EQ(chamadas(),
              QStringList({C("Elgin_VendeItem", {b(" 789 "), b("PRE " + Descricao), b("01"), b("F"),
                                                 b("1,500"), 3, b("1,234"), b("%"), b("0000")})}));
    EXPECT_TRUE(prg.Executed());
}

// The MP-2100's fields are its texts' bytes whatever the item: the code trimmed, cut to 20 and with "0" in
// front up to 13, the description cut to 29, the slot in two digits, the amounts with formata's pictures
// (rounded half away from zero, a minus only before a digit other than 0, formata's own text past 10^11).
struct CasoMP2100 {
    const char* nome;
    QString codigo;
    QString descricao;
    QString aliquota;
    // Whole numbers keep the rounding cases exact, which a double could not promise. Here 15000 is
    // 1.5, and 5 is 0.0005, half of the last digit shown with three decimals.
    qint64 quantidade; // in ten-thousandths
    // In ten-thousandths too, but shown with two decimals, so the half that decides the rounding
    // is 50, that is 0.005.
    qint64 preco;
};

void PrintTo(const CasoMP2100& caso, std::ostream* os) {
    *os << caso.nome;
}

// A class of its own because its rows are CasoMP2100, not Caso.
class CamposMP2100 : public CupomTabela<CasoMP2100> {};

TEST_P(CamposMP2100, SendsEachFieldAsItsText) {
    const CasoMP2100& caso = GetParam();
    modelo(teBematech2100);
    // Starts from the usual item and replaces the five fields under test; whatever else the item
    // holds stays as in the tables.
    TItemCupom i = item();
    i.Codigo = caso.codigo;
    i.Descricao = caso.descricao;
    i.Aliquota = caso.aliquota;
    i.Quantidade = Currency::fromTenThousandths(caso.quantidade);
    i.PrecoUnitario = Currency::fromTenThousandths(caso.preco);
    prg.VendeItem(i, fdvalor, 2);
    // Only a one-character slot gets a zero in front: "1" becomes "01", while "FF" and "T02" are
    // expected as they are.
    const QString slot = caso.aliquota.size() == 1 ? QLatin1Char('0') + caso.aliquota : caso.aliquota;
    // The expected code is built in the order trim, cut, pad. For "  12345678901234567890123 "
    // trimming leaves 23 digits and the cut keeps 20, to which nothing is added as they already
    // exceed 13. Cutting before trimming would keep two blanks and lose two digits. The amounts
    // are compared with what formata gives, so this test ties the call to formata and does not
    // check its pictures by themselves.
    EXPECT_EQ(chamadas(),
              QStringList(
                  {C("Bematech_FI_VendeItem",
                     {b(caso.codigo.trimmed().left(20).rightJustified(13, QLatin1Char('0'))),
                      b(caso.descricao.left(29)), b(slot), b("F"),
                      QVariant(interno::bytes(interno::formata(QStringLiteral("###0.000"), i.Quantidade))), 2,
                      QVariant(interno::bytes(interno::formata(QStringLiteral("###0.00"), i.PrecoUnitario))),
                      b("%"), b("0")})}));
}

// Rows sit on the edges of the rules. With three decimals -5 is a half and rounds to -0.001, while
// -4 rounds to zero and must lose its minus; -50 and -49 do the same for the price.
// 999'999'999'999'999 is 99,999,999,999.9999, just below 10^11, and still rounds up to it; the
// next row starts at 10^11 itself. In DescriptionCutInAPair 28 letters precede a character that
// takes two QChars, so the cut at 29 keeps only its first half. A blank code becomes thirteen
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Itens, CamposMP2100,
    ::testing::Values(
        CasoMP2100{"Usual", QStringLiteral(" 789 "), Descricao, QStringLiteral("01"), 15000, 123400},
        CasoMP2100{"CodeOfThirteen", QStringLiteral("7891234567890"), Desc29, QStringLiteral("T02"), 10000,
                   9900},
        CasoMP2100{"CodeOverTwenty", QStringLiteral("  12345678901234567890123 "), QStringLiteral("ab"),
                   QStringLiteral("1"), 10000, 10000},
        CasoMP2100{"CodeBlank", QStringLiteral("   "), QStringLiteral(""), QStringLiteral("FF"), 10000, 0},
        CasoMP2100{"CodeWithAccentsAndTabs", QStringLiteral("\tÁÇ 12\n"), QStringLiteral("Ação   "),
                   QStringLiteral("II"), 5, 50},
        CasoMP2100{"DescriptionCutInAPair", QStringLiteral("1"),
                   QStringLiteral("abcdefghijklmnopqrstuvwxyzab") + QString::fromUtf8("\xF0\x9F\x98\x80"),
                   QStringLiteral("01"), 4, 49},
        CasoMP2100{"HalvesAwayFromZero", QStringLiteral("2"), Descricao, QStringLiteral("01"), -5, -50},
        CasoMP2100{"NegativeShownAsZero", QStringLiteral("3"), Descricao, QStringLiteral("01"), -4, -49},
        CasoMP2100{"NegativeAmounts", QStringLiteral("4"), Descricao, QStringLiteral("01"), -12345, -1234567},
        CasoMP2100{"Zero", QStringLiteral("5"), Descricao, QStringLiteral("01"), 0, 0},
        CasoMP2100{"LastExactAmount", QStringLiteral("6"), Descricao, QStringLiteral("01"),
                   999'999'999'999'999LL, 999'999'999'999'950LL},
        CasoMP2100{"PastTheExactAmounts", QStringLiteral("7"), Descricao, QStringLiteral("01"),
                   1'000'000'000'000'000LL, -1'234'567'890'123'456'789LL},
        CasoMP2100{"LargeNegativeJustInside", QStringLiteral("8"), Descricao, QStringLiteral("01"),
                   -999'999'999'999'995LL, -999'999'999'999'949LL}),
    [](const ::testing::TestParamInfo<CasoMP2100>& info) { return std::string(info.param.nome); });

// ---- Tax codes

struct CasoAliquota {
    TECFModel modelo;
    const char* aliquota;
    // An int where the model takes the tax code as a number (the two Schalter) and bytes
    // elsewhere; the type also selects the comparison at the end of the test.
    QVariant enviado;
};

void PrintTo(const CasoAliquota& caso, std::ostream* os) {
    *os << "model " << int(caso.modelo) << ", " << caso.aliquota;
}

class AliquotaPorModelo : public CupomTabela<CasoAliquota> {};

// Each model maps the counter sale's tax code to its own.
TEST_P(AliquotaPorModelo, MapsTheTaxCode) {
    const CasoAliquota& caso = GetParam();
    modelo(caso.modelo);
    TItemCupom i = item();
    i.Aliquota = QString::fromLatin1(caso.aliquota);
    prg.VendeItem(i, fdvalor, 2);
    QVariant enviado;
    // Finds the tax code in what was sent, since each model carries it in another place. A model
    // added to the table needs a case here as well: without one enviado stays empty and reads as
    // no bytes or as 0.
    switch (caso.modelo) {
    case teEpson:
        enviado = argumento("EPSON_Fiscal_Vender_Item", 7);
        break;
    case teUrano1EFC:
    case teUrano2EFC:
        enviado = argumento("VendaItem", 4);
        break;
    case teUrano:
        // Taken by position because the Urano passes all its parameters through one function. Call
        // 0 clears the parameters, call 1 adds CodAliquota, and argument 2 of that call is the
        // value.
        enviado = gravador().registro().at(1).argumentos.at(2);
        break;
    case teDaruma:
        enviado = argumento("DAR_Desc2Lin13Dig", 0);
        break;
    case teSweda:
        // The tax code follows 69 bytes: 4 of escape and command, 13 of code, 7 of quantity, 9 of
        // price, 12 of total and 24 of description. The last byte, "}", is dropped. The count
        // holds because an accented letter takes one byte.
        enviado = argumento("Ordinal2", 0).toByteArray().mid(69).chopped(1);
        break;
    case teSchalterSP:
        enviado = argumento("ecfVendaItem", 2);
        break;
    case teSchalter30:
        enviado = argumento("ecfVenda_Item", 5);
        break;
    case teYanco:
        // Field 0 is the command number and field 1 the item: 13 characters of code, 30 of
        // description, 8 of price, 8 of quantity and 12 of total come to 71, then the two of the
        // tax code. In the sale table that total reads "000000018510", 18.51 with three decimals.
        enviado = win::toWestern(yancoCampos().value(1).mid(71, 2));
        break;
    case teBematech:
        // Sections count from the text before the first bar: 1 is the command, 2 the code, 3 the
        // description and 4 the tax code. A description holding a bar would shift them.
        enviado = win::toWestern(argumento("FormataTX", 0).toString().section('|', 4, 4));
        break;
    case teBematech2100:
        enviado = argumento("Bematech_FI_VendeItem", 2);
        break;
    default:
        break;
    }
    // The expected value decides how to compare, as a number for the Schalter and as bytes for the
    // rest, where padding counts: "I  " and "I   " are different answers.
    if (caso.enviado.typeId() == QMetaType::Int)
        EXPECT_EQ(enviado.toInt(), caso.enviado.toInt()) << caso.aliquota;
    else
        EXPECT_EQ(enviado.toByteArray(), caso.enviado.toByteArray()) << caso.aliquota;
}

// Codes are not mapped alike even on related models. "SR" becomes "10" on the Urano 1EFC but goes
// unchanged on the 2EFC. "II", "FF" and "NN" are 13, 12 and 14 on the Schalter SP but 17, 16 and
// 18 on the 30. Codes starting with "#" share the number of "NN" on the Schalter and Yanco, while
// the Urano sends "#1" as it is. The older Daruma puts "T" before a slot and turns "04" into "TD".
// A single digit is widened on the Yanco and Bematech, but not on the Sweda or Daruma.
INSTANTIATE_TEST_SUITE_P(
    Modelos, AliquotaPorModelo,
    ::testing::Values(
        CasoAliquota{teEpson, "II", QByteArray("I   ")}, CasoAliquota{teEpson, "FF", QByteArray("F   ")},
        CasoAliquota{teEpson, "NN", QByteArray("NS  ")}, CasoAliquota{teEpson, "SR", QByteArray("SR")},
        CasoAliquota{teEpson, "03", QByteArray("03")}, CasoAliquota{teUrano1EFC, "II", QByteArray("08")},
        CasoAliquota{teUrano1EFC, "FF", QByteArray("07")}, CasoAliquota{teUrano1EFC, "NN", QByteArray("09")},
        CasoAliquota{teUrano1EFC, "SR", QByteArray("10")}, CasoAliquota{teUrano2EFC, "SR", QByteArray("SR")},
        CasoAliquota{teUrano2EFC, "II", QByteArray("08")}, CasoAliquota{teUrano, "II", QByteArray("-3")},
        CasoAliquota{teUrano, "FF", QByteArray("-2")}, CasoAliquota{teUrano, "NN", QByteArray("-4")},
        CasoAliquota{teUrano, "#1", QByteArray("#1")}, CasoAliquota{teDaruma, "II", QByteArray("I  ")},
        CasoAliquota{teDaruma, "FF", QByteArray("F  ")}, CasoAliquota{teDaruma, "NN", QByteArray("N  ")},
        CasoAliquota{teDaruma, "T0", QByteArray("T0 ")}, CasoAliquota{teDaruma, "SR", QByteArray("TSR")},
        CasoAliquota{teDaruma, "1", QByteArray("T1")}, CasoAliquota{teDaruma, "04", QByteArray("TD")},
        CasoAliquota{teDaruma, "05", QByteArray("T05")}, CasoAliquota{teSweda, "01", QByteArray("T01")},
        CasoAliquota{teSweda, "1", QByteArray("T1")}, CasoAliquota{teSweda, "II", QByteArray("I  ")},
        CasoAliquota{teSchalterSP, "II", 13}, CasoAliquota{teSchalterSP, "FF", 12},
        CasoAliquota{teSchalterSP, "NN", 14}, CasoAliquota{teSchalterSP, "SR", 15},
        CasoAliquota{teSchalterSP, "#3", 14}, CasoAliquota{teSchalterSP, "T0", 0},
        CasoAliquota{teSchalterSP, "07", 7}, CasoAliquota{teSchalter30, "II", 17},
        CasoAliquota{teSchalter30, "FF", 16}, CasoAliquota{teSchalter30, "NN", 18},
        CasoAliquota{teSchalter30, "#9", 18}, CasoAliquota{teSchalter30, "11", 11},
        CasoAliquota{teYanco, "II", QByteArray("15")}, CasoAliquota{teYanco, "FF", QByteArray("14")},
        CasoAliquota{teYanco, "NN", QByteArray("16")}, CasoAliquota{teYanco, "#2", QByteArray("16")},
        CasoAliquota{teYanco, "1", QByteArray("01")}, CasoAliquota{teYanco, "SR", QByteArray("SR")},
        CasoAliquota{teBematech, "1", QByteArray("01")}, CasoAliquota{teBematech2100, "1", QByteArray("01")},
        CasoAliquota{teBematech2100, "FF", QByteArray("FF")}),
    [](const auto& info) {
        // The tax code passes through deTexto because it may hold "#", which a GoogleTest name
        // does not accept. Model and code together keep the names unique.
        return nome_caso::deModelo(info.param.modelo) + "_" + nome_caso::deTexto(info.param.aliquota);
    });

// A Schalter tax code that carries no number is refused before anything reaches the printer.
TEST_F(CupomTest, SchalterTaxCodeWithoutNumberIsRefused) {
    modelo(teSchalter30);
    TItemCupom i = item();
    // The Schalter SP maps this same code to 15; on the Schalter 30 it has no number.
    i.Aliquota = QStringLiteral("SR");
    EXPECT_THROW(prg.VendeItem(i, fdvalor, 2), EInvalidEntry);
    // Shows that the code is converted before the sale is sent, so a refusal leaves no item on the
    // printer.
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Item discounts

// The older Sweda sends the discount in cents after the item; without one, no second command.
TEST_F(CupomTest, SwedaItemDiscount) {
    modelo(teSweda);
    TItemCupom i = item();
    prg.VendeItem(i, fdvalor, 2);
    EXPECT_EQ(chamadas().size(), 1);
    i.Desconto = valor(1.25);
    // Empties the record, so the count of two below covers the second sale alone.
    limpa();
    prg.VendeItem(i, fdvalor, 2);
    ASSERT_EQ(chamadas().size(), 2);
    // 1.25 goes as 125 cents in twelve digits, after ten blanks.
    EXPECT_EQ(chamadas()[1], C("Ordinal2", {b(ESC + ".02" + brancos(10) + "000000000125}")}));
    // 10% of the 18.51 total.
    i.Desconto = valor(10);
    // 10% of 18.51 is 1.851, so 185 cents are expected: the percentage is turned into an amount
    // before sending, and this command carries no percentage.
    limpa();
    prg.VendeItem(i, fdPercent, 2);
    EXPECT_EQ(chamadas()[1], C("Ordinal2", {b(ESC + ".02" + brancos(10) + "000000000185}")}));
}

// The Schalter discounts an item only after the printer took it.
TEST_F(CupomTest, SchalterDiscountOnlyAfterTheItemIsAccepted) {
    modelo(teSchalterSP);
    TItemCupom i = item();
    i.Desconto = valor(0.5);
    prg.VendeItem(i, fdvalor, 2);
    ASSERT_EQ(chamadas().size(), 2);
    // 0.50 goes as 50 cents in nine digits.
    EXPECT_EQ(chamadas()[1], C("ecfDescItem", {0, b("Desconto:"), b("000000050")}));
    EXPECT_TRUE(prg.Executed());

    limpa();
    // The same item, discount included, is now refused by the printer. The single call counted
    // below is the sale itself, so no ecfDescItem followed.
    gravador().responde("ecfVendaItem", 94);
    dialogs.answer(QStringLiteral("94:Seleção de taxa inválida"), vcl::mrOk);
    EXPECT_FALSE(prg.VendeItem(i, fdvalor, 2));
    EXPECT_EQ(chamadas().size(), 1);
    EXPECT_FALSE(prg.Executed());
}

// The Yanco discount is command 18 after an accepted item.
TEST_F(CupomTest, YancoItemDiscount) {
    modelo(teYanco);
    TItemCupom i = item();
    i.Desconto = valor(2.5);
    EXPECT_TRUE(prg.VendeItem(i, fdvalor, 3));
    const QStringList campos = yancoCampos();
    // Two fields belong to the item command and four to the discount command that comes after it.
    ASSERT_EQ(campos.size(), 6);
    // The item ends with the slot "01" and one more digit, which is 1 for this three-decimal sale
    // and 0 for the two-decimal one in the sale table.
    EXPECT_TRUE(campos[1].endsWith(QLatin1String("011")));
    // 2.50 goes as 250 cents in twelve digits.
    EXPECT_EQ(campos.mid(2), QStringList({"18", "000000000250", "0000", "0"}));
}

// MP-20: the discount field in cents for an amount, in hundredths of a percent for a percentage.
TEST_F(CupomTest, MP20DiscountField) {
    modelo(teBematech);
    TItemCupom i = item();
    i.Desconto = valor(1.5);
    prg.VendeItem(i, fdvalor, 2);
    // The same 1.5 is sent in two widths: eight digits as 1.50 in money and, further down, four
    // digits as 1.50%.
    EXPECT_TRUE(chamadas().last().endsWith(QLatin1String("|00000150|\\x1b\")")));
    prg.VendeItem(i, fdPercent, 2);
    EXPECT_TRUE(chamadas().last().endsWith(QLatin1String("|0150|\\x1b\")")));
}

// A FormaDesconto out of the enumeration: the MP-20 refuses it before sending; the Schalter and the Yanco
// after the item was accepted, when there is a discount to give.
TEST_F(CupomTest, UnknownDiscountFormIsRefused) {
    // A value outside the two named forms, made by a cast. The message quotes it, hence the 2 at
    // its start.
    const auto forma = static_cast<TFormaDesconto>(2);
    const QString texto =
        QStringLiteral("2 Nao e um valor valido para FormaDesconto. Escolha entre fdvalor e fdPercent.");
    TItemCupom i = item();
    // The discount has to be other than zero, because the Schalter and the Yanco look at the form
    // only when there is one to give.
    i.Desconto = valor(1);

    modelo(teBematech);
    // Caught by hand rather than with EXPECT_THROW in order to compare the message; ADD_FAILURE
    // covers the path on which nothing is thrown.
    try {
        prg.VendeItem(i, forma, 2);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidEntry& e) {
        EXPECT_EQ(e.message(), texto);
    }
    EXPECT_TRUE(chamadas().isEmpty());

    modelo(teSchalterSP);
    EXPECT_THROW(prg.VendeItem(i, forma, 2), EInvalidEntry);
    // The one call is the item, already accepted when the exception comes: on this model the
    // exception does not mean that nothing was sold.
    EXPECT_EQ(chamadas().size(), 1);

    limpa();
    modelo(teYanco);
    EXPECT_THROW(prg.VendeItem(i, forma, 2), EInvalidEntry);
    // Two fields are the item command alone; the discount command 18 was not written.
    EXPECT_EQ(yancoCampos().size(), 2);
}

// ---- Cancelling an item

class CancelaItemPorModelo : public CupomTabela<Caso> {};

// Item 12: three digits on the Epson and Urano EFC, four on most, plain on the MP-2100.
TEST_P(CancelaItemPorModelo, SendsTheItemNumberInTheModelsWidth) {
    const Caso& caso = GetParam();
    modelo(caso.modelo, caso.st120);
    // Two digits make the padding visible: "012", "0012" or "12". The older Sweda, the Yanco and
    // the Urano throw here instead, and tests further down cover them.
    prg.CancelaItem(12);
    EXPECT_EQ(enviadas(), caso.chamadas);
}

// The Schalter rows expect the number twice, as the item to cancel and inside the text sent with
// it, with the same four digits in both.
INSTANTIATE_TEST_SUITE_P(
    Modelos, CancelaItemPorModelo,
    ::testing::Values(
        Caso{"Epson", teEpson, {C("EPSON_Fiscal_Cancelar_Item", {b("012")}), estadoEpson()}},
        Caso{"Urano1EFC", teUrano1EFC, {C("CancelaItem", {b("CANCELAMENTO"), b("012")})}},
        Caso{"Urano2EFC", teUrano2EFC, {C("CancelaItem", {b("CANCELAMENTO"), b("012")})}},
        Caso{"SwedaS7000", teSwedaS7000, {C("ECF_CancelaItemGenerico", {b("0012")})}},
        Caso{"SwedaST120", teSwedaST120, {st120("*05|0012")}, {}, {"05"}},
        Caso{"Bematech2100", teBematech2100, {C("Bematech_FI_CancelaItemGenerico", {b("12")})}},
        Caso{"Elgin", teElgin, {C("Elgin_CancelaItemGenerico", {b("0012")})}},
        Caso{"Daruma", teDaruma, {C("DAR_CancelaItem", {b("0012"), b("1")}), respostaDaruma()}},
        Caso{"Daruma2", teDaruma2,
             QStringList{C("Daruma_FI_CancelaItemGenerico", {b("0012")})} + retornoDaruma()},
        Caso{"None", teNone, {}},
        Caso{"Bematech", teBematech, {C("IniPortaStr", {b("COM1")}), formataTX("|31|0012|")}},
        Caso{"SchalterSP", teSchalterSP, {C("ecfCancItemDef", {b("0012"), b("CANCELADO ITEM 0012")})}},
        Caso{"Schalter30", teSchalter30, {C("ecfCancItemDef", {b("0012"), b("CANCELADO ITEM 0012")})}}),
    nomeDoCaso);

// Item numbers up to 9999 reach the MP-20 and Schalter; 10000 is refused before anything is sent.
TEST_F(CupomTest, ItemNumberLimitOnMP20AndSchalter) {
    // The number travels in four digits on these models, so 9999 is the largest that fits. The
    // loop tries both sides of that limit.
    for (TECFModel m : {teBematech, teSchalterSP, teSchalter30}) {
        modelo(m);
        limpa();
        EXPECT_NO_THROW(prg.CancelaItem(9999));
        EXPECT_FALSE(chamadas().isEmpty());
        // Drops the calls made for 9999, so the empty record below speaks for 10000 only.
        limpa();
        try {
            prg.CancelaItem(10000);
            ADD_FAILURE() << "no exception on model " << int(m);
        } catch (const EInvalidEntry& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Parametro invalido : 10000 Numero do Item deve ser inferior a 9999"));
        }
        EXPECT_TRUE(chamadas().isEmpty());
    }
}

// The older Sweda and the Yanco cannot cancel an item out of order.
TEST_F(CupomTest, SwedaAndYancoCannotCancelAnItem) {
    for (TECFModel m : {teSweda, teYanco}) {
        prg.SetECFModel(m);
        try {
            prg.CancelaItem(1);
            ADD_FAILURE() << "no exception on model " << int(m);
        } catch (const EInvalidEntry& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Este ECF Não Permite Cancelamento Aleatório de Itens"));
        }
    }
    // Checked once after the loop, as neither model may have sent anything before refusing.
    EXPECT_TRUE(chamadas().isEmpty());
}

// The Urano's library cancels no item: nothing is sent and the cancellation never reads as done (the screen
// would mark an item the printer still counts).
TEST_F(CupomTest, UranoCannotCancelAnItemAndSaysSo) {
    modelo(teUrano);
    // Opening a coupon first leaves Executed() true, so the false expected below must come from
    // the refused cancellation and not from a flag that was never set.
    prg.AbreCupom();
    ASSERT_TRUE(prg.Executed());
    limpa();
    try {
        prg.CancelaItem(1);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidEntry& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Este ECF Não Permite Cancelamento de Itens"));
    }
    EXPECT_FALSE(prg.Executed());
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Cancelling the coupon

class CancelaCupomPorModelo : public CupomTabela<Caso> {};

TEST_P(CancelaCupomPorModelo, SendsTheModelsCancellation) {
    const Caso& caso = GetParam();
    modelo(caso.modelo, caso.st120);
    // On the Urano and Schalter models the cancellation also feeds paper, so these rows expect
    // more than one command from a single call.
    prg.CancelaCupom();
    EXPECT_EQ(enviadas(), caso.chamadas);
    EXPECT_EQ(yancoCampos(), caso.yanco);
}

// The feed comes after the cancellation and its length depends on the model: 6 lines on the Urano
// 1EFC and 10 on the 2EFC, 7 on the Schalter SP and 8 on the 30. The Urano has to clear its
// parameters and add Avanco before it runs AvancaPapel.
INSTANTIATE_TEST_SUITE_P(
    Modelos, CancelaCupomPorModelo,
    ::testing::Values(
        Caso{"Epson", teEpson, {C("EPSON_Fiscal_Cancelar_Cupom"), estadoEpson()}},
        Caso{"Urano1EFC", teUrano1EFC, {C("CancelaCupom", {b("0"), 0}), C("AvancaLinhas", {b("6")})}},
        Caso{"Urano2EFC", teUrano2EFC, {C("CancelaCupom", {b("0"), 0}), C("AvancaLinhas", {b("10")})}},
        Caso{"SwedaS7000", teSwedaS7000, {C("CancelaVenda", {b("4")})}},
        Caso{"SwedaST200", teSwedaST200, {C("ECF_CancelaCupom")}},
        Caso{"SwedaST120", teSwedaST120, {st120("*08")}, {}, {"08"}},
        Caso{"Bematech2100", teBematech2100, {C("Bematech_FI_CancelaCupom")}},
        Caso{"Elgin", teElgin, {C("Elgin_CancelaCupom")}},
        Caso{"Urano",
             teUrano,
             {C("DLLG2_ExecutaComando", {0, b("CancelaCupom")}), C("DLLG2_LimpaParams", {0}),
              C("DLLG2_AdicionaParam", {0, b("Avanco"), b("200"), 10}),
              C("DLLG2_ExecutaComando", {0, b("AvancaPapel")})}},
        Caso{"Daruma", teDaruma, {C("DAR_CancelaDoc", {b("1")}), respostaDaruma()}},
        Caso{"Daruma2", teDaruma2, QStringList{C("Daruma_FI_CancelaCupom")} + retornoDaruma()},
        Caso{"Bematech", teBematech, {C("IniPortaStr", {b("COM1")}), formataTX("|14|")}},
        Caso{"Sweda", teSweda, {C("Ordinal2", {b(ESC + ".05}")})}},
        Caso{"SchalterSP", teSchalterSP, {C("ecfCancDoc", {b(" ")}), C("ecfLineFeed", {1, 7})}},
        Caso{"Schalter30", teSchalter30, {C("ecfCancDoc", {b(" ")}), C("ecfLineFeed", {1, 8})}},
        Caso{"Yanco", teYanco, {}, {"1E"}}, Caso{"None", teNone, {}}),
    nomeDoCaso);

// A cancellation the Schalter refuses feeds no paper.
TEST_F(CupomTest, SchalterRefusedCancellationFeedsNoPaper) {
    modelo(teSchalterSP);
    gravador().responde("ecfCancDoc", 91);
    dialogs.answer(QStringLiteral("91:Não há cupom a cancelar"), vcl::mrOk);
    prg.CancelaCupom();
    // The whole list is compared, so an ecfLineFeed after the refused ecfCancDoc would fail the
    // test.
    EXPECT_EQ(chamadas(), QStringList({C("ecfCancDoc", {b(" ")})}));
    EXPECT_FALSE(prg.Executed());
}

// A "/" in a description would cut the Yanco command into extra fields; it goes as "-".
TEST_F(CupomTest, YancoDescriptionWithSlashKeepsTheCommandWhole) {
    modelo(teYanco);
    TItemCupom i = item();
    i.Descricao = QStringLiteral("Arroz 5/1kg");
    prg.VendeItem(i, fdvalor, 2);
    const QStringList campos = yancoCampos();
    // Command number and item data make two fields; a slash left in the description would give a
    // third.
    ASSERT_EQ(campos.size(), 2);
    // The slash is replaced by one character, so the description keeps its length and its 30
    // places after the 13 of the code: 11 characters here and 19 blanks. Removing it instead would
    // also fit but change the text expected.
    EXPECT_EQ(campos[1].mid(13, 30), QStringLiteral("Arroz 5-1kg").leftJustified(30, QLatin1Char(' ')));
}

} // namespace unidade_cupom_test
