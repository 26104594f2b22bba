/*
 * Prints orders as fixed-column text through a TPrintFast, each output line being a list of texts
 * with their columns that goes through linhaPedido. The two single-order printouts find the order
 * by code, start the report with IniciaImpressaoPedido, print customer, items, totals and
 * signatures, and close it. The load printout starts one report and runs blocoDaCarga for each
 * order of the load. Nothing may be sent to the printer until the start has returned true, and
 * SaltaPagina comes before Finaliza.
 */
#include "ImpressaoPedido.h"

#include "PedidoRotinas.h"
#include "Producao.h"
#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "printers/printfast.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace orders {

namespace {

// One line: each text at its column, the last one ending the line.
void linhaPedido(printers::TPrintFast& pf, std::initializer_list<std::pair<int, QString>> partes) {
    // The size is needed because the end-of-line flag goes with the final text alone: three parts
    // pass false, false, true. An empty list prints nothing and does not end the line;
    // brancoPedido serves for that.
    const int n = int(partes.size());
    int i = 0;
    for (const auto& [coluna, texto] : partes)
        pf.Imprime(QString(), texto, coluna, ++i == n);
}

void brancoPedido(printers::TPrintFast& pf) {
    pf.Imprime(QString(), QString(), 0, true);
}

// Gives padrao when the adjustments table is empty or the value is zero or negative: a QLinhas of
// 0 gives 60, and 48 gives 48. The table is shared through T_Inicial, so it is opened here if need
// be, left open, and read at its current row without moving the cursor.
int ajusteInteiro(const char* campo, int padrao) {
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active()) a->Open();
    const int v = a->IsEmpty() ? 0 : int(a->FieldByName(QLatin1String(campo)).AsInteger());
    return v > 0 ? v : padrao;
}

int larguraPedido() {
    return ajusteInteiro("TLargura", 132);
}

// The customer's register fields, in this order; empty texts when it is not registered.
QStringList doClientePedido(const QString& codigo, const QString& campos) {
    const QVariant v = LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"), {codigo}, campos);
    const int n = int(campos.count(QLatin1Char(';'))) + 1;
    QStringList r;
    // A single field is taken as a bare value and several as a list, so both are brought to one
    // list here. A null result becomes an empty list.
    const QVariantList l = v.isNull() ? QVariantList() : (n == 1 ? QVariantList{v} : v.toList());
    // Runs to n and not to the list's size: value(i) past the end gives an invalid QVariant, whose
    // text is empty. The result has n entries whatever the lookup found, which lets callers index
    // it without checking.
    for (int i = 0; i < n; ++i)
        r << l.value(i).toString();
    return r;
}

