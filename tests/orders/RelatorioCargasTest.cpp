// The load reports as the printer receives them: each one printed from its preview to the output's file
// and compared byte for byte with the layout written out by hand, on one small load.
#include "PedidoFixture.h"

#include "orders/PedidosCarga.h"
#include "orders/RelatorioDeCargas.h"
#include "platform/win/Paths.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"
#include "support/Modal.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>

#include <initializer_list>
#include <utility>

namespace pedidostest {

namespace {

// A line from the layout: each text at its column.
QString em(std::initializer_list<std::pair<int, QString>> partes) {
    // Each text starts at its column only if the line so far is no longer than that: leftJustified
    // pads but does not cut. A 16-character label at column 100 ends at 116, so a value asked for
    // at 108 lands at 116, right after the label. The expected totals lines rely on this. An empty
    // text still pads the line up to its column.
    QString s;
    for (const auto& [coluna, texto] : partes)
        s = s.leftJustified(coluna, QLatin1Char(' ')) + texto;
    return s;
}

// Written to RAZAO_SOCIAL in SetUp and expected at column 57 of the page header, so both sides
// change together.
const QString kFirma = QStringLiteral("DISTRIBUIDORA VALE");

// The bytes as Latin-1 text (one character per byte), so a difference reads as lines.
QString lido(const QByteArray& b) {
    return QString::fromLatin1(b);
}

} // namespace

// SetUp writes one small load, imprime drives the screens and returns the printed bytes, and
// cabecalho and bytes build what those bytes must be. The expected figures in the tests are worked
// out from the rows of SetUp, so a changed quantity, price or discount there has to be carried
// into several tests.
class RelatorioCargasTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        // The date is printed in the page header, so the clock is fixed before anything runs. The
        // time goes on from 09:30:00, which is why cabecalho reads it back from the output.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)));
        parametro("RAZAO_SOCIAL", kFirma);
        vendedor("000001", "ANA");
        vendedor("000002", "BRUNO");
        // Only 000010 and 000020 are registered here. Order 000002 uses client 999999 on purpose,
        // to show what prints when the client has no record.
        cliente("000010", "MERCADO CENTRAL", {{"ENDERECO", "RUA A 10"}, {"CIDADE", "LAGES"}});
        cliente("000020", "PADARIA SOL", {{"ENDERECO", "AV B 20"}, {"CIDADE", "CURITIBANOS"}});
        // MESES_GRNT prints as the number next to the unit under EMBAL., right-aligned in four
        // places: 6 gives "FD" and then "   6".
        produto("000001", "ARROZ 5KG", 100, {{"REFERENCIA", "TIO"}, {"UNIDADE", "FD"}, {"MESES_GRNT", 6}});
        produto("000002", "FEIJAO 1KG", 20,
                {{"REFERENCIA", "KICALDO"}, {"UNIDADE", "FD"}, {"MESES_GRNT", 10}});
        produto("000003", "OLEO 900ML", 8, {{"REFERENCIA", "SOYA"}, {"UNIDADE", "CX"}, {"MESES_GRNT", 20}});
        // Same description, brand and unit as 000003 but another code. "Mapa da Carga" has to join
        // the two into one line, while "Consistência" keeps each under its own code.
        produto("000005", "OLEO 900ML", 8, {{"REFERENCIA", "SOYA"}, {"UNIDADE", "CX"}, {"MESES_GRNT", 20}});
        const QDate dia(2026, 3, 10);
        // The items come to 500 + 40 + 80 = 620, and less the discount of 70 that leaves the 550
        // of VLR_TOTAL. Of those 70, 40 are the goods given free, so the financial discount
        // expected is 30.
        pedido({{"CODIGO", "000001"},
                {"CARGA", 7},
                {"CLIENTE", "000010"},
                {"NOM_CLI", "MERCADO CENTRAL"},
                {"DATA", dia},
                {"VENDEDOR", "000002"},
                {"FORM_PAGTO", "000001"},
                {"EMITIDO", "S"},
                {"TPAGTO", "BOLETO"},
                {"VLR_TOTAL", 550},
                {"VL_DESC", 70},
                {"PER_DESC", 5.17}});
        item("000001", 7, 1, "000001", "ARROZ 5KG", "01", 5, 100);
        // Price table "09" marks goods given free: this item belongs to "Trocas" and is left out
        // of "Consistência" and "Mapa da Carga".
        item("000001", 7, 2, "000002", "FEIJAO 1KG", "09", 2, 20);
        item("000001", 7, 3, "000003", "OLEO 900ML", "01", 10, 8);
        // Two instalments of 275 make the 550 of the order. The reports print just the earlier
        // date, 09/04/2026.
        parcela("000001", 7, QDate(2026, 4, 9), 275);
        parcela("000001", 7, QDate(2026, 5, 9), 275);
        // No FORM_PAGTO and no instalments, so the term and the due date print blank. The name
        // comes from NOM_CLI, as the client has no record. The total is 3 x 8 + 1 x 100 = 124.
        pedido({{"CODIGO", "000002"},
                {"CARGA", 7},
                {"CLIENTE", "999999"},
                {"NOM_CLI", "JOSE AVULSO"},
                {"DATA", dia},
                {"VENDEDOR", "000001"},
                {"EMITIDO", "N"},
                {"TPAGTO", "DINHEIRO"},
                {"VLR_TOTAL", 124}});
        item("000002", 7, 1, "000005", "OLEO 900ML", "01", 3, 8);
        // Table "00" counts as sold, like "01". This order therefore has nothing for "Trocas" and
        // is absent from that report.
        item("000002", 7, 2, "000001", "ARROZ 5KG", "00", 1, 100);
        // EMITIDO is left unset, so the "EN" column prints blank. The discount of 20 equals the
        // one free item, which gives a total of 0; the order must still be listed in "Crítica
        // Prazos".
        pedido({{"CODIGO", "000003"},
                {"CARGA", 7},
                {"CLIENTE", "000020"},
                {"NOM_CLI", "PADARIA SOL"},
                {"DATA", dia},
                {"VENDEDOR", "000002"},
                {"TPAGTO", "BOLETO"},
                {"VLR_TOTAL", 0},
                {"VL_DESC", 20}});
        // The only item is free, so the order shows in "Trocas" and has no block in
        // "Consistência", even when all orders are chosen.
        item("000003", 7, 1, "000002", "FEIJAO 1KG", "09", 1, 20);
        // The same code in another load stays out of every report of load 7.
        pedido({{"CODIGO", "000001"},
                {"CARGA", 8},
                {"CLIENTE", "000020"},
                {"NOM_CLI", "PADARIA SOL"},
                {"DATA", dia},
                {"VENDEDOR", "000001"},
                {"EMITIDO", "S"},
                {"TPAGTO", "CHEQUE"},
                {"VLR_TOTAL", 999}});
        // 9 x 111 = 999, figures found nowhere in load 7: if this order leaked in, the load's
        // total would go from 674 to 1673 and the quantity from 19 to 28.
        item("000001", 8, 1, "000001", "ARROZ 5KG", "01", 9, 111);
        // Earlier than both instalments of load 7. A due date looked up by the order's code alone
        // would print 20/03/2026 in place of 09/04/2026.
        parcela("000001", 8, QDate(2026, 3, 20), 999);
        // Order 000003 gets no nota at all, so "Planilha da Carga" has two lines for the three
        // orders of the load.
        nota({{"NRO_NOTA", "000123"},
              {"SER_NOTA", "M10"},
              {"CARGA", 7},
              {"VENDEDOR", "000002"},
              {"DT_EMISS", QDate(2026, 3, 12)},
              {"PEDD_IMP", "000001"},
              {"COD_CLIENTE", "000010"},
              {"NOME_CLI", "MERCADO CENTRAL"},
              {"TPAGTO", "BOLETO"},
              {"TOT_NOTA", 550},
              {"CIDADE", "LAGES"}});
        // The nota holds a town, but its client has no record, and the line expected in "Planilha
        // da Carga" leaves MUNICIPIO blank: the town printed there is not this field.
        nota({{"NRO_NOTA", "SF"},
              {"SER_NOTA", "SF"},
              {"CARGA", 7},
              {"VENDEDOR", "000001"},
              {"DT_EMISS", QDate(2026, 3, 12)},
              {"PEDD_IMP", "000002"},
              {"COD_CLIENTE", "999999"},
              {"NOME_CLI", "JOSE AVULSO"},
              {"TPAGTO", "DINHEIRO"},
              {"TOT_NOTA", 124},
              {"CIDADE", "ANITA GARIBALDI"}});
        // PEDD_IMP repeats the order code of nota 000123, so the planilha has to tell the two
        // apart by load.
        nota({{"NRO_NOTA", "000124"},
              {"SER_NOTA", "M10"},
              {"CARGA", 8},
              {"VENDEDOR", "000001"},
              {"PEDD_IMP", "000001"},
              {"COD_CLIENTE", "000020"},
              {"TOT_NOTA", 999}});
    }

    // The table object is local to the call, so writing test rows does not go through the datasets
    // of the main form.
    static void gravaEm(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        linha(&t, campos);
    }
    // TIPO and GERADO are set after the copy and replace whatever the caller passed for them.
    static void pedido(const QVariantMap& campos) {
        QVariantMap c = campos;
        c["TIPO"] = "Pedido";
        c["GERADO"] = "Não";
        gravaEm("ACADPEDD", c);
    }
    // VL_TOTAL is worked out from quantity and price, so an item cannot disagree with itself. The
    // order's VLR_TOTAL is typed by hand in SetUp and must be kept in step with its items and
    // discount.
    static void item(const QString& pedido, int carga, int seq, const QString& prod, const QString& descricao,
                     const QString& tabela, double qtde, double preco) {
        gravaEm("PEDDITEM", {{"PEDIDO", pedido},
                             {"CARGA", carga},
                             {"SEQ", seq},
                             {"COD_PRODUTO", prod},
                             {"DESCRICAO", descricao},
                             {"TBL_PRECO", tabela},
                             {"QUANTIDADE", qtde},
                             {"VL_UNITARIO", preco},
                             {"VL_TOTAL", qtde * preco}});
    }
    static void parcela(const QString& pedido, int carga, const QDate& data, double valor) {
        gravaEm("Parcelas", {{"Pedido", pedido}, {"Carga", carga}, {"Data", data}, {"Valor", valor}});
    }
    static void nota(const QVariantMap& campos) {
        // The counter lives as long as the test program and is not reset by SetUp: the first test
        // to run gets 1 to 3, the next 4 to 6. CONTROLE stays unique, but its value depends on the
        // order of the tests, so no expectation may use it.
        static int controle = 0;
        QVariantMap c = campos;
        c["CONTROLE"] = ++controle;
        gravaEm("VENDDEVO", c);
    }

    // A click on the option's circle, as a user picks it.
    static void clicaOpcao(QRadioButton* b) {
        // A radio button reacts only over its circle and text. The default click at the centre of
        // the widget could miss both when the button is wider than its text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    static QString saida() { return win::rootFolder() + QStringLiteral("/saidas/LPT1.prn"); }

    // Runs a report from its screen as the menu opens it, prints it from the preview and gives the bytes
    // the printer received.
    QByteArray imprime(const QString& carga, int tipo, int sel = 2) {
        // Some tests print several reports in a row. Without the removal, a run that printed
        // nothing would hand back the bytes of the previous one.
        QFile::remove(saida());
        // Set up before Comando, which opens the screen and returns once it is closed. The lambda
        // holds carga, tipo and sel by reference, which is valid because it runs while imprime is
        // still waiting in that call.
        testsupport::quandoAbrirModal<orders::TRelatorioCargas>([&](orders::TRelatorioCargas& r) {
            EXPECT_EQ(focusName(), "Carga");
            typeKeys(&r, carga + "{Enter}");
            EXPECT_EQ(focusName(), "Bbtn_gerar");
            // Tipo goes 0 "Crítica Prazos", 1 "Consistência", 2 "Trocas", 3 "Mapa da Carga", 4
            // "Planilha da Carga". Sel goes 0 "Com", 1 "Sem", 2 "Todas".
            clicaOpcao(r.Tipo->Buttons(tipo));
            clicaOpcao(r.Sel->Buttons(sel));
            // The handler for the preview has to be in place before Bbtn_gerar is clicked, since
            // that click is what opens the preview.
            testsupport::quandoAbrirModal<printers::TPFPreview>([this](printers::TPFPreview& p) {
                // The output is not tied to a printer here: the program says the report went to its file.
                dialogs.answer(vcl::mrOk);
                clica(p.SpeedButton5);
                clica(p.SpeedButton8);
            });
            clica(r.Bbtn_gerar);
            // Closes the selection screen; until then Comando does not return and the file is not
            // read.
            clica(r.Bbtn_sair);
        });
        // This one menu command opens the screen for all five reports; the type is chosen by the
        // option clicked above, not by the command.
        f->Comando(QStringLiteral("CrticaPrazos1Click"));
        QFile arquivo(saida());
        // With no file the result is empty, which fails the comparison in the calling test instead
        // of stopping here.
        if (!arquivo.open(QIODevice::ReadOnly)) return {};
        return arquivo.readAll();
    }

    // The page header of a report, the time as the output printed it (it runs on with the clock).
    static QStringList cabecalho(const QByteArray& saida, const QString& titulo, const QString& direita2,
                                 const QString& colunas, const QString& direita3 = {}) {
        // The time follows the condensed code, the ten characters of the date and one blank, hence
        // the offset of 11. It is copied into the expected header, so the comparison alone would
        // accept any text there; the pattern below is what checks it, allowing 09:30:00 to
        // 09:39:59.
        const QString hora = QString::fromLatin1(saida.mid(printers::Comprimido.size() + 11, 8));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^09:3\\d:\\d\\d$")).match(hora).hasMatch())
            << hora.toStdString();
        QStringList l;
        l << em({{0, "15/03/2026"}, {11, hora}, {57, kFirma}, {120, "Pagina:"}, {128, "0001"}});
        // The title is centred on column 66, the middle of a 132-column line: 29 characters start
        // at 66 - 14 = 52. The text on the right ends at column 132, so "CARGA: 7" starts at 124.
        l << em({{66 - int(titulo.size()) / 2, titulo}, {132 - int(direita2.size()), direita2}});
        if (!direita3.isEmpty()) l << em({{132 - int(direita3.size()), direita3}});
        // This line holds one blank; an empty string would differ by a byte.
        l << " ";
        QString c;
        // Each part is a title and its column, as in "NOME CLIENTE,8", so a title may contain
        // neither a comma nor a semicolon.
        for (const QString& parte : colunas.split(';'))
            c = c.leftJustified(parte.section(',', 1).toInt(), ' ') + parte.section(',', 0, 0);
        l << c << QString(132, '-');
        return l;
    }

    // The bytes: the condensed code first, the lines ending in CR LF, the closing codes on the last line.
    static QByteArray bytes(QStringList linhas, const QString& fim) {
        // The list is taken by value because it is changed here. It must not be empty: the
        // condensed code goes in front of its first line, whether that is a page header or the
        // rule of a block.
        linhas.first().prepend(printers::Comprimido);
        linhas << fim + printers::SaltoPagina;
        QByteArray b;
        for (const QString& l : linhas)
            b += l.toLatin1() + "\r\n";
        return b;
    }
};

