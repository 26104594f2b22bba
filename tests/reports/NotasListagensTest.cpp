// The nota and tax listings from the menu, on a small month: purchase notas of three suppliers (one not
// registered), sale notas cash and term with an item given free (price table "09"), a reduced base, tax
// situations "04", "05" and "06", an internal transfer, a cancelled nota, an item cancelled at the counter
// (in none of them) and returns of each side. Each
// listing is printed to the output LPT1 (a file) and compared byte for byte with reports written by hand.
#include "RelatorioFixture.h"

#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/RelatorioNotas.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TotalIcm.h"
#include "reports/auts2115.h"
#include "reports/auts4215.h"
#include "reports/auts4216.h"
#include "support/FormDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using testsupport::typeKeys;

void clicaOpcaoNotas(QRadioButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

class NotasListagensTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        linha("ACADVEND", {{"CODIGO", "000001"}, {"NOME", "CARLA MENDES"}});
        linha("ACADFPGT", {{"CODIGO", "000002"}, {"NOME", "CARTEIRA 30 DIAS"}});
        linha("ACADFORN", {{"CODIGO", "000010"}, {"NOME", "ATACADO SUL"}});
        linha("ACADFORN", {{"CODIGO", "000020"}, {"NOME", "DISTRIBUIDORA NORTE"}});
        linha("Parcelas", {{"Pedido", "000500"}, {"Data", dia2026(15, 4)}, {"Valor", 150.0}});
        linha("Parcelas", {{"Pedido", "000500"}, {"Data", dia2026(15, 5)}, {"Valor", 150.0}});

        compra("000020", "000111", dia2026(5), dia2026(2), 1500.5);
        compra("000010", "000222", dia2026(3), dia2026(4), 250);
        compra("000010", "000333", dia2026(10), dia2026(28, 2), 99.99);
        compra("000030", "000444", dia2026(1, 4), dia2026(31), 10);

        // Cash, with a discount of 10 %: an item at 12 %, one given free at 12 %, one at 17 % with a
        // reduced base.
        venda(1, "000101", "1", dia2026(5), "ANA SILVA", "000001", "", 200, 10, "5.102", "REAL", "1");
        item(1, dia2026(5), 100, 12, 12, "01", "00");
        item(1, dia2026(5), 50, 12, 6, "09", "00");
        item(1, dia2026(5), 50, 17, 6.8, "01", "00", 20, 40);
        // Term, in dollars: 7 % exempt, 25 % deferred, a substitution item and one at a rate of none of
        // the listings.
        venda(2, "000102", "2", dia2026(5), "BRUNO COSTA LTDA MATERIAIS DE CONSTRUCAO", "000001", "000002",
              300, 0, "5.102", "DOLAR", "2", "30/60 DIAS", "000500");
        item(2, dia2026(5), 100, 7, 7, "01", "04");
        item(2, dia2026(5), 100, 25, 25, "01", "05");
        item(2, dia2026(5), 100, 0, 0, "01", "06");
        item(2, dia2026(5), 10, 18, 1.8, "01", "00");
        // An item cancelled at the counter keeps its row, marked "C": it is in no base, sum or count.
        linha("VENDITEM", {{"CONTROLE", 2},
                           {"DT_NOTA", dia2026(5)},
                           {"VL_TOTAL", 40.0},
                           {"PERC_ICMS", 12.0},
                           {"VL_ICMS", 4.8},
                           {"TBL_PRECO", "01"},
                           {"COD_SITTRIB", "04"},
                           {"EDITA", "C"}});
        // An internal transfer, of a seller not registered.
        venda(3, "000103", "1", dia2026(6), "CARLOS", "000009", "", 80, 0, "5.152", "REAL", "1");
        item(3, dia2026(6), 80, 17, 13.6, "01", "00");
        // Cancelled: in no listing, but its item is in the ICMS totals.
        venda(4, "000104", "1", dia2026(6), "DANIEL", "000001", "", 10, 0, "5.102", "REAL", "1", "", "",
              "Canc.");
        item(4, dia2026(6), 10, 12, 1.2, "01", "00");
        // Returns: a customer's and one to a supplier.
        venda(5, "000105", "1", dia2026(7), "ELISA RAMOS", "000001", "", 45, 0, "1.32.0", "REAL", "1", "", "",
              "", "Nota Fiscal", "Produto com defeito de fabricacao, devolvido pelo cliente");
        venda(6, "000106", "1", dia2026(8), "ATACADO SUL", "000001", "", 60, 0, "5.32.0", "REAL", "1", "", "",
              "", "Contra Nota", "Mercadoria avariada");
        // Outside the period.
        venda(7, "000107", "1", dia2026(1, 4), "FORA", "000001", "", 5, 0, "5.102", "REAL", "1");
        item(7, dia2026(1, 4), 5, 12, 0.6, "01", "00");
    }

    static void compra(const char* fornec, const char* nota, const QDate& entrada, const QDate& emissao,
                       double total) {
        linha("LCOMPRAS", {{"COD_FORNEC", fornec},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", "1"},
                           {"DT_ENTRA", entrada},
                           {"DT_EMISS", emissao},
                           {"D_TOTNT", total}});
    }
    static void venda(int controle, const char* nota, const char* serie, const QDate& emissao,
                      const char* nome, const char* vendedor, const char* fpagto, double total,
                      double desconto, const char* cfop, const char* moeda, const char* conta,
                      const char* tpagto = "", const char* pedido = "", const char* observ1 = "",
                      const char* tipo = "", const char* observ2 = "") {
        linha("VENDDEVO", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", serie},
                           {"DT_EMISS", emissao},
                           {"NOME_CLI", QString::fromUtf8(nome)},
                           {"VENDEDOR", vendedor},
                           {"FPAGTO", fpagto},
                           {"TPAGTO", tpagto},
                           {"PEDD_IMP", pedido},
                           {"TOT_PROD", total},
                           {"TOT_NOTA", total},
                           {"PERC_DESC", desconto},
                           {"CFOP", cfop},
                           {"MOEDA", moeda},
                           {"AUXILIAR", conta},
                           {"OBSERV1", observ1},
                           {"TIPO_NOTA", tipo},
                           {"OBSERV2", observ2}});
    }
    static void item(int controle, const QDate& data, double total, double aliquota, double icms,
                     const char* tabela, const char* situacao, double reducao = 0, double base = 0) {
        linha("VENDITEM", {{"CONTROLE", controle},
                           {"DT_NOTA", data},
                           {"VL_TOTAL", total},
                           {"PERC_ICMS", aliquota},
                           {"VL_ICMS", icms},
                           {"TBL_PRECO", tabela},
                           {"COD_SITTRIB", situacao},
                           {"REDU_ICMS", reducao},
                           {"BASE_ICMS", base}});
    }

    // Opens the screen from the menu, types the period, lets `escolhe` set the rest, runs "&Gerar" and
    // closes it; returns what reached the printer ("" when no preview opened).
    template <class T>
    QByteArray executaNotas(const char* comando, const std::function<void(T&)>& escolhe = {}) {
        bool vista = false;
        testsupport::quandoAbrirModal<T>([&](T& tela) {
            EXPECT_EQ(tela.MaskEdit1->Text(), QStringLiteral("11/03/2026"));
            tela.MaskEdit1->setFocus();
            typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
            typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
            if (escolhe) escolhe(tela);
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            EXPECT_TRUE(tela.StatusBar1->currentMessage().isEmpty());
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        QFile::remove(saida());
        EXPECT_TRUE(f->Comando(QLatin1String(comando)));
        return vista ? impresso() : QByteArray();
    }
};

// The four orders of the purchase notas: by entry or issue date, alone or per supplier; the order combo
// back on its first item each time the screen opens; a supplier not registered prints no name.
TEST_F(NotasListagensTest, NotasDeCompraNasQuatroOrdens) {
    const char* const arquivos[] = {"notas-compra-entrada.txt", "notas-compra-emissao.txt",
                                    "notas-compra-forn-entrada.txt", "notas-compra-forn-emissao.txt"};
    for (int ordem = 0; ordem < 4; ++ordem) {
        SCOPED_TRACE(ordem);
        const QByteArray impresso = executaNotas<reports::TSelR_NotasCompra>(
            "Notasemitidas1Click", [ordem](reports::TSelR_NotasCompra& t) {
                EXPECT_EQ(t.ComboBox1->currentIndex(), 0);
                EXPECT_TRUE(t.GroupBox1->isHidden());
                t.ComboBox1->setCurrentIndex(ordem);
            });
        compara(impresso, QLatin1String(arquivos[ordem]));
    }
}

// "Gráfico" on the three nota screens does nothing: no preview, no output, no message.
TEST_F(NotasListagensTest, GraficoNasTelasDeNotasNaoFazNada) {
    auto grafico = [](reports::TSelR_Base& t) { clicaOpcaoNotas(t.RadioGroup2->Buttons(1)); };
    EXPECT_TRUE(executaNotas<reports::TSelR_NotasCompra>("Notasemitidas1Click", grafico).isEmpty());
    EXPECT_TRUE(executaNotas<reports::TSelR_NotasVenda>("CuponsNotasEmitidas1Click", grafico).isEmpty());
    EXPECT_TRUE(executaNotas<reports::TSelR_NotasDevolucoes>("Devolues1Click", grafico).isEmpty());
    EXPECT_FALSE(QFile::exists(saida()));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Simple: cash at "Vista", term at "Prazo" with the payment form, payment text and the order's first
// installment; the transfer, the cancelled nota and the returns left out; day and period totals.
TEST_F(NotasListagensTest, NotasDeVendaSimples) {
    compara(executaNotas<reports::TSelR_NotasVenda>("CuponsNotasEmitidas1Click"),
            QStringLiteral("notas-venda-simples.txt"));
}

// Complete: the free item lowers the 12 % base, the reduced part counts as exempt, situations 04, 05 and
// 06 go to exempt, deferred and substitution with their gross value; an 18 % item, which has no column of
// its own, is in the last one, of the other rates (it used to be in no base at all).
TEST_F(NotasListagensTest, NotasDeVendaCompletoComAsBases) {
    compara(executaNotas<reports::TSelR_NotasVenda>(
                "CuponsNotasEmitidas1Click",
                [](reports::TSelR_NotasVenda& t) { clicaOpcaoNotas(t.RG1->Buttons(1)); }),
            QStringLiteral("notas-venda-completo.txt"));
}

// A series typed keeps the notas of that series; it reaches the query as a bound value, so a quote in it
// selects nothing rather than changing the query.
TEST_F(NotasListagensTest, NotasDeVendaDeUmaSerie) {
    compara(executaNotas<reports::TSelR_NotasVenda>("CuponsNotasEmitidas1Click",
                                                    [](reports::TSelR_NotasVenda& t) {
                                                        t.Serie->setFocus();
                                                        typeKeys(t.Serie, QStringLiteral("2"));
                                                    }),
            QStringLiteral("notas-venda-serie2.txt"));
    const QByteArray nenhuma = executaNotas<reports::TSelR_NotasVenda>(
        "CuponsNotasEmitidas1Click", [](reports::TSelR_NotasVenda& t) {
            t.Serie->setFocus();
            typeKeys(t.Serie, QStringLiteral("1\"'"));
        });
    EXPECT_FALSE(nenhuma.contains("ANA SILVA"));
    EXPECT_TRUE(nenhuma.contains("Total Geral do Per"));
}

// In the second-book mode the currency and account chosen keep their notas and head the listing.
TEST_F(NotasListagensTest, NotasDeVendaDeUmaMoeda) {
    umaLinha(f->T_AjusteSist, "Auxiliar", QStringLiteral("Sim"));
    linha("TPMOEDAS", {{"CODIGO", "000001"}, {"NOME", "DOLAR"}});
    linha("TPMOEDAS", {{"CODIGO", "000002"}, {"NOME", "REAL"}});
    compara(executaNotas<reports::TSelR_NotasVenda>("CuponsNotasEmitidas1Click",
                                                    [](reports::TSelR_NotasVenda& t) {
                                                        EXPECT_FALSE(t.GroupBox1->isHidden());
                                                        t.Moeda->setFocus();
                                                        typeKeys(t.Moeda, QStringLiteral("DOLAR"));
                                                        t.Conta->setFocus();
                                                        typeKeys(t.Conta, QStringLiteral("2"));
                                                    }),
            QStringLiteral("notas-venda-moeda.txt"));
}

// Returns of customers (1.32.0) and to suppliers (5.32.0), each only on its own side.
TEST_F(NotasListagensTest, DevolucoesDeCadaLado) {
    compara(executaNotas<reports::TSelR_NotasDevolucoes>("Devolues1Click"),
            QStringLiteral("notas-devolucoes-clientes.txt"));
    compara(executaNotas<reports::TSelR_NotasDevolucoes>(
                "Devolues1Click",
                [](reports::TSelR_NotasDevolucoes& t) { clicaOpcaoNotas(t.RadioGroup1->Buttons(1)); }),
            QStringLiteral("notas-devolucoes-fornecedores.txt"));
}

// The 12 % and 17 % listing: the free item counts in the base, the transfer is listed, the items at the
// other rates (7, 25 and 18 %) are in the last two columns with their tax, so every ICMS of the notas is in
// a total; the screen starts empty with the focus in the first date and Enter goes on to "&Gerar".
TEST_F(NotasListagensTest, RelacaoDeNotasDozeEDezessete) {
    bool vista = false;
    testsupport::quandoAbrirModal<reports::TRelNotas>([&](reports::TRelNotas& tela) {
        EXPECT_TRUE(tela.MaskEdit1->IsBlank());
        EXPECT_TRUE(tela.MaskEdit2->IsBlank());
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit1"));
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit2"));
        typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
        imprimeAPrevia(&vista);
        typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    QFile::remove(saida());
    EXPECT_TRUE(f->Comando(QStringLiteral("NotasFiscais1Click")));
    EXPECT_TRUE(vista);
    compara(impresso(), QStringLiteral("notas-relacao.txt"));
}

// A date that is not a date, or a period that runs backwards, is told with the report screens' messages
// and nothing is printed, on the 12 % and 17 % listing and on the ICMS totals.
TEST_F(NotasListagensTest, DataQueNaoEDataNaoImprime) {
    testsupport::quandoAbrirModal<reports::TRelNotas>([&](reports::TRelNotas& tela) {
        tela.MaskEdit2->SetText(QStringLiteral("31/03/2026"));
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}31022026{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit1"));
        // On leaving the edit for "&Gerar", and again when it runs.
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit1"));
        tela.MaskEdit1->SetText(QStringLiteral("01/03/2026"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    QFile::remove(saida());
    EXPECT_TRUE(f->Comando(QStringLiteral("NotasFiscais1Click")));
    testsupport::quandoAbrirModal<reports::TFTotalICM>([&](reports::TFTotalICM& tela) {
        typeKeys(tela.DI, QStringLiteral("{Home}01032026{Enter}"));
        typeKeys(tela.DF, QStringLiteral("{Home}99992026{Enter}"));
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("DF"));
        EXPECT_TRUE(tela.Edit_TotalIcms->text().isEmpty());
        tela.DF->SetText(QStringLiteral("28/02/2026"));
        dialogs.answer(QStringLiteral("Data Final deve ser Maior que Data Inicial"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_TRUE(tela.Edit_TotalIcms->text().isEmpty());
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("TotalICMS1Click")));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(saida()));
}

// The ICMS totals: "Totalizar" fills the boxes and prints nothing; "Imprimir" prints them too. The rate
// sums leave out the 18 % item, the total includes it; the cancelled nota's item counts, April's not.
TEST_F(NotasListagensTest, TotaisDeIcmsNasCaixasEImpressos) {
    auto drive = [&](bool imprimir, bool* vista) {
        testsupport::quandoAbrirModal<reports::TFTotalICM>([&, imprimir, vista](reports::TFTotalICM& tela) {
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("DI"));
            EXPECT_TRUE(tela.Edit_Total12->text().isEmpty());
            typeKeys(tela.DI, QStringLiteral("{Home}01032026{Enter}"));
            typeKeys(tela.DF, QStringLiteral("{Home}31032026{Enter}"));
            if (!imprimir) clicaOpcaoNotas(tela.RadioGroup1->Buttons(1));
            typeKeys(QApplication::focusWidget(), QStringLiteral("{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
            imprimeAPrevia(vista);
            typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
            EXPECT_EQ(tela.Edit_TotalIcms->text(), QStringLiteral("73,40"));
            EXPECT_EQ(tela.Edit_Total7->text(), QStringLiteral("7,00"));
            EXPECT_EQ(tela.Edit_Total12->text(), QStringLiteral("19,20"));
            EXPECT_EQ(tela.Edit_Total17->text(), QStringLiteral("20,40"));
            EXPECT_EQ(tela.Edit_Total25->text(), QStringLiteral("25,00"));
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        QFile::remove(saida());
        EXPECT_TRUE(f->Comando(QStringLiteral("TotalICMS1Click")));
    };
    bool vista = false;
    drive(false, &vista);
    EXPECT_FALSE(vista);
    EXPECT_FALSE(QFile::exists(saida()));
    drive(true, &vista);
    EXPECT_TRUE(vista);
    compara(impresso(), QStringLiteral("totais-icms.txt"));
}

} // namespace

} // namespace relatoriotest
