// Orders imported on the Kord screen, driven by keys on a new shop's data: each refusal writing nothing; the
// edition's fiscal codes proposed by the customer's state and the payment form; the order's header, items
// with their own descriptions, the typed date and the installments; an item short of stock left out with
// its two warnings, shown once the import is stored; deleting the nota hands its order back, while deleting
// a nota turned from a coupon leaves alone the order that shares the coupon's number.
#include "KordFixture.h"

#include "platform/bde/Database.h"
#include "platform/vcl/Dialogs.h"

namespace kordtest {

namespace {

class VendaDevolKordImportacaoTest : public KordFixture {
protected:
    void SetUp() override {
        KordFixture::SetUp();
        dadosDePedidos();
        parametros({{"ESTQ_NEGAT", "Não"}});
        for (const char* c : {"5.12.0", "5.12.1", "6.12.0", "6.12.1"})
            cfop(QLatin1String(c), QStringLiteral("VENDA ") + QLatin1String(c));
    }
    // The order 000045 of an RS customer on terms: two items with their own descriptions, two installments.
    void pedido45() {
        pedido("000045", "000001", "000001", {{"DATA_FATURA", QDate(2024, 3, 10)}, {"VL_DESC", 10.0}});
        itemPedido("000045", 1, "000123", 1.5, 12.5, "ARROZ TIPO 1 PACOTE 5KG");
        itemPedido("000045", 2, "7891234567895", 2.5, 8.0, "FEIJAO PRETO TIPO 1");
        parcelaPedido("000045", 1, QDate(2024, 4, 20), 100.0);
        parcelaPedido("000045", 2, QDate(2024, 5, 20), 150.0);
    }
    void serie(const QString& s) {
        tela->MEdit_serie->setFocus();
        tela->MEdit_serie->selectAll();
        teclas(s + "{Enter}");
    }
    static int documentos() { return int(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).size()); }
};

// Records whether a write transaction was open when each box was shown.
class CaixasNaTransacao : public testsupport::ScriptedDialogs {
public:
    explicit CaixasNaTransacao(bde::Database& db) : m_db(db) {}
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        emTransacao << (m_db.transactionDepth() > 0);
        return ScriptedDialogs::ask(r);
    }
    QList<bool> emTransacao;

private:
    bde::Database& m_db;
};

} // namespace

// The refusals in their order, each leaving the cursor in its box and nothing written; then the order
// imported with the series typed: its header with the typed date and no sale fields of its own, the items
// described as ordered, stock by the edition's routine, the order's total and installments, the order marked.
TEST_F(VendaDevolKordImportacaoTest, RecusasEPedidoImportado) {
    pedido45();
    pedido("000051", "000001", "");
    itemPedido("000051", 1, "999999", 1.0, 1.0);
    parametros({{"SERIE2", "2"}});
    abreKord();
    dialogs.answer("Pedido não Cadastrado", vcl::mrOk);
    importa("777");
    EXPECT_EQ(foco(), "Edit_Pedd");
    dialogs.answer("Para Importar, Série deve ser 1 ou 2.", vcl::mrOk);
    tela->Edit_Pedd->selectAll();
    teclas("51{Enter}");
    ASSERT_EQ(foco(), "MEdit_serie");
    dialogs.answer("Produto 999999 do Pedido/O.S. não Cadastrado. Importação cancelada.", vcl::mrOk);
    serie("2");
    EXPECT_EQ(foco(), "Edit_Pedd");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();

    dialogs.answer("Para Importar, Série deve ser 1 ou 2.", vcl::mrOk);
    tela->Edit_Pedd->setFocus();
    tela->Edit_Pedd->selectAll();
    teclas("45{Enter}");
    EXPECT_EQ(tela->Edit_cfop->text(), "5.12.1");
    const struct {
        const char* cfop;
        const char* mensagem;
    } recusas[] = {
        {"", "É necessário informar Código Fiscal"},
        {"5.99.9", "Código Fiscal não Cadastrado"},
        {"6.12.1", "Código Fiscal Inválido para este Cliente"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        tela->Edit_cfop->setText(QString::fromUtf8(r.cfop));
        dialogs.answer(QString::fromUtf8(r.mensagem), vcl::mrOk);
        serie("2");
        EXPECT_EQ(foco(), "Edit_cfop");
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(documentos(), 0);
    tela->Edit_cfop->setText(QStringLiteral("5.12.1"));
    serie("2");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    clica(tela->bbtn_grava);

    EXPECT_EQ(linhas("VENDDEVO.DB",
                     {"SER_NOTA", "NRO_NOTA", "CFOP", "DT_EMISS", "TIPO_NOTA", "TPAGTO", "PEDD_IMP",
                      "NTQUANTID", "TOT_NOTA", "VL_DESC"},
                     {}, QLatin1Char('|')),
              QStringList{"2||5.12.1|15/03/2024|Importacao||000045|4|250|10"});
    EXPECT_EQ(campo("VENDDEVO.DB", "PEDD_IMP", "000045", "OBSERV2"),
              "Nº:000045 Vend:000001 Carga:12    Desconto Promocional: R$10,00");
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "DESPROD", "QUANTIDADE", "DT_NOTA", "VL_TOTAL"},
                     "COD_PRODUTO", QLatin1Char('|')),
              (QStringList{"000123|ARROZ TIPO 1 PACOTE 5KG|1,5|15/03/2024|18,75",
                           "7891234567895|FEIJAO PRETO TIPO 1|2,5|15/03/2024|20"}));
    // The edition's stock routine: the day rows unmarked.
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "SAIDA", "AUXILIAR"}, "PRODUTO"),
              (QStringList{"000123 1,5 ", "7891234567895 2,5 "}));
    EXPECT_DOUBLE_EQ(saldo("000123"), 48.5);
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "VENCTO", "VALOR", "NOM_CLIENTE"}, "DOCUMENTO"),
              (QStringList{"000045/1 20/04/2024 100 CLIENTE DO PEDIDO",
                           "000045/2 20/05/2024 150 CLIENTE DO PEDIDO"}));
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000045", "GERADO"), "Sim");

    dialogs.answer("Pedido selecionado já gerou Nota Fiscal", vcl::mrOk);
    importa("45");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(documentos(), 1);
}