// "Crítica Prazos": one line per order of the load, the load's total, then the totals per payment type.
TEST_F(RelatorioCargasTest, CriticaPrazos) {
    // Printed before the expected lines are built: cabecalho needs the time from the output, and
    // the printer's codes are loaded by the run.
    const QByteArray saida = imprime("7", 0);
    QStringList l = cabecalho(saida, "C R I T I C A     P R A Z O S", "CARGA: 7",
                              "CLIENTE,0;NOME CLIENTE,8;MUNICIPIO,48;NR.PED.,68;DATA PED.,76;VEN/PED.,88;"
                              "TOT PEDIDO,100;EN,115;TP.PAGTO,119");
    // The load's total is 550 + 124 + 0 = 674. By payment type, BOLETO joins orders 000001 and
    // 000003 as 550 + 0 and DINHEIRO has 124, which adds up to 674 again. Condensed print ends
    // after the load's total, so the payment totals have columns of their own.
    l << em({{0, "000010"},
             {8, "MERCADO CENTRAL"},
             {48, "LAGES"},
             {68, "000001"},
             {76, "10/03/2026"},
             {90, "000002"},
             {100, "    550,00"},
             {116, "S"},
             {119, "BOLETO"}})
      << em({{0, "999999"},
             {8, "JOSE AVULSO"},
             {68, "000002"},
             {76, "10/03/2026"},
             {90, "000001"},
             {100, "    124,00"},
             {116, "N"},
             {119, "DINHEIRO"}})
      << em({{0, "000020"},
             {8, "PADARIA SOL"},
             {48, "CURITIBANOS"},
             {68, "000003"},
             {76, "10/03/2026"},
             {90, "000002"},
             {100, "      0,00"},
             {116, ""},
             {119, "BOLETO"}})
      << "" << em({{0, "T O T A L    D A    C A R G A ...:"}, {100, "    674,00"}}) << printers::FimComprimido
      << "" << em({{1, "BOLETO"}, {25, "   550,00"}}) << em({{1, "DINHEIRO"}, {25, "   124,00"}})
      << em({{25, "   674,00"}});
    // No closing code is passed, as FimComprimido was already printed in the body; the last line
    // holds just the page feed.
    EXPECT_EQ(lido(saida), lido(bytes(l, {})));
}

