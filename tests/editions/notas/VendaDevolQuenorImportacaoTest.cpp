// Orders imported on the Quenor screen by what their load carried, driven by keys on a new shop's data: a
// line loaded in full, one in part over several complement rows (decimals billed as they are), one not
// loaded, one short of stock; the nota, the order and its rows marked, the pending order with its lines and
// complement rows, the main form's complement cursors untouched; the pending order imported in its turn.
// Refused: an order of which nothing was loaded, and a nota code not registered; the switches and the
// stock follow the nota's own code.
#include "QuenorFixture.h"

#include "platform/bde/Database.h"

namespace quenortest {

namespace {

class VendaDevolQuenorImportacaoTest : public QuenorFixture {
protected:
    static int documentos() { return int(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).size()); }
};

} // namespace

TEST_F(VendaDevolQuenorImportacaoTest, CarregadoFaturadoORestoPendente) {
    // Order 000045 of load 12 (an RS customer, 10 % off): rice loaded in full, beans 2,5 of 4 over two
    // complements, soap not loaded, nails loaded but short of stock. Rice of the same code in load 11 and
    // another order's beans are not this order's.
    pedido("000045", "000001", "", {{"PER_DESC", 10.0}, {"VL_ACRE", 1.5}});
    linhaPedido("000045", 1, "000123", 3, 10, "ARROZ AGULHINHA");
    linhaPedido("000045", 2, "7891234567895", 4, 8, "FEIJAO PRETO");
    linhaPedido("000045", 3, "000777", 5, 2, "SABAO NEUTRO");
    linhaPedido("000045", 4, "000200", 10, 1, "PREGO CAIXA");
    complemento("000045", "000123", "BRANCO", "3", 3);
    complemento("000045", "7891234567895", "PACOTE 1KG", "2,5", 1.5);
    complemento("000045", "7891234567895", "PACOTE 2KG", "1,5", 1);
    complemento("000045", "000777", "BARRA", "5", 0);
    complemento("000045", "000200", "CAIXA", "10", 10);
    complemento("000045", "000123", "BRANCO", "7", 7, 11);
    complemento("000099", "7891234567895", "PACOTE 1KG", "9", 9);
    // The main form's complement cursors, as the order screen left them.
    bde::Table& prodPed = *f->ProdPed;
    prodPed.Open();
    prodPed.SetIndexFieldNames(QStringLiteral("Pedido;CodigoProd"));
    prodPed.SetFilter(QStringLiteral("Pedido = '000099'"));
    prodPed.SetFiltered(true);
    prodPed.First();
    const qint64 linhaProdPed = prodPed.CurrentRow().id;
    bde::Table& prodPed1 = *f->ProdPed1;
    if (!prodPed1.Active()) prodPed1.Open();
    prodPed1.Last();
    const qint64 linhaProdPed1 = prodPed1.CurrentRow().id;

    abreQuenor();
    EXPECT_EQ(tela->RG_Processo->ItemIndex(), notas::TVenda_devol::ImportacaoPedido);
    clica(tela->bbtn_incluir);
    ASSERT_EQ(foco(), "Edit_Pedd");
    dialogs.answer("Não há Estoque suficiente em PREGO 18X27", vcl::mrOk);
    dialogs.answer("PREGO 18X27 não será incluído na Nota.", vcl::mrOk);
    teclas("45{Enter}");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->Edit_cfop->text(), "5.11.0");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    clica(tela->bbtn_grava);

    // The nota bills what was loaded: 3 x 10,00 + 2,5 x 8,00; the order's 10 % shown apart.
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CFOP", "PEDD_IMP", "NTQUANTID", "TOT_NOTA", "VL_DESC", "PERC_DESC"}, {},
                     QLatin1Char('|')),
              QStringList{"5.11.0|000045|5,5|50|5|10"});
    EXPECT_EQ(cab("OBSERV2"), "Nº:000045 Vend:000001 Carga:12    Desconto Promocional: R$5,00");
    EXPECT_EQ(cab("OBSERV3"), "MERCADORIA CONFERIDA NA ENTREGA");
    EXPECT_EQ(linhas("VENDITEM.DB",
                     {"COD_PRODUTO", "DESPROD", "QUANTIDADE", "VL_UNITARIO", "VL_TOTAL", "PERC_ICMS",
                      "NOME_PRODUTO"},
                     "COD_PRODUTO", QLatin1Char('|')),
              (QStringList{"000123|ARROZ AGULHINHA|3|10|30|17|", "7891234567895|FEIJAO PRETO|2,5|8|20|17|"}));
    EXPECT_DOUBLE_EQ(saldo("000123"), 47);
    EXPECT_DOUBLE_EQ(saldo("7891234567895"), 47.5);
    EXPECT_DOUBLE_EQ(saldo("000200"), 4);
    EXPECT_DOUBLE_EQ(saldo("000777"), 50);

    // The order and its load's rows issued; the other load's row and the other order's as they were.
    const QString p = pendente();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(linhas("ACADPEDD.DB", {"TIPO", "GERADO", "EMITIDO"}, "TIPO"),
              (QStringList{"Pedido Sim S", "Pendente Não N"}));
    EXPECT_EQ(complementos("000045"),
              (QStringList{"000123|BRANCO|3|3|S|12", "000123|BRANCO|7|7|N|11", "000200|CAIXA|10|10|S|12",
                           "000777|BARRA|5|0|S|12", "7891234567895|PACOTE 1KG|2,5|1,5|S|12",
                           "7891234567895|PACOTE 2KG|1,5|1|S|12"}));
    EXPECT_EQ(complementos("000099"), QStringList{"7891234567895|PACOTE 1KG|9|9|N|12"});

    // The pending order: what was not loaded, and the nails dropped for want of stock, whole.
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", p, "VLR_TOTAL"), "32");
    EXPECT_EQ(linhas("ACADPEDD.DB", {"TIPO", "CLIENTE", "CARGA", "PER_DESC", "VL_ACRE", "DATA"}, "TIPO",
                     QLatin1Char('|')),
              (QStringList{"Pedido|000001|12|10|1,5|", "Pendente|000001|12|10|1,5|15/03/2024"}));
    QStringList itensPendentes;
    for (const QString& l : linhas("PEDDITEM.DB", {"PEDIDO", "SEQ", "COD_PRODUTO", "QUANTIDADE", "VL_TOTAL"},
                                   "PEDIDO;SEQ", QLatin1Char('|')))
        if (l.startsWith(p)) itensPendentes << l.mid(7);
    EXPECT_EQ(itensPendentes, (QStringList{"1|7891234567895|1,5|12", "2|000777|5|10", "3|000200|10|10"}));
    EXPECT_EQ(complementos(p),
              (QStringList{"000200|CAIXA|10||N|12", "000777|BARRA|5||N|12",
                           "7891234567895|PACOTE 1KG|1||N|12", "7891234567895|PACOTE 2KG|0,5||N|12"}));

    // The main form's cursors keep their filter, order and row.
    EXPECT_TRUE(prodPed.Filtered());
    EXPECT_EQ(prodPed.Filter(), "Pedido = '000099'");
    EXPECT_EQ(prodPed.IndexFieldNames(), "Pedido;CodigoProd");
    EXPECT_EQ(prodPed.CurrentRow().id, linhaProdPed);
    EXPECT_EQ(prodPed1.CurrentRow().id, linhaProdPed1);

    // The pending order loaded in its turn (the beans and soap, not the nails) and imported: it leaves a
    // pending order of the nails.
    altera(QStringLiteral("ProdPedi.db"), QStringLiteral("Pedido"), p, {{"Carregado", 0.0}});
    for (auto [complemento, carregado] :
         {std::pair{"PACOTE 1KG", 1.0}, std::pair{"PACOTE 2KG", 0.5}, std::pair{"BARRA", 5.0}})
        altera(QStringLiteral("ProdPedi.db"), QStringLiteral("Complemento"), QLatin1String(complemento),
               {{"Carregado", carregado}});
    altera(QStringLiteral("ProdPedi.db"), QStringLiteral("Pedido"), "000099", {{"Carregado", 9.0}});
    clica(tela->bbtn_incluir);
    teclas(p + "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    clica(tela->bbtn_grava);
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "QUANTIDADE"}, "CONTROLE;COD_PRODUTO").mid(2),
              (QStringList{"000777 5", "7891234567895 1,5"}));
    EXPECT_EQ(cab("TOT_NOTA"), "22");
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", p, "GERADO"), "Sim");
    const QString p2 = pendente({p});
    ASSERT_FALSE(p2.isEmpty());
    EXPECT_EQ(complementos(p2), QStringList{"000200|CAIXA|10||N|12"});
}

