// The order screen's list, the installments page and an order already turned into a nota, used as a clerk
// does; and the approving users kept in the system adjustments, shared by every workstation.
#include "PedidoFixture.h"

#include "core/U_AjusteSist.h"
#include "platform/vcl/DBGrid.h"
#include "support/Modal.h"

#include <QPlainTextEdit>

namespace pedidostest {

namespace {

class PedidoListaTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        vendedor("000001", "JOAO VENDEDOR");
        tipoPagamento("DINHEIRO");
        produto("000010", "CIMENTO 50KG", 10);
        produto("000011", "AREIA", 4);
        cliente("000015", "JOSE DA SILVA", {{"CPF", "1"}});
    }
    // The grid row of the list showing an order.
    QModelIndex celula(const QString& codigo) {
        QAbstractItemModel* m = tela->wwDBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == codigo) return m->index(r, 3);
        return {};
    }
};

// Restricted orders not yet turned into a nota show red, printed ones teal (also when restricted); a
// double click on a restricted one shows its notes first, then opens it.
TEST_F(PedidoListaTest, CoresDaListaENotasDoPedidoRestrito) {
    const QDate d(2024, 3, 1);
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00001"}, {"DATA", d}, {"NOM_CLI", "COMUM"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00002"},
                             {"DATA", d},
                             {"CEP", "True"},
                             {"GERADO", "Não"},
                             {"SERV_SOL", "- Cliente com Débitos R$ 100,00"},
                             {"TIPO", "Pedido"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00003"}, {"DATA", d}, {"CEP", "True"}, {"GERADO", "Sim"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00004"}, {"DATA", d}, {"CEP", "True"}, {"IMPRESSO", "Sim"}});
    abre();
    const QColor teal(0, 128, 128);
    const std::pair<const char*, QColor> cores[] = {
        {"P00001", QColor()}, {"P00002", Qt::red}, {"P00003", QColor()}, {"P00004", teal}};
    for (const auto& [codigo, cor] : cores) {
        const QModelIndex i = celula(QLatin1String(codigo));
        ASSERT_TRUE(i.isValid()) << codigo;
        EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), cor) << codigo;
        if (cor.isValid()) {
            EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white)) << codigo;
        }
    }

    QString notas;
    testsupport::quandoAbrirModal<vcl::TForm>([&notas](vcl::TForm& t) {
        EXPECT_EQ(t.Caption(), "Serviços Solicitados");
        notas = t.findChild<QPlainTextEdit*>()->toPlainText();
        typeKeys(&t, "{Enter}");
    });
    const QModelIndex i = celula("P00002");
    QTest::mouseDClick(tela->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       tela->wwDBGrid1->visualRect(i).center());
    EXPECT_EQ(notas, "- Cliente com Débitos R$ 100,00");
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("CODIGO").AsString(), "P00002");
    ASSERT_TRUE(testsupport::showActive(f.get()));
    EXPECT_EQ(focusName(), "cliente");
}

// An order already turned into a nota opens read-only with the second "&Orçamento", and is saved without
// a payment type.
TEST_F(PedidoListaTest, PedidoJaImportadoSoParaConsulta) {
    linha(f->wwtbl_pedidos, {{"CODIGO", "P00001"},
                             {"DATA", QDate(2024, 3, 1)},
                             {"GERADO", "Sim"},
                             {"TIPO", "Pedido"},
                             {"TPAGTO", "Sim"}});
    abre();
    aba(1);
    EXPECT_FALSE(tela->Panel_dados->isEnabled());
    EXPECT_TRUE(tela->BtnOrcamento2->isVisible());
    EXPECT_FALSE(tela->BtnPedido->isVisible());
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(tela->Bbtn_grava);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00001", "TPAGTO").toString(), "Sim")
        << "kept on an imported order";
}

