// The order printouts as the printer receives them, each printed from its preview to the output's file and
// compared byte for byte with the layout written out by hand: the order and the quote of the order screen,
// the order of the sale-orders screen, and the load printout with a walk-in block and fractional quantities.
#include "PedidoFixture.h"

#include "orders/AutR0141.h"
#include "orders/PedVenda.h"
#include "orders/SelecionaCarga.h"
#include "platform/report/PageModel.h"
#include "platform/report/QuickRep.h"
#include "platform/win/Paths.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "reports/TextoImpresso.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QFile>

namespace pedidostest {

using reportstest::L;

namespace {

// SetUp stores this name in RAZAO_SOCIAL and topo expects it in the page header, so the two sides
// cannot drift apart.
const QString kFirmaImpressao = QStringLiteral("MARCENARIA MODELO");

// The path is worked out at each call, so it follows win::rootFolder() as it stands at that
// moment.
QString saidaImpressao() {
    return win::rootFolder() + QStringLiteral("/saidas/LPT1.prn");
}

// The preview of the next text printout is printed to the output's file and closed.
void imprimeDaPrevia(testsupport::ScriptedDialogs& dialogs) {
    // An earlier printout must not be left for impresso() to read. With the file gone, a printing
    // that fails gives empty bytes and the comparison fails.
    QFile::remove(saidaImpressao());
    // This only arranges what happens when the preview opens, so it has to be called before the
    // click that prints. That click does not come back until the modal preview is closed.
    testsupport::quandoAbrirModal<printers::TPFPreview>([&dialogs](printers::TPFPreview& p) {
        // The answer is given before SpeedButton5 is clicked, because a dialog raised by that
        // click would need it while the click is still running.
        dialogs.answer(vcl::mrOk);
        QTest::mouseClick(p.SpeedButton5, Qt::LeftButton);
        QTest::mouseClick(p.SpeedButton8, Qt::LeftButton);
    });
}

// A file that is missing or cannot be opened gives an empty array, so the caller's comparison
// reports the failure.
QByteArray impresso() {
    QFile arquivo(saidaImpressao());
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The page header the text printer writes, the condensed code in front and the time as the output has it.
QList<QByteArray> topo(const QByteArray& saida, const QString& titulo) {
    reportstest::Pagina p;
    p.empresa = kFirmaImpressao;
    p.titulo = titulo;
    p.data = QStringLiteral("15/03/2026");
    // Skips the condensed code and 11 characters, the length of "15/03/2026" plus one, then takes
    // the eight of a time such as 09:30:00. The time is copied from the output and so is not
    // checked, while the date above is fixed and must match the clock set in SetUp.
    p.hora = QString::fromLatin1(saida.mid(printers::Comprimido.size() + 11, 8));
    QList<QByteArray> l = reportstest::cabecalho(p, 1);
    l.removeAt(3); // no column captions
    l.first().prepend(printers::Comprimido.toLatin1());
    return l;
}

// The printer prints "º" as its degree sign and overstrikes "Ç".
QByteArray junta(QList<QByteArray> linhas, const QString& fim) {
    // The closing codes and the page break form the last line. The replacements run on the joined
    // bytes, after the columns are laid out, so the two extra bytes that each "Ç" of "ORÇAMENTO"
    // takes do not shift the columns written in the tests. The small "ç" of "Inscrição" is left as
    // it is.
    linhas << (fim + printers::SaltoPagina).toLatin1();
    return reportstest::juntaLinhas(linhas).replace('\xBA', '\xF8').replace("\xC7", "C\x08,");
}

QString regra(char c, int n) {
    return QString(n, QLatin1Char(c));
}

} // namespace

// Orders are written straight into the tables, then printed through the screens or the report
// form. SetUp registers the customer, seller, products and payment form whose names and numbers
// come back in the expected layouts, so a change to one of them changes the layouts too.
class PedidoImpressaoTest : public PedidoFixture {
protected:
    void SetUp() override {
        // The base comes first: the registers below are filled through the tables of the main form
        // it prepares.
        PedidoFixture::SetUp();
        // The printing day differs from the 10/03/2026 that pedidoImpresso gives the orders, so a
        // printout that mixes up the two dates fails.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)));
        parametro("RAZAO_SOCIAL", kFirmaImpressao);
        ajuste("TLargura", 132);
        ajuste("QLinhas", 66);
        vendedor("000001", "ANA");
        // The town LAGES and the state SC of the layouts are the defaults of cliente(). CPF is
        // empty on purpose: its caption is expected with nothing after it.
        cliente("000010", "CASA DAS PORTAS",
                {{"ENDERECO", "RUA A 10"},
                 {"CEP", "88500-000"},
                 {"CGC", "12.345.678/0001-90"},
                 {"INSCRICAO", "254000111"},
                 {"CPF", ""},
                 {"FONE", "3222-1000"},
                 {"FAX", "3222-1001"}});
        // Two doors weigh 20 net and 24 gross, the figures the order lines below carry. The window
        // has no weight, so the totals of an order with both are those of the doors.
        produto("000001", "PORTA LISA", 100,
                {{"UNIDADE", "PC"}, {"REFERENCIA", "PL80"}, {"PESO_LIQUI", 10}, {"PESO_BRUTO", 12}});
        produto("000002", "JANELA", 50, {{"UNIDADE", "UN"}, {"REFERENCIA", "J120"}});
        // Two terms make two installments, and with INDICE_R at 0 the tests expect 250 to split
        // into 125,00 and 125,00.
        forma("000001", "30/60", 0, {30, 60});
        tipoPagamento("BOLETO");
    }

