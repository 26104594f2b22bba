// The purchase reports from the menu on a small month of purchase items: two suppliers with notas of one
// number and series, a supplier not registered, a product of free code and one bought outside the period,
// and the payables of the purchases. Text reports go to the output LPT1 (a file) and are compared byte for
// byte with reports written by hand; band reports are read from the pages they lay out.
#include "RelatorioFixture.h"

#include "core/MainFormFixture.h"
#include "platform/report/PageModel.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/Auts1114.h"
#include "reports/Auts2114.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace relatoriotest {

namespace {

using reports::TSelR_ComprasForn;
using reports::TSelR_ComprasProd;
using testsupport::typeKeys;

class ComprasRelatoriosTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "CODF_PROD", QStringLiteral("Sequenc"));
        linha("MODLSIST", {{"PAS", "AUTS1114"}, {"NOME", "Compras por Produto"}, {"NIVEL", 1}});
        linha("MODLSIST", {{"PAS", "AUTS2114"}, {"NOME", "Compras por Fornecedor"}, {"NIVEL", 1}});
        report::SetPrintDialogHook([](QPrinter&, QWidget*) { return true; });
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) { paginasCompras = r.Pages(); });
        linha("ACADPROD", {{"CODIGO", "000012"}, {"NOME", "PARAFUSO SEXTAVADO 6MM ZINCADO CAIXA COM 100"}});
        linha("ACADPROD", {{"CODIGO", "000030"}, {"NOME", "ARRUELA LISA"}});
        linha("ACADPROD", {{"CODIGO", "AB-100"}, {"NOME", "CABO FLEXIVEL"}});
        linha("ACADFORN", {{"CODIGO", "000010"},
                           {"NOME", "ATACADO SUL"},
                           {"RAZAO_SOCIAL", "ATACADO SUL COMERCIO DE FERRAGENS LTDA"}});
        linha("ACADFORN", {{"CODIGO", "000020"},
                           {"NOME", "DISTRIBUIDORA NORTE"},
                           {"RAZAO_SOCIAL", "DISTRIBUIDORA NORTE S/A"}});
        // Two suppliers' notas 000500 of series 1.
        itemCompra("000010", "000500", "1", "000012", dia2026(2), 10, 2.5, 3, 1, 0.5, 25);
        itemCompra("000020", "000500", "1", "000012", dia2026(4), 4, 3, 1.44, 0, 0, 12);
        itemCompra("000010", "000501", "1", "000030", dia2026(6), 100, 0.1, 1.2, 0.5, 0.25, 10);
        itemCompra("000020", "000600", "2", "AB-100", dia2026(7), 2.5, 8, 2.4, 0, 1, 20);
        itemCompra("000099", "000700", "1", "000030", dia2026(8), 1, 0.12, 0, 0, 0, 0.12);
        itemCompra("000010", "000800", "1", "000012", dia2026(1, 4), 1, 1, 0, 0, 0, 1);
        pagar("000010", "000500", "1", dia2026(2, 4));
        pagar("000020", "000500", "1", dia2026(4, 4));
        pagar("000010", "000500", "1", dia2026(2, 5));
        pagar("000010", "000501", "1", dia2026(6, 4));
    }
    void TearDown() override {
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        RelatorioFixture::TearDown();
    }

    static void itemCompra(const char* fornec, const char* nota, const char* serie, const char* produto,
                           const QDate& data, double qtd, double unitario, double icms, double desconto,
                           double ipi, double total) {
        linha("COMPITEM", {{"COD_FORNEC", fornec},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", serie},
                           {"COD_PRODUTO", produto},
                           {"DT_NOTA", data},
                           {"QUANTIDADE", qtd},
                           {"VL_UNITARIO", unitario},
                           {"VL_ICMS", icms},
                           {"VL_DESC", desconto},
                           {"VL_IPI", ipi},
                           {"VL_TOTAL", total}});
    }
    static void pagar(const char* fornec, const char* nota, const char* serie, const QDate& vencto) {
        linha("CTAPAGAR", {{"COD_FORNEC", fornec},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", serie},
                           {"VENCTO", vencto},
                           {"VALOR", 10.0}});
    }

    // Opens the screen from the menu, types the period, lets `escolhe` fill the rest, chooses the mode and
    // runs "&Gerar"; returns the printed text (the text mode) or nothing.
    template <class T>
    QByteArray executaCompras(const char* comando, bool grafico,
                              const std::function<void(T&)>& escolhe = {}) {
        bool vista = false;
        paginasCompras = {};
        testsupport::quandoAbrirModal<T>([&](T& tela) {
            tela.MaskEdit1->setFocus();
            typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
            typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
            if (escolhe) escolhe(tela);
            if (grafico) {
                QRadioButton* b = tela.RadioGroup2->Buttons(1);
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            } else {
                imprimeAPrevia(&vista);
            }
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        QFile::remove(saida());
        EXPECT_TRUE(f->Comando(QLatin1String(comando)));
        return vista ? impresso() : QByteArray();
    }
    static void digitaProduto(TSelR_ComprasProd& t, const QString& codigo) {
        t.Edit_CodigoI->setFocus();
        typeKeys(t.Edit_CodigoI, codigo + QStringLiteral("{Tab}"));
    }

    report::PageModel paginasCompras;
};

// Every product (empty edit): items under their product, the supplier's company name cut to 32, the item
// of a supplier not registered with no name, product and grand totals; April's item left out.
TEST_F(ComprasRelatoriosTest, PorProdutoTextoDeTodos) {
    compara(executaCompras<TSelR_ComprasProd>("Item_ComprasProdClick", false,
                                              [](TSelR_ComprasProd& t) {
                                                  EXPECT_TRUE(t.Edit_CodigoI->text().isEmpty());
                                                  EXPECT_TRUE(t.GroupBox1->isHidden());
                                              }),
            QStringLiteral("compras-produto.txt"));
}

// What the product edit makes of a code on leaving it, and which items both outputs then list: sequential
// codes padded to six, a longer one compared by its first six; free codes as typed.
struct CasoProdutoCompras {
    const char* estilo;
    const char* digitado;
    const char* naEdicao;
    const char* listado; // in both outputs
    const char* ausente;
};

class ProdutoComprasTest : public ComprasRelatoriosTest,
                           public ::testing::WithParamInterface<CasoProdutoCompras> {};

TEST_P(ProdutoComprasTest, CodigoDoProdutoNasDuasSaidas) {
    const CasoProdutoCompras& c = GetParam();
    umaLinha(f->wwtbl_parametros, "CODF_PROD", QLatin1String(c.estilo));
    for (bool grafico : {false, true}) {
        SCOPED_TRACE(grafico);
        const QByteArray texto =
            executaCompras<TSelR_ComprasProd>("Item_ComprasProdClick", grafico, [&c](TSelR_ComprasProd& t) {
                digitaProduto(t, QLatin1String(c.digitado));
                EXPECT_EQ(t.Edit_CodigoI->text(), QLatin1String(c.naEdicao));
            });
        const QString saidaTexto =
            grafico ? paginasCompras.lines(0).join(QLatin1Char('\n')) : QString::fromLatin1(texto);
        EXPECT_TRUE(saidaTexto.contains(QLatin1String(c.listado))) << saidaTexto.toStdString();
        EXPECT_FALSE(saidaTexto.contains(QLatin1String(c.ausente))) << saidaTexto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ProdutoComprasTest,
    ::testing::Values(CasoProdutoCompras{"Sequenc", "12", "000012", "PARAFUSO", "ARRUELA"},
                      CasoProdutoCompras{"Sequenc", "0000309", "0000309", "ARRUELA", "PARAFUSO"},
                      CasoProdutoCompras{"AlfaNum", "AB-100", "AB-100", "CABO", "ARRUELA"}));

// Sequential codes: a code with letters is refused on leaving the edit and the focus goes back to it.
TEST_F(ComprasRelatoriosTest, CodigoComLetrasRecusado) {
    testsupport::quandoAbrirModal<TSelR_ComprasProd>([&](TSelR_ComprasProd& t) {
        dialogs.answer(QStringLiteral("Código Inicial deve ser Numérico"), vcl::mrOk);
        digitaProduto(t, QStringLiteral("AB1"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_CodigoI"));
        EXPECT_EQ(t.Edit_CodigoI->text(), QStringLiteral("AB1"));
        t.Edit_CodigoI->clear();
        QTest::mouseClick(t.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("Item_ComprasProdClick")));
    EXPECT_EQ(dialogs.pending(), 0);
}

// F6 opens the product lookup with the caller key "RELCOMPRAS", which stays after the screen closes; the
// "Lookup" button lists the products and writes the chosen code.
TEST_F(ComprasRelatoriosTest, ConsultaDoProdutoPorF6EPeloBotao) {
    QString chaveNaConsulta;
    testsupport::registraTela("TConsProduto", [&](testsupport::TelaDeTeste& t) {
        t.aoMostrar = [&] { chaveNaConsulta = f->TelaChamadora; };
    });
    testsupport::quandoAbrirModal<TSelR_ComprasProd>([&](TSelR_ComprasProd& t) {
        EXPECT_TRUE(f->TelaChamadora.isEmpty());
        t.Edit_CodigoI->setFocus();
        typeKeys(t.Edit_CodigoI, QStringLiteral("{F6}"));
        testsupport::quandoAbrirModal<vcl::TwwLookupForm>(
            [](vcl::TwwLookupForm& w) { typeKeys(w.SearchEdit, QStringLiteral("ARR{Enter}")); });
        QTest::mouseClick(t.Lookup, Qt::LeftButton);
        EXPECT_EQ(t.Edit_CodigoI->text(), QStringLiteral("000030"));
        QTest::mouseClick(t.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("Item_ComprasProdClick")));
    EXPECT_EQ(chaveNaConsulta, QStringLiteral("RELCOMPRAS"));
    EXPECT_EQ(f->TelaChamadora, QStringLiteral("RELCOMPRAS"));
    core::UnregisterForm(QStringLiteral("TConsProduto"));
}

// Per supplier: the due dates of each item are its own supplier's payables of the nota's number and series,
// never the other supplier's of the same nota; IPI and ICMS under the totals.
TEST_F(ComprasRelatoriosTest, PorFornecedorTextoComVencimentos) {
    compara(executaCompras<TSelR_ComprasForn>("Item_ComprasFornClick", false,
                                              [](TSelR_ComprasForn& t) {
                                                  EXPECT_EQ(t.Edit_CodigoI->text(), QStringLiteral("000001"));
                                                  EXPECT_EQ(t.Edit_codigoF->text(), QStringLiteral("999999"));
                                              }),
            QStringLiteral("compras-fornecedor.txt"));
}

// A supplier range typed short is padded and bounds both outputs.
TEST_F(ComprasRelatoriosTest, PorFornecedorFaixaNasDuasSaidas) {
    auto faixa = [](TSelR_ComprasForn& t) {
        t.Edit_CodigoI->setFocus();
        t.Edit_CodigoI->selectAll();
        typeKeys(t.Edit_CodigoI, QStringLiteral("20{Tab}"));
        EXPECT_EQ(t.Edit_CodigoI->text(), QStringLiteral("000020"));
    };
    const QString texto =
        QString::fromLatin1(executaCompras<TSelR_ComprasForn>("Item_ComprasFornClick", false, faixa));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fornecedor: 000020 - DISTRIBUIDORA NORTE")));
    EXPECT_FALSE(texto.contains(QStringLiteral("000010")));
    executaCompras<TSelR_ComprasForn>("Item_ComprasFornClick", true, faixa);
    const QString paginas = paginasCompras.lines(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(paginas.contains(QStringLiteral("Fornecedor 000020 a 999999"))) << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("ATACADO")));
}

// The band report per product: the group line, the supplier's company name, the product sums and the grand
// total with the criteria in the selection box.
TEST_F(ComprasRelatoriosTest, PorProdutoRelatorioDeBandas) {
    executaCompras<TSelR_ComprasProd>("Item_ComprasProdClick", true);
    const QStringList linhas = paginasCompras.lines(0);
    const QString todas = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(todas.contains(QStringLiteral("Compras por Produto"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Produto: 000012  PARAFUSO SEXTAVADO"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("000500 1 02/03/2026 ATACADO SUL COMERCIO DE FERRAGENS LTDA")))
        << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Total do Produto 14,000 4,44 1,00 0,50 37,00")))
        << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 117,500 8,04 1,50 1,75 67,12")))
        << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Período 01/03/2026 a 31/03/2026"))) << todas.toStdString();
}

// The band report per supplier: product names, sums of quantity, discount and total on the footer's first
// line and IPI and ICMs under the total, per supplier and in all.
TEST_F(ComprasRelatoriosTest, PorFornecedorRelatorioDeBandas) {
    executaCompras<TSelR_ComprasForn>("Item_ComprasFornClick", true);
    const QString todas = paginasCompras.lines(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(todas.contains(QStringLiteral("Fornecedor: 000010  ATACADO SUL"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("000501 1 06/03/2026 ARRUELA LISA"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("Total do Fornecedor 110,000 1,50 35,00")))
        << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("IPI 0,75"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("ICMs 4,20"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("TOTAL GERAL 117,500 1,50 67,12"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("IPI 1,75"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(QStringLiteral("ICMs 8,04"))) << todas.toStdString();
}

} // namespace

} // namespace relatoriotest