// "Consistência" and "Trocas": a block per order of the goods sold or of the goods given free, the
// financial discount net of the free goods; "Com", "Sem " and "Todas" choose the orders by "Emi. Nota".
TEST_F(RelatorioCargasTest, ConsistenciaETrocas) {
    // Both rules are 137 characters long, 20 + 117 and 14 + 123, wider than the 132 of the page
    // header that the other reports print.
    const QString regraC = "------- CONSISTENCIA" + QString(117, '-');
    const QString regraT = "------- TROCAS" + QString(123, '-');
    // Builds the part that both reports share, from the rule down to the item titles. The load and
    // the date are fixed, since every order of load 7 has the same ones; prazo is the order's
    // FORM_PAGTO, blank when it has none.
    auto cabecalhoDoPedido = [](const QString& regra, const QString& vend, const QString& ped,
                                const QString& prazo, const QString& descFin, const QStringList& cliente) {
        return QStringList{regra,
                           "",
                           em({{0, "VENDEDOR..:"},
                               {11, vend},
                               {20, "CARGA.....:"},
                               {31, "0007"},
                               {40, "PEDIDO....:"},
                               {51, ped},
                               {60, "PRAZO.....:"},
                               {71, prazo},
                               {80, "DESC.FIN..:"},
                               {91, descFin},
                               {110, "10/03/2026"}}),
                           "",
                           em({{1, "CLIENTE"},
                               {12, "NOME DO CLIENTE"},
                               {52, "DESC.COM."},
                               {62, "% CUS."},
                               {80, "DT.VENC."},
                               {92, "EN."},
                               {96, "PAGAMENTO"}}),
                           ""} +
               cliente +
               QStringList{"", em({{1, "SQ"},
                                   {4, "PRODUTO"},
                                   {14, "NOME DO PRODUTO"},
                                   {56, "EMBAL."},
                                   {72, "QUANTIDADE"},
                                   {86, "PRECO UNITARIO"},
                                   {105, "VALOR DO PRODUTO"}})};
    };
    // "DESC.COM." shows the whole discount of the order, 70, while "DESC.FIN" in the line above
    // the client shows the 30 left after the free goods.
    const QStringList clienteA = {em({{1, "000010"},
                                      {12, "MERCADO CENTRAL"},
                                      {52, "    70,00"},
                                      {64, "  0"},
                                      {80, "09/04/2026"},
                                      {92, "S"},
                                      {96, "BOLETO"}}),
                                  em({{12, "RUA A 10"}, {80, "LAGES"}, {130, "SC"}})};
    // With no client record the address, town and state are empty, yet the line is not: it is
    // padded with 130 blanks.
    const QStringList clienteB = {em({{1, "999999"},
                                      {12, "JOSE AVULSO"},
                                      {52, "     0,00"},
                                      {64, "  0"},
                                      {80, ""},
                                      {92, "N"},
                                      {96, "DINHEIRO"}}),
                                  em({{12, ""}, {80, ""}, {130, ""}})};
    const QStringList clienteC = {em({{1, "000020"},
                                      {12, "PADARIA SOL"},
                                      {52, "    20,00"},
                                      {64, "  0"},
                                      {80, ""},
                                      {92, ""},
                                      {96, "BOLETO"}}),
                                  em({{12, "AV B 20"}, {80, "CURITIBANOS"}, {130, "SC"}})};
    // The free item 2 is skipped and the others keep their own numbers, so SQ goes from 1 to 3.
    // Goods sold are 500 + 80 = 580, less the financial discount of 30 gives 550 for the products,
    // and with the 40 of free goods the order's total is 590.
    const QStringList blocoA =
        cabecalhoDoPedido(regraC, "000002", "000001", "000001", "     30,00", clienteA) +
        QStringList{em({{1, "1"},
                        {4, "000001"},
                        {11, "01"},
                        {14, "ARROZ 5KG"},
                        {45, "TIO"},
                        {56, "FD"},
                        {61, "   6"},
                        {72, "      5,00"},
                        {90, "    100,00"},
                        {111, "    500,00"}}),
                    em({{1, "3"},
                        {4, "000003"},
                        {11, "01"},
                        {14, "OLEO 900ML"},
                        {45, "SOYA"},
                        {56, "CX"},
                        {61, "  20"},
                        {72, "     10,00"},
                        {90, "      8,00"},
                        {111, "     80,00"}}),
                    "",
                    em({{1, "TOTAL PEDIDO...:"},
                        {18, "    590,00"},
                        {50, "TOTAL PRODUTOS.:"},
                        {68, "    550,00"},
                        {100, "TROCAS.........:"},
                        {108, "     40,00"}}),
                    ""};
    const QStringList blocoB = cabecalhoDoPedido(regraC, "000001", "000002", "", "      0,00", clienteB) +
                               QStringList{em({{1, "1"},
                                               {4, "000005"},
                                               {11, "01"},
                                               {14, "OLEO 900ML"},
                                               {45, "SOYA"},
                                               {56, "CX"},
                                               {61, "  20"},
                                               {72, "      3,00"},
                                               {90, "      8,00"},
                                               {111, "     24,00"}}),
                                           em({{1, "2"},
                                               {4, "000001"},
                                               {11, "00"},
                                               {14, "ARROZ 5KG"},
                                               {45, "TIO"},
                                               {56, "FD"},
                                               {61, "   6"},
                                               {72, "      1,00"},
                                               {90, "    100,00"},
                                               {111, "    100,00"}}),
                                           "",
                                           em({{1, "TOTAL PEDIDO...:"},
                                               {18, "    124,00"},
                                               {50, "TOTAL PRODUTOS.:"},
                                               {68, "    124,00"},
                                               {100, "TROCAS.........:"},
                                               {108, "      0,00"}}),
                                           ""};
    // The report closes with the same rule that opens each block and an empty line; bytes then
    // adds the closing codes.
    auto relatorio = [](const QStringList& blocos, const QString& regra) {
        QStringList l = blocos;
        l << regra << "";
        return bytes(l, printers::FimComprimido);
    };
    // Each printed before its expected bytes are made: those use the printer's codes, loaded by the run.
    const QByteArray saida1 = imprime("7", 1, 2);
    // Order 000003 is missing although "Todas" is chosen, because it has no goods sold.
    EXPECT_EQ(lido(saida1), lido(relatorio(blocoA + blocoB, regraC)));
    const QByteArray saida2 = imprime("7", 1, 0);
    EXPECT_EQ(lido(saida2), lido(relatorio(blocoA, regraC)));
    const QByteArray saida3 = imprime("7", 1, 1);
    EXPECT_EQ(lido(saida3), lido(relatorio(blocoB, regraC)));

    // The order's figures are those of its "Consistência" block, but the free goods now stand at
    // column 50 and the products at 100, and the item line leaves out the price table.
    const QStringList trocasA =
        cabecalhoDoPedido(regraT, "000002", "000001", "000001", "     30,00", clienteA) +
        QStringList{em({{1, "2"},
                        {4, "000002"},
                        {14, "FEIJAO 1KG"},
                        {45, "KICALDO"},
                        {56, "FD"},
                        {61, "  10"},
                        {72, "      2,00"},
                        {90, "     20,00"},
                        {111, "     40,00"}}),
                    "",
                    em({{1, "TOTAL PEDIDO...:"},
                        {18, "    590,00"},
                        {50, "TROCAS.........:"},
                        {68, "     40,00"},
                        {100, "TOTAL PRODUTOS.:"},
                        {108, "    550,00"}}),
                    ""};
    // The discount of 20 less the free goods of 20 leaves a financial discount of 0, so the
    // products come to 0 and the order's total is the 20 of free goods.
    const QStringList trocasC = cabecalhoDoPedido(regraT, "000002", "000003", "", "      0,00", clienteC) +
                                QStringList{em({{1, "1"},
                                                {4, "000002"},
                                                {14, "FEIJAO 1KG"},
                                                {45, "KICALDO"},
                                                {56, "FD"},
                                                {61, "  10"},
                                                {72, "      1,00"},
                                                {90, "     20,00"},
                                                {111, "     20,00"}}),
                                            "",
                                            em({{1, "TOTAL PEDIDO...:"},
                                                {18, "     20,00"},
                                                {50, "TROCAS.........:"},
                                                {68, "     20,00"},
                                                {100, "TOTAL PRODUTOS.:"},
                                                {108, "      0,00"}}),
                                            ""};
    // "Trocas" takes every order of the load, whatever the choice of "Consistência".
    const QByteArray saida4 = imprime("7", 2, 0);
    // Order 000003 has no EMITIDO, so its block here also shows that the "Com" passed to imprime
    // had no effect.
    EXPECT_EQ(lido(saida4), lido(relatorio(trocasA + trocasC, regraT)));
}