    // The row goes through a table object of its own, not through one of the main form's, and that
    // object is gone when the method returns.
    static void grava(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        linha(&t, campos);
    }
    static void pedidoImpresso(const QVariantMap& campos) {
        // The three fields are inserted after the copy, so they replace any TIPO, GERADO or DATA
        // the caller passes. In linhaImpressa it is the other way round and the caller's fields
        // win.
        QVariantMap c = campos;
        c.insert(QStringLiteral("TIPO"), QStringLiteral("Pedido"));
        c.insert(QStringLiteral("GERADO"), QStringLiteral("Não"));
        c.insert(QStringLiteral("DATA"), QDate(2026, 3, 10));
        grava("ACADPEDD", c);
    }
    static void linhaImpressa(const QString& pedido, int seq, const QString& prod, const QString& descricao,
                              double qtde, double preco, const QString& local, const QVariantMap& mais = {}) {
        // Both amounts are quantity times price, 2,5 x 50 = 125 for instance, with no discount or
        // tax. `local` goes to TBL_PRECO, which the order screen prints in the "Est." column: "D"
        // as it is, empty as "L".
        QVariantMap c{{"PEDIDO", pedido},         {"SEQ", seq},
                      {"COD_PRODUTO", prod},      {"DESCRICAO", descricao},
                      {"QUANTIDADE", qtde},       {"VL_UNITARIO", preco},
                      {"VL_PRODS", qtde * preco}, {"VL_TOTAL", qtde * preco},
                      {"TBL_PRECO", local}};
        // Runs after the defaults, so a field in `mais` replaces the one set above or adds one,
        // such as the weights.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c[it.key()] = it.value();
        grava("PEDDITEM", c);
    }

