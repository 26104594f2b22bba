// The orders of a load typed as a clerk types them: the load's numbering, one code in two loads, lines of
// the price tables with the goods given free, the order's discount, the warnings and the customer lookup.
#include "PedidoFixture.h"

#include "masterdata/ConsCliPedidos.h"
#include "orders/PedidosCarga.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "support/Child.h"

#include <QProcess>
#include <QSet>

namespace pedidostest {

namespace {

QStringList linhasDe(const QString& tabela, const QString& filtro, const QStringList& campos) {
    bde::Table t;
    t.SetTableName(tabela);
    t.Open();
    t.SetFilter(filtro);
    t.SetFiltered(true);
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList l;
        for (const QString& c : campos)
            l << t.FieldByName(c).AsString();
        out << l.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

class PedidosCargaTest : public PedidoFixture {
protected:
    orders::TFPedidos* cargas = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        core::RegisterForm(QStringLiteral("TConsClientesPedidos"), [](QWidget* owner) -> vcl::TForm* {
            return new masterdata::TConsClientesPedidos(owner);
        });
        vendedor("000001", "ANA");
        vendedor("000002", "BRUNO");
        cliente("000010", "MERCADO CENTRAL", {{"VENDEDOR", "000002"}, {"CIDADE", "LAGES"}});
        produto("000001", "ARROZ 5KG", 100);
        produto("000002", "FEIJAO 1KG", 20);
        produto("000003", "OLEO 900ML", 8);
        parametro("LOCL_PRECO", "Tabela");
        for (const char* t : {"00", "01", "09"})
            linha(f->wwtbl_tblpreco, {{"CODIGO", t}, {"NOME", QStringLiteral("TABELA %1").arg(t)}});
        for (const auto& [tabela, prod, preco] : {std::tuple{"01", "000001", 100.0},
                                                  {"09", "000002", 20.0},
                                                  {"01", "000002", 22.0},
                                                  {"00", "000003", 8.0},
                                                  {"01", "000003", 8.0}})
            linha(f->wwtbl_precotbl, {{"CODIGO", tabela}, {"COD_PRODUTO", prod}, {"VALOR_UNI", preco}});
        forma("000001", "30/60", 0, {30, 60});
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TConsClientesPedidos"));
        PedidoFixture::TearDown();
    }

    void abreCargas() {
        f->Comando(QStringLiteral("DigitarPedidos1Click"));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        cargas = w ? qobject_cast<orders::TFPedidos*>(w->widget()) : nullptr;
        ASSERT_NE(cargas, nullptr);
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
    }
    void abaCargas(int pagina) {
        QTabBar* barra = cargas->PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    // "&Incluir", the load and Enter (the number proposed is shown); a number typed over it, and Enter.
    QString incluir(const QString& carga, const QString& numero = {}) {
        if (cargas->PageControl1->ActivePageIndex() != 0) abaCargas(0);
        clica(cargas->Bbtn_incluir);
        typeKeys(cargas->Edit1, carga + "{Enter}");
        const QString proposta = cargas->Edit_codigo->text();
        typeKeys(cargas->Edit_codigo, numero + "{Enter}");
        return proposta;
    }
    // A line: product, price table digit, quantity; for a price typed (table "09", or F2 in the quantity)
    // the price, percent and value follow, each left with Enter.
    void linhaCarga(const QString& prod, const QString& tabela, const QString& qtde,
                    const QString& preco = {}, bool digitaPreco = false) {
        digita(cargas->Edit_Produto, prod + "{Enter}");
        typeKeys(cargas, tabela + "{Enter}" + qtde + (digitaPreco ? "{F2}" : "") + "{Enter}");
        if (digitaPreco || tabela == "9") typeKeys(cargas, preco + "{Enter}{Enter}{Enter}");
    }
    static QVariant pedido(const QString& codigo, double carga, const QString& campo) {
        return linhasDe("ACADPEDD", QStringLiteral("CODIGO = '%1' and CARGA = %2").arg(codigo).arg(carga),
                        {campo})
            .value(0);
    }
};

// A load typed for the first time proposes 1; a number typed over the proposal is the order's and the
// next proposal follows it; the same code in another load is another order with its own lines and
// installments; a number already in the load is refused.
TEST_F(PedidosCargaTest, NumeracaoPorCargaECodigoEmDuasCargas) {
    abreCargas();
    EXPECT_EQ(incluir("10"), "1");
    EXPECT_EQ(cargas->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_data");
    typeKeys(cargas, "{Enter}");
    linhaCarga("1", "1", "2");
    digita(cargas->wwDBLCD_formapagto, "000001{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(cargas->Bbtn_grava);

    EXPECT_EQ(incluir("10", "7"), "2");
    typeKeys(cargas, "{Enter}");
    linhaCarga("3", "1", "5");
    clica(cargas->Bbtn_grava);
    EXPECT_EQ(incluir("10"), "8");
    clica(cargas->Bbtn_grava);

    EXPECT_EQ(incluir("11"), "1");
    typeKeys(cargas, "{Enter}");
    linhaCarga("3", "0", "3");
    digita(cargas->wwDBLCD_formapagto, "000001{Enter}");
    clica(cargas->Bbtn_grava);

    dialogs.answer(">>> Pedido já cadastrado nesta carga <<<", vcl::mrOk);
    incluir("10", "7");
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();

    EXPECT_EQ(linhasDe("ACADPEDD", "", {"CARGA", "CODIGO", "TIPO", "GERADO", "VLR_TOTAL"}),
              (QStringList{"10 000001 Pedido Não 200", "11 000001 Pedido Não 24", "10 000007 Pedido Não 40",
                           "10 000008 Pedido Não "}));
    // The refused number took a proposal too: every focus of the number field proposes the next one.
    EXPECT_EQ(linhasDe("Cargas", "", {"CARGA", "NUMERO"}), (QStringList{"10 9", "11 1"}));
    EXPECT_EQ(
        linhasDe("PEDDITEM", "PEDIDO = '000001'", {"CARGA", "SEQ", "COD_PRODUTO", "TBL_PRECO", "VL_TOTAL"}),
        (QStringList{"10 1 000001 01 200", "11 1 000003 00 24"}));
    const QString hoje30 = rtl::DateToStr(win::Clock::today().addDays(30));
    EXPECT_EQ(linhasDe("Parcelas", "Pedido = '000001'", {"Carga", "Documento", "Valor"}),
              (QStringList{"10 000001/1 100", "10 000001/2 100", "11 000001/1 12", "11 000001/2 12"}));
    EXPECT_EQ(linhasDe("Parcelas", "Pedido = '000001' and Carga = 10", {"Data"}).value(0), hoje30);
}

// An order with goods given free (table "09") and a typed discount, every line and discount field left
// twice: the free goods and the discount are each taken off the total once and counted once in VL_DESC.
TEST_F(PedidosCargaTest, BrindesEDescontoContamUmaVez) {
    abreCargas();
    incluir("5");
    typeKeys(cargas, "{Enter}");
    linhaCarga("1", "1", "1");
    linhaCarga("2", "9", "1", "20");
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VLR_TOTAL").toDouble(), 100);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VL_DESC").toDouble(), 20);
    for (int vez = 0; vez < 2; ++vez) {
        // An empty product stores the current line again and goes to the discount.
        digita(cargas->Edit_Produto, "{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_descperc");
        typeKeys(cargas, "{Enter}");
        // The value shows the free goods and what the clerk takes off besides.
        digita(cargas->DBEdit_descvlr, "30{Enter}{Enter}{Enter}");
    }
    for (int vez = 0; vez < 2; ++vez) {
        clica(cargas->DBEdit_descperc);
        typeKeys(cargas, "{Tab}{Tab}{Tab}{Tab}");
    }
    clica(cargas->Bbtn_grava);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VLR_TOTAL").toDouble(), 90);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VL_DESC").toDouble(), 30);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "PER_DESC").toDouble(), 10);

    // One more line keeps the typed discount; deleting the free goods takes them out of VL_DESC.
    abaCargas(1);
    clica(cargas->DBEdit_data);
    typeKeys(cargas, "{Enter}");
    linhaCarga("3", "1", "5");
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VLR_TOTAL").toDouble(), 130);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VL_DESC").toDouble(), 30);
    clica(cargas->Edit_Produto);
    typeKeys(cargas->Edit_Produto, "{Down}{Del}");
    EXPECT_EQ(linhasDe("PEDDITEM", "", {"COD_PRODUTO"}), (QStringList{"000001", "000003"}));
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VLR_TOTAL").toDouble(), 130);
    EXPECT_DOUBLE_EQ(pedido("000001", 5, "VL_DESC").toDouble(), 10);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A line opened from the grid with a double-click starts from its own quantity and price: Enter through