QString textoDe(bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

double valorDe(bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

// Scales to ten-thousandths so that adding rows is exact integer work: 0.1 and 0.2 become 1000 and
// 2000, and deDezMil turns their sum of 3000 back into 0.3. Decimals past the fourth are rounded,
// halves away from zero.
qint64 dezMilPedido(double v) {
    return std::llround(v * 10000.0);
}

double deDezMil(qint64 v) {
    return double(v) / 10000.0;
}

} // namespace

// Sets the header and page fields, then calls ConfImpr with the parameters table, and Inicia last.
// HeaderData is replaced whole, so nothing from an earlier report on the same object stays in it.
// An empty parameters table gives a blank first title.
bool IniciaImpressaoPedido(printers::TPrintFast& pf, const QString& titulo2) {
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    pf.HeaderData = printers::THeaderData();
    pf.HeaderData.Title1 = par->IsEmpty() ? QString() : textoDe(*par, "RAZAO_SOCIAL");
    pf.HeaderData.Title2 = titulo2;
    pf.PageHeader = true;
    pf.PageWidth = larguraPedido();
    pf.QtLines = ajusteInteiro("QLinhas", 60);
    pf.Preview = true;
    printers::ConfImpr(pf, *par);
    return pf.Inicia();
}

// Returns without printing when the order is not found or the report does not start; past that
// point it runs straight through to Finaliza. orcamento changes the title and the signature lines,
// and the rest is the same for both.
void ImprimePedidoTexto(printers::TPrintFast& pf, const QString& codigo, bool orcamento) {
    bde::Query pedido;
    pedido.SetDatabaseName(QStringLiteral("KALMIRO"));
    pedido.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE CODIGO = :codigo"));
    // Only the first six characters select the order, so "001234/A" looks for 001234. The later
    // ranges use cod, read back from the row found, and not this argument.
    pedido.ParamByName(QStringLiteral("codigo")).SetAsString(codigo.left(6));
    pedido.Open();
    if (pedido.IsEmpty()) return;
    const QString data = pedido.FieldByName(QStringLiteral("DATA")).IsNull()
                             ? QString()
                             : rtl::DateToStr(pedido.FieldByName(QStringLiteral("DATA")).AsDate());
    const QString cod = textoDe(pedido, "CODIGO");
    if (!IniciaImpressaoPedido(pf,
                               (orcamento ? QStringLiteral("ORÇAMENTO Nº ") : QStringLiteral("PEDIDO Nº ")) +
                                   cod + QStringLiteral("  -  DATA: ") + data))
        return;
    pf.ImprimeCodigo(printers::Comprimido);
    const QString cli = textoDe(pedido, "CLIENTE");
    // The order of this list fixes what c[0] to c[9] hold below: inserting a field shifts the ones
    // after it. For an unregistered customer they are empty, and the first line shows the code and
    // a bare dash.
    const QStringList c =
        doClientePedido(cli, QStringLiteral("NOME;ENDERECO;CIDADE;UF;CEP;CGC;INSCRICAO;CPF;FONE;FAX"));
    linhaPedido(pf, {{0, QStringLiteral("Cliente:")}, {11, cli + QStringLiteral(" - ") + c[0]}});
    linhaPedido(pf, {{0, QStringLiteral("Endereço:")}, {11, c[1]}});
    linhaPedido(pf, {{0, QStringLiteral("Cidade:")},
                     {11, c[2].left(30)},
                     {48, QStringLiteral("UF:")},
                     {52, c[3]},
                     {70, QStringLiteral("CEP:")},
                     {76, c[4]}});
    linhaPedido(pf, {{0, QStringLiteral("CGC:")},
                     {11, c[5]},
                     {32, QStringLiteral("Inscrição Estadual:")},
                     {52, c[6]},
                     {70, QStringLiteral("CPF:")},
                     {76, c[7]}});
    linhaPedido(pf, {{0, QStringLiteral("Fone:")}, {11, c[8]}, {47, QStringLiteral("Fax:")}, {52, c[9]}});
    brancoPedido(pf);
    const QString regra = pf.RepeteCaractere(QLatin1Char('-'), 122);
    linhaPedido(pf, {{0, regra}});
    // One literal holds the whole heading, so its spacing must be kept in step with the columns
    // used for the item lines in the loop.
    linhaPedido(
        pf, {{0, QStringLiteral("Código    Descrição                        Referencia     Unid. Quantidade  "
                                "Vlr.Unit.          IPI          Total   Est.")}});
    linhaPedido(pf, {{0, regra}});

    bde::Table itens;
    itens.SetDatabaseName(QStringLiteral("KALMIRO"));
    itens.SetTableName(QStringLiteral("PEDDITEM.DB"));
    itens.Open();
    // SEQ after PEDIDO makes the items print in sequence within the order. The range gives a value
    // for the first index field alone, which keeps the cursor to this order's rows, and it depends
    // on the index being set first.
    itens.SetIndexFieldNames(QStringLiteral("PEDIDO;SEQ;COD_PRODUTO"));
    itens.SetRange({cod}, {cod});
    qint64 liquido = 0, bruto = 0, total = 0, ipi = 0;
    const QString mq = QStringLiteral("###,##0.000"), mv = QStringLiteral("###,##0.00");
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QVariant p =
            LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"),
                       {textoDe(itens, "COD_PRODUTO")}, QStringLiteral("NOME;REFERENCIA;UNIDADE"));
        // A product missing from the register gives an empty list, so its name, reference and unit
        // print blank while the item's own figures still print and count.
        const QVariantList l = p.isNull() ? QVariantList() : p.toList();
        const QString local = textoDe(itens, "TBL_PRECO");
        // The cuts match the gaps between columns: 33 characters from 10 end at 43, and 15 from 43
        // end at 58, where the next text starts.
        linhaPedido(pf, {{0, textoDe(itens, "COD_PRODUTO")},
                         {10, l.value(0).toString().left(33)},
                         {43, l.value(1).toString().left(15)},
                         {58, l.value(2).toString()},
                         {63, pf.FormataNumero(mq, valorDe(itens, "QUANTIDADE"))},
                         {75, pf.FormataNumero(mv, valorDe(itens, "VL_UNITARIO"))},
                         {88, pf.FormataNumero(mv, valorDe(itens, "VL_IPI"))},
                         {103, pf.FormataNumero(mv, valorDe(itens, "VL_TOTAL"))},
                         {116, local.isEmpty() ? QStringLiteral("L") : local}});
        liquido += dezMilPedido(valorDe(itens, "PESO_LIQ"));
        bruto += dezMilPedido(valorDe(itens, "PESO_BRU"));
        total += dezMilPedido(valorDe(itens, "VL_TOTAL"));
        ipi += dezMilPedido(valorDe(itens, "VL_IPI"));
    }
    linhaPedido(pf, {{0, regra}});
    linhaPedido(pf, {{0, QStringLiteral("Peso Líquido: ")},
                     {16, pf.FormataNumero(mq, deDezMil(liquido))},
                     {80, QStringLiteral("Total Produto: ")},
                     {103, pf.FormataNumero(mv, deDezMil(total))}});
    linhaPedido(pf, {{0, QStringLiteral("Peso Bruto: ")},
                     {16, pf.FormataNumero(mq, deDezMil(bruto))},
                     {80, QStringLiteral("Total IPI: ")},
                     {103, pf.FormataNumero(mv, deDezMil(ipi))}});
    linhaPedido(pf, {{58, pf.RepeteCaractere(QLatin1Char('-'), 63)}});
    const QString vendedor = textoDe(pedido, "VENDEDOR");
    // The order total is the VLR_TOTAL stored in the order row, not a sum of the item lines, so
    // the loop above has no effect on it.
    linhaPedido(pf, {{6, QStringLiteral("Vendedor: ")},
                     {22, vendedor},
                     {30, LeCadastro(QStringLiteral("ACADVEND.DB"), QStringLiteral("CODIGO"), {vendedor},
                                     QStringLiteral("NOME"))
                              .toString()},
                     {80, QStringLiteral("Total do Pedido: ")},
                     {103, pf.FormataNumero(mv, valorDe(pedido, "VLR_TOTAL"))}});
    const QString forma = textoDe(pedido, "FORM_PAGTO");
    // Without a payment form the order prints as A VISTA and the instalments table is not opened.
    if (forma.isEmpty()) {
        linhaPedido(pf, {{0, QStringLiteral("Forma de Pagto: ")}, {22, QStringLiteral("A VISTA")}});
    } else {
        linhaPedido(pf, {{0, QStringLiteral("Forma de Pagto: ")},
                         {22, LeCadastro(QStringLiteral("ACADFPGT.DB"), QStringLiteral("CODIGO"), {forma},
                                         QStringLiteral("NOME"))
                                      .toString() +
                                  QStringLiteral("/") + textoDe(pedido, "TIPO_PAGAMENTO")}});
        bde::Table parcelas;
        parcelas.SetDatabaseName(QStringLiteral("KALMIRO"));
        parcelas.SetTableName(QStringLiteral("Parcelas.db"));
        parcelas.Open();
        // The named index must be set before SetRange, whose value is matched against it to keep
        // this order's instalments.
        parcelas.SetIndexName(QStringLiteral("Pedido"));
        parcelas.SetRange({cod}, {cod});
        parcelas.First();
        if (!parcelas.IsEmpty()) {
            linhaPedido(pf, {{22, QStringLiteral("Vencimento")}, {45, QStringLiteral("Valor")}});
            for (; !parcelas.Eof(); parcelas.Next()) {
                const bde::Field& d = parcelas.FieldByName(QStringLiteral("Data"));
                linhaPedido(pf, {{22, d.IsNull() ? QString() : rtl::DateToStr(d.AsDate())},
                                 {36, pf.FormataNumero(QStringLiteral("###,###,##0.00"),
                                                       valorDe(parcelas, "Valor"))}});
            }
        }
    }
    for (int i = 0; i < 3; ++i)
        brancoPedido(pf);
    const QString assinatura = pf.RepeteCaractere(QLatin1Char('-'), 40);
    // A quote has the customer's signature alone; an order has two, the seller's on the left. Each
    // label starts 15 columns into its 40 dashes: 5 and 20, 75 and 90.
    if (orcamento) {
        linhaPedido(pf, {{75, assinatura}});
        linhaPedido(pf, {{90, QStringLiteral("Cliente")}});
    } else {
        linhaPedido(pf, {{5, assinatura}, {75, assinatura}});
        linhaPedido(pf, {{20, QStringLiteral("Vendedor")}, {90, QStringLiteral("Cliente")}});
    }
    // The closing codes need a report that is still open, so they come before the page eject, and
    // Finaliza is last.
    pf.ImprimeCodigo(printers::FimNegrito);
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

