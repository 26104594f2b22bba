// Amounts in words as the receipts and slips print them.
#include "core/ValorPorExtenso.h"
#include "core/controls/CoreErrors.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using core::TValorPorExtenso;

namespace {

// Checks how an amount is written out in Portuguese words, first from a table of values and texts,
// then on one object whose label, letter case, currency and value change in turn. The second test
// depends on its order: the value 2 and the text "dois dólares" reached midway are what the
// refused amounts must leave untouched.
TEST(ValorPorExtenso, AmountsInWords) {
    const struct {
        double valor;
        const char* texto;
    } cases[] = {
        {0, "ZERO REAIS"},
        {1, "UM REAL"},
        {21, "VINTE E UM REAIS"},
        {100, "CEM REAIS"},
        {110, "CENTO E DEZ REAIS"},
        {120.5, "CENTO E VINTE REAIS, CINQUENTA CENTAVOS"},
        {0.01, "UM CENTAVO DE REAL"},
        {0.45, "QUARENTA E CINCO CENTAVOS DE REAL"},
        {1.5, "UM REAL, CINQUENTA CENTAVOS"},
        {1001, "UM MIL E UM REAIS"},
        {1150, "UM MIL E CENTO E CINQUENTA REAIS"},
        {1000000, "UM MILHÃO DE REAIS"},
        {2500000, "DOIS MILHÕES, QUINHENTOS MIL REAIS"},
        {3000000, "TRÊS MILHÕES REAIS"},
        {1.9999, "DOIS REAIS"},
        {1000000000, "UM BILHÃO DE REAIS"},
        {2000001013.17, "DOIS BILHÕES, UM MIL E TREZE REAIS, DEZESSETE CENTAVOS"},
    };
    for (const auto& c : cases) {
        // A fresh object for each row keeps currency, case and value from carrying over to the
        // next.
        TValorPorExtenso v;
        v.SetValor(c.valor);
        // Rounding to centavos has to come before the split into reais and centavos: 1.9999 counts
        // as 2.00 and reads DOIS REAIS.
        EXPECT_EQ(v.Texto(), QString::fromUtf8(c.texto)) << c.valor;
    }
}

TEST(ValorPorExtenso, LabelCaseCurrencyAndRefusals) {
    TValorPorExtenso v;
    auto label = std::make_unique<QLabel>();
    v.SetLabelAssociado(label.get());
    EXPECT_EQ(label->text(), "ZERO REAIS"); // the current text at once
    v.SetValor(2);
    v.SetTipoDoTexto(core::ttMinuscula);
    EXPECT_EQ(label->text(), "dois reais");
    v.SetMoedaNoPlural("reais"); // a change of case alone is ignored
    EXPECT_EQ(v.MoedaNoPlural(), "REAIS");
    v.SetMoedaNoPlural("DÓLARES");
    EXPECT_EQ(label->text(), QString::fromUtf8("dois dólares"));

    // A negative amount and NaN (which would write an empty text) are refused alike.
    for (const double recusado : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            v.SetValor(recusado);
            // Reached only when SetValor did not throw. The loop then goes on, so the second
            // refused value is tested too.
            ADD_FAILURE() << recusado << " accepted";
        } catch (const core::Exception& e) {
            EXPECT_EQ(e.message(), "O valor deve ser maior ou igual a 0,00") << recusado;
        }
        EXPECT_EQ(v.Valor(), 2);
        EXPECT_EQ(label->text(), QString::fromUtf8("dois dólares"));
    }
    // The upper limit is checked by exception type alone, and the label must keep its old text
    // here too.
    EXPECT_THROW(v.SetValor(1e12), core::Exception);
    EXPECT_EQ(label->text(), QString::fromUtf8("dois dólares"));

    label.reset(); // a destroyed label clears the link
    EXPECT_EQ(v.LabelAssociado(), nullptr);
    v.SetValor(3);
    EXPECT_EQ(v.Texto(), QString::fromUtf8("três dólares"));
}

} // namespace