// its fields stores it as it was (it used to come back as 1,000 and drop the order's total without a
// word); a quantity typed over it is the line's new quantity.
TEST_F(PedidosCargaTest, LinhaAbertaNaGradeComecaDosSeusValores) {
    abreCargas();
    incluir("4");
    typeKeys(cargas, "{Enter}");
    // 6 at a price typed over the table's (F2 in the quantity).
    digita(cargas->Edit_Produto, "3{Enter}");
    typeKeys(cargas, "1{Enter}6{F2}{Enter}");
    ASSERT_EQ(focusName(), "Edit_Valor");
    cargas->Edit_Valor->selectAll();
    typeKeys(cargas, "8,50{Enter}{Enter}{Enter}");
    linhaCarga("1", "1", "1");
    EXPECT_DOUBLE_EQ(pedido("000001", 4, "VLR_TOTAL").toDouble(), 151);
    vcl::TwwDBGrid* g = cargas->wwDBGrid_itens;
    auto abreLinha = [&](int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    abreLinha(0);
    EXPECT_EQ(focusName(), "Edit_Tabela");
    typeKeys(cargas, "{Enter}");
    EXPECT_EQ(cargas->Edit_Quantidade->text(), "6,000");
    typeKeys(cargas, "{Enter}");
    EXPECT_EQ(linhasDe("PEDDITEM", "", {"COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO"}),
              (QStringList{"000003 6 8,5", "000001 1 100"}));
    EXPECT_DOUBLE_EQ(pedido("000001", 4, "VLR_TOTAL").toDouble(), 151);

    abreLinha(0);
    typeKeys(cargas, "{Enter}4{Enter}");
    EXPECT_EQ(linhasDe("PEDDITEM", "", {"COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO"}),
              (QStringList{"000003 4 8,5", "000001 1 100"}));
    EXPECT_DOUBLE_EQ(pedido("000001", 4, "VLR_TOTAL").toDouble(), 134);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The limit of lines per nota is a warning on the line that reaches it; the debt warning names the overdue
// titles only; a product missing from the table chosen is refused; a quantity of zero drops the line.
TEST_F(PedidosCargaTest, AvisosDeLimiteDebitoETabela) {
    parametro("QT_ITENSNF", 2);
    ajuste("DebitoCli", true);
    bde::Table titulos;
    titulos.SetTableName(QStringLiteral("CTARECEB"));
    linha(&titulos, {{"CONTROLE", 1},
                     {"COD_CLIENTE", "000010"},
                     {"VALOR", 100},
                     {"VL_SALDO", 100},
                     {"VENCTO", win::Clock::today().addDays(-1)}});
    linha(&titulos, {{"CONTROLE", 2},
                     {"COD_CLIENTE", "000010"},
                     {"VALOR", 50},
                     {"VL_SALDO", 50},
                     {"VENCTO", win::Clock::today().addDays(1)}});
    abreCargas();
    incluir("3");
    dialogs.answer("O Cliente está com o Débito Negativo de R$ 100,00", vcl::mrOk);
    digita(cargas->cliente, "000010{Tab}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(cargas->wwDBLCD_vendedor->text(), "000002");
    clica(cargas->DBEdit_data);
    typeKeys(cargas, "{Enter}");
    linhaCarga("1", "1", "1");
    linhaCarga("3", "1", "1");
    dialogs.answer("Atingiu limite de Itens por Nota Fiscal", vcl::mrOk);
    linhaCarga("2", "1", "1");
    EXPECT_EQ(dialogs.pending(), 0);
    linhaCarga("3", "1", "2");
    dialogs.answer("Produto não Cadastrado na Tabela Selecionada", vcl::mrOk);
    digita(cargas->Edit_Produto, "1{Enter}");
    typeKeys(cargas, "9{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), "wwDBGrid_itens");
    dialogs.answer("Quantidade deve ser maior que 0", vcl::mrOk);
    linhaCarga("3", "1", "0");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhasDe("PEDDITEM", "", {"SEQ", "COD_PRODUTO", "QUANTIDADE"}),
              (QStringList{"1 000001 1", "2 000003 1", "3 000002 1", "4 000003 2"}));
    EXPECT_DOUBLE_EQ(pedido("000001", 3, "VLR_TOTAL").toDouble(), 146);
    EXPECT_EQ(pedido("000001", 3, "CIDADE").toString(), "LAGES");
}

// The customer chosen in the customer lookup goes into the order of this screen; an order turned into a
// nota still opens for changes; "&Exclui" takes the order's lines and installments of its load only.
TEST_F(PedidosCargaTest, ConsultaDeClientesGeradoEExclusao) {
    abreCargas();
    incluir("20");
    typeKeys(cargas, "{Enter}");
    linhaCarga("1", "1", "1");
    digita(cargas->wwDBLCD_formapagto, "000001{Enter}");
    clica(cargas->Bbtn_grava);
    incluir("21");
    clica(cargas->cliente);
    typeKeys(cargas->cliente, "{F2}");
    auto* consulta = cargas->findChild<masterdata::TConsClientesPedidos*>();
    ASSERT_NE(consulta, nullptr);
    ASSERT_TRUE(testsupport::showActive(consulta));
    digita(consulta->Localizar1, "MERCADO{Enter}");
    clica(consulta->BTOK);
    ASSERT_TRUE(testsupport::showActive(f.get()));
    EXPECT_EQ(focusName(), "cliente");
    typeKeys(cargas->cliente, "{Tab}");
    EXPECT_EQ(cargas->lbl_cliente->text(), "MERCADO CENTRAL");
    typeKeys(cargas, "{Tab}");
    digita(cargas->DBEdit_emitido, "");
    EXPECT_EQ(cargas->DBEdit_emitido->text(), "S");
    clica(cargas->DBEdit_data);
    typeKeys(cargas, "{Enter}");
    linhaCarga("1", "1", "1");
    digita(cargas->wwDBLCD_formapagto, "000001{Enter}");
    clica(cargas->Bbtn_grava);
    EXPECT_EQ(linhasDe("ACADPEDD", "CARGA = 21", {"CLIENTE", "NOM_CLI", "VENDEDOR", "EMITIDO"}),
              QStringList{"000010 MERCADO CENTRAL 000002 S"});

    // Turned into a nota elsewhere, it still opens here.
    {
        bde::Table t;
        t.SetTableName(QStringLiteral("ACADPEDD"));
        t.Open();
        ASSERT_TRUE(t.Locate(QStringLiteral("CODIGO;CARGA"), {"000001", 21}));
        t.Edit();
        t.FieldByName(QStringLiteral("GERADO")).SetAsString(QStringLiteral("Sim"));
        t.Post();
    }
    f->wwtbl_pedidos->Refresh();
    ASSERT_TRUE(f->wwtbl_pedidos->Locate(QStringLiteral("CODIGO;CARGA"), {"000001", 21}));
    abaCargas(1);
    EXPECT_TRUE(cargas->cliente->isEnabled());
    digita(cargas->Edit_Produto, "3{Enter}");
    typeKeys(cargas, "1{Enter}2{Enter}");
    EXPECT_EQ(linhasDe("PEDDITEM", "CARGA = 21", {"COD_PRODUTO"}), (QStringList{"000001", "000003"}));

    dialogs.answer("Confirma exclusão do Pedido/Cargas ?", vcl::mrYes);
    clica(cargas->Bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhasDe("ACADPEDD", "", {"CARGA", "CODIGO"}), QStringList{"20 000001"});
    EXPECT_EQ(linhasDe("PEDDITEM", "", {"CARGA"}), QStringList{"20"});
    EXPECT_EQ(linhasDe("Parcelas", "", {"Carga"}), (QStringList{"20", "20"}));
}

// An empty or non-numeric load is refused with a message and proposes nothing.
TEST_F(PedidosCargaTest, CargaVaziaOuNaoNumericaRecusada) {
    abreCargas();
    for (const char* carga : {"", "1 or 1=1", "A1"}) {
        clica(cargas->Bbtn_incluir);
        dialogs.answer("Informe o Número da Carga (somente algarismos).", vcl::mrOk);
        typeKeys(cargas->Edit1, QString::fromLatin1(carga) + "{Enter}");
        EXPECT_EQ(dialogs.pending(), 0) << carga;
        EXPECT_EQ(focusName(), "Edit1");
    }
    EXPECT_TRUE(linhasDe("Cargas", "", {"CARGA"}).isEmpty());
    EXPECT_TRUE(linhasDe("ACADPEDD", "", {"CODIGO"}).isEmpty());
}

// ---- two workstations typing orders into one load at once

namespace {
constexpr int kPedidosPorEstacao = 60;
}

VALDORA_CHILD(pedidos_na_carga) {
    int mensagens = 0;
    vcl::DialogScript caixas([&mensagens](const QString& m) {
        ++mensagens;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    entraNoFilho(QStringLiteral("CAIXA") + args.value(0));
    core::TT_Inicial f;
    auto* tela = abreNoFilho<orders::TFPedidos>(f, QStringLiteral("DigitarPedidos1Click"));
    if (!tela) return 2;
    QTabBar* barra = tela->PageControl1->tabBar();
    int criados = 0;
    for (int i = 0; i < kPedidosPorEstacao; ++i) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
        QTest::mouseClick(tela->Bbtn_incluir, Qt::LeftButton);
        testsupport::typeKeys(tela->Edit1, QStringLiteral("77{Enter}"));
        // A number taken meanwhile by the other workstation would be refused; the clerk includes again.
        vcl::DialogScript passo([](const QString&) {});
        passo.answer(QStringLiteral(">>> Pedido já cadastrado nesta carga <<<"), vcl::mrOk);
        testsupport::typeKeys(tela->Edit_codigo, QStringLiteral("{Enter}"));
        if (passo.pending() == 1) {
            ++criados;
            QTest::mouseClick(tela->Bbtn_grava, Qt::LeftButton);
        }
    }
    tela->Close();
    fprintf(stdout, "%d\n", criados);
    return mensagens;
}

TEST_F(PedidosCargaTest, DuasEstacoesNaMesmaCargaNuncaGravamUmPedidoDuasVezes) {
    std::unique_ptr<QProcess> a(
        testsupport::startChild(QStringLiteral("pedidos_na_carga"), {QStringLiteral("A")}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild(QStringLiteral("pedidos_na_carga"), {QStringLiteral("B")}));
    int criados = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        criados += p->readAllStandardOutput().trimmed().toInt();
    }
    const QStringList codigos = linhasDe("ACADPEDD", "CARGA = 77", {"CODIGO"});
    EXPECT_EQ(codigos.size(), criados);
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), codigos.size());
    EXPECT_EQ(criados, 2 * kPedidosPorEstacao);
}

} // namespace pedidostest
