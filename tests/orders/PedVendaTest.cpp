// Sale orders typed as a clerk types them: the numbering, the list filters, lines typed again, quantities
// refused, complements that add up (or not) setting the unit price, the surcharge percent, saving with a
// discount, the production rows following their order, and deleting an order with everything it has.
#include "PedidoFixture.h"

#include "orders/AjusteQtde.h"
#include "orders/PedVenda.h"
#include "platform/vcl/DBGrid.h"
#include "support/Modal.h"

#include <QRadioButton>

namespace pedidostest {

namespace {

QStringList linhasVenda(const QString& tabela, const QString& campoChave, const QString& chave,
                        const QStringList& campos) {
    bde::Table t;
    t.SetTableName(tabela);
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(campoChave).AsString() != chave) continue;
        QStringList l;
        for (const QString& c : campos)
            l << t.FieldByName(c).AsString();
        out << l.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class PedVendaTest : public PedidoFixture {
protected:
    orders::TFPedVenda* venda = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        vendedor("000001", "ANA");
        cliente("000010", "MARCENARIA BOA", {{"VENDEDOR", "000001"}});
        produto("000001", "PORTA LISA", 100, {{"EST_MINIMO", 0}});
        produto("000002", "JANELA", 10, {{"EST_MINIMO", 0}});
        for (const auto& [codigo, texto] : {std::pair{1, "BRANCA"}, std::pair{2, "IMBUIA"}})
            linha(f->Complemento, {{"Codigo", codigo}, {"Complemento", texto}});
    }

