// The order document's routines on their own: the order-screen numbering, the planned installments and
// their check, the standardised sets.
#include "orders/PedidoRotinas.h"
#include "core/SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "orders/TelaImportarSobMedida.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

namespace pedidostest {

namespace {

using orders::ParcelaPedido;

class PedidoRotinasTest : public testsupport::RootTest {
protected:
    void SetUp() override { core::declareSharedTables(); }
    static void linha(const QString& tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(tabela);
        t.Open();
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    static QString texto(const QList<ParcelaPedido>& ps) {
        QStringList out;
        for (const ParcelaPedido& p : ps)
            out << QStringLiteral("%1 %2 %3")
                       .arg(p.documento, p.data.toString("dd/MM/yyyy"),
                            QString::number(p.valor.toDouble(), 'f', 2));
        return out.join(QStringLiteral(" | "));
    }
};

// The code after the last one: "P" and its characters 2 to 6 plus one, whatever screen gave the last code.
TEST_F(PedidoRotinasTest, CodigoSeguinte) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "P00001"},       {"P00001", "P00002"}, {"P00099", "P00100"},
        {"000500", "P00501"}, {"P09999", "P10000"},
    };
    for (const auto& [ultimo, proximo] : casos)
        EXPECT_EQ(orders::CodigoPedidoApos(QLatin1String(ultimo)), QLatin1String(proximo)) << ultimo;
    try {
        orders::CodigoPedidoApos(QStringLiteral("PAB12C"));
        ADD_FAILURE() << "a code that is no number must stop the numbering";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.message(), "'AB12C' is not a valid integer value.");
    }
}

