// Receivables by seller from the menu: the open titles of the period copied with their seller and customer,
// then printed by seller and customer with late interest to today; the printer's output compared byte for
// byte with reports written by hand.
#include "RelatorioFixture.h"

#include "platform/vcl/MaskEdit.h"
#include "reports/ContasPorVendedor.h"
#include "support/FormDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using reports::TContasVendedor;
using testsupport::typeKeys;

class ContasVendedorTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "JURODIA", 0.1);
        umaLinha(f->wwtbl_parametros, "DIAS", 5);
        umaLinha(f->T_AjusteSist, "Juros", false);
        linha("ACADVEND", {{"CODIGO", "000001"}, {"NOME", "MARIANA SOUZA"}});
        linha("ACADVEND", {{"CODIGO", "000002"}, {"NOME", "JOSE CARLOS"}});
        linha("ACADVEND", {{"CODIGO", "000007"}, {"NOME", "SETIMO REPRESENTACOES"}});
        linha("ACADFPGT", {{"CODIGO", "000123"}, {"NOME", "CARTEIRA 30 E 60 DIAS"}});
        // Two customers of one name, under codes of their own.
        linha("ACADCLIE", {{"CODIGO", "000020"}, {"NOME", "MARIA APARECIDA"}});
        linha("ACADCLIE", {{"CODIGO", "000030"}, {"NOME", "CARLOS PEREIRA"}});
        linha("ACADCLIE", {{"CODIGO", "000031"}, {"NOME", "CARLOS PEREIRA"}});
        linha("ACADCLIE", {{"CODIGO", "000040"}, {"NOME", "ZE DO BAR"}});
        venda(1, "000001");
        venda(2, "000002");
        venda(3, "000007");
        venda(4, "000001");
    }

    static void venda(int controle, const char* vendedor) {
        linha("VENDDEVO", {{"CONTROLE", controle}, {"VENDEDOR", vendedor}});
    }
    static void titulo(int controle, const char* nota, const char* cliente, const char* documento,
                       const QDate& emissao, const QDate& vencto, double valor, double saldo) {
        linha("CTARECEB", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", "CF"},
                           {"COD_CLIENTE", cliente},
                           {"DOCUMENTO", documento},
                           {"DAT_NOTA", emissao},
                           {"VENCTO", vencto},
                           {"VALOR", valor},
                           {"VL_SALDO", saldo},
                           {"FORMA_PAGTO", "000123"}});
    }
    static void titulos() {
        titulo(1, "000201", "000030", "000201/1", dia2026(1, 2), dia2026(1), 100, 100);
        // Another sale's title under the same document.
        titulo(2, "000202", "000020", "000201/1", dia2026(5, 2), dia2026(6), 250, 200);
        titulo(4, "000204", "000031", "000204/1", dia2026(10, 2), dia2026(11), 80, 80);
        titulo(1, "000201", "000030", "000201/2", dia2026(1, 2), dia2026(12), 100, 100);
        titulo(3, "000203", "000040", "000203/1", dia2026(3, 2), dia2026(3), 45.5, 45.5);
        // Without a sale (so without a seller), of a customer not registered.
        titulo(50, "000300", "000099", "000300/1", dia2026(2, 2), dia2026(2), 60, 60);
        // Paid, and due outside the period.
        titulo(2, "000202", "000020", "000202/2", dia2026(5, 2), dia2026(5), 250, 0);
        titulo(2, "000202", "000020", "000202/3", dia2026(5, 2), dia2026(1, 4), 250, 250);
    }

    // Opens the screen from the menu, types the period and the seller range and runs it.
    QByteArray executa(const QString& de = QStringLiteral("1"),
                       const QString& ate = QStringLiteral("999999")) {
        bool vista = false;
        testsupport::quandoAbrirModal<TContasVendedor>([&](TContasVendedor& tela) {
            EXPECT_EQ(tela.MaskEdit1->Text(), QStringLiteral("11/03/2026"));
            EXPECT_EQ(tela.Edit_CodigoI->text(), QStringLiteral("000001"));
            EXPECT_EQ(tela.Edit_codigoF->text(), QStringLiteral("999999"));
            tela.MaskEdit1->setFocus();
            typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
            typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_CodigoI"));
            tela.Edit_CodigoI->selectAll();
            typeKeys(tela.Edit_CodigoI, de + QStringLiteral("{Enter}"));
            tela.Edit_codigoF->selectAll();
            typeKeys(tela.Edit_codigoF, ate + QStringLiteral("{Enter}"));
            EXPECT_EQ(tela.Edit_CodigoI->text(), de.rightJustified(6, QLatin1Char('0')));
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            EXPECT_TRUE(tela.StatusBar1->currentMessage().isEmpty());
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("ContasaReceberporVendedor1Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }

    static QStringList copiados() {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("c:\\Sistema\\"));
        t.SetTableName(QStringLiteral("Impressao1"));
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName(QStringLiteral("VENDEDOR")).AsString() + QLatin1Char('|') +
                     t.FieldByName(QStringLiteral("DOCUMENTO")).AsString() + QLatin1Char('|') +
                     t.FieldByName(QStringLiteral("CLIENTE")).AsString();
        return r;
    }
};

// By seller and customer (one group for two customers of one name), each row read from its own title even
// where two titles share a document, simple interest after the grace days, titles due today "VENCIDA" and
// due tomorrow "A VENC."; the title without a sale is copied but left out by the range.
TEST_F(ContasVendedorTest, PorVendedorEClienteComJurosSimples) {
    titulos();
    compara(executa(), QStringLiteral("contas-vendedor.txt"));
    // In the order of the titles' due dates, every open title of the period.
    EXPECT_EQ(copiados(), (QStringList{QStringLiteral("000001|000201/1|CARLOS PEREIRA"),
                                       QStringLiteral("|000300/1|Não Cadastrado"),
                                       QStringLiteral("000007|000203/1|ZE DO BAR"),
                                       QStringLiteral("000002|000201/1|MARIA APARECIDA"),
                                       QStringLiteral("000001|000204/1|CARLOS PEREIRA"),
                                       QStringLiteral("000001|000201/2|CARLOS PEREIRA")}));
}

// A seller range typed short ("1" to "2") leaves the third seller out; compound interest by the setting.
TEST_F(ContasVendedorTest, FaixaDeVendedoresEJurosCompostos) {
    titulos();
    umaLinha(f->T_AjusteSist, "Juros", true);
    compara(executa(QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("contas-vendedor-faixa.txt"));
    EXPECT_EQ(copiados().size(), 6); // the range only chooses what prints
}

// Interest by both rules on one title of 100,00: the printed interest, balance and state.
struct CasoJuros {
    bool compostos;
    double taxa;
    int carencia;
    QDate vencto;
    const char* juros;
    const char* saldo;
    const char* situacao;
};

class JurosTest : public ContasVendedorTest, public ::testing::WithParamInterface<CasoJuros> {};

TEST_P(JurosTest, JurosESituacao) {
    const CasoJuros& c = GetParam();
    umaLinha(f->wwtbl_parametros, "JURODIA", c.taxa);
    umaLinha(f->wwtbl_parametros, "DIAS", c.carencia);
    umaLinha(f->T_AjusteSist, "Juros", c.compostos);
    titulo(1, "000201", "000030", "000201/1", dia2026(1, 2), c.vencto, 100, 100);
    const QStringList linhas = QString::fromLatin1(executa()).split(QStringLiteral("\r\n"));
    const QStringList doTitulo = linhas.filter(QStringLiteral("000201/1"));
    ASSERT_EQ(doTitulo.size(), 1) << impresso().toStdString();
    const QString l = doTitulo.first();
    EXPECT_EQ(l.mid(82, 10).trimmed(), QLatin1String(c.juros));
    EXPECT_EQ(l.mid(95, 10).trimmed(), QLatin1String(c.saldo));
    EXPECT_EQ(l.mid(122), QLatin1String(c.situacao));
}

INSTANTIATE_TEST_SUITE_P(Casos, JurosTest,
                         ::testing::Values(
                             // Simple: none inside the grace days, then rate x days after them.
                             CasoJuros{false, 0.1, 5, dia2026(8), "0,00", "100,00", "VENCIDA"},
                             CasoJuros{false, 1.0, 5, dia2026(1), "5,00", "105,00", "VENCIDA"},
                             CasoJuros{false, 1.0, 0, dia2026(1), "10,00", "110,00", "VENCIDA"},
                             // Compound: day by day on the running amount from the due date, no grace days.
                             CasoJuros{true, 1.0, 5, dia2026(1), "10,46", "110,46", "VENCIDA"},
                             CasoJuros{true, 1.0, 0, dia2026(11), "0,00", "100,00", "VENCIDA"},
                             // Not yet due: no interest by either rule.
                             CasoJuros{true, 1.0, 0, dia2026(12), "0,00", "100,00", "A VENC."},
                             CasoJuros{false, 1.0, 0, dia2026(12), "0,00", "100,00", "A VENC."}));

} // namespace

} // namespace relatoriotest
