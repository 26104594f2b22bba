// Commissions on paid titles from the menu: each nota's commission from the items of its own order at the
// seller's two rates, a term nota earning in proportion to what its receivables collected; the printer's
// output compared byte for byte with a report written by hand.
#include "RelatorioFixture.h"

#include "platform/vcl/MaskEdit.h"
#include "reports/RelatorioComissao.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using reports::TRelComissao;
using testsupport::typeKeys;

class ComissaoTitulosTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        linha("ACADVEND",
              {{"CODIGO", "000001"}, {"NOME", "MARIANA SOUZA"}, {"COMISSAO", 3.0}, {"COMISSAO1", 1.5}});
        linha("ACADVEND",
              {{"CODIGO", "000002"}, {"NOME", "JOSE CARLOS"}, {"COMISSAO", 2.0}, {"COMISSAO1", 1.0}});
        linha("ACADCLIE", {{"CODIGO", "000020"}, {"NOME", "MARIA APARECIDA"}});
        linha("ACADCLIE", {{"CODIGO", "000030"}, {"NOME", "CARLOS PEREIRA"}});
    }

    static void notaComissao(int controle, const char* vendedor, const QDate& emissao, const char* cliente,
                             const char* fpagto, double total, const char* pedido, double carga = 0,
                             const char* marca = "") {
        linha("VENDDEVO", {{"CONTROLE", controle},
                           {"VENDEDOR", vendedor},
                           {"DT_EMISS", emissao},
                           {"COD_CLIENTE", cliente},
                           {"FPAGTO", fpagto},
                           {"TOT_NOTA", total},
                           {"PEDD_IMP", pedido},
                           {"CARGA", carga == 0 ? QVariant() : QVariant(carga)},
                           {"OBSERV1", marca}});
    }
    static void itemComissao(const char* pedido, double total, const char* reduz = "", double carga = 0) {
        linha("PEDDITEM", {{"PEDIDO", pedido},
                           {"VL_TOTAL", total},
                           {"REDUZ", reduz},
                           {"CARGA", carga == 0 ? QVariant() : QVariant(carga)}});
    }
    static void pagoComissao(int controle, const char* documento, const QVariant& pago) {
        linha("CTARECEB", {{"CONTROLE", controle}, {"DOCUMENTO", documento}, {"VL_PAGTO", pago}});
    }

    // Opens the screen from the menu, types the period and runs it; the status line after the run.
    QByteArray geraComissao(const QString& de, const QString& ate, QString* status = nullptr) {
        bool vista = false;
        testsupport::quandoAbrirModal<TRelComissao>([&](TRelComissao& tela) {
            EXPECT_TRUE(tela.MaskEdit1->IsBlank());
            EXPECT_EQ(tela.Edit_CodigoI->text(), QStringLiteral("000001"));
            EXPECT_EQ(tela.Edit_codigoF->text(), QStringLiteral("999999"));
            tela.MaskEdit1->setFocus();
            typeKeys(tela.MaskEdit1, QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
            typeKeys(tela.MaskEdit2, QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_CodigoI"));
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            if (status) *status = tela.StatusBar1->currentMessage();
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("ComissesNotasPagas1Click")));
        return vista ? impresso() : QByteArray();
    }
};

// Per seller in date order: a cash nota paid whole; a term nota with part collected (commission on what
// came in); an item at the second rate; a nota without an order (and an item without an order that must
// not count); a load's nota taking its own load's order where another load has one of the same code; a
// nota of total 0 without a percentage; an unregistered seller under its code. Marked notas, notas outside
// the period and cancelled ones are left out.
TEST_F(ComissaoTitulosTest, NotasDeCadaVendedorComOPagoEAComissao) {
    notaComissao(1, "000001", dia2026(2), "000020", "", 1000, "P00001");
    itemComissao("P00001", 600);
    itemComissao("P00001", 400, "N");
    notaComissao(2, "000001", dia2026(5), "000030", "000123", 1000, "P00002");
    itemComissao("P00002", 1000);
    pagoComissao(2, "2/1", 250);
    pagoComissao(2, "2/2", 150);
    pagoComissao(2, "2/3", QVariant());
    notaComissao(3, "000001", dia2026(6), "000020", "", 300, "P00003");
    itemComissao("P00003", 200, "S");
    itemComissao("P00003", 100);
    notaComissao(4, "000001", dia2026(7), "000099", "", 150, "");
    itemComissao("", 999);
    notaComissao(5, "000002", dia2026(3), "000030", "", 500, "000001", 11);
    itemComissao("000001", 800, "", 10);
    itemComissao("000001", 500, "", 11);
    notaComissao(6, "000002", dia2026(4), "000020", "000123", 0, "000002", 10);
    itemComissao("000002", 100, "", 10);
    notaComissao(7, "000009", dia2026(8), "000030", "", 200, "P00001");
    notaComissao(8, "000001", dia2026(3), "000020", "", 700, "P00001", 0, "P");
    notaComissao(9, "000001", dia2026(1, 4), "000020", "", 700, "P00001");
    notaComissao(10, "000002", dia2026(9), "000020", "", 700, "P00001", 0, "Canc.");
    QString status;
    compara(geraComissao(QStringLiteral("01032026"), QStringLiteral("31032026"), &status),
            QStringLiteral("comissao-titulos.txt"));
    EXPECT_TRUE(status.isEmpty());
}

// A period that is not a date, or that ends before it starts, is refused with its message and nothing is
// printed.
TEST_F(ComissaoTitulosTest, PeriodoInvalidoNaoImprime) {
    notaComissao(1, "000001", dia2026(2), "000020", "", 1000, "P00001");
    const std::pair<const char*, const char*> casos[] = {
        {"31022026", "Data Inválida"}, {"28022026", "Data Final deve ser Maior que Data Inicial"}};
    for (const auto& [ate, mensagem] : casos) {
        dialogs.answer(QString::fromUtf8(mensagem), vcl::mrOk);
        EXPECT_TRUE(geraComissao(QStringLiteral("01032026"), QLatin1String(ate)).isEmpty()) << ate;
    }
}

} // namespace

} // namespace relatoriotest
