// The day's totals after a sequence of coupons, item and coupon cancellations, withdrawals and a Z agree with
// what was sold, on models whose libraries are of different families.
#include "EmuladoFixture.h"
#include "ImpfiscInspecao.h"
#include "NomeCaso.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/win/Clock.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladototaisdiatest {

using nome_caso::PrintTo;

using printers::TPrgFisc;
using rtl::Currency;

namespace {

using nome_caso::PrintTo;

struct Vendido {
    const char* aliquota;
    double quantidade;
    double preco;
};

struct Cupom {
    QList<Vendido> itens;
    int itemCancelado = 0;  // its number on the coupon, 0 for none
    bool cancelado = false; // the whole coupon, while still open
    double desconto = 0;    // on the subtotal
    QList<QPair<QString, double>> pagamentos;
};

// The day: three coupons, one of them cancelled whole, an item cancelled on another, a discount on a coupon
// of one tax code (so its share is plain), then a withdrawal and a supply.
const QList<Cupom>& dia() {
    static const QList<Cupom> cupons = {
        {{{"01", 2, 12.5}, {"02", 3, 1.99}, {"II", 1.5, 4}}, 2, false, 0, {{"Dinheiro", 20}, {"Cartão", 11}}},
        {{{"01", 1, 7.3}, {"FF", 2, 2.25}}, 0, true, 0, {}},
        {{{"FF", 4, 2.5}}, 0, false, 0.5, {{"Dinheiro", 9.5}}},
    };
    return cupons;
}
const Currency kSangria = Currency::fromUnits(50);
const Currency kSuprimento = Currency::fromUnits(120);

// The printer's totalizer of a tax code as the screens send it.
QString totalizador(const QString& aliquota) {
    if (aliquota == QLatin1String("II")) return QStringLiteral("I1");
    if (aliquota == QLatin1String("FF")) return QStringLiteral("F1");
    if (aliquota == QLatin1String("NN")) return QStringLiteral("N1");
    return QLatin1Char('T') + aliquota;
}

Currency valor(double v) {
    return Currency::fromDouble(v);
}

// What the test itself makes of the day it sold.
ecf::TotaisDia esperado() {
    ecf::TotaisDia t;
    for (const Cupom& c : dia()) {
        QMap<QString, Currency> liquido;
        for (int k = 0; k < c.itens.size(); ++k) {
            const Vendido& v = c.itens[k];
            const Currency bruto = (valor(v.quantidade) * valor(v.preco)).roundToCents();
            t.vendaBruta += bruto;
            if (c.cancelado || c.itemCancelado == k + 1)
                t.cancelamentos += bruto;
            else
                liquido[totalizador(QString::fromLatin1(v.aliquota))] += bruto;
        }
        if (c.cancelado) {
            ++t.cuponsCancelados;
            continue;
        }
        ++t.cupons;
        t.descontos += valor(c.desconto);
        if (c.desconto != 0) {
            EXPECT_EQ(liquido.size(), 1) << "a discount shared between tax codes";
            liquido.first() -= valor(c.desconto);
        }
        for (auto it = liquido.cbegin(); it != liquido.cend(); ++it)
            t.porAliquota[it.key()] += it.value();
        for (const auto& [forma, pago] : c.pagamentos)
            t.porForma[forma] += valor(pago);
    }
    t.sangria = kSangria;
    t.suprimento = kSuprimento;
    return t;
}

QString texto(const QMap<QString, Currency>& m) {
    QStringList partes;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!it.value().isZero())
            partes << it.key() + QLatin1Char('=') + QString::number(it.value().toDouble());
    return partes.join(QLatin1Char(' '));
}

void confere(const ecf::TotaisDia& t, const ecf::TotaisDia& e) {
    EXPECT_EQ(t.vendaBruta, e.vendaBruta);
    EXPECT_EQ(t.cancelamentos, e.cancelamentos);
    EXPECT_EQ(t.descontos, e.descontos);
    EXPECT_EQ(t.vendaLiquida(), e.vendaLiquida());
    EXPECT_EQ(texto(t.porAliquota), texto(e.porAliquota));
    EXPECT_EQ(texto(t.porForma), texto(e.porForma));
    EXPECT_EQ(t.sangria, e.sangria);
    EXPECT_EQ(t.suprimento, e.suprimento);
    EXPECT_EQ(t.cupons, e.cupons);
    EXPECT_EQ(t.cuponsCancelados, e.cuponsCancelados);
}

// How the model lets the component read the day's totals back.
enum class Leitura { Nenhuma, Totalizadores, TotaisVendaST200 };

struct Modelo {
    printers::TECFModel modelo;
    const char* nome;
    Leitura leitura;
};

class TotaisDoDia : public testsupport::RootTest, public ::testing::WithParamInterface<Modelo> {
protected:
    TotaisDoDia() : prg(libs.conjunto()) {
        prg.SetECFModel(GetParam().modelo);
        // As the coupon screen does when shown.
        prg.IniciaDriver(0);
        prg.AbrePortaSerial(0);
    }

