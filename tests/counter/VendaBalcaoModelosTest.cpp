// The same sale on printers of different families: each gets the item on its own tax code, and the routine
// that maps a product's tax to a printer code answers every model as the counter sale needs.
#include "VendaBalcaoFixture.h"

#include "counter/BemaVendRotinas.h"
#include "platform/ecf/Emulador.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "support/CaseName.h"

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

namespace vendabalcaotest {

namespace {

struct CasoModelo {
    const char* impressora;
    QStringList itens; // as the emulated printer keeps them
};

void PrintTo(const CasoModelo& c, std::ostream* os) {
    *os << c.impressora;
}

class VendaBalcaoModeloTest : public VendaBalcaoFixture, public ::testing::WithParamInterface<CasoModelo> {};

// A 7 % product (the printer's third rate) and an exempt one, typed and registered.
TEST_P(VendaBalcaoModeloTest, ItensNoCodigoDaImpressora) {
    parametros({{"IMPRESSORA", GetParam().impressora}});
    abreTela();
    ASSERT_FALSE(tela->ErroAliquotas) << dialogs.texts().join('|').toStdString();
    teclas(tela->Bbtn_abrir, "{F5}");
    ASSERT_EQ(cab("NRO_NOTA").toString().size(), 6);
    item("123", "2");
    item("1234", "0,5");
    EXPECT_EQ(itensImpressora(), GetParam().itens);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25", "2 001234 0,5 10 5"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 30.0);
}

INSTANTIATE_TEST_SUITE_P(
    Familias, VendaBalcaoModeloTest,
    ::testing::Values(CasoModelo{"Bematech 2100",
                                 {"0000000000123 T03 2 x 12.5", "0000000001234 I1 0.5 x 10"}},
                      CasoModelo{"Epson", {"000123 T03 2 x 12.5", "001234 I1 0.5 x 10"}},
                      CasoModelo{"Daruma2", {"0000000000123 T03 2 x 12.5", "0000000001234 I1 0.5 x 10"}},
                      CasoModelo{"Elgin", {"000123 T03 2 x 12.5", "001234 I1 0.5 x 10"}}),
    [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// ---- the tax code of a product per printer model

struct CasoAliquota {
    const char* impressora;
    const char* tributo;
    double icms;
    const char* codigo;
};

void PrintTo(const CasoAliquota& c, std::ostream* os) {
    *os << c.impressora << " " << c.tributo << " " << c.icms;
}

class CodigoAliquotaTest : public ::testing::TestWithParam<CasoAliquota> {};

TEST_P(CodigoAliquotaTest, CodigoPorModelo) {
    const printers::TTabelaAliquotas aliquotas{0, 18, 12, 17, 25, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const CasoAliquota& c = GetParam();
    EXPECT_EQ(counter::CodigoAliquotaCupom(QString::fromUtf8(c.tributo), c.icms, aliquotas,
                                           QString::fromUtf8(c.impressora)),
              QString::fromUtf8(c.codigo));
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, CodigoAliquotaTest,
    ::testing::Values(
        CasoAliquota{"Bematech", "Tributado", 17, "03"}, CasoAliquota{"Schalter", "Tributado", 17, "02"},
        CasoAliquota{"Schalter30", "Tributado", 17, "02"},
        CasoAliquota{"Sweda ST120", "Tributado", 17, "T17,00%"},
        CasoAliquota{"Daruma2", "Tributado", 17, "17,00"},
        CasoAliquota{"Daruma2", "Tributado", 7, "07,00"}, // no slot: still the rate
        CasoAliquota{"Bematech", "Tributado", 7, ""},     // no slot: no code
        CasoAliquota{"Epson", "Isento", 0, "II"}, CasoAliquota{"Epson", "Subst. Tributária", 0, "FF"},
        CasoAliquota{"Epson", "Não Incidente", 0, "NN"},
        CasoAliquota{"Epson", "Não Sujeito ao ICMs 4", 0, "#4"}, CasoAliquota{"Epson", "Serviços", 0, "SR"},
        CasoAliquota{"Sweda ST120", "Isento", 0, "I1"},
        CasoAliquota{"Sweda ST120", "Subst. Tributária", 0, "F1"},
        CasoAliquota{"Sweda ST120", "Não Sujeito ao ICMs 9", 0, "N1"},
        CasoAliquota{"Sweda ST120", "Serviços", 0, "N1"}, CasoAliquota{"Epson", "Outro", 0, ""}),
    [](const auto& info) {
        return testsupport::caseName(
            QStringLiteral("%1 %2 %3 %4")
                .arg(QString::fromUtf8(info.param.impressora), QString::fromUtf8(info.param.tributo))
                .arg(info.param.icms)
                .arg(info.index));
    });

// The printer's rate table read again with a rate added, moved or rounded differently gives the code of
// the table as it is now, never the slot of a table read before.
TEST(CodigoAliquotaTabelaTest, TabelaLidaDeNovoValeNaHora) {
    using counter::CodigoAliquotaCupom;
    printers::TTabelaAliquotas aliquotas{0, 18, 12, 17, 25, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7, aliquotas, "Bematech"), "");
    aliquotas[6] = 7;
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7, aliquotas, "Bematech"), "06");
    std::swap(aliquotas[1], aliquotas[6]);
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7, aliquotas, "Bematech"), "01");
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 18, aliquotas, "Bematech"), "06");
    aliquotas[1] = 7.004f; // the same rate to the cent
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7, aliquotas, "Bematech"), "01");
    aliquotas[1] = 7.01f;
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7, aliquotas, "Bematech"), "");
    EXPECT_EQ(CodigoAliquotaCupom("Tributado", 7.01, aliquotas, "Bematech"), "01");
}