// The edition's codes: "5.12.x" for an RS customer, "6.12.x" for another state; ".0" without payment form.
TEST_F(VendaDevolKordImportacaoTest, CfopPropostoPeloEstadoEPelaForma) {
    pedido("000060", "000001", "");
    pedido("000061", "000001", "000001");
    pedido("000062", "000002", "");
    pedido("000063", "000002", "000001");
    abreKord();
    for (auto [codigo, proposta] : {std::pair{"60", "5.12.0"}, std::pair{"61", "5.12.1"},
                                    std::pair{"62", "6.12.0"}, std::pair{"63", "6.12.1"}}) {
        SCOPED_TRACE(codigo);
        importa(codigo);
        EXPECT_EQ(tela->Edit_cfop->text(), proposta);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CFOP").AsString(), proposta);
        clica(tela->bbtn_grava);
    }
    EXPECT_EQ(documentos(), 4);
}

// An item short of stock is left out, its two warnings shown after the import was stored; the nota bills
// what it carries; the order is marked all the same.
TEST_F(VendaDevolKordImportacaoTest, ItemSemEstoqueFicaDeFora) {
    // The second 30 of soap finds the 20 the first left.
    pedido("000046", "000002", "", {{"VLR_TOTAL", 153.0}});
    itemPedido("000046", 1, "000123", 2.0, 12.5, "ARROZ");
    itemPedido("000046", 2, "000777", 30.0, 2.0, "SABAO");
    itemPedido("000046", 3, "000777", 30.0, 2.0, "SABAO");
    itemPedido("000046", 4, "7891234567895", 1.0, 8.0, "FEIJAO");
    abreKord();
    CaixasNaTransacao caixas(*tela->wwtbl_venddevol->database());
    caixas.answer("Não há Estoque suficiente em SABAO EM BARRA", vcl::mrOk);
    caixas.answer("SABAO EM BARRA não será incluído na Nota.", vcl::mrOk);
    importa("46");
    EXPECT_EQ(caixas.pending(), 0) << caixas.texts().join('|').toStdString();
    EXPECT_EQ(caixas.emTransacao, (QList<bool>{false, false}));
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO"}, "COD_PRODUTO"),
              (QStringList{"000123", "000777", "7891234567895"}));
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CFOP", "NTQUANTID", "TOT_NOTA"}), QStringList{"6.12.0 33 93"});
    EXPECT_DOUBLE_EQ(saldo("000777"), 20);
    EXPECT_DOUBLE_EQ(saldo("000123"), 48);
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000046", "GERADO"), "Sim");
    EXPECT_TRUE(linhas("CTARECEB.DB", {"DOCUMENTO"}).isEmpty());
}

// Deleting an imported nota gives its stock back and hands the order back; a nota turned from a coupon whose
// number an order also has is deleted without touching that order, its item's stock (taken at the counter as
// a sale) given back though the nota has no code yet.
TEST_F(VendaDevolKordImportacaoTest, ExclusaoDevolveSoOPedidoDaNota) {
    pedido45();
    pedido("000321", "000001", "", {{"GERADO", "Sim"}});
    abreKord();
    importa("45");
    ASSERT_EQ(foco(), "wwDBLCD_cliente") << dialogs.texts().join('|').toStdString();
    clica(tela->bbtn_grava);
    EXPECT_DOUBLE_EQ(saldo("000123"), 48.5);
    ASSERT_NO_FATAL_FAILURE(abreNaPagina(0));
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(documentos(), 0);
    EXPECT_DOUBLE_EQ(saldo("000123"), 50);
    EXPECT_TRUE(linhas("CTARECEB.DB", {"DOCUMENTO"}).isEmpty());
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000045", "GERADO"), "Não");
    fecha(tela);

    linha(f->Vendas,
          {{"CONTROLE", 70}, {"NRO_NOTA", "000321"}, {"SER_NOTA", "CF"}, {"COD_CLIENTE", "000001"}});
    linha(f->tbl_venditem, {{"CONTROLE", 70},
                            {"NRO_NOTA", "000321"},
                            {"SER_NOTA", "CF"},
                            {"COD_PRODUTO", "000123"},
                            {"QUANTIDADE", 2.0}});
    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("000321");
    f->CupomControle = 70;
    abreKord();
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(campo("VENDDEVO.DB", "CONTROLE", 70, "PEDD_IMP"), "000321");
    ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {70}));
    ASSERT_NO_FATAL_FAILURE(abreNaPagina(0));
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000321", "GERADO"), "Sim");
    EXPECT_DOUBLE_EQ(saldo("000123"), 52);
}

} // namespace kordtest