// Creates its own printer object, which lives until the function returns, and takes the customer
// code from the caller, not from the order row. A missing order ends it before any report is
// started.
void ImprimePedidoDeVenda(QWidget* owner, const QString& codigo, const QString& cliente) {
    printers::TPrintFast pf(owner);
    bde::Query pedido;
    pedido.SetDatabaseName(QStringLiteral("KALMIRO"));
    pedido.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE CODIGO = :codigo"));
    pedido.ParamByName(QStringLiteral("codigo")).SetAsString(codigo);
    pedido.Open();
    if (pedido.IsEmpty()) return;
    const int largura = larguraPedido();
    if (IniciaImpressaoPedido(pf, QStringLiteral("PEDIDO Nº ") + codigo)) {
        pf.ImprimeCodigo(printers::Comprimido);
        // An empty name, from an unregistered code or a register row without one, makes the whole
        // list be replaced below, address included. The replacement must keep the same ten
        // positions, so INSCRICAO, CPF and FAX, which it does not read from the order, are held by
        // blanks.
        QStringList c = doClientePedido(
            cliente, QStringLiteral("NOME;ENDERECO;CIDADE;UF;CEP;CGC;INSCRICAO;CPF;FONE;FAX"));
        // A walk-in customer is the order's own.
        if (c[0].isEmpty())
            c = QStringList{textoDe(pedido, "NOM_CLI"),
                            textoDe(pedido, "ENDERECO"),
                            textoDe(pedido, "CIDADE"),
                            textoDe(pedido, "UF"),
                            textoDe(pedido, "CEP"),
                            textoDe(pedido, "CGC"),
                            QString(),
                            QString(),
                            textoDe(pedido, "TELEFONE"),
                            QString()};
        linhaPedido(pf, {{0, QStringLiteral("Cliente.:")}, {11, cliente + QStringLiteral(" - ") + c[0]}});
        linhaPedido(pf, {{0, QStringLiteral("Endereço:")}, {11, c[1]}});
        linhaPedido(pf, {{0, QStringLiteral("Cidade..:")},
                         {11, c[2].left(30)},
                         {48, QStringLiteral("UF:")},
                         {52, c[3]},
                         {70, QStringLiteral("CEP:")},
                         {76, c[4]}});
        linhaPedido(pf, {{0, QStringLiteral("CGC.....:")},
                         {11, c[5]},
                         {32, QStringLiteral("Inscrição Estadual:")},
                         {52, c[6]},
                         {70, QStringLiteral("CPF:")},
                         {76, c[7]}});
        linhaPedido(pf,
                    {{0, QStringLiteral("Fone....:")}, {11, c[8]}, {47, QStringLiteral("Fax:")}, {52, c[9]}});
        brancoPedido(pf);
        const bde::Field& data = pedido.FieldByName(QStringLiteral("DATA"));
        linhaPedido(pf, {{0, QStringLiteral("Data para Entrega: ") +
                                 (data.IsNull() ? QString() : rtl::DateToStr(data.AsDate()))}});
        const QString regra = pf.RepeteCaractere(QLatin1Char('-'), largura);
        linhaPedido(pf, {{0, regra}});
        linhaPedido(pf, {{0, QStringLiteral("Código")},
                         {18, QStringLiteral("Produto")},
                         {58, QStringLiteral("Qtde")},
                         {78, QStringLiteral("Valor Unitário")},
                         {98, QStringLiteral("Valor Total")}});
        bde::Table itens;
        itens.SetDatabaseName(QStringLiteral("KALMIRO"));
        itens.SetTableName(QStringLiteral("PEDDITEM.DB"));
        itens.Open();
        // Here the items print in product code order, as SEQ is not part of the index; the range
        // on PEDIDO still limits them to this order.
        itens.SetIndexFieldNames(QStringLiteral("PEDIDO;COD_PRODUTO"));
        itens.SetRange({codigo}, {codigo});
        qint64 qtde = 0, total = 0;
        const QString mv = QStringLiteral("###,###,##0.00");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            linhaPedido(pf,
                        {{0, textoDe(itens, "COD_PRODUTO")},
                         {18, textoDe(itens, "DESCRICAO")},
                         {50, pf.FormataNumero(QStringLiteral("########0.00"), valorDe(itens, "QUANTIDADE"))},
                         {78, pf.FormataNumero(mv, valorDe(itens, "VL_UNITARIO"))},
                         {95, pf.FormataNumero(mv, valorDe(itens, "VL_TOTAL"))}});
            qtde += dezMilPedido(valorDe(itens, "QUANTIDADE"));
            total += dezMilPedido(valorDe(itens, "VL_TOTAL"));
        }
        linhaPedido(pf, {{53, pf.RepeteCaractere(QLatin1Char('-'), 58)}});
        linhaPedido(pf, {{50, pf.FormataNumero(QStringLiteral("########0.00"), deDezMil(qtde))},
                         {95, pf.FormataNumero(mv, deDezMil(total))}});
        linhaPedido(pf, {{0, regra}});
        brancoPedido(pf);
        brancoPedido(pf);
        linhaPedido(pf, {{75, pf.RepeteCaractere(QLatin1Char('-'), 40)}});
        linhaPedido(pf, {{90, QStringLiteral("Cliente")}});
        pf.ImprimeCodigo(printers::FimNegrito);
    }
    // A report that did not start has no output to send the closing codes to.
    if (!pf.Iniciado()) return;
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