    void vende(const Cupom& c) {
        ASSERT_TRUE(prg.AbreCupom());
        for (const Vendido& v : c.itens)
            ASSERT_TRUE(prg.VendeItem(itemCupom(QStringLiteral("7891000100103"), QStringLiteral("PRODUTO"),
                                                QString::fromLatin1(v.aliquota), v.quantidade, v.preco),
                                      printers::fdvalor, 2));
        if (c.itemCancelado) {
            ASSERT_TRUE(prg.CancelaItem(c.itemCancelado));
        }
        if (c.cancelado) {
            prg.CancelaCupom();
            ASSERT_EQ(libs.impressora.documento(), ecf::Documento::Nenhum);
            return;
        }
        ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), c.desconto));
        for (const auto& [forma, pago] : c.pagamentos)
            ASSERT_TRUE(prg.EfetuaFormaPagamento(forma, valor(pago)));
        ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
        ASSERT_EQ(libs.impressora.documento(), ecf::Documento::Nenhum);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg;
};

TEST_P(TotaisDoDia, AgreeWithWhatWasSoldAndZKeepsThem) {
    for (const Cupom& c : dia())
        ASSERT_NO_FATAL_FAILURE(vende(c));
    ASSERT_TRUE(prg.SangriaSuprimento(QStringLiteral("SA"), QStringLiteral("Sangria"), kSangria));
    ASSERT_TRUE(prg.SangriaSuprimento(QStringLiteral("SU"), QStringLiteral("Suprimento"), kSuprimento));
    EXPECT_TRUE(prg.Executed());

    const ecf::TotaisDia e = esperado();
    const ecf::ImpressoraEmulada& ecf = libs.impressora;
    {
        SCOPED_TRACE("the printer's day");
        confere(ecf.totaisDia(), e);
    }
    const Currency gt = e.vendaBruta; // the printer started new
    EXPECT_EQ(ecf.grandeTotal(), gt);

    if (GetParam().leitura == Leitura::Totalizadores) {
        printers::TTotalizadores t;
        prg.LeTotalizadores(t);
        EXPECT_EQ(t.Tributados[0], e.porAliquota.value(QStringLiteral("T01")));
        EXPECT_EQ(t.Tributados[1], e.porAliquota.value(QStringLiteral("T02")));
        EXPECT_EQ(t.Isencao, e.porAliquota.value(QStringLiteral("I1")));
        EXPECT_EQ(t.Substituicao, e.porAliquota.value(QStringLiteral("F1")));
        EXPECT_EQ(t.NaoIncidencia, Currency());
        EXPECT_EQ(t.Sangria, kSangria);
        EXPECT_EQ(t.Suprimento, kSuprimento);
        EXPECT_EQ(t.GrandeTotal, gt);
    } else if (GetParam().leitura == Leitura::TotaisVendaST200) {
        // Block 7: gross sale, cancellations, discounts, surcharges, net sale, grand total; cents, 18 digits.
        prg.LeDadosST200(7);
        const QByteArray bloco(printers::TPrgFiscInspecao(prg).FTotaisVendaST200().constData());
        QList<Currency> lidos;
        for (const QByteArray& campo : bloco.split(','))
            lidos << Currency::fromCents(campo.toLongLong());
        EXPECT_EQ(lidos, (QList<Currency>{e.vendaBruta, e.cancelamentos, e.descontos, Currency(),
                                          e.vendaLiquida(), gt}));
    }

    EXPECT_TRUE(prg.ReducaoZ());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    const ecf::RegistroZ& z = ecf.memoriaFiscal().constFirst();
    {
        SCOPED_TRACE("the fiscal-memory record");
        confere(z.totais, e);
    }
    EXPECT_EQ(z.crz, 1);
    EXPECT_EQ(z.grandeTotal, gt);
    {
        SCOPED_TRACE("the day after the Z");
        confere(ecf.totaisDia(), ecf::TotaisDia{});
    }
    EXPECT_EQ(ecf.grandeTotal(), gt);

    // The next day starts from zero and adds to the grand total it carries.
    win::Clock::setNow(win::Clock::now().addDays(1));
    const Cupom amanha{{{"01", 1, 5}}, 0, false, 0, {{"Dinheiro", 5}}};
    ASSERT_NO_FATAL_FAILURE(vende(amanha));
    EXPECT_EQ(ecf.totaisDia().vendaBruta, Currency::fromUnits(5));
    EXPECT_EQ(ecf.totaisDia().cupons, 1);
    EXPECT_EQ(ecf.grandeTotal(), gt + Currency::fromUnits(5));
    EXPECT_TRUE(prg.ReducaoZ());
    ASSERT_EQ(ecf.memoriaFiscal().size(), 2);
    EXPECT_EQ(ecf.memoriaFiscal()[1].grandeTotal, gt + Currency::fromUnits(5));
    EXPECT_EQ(ecf.memoriaFiscal()[1].totais.vendaLiquida(), Currency::fromUnits(5));
    win::Clock::resetOffset();

    // The grand total and the records outlive the program.
    const ecf::ImpressoraEmulada depois;
    EXPECT_EQ(depois.grandeTotal(), gt + Currency::fromUnits(5));
    EXPECT_EQ(depois.crz(), 2);
    ASSERT_EQ(depois.memoriaFiscal().size(), 2);
    EXPECT_EQ(depois.memoriaFiscal()[0].totais.vendaLiquida(), e.vendaLiquida());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TresFamilias, TotaisDoDia,
                         ::testing::Values(Modelo{printers::teBematech, "MP20", Leitura::Totalizadores},
                                           Modelo{printers::teBematech2100, "MP2100", Leitura::Nenhuma},
                                           Modelo{printers::teSwedaST200, "ST200",
                                                  Leitura::TotaisVendaST200}),
                         [](const ::testing::TestParamInfo<Modelo>& i) { return std::string(i.param.nome); });

} // namespace

} // namespace unidade_emuladototaisdiatest
