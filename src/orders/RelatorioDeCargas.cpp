/*
 * Prints the reports of one load: the orders with their payment totals, the check sheet of goods
 * sold or given free, the product map and the trip sheet. Bbtn_gerarClick reads the load number,
 * picks the report by the index of Tipo and catches the database errors of them all. A report
 * opens its first query with the load, calls inicia to set up and start the shared PrintFast1, and
 * returns at once when that fails. It then writes rows at fixed columns through linhaCarga and
 * closes the job with Finaliza. Lines at price table "09" are the goods given free, kept apart
 * from the sold ones throughout.
 */
#include "RelatorioDeCargas.h"

#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace orders {

namespace {

const QString kValor = QStringLiteral("###,##0.00");

// One line of a report: each text at its column, the last one ending the line.
void linhaCarga(printers::TPrintFast& pf, std::initializer_list<std::pair<int, QString>> partes) {
    // The count tells which part is the last: just that one is sent with the end-of-line flag, so
    // the others stay on the same printed line. An empty list would print nothing, not even a line
    // break, which is why brancoCarga exists.
    const int n = int(partes.size());
    int i = 0;
    for (const auto& [coluna, texto] : partes)
        pf.Imprime(QString(), texto, coluna, ++i == n);
}

void brancoCarga(printers::TPrintFast& pf) {
    pf.Imprime(QString(), QString(), 0, true);
}

// A query of the data folder with the load bound as its value.
void abreCarga(bde::Query& q, const QString& sql, qint64 carga) {
    q.SetDatabaseName(QStringLiteral("KALMIRO"));
    q.SetSQL(sql);
    // The load is bound as a float, the way the CARGA field is compared elsewhere. The form takes
    // at most nine digits, which a double holds exactly.
    q.ParamByName(QStringLiteral("carga")).SetAsFloat(double(carga));
    q.Open();
}

QString texto(bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

double valor(bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

QString dataDe(bde::Table& t, const char* campo) {
    const bde::Field& f = t.FieldByName(QLatin1String(campo));
    // A null date prints as a blank column instead of a formatted zero date.
    return f.IsNull() ? QString() : rtl::DateToStr(f.AsDate());
}

// Totals are summed in Currency, with the amounts converted row by row before they are added, so
// that binary fractions of a double do not pile up in a long load.
rtl::Currency dinheiro(double v) {
    return rtl::Currency::fromDouble(v);
}

// The first due date of an order of the load.
QString primeiroVencimento(const QString& pedido, const QVariant& carga) {
    bde::Table p;
    p.SetDatabaseName(QStringLiteral("KALMIRO"));
    p.SetTableName(QStringLiteral("Parcelas.db"));
    p.Open();
    p.SetIndexName(QStringLiteral("Pedido;Carga"));
    // Start and end of the range are the same key, so installments stored under the same order
    // code for another load stay out. An order without installments gives an empty text and the
    // column stays blank.
    p.SetRange({pedido, carga}, {pedido, carga});
    p.First();
    return p.IsEmpty() ? QString() : dataDe(p, "Data");
}

// A client missing from the register gives an empty text, so the report goes on with a blank
// column instead of stopping.
QString doCliente(const QString& cliente, const char* campo) {
    return LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"), {cliente},
                      QLatin1String(campo))
        .toString();
}

// Brand, unit and packing quantity of a product.
struct DadosProduto {
    // The brand comes from the field REFERENCIA and the packing quantity from MESES_GRNT; the
    // field names do not tell this, so keep the two in mind when changing the product register.
    QString marca, unidade;
    double embalagem = 0;
};

DadosProduto doProduto(const QString& produto) {
    // Several fields asked for at once come back as a list in the order of the names, so positions
    // 0, 1 and 2 below must follow this string.
    const QVariant v = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                  QStringLiteral("REFERENCIA;UNIDADE;MESES_GRNT"));
    // For a product not in the register the row is still printed, with blank brand and unit and a
    // packing quantity of 0.
    if (v.isNull()) return {};
    const QVariantList l = v.toList();
    return {l.value(0).toString(), l.value(1).toString(), l.value(2).toDouble()};
}

QString numeroDaCarga(qint64 carga) {
    return QString::number(carga);
}

} // namespace