// "Mapa da Carga": one line per description with the first code, the sellers, the load's total and quantity.
TEST_F(RelatorioCargasTest, MapaDaCarga) {
    const QByteArray saida = imprime("7", 3);
    QStringList l = cabecalho(saida, "M A P A    D A    C A R G A", "CARGA.....: 7",
                              "COD.,1;MARCA,8;NOME DO PRODUTO,29;EMBAL.,60;VENDA,70;AP.CO.,90;FALTAS,105");
    // ARROZ is 5 + 1 = 6 over two orders, OLEO is 10 + 3 = 13 over codes 000003 and 000005, and
    // together they give the 19 at the foot. FEIJAO was only given free and has no line. BRUNO has
    // two orders but is listed once.
    l << em({{1, "000001"},
             {8, "TIO"},
             {20, "ARROZ 5KG"},
             {60, "FD"},
             {65, "   6"},
             {70, "      6,000"},
             {90, "|  |  |"},
             {107, "|  |"}})
      << em({{1, "000003"},
             {8, "SOYA"},
             {20, "OLEO 900ML"},
             {60, "CX"},
             {65, "  20"},
             {70, "     13,000"},
             {90, "|  |  |"},
             {107, "|  |"}})
      << "VENDEDOR..: 000001 - ANA"
      << "VENDEDOR..: 000002 - BRUNO"
      << ""
      << ""
      << "TOTAL DA CARGA...:     674,00"
      << "QUANTIDADE.......:     19,000";
    // The last line carries the condensed code again, not the code that ends it as in the
    // planilha.
    EXPECT_EQ(lido(saida), lido(bytes(l, printers::Comprimido)));
}

