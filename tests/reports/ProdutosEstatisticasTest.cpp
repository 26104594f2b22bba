// The product statistics reports from the menu: profit margin, sales per chosen supplier, product history,
// stock movements and unsold products; the printer's output compared byte for byte with reports written
// by hand.
#include "RelatorioFixture.h"

#include "core/SharedTables.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/RelHistoricoProd.h"
#include "reports/RelMargemLucro.h"
#include "reports/RelMovProd.h"
#include "reports/RelProdEstoque.h"
#include "reports/RelatorioVendasFornecedor.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TabelasTrabalho.h"
#include "support/Child.h"
#include "support/FormDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using testsupport::typeKeys;

// The products, suppliers, groups, sale items, history and movements every product report reads.
void cadastroProdutos() {
    using F = RelatorioFixture;
    F::linha("ACADGPRD", {{"CODIGO", "000001"}, {"DESCRICAO", "FERRAGENS"}});
    F::linha("ACADGPRD", {{"CODIGO", "000002"}, {"DESCRICAO", "TINTAS"}});
    const char* fornecedores[][2] = {{"000001", "ALFA"},  {"000002", "BETA"},    {"000003", "GAMA"},
                                     {"000004", "DELTA"}, {"000005", "EPSILON"}, {"000006", "ZETA"},
                                     {"000012", "OMEGA"}};
    for (const auto& [codigo, nome] : fornecedores)
        F::linha("ACADFORN", {{"CODIGO", codigo}, {"NOME", nome}});
    auto produto = [](const char* codigo, const char* nome, const char* grupo, const char* fornecedor,
                      const QVariant& custo, double venda, double margem, double saldo) {
        F::linha("ACADPROD", {{"CODIGO", codigo},
                              {"NOME", nome},
                              {"GRUPO", grupo},
                              {"FORNECEDOR", fornecedor},
                              {"PRECO_CUST", custo},
                              {"PRECO_VEND", venda},
                              {"MARGEM_LUCRO", margem},
                              {"SALDO_ATU", saldo}});
    };
    produto("000010", "PREGO 17X21", "000001", "000012", 2.0, 3.0, 50, 10);
    produto("000011", "ARRUELA", "000001", "000001", 0.0, 1.5, 0, 0.4);
    produto("000012", "ALICATE", "000001", "000012", QVariant(), 45.5, 30, 0.6);
    produto("000020", "LATEX BRANCO", "000002", "000001", 50.0, 80, 60, 0.5);
    produto("000021", "ESMALTE", "000002", "000003", 10.0, 9, 0, 3);
    produto("000030", "DIVERSOS", "000003", "000002", 1.0, 1, 0, -2);
    produto("000040", "PARAFUSO", "000001", "000002", 0.04, 0.1, 0, 0.6);
    produto("000041", "PORCA", "000001", "000002", 0.0, 0.1, 0, 0.5);
    auto item = [](const char* codigo, const QDate& data, double quantidade, double total) {
        F::linha(
            "VENDITEM",
            {{"COD_PRODUTO", codigo}, {"DT_NOTA", data}, {"QUANTIDADE", quantidade}, {"VL_TOTAL", total}});
    };
    item("000010", dia2026(5), 10, 30);
    item("000012", dia2026(6), 1, 45.5);
    item("000010", dia2026(20, 2), 5, 15); // before the period
    item("000020", dia2026(7), 2, 160);
    item("000011", dia2026(1, 4), 1, 1.5); // after it
    auto historico = [](const char* codigo, const char* tipo, const QDate& data, const char* nota,
                        const char* nome) {
        F::linha("HistoPro", {{"COD_PRODUTO", codigo},
                              {"TIPO", tipo},
                              {"DATA_NOTA", data.toString(QStringLiteral("dd/MM/yyyy"))},
                              {"DATA_NOTA1", data},
                              {"NRO_NOTA", nota},
                              {"NOME_CLI", nome}});
    };
    historico("000010", "2", dia2026(5), "000100", "ANA SOUZA");
    historico("000010", "1", dia2026(2), "000555", "OMEGA FERRAGENS");
    historico("000010", "2", dia2026(20, 2), "000090", "BRUNO LIMA");
    historico("000012", "2", dia2026(31), "000101", "CARLA DIAS");
    historico("000020", "1", dia2026(10), "000556", "ALFA TINTAS");
    auto movimento = [](const char* codigo, const QDate& data, double entrada, double saida, double saldo) {
        F::linha(
            "MVTOPROD",
            {{"PRODUTO", codigo}, {"DATA", data}, {"ENTRADA", entrada}, {"SAIDA", saida}, {"SALDO", saldo}});
    };
    movimento("000010", dia2026(20, 2), 10, 0, 10);
    movimento("000010", dia2026(25, 2), 0, 2, 8);
    movimento("000010", dia2026(5), 0, 3, 5);
    movimento("000012", dia2026(6), 5, 0, 5); // entries only, nothing before the period
    movimento("000020", dia2026(10), 2, 1, 1);
    movimento("000021", dia2026(1, 4), 1, 0, 4); // after the period
}