// ---- codes typed and scanned

TEST(CodigoProdutoTest, RegrasDeZerosEDigitos) {
    using counter::CodigoProdutoDigitado;
    EXPECT_EQ(CodigoProdutoDigitado("123", true, false, false), "000123");
    EXPECT_EQ(CodigoProdutoDigitado("1234567", true, false, false), "1234567");
    EXPECT_EQ(CodigoProdutoDigitado("123", false, false, false), "123");
    EXPECT_EQ(CodigoProdutoDigitado("789100010010", false, true, false), "7891000100100");
    EXPECT_EQ(CodigoProdutoDigitado("888812345678", false, true, false), "888812345678");
    EXPECT_EQ(CodigoProdutoDigitado("42", false, false, true), "000042");
}

TEST(CodigoBalancaTest, FilizolaEUrano) {
    auto kg = [](const QString&, QString& un) {
        un = "KG";
        return true;
    };
    auto un = [](const QString&, QString& u) {
        u = "UN";
        return true;
    };
    auto nenhum = [](const QString&, QString&) { return false; };
    auto r = counter::LeCodigoFilizola("2001234012505", kg);
    EXPECT_TRUE(r.lido);
    EXPECT_EQ(r.produto, "001234");
    EXPECT_EQ(r.quantidade, "1,250");
    EXPECT_EQ(counter::LeCodigoFilizola("2001234012505", un).quantidade, "1250,00");
    EXPECT_EQ(counter::LeCodigoFilizola("2001234012505", nenhum).quantidade, "");
    EXPECT_FALSE(counter::LeCodigoFilizola("7891234012505", kg).lido);
    EXPECT_FALSE(counter::LeCodigoFilizola("200123401250", kg).lido);

    auto dez = [](const QString&, double& p) {
        p = 10;
        return true;
    };
    auto zero = [](const QString&, double& p) {
        p = 0;
        return true;
    };
    r = counter::LeCodigoUrano("2123400012349", dez);
    EXPECT_EQ(r.produto, "001234");
    EXPECT_EQ(r.quantidade, "1,234");
    r = counter::LeCodigoUrano("2123400012349", zero); // priced 0: a message, no quantity, no crash
    EXPECT_EQ(r.quantidade, "");
    EXPECT_FALSE(r.erro.isEmpty());
}