// "Planilha da Carga": the load's notas by town ("SF" prints as "000000"), their total and the trip box.
TEST_F(RelatorioCargasTest, PlanilhaDaCarga) {
    const QByteArray saida = imprime("7", 4);
    QStringList l =
        cabecalho(saida, "P L A N I L H A     D A    C A R G A", "CARGA: 7",
                  "NT.FISC.,1;VEND.,9;DT.EMIS.,16;PEDIDO,27;CLIENTE,34;NOME DO CLIENTE,42;VLR.NOTA,81;"
                  "PRAZO,92;MUNICIPIO,105",
                  "DATA SAIDA: ___/___/_____.");
    // The payment type is cut to its first two letters, "DI" and "BO". The term is the first due
    // date of the order, blank for 000002, which has no instalments. The total is 124 + 550 = 674.
    l << em({{1, "000000"},
             {9, "000001"},
             {16, "12/03/2026"},
             {27, "000002"},
             {34, "999999"},
             {42, "JOSE AVULSO"},
             {74, "DI"},
             {77, "|"},
             {79, "    124,00"},
             {92, ""},
             {103, "|"},
             {105, ""}})
      << em({{1, "000123"},
             {9, "000002"},
             {16, "12/03/2026"},
             {27, "000001"},
             {34, "000010"},
             {42, "MERCADO CENTRAL"},
             {74, "BO"},
             {77, "|"},
             {79, "    550,00"},
             {92, "09/04/2026"},
             {103, "|"},
             {105, "LAGES"}})
      << "" << em({{41, "TOTAL DA CARGA"}, {77, "|"}, {79, "    674,00"}, {103, "|"}}) << ""
      << "";
    const QString borda = "*" + QString(58, '-') + "*", sep = "|" + QString(58, '-') + "|",
                  vazia = "|" + QString(58, ' ') + "|";
    // Gives a line of 60 characters like the borders: 59 padded ones and the closing bar. A label
    // of more than 57 would push the bar out of line.
    auto campo = [](const QString& rotulo) { return ("| " + rotulo).leftJustified(59, ' ') + "|"; };
    for (const QString& c : {borda, QString("|             C O N T R O L E     V I A G E M              |"),
                             sep,   campo("KM Saida......:"),
                             sep,   campo("KM Chegada....:"),
                             sep,   campo("Pedagios......:"),
                             sep,   campo("Diarias.......:"),
                             sep,   campo("Outros........:"),
                             sep,   vazia,
                             sep,   vazia,
                             sep,   campo("Observacoes...:"),
                             sep,   vazia,
                             sep,   vazia,
                             borda})
        l << em({{10, c}});
    EXPECT_EQ(lido(saida), lido(bytes(l, printers::FimComprimido)));
}

