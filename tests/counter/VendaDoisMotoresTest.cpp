// The counter sale from F5 to the closing, with the cash book on, on the data file and on a PostgreSQL
// server alike: a new shop's first sales, then items and coupons cancelled, a cash sale and a credit sale
// closed and the last coupon cancelled. Every number the sale takes and every row it posts is the same on
// both engines.
#include "FechamentoFixture.h"

#include "../platform/bde/EngineTest.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "platform/vcl/DBControls.h"

namespace vendabalcaotest {

namespace {

using testsupport::focusName;

// What the sale's numbering left: the counter's "CTR" row and the parameters' posting counter.
int proximoCtr() {
    bde::Table t;
    t.SetTableName(QStringLiteral("ACADMEST.DB"));
    t.Open();
    return t.Lookup(QStringLiteral("MST_CADS"), {QStringLiteral("CTR")}, QStringLiteral("MST_PROX")).toInt();
}

int proximoLancamento() {
    bde::Table t;
    t.SetTableName(QStringLiteral("PARAMETR.DB"));
    t.Open();
    return t.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
}

// A shop as the first start leaves it (parameters, sequences and modules of a new installation), with
// only what the shop itself sets before its first sale: its name and state, the printer, the cash
// account and one product. No seller, customer or sale exists yet (none of the closing fixture's rows).
class LojaNova : public FechamentoFixture {
protected:
    void SetUp() override {
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        VendaBalcaoFixture::SetUp();
    }
    void dadosDaLoja() override {
        parametros({{"RAZAO_SOCIAL", "MERCADO BOM PRECO"},
                    {"UF", "SC"},
                    {"IMPRESSORA", "Bematech 2100"},
                    {"IF_PORTA", 1},
                    {"CTACX_VB", "1.1.01"},
                    {"HISCX_VB", "VENDA"},
                    {"CAIX_CRED", "Entrada"},
                    {"CAIX_DEBI", "Saída"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.01"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Crédito"}});
        produto("000123", "ARROZ 5KG", 12.5, "UN");
        tributo("000123", "Tributado", 7);
    }
};

class LojaNovaDoisMotoresTest : public bdetest::OnBothEngines<LojaNova> {};

// A new installation opens the main form and the counter screen with nothing in them, and its first two
// cash sales take their numbers from the first start's counters and post the cash book.
TEST_P(LojaNovaDoisMotoresTest, PrimeirasVendasDeUmaInstalacaoNova) {
    EXPECT_TRUE(f->wwTbl_vendedor->IsEmpty());
    abreTela();
    EXPECT_TRUE(tela->wwtbl_venditem->IsEmpty());
    for (const char* pago : {"30", "25"}) {
        teclas(tela->Bbtn_abrir, "{F5}");
        item("000123", "2", "12,50"); // no price table chosen yet: the cashier types the price
        teclas(tela->Edit_Produto, "{F3}");
        enterAte(tela->DBEdit_vlrPago);
        tela->DBEdit_vlrPago->selectAll();
        digita(tela->DBEdit_vlrPago, QString::fromLatin1(pago) + "{Enter}");
        finaliza();
        EXPECT_EQ(focusName(), "Bbtn_abrir");
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cab("CONTROLE").toInt(), 4); // the sequence's 1: 1 + 1, then 3 + 1
    EXPECT_EQ(proximoCtr(), 5);
    EXPECT_EQ(proximoLancamento(), 3); // a new shop's blank counters start at 1
    EXPECT_EQ(linhas("TBLCAIXA.DB", "DATAMOV;REG", {"REG", "DOCUMENTO", "VALOR", "CTRL_LCTS"}, "KALMIRO"),
              (QStringList{"000001 000001 25 1", "000002 000002 25 2"}));
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 50  50"});
}

VALDORA_ON_BOTH_ENGINES(LojaNovaDoisMotoresTest);

class VendaDoisMotoresTest : public bdetest::OnBothEngines<FechamentoFixture> {
protected:
    int controleAtual() { return tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger(); }
    // The cash book's rows with their day registers: "REG DOCUMENTO VALOR CTRL_LCTS".
    static QStringList registros() {
        return linhas("TBLCAIXA.DB", "DATAMOV;REG", {"REG", "DOCUMENTO", "VALOR", "CTRL_LCTS"}, "KALMIRO");
    }
    static QStringList marcas(int controle) {
        QStringList r;
        for (const QString& l : linhas("VENDITEM.DB", "CONTROLE;SEQ_PRODUTO", {"CONTROLE", "EDITA"}))
            if (l.section(' ', 0, 0).toInt() == controle) r << l.section(' ', 1);
        return r;
    }
    static QString observacao(int controle) {
        bde::Table t;
        t.SetTableName("VENDDEVO.DB");
        t.Open();
        return t.Lookup("CONTROLE", {controle}, "OBSERV1").toString();
    }
};

// Four coupons on one screen: an item cancelled and the sale paid with change; a coupon cancelled while
// in progress; a credit sale with a down payment; then that last coupon cancelled after its closing.
TEST_P(VendaDoisMotoresTest, DoF5AoFechamentoComCancelamentos) {
    abreTela();

    // 1: three items, the second cancelled, paid 40,00 for 30,00.
    teclas(tela->Bbtn_abrir, "{F5}");
    const int primeira = controleAtual();
    EXPECT_EQ(primeira, 101);
    item("123", "2");
    item("777");
    item("001234", "0,5");
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    // The cancelled item stays, marked as the printer cancelled it.
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 2 12,5 25", "2 000777 1 1,99 1,99 C", "3 001234 0,5 10 5"}));
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->DBEdit_vlrPago);
    tela->DBEdit_vlrPago->selectAll();
    digita(tela->DBEdit_vlrPago, "40{Enter}");
    finaliza();
    EXPECT_EQ(focusName(), "Bbtn_abrir");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 30);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 10);
    EXPECT_EQ(cab("CTRL_LCTCX").toInt(), 500);
    EXPECT_EQ(historico(), (QStringList{"101 000123 2 15/03/2024 000001 CF 2 12,5 25 ",
                                        "101 001234 2 15/03/2024 000001 CF 0,5 10 5 "}));

    // 2: cancelled while in progress: nothing reaches the cash book.
    teclas(tela->Bbtn_abrir, "{F5}");
    const int segunda = controleAtual();
    EXPECT_EQ(segunda, 103);
    item("777", "3");
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(observacao(segunda), "Canc.");
    EXPECT_EQ(marcas(segunda), QStringList{"C"});

    // 3: 100,00 in three installments, the first paid at the counter.
    teclas(tela->Bbtn_abrir, "{F5}");
    const int terceira = controleAtual();
    EXPECT_EQ(terceira, 105);
    item("123", "8");
    teclas(tela->Edit_Produto, "{F3}");
    aPrazoComEntrada();
    finaliza();
    EXPECT_EQ(focusName(), "Bbtn_abrir");
    EXPECT_EQ(titulos(), (QStringList{"105 000003/1 15/03/2024 33,33 0 33,33 0",
                                      "105 000003/2 14/04/2024 33,33 33,33  30",
                                      "105 000003/3 14/05/2024 33,34 33,34  60"}));
    EXPECT_EQ(pagamentos(), QStringList{"105 000003/1 33,33 15/03/2024"});
    EXPECT_EQ(registros(), (QStringList{"000001 000001 30 500", "000002 000003 33,33 501"}));
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 63,33  63,33"});
    EXPECT_EQ(proximoLancamento(), 502);
    EXPECT_EQ(proximoCtr(), 106);

    // The last coupon cancelled: its installments, payment, history and cash go; the first sale stays.
    dialogs.answer("Cancelar Cupom Fiscal 000003 ?", vcl::mrYes);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(observacao(terceira), "Canc.");
    EXPECT_EQ(marcas(terceira), QStringList{"C"});
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_TRUE(pagamentos().isEmpty());
    EXPECT_EQ(registros(), QStringList{"000001 000001 30 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 30  30"});
    EXPECT_EQ(historico().size(), 2);
    EXPECT_TRUE(observacao(primeira).isEmpty());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

VALDORA_ON_BOTH_ENGINES(VendaDoisMotoresTest);

} // namespace

} // namespace vendabalcaotest