// Refused before anything is written: an order of which nothing was loaded, and an order outside RS while
// the nota's own code "6.11.0" is not registered. Registered, the nota takes "6.11.0" while the box proposed
// "6.12.0", and that code's FORA_ESTB leaves the stock alone.
TEST_F(VendaDevolQuenorImportacaoTest, NadaCarregadoECodigoDaNota) {
    pedido("000050", "000001", "");
    linhaPedido("000050", 1, "000123", 3, 10, "ARROZ");
    complemento("000050", "000123", "BRANCO", "3", 0);
    pedido("000051", "000002", "");
    linhaPedido("000051", 1, "000777", 2, 2, "SABAO");
    complemento("000051", "000777", "BARRA", "2", 2);
    altera(QStringLiteral("ACADCFOP.DB"), QStringLiteral("CODIGO"), "6.11.0", {{"CODIGO", "6.11.9"}});
    abreQuenor();
    dialogs.answer("Nada foi carregado do Pedido 000050. Importação cancelada.", vcl::mrOk);
    importa("50");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(foco(), "Edit_Pedd");
    dialogs.answer("Código Fiscal 6.11.0 da Nota não Cadastrado. Importação cancelada.", vcl::mrOk);
    importa("51");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->Edit_cfop->text(), "6.12.0");
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(linhas("ACADPEDD.DB", {"GERADO", "EMITIDO"}), (QStringList{"Não ", "Não "}));
    EXPECT_EQ(complementos("000050"), QStringList{"000123|BRANCO|3|0|N|12"});
    EXPECT_TRUE(linhas("MVTOPROD.DB", {"PRODUTO"}).isEmpty());

    altera(QStringLiteral("ACADCFOP.DB"), QStringLiteral("CODIGO"), "6.11.9",
           {{"CODIGO", "6.11.0"}, {"FORA_ESTB", "Sim"}});
    importa("51");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CFOP", "PEDD_IMP", "TOT_NOTA"}), QStringList{"6.11.0 000051 4"});
    EXPECT_DOUBLE_EQ(saldo("000777"), 50);
    EXPECT_TRUE(pendente().isEmpty());
}

} // namespace quenortest