// The installments of a payment form's terms: divided to the cent with the rest on the first, the
// surcharge of a whole and of a fractional rate, ten and more terms with their own documents, the billing
// date or today, and a form without terms.
TEST_F(PedidoRotinasTest, ParcelasDoPedido) {
    const QDate fatura(2024, 3, 10), hoje(2024, 5, 2);
    struct Caso {
        double total;
        double indice;
        QList<int> dias;
        QDate fatura;
        const char* esperado;
    } casos[] = {
        {100,
         0,
         {30, 60, 90},
         fatura,
         "P00012/1 09/04/2024 33.34 | P00012/2 09/05/2024 33.33 | P00012/3 08/06/2024 33.33"},
        {200,
         0,
         {30, 60, 90},
         fatura,
         "P00012/1 09/04/2024 66.66 | P00012/2 09/05/2024 66.67 | P00012/3 08/06/2024 66.67"},
        {100, 2, {0, 30}, fatura, "P00012/1 10/03/2024 51.00 | P00012/2 09/04/2024 51.00"},
        {100,
         2.5,
         {30, 60, 90},
         fatura,
         "P00012/1 09/04/2024 34.16 | P00012/2 09/05/2024 34.17 | P00012/3 08/06/2024 34.17"},
        {99.99, 1.75, {15}, QDate(), "P00012/1 17/05/2024 101.74"},
        {100, 2, {}, fatura, "  102.00"},
        {0, 0, {}, fatura, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(texto(orders::CalculaParcelasPedido("P00012", c.total, c.indice, c.dias, c.fatura, hoje)),
                  QLatin1String(c.esperado))
            << c.total << " " << c.indice;

    QList<int> doze;
    for (int k = 1; k <= 12; ++k)
        doze << 30 * k;
    const QList<ParcelaPedido> ps = orders::CalculaParcelasPedido("P00012", 1200, 0, doze, fatura, hoje);
    ASSERT_EQ(ps.size(), 12);
    QStringList documentos;
    for (const ParcelaPedido& p : ps)
        documentos << p.documento;
    EXPECT_EQ(documentos.join(' '), "P00012/1 P00012/2 P00012/3 P00012/4 P00012/5 P00012/6 P00012/7 "
                                    "P00012/8 P00012/9 P00012/10 P00012/11 P00012/12");
}

// Stored, ten installments keep ten documents; the check passes with the generation's own surcharge,
// also at a fractional rate, and refuses a changed value.
TEST_F(PedidoRotinasTest, ParcelasGravadasEConferidas) {
    QList<int> dez;
    for (int k = 1; k <= 10; ++k)
        dez << 30 * k;
    orders::GravaParcelasPedido(
        "P00012",
        orders::CalculaParcelasPedido("P00012", 1000, 2.5, dez, QDate(2024, 3, 10), QDate(2024, 3, 10)));
    bde::Table p;
    p.SetTableName("Parcelas.db");
    p.Open();
    QSet<QString> documentos;
    double soma = 0;
    for (p.First(); !p.Eof(); p.Next()) {
        documentos.insert(p.FieldByName("Documento").AsString());
        soma += p.FieldByName("Valor").AsFloat();
    }
    EXPECT_EQ(documentos.size(), 10);
    EXPECT_TRUE(documentos.contains("P00012/10"));
    EXPECT_NEAR(soma, 1025, 1e-6);
    EXPECT_TRUE(orders::ParcelasConferem("P00012", 1000, 2.5));
    EXPECT_FALSE(orders::ParcelasConferem("P00012", 1000, 3));

    p.Last();
    p.Edit();
    p.FieldByName("Valor").SetAsFloat(p.FieldByName("Valor").AsFloat() + 0.01);
    p.Post();
    EXPECT_FALSE(orders::ParcelasConferem("P00012", 1000, 2.5));

    // Generating again replaces the installments; a form without terms keeps one row of the whole.
    orders::GravaParcelasPedido("P00012",
                                orders::CalculaParcelasPedido("P00012", 50, 0, {}, {}, QDate(2024, 3, 10)));
    p.Refresh();
    EXPECT_EQ(p.RecordCount(), 1);
    p.First();
    EXPECT_EQ(p.FieldByName("Valor").AsFloat(), 50);
    EXPECT_TRUE(p.FieldByName("Documento").IsNull());
    EXPECT_TRUE(p.FieldByName("Data").IsNull());
    EXPECT_TRUE(orders::ParcelasConferem("P00012", 50, 0));
}

// A set added twice with the count 1: each of its products in one line with twice the set's quantity,
// priced from the product or from the price table.
TEST_F(PedidoRotinasTest, PadronizadoDuasVezes) {
    linha("ACADPROD", {{"CODIGO", "000010"}, {"NOME", "CIMENTO"}, {"PRECO_VEND", 10}});
    linha("ACADPROD", {{"CODIGO", "000011"}, {"NOME", "AREIA"}, {"PRECO_VEND", 4}});
    linha("APRDTRIB", {{"COD_PROD", "000010"}, {"UF", "SC"}, {"PERC_IPI", 10}});
    linha("PADRITEM", {{"CODIGO", "000001"}, {"PRODUTO", "000010"}, {"QUANTIDADE", 2}});
    linha("PADRITEM", {{"CODIGO", "000001"}, {"PRODUTO", "000011"}, {"QUANTIDADE", 3}});
    linha("PRECOTBL", {{"CODIGO", "02"}, {"COD_PRODUTO", "000010"}, {"VALOR_UNI", 9}});
    linha("ACADPEDD", {{"CODIGO", "P00001"}});
    linha("ACADPEDD", {{"CODIGO", "P00002"}});

    bde::Table pedidos;
    pedidos.SetTableName("ACADPEDD");
    pedidos.Open();
    bde::DataSource fonte(&pedidos);
    bde::Table itens;
    itens.SetTableName("PEDDITEM");
    itens.SetIndexFieldNames("PEDIDO;SEQ;COD_PRODUTO");
    itens.SetMasterSource(&fonte);
    itens.SetMasterFields("CODIGO");
    itens.Open();
    auto posta = [](bde::Table& l) { l.Post(); };
    auto importa = [&](bool doProduto) {
        orders::ImportacaoPadronizado d;
        d.conjunto = "000001";
        d.quantidade = 1;
        d.uf = "SC";
        d.precoDoProduto = doProduto;
        d.tabelaPreco = "02";
        orders::ImportaPadronizado(itens, d, {}, posta);
    };
    auto texto = [&itens] {
        QStringList out;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            QStringList l;
            for (const char* c : {"COD_PRODUTO", "DESCRICAO", "QUANTIDADE", "VL_UNITARIO", "PERC_IPI",
                                  "VL_IPI", "VL_TOTAL", "TBL_PRECO"})
                l << itens.FieldByName(c).AsString();
            out << l.join(' ');
        }
        return out;
    };
    pedidos.First();
    importa(true);
    importa(true);
    EXPECT_EQ(texto(), (QStringList{"000010 CIMENTO 4 10 10 4 44 ", "000011 AREIA 6 4 0 0 24 "}));

    // From the price table: a product without its row there takes the price of the set's previous row.
    pedidos.Last();
    importa(false);
    EXPECT_EQ(texto(), (QStringList{"000010 CIMENTO 2 9 10 1,8 19,8 02", "000011 AREIA 3 9 0 0 27 02"}));

    // The line limit refuses a new line and stops the set there; the lines the order had took their share.
    pedidos.First();
    orders::ImportacaoPadronizado d;
    d.conjunto = "000001";
    d.uf = "SC";
    linha("PADRITEM", {{"CODIGO", "000001"}, {"PRODUTO", "000012"}, {"QUANTIDADE", 1}});
    orders::ImportaPadronizado(
        itens, d, [](bde::Table&) { return false; }, posta);
    EXPECT_EQ(texto(), (QStringList{"000010 CIMENTO 6 10 10 6 66 ", "000011 AREIA 9 4 0 0 36 "}));
}

} // namespace

} // namespace pedidostest