    // The order screen's printout down to the seller and the order total.
    static QList<QByteArray> corpo(const QByteArray& saida, const QString& titulo) {
        // Serves the order and the quote alike, so both tests must write the same two lines: 2 x
        // 100 and 1 x 50, together 250. It stops at the seller because the two printouts differ
        // from the payment form on.
        const QString linhaRegra = regra('-', 122);
        QList<QByteArray> l = topo(saida, titulo);
        // Each pair is a column and the text that starts there. Numbers carry their own leading
        // blanks: "      2,000" starts at column 63, takes 11 characters and ends at 73.
        l << L({{0, "Cliente:"}, {11, "000010 - CASA DAS PORTAS"}}) << L({{0, "Endereço:"}, {11, "RUA A 10"}})
          << L({{0, "Cidade:"}, {11, "LAGES"}, {48, "UF:"}, {52, "SC"}, {70, "CEP:"}, {76, "88500-000"}})
          << L({{0, "CGC:"},
                {11, "12.345.678/0001-90"},
                {32, "Inscrição Estadual:"},
                {52, "254000111"},
                {70, "CPF:"},
                {76, ""}})
          << L({{0, "Fone:"}, {11, "3222-1000"}, {47, "Fax:"}, {52, "3222-1001"}}) << ""
          << L({{0, linhaRegra}})
          << L({{0, "Código    Descrição                        Referencia     Unid. Quantidade  Vlr.Unit.   "
                    "       "
                    "IPI          Total   Est."}})
          << L({{0, linhaRegra}})
          << L({{0, "000001"},
                {10, "PORTA LISA"},
                {43, "PL80"},
                {58, "PC"},
                {63, "      2,000"},
                {75, "    100,00"},
                {88, "      0,00"},
                {103, "    200,00"},
                {116, "L"}})
          << L({{0, "000002"},
                {10, "JANELA"},
                {43, "J120"},
                {58, "UN"},
                {63, "      1,000"},
                {75, "     50,00"},
                {88, "      0,00"},
                {103, "     50,00"},
                {116, "D"}})
          << L({{0, linhaRegra}})
          << L({{0, "Peso Líquido: "}, {16, "     20,000"}, {80, "Total Produto: "}, {103, "    250,00"}})
          << L({{0, "Peso Bruto: "}, {16, "     24,000"}, {80, "Total IPI: "}, {103, "      0,00"}})
          << L({{58, regra('-', 63)}})
          << L({{6, "Vendedor: "},
                {22, "000001"},
                {30, "ANA"},
                {80, "Total do Pedido: "},
                {103, "    250,00"}});
        return l;
    }