// The installments page: made from the payment form, typed over, refused while they do not add up to the
// total, accepted once they do; saving replaces them by the form's again.
TEST_F(PedidoListaTest, ParcelasGeradasDigitadasEConferidas) {
    forma("000003", "30/60/90", 2.5, {30, 60, 90});
    abre();
    novoPedido("15", "000001", "000003");
    item("10", "10"); // 100,00
    aba(2);
    EXPECT_EQ(focusName(), "BtnGeraParcelas");
    clica(tela->BtnGeraParcelas);
    EXPECT_EQ(linhas("Parcelas", "Pedido", "P00001", {"Documento", "Valor"}),
              (QStringList{"P00001/1 34,16", "P00001/2 34,17", "P00001/3 34,17"}));
    clica(tela->BtnGravaParcelas);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1) << "a fractional rate adds up";

    aba(2);
    tela->tbl_parcelas->Last();
    vcl::TwwDBGrid* g = tela->wwDBGrid_parcelas;
    const QModelIndex ultima = g->model()->index(g->GridModel()->CurrentIndex(), 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(ultima).center());
    typeKeys(g, "40.00{Enter}");
    dialogs.answer("Total das Parcelas não confere com Total do Pedido...", vcl::mrOk);
    clica(tela->BtnGravaParcelas);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(linhas("Parcelas", "Pedido", "P00001", {"Valor"}), (QStringList{"34,16", "34,17", "40"}));

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(ultima).center());
    typeKeys(g, "34,17{Enter}");
    clica(tela->BtnGravaParcelas);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    clica(tela->Bbtn_grava);
    EXPECT_EQ(linhas("Parcelas", "Pedido", "P00001", {"Valor"}), (QStringList{"34,16", "34,17", "34,17"}));
}

// Lines are taken out from the product field (Delete, no question) or from the grid (Delete, with the
// question); the total follows.
TEST_F(PedidoListaTest, LinhasExcluidasPeloCampoEPelaGrade) {
    abre();
    novoPedido("15");
    item("10", "1");
    item("11", "1");
    item("10", "2");
    auto total = [&] { return f->wwtbl_pedidos->FieldByName("VLR_TOTAL").AsFloat(); };
    EXPECT_DOUBLE_EQ(total(), 34);
    typeKeys(tela->Edit_Produto, "{Down}{Del}"); // the second line
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"SEQ", "COD_PRODUTO"}),
              (QStringList{"1 000010", "3 000010"}));
    EXPECT_DOUBLE_EQ(total(), 30);

    vcl::TwwDBGrid* g = tela->wwDBGrid_itens;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    dialogs.answer("Confirma Exclusão do Produto ?", vcl::mrNo);
    typeKeys(g, "{Del}");
    dialogs.answer("Confirma Exclusão do Produto ?", vcl::mrYes);
    typeKeys(g, "{Del}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00001", {"SEQ"}), QStringList{"3"});
    EXPECT_DOUBLE_EQ(total(), 20);
}

// The approving users are typed on the system adjustments screen, in capitals, into the one row every
// workstation reads: a supervisor sees "Liberar" at once.
TEST_F(PedidoListaTest, UsuariosDosPedidosNosAjustesDoSistema) {
    quandoAbrir<core::TF_AjusteSist>([](core::TF_AjusteSist& t) {
        const std::pair<const char*, const char*> campos[] = {{"UsuariosSupervisores", "bia, ana"},
                                                              {"UsuarioAprovaDesconto", "carla"},
                                                              {"UsuarioAprovaDescontoAlto", "dora"},
                                                              {"UsuarioLiberaPreco", "edu"}};
        for (const auto& [campo, texto] : campos)
            digita(t.Controle(QLatin1String(campo)), QLatin1String(texto) + "{Tab}");
        clica(t.BtnOK);
    });
    f->Comando("AjustesdoSIstema1Click");
    bde::Table outra;
    outra.SetTableName("AjusteSist.db");
    outra.Open();
    EXPECT_EQ(outra.FieldByName("UsuariosSupervisores").AsString(), "BIA, ANA");
    EXPECT_EQ(outra.FieldByName("UsuarioAprovaDesconto").AsString(), "CARLA");
    EXPECT_EQ(outra.FieldByName("UsuarioAprovaDescontoAlto").AsString(), "DORA");
    EXPECT_EQ(outra.FieldByName("UsuarioLiberaPreco").AsString(), "EDU");
    abre();
    EXPECT_TRUE(tela->BtnLiberar->isVisible());
}

} // namespace

} // namespace pedidostest
