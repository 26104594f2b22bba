#pragma once
// The component on the emulated printer: a printer of the test's own, recording stand-ins for the libraries
// a test does not put over it, and the component's message boxes answered by a script.
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

// An item as the screens hand it to the component.
inline printers::TItemCupom itemCupom(const QString& codigo, const QString& descricao,
                                      const QString& aliquota, double quantidade, double preco,
                                      double desconto = 0) {
    printers::TItemCupom i;
    i.Codigo = codigo;
    i.Descricao = descricao;
    i.Aliquota = aliquota;
    i.Quantidade = rtl::Currency::fromDouble(quantidade);
    i.PrecoUnitario = rtl::Currency::fromDouble(preco);
    i.Desconto = rtl::Currency::fromDouble(desconto);
    return i;
}

// The usual coupon of these tests, opened with three items on three tax codes (the third's as the model
// names it: "II" or "NN") and the second cancelled.
inline void vendeTresItens(printers::TPrgFisc& prg, const QString& aliquotaTerceiro = QStringLiteral("II")) {
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000200200", "SABÃO", "02", 3, 1.99), printers::fdvalor, 2));
    ASSERT_TRUE(
        prg.VendeItem(itemCupom("7891000300307", "LEITE", aliquotaTerceiro, 1.5, 4), printers::fdvalor, 2));
    ASSERT_TRUE(prg.CancelaItem(2));
}

// ... and closed in three steps: 1,00 off the subtotal, 20,00 in cash, 15,00 by card, the message.
inline void fechaEmTresPassos(printers::TPrgFisc& prg) {
    ASSERT_TRUE(prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Dinheiro"), rtl::Currency::fromUnits(20)));
    ASSERT_TRUE(prg.EfetuaFormaPagamento(QStringLiteral("Cartão"), rtl::Currency::fromUnits(15)));
    ASSERT_TRUE(prg.TerminaFechamentoCupom(QStringLiteral("Obrigado pela preferência")));
}

// Today's reduction Z closes the day: the next coupon waits for tomorrow.
class DiaSeguinte {
public:
    DiaSeguinte() { win::Clock::setNow(win::Clock::now().addDays(1)); }
    ~DiaSeguinte() { win::Clock::resetOffset(); }
    DiaSeguinte(const DiaSeguinte&) = delete;
    DiaSeguinte& operator=(const DiaSeguinte&) = delete;
};

// The first day closed after one coupon of net sale `venda` (grand total `gt`) and an X: its fiscal-memory
// record and the counters, as the printer that took the Z keeps them and as a new printer object on the same
// port (the program started again) finds them.
inline void confereDiaEncerrado(const ecf::ImpressoraEmulada& impressora, rtl::Currency gt,
                                rtl::Currency venda) {
    EXPECT_TRUE(impressora.erroCarga().isEmpty()) << impressora.erroCarga().toStdString();
    EXPECT_EQ(impressora.coo(), 3); // coupon, X, Z
    EXPECT_EQ(impressora.crz(), 1);
    EXPECT_EQ(impressora.grandeTotal(), gt);
    EXPECT_EQ(impressora.totaisDia().cupons, 0);
    ASSERT_EQ(impressora.memoriaFiscal().size(), 1);
    const ecf::RegistroZ& z = impressora.memoriaFiscal()[0];
    EXPECT_EQ(z.crz, 1);
    EXPECT_EQ(z.cooFinal, 3);
    EXPECT_EQ(z.grandeTotal, gt);
    EXPECT_EQ(z.totais.vendaLiquida(), venda);
}

// The printer's paper roll holds each text, and a line each pattern matches (a payment: "\\nCartão
// +15,00\\n").
inline void confereBobina(const ecf::ImpressoraEmulada& impressora, std::initializer_list<const char*> textos,
                          std::initializer_list<const char*> linhas = {}) {
    const QString papel = win::readTextLines(impressora.arquivoBobina()).join(QLatin1Char('\n'));
    for (const char* texto : textos)
        EXPECT_TRUE(papel.contains(QString::fromUtf8(texto))) << texto;
    for (const char* linha : linhas)
        EXPECT_TRUE(papel.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha;
}

class ComponenteEmuladoTest : public testsupport::RootTest {
protected:
    static rtl::Currency r(double v) { return rtl::Currency::fromDouble(v); }
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }

    // X then Z through the component after the usual coupon: the closed day as this printer keeps it and as
    // a printer object started again on the same port (the program's next run) finds it. That one is handed
    // back for the next day's coupon.
    std::unique_ptr<ecf::ImpressoraEmulada>
    encerraDiaEReinicia(printers::TPrgFisc& prg, rtl::Currency venda = rtl::Currency::fromUnits(30)) {
        prg.LeituraX();
        EXPECT_TRUE(prg.Executed());
        prg.ReducaoZ();
        EXPECT_TRUE(prg.Executed());
        confereDiaEncerrado(ecf, r(36.97), venda);
        auto depois = std::make_unique<ecf::ImpressoraEmulada>(QStringLiteral("COM1"));
        confereDiaEncerrado(*depois, r(36.97), venda);
        return depois;
    }

    // The usual coupon of these tests (three items on three tax codes, the second cancelled, 1,00 off the
    // subtotal) in the day's totals: 30,00 net, the grand total counting the cancelled item too.
    void confereDiaDoCupom() const {
        const ecf::TotaisDia& dia = ecf.totaisDia();
        EXPECT_EQ(dia.cupons, 1);
        EXPECT_EQ(dia.vendaLiquida(), r(30));
        EXPECT_EQ(dia.porAliquota.value(QStringLiteral("T01")), r(24.19));
        EXPECT_EQ(dia.porAliquota.value(QStringLiteral("T02")), rtl::Currency());
        EXPECT_EQ(dia.porAliquota.value(QStringLiteral("I1")), r(5.81));
        EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    }

    // On the models whose totalizers the component does not read, the caller's record stays as it was; the
    // tax rates it reads back are the printer's.
    static void confereTotalizadoresIntactosEAliquotas(printers::TPrgFisc& prg) {
        printers::TTotalizadores t;
        t.GrandeTotal = r(1);
        prg.LeTotalizadores(t);
        EXPECT_EQ(t.GrandeTotal, r(1));
        EXPECT_EQ(t.Tributados[0], rtl::Currency());

        printers::TTabelaAliquotas tabela{};
        prg.LeAliquotas(tabela);
        EXPECT_TRUE(prg.Executed());
        const printers::TTabelaAliquotas esperada{0, 18, 12, 7, 25, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(tabela, esperada);
    }
    static printers::TItemCupom item(const QString& codigo, const QString& descricao, const QString& aliquota,
                                     double quantidade, double preco, double desconto = 0) {
        return itemCupom(codigo, descricao, aliquota, quantidade, preco, desconto);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::ImpressoraEmulada ecf;
    ecf::BibliotecasGravadas outras;
};