    // Gives null when the active window holds a screen of another class, so callers assert on the
    // result before using it. The wait lets pending events run before the first click.
    orders::TFPedVenda* abreVendas() {
        f->Comando(QStringLiteral("PedidosdeVenda1Click"));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        auto* v = w ? qobject_cast<orders::TFPedVenda*>(w->widget()) : nullptr;
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        return v;
    }
};

// The order of the order screen: the customer block, the lines with "L" for a line without stock place, the
// weights and totals, the installments and both signature lines; IMPRESSO becomes "Sim".
TEST_F(PedidoImpressaoTest, PedidoDaTelaDePedidos) {
    pedidoImpresso({{"CODIGO", "P00007"},
                    {"CLIENTE", "000010"},
                    {"NOM_CLI", "CASA DAS PORTAS"},
                    {"VENDEDOR", "000001"},
                    {"FORM_PAGTO", "000001"},
                    {"TIPO_PAGAMENTO", "BOLETO"},
                    {"VLR_TOTAL", 250}});
    // This line has no VL_IPI while the next one has 0, and both are expected to print 0,00.
    linhaImpressa("P00007", 1, "000001", "PORTA LISA", 2, 100, "", {{"PESO_LIQ", 20}, {"PESO_BRU", 24}});
    linhaImpressa("P00007", 2, "000002", "JANELA", 1, 50, "D", {{"VL_IPI", 0}});
    abre();
    // The print button is given no order code, so the order the screen stands on has to be the
    // right one before it is clicked.
    ASSERT_EQ(f->wwtbl_pedidos->FieldByName(QStringLiteral("CODIGO")).AsString(), "P00007");
    aba(1);
    imprimeDaPrevia(dialogs);
    clica(tela->BtnPedido);
    const QByteArray pedido = impresso();
    // valor() opens the table anew, so this sees what was really posted and not just what the
    // screen's own table holds.
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00007", "IMPRESSO").toString(), "Sim");

    QList<QByteArray> l = corpo(pedido, "PEDIDO Nº P00007  -  DATA: 10/03/2026");
    // The terms count from the printing day, not from the order's date: 15/03 plus 30 days is
    // 14/04 and plus 60 is 14/05. Counted from 10/03 the first would fall on 09/04.
    l << L({{0, "Forma de Pagto: "}, {22, "30/60/BOLETO"}}) << L({{22, "Vencimento"}, {45, "Valor"}})
      << L({{22, "14/04/2026"}, {36, "        125,00"}}) << L({{22, "14/05/2026"}, {36, "        125,00"}})
      << ""
      << ""
      << "" << L({{5, regra('-', 40)}, {75, regra('-', 40)}}) << L({{20, "Vendedor"}, {90, "Cliente"}});
    EXPECT_EQ(reportstest::legivel(pedido),
              reportstest::legivel(junta(l, printers::FimNegrito + printers::FimComprimido)));
}

// A quote without a payment form prints "A VISTA" and the order's installments are deleted.
TEST_F(PedidoImpressaoTest, OrcamentoAVista) {
    // FORM_PAGTO is missing and that alone calls for "A VISTA". The payment type BOLETO is still
    // filled in, yet the layout does not show it.
    pedidoImpresso({{"CODIGO", "P00007"},
                    {"CLIENTE", "000010"},
                    {"NOM_CLI", "CASA DAS PORTAS"},
                    {"VENDEDOR", "000001"},
                    {"TIPO_PAGAMENTO", "BOLETO"},
                    {"VLR_TOTAL", 250}});
    linhaImpressa("P00007", 1, "000001", "PORTA LISA", 2, 100, "", {{"PESO_LIQ", 20}, {"PESO_BRU", 24}});
    linhaImpressa("P00007", 2, "000002", "JANELA", 1, 50, "D", {{"VL_IPI", 0}});
    // An installment left from before; without it the check that none remain would pass even if
    // nothing were deleted.
    grava("Parcelas", {{"Pedido", "P00007"}, {"Documento", "P00007/1"}, {"Valor", 250}});
    abre();
    aba(1);
    imprimeDaPrevia(dialogs);
    clica(tela->BtnOrcamento);
    const QByteArray orcamento = impresso();
    QList<QByteArray> l = corpo(orcamento, "ORÇAMENTO Nº P00007  -  DATA: 10/03/2026");
    // The text quote keeps the customer's signature line, unlike the graphic quote, whose single
    // line is captioned "Vendedor".
    l << L({{0, "Forma de Pagto: "}, {22, "A VISTA"}}) << ""
      << ""
      << "" << L({{75, regra('-', 40)}}) << L({{90, "Cliente"}});
    EXPECT_EQ(reportstest::legivel(orcamento),
              reportstest::legivel(junta(l, printers::FimNegrito + printers::FimComprimido)));
    EXPECT_TRUE(linhas("Parcelas", "Pedido", "P00007", {"Valor"}).isEmpty());
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00007", "IMPRESSO").toString(), "Sim");
}

// The graphic page of the order: the service band only when a service was requested; a quote has the one
// signature line, captioned "Vendedor".
TEST_F(PedidoImpressaoTest, PaginaGraficaDoPedidoEDoOrcamento) {
    // The total is the products plus the service: 200 + 80 = 280. The second order has no service,
    // so it covers the page without the band.
    pedidoImpresso({{"CODIGO", "P00008"},
                    {"CLIENTE", "000010"},
                    {"VENDEDOR", "000001"},
                    {"FORM_PAGTO", "000001"},
                    {"SERV_SOL", "INSTALAR BATENTE"},
                    {"VLR_SERV", 80},
                    {"VLR_TOTAL", 280}});
    linhaImpressa("P00008", 1, "000001", "PORTA LISA", 2, 100, "", {{"PESO_LIQ", 20}, {"PESO_BRU", 24}});
    pedidoImpresso({{"CODIGO", "P00009"}, {"CLIENTE", "000010"}, {"VENDEDOR", "000001"}, {"VLR_TOTAL", 50}});
    linhaImpressa("P00009", 1, "000002", "JANELA", 1, 50, "");
    struct Caso {
        const char* codigo;
        bool orcamento;
        const char* titulo;
        bool servico;
        QStringList assinaturas;
    };
    for (const Caso& c : {Caso{"P00008", false, "PEDIDO Nº P00008", true, {"Vendedor", "Cliente"}},
                          Caso{"P00009", true, "ORÇAMENTO Nº P00009", false, {"Vendedor"}}}) {
        SCOPED_TRACE(c.codigo);
        // The report form is built directly, without a screen. Prepara() has to run before the
        // pages are read, and `r` stays alive for as long as `m` is used.
        orders::TRel_PeddOS r(nullptr, c.codigo, c.orcamento);
        r.Prepara();
        const report::PageModel& m = r.QuickRep1->Pages();
        ASSERT_EQ(m.pageCount, 1);
        EXPECT_NE(m.find(c.titulo), nullptr);
        // Comparing presence with the expected flag covers both ways: the band must show for
        // P00008 and must be absent for P00009.
        EXPECT_EQ(m.find("INSTALAR BATENTE") != nullptr, c.servico);
        EXPECT_EQ(m.find("Descrição do Serviço") != nullptr, c.servico);
        EXPECT_NE(m.find("000010 - CASA DAS PORTAS", 1), nullptr);
        // The texts of both labels are gathered in a fixed order, so the quote's one "Vendedor"
        // counts whichever label prints it, and an extra signature would lengthen the list.
        QStringList assinaturas;
        for (const char* nome : {"QRAssinaVendedor", "QRAssinaCliente"})
            for (const report::PrintedItem* i : m.itemsOf(nome))
                assinaturas << i->text;
        EXPECT_EQ(assinaturas, c.assinaturas);
        EXPECT_EQ(m.itemsOf("QRLinhaVendedor").size(), c.orcamento ? 0u : 1u);
    }
    orders::TRel_PeddOS r(nullptr, "P00008", false);
    r.Prepara();
    const report::PageModel& m = r.QuickRep1->Pages();
    EXPECT_EQ(m.itemsOf("QRTotProd").at(0)->text, "200,00");
    EXPECT_EQ(m.itemsOf("QRPesoLiq").at(0)->text, "20,000");
    EXPECT_EQ(m.itemsOf("QRTotalPedido").at(0)->text, "280,00");
}

// The sale-orders screen's order: customer block, delivery date, lines and the sums of quantity and total.
TEST_F(PedidoImpressaoTest, PedidoDaTelaDeVendas) {
    // The order has no NOM_CLI, so the name in the layout has to come from the customer register.
    // The total is 2,5 x 100 + 2,5 x 50 = 375.
    pedidoImpresso({{"CODIGO", "000005"}, {"CARGA", 7}, {"CLIENTE", "000010"}, {"VLR_TOTAL", 375}});
    linhaImpressa("000005", 0, "000001", "PORTA LISA", 2.5, 100, "");
    linhaImpressa("000005", 0, "000002", "JANELA", 2.5, 50, "");
    orders::TFPedVenda* v = abreVendas();
    ASSERT_NE(v, nullptr);
    QTabBar* barra = v->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    imprimeDaPrevia(dialogs);
    // On this screen the button called BtnOrcamento prints a page titled "PEDIDO".
    clica(v->BtnOrcamento);
    const QByteArray saida = impresso();
    QList<QByteArray> l = topo(saida, "PEDIDO Nº 000005");
    // The delivery date expected is the DATA written by pedidoImpresso. Quantities show two
    // decimals here, 2,50 and the sum 5,00, where the order screen shows three.
    l << L({{0, "Cliente.:"}, {11, "000010 - CASA DAS PORTAS"}}) << L({{0, "Endereço:"}, {11, "RUA A 10"}})
      << L({{0, "Cidade..:"}, {11, "LAGES"}, {48, "UF:"}, {52, "SC"}, {70, "CEP:"}, {76, "88500-000"}})
      << L({{0, "CGC.....:"},
            {11, "12.345.678/0001-90"},
            {32, "Inscrição Estadual:"},
            {52, "254000111"},
            {70, "CPF:"},
            {76, ""}})
      << L({{0, "Fone....:"}, {11, "3222-1000"}, {47, "Fax:"}, {52, "3222-1001"}}) << ""
      << L({{0, "Data para Entrega: 10/03/2026"}}) << L({{0, regra('-', 132)}})
      << L({{0, "Código"}, {18, "Produto"}, {58, "Qtde"}, {78, "Valor Unitário"}, {98, "Valor Total"}})
      << L({{0, "000001"},
            {18, "PORTA LISA"},
            {50, "        2,50"},
            {78, "        100,00"},
            {95, "        250,00"}})
      << L({{0, "000002"},
            {18, "JANELA"},
            {50, "        2,50"},
            {78, "         50,00"},
            {95, "        125,00"}})
      << L({{53, regra('-', 58)}}) << L({{50, "        5,00"}, {95, "        375,00"}})
      << L({{0, regra('-', 132)}}) << ""
      << "" << L({{75, regra('-', 40)}}) << L({{90, "Cliente"}});
    EXPECT_EQ(reportstest::legivel(saida),
              reportstest::legivel(junta(l, printers::FimNegrito + printers::FimComprimido)));
}

// Load 7 from "C&argas": a block per order of the load, the walk-in order with its own town; production rows
// of 2,4 and 1,7 print as they are and add up to 4 (each rounded first). The screen's order stays current.
TEST_F(PedidoImpressaoTest, ImpressaoDaCarga) {
    pedidoImpresso({{"CODIGO", "000005"},
                    {"CARGA", 7},
                    {"CLIENTE", "000010"},
                    {"SERV_SOL", "ENTREGAR CEDO"},
                    {"VLR_SERV", 15}});
    // Customer 999999 is not in the register, so the name, town and postcode are stored in the
    // order itself.
    pedidoImpresso({{"CODIGO", "000006"},
                    {"CARGA", 7},
                    {"CLIENTE", "999999"},
                    {"NOM_CLI", "JOSE AVULSO"},
                    {"CIDADE", "OTACILIO COSTA"},
                    {"UF", "SC"},
                    {"CEP", "88540-000"}});
    // An order of another load: it must stay out of the printout, and it is the one the screen
    // stands on.
    pedidoImpresso({{"CODIGO", "000009"}, {"CARGA", 8}, {"CLIENTE", "000010"}});
    // Qtde is given as text with a decimal comma, Carregado as a number. The 1.6 counts as 2 in
    // the load's sum, and the next row, without the field, adds nothing: 2,000.
    grava("ProdPedi", {{"Pedido", "000005"},
                       {"CodigoProd", "000001"},
                       {"Complemento", "BRANCA"},
                       {"Qtde", "2,4"},
                       {"Carga", 7},
                       {"Carregado", 1.6}});
    // With the row above, 2,4 and 1,7 round to 2 and 2 and give 4,000; added first they would make
    // 4,1.
    grava("ProdPedi", {{"Pedido", "000005"},
                       {"CodigoProd", "000001"},
                       {"Complemento", "IMBUIA"},
                       {"Qtde", "1,7"},
                       {"Carga", 7}});
    grava("ProdPedi", {{"Pedido", "000006"},
                       {"CodigoProd", "000002"},
                       {"Complemento", "VIDRO"},
                       {"Qtde", "3"},
                       {"Carga", 7}});
    orders::TFPedVenda* v = abreVendas();
    ASSERT_NE(v, nullptr);
    QTabBar* barra = v->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    // The dialog below is expected to propose load 8, which is the load of this current order.
    ASSERT_EQ(f->wwtbl_pedidos->FieldByName(QStringLiteral("CODIGO")).AsString(), "000009");
    // The handler is set before BtnCargas is clicked and runs inside that click, so the locals it
    // captures are still alive. It arranges the preview's handler in turn, since the preview opens
    // while this dialog is still up.
    testsupport::quandoAbrirModal<orders::TSelCarga>([&](orders::TSelCarga& s) {
        EXPECT_EQ(s.Carga->text(), "8");
        EXPECT_EQ(focusName(), "Bbtn_gerar");
        s.Carga->setFocus();
        // The 7 has to replace the proposed 8; without the selection it would be typed next to it.
        s.Carga->selectAll();
        typeKeys(&s, "7{Enter}");
        EXPECT_EQ(focusName(), "Bbtn_gerar");
        imprimeDaPrevia(dialogs);
        clica(s.Bbtn_gerar);
    });
    clica(v->BtnCargas);
    // Printing went through the orders of load 7, yet the main form's table must be back on, or
    // never have left, the order of load 8.
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName(QStringLiteral("CODIGO")).AsString(), "000009");
    const QByteArray saida = impresso();
    // topo already puts this code in front of the first header line; here it is expected once
    // more, as a line of its own before the second order's block.
    const QByteArray comprimido = printers::Comprimido.toLatin1();
    const QString cab = "Código    Descrição                        Complemento                       Unid.  "
                        "Quantidade    Carregado";
    QList<QByteArray> l = topo(saida, "PEDIDOS - CARGA:0007");
    // The bold codes stand in front of whole lines, outside L, so they do not count in the
    // columns; bold is ended at the start of the following line. The second block has no service
    // part and no address or phone, and its postcode caption is "CEP:" at 70 with the value at 76,
    // not "CEP.:" with the value at 77.
    l << "" << L({{0, regra('=', 122)}}) << L({{0, "Pedido..:  000005"}})
      << L({{0, "Cliente.:"}, {11, "000010 - CASA DAS PORTAS"}}) << L({{0, "Endereço:"}, {11, "RUA A 10"}})
      << L({{0, "Cidade..:"},
            {11, "LAGES"},
            {48, "UF:"},
            {52, "SC"},
            {70, "CEP.:"},
            {77, "88500-000"},
            {90, "FONE:"},
            {97, "3222-1000"}})
      << "" << L({{0, regra('=', 122)}}) << printers::Negrito.toLatin1() + L({{0, "Descrição do Serviço:"}})
      << printers::FimNegrito.toLatin1() + L({{0, "ENTREGAR CEDO"}})
      << printers::Negrito.toLatin1() + L({{0, "Valor do Serviço:"}, {30, "     15,00"}})
      << printers::FimNegrito.toLatin1() + L({{0, regra('=', 122)}}) << L({{0, regra('-', 122)}})
      << L({{0, cab}}) << L({{0, regra('-', 122)}})
      << L({{0, "000001"},
            {10, "PORTA LISA"},
            {43, "BRANCA"},
            {78, "PC"},
            {83, "      2,400"},
            {95, " __________"}})
      << L({{0, "000001"},
            {10, "PORTA LISA"},
            {43, "IMBUIA"},
            {78, "PC"},
            {83, "      1,700"},
            {95, " __________"}})
      << L({{84, regra('-', 10)}}) << L({{83, "      4,000"}, {95, "      2,000"}})
      << L({{0, regra('=', 122)}}) << "" << comprimido << L({{0, regra('=', 122)}})
      << L({{0, "Pedido..:  000006"}}) << L({{0, "Cliente.:"}, {11, "999999 - JOSE AVULSO"}})
      << L({{0, "Cidade..:"},
            {11, "OTACILIO COSTA"},
            {48, "UF:"},
            {52, "SC"},
            {70, "CEP:"},
            {76, "88540-000"}})
      << L({{0, regra('-', 122)}}) << L({{0, cab}}) << L({{0, regra('-', 122)}})
      << L({{0, "000002"},
            {10, "JANELA"},
            {43, "VIDRO"},
            {78, "UN"},
            {83, "      3,000"},
            {95, " __________"}})
      << L({{84, regra('-', 10)}}) << L({{83, "      3,000"}, {95, "      0,000"}})
      << L({{0, regra('=', 122)}}) << "";
    // The empty argument means that only the page break closes this printout, without the codes
    // that end bold and condensed print in the other three.
    EXPECT_EQ(reportstest::legivel(saida), reportstest::legivel(junta(l, {})));
}

} // namespace pedidostest