// The item's value by the shop's scale: cut to the cent, or with a Toledo or Filizola scale rounded half up
// from the third decimal (an item of 41,125 was stored and printed 41,13 in a shop without a scale).
TEST(ArredondaTotalItemTest, CortadoSemBalancaArredondadoComToledoOuFilizola) {
    const struct {
        double total;
        double semBalanca, comBalanca;
    } casos[] = {
        {1.5 * 1.99, 2.98, 2.99},     // 2,985
        {2.5 * 3.99, 9.97, 9.98},     // 9,975
        {1.25 * 32.9, 41.12, 41.13},  // 41,125
        {2.984, 2.98, 2.98},          // below half a cent: the same either way
        {2.9861, 2.98, 2.99},         // more than half
        {0.29 * 100, 29.0, 29.0},     // 28,999999... in binary: the 29 it stands for, never cut to 28,99
        {0.333 * 3, 0.99, 1.0},       // 0,999
        {25.0, 25.0, 25.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        EXPECT_DOUBLE_EQ(counter::ArredondaTotalItem(c.total, QString()), c.semBalanca);
        EXPECT_DOUBLE_EQ(counter::ArredondaTotalItem(c.total, QStringLiteral("Urano")), c.semBalanca);
        EXPECT_DOUBLE_EQ(counter::ArredondaTotalItem(c.total, QStringLiteral("Toledo")), c.comBalanca);
        EXPECT_DOUBLE_EQ(counter::ArredondaTotalItem(c.total, QStringLiteral("Filizola")), c.comBalanca);
        // The setting is compared whole and in its case.
        EXPECT_DOUBLE_EQ(counter::ArredondaTotalItem(c.total, QStringLiteral("TOLEDO")), c.semBalanca);
    }
}

// Without a rounding scale the value is its three-decimal text cut to the cent, whatever the binary value
// lies closest to: just below a whole cent, on the half thousandth that the text rounds up, far above the
// cents of a sale, at nothing and below it. Compared bit for bit (a zero keeps no sign).
TEST(ArredondaTotalItemTest, CortadoComoOTextoDeTresCasas) {
    const auto peloTexto = [](double total) {
        return std::trunc(rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.000"), total * 100))) /
               100;
    };
    std::vector<double> valores;
    for (int gramas = 1; gramas <= 5000; gramas += 3)
        for (const double preco : {0.01, 0.29, 0.99, 1.99, 3.99, 7.35, 12.49, 28.99, 32.9, 149.95, 1234.56})
            valores.push_back(gramas / 1000.0 * preco);
    for (const double centavos : {0.0, 1.0, 7.0, 289.0, 2899.0, 41124.0, 99999999.0, 9.9e10}) {
        // The last thousandths of a cent, where the text and the value part: the thousandth's half and the
        // values a step of the double around it.
        for (const double resto :
             {0.998, 0.999, 0.9994, 0.9995, 0.99949999, 0.9995001, 0.9996, 0.99999999999}) {
            const double v = (centavos + resto) / 100;
            valores.insert(valores.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
        valores.push_back(centavos / 100);
    }
    valores.insert(valores.end(), {0.0, -0.0, -2.985, -0.29 * 100, 1e9, 1e12, 5e-12, 0.29 * 100, 0.333 * 3});
    for (const double v : valores) {
        SCOPED_TRACE(QString::number(v, 'g', 17).toStdString());
        EXPECT_EQ(std::bit_cast<quint64>(counter::ArredondaTotalItem(v, QString())),
                  std::bit_cast<quint64>(peloTexto(v)));
    }
}

// The printer set as the shop's scale wants values every weighed item as the sale does: weights of three
// decimals by prices of two, cut and rounded.
TEST(ArredondaTotalItemTest, ConfereComAImpressoraNosDoisModos) {
    int diferentes = 0;
    for (int gramas = 1; gramas <= 3000; gramas += 7)
        for (const double preco : {0.99, 1.99, 3.99, 7.35, 12.49, 32.9, 149.95}) {
            const double quantidade = gramas / 1000.0;
            const rtl::Currency q = rtl::Currency::fromDouble(quantidade);
            const rtl::Currency p = rtl::Currency::fromDouble(preco);
            for (const bool balanca : {false, true}) {
                const double venda = counter::ArredondaTotalItem(
                    quantidade * preco, balanca ? QStringLiteral("Toledo") : QString());
                const double cupom = ecf::ValorDoItem(q, p, balanca).toDouble();
                if (venda != cupom) {
                    ++diferentes;
                    ADD_FAILURE() << quantidade << " x " << preco << (balanca ? " arredondado: " : " cortado: ")
                                  << venda << " na venda, " << cupom << " no cupom";
                }
                if (diferentes > 5) return;
            }
        }
}

TEST(LinhasClienteTest, LarguraPorImpressora) {
    counter::DadosClienteCupom c{"JOSE DA SILVA",
                                 "RUA DAS FLORES 1234 APTO 501 BLOCO B",
                                 "4932221111",
                                 "LAGES",
                                 "SC",
                                 "88500-000",
                                 "123.456.789-09",
                                 "12/345"};
    const QStringList sweda = counter::LinhasClienteCupom(c, false, "Sweda", true);
    EXPECT_EQ(sweda[1], "RUA DAS FLORES 1234 APTO 501 B");
    const QStringList outra = counter::LinhasClienteCupom(c, true, "Bematech", true);
    EXPECT_EQ(outra[1], "RUA DAS FLORES 1234 AP   4932221111   ");
    EXPECT_EQ(outra[5], "123.456.789-09     IE: 12/345          ");
    EXPECT_EQ(outra[0].size(), 38);
}

} // namespace

} // namespace vendabalcaotest
