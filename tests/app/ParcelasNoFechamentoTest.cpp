// The counter's closing through the real program's windows on a new shop: a coupon's installments made
// from the payment form, then a discount typed and "Finalizar Cupom" clicked without passing the
// installments again. The titles no longer add up to the coupon's total: the closing refuses it as the
// installments grid does, and closes once the cashier types the last installment to match.
#include "LojaDoBalcao.h"
#include "support/Loja.h"
#include "support/conferencia/ConfereDia.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace parcelasnofechamento {

using testsupport::Balcao;
using testsupport::Operador;

struct Tela {
    const char* nome;
    const char* edicao; // "Versões" in the adjustments; empty: the standard screen
    const char* tela;
};

void PrintTo(const Tela& t, std::ostream* os) {
    *os << t.nome;
}

class ParcelasNoFechamentoTest : public testsupport::LojaCopiadaTest,
                                 public ::testing::WithParamInterface<Tela> {
protected:
    ParcelasNoFechamentoTest()
        : LojaCopiadaTest(testsupport::kUsuarioDoBalcao, testsupport::kSenhaDoBalcao) {}
    void SetUp() override {
        copia(testsupport::LojaDoBalcao().raiz(), testsupport::LojaDoBalcao().problemas());
    }
};

// 123 and 456 (27,87) in three installments of 9,29 by the payment form, then 10 % off typed and
// "Finalizar Cupom" clicked: the titles (27,87) against the coupon's 25,08 are refused with the grid's
// message, back in the grid, the coupon still open on the printer and nothing of the closing written. The
// last installment typed as 6,50, the grid left and the coupon closed: the titles add up to the sale's total
// and to the printer's.
TEST_P(ParcelasNoFechamentoTest, ParcelasDeOutroTotalNaoFechamOCupom) {
    const QString tela = QLatin1String(GetParam().tela);
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("impressora"));
    testsupport::EscolheImpressora(*op, QStringLiteral("Bematech 2100"));
    testsupport::PermiteEstoqueNegativo(*op);
    if (*GetParam().edicao) testsupport::EscolheEdicao(*op, QLatin1String(GetParam().edicao));
    termina(p, *op);

    p = inicia(op, QStringLiteral("parcelas e depois desconto"));
    // What the closing writes: the titles' settlement and their payment rows, the product history, the cash
    // book.
    const auto escritos = [&] {
        return consulta(QStringLiteral("SELECT VALOR, VL_SALDO, VL_PAGTO FROM CTARECEB ORDER BY VENCTO")) +
               consulta(
                   QStringLiteral("SELECT (SELECT COUNT(*) FROM PARCRECE), (SELECT COUNT(*) FROM HistoPro), "
                                  "(SELECT COUNT(*) FROM TBLCAIXA)"));
    };
    QString recusa, focoDepois;
    QStringList escritosAntes, escritosNaRecusa;
    int paginaNaRecusa = -1;
    Balcao balcao(*op, tela);
    if (balcao.abreTela() && balcao.abreCupom()) {
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        balcao.item(QStringLiteral("456"), QStringLiteral("1"));
        if (balcao.parcelas(QStringLiteral("1"), QStringLiteral("3"))) op->teclas(QStringLiteral("{Tab}"));
        // The installments pass; the cashier goes back to the discount and clicks the closing.
        op->clica(QStringLiteral("DBEdit_DescPerc"));
        op->teclas(QStringLiteral("{End}{Bs}{Bs}{Bs}10{Enter}"));
        if (op->foco(QStringLiteral("DBEdit_vlrPago"))) op->teclas(QStringLiteral("{Enter}"));
        if (op->foco(QStringLiteral("Cliente1"))) {
            escritosAntes = escritos();
            op->clica(QStringLiteral("BBtn_fechar2"));
            if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 15000)) {
                recusa = p->caixa();
                escritosNaRecusa = escritos();
                p->clica(QStringLiteral("OK"));
            }
            op->foco(QStringLiteral("wwDBGrid2"));
            focoDepois = p->foco();
            paginaNaRecusa =
                p->widget(QStringLiteral("caderno_balcao")).value(QStringLiteral("pagina")).toInt(-1);
        }
        // The last installment typed to match; leaving the grid, the closing.
        op->programa.clicaCelula(QStringLiteral("wwDBGrid2"), 2, 2);
        op->teclas(QStringLiteral("6,50{Enter}{Tab}"));
        p->espera([](const QJsonObject& s) {
            const QString foco =
                s.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
            return foco == QLatin1String("TipoPagamento") || foco == QLatin1String("BBtn_fechar2");
        });
        if (p->foco() == QLatin1String("TipoPagamento")) op->teclas(QStringLiteral("{Enter}"));
        if (op->foco(QStringLiteral("BBtn_fechar2"))) op->teclas(QStringLiteral("{Enter}"));
        op->foco(QStringLiteral("Bbtn_abrir"), 30000);
        balcao.sai();
    }
    termina(p, *op);

    EXPECT_EQ(recusa, QStringLiteral("Parcelas não conferem com total da nota..."));
    // Nothing of the closing written (the at-sight installment's payment row is the generation's), the
    // coupon still on the closing page.
    EXPECT_EQ(escritosNaRecusa, escritosAntes);
    EXPECT_EQ(escritosAntes.value(3), QStringLiteral("1|0|0"));
    EXPECT_EQ(paginaNaRecusa, 1);
    EXPECT_EQ(focoDepois, QStringLiteral("wwDBGrid2"));
    EXPECT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(consulta(QStringLiteral("SELECT TOT_NOTA, VL_DESC FROM VENDDEVO")),
              QStringList{QStringLiteral("25.08|2.79")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT VALOR FROM CTARECEB ORDER BY VENCTO")),
              (QStringList{QStringLiteral("9.29"), QStringLiteral("9.29"), QStringLiteral("6.5")}));
    const conferencia::Resultado r = conferencia::ConfereDia(raiz(), QStringLiteral("COM1"), QString());
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString();
    ASSERT_EQ(r.bobina.cupons.size(), 1);
    EXPECT_TRUE(r.bobina.cupons.first().fechado);
    EXPECT_EQ(r.bobina.cupons.first().total, 2508);
    EXPECT_EQ(r.bobina.cupons.first().desconto, 279);
}

INSTANTIATE_TEST_SUITE_P(Telas, ParcelasNoFechamentoTest,
                         ::testing::Values(Tela{"Padrao", "", "Venda_balcao"},
                                           Tela{"FamiliaA", "Brisca", "Venda_balcaoBrisca"}),
                         [](const ::testing::TestParamInfo<Tela>& i) { return std::string(i.param.nome); });

} // namespace parcelasnofechamento