TRelatorioCargas::TRelatorioCargas(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelatorioCargas"));
    SetCaption(QStringLiteral("Relatório de Cargas"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    PrintFast1 = new printers::TPrintFast(this);

    Carga = new QLineEdit(this);
    Carga->setObjectName(QStringLiteral("Carga"));
    Carga->setMaxLength(9);
    Carga->setFixedWidth(Carga->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 14);
    Tipo = new reports::TRadioGroup(QStringLiteral("Relatório"), this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    // The position of an item is its meaning: Bbtn_gerarClick switches on the index 0 to 4, so a
    // new report goes at the end or the cases must move with it.
    Tipo->SetItems({QStringLiteral("Crítica Prazos"), QStringLiteral("Consistência"),
                    QStringLiteral("Trocas"), QStringLiteral("Mapa da Carga"),
                    QStringLiteral("Planilha da Carga")});
    Tipo->SetItemIndex(0);
    Sel = new reports::TRadioGroup(QStringLiteral("Consistência"), this);
    Sel->setObjectName(QStringLiteral("Sel"));
    // Consistencia reads these by index as well: 0 asks for orders with EMITIDO "S", 1 for "N",
    // and 2, the initial choice, for all of them. The other reports ignore the choice.
    Sel->SetItems({QStringLiteral("Com"), QStringLiteral("Sem "), QStringLiteral("Todas")}, 3);
    Sel->SetItemIndex(2);
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    // In a dialog an auto-default button would take Enter as its own click; with this off on both
    // buttons, Enter in the load field is left to the key handler below.
    Bbtn_gerar->setAutoDefault(false);
    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    Bbtn_sair->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Carga a Emitir"), this);
    rotulo->setBuddy(Carga);
    topo->addWidget(rotulo);
    topo->addWidget(Carga);
    topo->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(Tipo);
    v->addWidget(Sel);
    v->addLayout(botoes);
    // The layout's own size is used unless it is smaller than 420 by 340, which is the least the
    // form opens with.
    resize(qMax(sizeHint().width(), 420), qMax(sizeHint().height(), 340));
    setTabOrder(Carga, Bbtn_gerar);
    setTabOrder(Bbtn_gerar, Bbtn_sair);

    OnKeyDown(Carga, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Clearing the key marks it as handled. Enter then just moves the focus to the button, and
        // a further key press or click is needed to start the report.
        key = 0;
        Bbtn_gerar->setFocus();
    });
    connect(Bbtn_gerar, &QPushButton::clicked, this, &TRelatorioCargas::Bbtn_gerarClick);
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TRelatorioCargas::~TRelatorioCargas() = default;

void TRelatorioCargas::FormActivate() {
    Carga->setFocus();
}

void TRelatorioCargas::Bbtn_gerarClick() {
    qint64 carga = 0;
    // A number LeCarga refuses never reaches a query: the clerk is warned and put back in the
    // field with the text selected, ready to be typed over.
    if (!LeCarga(Carga->text(), &carga)) {
        vcl::MessageDlg(QStringLiteral("Informe o Número da Carga (somente algarismos)."), vcl::mtWarning,
                        vcl::mbOK);
        Carga->setFocus();
        Carga->selectAll();
        return;
    }
    try {
        switch (Tipo->ItemIndex()) {
        case 0:
            CriticaPrazos(carga);
            break;
        case 1:
            Consistencia(carga);
            break;
        case 2:
            Trocas(carga);
            break;
        case 3:
            MapaDaCarga(carga);
            break;
        case 4:
            PlanilhaDaCarga(carga);
            break;
        default:
            break;
        }
    } catch (const bde::EDatabaseError& e) {
        // The error may come from a query opened before inicia started the job, or from a lookup
        // in the middle of the rows. Only a started job is closed, so that PrintFast1 is not left
        // open for the next report.
        if (PrintFast1->Iniciado()) PrintFast1->Finaliza();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Prepares the shared printer object and starts the job; false means nothing was started, and the
// caller must return without printing or calling Finaliza. The settings have to be in place before
// Inicia.
bool TRelatorioCargas::inicia(bool cabecalho, const QString& titulo2, const QString& right2,
                              const QString& colunas, const QString& right3) {
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    // One PrintFast1 serves all the reports, so the header is rebuilt from empty and no text of
    // the report printed before can remain in it.
    pf.HeaderData = printers::THeaderData();
    pf.HeaderData.Title1 = par->IsEmpty() ? QString() : texto(*par, "RAZAO_SOCIAL");
    pf.HeaderData.Title2 = titulo2;
    pf.HeaderData.Right2 = right2;
    pf.HeaderData.Right3 = right3;
    // Column headings come as "title,column" pairs parted by semicolons: "CLIENTE,0;NOME
    // CLIENTE,8" puts the second title at column 8. They are kept by hand in step with the columns
    // of the rows.
    pf.HeaderData.ColHeader1 = colunas;
    // False for the order blocks, which write their headings themselves, once per order.
    pf.PageHeader = cabecalho;
    pf.PageWidth = 132;
    pf.QtLines = 60;
    pf.Preview = true;
    printers::ConfImpr(pf, *par);
    if (!pf.Inicia()) return false;
    // Compressed type is needed for the 132 columns set above; the order blocks print as far as
    // column 130.
    pf.ImprimeCodigo(printers::Comprimido);
    return true;
}

void TRelatorioCargas::CriticaPrazos(qint64 carga) {
    bde::Query pedidos;
    // Opened before inicia, so a failing query is reported without a print job having begun. A
    // load without orders still prints its heading and a zero total.
    abreCarga(pedidos, QStringLiteral("SELECT * FROM ACADPEDD WHERE CARGA = :carga ORDER BY CODIGO"), carga);
    if (!inicia(true, QStringLiteral("C R I T I C A     P R A Z O S"),
                QStringLiteral("CARGA: ") + numeroDaCarga(carga),
                QStringLiteral("CLIENTE,0;NOME CLIENTE,8;MUNICIPIO,48;NR.PED.,68;DATA PED.,76;VEN/PED.,88;"
                               "TOT PEDIDO,100;EN,115;TP.PAGTO,119")))
        return;
    printers::TPrintFast& pf = *PrintFast1;
    rtl::Currency total;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        const QString cliente = texto(pedidos, "CLIENTE");
        // The order code is shown with six digits, so 123 prints as 000123. Names are cut at 40
        // characters, which fills columns 8 to 47 and ends right before the town at 48.
        linhaCarga(pf, {{0, cliente},
                        {8, texto(pedidos, "NOM_CLI").left(40)},
                        {48, doCliente(cliente, "CIDADE")},
                        {68, rtl::FormatFloat(QStringLiteral("000000"), texto(pedidos, "CODIGO").toDouble())},
                        {76, dataDe(pedidos, "DATA")},
                        {90, texto(pedidos, "VENDEDOR")},
                        {100, pf.FormataNumero(kValor, valor(pedidos, "VLR_TOTAL"))},
                        {116, texto(pedidos, "EMITIDO")},
                        {119, texto(pedidos, "TPAGTO").left(12)}});
        total += dinheiro(valor(pedidos, "VLR_TOTAL"));
    }
    brancoCarga(pf);
    linhaCarga(pf, {{0, QStringLiteral("T O T A L    D A    C A R G A ...:")},
                    {100, pf.FormataNumero(kValor, total.toDouble())}});
    // The summary that follows has just two narrow columns, so it goes out in normal type.
    pf.ImprimeCodigo(printers::FimComprimido);
    brancoCarga(pf);
    brancoCarga(pf);

    // Totals per payment type.
    bde::Query tipos;
    // The order by TPAGTO is what makes the grouping below work: rows of one payment type must be
    // adjacent, or the same type would print more than once.
    abreCarga(tipos,
              QStringLiteral("SELECT TPAGTO, VLR_TOTAL FROM ACADPEDD WHERE CARGA = :carga ORDER BY TPAGTO"),
              carga);
    const QString mascara = QStringLiteral("##,##0.00");
    rtl::Currency geral;
    tipos.First();
    // The inner loop does the advancing and stops at the first row of another type, so the outer
    // loop must not call Next. With rows A 10, A 20 and B 5 it prints A 30,00 and B 5,00, then
    // 35,00 as the general total.
    while (!tipos.Eof()) {
        const QString tipo = texto(tipos, "TPAGTO");
        rtl::Currency soma;
        for (; !tipos.Eof() && texto(tipos, "TPAGTO") == tipo; tipos.Next())
            soma += dinheiro(valor(tipos, "VLR_TOTAL"));
        linhaCarga(pf, {{1, tipo}, {25, pf.FormataNumero(mascara, soma.toDouble())}});
        geral += soma;
    }
    linhaCarga(pf, {{25, pf.FormataNumero(mascara, geral.toDouble())}});
    pf.SaltaPagina();
    pf.Finaliza();
}

void TRelatorioCargas::Consistencia(qint64 carga) {
    const int sel = Sel->ItemIndex();
    // An empty mark means no restriction by EMITIDO.
    blocosDosPedidos(carga,
                     sel == 0   ? QStringLiteral("S")
                     : sel == 1 ? QStringLiteral("N")
                                : QString(),
                     false);
}

void TRelatorioCargas::Trocas(qint64 carga) {
    blocosDosPedidos(carga, QString(), true);
}

// The block of each order of the load: the check sheet of its goods sold, or of its goods given free.
void TRelatorioCargas::blocosDosPedidos(qint64 carga, const QString& emitido, bool trocas) {
    bde::Query pedidos;
    pedidos.SetDatabaseName(QStringLiteral("KALMIRO"));
    // The EMITIDO condition enters the SQL just when a mark was given, and the parameter is bound
    // under the same test below; the two must stay together, as there is no such parameter in the
    // shorter statement.
    pedidos.SetSQL(emitido.isEmpty()
                       ? QStringLiteral("SELECT * FROM ACADPEDD WHERE CARGA = :carga ORDER BY CODIGO")
                       : QStringLiteral("SELECT * FROM ACADPEDD WHERE CARGA = :carga AND EMITIDO = :emitido "
                                        "ORDER BY CODIGO"));
    pedidos.ParamByName(QStringLiteral("carga")).SetAsFloat(double(carga));
    if (!emitido.isEmpty()) pedidos.ParamByName(QStringLiteral("emitido")).SetAsString(emitido);
    pedidos.Open();
    if (!inicia(false, trocas ? QStringLiteral("TROCAS") : QStringLiteral("CONSISTENCIA"), QString(),
                QString()))
        return;
    printers::TPrintFast& pf = *PrintFast1;
    // Loads are padded to four digits and longer ones are kept whole: 57 prints as 0057, 12345 as
    // it is.
    const QString cargaTexto = numeroDaCarga(carga).rightJustified(4, QLatin1Char('0'));
    // Rule printed above each order block and once more at the end. The dashes are counted to end
    // at the page width of 132: 15 + 117 for the check sheet, 9 + 123 for the free goods.
    auto regra = [&pf, trocas] {
        if (trocas)
            linhaCarga(pf, {{0, QStringLiteral("-------")},
                            {8, QStringLiteral("TROCAS")},
                            {9, pf.RepeteCaractere(QLatin1Char('-'), 123)}});
        else
            linhaCarga(pf, {{0, QStringLiteral("-------")},
                            {8, QStringLiteral("CONSISTENCIA")},
                            {15, pf.RepeteCaractere(QLatin1Char('-'), 117)}});
    };
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        const QString codigo = texto(pedidos, "CODIGO");
        const QVariant cargaDoPedido = pedidos.FieldByName(QStringLiteral("CARGA")).Value();
        bde::Table itens;
        itens.SetDatabaseName(QStringLiteral("KALMIRO"));
        itens.SetTableName(QStringLiteral("PEDDITEM.DB"));
        itens.Open();
        // Order codes can repeat in another load, so the range takes code and load together, with
        // the load as the order itself holds it.
        itens.SetIndexName(QStringLiteral("PEDIDO;CARGA"));
        itens.SetRange({codigo, cargaDoPedido}, {codigo, cargaDoPedido});
        rtl::Currency t;
        // Adds up the goods given free before the filter is set, because on the check sheet the
        // filter is meant to leave those lines out, while both sheets need the sum for the
        // discount and the closing totals.
        for (itens.First(); !itens.Eof(); itens.Next())
            if (texto(itens, "TBL_PRECO") == QLatin1String("09")) t += dinheiro(valor(itens, "VL_TOTAL"));
        itens.SetFilter(trocas ? QStringLiteral("TBL_PRECO = 09") : QStringLiteral("TBL_PRECO <> 09"));
        itens.SetFiltered(true);
        itens.First();
        // An order with no lines of the kind asked for gets no block at all, so this test comes
        // before the first heading is printed.
        if (itens.IsEmpty()) continue;

        const QString cliente = texto(pedidos, "CLIENTE");
        const rtl::Currency vlrTotal = dinheiro(valor(pedidos, "VLR_TOTAL"));
        regra();
        brancoCarga(pf);
        // DESC.FIN is what remains of the order's VL_DESC once the free goods are taken off: with
        // VL_DESC 50 and free goods worth 30 it prints 20,00. DESC.COM, further down, prints
        // VL_DESC whole.
        linhaCarga(pf, {{0, QStringLiteral("VENDEDOR..:")},
                        {11, texto(pedidos, "VENDEDOR")},
                        {20, QStringLiteral("CARGA.....:")},
                        {31, cargaTexto},
                        {40, QStringLiteral("PEDIDO....:")},
                        {51, codigo},
                        {60, QStringLiteral("PRAZO.....:")},
                        {71, texto(pedidos, "FORM_PAGTO")},
                        {80, QStringLiteral("DESC.FIN..:")},
                        {91, pf.FormataNumero(kValor, (dinheiro(valor(pedidos, "VL_DESC")) - t).toDouble())},
                        {110, dataDe(pedidos, "DATA")}});
        brancoCarga(pf);
        linhaCarga(pf, {{1, QStringLiteral("CLIENTE")},
                        {12, QStringLiteral("NOME DO CLIENTE")},
                        {52, QStringLiteral("DESC.COM.")},
                        {62, QStringLiteral("% CUS.")},
                        {80, QStringLiteral("DT.VENC.")},
                        {92, QStringLiteral("EN.")},
                        {96, QStringLiteral("PAGAMENTO")}});
        brancoCarga(pf);
        linhaCarga(pf, {{1, cliente},
                        {12, texto(pedidos, "NOM_CLI")},
                        {52, pf.FormataNumero(QStringLiteral("##,##0.00"), valor(pedidos, "VL_DESC"))},
                        {64, pf.FormataNumero(QStringLiteral("##0"), valor(pedidos, "PER_ACRE"))},
                        {80, primeiroVencimento(codigo, cargaDoPedido)},
                        {92, texto(pedidos, "EMITIDO")},
                        {96, texto(pedidos, "TPAGTO")}});
        linhaCarga(pf, {{12, doCliente(cliente, "ENDERECO")},
                        {80, doCliente(cliente, "CIDADE")},
                        {130, doCliente(cliente, "UF")}});
        brancoCarga(pf);
        linhaCarga(pf, {{1, QStringLiteral("SQ")},
                        {4, QStringLiteral("PRODUTO")},
                        {14, QStringLiteral("NOME DO PRODUTO")},
                        {56, QStringLiteral("EMBAL.")},
                        {72, QStringLiteral("QUANTIDADE")},
                        {86, QStringLiteral("PRECO UNITARIO")},
                        {105, QStringLiteral("VALOR DO PRODUTO")}});
        // Goes on from the First made after the filter was set; nothing in between moves `itens`.
        for (; !itens.Eof(); itens.Next()) {
            const DadosProduto p = doProduto(texto(itens, "COD_PRODUTO"));
            const QString seq = QString::number(qint64(valor(itens, "SEQ")));
            const QString embalagem = pf.FormataNumero(QStringLiteral("###0"), p.embalagem);
            const QString qtde = pf.FormataNumero(kValor, valor(itens, "QUANTIDADE"));
            const QString unitario = pf.FormataNumero(kValor, valor(itens, "VL_UNITARIO"));
            const QString totalItem = pf.FormataNumero(kValor, valor(itens, "VL_TOTAL"));
            // The two layouts differ in one column: the check sheet also shows the price table at
            // column 11, which would say the same on all lines of the free goods.
            if (trocas)
                linhaCarga(pf, {{1, seq},
                                {4, texto(itens, "COD_PRODUTO")},
                                {14, texto(itens, "DESCRICAO").left(30)},
                                {45, p.marca.left(10)},
                                {56, p.unidade},
                                {61, embalagem},
                                {72, qtde},
                                {90, unitario},
                                {111, totalItem}});
            else
                linhaCarga(pf, {{1, seq},
                                {4, texto(itens, "COD_PRODUTO")},
                                {11, texto(itens, "TBL_PRECO")},
                                {14, texto(itens, "DESCRICAO").left(30)},
                                {45, p.marca.left(10)},
                                {56, p.unidade},
                                {61, embalagem},
                                {72, qtde},
                                {90, unitario},
                                {111, totalItem}});
        }
        brancoCarga(pf);
        // VLR_TOTAL is printed as the products' total, and the free goods are added to it for the
        // order's total: products of 200 and free goods of 30 give 230,00.
        const QString totalPedido = pf.FormataNumero(kValor, (t + vlrTotal).toDouble());
        const QString produtos = pf.FormataNumero(kValor, vlrTotal.toDouble());
        const QString trocado = pf.FormataNumero(kValor, t.toDouble());
        // The same three totals in both sheets; the free goods and the products trade places, so
        // the sheet's own subject stands next to the order's total.
        if (trocas)
            linhaCarga(pf, {{1, QStringLiteral("TOTAL PEDIDO...:")},
                            {18, totalPedido},
                            {50, QStringLiteral("TROCAS.........:")},
                            {68, trocado},
                            {100, QStringLiteral("TOTAL PRODUTOS.:")},
                            {108, produtos}});
        else
            linhaCarga(pf, {{1, QStringLiteral("TOTAL PEDIDO...:")},
                            {18, totalPedido},
                            {50, QStringLiteral("TOTAL PRODUTOS.:")},
                            {68, produtos},
                            {100, QStringLiteral("TROCAS.........:")},
                            {108, trocado}});
        brancoCarga(pf);
    }
    // Closes the last block. When no order had lines to show, this rule is all that the report
    // prints.
    regra();
    brancoCarga(pf);
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

void TRelatorioCargas::MapaDaCarga(qint64 carga) {
    bde::Query itens;
    // Goods given free are left out of the map, and the rows come sorted by DESCRICAO because the
    // grouping below needs equal descriptions side by side.
    abreCarga(
        itens,
        QStringLiteral("SELECT COD_PRODUTO, DESCRICAO, QUANTIDADE FROM PEDDITEM WHERE CARGA = :carga AND "
                       "TBL_PRECO <> '09' ORDER BY DESCRICAO"),
        carga);
    if (!inicia(true, QStringLiteral("M A P A    D A    C A R G A"),
                QStringLiteral("CARGA.....: ") + numeroDaCarga(carga),
                QStringLiteral("COD.,1;MARCA,8;NOME DO PRODUTO,29;EMBAL.,60;VENDA,70;AP.CO.,90;FALTAS,105")))
        return;
    printers::TPrintFast& pf = *PrintFast1;
    double quantidadeDaCarga = 0;
    itens.First();
    while (!itens.Eof()) {
        const QString descricao = texto(itens, "DESCRICAO");
        // Rows are grouped by description; the code printed, and with it brand, unit and packing,
        // is that of the group's first row. It is read here because the inner loop leaves the
        // cursor on the next group.
        const QString produto = texto(itens, "COD_PRODUTO");
        qint64 soma = 0; // thousandths of the quantity
        // Quantities are rounded to whole thousandths and added as integers, so no fraction
        // drifts: 1.5 and 0.25 become 1500 + 250 = 1750 and print as 1,750.
        for (; !itens.Eof() && texto(itens, "DESCRICAO") == descricao; itens.Next())
            soma += qint64(std::llround(valor(itens, "QUANTIDADE") * 1000.0));
        const DadosProduto p = doProduto(produto);
        // The description is cut at 37 characters to end before the unit: 20 + 37 = 57, and the
        // unit starts at 60. The bars on the right enclose blanks; no data goes under AP.CO. and
        // FALTAS.
        linhaCarga(pf, {{1, produto},
                        {8, p.marca.left(10)},
                        {20, descricao.left(37)},
                        {60, p.unidade},
                        {65, pf.FormataNumero(QStringLiteral("###0"), p.embalagem)},
                        {70, pf.FormataNumero(QStringLiteral("###,##0.000"), double(soma) / 1000.0)},
                        {90, QStringLiteral("|  |  |")},
                        {107, QStringLiteral("|  |")}});
        quantidadeDaCarga += double(soma) / 1000.0;
    }
    bde::Query pedidos;
    // Sorted by seller, so that the loop below can name each seller once by comparing with the
    // previous row, while it adds up the orders.
    abreCarga(
        pedidos,
        QStringLiteral("SELECT VENDEDOR, VLR_TOTAL FROM ACADPEDD WHERE CARGA = :carga ORDER BY VENDEDOR"),
        carga);
    rtl::Currency total;
    bool primeiro = true;
    QString vendedor;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        const QString este = texto(pedidos, "VENDEDOR");
        // The flag is needed for a first order with no seller: its empty code equals the initial
        // `vendedor`, and the comparison alone would skip its line.
        if (primeiro || este != vendedor) {
            const QString nome = LeCadastro(QStringLiteral("ACADVEND.DB"), QStringLiteral("CODIGO"), {este},
                                            QStringLiteral("NOME"))
                                     .toString();
            linhaCarga(pf, {{0, QStringLiteral("VENDEDOR..: ") + este + QStringLiteral(" - ") + nome}});
            primeiro = false;
            vendedor = este;
        }
        total += dinheiro(valor(pedidos, "VLR_TOTAL"));
    }
    brancoCarga(pf);
    brancoCarga(pf);
    linhaCarga(pf, {{0, QStringLiteral("TOTAL DA CARGA...:") +
                            pf.FormataNumero(QStringLiteral("####,##0.00"), total.toDouble())}});
    // This quantity covers the lines listed in the map, thus without the goods given free.
    linhaCarga(pf, {{0, QStringLiteral("QUANTIDADE.......:") +
                            pf.FormataNumero(QStringLiteral("###,##0.000"), quantidadeDaCarga)}});
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

void TRelatorioCargas::PlanilhaDaCarga(qint64 carga) {
    bde::Query vendas;
    // The trip sheet is built from the rows of VENDDEVO, not from the orders, and follows the CITY
    // order of that table, while the town printed is read from the client register.
    abreCarga(vendas, QStringLiteral("SELECT * FROM VENDDEVO WHERE CARGA = :carga ORDER BY CIDADE"), carga);
    printers::TPrintFast& pf = *PrintFast1;
    if (!inicia(true, QStringLiteral("P L A N I L H A     D A    C A R G A"),
                QStringLiteral("CARGA: ") + numeroDaCarga(carga),
                QStringLiteral("NT.FISC.,1;VEND.,9;DT.EMIS.,16;PEDIDO,27;CLIENTE,34;NOME DO CLIENTE,42;"
                               "VLR.NOTA,81;PRAZO,92;MUNICIPIO,105"),
                QStringLiteral("DATA SAIDA: ___/___/_____.")))
        return;
    rtl::Currency total;
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        const QString nota = texto(vendas, "NRO_NOTA");
        const QString pedido = texto(vendas, "PEDD_IMP");
        // A note number "SF" is printed as 000000. The cuts keep the columns apart: the name ends
        // at 42 + 31 = 73, the two letters of payment type follow at 74 and the bar stands at 77.
        linhaCarga(pf, {{1, nota == QLatin1String("SF") ? QStringLiteral("000000") : nota},
                        {9, texto(vendas, "VENDEDOR")},
                        {16, dataDe(vendas, "DT_EMISS")},
                        {27, pedido},
                        {34, texto(vendas, "COD_CLIENTE")},
                        {42, texto(vendas, "NOME_CLI").left(31)},
                        {74, texto(vendas, "TPAGTO").left(2)},
                        {77, QStringLiteral("|")},
                        {79, pf.FormataNumero(kValor, valor(vendas, "TOT_NOTA"))},
                        {92, primeiroVencimento(pedido, vendas.FieldByName(QStringLiteral("CARGA")).Value())},
                        {103, QStringLiteral("|")},
                        {105, doCliente(texto(vendas, "COD_CLIENTE"), "CIDADE")}});
        total += dinheiro(valor(vendas, "TOT_NOTA"));
    }
    brancoCarga(pf);
    linhaCarga(pf, {{41, QStringLiteral("TOTAL DA CARGA")},
                    {77, QStringLiteral("|")},
                    {79, pf.FormataNumero(kValor, total.toDouble())},
                    {103, QStringLiteral("|")}});
    brancoCarga(pf);
    brancoCarga(pf);
    const QString borda = QStringLiteral("*----------------------------------------------------------*");
    const QString separador = QStringLiteral("|----------------------------------------------------------|");
    const QString vazia = QLatin1Char('|') + QString(58, QLatin1Char(' ')) + QLatin1Char('|');
    // Keeps the right edge of the box straight: 2 characters, a label of 15, 42 blanks and the bar
    // make 60, the same as 1 + 58 + 1 in `vazia`. A label of another length needs the blanks
    // changed with it.
    auto campoDaViagem = [](const char* rotulo) {
        return QStringLiteral("| ") + QLatin1String(rotulo) + QString(42, QLatin1Char(' ')) +
               QLatin1Char('|');
    };
    // Rows of the box in print order, with a separator between any two fields; the blank rows
    // leave room for writing.
    const QStringList caixa = {
        borda,     QStringLiteral("|             C O N T R O L E     V I A G E M              |"),
        separador, campoDaViagem("KM Saida......:"),
        separador, campoDaViagem("KM Chegada....:"),
        separador, campoDaViagem("Pedagios......:"),
        separador, campoDaViagem("Diarias.......:"),
        separador, campoDaViagem("Outros........:"),
        separador, vazia,
        separador, vazia,
        separador, campoDaViagem("Observacoes...:"),
        separador, vazia,
        separador, vazia,
        borda};
    // Printed through linhaCarga like the table rows, from column 10, so the box takes 60 of the
    // 132 columns.
    for (const QString& l : caixa)
        linhaCarga(pf, {{10, l}});
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace orders