namespace pedidostest {

namespace {

// The lines of a made-to-measure file, a table of cases: thousands points and the decimal comma, thousandths
// for "MT", blanks around the quantity, an empty quantity and a line without ";" (a code with no quantity),
// a product named twice (a sum that is not above zero keeps the line as it was), a ";" inside the quantity.
TEST_F(PedidoRotinasTest, LinhasDoArquivoSobMedida) {
    linha("ACADPROD", {{"CODIGO", "000123"}, {"NOME", "PORTA"}, {"PRECO_VEND", 5}, {"UNIDADE", "UN"}});
    linha("ACADPROD", {{"CODIGO", "000456"}, {"NOME", "RODAPE"}, {"PRECO_VEND", 2}, {"UNIDADE", "MT"}});
    struct Caso {
        QStringList arquivo;
        QString linhas, avisos, recusa;
    };
    const Caso casos[] = {
        {{"1.250,5;000123"}, "000123 1250.5", "", ""},
        {{"1.500;000456", "1.500,5;000456"}, "000456 3.0005", "", ""},
        {{"  3 ;000123"}, "000123 3", "", ""},
        {{";000123", "000123", "0;000456"}, "", "Q|Q|Q", ""},
        {{"2;000123", "-2;000123", "1;000123"}, "000123 3", "Q", ""},
        {{"2;000999", "", "1;000123"}, "000123 1", "Produto Não Encontrado: 000999", ""},
        {{"2;000123", "1;2;000123"},
         "",
         "",
         "A quantidade \"1;2\" da linha 2 do arquivo F não é um número. "
         "Nada foi importado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.join(" / ").toStdString());
        const orders::LeituraSobMedida l = orders::LeArquivoSobMedida(c.arquivo, "F", 0);
        QStringList linhas;
        for (const orders::LinhaSobMedida& x : l.linhas)
            linhas << x.produto + " " + QString::number(x.quantidade, 'g', 10);
        EXPECT_EQ(l.recusa, c.recusa);
        if (!c.recusa.isEmpty()) continue;
        EXPECT_EQ(linhas.join(" | "), c.linhas);
        EXPECT_EQ(l.avisos.join("|").replace("Quantidade deve ser maior que 0", "Q"), c.avisos);
    }
}

} // namespace

} // namespace pedidostest