    void abreVenda() {
        f->Comando(QStringLiteral("PedidosdeVenda1Click"));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        venda = w ? qobject_cast<orders::TFPedVenda*>(w->widget()) : nullptr;
        ASSERT_NE(venda, nullptr);
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
    }
    void abaVenda(int pagina) {
        QTabBar* barra = venda->PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    static void sequencia(const QString& chave, int proximo) {
        bde::Table t;
        t.SetTableName(QStringLiteral("ACADMEST"));
        t.Open();
        ASSERT_TRUE(t.Locate(QStringLiteral("MST_CADS"), {chave}));
        t.Edit();
        t.FieldByName(QStringLiteral("MST_PROX")).SetAsFloat(proximo);
        t.Post();
    }
    static QVariant proximo(const QString& chave) {
        return valor(QStringLiteral("ACADMEST"), QStringLiteral("MST_CADS"), chave,
                     QStringLiteral("MST_PROX"));
    }
    static void pedidoGravado(const QVariantMap& campos) {
        QVariantMap c = campos;
        c.insert(QStringLiteral("TIPO"), QStringLiteral("Pedido"));
        c.insert(QStringLiteral("GERADO"), QStringLiteral("Não"));
        bde::Table t;
        t.SetTableName(QStringLiteral("ACADPEDD"));
        linha(&t, c);
    }
    static void gravaEm(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        linha(&t, campos);
    }
    QString pedidoAtual() const { return f->wwtbl_pedidos->FieldByName(QStringLiteral("CODIGO")).AsString(); }
    QString doPedido(const char* campo) const {
        return f->wwtbl_pedidos->FieldByName(QLatin1String(campo)).AsString();
    }

    // "&Incluir", an empty number (the sequence's next code), the load on the access page, then the header:
    // date, price table and load with Enter, the customer and, with Tab, the seller and the payment form.
    void novaVenda(const QString& carga) {
        if (venda->PageControl1->ActivePageIndex() != 0) abaVenda(0);
        clica(venda->Bbtn_incluir);
        ASSERT_EQ(focusName(), "Edit_codigo");
        typeKeys(venda, "{Tab}");
        ASSERT_EQ(focusName(), "DBEdit_cargaAcesso");
        typeKeys(venda, carga + "{Enter}");
        ASSERT_EQ(venda->PageControl1->ActivePageIndex(), 1);
        ASSERT_EQ(focusName(), "DBEdit_data");
        typeKeys(venda, "{Enter}{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_carga");
        typeKeys(venda, "{Enter}");
        ASSERT_EQ(focusName(), "cliente");
        typeKeys(venda, "10{Tab}");
        ASSERT_EQ(focusName(), "wwDBLCD_vendedor");
        typeKeys(venda, "{Enter}");
        ASSERT_EQ(focusName(), "wwDBLCD_formapagto");
        typeKeys(venda, "{Enter}");
        ASSERT_EQ(focusName(), "Edit_Produto");
    }
    // The complements dialog the unit price opened.
    // The complements dialog the unit price opened, made the active window as the clerk clicks into it.
    orders::TFAjusteQtde* complementos() const {
        for (auto* d : venda->findChildren<orders::TFAjusteQtde*>())
            if (d->isVisible()) {
                if (QApplication::activeWindow() != d) testsupport::showActive(d);
                return d;
            }
        return nullptr;
    }
    // Product and quantity with Enter: the unit price opens the complements; `sair` leaves them with
    // "&Sair" (none typed keeps the price) and Enter stores the line.
    void produtoVenda(const QString& prod, const QString& qtde, bool sair = true) {
        digita(venda->Edit_Produto, prod + "{Enter}");
        ASSERT_EQ(focusName(), "Edit_Quantidade");
        EXPECT_EQ(venda->Edit_Quantidade->text(), "1,000");
        typeKeys(venda, qtde + "{Enter}");
        ASSERT_NE(complementos(), nullptr);
        if (!sair) return;
        clica(complementos()->Bbtn_sair);
        gravaLinha();
    }
    void gravaLinha() {
        QApplication::setActiveWindow(f.get());
        venda->Edit_Valor->setFocus();
        typeKeys(venda, "{Enter}");
    }
    // One complement typed in the dialog: quantity, complement, the surcharge percent, "&Gravar".
    void complemento(orders::TFAjusteQtde* d, const QString& qtde, const QString& texto, const QString& perc,
                     int vezes = 1) {
        clica(d->Bbtn_incluir);
        ASSERT_EQ(focusName(), "DBEdit_qtde");
        typeKeys(d, qtde + "{Enter}");
        ASSERT_EQ(focusName(), "wwDBLCD_complemento");
        typeKeys(d, texto + "{Enter}");
        ASSERT_EQ(focusName(), "Edit_acrescimo");
        d->Edit_acrescimo->selectAll();
        typeKeys(d, perc + "{Enter}");
        ASSERT_EQ(focusName(), "Bbtn_gravar");
        for (int i = 1; i < vezes; ++i) {
            typeKeys(d, "{BackTab}");
            ASSERT_EQ(focusName(), "Edit_acrescimo");
            typeKeys(d, "{Enter}");
        }
        clica(d->Bbtn_gravar);
    }
};

// The screen opens on "Não Emitidos"; a new order takes the next "PED" code, skipping one already there
// (also one the list hides); a code typed that is taken opens nothing new.
TEST_F(PedVendaTest, NumeracaoEFiltroInicial) {
    sequencia("PED", 120);
    pedidoGravado({{"CODIGO", "000120"}, {"EMITIDO", "S"}, {"CLIENTE", "000010"}});
    pedidoGravado({{"CODIGO", "000050"}, {"CLIENTE", "000010"}});
    abreVenda();
    EXPECT_TRUE(venda->RadioNaoEmitidos->isChecked());
    EXPECT_FALSE(f->wwtbl_pedidos->Locate(QStringLiteral("CODIGO"), {QStringLiteral("000120")}));
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    novaVenda("7");
    EXPECT_EQ(pedidoAtual(), "000121");
    EXPECT_EQ(proximo("PED").toInt(), 122);
    EXPECT_EQ(doPedido("CARGA"), "7");
    EXPECT_EQ(doPedido("TIPO"), "Pedido");
    EXPECT_EQ(doPedido("GERADO"), "Não");
    clica(venda->Bbtn_grava);

    clica(venda->Bbtn_incluir);
    typeKeys(venda, "50{Tab}");
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_EQ(pedidoAtual(), "000050");
    EXPECT_FALSE(venda->DBEdit_cargaAcesso->isEnabled());
    EXPECT_EQ(proximo("PED").toInt(), 122);

    clica(venda->RadioEmitidos);
    EXPECT_TRUE(f->wwtbl_pedidos->Locate(QStringLiteral("CODIGO"), {QStringLiteral("000120")}));
    EXPECT_FALSE(f->wwtbl_pedidos->Locate(QStringLiteral("CODIGO"), {QStringLiteral("000121")}));
}

// A quantity "00,000" is refused as a number (it is above "0,000" as text); a product typed again changes its
// line; "&Grava" with a 10% discount on lines of 100,00 stores 10,00 and 90,00.
TEST_F(PedVendaTest, LinhasQuantidadeEGravacaoComDesconto) {
    abreVenda();
    novaVenda("3");
    const QString codigo = pedidoAtual();
    dialogs.answer(QStringLiteral("Quantidade deve ser maior que 0"), vcl::mrOk);
    produtoVenda("000001", "00,000");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(linhasVenda("PEDDITEM", "PEDIDO", codigo, {"COD_PRODUTO"}).isEmpty());

    produtoVenda("000001", "2");
    EXPECT_EQ(linhasVenda("PEDDITEM", "PEDIDO", codigo, {"COD_PRODUTO", "QUANTIDADE", "VL_TOTAL"}),
              QStringList{"000001|2|200"});
    EXPECT_EQ(doPedido("VLR_TOTAL"), "200");
    produtoVenda("000001", "1");
    EXPECT_EQ(linhasVenda("PEDDITEM", "PEDIDO", codigo, {"COD_PRODUTO", "QUANTIDADE", "VL_TOTAL"}),
              QStringList{"000001|1|100"});
    EXPECT_EQ(focusName(), "Edit_Produto");

    digita(venda->DBEdit_descperc, "10");
    clica(venda->Bbtn_grava);
    EXPECT_EQ(venda->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "VL_DESC").toDouble(), 10.0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", codigo, "VLR_TOTAL").toDouble(), 90.0);
}

// Quantity 5 in complements of 2 and 3 with values 10,00 and 11,00 (10,00 raised 10%, left twice) gives the
// unit price 10,50; 2 and 2 do not add up. Saving with load 7 and "Emitido:" S marks every production row.
TEST_F(PedVendaTest, ComplementosPrecoMedioECargaNaProducao) {
    abreVenda();
    novaVenda("7");
    const QString codigo = pedidoAtual();
    produtoVenda("000002", "5", false);
    orders::TFAjusteQtde* d = complementos();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Edit_acrescimo->text(), "10");
    EXPECT_FALSE(d->Bbtn_alterar->isEnabled());
    complemento(d, "2", "BRANCA", "0");
    complemento(d, "2", "IMBUIA", "10", 2);
    dialogs.answer(QStringLiteral("Quantidade dos Produtos não confere com a do pedido"), vcl::mrOk);
    clica(d->Bbtn_sair);
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_TRUE(d->isVisible());