namespace {

// Prints one order's block inside a report that ImprimeCarga has already started. It reads the row
// pedido stands on and must not move that cursor, because the caller is looping over it. It
// neither ejects the page nor ends the report, so the blocks follow one another.
void blocoDaCarga(printers::TPrintFast& pf, bde::Query& pedido) {
    const QString regraIgual = pf.RepeteCaractere(QLatin1Char('='), 122);
    const QString codigo = textoDe(pedido, "CODIGO");
    pf.ImprimeCodigo(printers::Comprimido);
    brancoPedido(pf);
    linhaPedido(pf, {{0, regraIgual}});
    linhaPedido(pf, {{0, QStringLiteral("Pedido..:  ") + codigo}});
    const QString cli = textoDe(pedido, "CLIENTE");
    // Code 999999 marks a customer whose details are in the order row itself, so the register is
    // not consulted. That branch prints name, city, UF and CEP, with no address or phone.
    if (cli != QLatin1String("999999")) {
        const QStringList c = doClientePedido(cli, QStringLiteral("NOME;ENDERECO;CIDADE;UF;CEP;FONE"));
        linhaPedido(pf, {{0, QStringLiteral("Cliente.:")}, {11, cli + QStringLiteral(" - ") + c[0]}});
        linhaPedido(pf, {{0, QStringLiteral("Endereço:")}, {11, c[1]}});
        linhaPedido(pf, {{0, QStringLiteral("Cidade..:")},
                         {11, c[2].left(30)},
                         {48, QStringLiteral("UF:")},
                         {52, c[3]},
                         {70, QStringLiteral("CEP.:")},
                         {77, c[4]},
                         {90, QStringLiteral("FONE:")},
                         {97, c[5]}});
    } else {
        linhaPedido(pf, {{0, QStringLiteral("Cliente.:")},
                         {11, cli + QStringLiteral(" - ") + textoDe(pedido, "NOM_CLI")}});
        linhaPedido(pf, {{0, QStringLiteral("Cidade..:")},
                         {11, textoDe(pedido, "CIDADE").left(30)},
                         {48, QStringLiteral("UF:")},
                         {52, textoDe(pedido, "UF")},
                         {70, QStringLiteral("CEP:")},
                         {76, textoDe(pedido, "CEP")}});
    }
    const QString servico = textoDe(pedido, "SERV_SOL");
    // Text made of blanks and line breaks alone counts as no service, and the block is left out
    // together with its value.
    if (!servico.trimmed().isEmpty()) {
        brancoPedido(pf);
        linhaPedido(pf, {{0, regraIgual}});
        pf.ImprimeCodigo(printers::Negrito);
        linhaPedido(pf, {{0, QStringLiteral("Descrição do Serviço:")}});
        pf.ImprimeCodigo(printers::FimNegrito);
        // The two-character ending comes first in the pattern so that it splits once; with \r
        // tried before it, each such break would add an empty line. Blank lines inside the text
        // are kept.
        for (const QString& l : servico.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            linhaPedido(pf, {{0, l}});
        pf.ImprimeCodigo(printers::Negrito);
        linhaPedido(pf, {{0, QStringLiteral("Valor do Serviço:")},
                         {30, pf.FormataNumero(QStringLiteral("###,##0.00"), valorDe(pedido, "VLR_SERV"))}});
        pf.ImprimeCodigo(printers::FimNegrito);
        linhaPedido(pf, {{0, regraIgual}});
    }
    const QString regra = pf.RepeteCaractere(QLatin1Char('-'), 122);
    linhaPedido(pf, {{0, regra}});
    linhaPedido(pf, {{0, QStringLiteral(
                             "Código    Descrição                        Complemento                       "
                             "Unid.  Quantidade    Carregado")}});
    linhaPedido(pf, {{0, regra}});
    bde::Table producao;
    producao.SetDatabaseName(QStringLiteral("KALMIRO"));
    producao.SetTableName(QStringLiteral("ProdPedi.db"));
    producao.Open();
    producao.SetIndexFieldNames(QStringLiteral("Pedido;Complemento;CodigoProd"));
    producao.SetRange({codigo}, {codigo});
    qint64 qtde = 0, carregado = 0;
    const QString mq = QStringLiteral("###,##0.000");
    for (producao.First(); !producao.Eof(); producao.Next()) {
        // The rows of this order's load only, where the row carries one.
        const bde::Field& c = producao.FieldByName(QStringLiteral("Carga"));
        // A row is skipped only when both loads are present and differ: with the order in load 12,
        // a row of load 11 is left out, while a row with no load is printed.
        if (!c.IsNull() && !pedido.FieldByName(QStringLiteral("CARGA")).IsNull() &&
            c.AsFloat() != valorDe(pedido, "CARGA"))
            continue;
        const QString prod = textoDe(producao, "CodigoProd");
        const QVariant p = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {prod},
                                      QStringLiteral("NOME;UNIDADE"));
        const QVariantList l = p.isNull() ? QVariantList() : p.toList();
        const double q = QtdeProducao(textoDe(producao, "Qtde"));
        // The Carregado column gets underscores on each row; the loaded figure stored in the row
        // goes into the total and is not shown here.
        linhaPedido(pf, {{0, prod},
                         {10, l.value(0).toString().left(40)},
                         {43, textoDe(producao, "Complemento").left(60)},
                         {78, l.value(1).toString()},
                         {83, pf.FormataNumero(mq, q)},
                         {95, QStringLiteral(" __________")}});
        qtde += std::llround(q);
        carregado += std::llround(valorDe(producao, "Carregado"));
    }
    linhaPedido(pf, {{84, pf.RepeteCaractere(QLatin1Char('-'), 10)}});
    linhaPedido(pf,
                {{83, pf.FormataNumero(mq, double(qtde))}, {95, pf.FormataNumero(mq, double(carregado))}});
    linhaPedido(pf, {{0, regraIgual}});
    brancoPedido(pf);
}

} // namespace

// One report covers the whole load: it starts once, prints the orders by code, then ejects and
// ends once. There is no test for an empty load, so a number with no orders still starts and
// closes a report without blocks.
void ImprimeCarga(printers::TPrintFast& pf, qint64 carga) {
    bde::Query pedidos;
    pedidos.SetDatabaseName(QStringLiteral("KALMIRO"));
    pedidos.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE CARGA = :carga ORDER BY CODIGO"));
    pedidos.ParamByName(QStringLiteral("carga")).SetAsFloat(double(carga));
    pedidos.Open();
    // The number is padded to at least four digits: 37 gives 0037, while 12345 stays whole.
    if (!IniciaImpressaoPedido(pf, QStringLiteral("PEDIDOS - CARGA:") +
                                       QString::number(carga).rightJustified(4, QLatin1Char('0'))))
        return;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
        blocoDaCarga(pf, pedidos);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace orders
