// Sales per product group from the menu, one line per product or per item; the printer's output compared
// byte for byte with reports written by hand.
#include "RelatorioFixture.h"

#include "platform/vcl/MaskEdit.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/VendaGrupo.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using reports::TRelVendasGrupo;
using testsupport::typeKeys;

class VendasGrupoTest : public RelatorioFixture {
protected:
    // On the round mark, where a click chooses the option.
    static void clicaOpcao(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void SetUp() override {
        RelatorioFixture::SetUp();
        linha("ACADCLIE", {{"CODIGO", "000020"}, {"NOME", "MARIA APARECIDA"}});
        linha("ACADCLIE", {{"CODIGO", "000030"}, {"NOME", "CARLOS PEREIRA"}});
        linha("ACADGPRD", {{"CODIGO", "000001"}, {"DESCRICAO", "FERRAGENS"}});
        linha("ACADGPRD", {{"CODIGO", "000002"}, {"DESCRICAO", "TINTAS"}});
        linha("ACADGPRD", {{"CODIGO", "000003"}, {"DESCRICAO", "OUTROS"}});
        produtoGrupo("000010", "000001", "000001", "PREGO 17X21", "PR1721", 10, 5);
        produtoGrupo("000011", "000001", "000001", "ARRUELA", "", 100, QVariant());
        produtoGrupo("000012", "000001", "000002", "ALICATE", "", 0, 0);
        produtoGrupo("000020", "000002", "000001", "LATEX BRANCO", "", 7, 0);
        produtoGrupo("000030", "000003", "000001", "DIVERSOS", "", 1, 0);
        itemGrupo("000010", dia2026(5), 3, 10, "000099"); // a customer not registered
        itemGrupo("000010", dia2026(3), 2, 10, "000020");
        itemGrupo("000010", dia2026(1, 4), 100, 10, "000020");
        // Sold and returned: no line of its own, but its amount counts.
        itemGrupo("000011", dia2026(4), 2, 4, "000020");
        itemGrupo("000011", dia2026(6), -2, 3, "000020");
        itemGrupo("000012", dia2026(10), 1, 45.5, "000030");
        itemGrupo("000020", dia2026(28, 2), 4, 30, "000030"); // its group sold nothing in the period
        itemGrupo("000030", dia2026(4), 9, 1, "000030");
    }

    static void produtoGrupo(const char* codigo, const char* grupo, const char* fornecedor, const char* nome,
                             const char* referencia, double saldo, const QVariant& saldoDeposito) {
        linha("ACADPROD", {{"CODIGO", codigo},
                           {"GRUPO", grupo},
                           {"FORNECEDOR", fornecedor},
                           {"NOME", nome},
                           {"REFERENCIA", referencia},
                           {"SALDO_ATU", saldo},
                           {"SALDO_ATU3", saldoDeposito}});
    }
    static void itemGrupo(const char* produto, const QDate& data, double quantidade, double unitario,
                          const char* cliente) {
        linha("VENDITEM", {{"COD_PRODUTO", produto},
                           {"DT_NOTA", data},
                           {"QUANTIDADE", quantidade},
                           {"VL_UNITARIO", unitario},
                           {"VL_TOTAL", quantidade * unitario},
                           {"COD_CLIENTE", cliente}});
    }

    // Opens the screen from the menu, types the period and the groups short, chooses the kind and runs it.
    QByteArray geraGrupos(int tipo, QString* status = nullptr) {
        bool vista = false;
        testsupport::quandoAbrirModal<TRelVendasGrupo>([&](TRelVendasGrupo& tela) {
            EXPECT_TRUE(tela.MaskEdit1->IsBlank());
            EXPECT_TRUE(tela.GrupoI->text().isEmpty());
            EXPECT_EQ(tela.RadioGroup1->ItemIndex(), 0);
            tela.MaskEdit1->setFocus();
            typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
            typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("GrupoI"));
            typeKeys(tela.GrupoI, QStringLiteral("1{Enter}"));
            typeKeys(tela.GrupoF, QStringLiteral("2{Enter}"));
            EXPECT_EQ(tela.GrupoI->text(), QStringLiteral("000001"));
            EXPECT_EQ(tela.GrupoF->text(), QStringLiteral("000002"));
            clicaOpcao(tela.RadioGroup1->Buttons(tipo));
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            if (status) *status = tela.StatusBar1->currentMessage();
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("VendasporGrupo1Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }
};

// Groups in group, supplier and name order; a product whose items add to zero prints no line but its
// amount counts; an item outside the period and a group outside the range are left out; a group that sold
// nothing prints its heading, rule and zero total.
TEST_F(VendasGrupoTest, SinteticoUmaLinhaPorProduto) {
    QString status;
    compara(geraGrupos(0, &status), QStringLiteral("vendas-grupo-sintetico.txt"));
    EXPECT_EQ(status, QStringLiteral("Gerando Relatório..."));
}

// Every item of the period with its customer (none for one not registered), in date order per product.
TEST_F(VendasGrupoTest, AnaliticoUmaLinhaPorItem) {
    compara(geraGrupos(1), QStringLiteral("vendas-grupo-analitico.txt"));
}

// Group edits left empty become "000000", so only that group is read.
TEST_F(VendasGrupoTest, GruposVaziosLeemOGrupoZero) {
    testsupport::quandoAbrirModal<TRelVendasGrupo>([&](TRelVendasGrupo& tela) {
        tela.GrupoI->setFocus();
        typeKeys(tela.GrupoI, QStringLiteral("{Enter}{Enter}"));
        EXPECT_EQ(tela.GrupoI->text(), QStringLiteral("000000"));
        EXPECT_EQ(tela.GrupoF->text(), QStringLiteral("000000"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("VendasporGrupo1Click")));
}

} // namespace

} // namespace relatoriotest