// Types the month of March into a period's two edits.
void periodo(vcl::TMaskEdit* de, vcl::TMaskEdit* ate) {
    de->setFocus();
    typeKeys(de, QStringLiteral("{Home}01032026{Tab}"));
    typeKeys(ate, QStringLiteral("{Home}31032026{Tab}"));
}

class ProdutosEstatisticasTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        cadastroProdutos();
    }

    // On the round mark, where a click chooses the option.
    static void clicaOpcao(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QStringList codigosImpressos(const QByteArray& impresso) {
        QStringList r;
        static const QRegularExpression re(QStringLiteral("^(?:\\x0F|\\x1B\\S)*(\\d{6}) "));
        for (const QByteArray& l : impresso.split('\n')) {
            const auto m = re.match(QString::fromLatin1(l));
            if (m.hasMatch()) r << m.captured(1);
        }
        return r;
    }

    // The margin report in an order and a break of the combos, chosen by keys.
    QByteArray geraLucro(int ordem, int quebra) {
        bool vista = false;
        testsupport::quandoAbrirModal<reports::TRelLucro>([&](reports::TRelLucro& tela) {
            EXPECT_EQ(tela.Edit_grupoI->text(), QStringLiteral("000001"));
            EXPECT_EQ(tela.ComboBox1->currentText(), QStringLiteral("Código"));
            EXPECT_EQ(tela.ComboBox2->currentText(), QStringLiteral("Por Grupo"));
            tela.ComboBox1->setFocus();
            for (int i = 0; i < ordem; ++i)
                typeKeys(tela.ComboBox1, QStringLiteral("{Down}"));
            tela.ComboBox2->setFocus();
            for (int i = 0; i < quebra; ++i)
                typeKeys(tela.ComboBox2, QStringLiteral("{Down}"));
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            EXPECT_TRUE(tela.StatusBar1->currentMessage().isEmpty());
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("MargemdeLucro1Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }
};

// Products by group and code under each group's heading (an empty line between groups, a group not
// registered headed without its name); no markup over a cost of zero or none, a price under the cost
// gives a negative one.
TEST_F(ProdutosEstatisticasTest, MargemDeLucroPorGrupo) {
    compara(geraLucro(0, 0), QStringLiteral("margem-lucro.txt"));
}

// Whatever the break, a heading comes each time the product's group changes in the order chosen.
TEST_F(ProdutosEstatisticasTest, MargemQuebraSempreNoGrupo) {
    const QByteArray impresso = geraLucro(1, 1); // by name within supplier
    QStringList cabecalhos;
    for (const QByteArray& l : impresso.split('\n'))
        if (l.contains("Grupo.: ")) cabecalhos << QString::fromLatin1(l.mid(l.indexOf("Grupo.: ") + 8, 6));
    EXPECT_EQ(cabecalhos, (QStringList{"000001", "000002", "000003", "000001", "000002", "000001"}));
    EXPECT_EQ(codigosImpressos(impresso),
              (QStringList{"000011", "000020", "000030", "000040", "000041", "000021", "000012", "000010"}));
}

// The range edits of the margin screen refuse an empty text, the final one too, and a final code below
// the initial one.
TEST_F(ProdutosEstatisticasTest, MargemRecusaFaixaVazia) {
    testsupport::quandoAbrirModal<reports::TRelLucro>([&](reports::TRelLucro& tela) {
        tela.Edit_GrupoF->setFocus();
        tela.Edit_GrupoF->selectAll();
        dialogs.answer(QStringLiteral("Codigo Inicial não pode estar em Branco"), vcl::mrOk);
        typeKeys(tela.Edit_GrupoF, QStringLiteral("{Del}{Tab}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_GrupoF"));
        dialogs.answer(QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"), vcl::mrOk);
        typeKeys(tela.Edit_GrupoF, QStringLiteral("0{Tab}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_GrupoF"));
        tela.Edit_GrupoF->selectAll();
        typeKeys(tela.Edit_GrupoF, QStringLiteral("2{Tab}"));
        EXPECT_EQ(tela.Edit_GrupoF->text(), QStringLiteral("000002"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("MargemdeLucro2Click")));
    EXPECT_EQ(dialogs.pending(), 0);
}

// The chosen suppliers as the workstation's list holds them (Codigo, Nome), in the order chosen.
QStringList listaFornecedores() {
    reports::DeclaraListaFornecedores();
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("c:\\Sistema\\"));
    t.SetTableName(reports::kListaFornecedores);
    t.Open();
    QStringList r;
    for (t.First(); !t.Eof(); t.Next())
        r << QStringLiteral("%1 %2")
                 .arg(t.FieldByName(QStringLiteral("Codigo")).AsFloat())
                 .arg(t.FieldByName(QStringLiteral("Nome")).AsString());
    return r;
}

// The pick list by each button: ">>" on the fifth supplier takes it and the ones after it, ">" adds the
// current supplier once, "<" takes out the current row, "<<" empties the list.
TEST_F(ProdutosEstatisticasTest, ListaDeFornecedoresPelosBotoes) {
    testsupport::quandoAbrirModal<reports::TRelVendaForn>([&](reports::TRelVendaForn& tela) {
        tela.wwDBGrid1->setFocus();
        typeKeys(tela.wwDBGrid1, QStringLiteral("{Down}{Down}{Down}{Down}"));
        QTest::mouseClick(tela.BtnIncluiTodos, Qt::LeftButton);
        EXPECT_EQ(listaFornecedores(), (QStringList{"5 EPSILON", "6 ZETA", "12 OMEGA"}));
        QTest::mouseClick(tela.BtnInclui, Qt::LeftButton); // OMEGA again
        EXPECT_EQ(listaFornecedores().size(), 3);
        // The list stands on the last row added; one up is ZETA.
        tela.wwDBGrid2->setFocus();
        typeKeys(tela.wwDBGrid2, QStringLiteral("{Up}"));
        QTest::mouseClick(tela.BtnExclui, Qt::LeftButton);
        EXPECT_EQ(listaFornecedores(), (QStringList{"5 EPSILON", "12 OMEGA"}));
        tela.wwDBGrid1->setFocus();
        typeKeys(tela.wwDBGrid1, QStringLiteral("{Up}{Up}{Up}{Up}{Up}{Up}"));
        QTest::mouseClick(tela.BtnInclui, Qt::LeftButton);
        EXPECT_EQ(listaFornecedores(), (QStringList{"5 EPSILON", "12 OMEGA", "1 ALFA"}));
        QTest::mouseClick(tela.BtnExcluiTodos, Qt::LeftButton);
        EXPECT_TRUE(listaFornecedores().isEmpty());
        QTest::mouseClick(tela.BBtn_cancelar, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("VendasporFornecedor1Click")));
}

// Chosen in one opening and printed in the next: a supplier coded 000012 headed "12" with its items of
// the period, one without sales with its header and a zero total; no condensed code at the start.
TEST_F(ProdutosEstatisticasTest, VendasPorFornecedorEscolhidos) {
    testsupport::quandoAbrirModal<reports::TRelVendaForn>([&](reports::TRelVendaForn& tela) {
        tela.wwIncrementalSearch1->setFocus();
        typeKeys(tela.wwIncrementalSearch1, QStringLiteral("000012"));
        QTest::mouseClick(tela.BtnInclui, Qt::LeftButton);
        tela.wwIncrementalSearch1->setFocus();
        typeKeys(tela.wwIncrementalSearch1, QStringLiteral("{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}000002"));
        EXPECT_EQ(reports::TextoCampo(*tela.wwtbl_fornecedores, "NOME"), QStringLiteral("BETA"));
        QTest::mouseClick(tela.BtnInclui, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_cancelar, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("VendasporFornecedor2Click")));
    bool vista = false;
    testsupport::quandoAbrirModal<reports::TRelVendaForn>([&](reports::TRelVendaForn& tela) {
        EXPECT_TRUE(tela.DataI->IsBlank());
        periodo(tela.DataI, tela.DataF);
        imprimeAPrevia(&vista);
        QTest::mouseClick(tela.BBtn_imprimir, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_cancelar, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("VendasporFornecedor3Click")));
    EXPECT_TRUE(vista);
    compara(impresso(), QStringLiteral("vendas-fornecedor.txt"));
}

// A workstation of its own: opens the sales-by-supplier screen, puts the supplier the argument names
// (by its code typed in the search) into its list and prints what the list then holds, one per line.
VALDORA_CHILD(lista_fornecedores_estacao) {
    win::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
    core::declareSharedTables();
    reports::RegistraRelatorios();
    core::NivelUsuario = 5;
    core::NomeUsuario = QStringLiteral("ANA");
    core::TT_Inicial principal;
    principal.FormCreate();
    bool feito = false;
    testsupport::quandoAbrirModal<reports::TRelVendaForn>([&](reports::TRelVendaForn& tela) {
        tela.wwIncrementalSearch1->setFocus();
        typeKeys(tela.wwIncrementalSearch1, args.value(0));
        QTest::mouseClick(tela.BtnInclui, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_cancelar, Qt::LeftButton);
        feito = true;
    });
    if (!principal.Comando(QStringLiteral("VendasporFornecedor4Click")) || !feito) return 2;
    fprintf(stdout, "%s\n", qPrintable(listaFornecedores().join(QLatin1Char(';'))));
    return 0;
}

// Two workstations keep their own pick lists: what one chooses never shows in the other's.
TEST_F(ProdutosEstatisticasTest, CadaEstacaoTemSuaLista) {
    auto estacao = [this](const QString& pasta, const QString& codigo) {
        std::unique_ptr<QProcess> p(testsupport::startChildWorkstation(
            root.path() + QLatin1Char('/') + pasta, QStringLiteral("lista_fornecedores_estacao"), {codigo}));
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        return QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last();
    };
    EXPECT_EQ(estacao(QStringLiteral("estacao1"), QStringLiteral("000003")), QStringLiteral("3 GAMA"));
    EXPECT_EQ(estacao(QStringLiteral("estacao2"), QStringLiteral("000004")), QStringLiteral("4 DELTA"));
    // Each one's list is kept between openings, still its own.
    EXPECT_EQ(estacao(QStringLiteral("estacao1"), QStringLiteral("000001")), QStringLiteral("3 GAMA;1 ALFA"));
    EXPECT_TRUE(listaFornecedores().isEmpty());
}

// Runs the history screen with the range and kind chosen by clicks.
QByteArray geraHistorico(core::TT_Inicial& principal, int faixa, int tipo, const QString& de,
                         const QString& ate) {
    bool vista = false;
    testsupport::quandoAbrirModal<reports::TRelHistProd>([&](reports::TRelHistProd& tela) {
        QLineEdit* edits[3][2] = {
            {tela.Prod1, tela.Prod2}, {tela.GrupoI, tela.GrupoF}, {tela.FornI, tela.FornF}};
        for (QLineEdit* e : edits[faixa]) {
            e->setFocus();
            e->selectAll();
            typeKeys(e, (e == edits[faixa][0] ? de : ate) + QStringLiteral("{Tab}"));
        }
        QRadioButton* b = tela.RG2->Buttons(faixa);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        b = tela.RG1->Buttons(tipo);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        tela.MaskEdit1->setFocus();
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}01032026{Enter}"));
        typeKeys(tela.MaskEdit2, QStringLiteral("{Home}31032026{Enter}"));
        RelatorioFixture::imprimeAPrevia(&vista);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(principal.Comando(QStringLiteral("HistricoProduto1Click")));
    EXPECT_TRUE(vista);
    return RelatorioFixture::impresso();
}

// Sales of a code range in the period, every product headed, one without lines too; the rules as wide as
// TLargura.
TEST_F(ProdutosEstatisticasTest, HistoricoDeVendaPorCodigo) {
    umaLinha(f->T_AjusteSist, "TLargura", 100.0);
    compara(geraHistorico(*f, 0, 0, QStringLiteral("10"), QStringLiteral("12")),
            QStringLiteral("historico-venda.txt"));
}

// "Compra" lists only the purchase lines of the period, under its own title; the supplier range applies.
TEST_F(ProdutosEstatisticasTest, HistoricoDeCompraPorFornecedor) {
    umaLinha(f->T_AjusteSist, "TLargura", 100.0);
    compara(geraHistorico(*f, 2, 1, QStringLiteral("1"), QStringLiteral("1")),
            QStringLiteral("historico-compra.txt"));
}

// A code edit left empty becomes 000000 on leaving it.
TEST_F(ProdutosEstatisticasTest, CodigoVazioViraZeros) {
    testsupport::quandoAbrirModal<reports::TRelHistProd>([&](reports::TRelHistProd& tela) {
        EXPECT_EQ(tela.Prod1->text(), QStringLiteral("000001"));
        EXPECT_EQ(tela.RG2->ItemIndex(), 0);
        EXPECT_EQ(tela.RG1->ItemIndex(), 0);
        EXPECT_TRUE(tela.MaskEdit1->IsBlank());
        tela.Prod1->setFocus();
        tela.Prod1->selectAll();
        typeKeys(tela.Prod1, QStringLiteral("{Del}{Enter}"));
        EXPECT_EQ(tela.Prod1->text(), QStringLiteral("000000"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("HistricodosProdutos1Click")));
}

struct SelecaoMov {
    QString nome1, nome2;
    bool somenteComEntrada = false;
};

QByteArray geraMovimentos(core::TT_Inicial& principal, const SelecaoMov& sel) {
    bool vista = false;
    testsupport::quandoAbrirModal<reports::TRelMov>([&](reports::TRelMov& tela) {
        EXPECT_EQ(tela.ComboBox1->currentText(), QStringLiteral("Código"));
        EXPECT_TRUE(tela.DataI->IsBlank());
        for (auto [combo, nome] : {std::pair{tela.Prod1, sel.nome1}, std::pair{tela.Prod2, sel.nome2}}) {
            combo->setFocus();
            if (!nome.isEmpty()) typeKeys(combo, nome + QStringLiteral("{Tab}"));
        }
        periodo(tela.DataI, tela.DataF);
        if (sel.somenteComEntrada) QTest::mouseClick(tela.CheckBox1, Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(tela.CheckBox1->isChecked(), sel.somenteComEntrada);
        RelatorioFixture::imprimeAPrevia(&vista);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(principal.Comando(QStringLiteral("MovimentaoProduto1Click")));
    EXPECT_TRUE(vista);
    return RelatorioFixture::impresso();
}

// Products with entries or exits in the period: the balance after the last movement before it (0,00
// without one), the sums, the current balance, and the grand totals; a movement after the period counts
// nowhere.
TEST_F(ProdutosEstatisticasTest, MovimentacoesDoPeriodo) {
    compara(geraMovimentos(*f, {}), QStringLiteral("movimentos.txt"));
}

// "Somente c/ Entrada" keeps the products with entries and exits; the two names bound a name range.
TEST_F(ProdutosEstatisticasTest, MovimentacoesFiltradas) {
    SelecaoMov soComEntrada;
    soComEntrada.somenteComEntrada = true;
    EXPECT_EQ(codigosImpressos(geraMovimentos(*f, soComEntrada)), QStringList{QStringLiteral("000020")});
    SelecaoMov nomes;
    nomes.nome1 = QStringLiteral("ALICATE");
    nomes.nome2 = QStringLiteral("LATEX BRANCO");
    EXPECT_EQ(codigosImpressos(geraMovimentos(*f, nomes)),
              (QStringList{QStringLiteral("000012"), QStringLiteral("000020")}));
}

QByteArray geraNaoVendidos(core::TT_Inicial& principal, const QString& nome, QString* status = nullptr) {
    bool vista = false;
    testsupport::quandoAbrirModal<reports::TProdEstoque>([&](reports::TProdEstoque& tela) {
        tela.DataI->setFocus();
        typeKeys(tela.DataI, QStringLiteral("{Home}01032026{Enter}"));
        typeKeys(tela.DataF, QStringLiteral("{Home}31032026{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Pro"));
        typeKeys(tela.Pro, nome + QStringLiteral("{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
        RelatorioFixture::imprimeAPrevia(&vista);
        typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
        if (status) *status = tela.StatusBar1->currentMessage();
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(principal.Comando(QStringLiteral("ProdutosNoVendidos1Click")));
    EXPECT_TRUE(vista);
    return RelatorioFixture::impresso();
}

// Products in name order that no item of the period names and whose stock rounds to a unit or more: 0,4
// is not in stock, 0,5 and 0,6 are; a negative stock is not.
TEST_F(ProdutosEstatisticasTest, ProdutosNaoVendidos) {
    QString status = QStringLiteral("?");
    compara(geraNaoVendidos(*f, {}, &status), QStringLiteral("nao-vendidos.txt"));
    EXPECT_TRUE(status.isEmpty());
    // The beginning of the names limits them.
    EXPECT_EQ(codigosImpressos(geraNaoVendidos(*f, QStringLiteral("P"))),
              (QStringList{QStringLiteral("000040"), QStringLiteral("000041")}));
}

// The periods are checked before a run: a blank date and a last date before the first are refused with
// their messages and nothing prints.
TEST_F(ProdutosEstatisticasTest, PeriodoRecusado) {
    testsupport::quandoAbrirModal<reports::TProdEstoque>([&](reports::TProdEstoque& tela) {
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("DataI"));
        typeKeys(tela.DataI, QStringLiteral("{Home}10032026"));
        tela.DataF->setFocus();
        typeKeys(tela.DataF, QStringLiteral("{Home}09032026"));
        dialogs.answer(QStringLiteral("Data Final deve ser Maior que Data Inicial"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("DataF"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    QFile::remove(saida());
    EXPECT_TRUE(f->Comando(QStringLiteral("ProdutosNoVendidos1Click")));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(saida()));
}

} // namespace

} // namespace relatoriotest