// A report run while the orders-per-load screen holds a pending edit leaves the edit, the list's order,
// filter and position as they were; an empty or non-numeric load is refused.
TEST_F(RelatorioCargasTest, RelatorioNaoMexeNaTelaDePedidos) {
    f->Comando(QStringLiteral("DigitarPedidos1Click"));
    auto* cargas = qobject_cast<orders::TFPedidos*>(f->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(cargas, nullptr);
    bde::Table* t = f->wwtbl_pedidos;
    // The key needs the load as well as the code, since codes repeat between loads.
    ASSERT_TRUE(t->Locate(QStringLiteral("CODIGO;CARGA"), {"000002", 7}));
    QTabBar* barra = cargas->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    // Changes the client from 999999 to 000020 without saving. The final checks look for this
    // typed value.
    digita(cargas->cliente, "000020");
    // Without a pending edit the checks at the end would prove nothing, so the test stops here if
    // there is none.
    ASSERT_EQ(t->State(), bde::DataSetState::Edit);
    // Noted with the edit already pending, just before the first report runs.
    const QString ordem = t->IndexFieldNames(), filtro = t->Filter();
    const bool filtrado = t->Filtered();

    // All five types run over the same pending edit. Their bytes are compared in the other tests;
    // here it is enough that each one printed.
    for (int tipo = 0; tipo < 5; ++tipo)
        EXPECT_FALSE(imprime("7", tipo).isEmpty()) << tipo;
    testsupport::quandoAbrirModal<orders::TRelatorioCargas>([&](orders::TRelatorioCargas& r) {
        // The second text begins with a valid load number, so it shows that the whole text is
        // checked and not just its leading digits.
        for (const char* carga : {"", "7 or 1=1"}) {
            dialogs.answer("Informe o Número da Carga (somente algarismos).", vcl::mrOk);
            digita(r.Carga, QString::fromLatin1(carga));
            clica(r.Bbtn_gerar);
            // Nothing pending means the message did appear and took its answer. The screen stays
            // open after the refusal, which lets the loop try the next text.
            EXPECT_EQ(dialogs.pending(), 0);
        }
        clica(r.Bbtn_sair);
    });
    f->Comando(QStringLiteral("CrticaPrazos1Click"));

    // Still in edit and still with 000020: the reports neither saved nor cancelled what was typed.
    EXPECT_EQ(t->State(), bde::DataSetState::Edit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("CLIENTE")).AsString(), "000020");
    // Code and load together show that the list is on the same order as before the reports.
    EXPECT_EQ(t->FieldByName(QStringLiteral("CODIGO")).AsString(), "000002");
    EXPECT_EQ(t->FieldByName(QStringLiteral("CARGA")).AsInteger(), 7);
    EXPECT_EQ(t->IndexFieldNames(), ordem);
    EXPECT_EQ(t->Filter(), filtro);
    EXPECT_EQ(t->Filtered(), filtrado);
    EXPECT_EQ(cargas->PageControl1->ActivePageIndex(), 1);
}

} // namespace pedidostest