    // The second complement becomes 3, its value kept.
    d->DBGrid1->setFocus();
    typeKeys(d, "{Down}");
    clica(d->Bbtn_alterar);
    typeKeys(d, "{End}{Bs}3{Enter}{Enter}");
    d->Edit_acrescimo->selectAll();
    typeKeys(d, "0{Enter}");
    clica(d->Bbtn_gravar);
    EXPECT_EQ(
        linhasVenda("ProdPedi", "Pedido", codigo, {"CodigoProd", "Complemento", "Qtde", "Valor", "Carga"}),
        (QStringList{"000002|BRANCA|2|10|7", "000002|IMBUIA|3|11|7"}));
    clica(d->Bbtn_sair);
    EXPECT_EQ(venda->Edit_Valor->text(), "10,50");
    gravaLinha();
    EXPECT_EQ(linhasVenda("PEDDITEM", "PEDIDO", codigo, {"QUANTIDADE", "VL_UNITARIO", "VL_TOTAL"}),
              QStringList{"5|10,5|52,5"});

    // An empty product goes to the discount; Enter through the discount and surcharge reaches "Emitido:".
    ASSERT_EQ(focusName(), "Edit_Produto");
    typeKeys(venda, "{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_descperc");
    typeKeys(venda, "{Enter}{Enter}{Enter}{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_emitido");
    typeKeys(venda, "s{Enter}");
    ASSERT_EQ(focusName(), "cliente");
    digita(venda->DBEdit_carga, "9");
    clica(venda->Bbtn_grava);
    EXPECT_EQ(linhasVenda("ProdPedi", "Pedido", codigo, {"Carga", "Emitido"}), (QStringList{"9|S", "9|S"}));

    // The "Carregamento" page lists the order's production rows.
    clica(venda->RadioTodos);
    ASSERT_TRUE(f->wwtbl_pedidos->Locate(QStringLiteral("CODIGO"), {codigo}));
    abaVenda(3);
    EXPECT_EQ(f->ProdPed->RecordCount(), 2);
    EXPECT_EQ(f->ProdPed->FieldByName(QStringLiteral("Complemento")).AsString(), "BRANCA");
}

// Deleting an order takes its production rows, lines and installments with it; another load's order under the
// same code keeps its own.
TEST_F(PedVendaTest, ExclusaoLevaProducaoLinhasEParcelas) {
    pedidoGravado({{"CODIGO", "000001"}, {"CARGA", 8}, {"CLIENTE", "000010"}});
    gravaEm("PEDDITEM", {{"PEDIDO", "000001"}, {"CARGA", 8}, {"COD_PRODUTO", "000002"}, {"QUANTIDADE", 1}});
    gravaEm("Parcelas", {{"Pedido", "000001"}, {"Carga", 8}, {"Valor", 10}});
    pedidoGravado({{"CODIGO", "000001"}, {"CARGA", 9}, {"CLIENTE", "000010"}});
    gravaEm("PEDDITEM", {{"PEDIDO", "000001"}, {"COD_PRODUTO", "000001"}, {"QUANTIDADE", 1}});
    gravaEm("Parcelas", {{"Pedido", "000001"}, {"Valor", 100}});
    gravaEm("ProdPedi", {{"Pedido", "000001"}, {"CodigoProd", "000001"}, {"Qtde", "1"}, {"Carga", 9}});
    abreVenda();
    ASSERT_EQ(f->wwtbl_pedidos->FieldByName(QStringLiteral("CARGA")).AsInteger(), 9);
    abaVenda(1);
    dialogs.answer(QStringLiteral("Confirma exclusão do Pedido/Ordem de Serviço ?"), vcl::mrYes);
    clica(venda->Bbtn_exclui);
    EXPECT_EQ(venda->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(linhasVenda("ACADPEDD", "CODIGO", "000001", {"CARGA"}), QStringList{"8"});
    EXPECT_EQ(linhasVenda("PEDDITEM", "PEDIDO", "000001", {"CARGA"}), QStringList{"8"});
    EXPECT_EQ(linhasVenda("Parcelas", "Pedido", "000001", {"Carga"}), QStringList{"8"});
    EXPECT_TRUE(linhasVenda("ProdPedi", "Pedido", "000001", {"Carga"}).isEmpty());
}

} // namespace pedidostest
