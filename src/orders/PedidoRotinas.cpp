/*
 * Numbers and creates orders, computes their lines, totals and installments, and deletes them, for
 * orders with or without a load. Lookups and sums go through cursors opened here, so they see
 * stored rows and leave the caller's cursor in place, while the order or line being worked on is
 * written through the table the caller passes. Lines are computed and stored first, their sum
 * gives the order's total, and the installments are worked out from a total and the index of the
 * payment form. Creating or deleting an order, numbering within a load and replacing installments
 * each run inside a transaction.
 */
#include "PedidoRotinas.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"

#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

namespace orders {

namespace {

// A cursor of our own on a table of the data folder.
void abreTabela(bde::Table& t, const QString& tabela) {
    // Both names have to be set before Open; callers choose the index and the range afterwards.
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(tabela);
    t.Open();
}

// Reads one setting from the record the table opens on, and gives an empty text when the table has
// none. Upper case matches what UsuarioLogado returns, so names can be compared directly.
QString ajuste(const char* campo) {
    bde::Table t;
    abreTabela(t, QStringLiteral("AjusteSist.db"));
    return t.IsEmpty() ? QString() : t.FieldByName(QLatin1String(campo)).AsString().trimmed().toUpper();
}

// The value as a text with two decimals reads it back: what the order's sums are compared and kept in.
rtl::Currency centavos(double valor) {
    // 10.126 becomes the text for 10.13 and is read back as 10.13.
    return rtl::Currency::fromDouble(
        rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.00"), valor)));
}

// A lookup without a row, or a field without a value, counts as zero: no tax, no weight, no
// surcharge.
double numero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

QString UsuarioLogado() {
    // The main window's label comes first; core::NomeUsuario serves when there is no window yet or
    // the label is blank.
    QString nome = core::T_Inicial ? core::T_Inicial->lbl_usuario->text() : QString();
    if (nome.trimmed().isEmpty()) nome = core::NomeUsuario;
    return nome.trimmed().toUpper();
}

QStringList UsuariosSupervisores() {
    QStringList nomes;
    // Commas and semicolons both separate names, and blank pieces are dropped: "A, B;;C" gives
    // three names.
    for (const QString& n : ajuste("UsuariosSupervisores").split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!n.trimmed().isEmpty()) nomes << n.trimmed();
    return nomes;
}

bool UsuarioSupervisor() {
    const QString usuario = UsuarioLogado();
    // A blank user is refused before the list is read. The comparison is on whole names, not on
    // parts of them.
    return !usuario.isEmpty() && UsuariosSupervisores().contains(usuario);
}

QString UsuarioAprovaDesconto() {
    return ajuste("UsuarioAprovaDesconto");
}

QString UsuarioAprovaDescontoAlto() {
    return ajuste("UsuarioAprovaDescontoAlto");
}

QString UsuarioLiberaPreco() {
    return ajuste("UsuarioLiberaPreco");
}

// Null means that no row matched. With several names in campos the callers read the result as a
// list in the same order; with one name they read it as a plain value.
QVariant LeCadastro(const QString& tabela, const QString& chaves, const QVariantList& valores,
                    const QString& campos) {
    bde::Table t;
    abreTabela(t, tabela);
    return t.Lookup(chaves, valores, campos);
}

// With 5 days of grace on the 20th the limit is the 15th: a title due on the 14th counts, one due
// on the 15th does not yet.
double DebitoVencido(const QString& cliente, int carencia, const QDate& hoje) {
    bde::Query titulos;
    titulos.SetDatabaseName(QStringLiteral("KALMIRO"));
    titulos.SetSQL(QStringLiteral("SELECT SUM(VALOR) AS TOTAL FROM CTARECEB WHERE COD_CLIENTE = :cliente "
                                  "AND VL_SALDO <> 0 AND VENCTO < :limite"));
    titulos.ParamByName(QStringLiteral("cliente")).SetAsString(cliente);
    // Due date plus the days of grace before today: due before today less the grace.
    titulos.ParamByName(QStringLiteral("limite")).SetAsDate(hoje.addDays(-carencia));
    titulos.Open();
    // A SUM over no matching titles still returns one row, with a null TOTAL.
    return titulos.IsEmpty() ? 0.0 : titulos.FieldByName(QStringLiteral("TOTAL")).AsFloat();
}

bool ConfereVendedor(bde::Table& pedidos, QString codigo, QString* nome) {
    bde::Table* vendedores = core::T_Inicial->wwTbl_vendedor;
    // An order without a seller takes the first one of ACADVEND, and the code is written into the
    // order before it is validated. The order is put in edit only when it is browsing, so an
    // insert or edit already under way goes on.
    if (codigo.isEmpty()) {
        bde::Table primeiro;
        abreTabela(primeiro, QStringLiteral("ACADVEND.DB"));
        primeiro.First();
        if (!primeiro.IsEmpty()) {
            codigo = primeiro.FieldByName(QStringLiteral("CODIGO")).AsString();
            if (pedidos.State() == bde::DataSetState::Browse) pedidos.Edit();
            pedidos.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(codigo);
        }
    }
    if (!core::ValidaCadastro(*vendedores, pedidos, 6, QStringLiteral("CODIGO"), QStringLiteral("VENDEDOR"),
                              codigo, QStringLiteral("VENDEDOR")))
        return false;
    // The name comes from the row vendedores stands on after the validation; when that fails, nome
    // is left as it was.
    if (nome) *nome = vendedores->FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

// "P00041" gives the digits 00041, then 42, padded back to "P00042". Only the five characters
// after the first are read, and a text that is not a number there throws instead of starting the
// numbering again.
QString CodigoPedidoApos(const QString& ultimo) {
    if (ultimo.isEmpty()) return QStringLiteral("P00001");
    bool ok = false;
    const QString digitos = ultimo.mid(1, 5);
    const int n = rtl::StrToInt(digitos, &ok);
    if (!ok) throw core::Exception(QStringLiteral("'%1' is not a valid integer value.").arg(digitos));
    return QLatin1Char('P') + QString::number(n + 1).rightJustified(5, QLatin1Char('0'));
}

QString CriaPedido(bde::Table& pedidos, const QString& codigo,
                   const std::function<void(bde::Table&)>& preenche, bool* existia, const QVariant& carga) {
    if (existia) *existia = false;
    if (!pedidos.Active()) pedidos.Open();
    // An edit still open on the caller's cursor is settled before the transaction begins, so it
    // does not become part of the new order.
    pedidos.CheckBrowseMode();
    bde::Database& db = *pedidos.database();
    bde::Transaction t(db);
    // The counter's row is the lock every workstation's numbering waits on until this order is posted (the
    // data file's write lock does the same; the server needs the row).
    db.nextSequence(QStringLiteral("ACADPEDD:numeracao"));
    bde::Table todos;
    abreTabela(todos, QStringLiteral("ACADPEDD.DB"));
    todos.SetIndexFieldNames(QStringLiteral("CODIGO"));
    QString novo = codigo;
    if (novo.isEmpty()) {
        // The last code is read after the counter's row is held; read earlier, two workstations
        // could see the same last order. Zero padding makes the order of the index the order of
        // the numbers.
        todos.Last();
        novo = CodigoPedidoApos(todos.IsEmpty() ? QString()
                                                : todos.FieldByName(QStringLiteral("CODIGO")).AsString());
    }
    // Without a load the code alone must be free. With one, only the pair must be: P00007 on load
    // 12 does not stop P00007 on load 13.
    const bool existe =
        carga.isNull()
            ? !todos.Lookup(QStringLiteral("CODIGO"), {novo}, QStringLiteral("CODIGO")).isNull()
            : !todos.Lookup(QStringLiteral("CODIGO;CARGA"), {novo, carga}, QStringLiteral("CODIGO")).isNull();
    if (existe) {
        if (existia) *existia = true;
        // Nothing was appended; the commit ends the transaction so that other workstations'
        // numbering can go on. The caller's cursor is not moved to the existing order.
        t.commit();
        return novo;
    }
    pedidos.Append();
    pedidos.FieldByName(QStringLiteral("CODIGO")).SetAsString(novo);
    if (!carga.isNull()) pedidos.FieldByName(QStringLiteral("CARGA")).SetValue(carga);
    // The callback finds the code and load already set and fills the other fields of the open
    // insert; it must leave the Post to this routine.
    if (preenche) preenche(pedidos);
    pedidos.Post();
    t.commit();
    return novo;
}

int LimiteDeLinhas() {
    bde::Table* par = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (!par) return 0;
    if (!par->Active()) par->Open();
    // Zero comes back for a missing parameter row and for a negative figure alike.
    return par->IsEmpty() ? 0 : std::max(0, int(par->FieldByName(QStringLiteral("QT_ITENSNF")).AsInteger()));
}

// Fills the calculated fields of a line that the caller has in edit or insert, and does not post
// it. An empty result means nothing was refused; otherwise the text is the reason.
QString CalculaLinhaPedido(bde::Table& linha, const ContextoLinha& contexto) {
    auto campo = [&linha](const char* nome) -> bde::Field& { return linha.FieldByName(QLatin1String(nome)); };
    const QString produto = campo("COD_PRODUTO").AsString();
    const QVariant cadastro = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                         QStringLiteral("PESO_BRUTO;PESO_LIQUI;GRUPO"));
    // With semCadastro set, a product outside the catalogue is accepted and returns at once, so
    // its tax, weights and totals stay as the caller left them.
    if (cadastro.isNull()) return contexto.semCadastro ? QString() : QStringLiteral("Produto não Cadastrado");
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives.
    if (!(campo("QUANTIDADE").AsFloat() > 0)) return QStringLiteral("Quantidade deve ser maior que 0");
    const QVariantList p = cadastro.toList();
    const double q = campo("QUANTIDADE").AsFloat();
    const double preco = campo("VL_UNITARIO").AsFloat();
    const double r = numero(LeCadastro(QStringLiteral("APRDTRIB.DB"), QStringLiteral("COD_PROD;UF"),
                                       {produto, contexto.uf}, QStringLiteral("PERC_IPI")));
    campo("PERC_IPI").SetAsFloat(r);
    // The line's money in cents, as the nota made of it has it.
    const auto centavos = [](double v) { return rtl::Currency::fromDouble(v).roundToCents().toDouble(); };
    // Rounding comes at each step: 3 at 3.333 is 9.999, kept as 10.00; IPI of 10% on that is 1.00,
    // and the total is 11.00. The tax is taken on the rounded value, so the stored parts add up to
    // the stored total.
    const double produtos = centavos(preco * q);
    const double ipi = r > 0 ? centavos(produtos * r * 0.01) : 0.0;
    campo("VL_PRODS").SetAsFloat(produtos);
    campo("VL_IPI").SetAsFloat(ipi);
    const double bruto = numero(p.value(0)), liquido = numero(p.value(1));
    campo("PESO_BRU").SetAsFloat(bruto > 0 ? q * bruto : 0.0);
    campo("PESO_LIQ").SetAsFloat(liquido > 0 ? q * liquido : 0.0);
    const double total = produtos + ipi;
    campo("VL_TOTAL").SetAsFloat(total);
    const QVariant grupo =
        LeCadastro(QStringLiteral("ACADGPRD.DB"), QStringLiteral("CODIGO"), {p.value(2).toString()},
                   QStringLiteral("COMISSAO_PRECO1;COMISSAO_PRECO2;COMISSAO_PRECO3"));
    if (!grupo.isNull()) {
        const QVariantList taxas = grupo.toList();
        if (contexto.cliente == QLatin1String("001840")) {
            campo("COMISSAO").SetAsFloat(0.0);
        } else {
            // The price column picks the rate: 2 reads COMISSAO_PRECO2, and at 5% a total of 11.00
            // gives 0.55. Any other text or number leaves COMISSAO unchanged.
            const int coluna = contexto.preco.toInt();
            if (coluna >= 1 && coluna <= 3)
                campo("COMISSAO").SetAsFloat(total * numero(taxas.value(coluna - 1)) * 0.01);
        }
    }
    return {};
}

namespace {

// The lines of one order, through a cursor of our own: an order of a load is its code and its load.
void linhasDoPedido(bde::Table& l, const QString& pedido, const QVariant& carga = {}) {
    abreTabela(l, QStringLiteral("PEDDITEM.DB"));
    // Without a load the range is on the code alone and takes in its lines whatever their load.
    // The index is chosen before SetRange because the range values are matched against its fields
    // in order.
    if (carga.isNull()) {
        l.SetIndexFieldNames(QStringLiteral("PEDIDO"));
        l.SetRange({pedido}, {pedido});
    } else {
        l.SetIndexName(QStringLiteral("PEDIDO;CARGA"));
        l.SetRange({pedido, carga}, {pedido, carga});
    }
}

void parcelasDoPedido(bde::Table& p, const QString& pedido, const QVariant& carga = {}) {
    abreTabela(p, QStringLiteral("Parcelas.db"));
    // The same choice as for the lines, so an order's installments are found by the same key as
    // its lines.
    if (carga.isNull()) {
        p.SetIndexName(QStringLiteral("Pedido"));
        p.SetRange({pedido}, {pedido});
    } else {
        p.SetIndexName(QStringLiteral("Pedido;Carga"));
        p.SetRange({pedido, carga}, {pedido, carga});
    }
}

} // namespace

// Only stored lines are added; a line still being typed on another cursor counts once it is
// posted.
double SomaLinhas(const QString& pedido, const QVariant& carga) {
    bde::Table l;
    linhasDoPedido(l, pedido, carga);
    double soma = 0;
    for (l.First(); !l.Eof(); l.Next())
        soma += l.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat();
    return soma;
}

void TotalizaPedido(bde::Table& pedidos) {
    const QString codigo = pedidos.FieldByName(QStringLiteral("CODIGO")).AsString();
    bde::Table l;
    linhasDoPedido(l, codigo);
    double soma = 0;
    rtl::Currency comissao;
    for (l.First(); !l.Eof(); l.Next()) {
        soma += l.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat();
        comissao += rtl::Currency::fromDouble(l.FieldByName(QStringLiteral("COMISSAO")).AsFloat());
    }
    soma += pedidos.FieldByName(QStringLiteral("VLR_SERV")).AsFloat();
    if (pedidos.State() == bde::DataSetState::Browse) pedidos.Edit();
    pedidos.FieldByName(QStringLiteral("VLR_TOTAL")).SetAsFloat(soma);
    pedidos.FieldByName(QStringLiteral("COMISSAO")).SetAsFloat(comissao.toDouble());
    pedidos.Post();
}

rtl::Currency AcrescimoDaForma(double vlrTotal, double indiceR) {
    // 1000.00 at an index of 2.5 gives a surcharge of 25.00.
    return centavos(vlrTotal * indiceR * 0.01);
}

QList<ParcelaPedido> CalculaParcelasPedido(const QString& pedido, double vlrTotal, double indiceR,
                                           const QList<int>& dias, const QDate& dataFatura,
                                           const QDate& hoje) {
    // The surcharge is rounded once on the whole total and then shared out, not worked out for
    // each installment.
    const rtl::Currency s = AcrescimoDaForma(vlrTotal, indiceR);
    const int n = int(dias.size());
    QList<ParcelaPedido> parcelas;
    rtl::Currency t;
    for (int k = 1; k <= n; ++k) {
        ParcelaPedido p;
        // Terms count from the invoice date, or from today while there is none.
        p.data = (dataFatura.isValid() ? dataFatura : hoje).addDays(dias[k - 1]);
        // The surcharge enters in ten-thousandths, the unit Currency holds. A total of 100.00 over
        // three terms gives 33.33 each; with no terms the loop does not run, so n is never a zero
        // divisor.
        p.valor = centavos((vlrTotal * 10000 + double(s.tenThousandths())) / n / 10000);
        p.documento = pedido + QLatin1Char('/') + QString::number(k);
        t += p.valor;
        parcelas << p;
    }
    const QString formato = QStringLiteral("########0.00");
    const double devido = vlrTotal + s.toDouble();
    // Comparing the two-decimal texts keeps binary noise from counting as a difference. In the
    // example 99.99 differs from 100.00, and the first installment becomes 33.34. The row made
    // without terms has no date or document.
    if (rtl::FormatFloat(formato, devido) != rtl::FormatFloat(formato, t.toDouble())) {
        // The first installment takes what the rounding left; without terms it is one row of the whole.
        if (parcelas.isEmpty()) parcelas << ParcelaPedido{};
        parcelas.first().valor = centavos(parcelas.first().valor.toDouble() + devido - t.toDouble());
    }
    return parcelas;
}

// Replaces the whole set: the old rows go and the new ones come inside one transaction, so a
// change of terms leaves no row of the old plan behind.
void GravaParcelasPedido(const QString& pedido, const QList<ParcelaPedido>& parcelas, const QVariant& carga) {
    bde::Table p;
    parcelasDoPedido(p, pedido, carga);
    bde::Transaction t(*p.database());
    // Each Delete brings the next row under the cursor, so there is no Next, and the loop ends
    // when the range is empty.
    for (p.First(); !p.IsEmpty();)
        p.Delete();
    for (const ParcelaPedido& parcela : parcelas) {
        p.Append();
        p.FieldByName(QStringLiteral("Pedido")).SetAsString(pedido);
        if (!carga.isNull()) p.FieldByName(QStringLiteral("Carga")).SetValue(carga);
        // The single row of a form without terms has neither document nor date, and both fields
        // are then left unset.
        if (!parcela.documento.isEmpty())
            p.FieldByName(QStringLiteral("Documento")).SetAsString(parcela.documento);
        if (parcela.data.isValid()) p.FieldByName(QStringLiteral("Data")).SetAsDate(parcela.data);
        p.FieldByName(QStringLiteral("Valor")).SetAsFloat(parcela.valor.toDouble());
        p.Post();
    }
    t.commit();
}

// Repeats the surcharge used when the installments were made: 100.00 at 2% needs rows adding up to
// 102.00. An order without rows sums to zero and agrees only with an amount that also shows as
// zero.
bool ParcelasConferem(const QString& pedido, double vlrTotal, double indiceR, const QVariant& carga) {
    const rtl::Currency s = AcrescimoDaForma(vlrTotal, indiceR);
    bde::Table p;
    parcelasDoPedido(p, pedido, carga);
    rtl::Currency t;
    for (p.First(); !p.Eof(); p.Next())
        t += centavos(p.FieldByName(QStringLiteral("Valor")).AsFloat());
    const QString formato = QStringLiteral("###,###,##0.00");
    return rtl::FormatFloat(formato, vlrTotal + s.toDouble()) == rtl::FormatFloat(formato, t.toDouble());
}

// One entry for each stored term, so rows of 30, 60 and 90 days make three installments. An
// unknown form gives an empty list, which CalculaParcelasPedido turns into one undated row for a
// non-zero amount.
QList<int> PrazosDaForma(const QString& forma) {
    bde::Table p;
    abreTabela(p, QStringLiteral("ACADPRZO.DB"));
    p.SetIndexName(QStringLiteral("FPAGTO"));
    p.SetRange({forma}, {forma});
    QList<int> dias;
    for (p.First(); !p.Eof(); p.Next())
        dias << p.FieldByName(QStringLiteral("DIAS")).AsInteger();
    return dias;
}

// A form that is not found has an index of zero and so adds no surcharge.
double IndiceDaForma(const QString& forma) {
    return numero(LeCadastro(QStringLiteral("ACADFPGT.DB"), QStringLiteral("CODIGO"), {forma},
                             QStringLiteral("INDICE_R")));
}

// Adds every item of a standard set to the order's lines. It never posts a line itself: posta has
// to store each one before the next Locate moves the cursor.
void ImportaPadronizado(bde::Table& linhas, const ImportacaoPadronizado& dados,
                        const std::function<bool(bde::Table&)>& podeIncluir,
                        const std::function<void(bde::Table&)>& posta) {
    bde::Table conjunto;
    abreTabela(conjunto, QStringLiteral("PADRITEM.DB"));
    conjunto.SetIndexName(QStringLiteral("CODIGO"));
    conjunto.SetRange({dados.conjunto}, {dados.conjunto});
    double precoAnterior = 0;
    for (conjunto.First(); !conjunto.Eof(); conjunto.Next()) {
        const QString produto = conjunto.FieldByName(QStringLiteral("PRODUTO")).AsString();
        double q = conjunto.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * dados.quantidade;
        // A product already on the order grows instead of getting a second line: 2 in the set,
        // times 3 sets, on a line of 4 gives 10. The values below are then made for all 10.
        if (linhas.Locate(QStringLiteral("COD_PRODUTO"), {produto})) {
            linhas.Edit();
            q += linhas.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        } else {
            // A refusal ends the import at this item; the lines already handed to posta are not
            // undone here.
            if (podeIncluir && !podeIncluir(linhas)) return;
            linhas.Append();
            // The product's name, as a line typed on the screen carries it.
            linhas.FieldByName(QStringLiteral("DESCRICAO"))
                .SetValue(LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                     QStringLiteral("NOME")));
        }
        const double r = numero(LeCadastro(QStringLiteral("APRDTRIB.DB"), QStringLiteral("COD_PROD;UF"),
                                           {produto, dados.uf}, QStringLiteral("PERC_IPI")));
        linhas.FieldByName(QStringLiteral("PERC_IPI")).SetAsFloat(r);
        linhas.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(produto);
        linhas.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(q);
        double preco = precoAnterior;
        if (dados.precoDoProduto) {
            preco = numero(LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                      QStringLiteral("PRECO_VEND")));
        } else {
            linhas.FieldByName(QStringLiteral("TBL_PRECO")).SetAsString(dados.tabelaPreco);
            const QVariant v = LeCadastro(QStringLiteral("PRECOTBL.DB"), QStringLiteral("CODIGO;COD_PRODUTO"),
                                          {dados.tabelaPreco, produto}, QStringLiteral("VALOR_UNI"));
            if (!v.isNull()) preco = numero(v);
        }
        precoAnterior = preco;
        // A price of 10.00, a quantity of 10 and a rate of 5% give an IPI of 5.00 and a total of
        // 105.00.
        const double ipi = r > 0 ? preco * q * r * 0.01 : 0.0;
        linhas.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(preco);
        linhas.FieldByName(QStringLiteral("VL_IPI")).SetAsFloat(ipi);
        linhas.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(preco * q + ipi);
        posta(linhas);
    }
}

void ExcluiPedido(bde::Table& pedidos) {
    // The code and load are read first, since they select the dependent rows and are gone from the
    // cursor once the order is deleted.
    const QString codigo = pedidos.FieldByName(QStringLiteral("CODIGO")).AsString();
    const QVariant carga = pedidos.FieldByName(QStringLiteral("CARGA")).Value();
    bde::Transaction t(*pedidos.database());
    bde::Table linhas;
    linhasDoPedido(linhas, codigo, carga);
    for (linhas.First(); !linhas.IsEmpty();)
        linhas.Delete();
    bde::Table parcelas;
    parcelasDoPedido(parcelas, codigo, carga);
    for (parcelas.First(); !parcelas.IsEmpty();)
        parcelas.Delete();
    // The order goes last, after its lines and installments, and is the row the caller's cursor
    // stands on.
    pedidos.Delete();
    t.commit();
}

// ---- orders of a load

bool LeCarga(const QString& texto, qint64* carga) {
    // Accepts one to nine digits, with spaces around them: " 007 " reads as 7, while signs,
    // decimals and an empty text are refused. On refusal the caller's number is left unchanged.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch()) return false;
    *carga = t.toLongLong();
    return true;
}

// A load used for the first time gets its row with NUMERO at zero, so that takeNumber has a row to
// count on. The number is used up even if the caller then makes no order with it.
qint64 ProximoNumeroDaCarga(qint64 carga) {
    bde::Table cargas;
    abreTabela(cargas, QStringLiteral("Cargas.db"));
    bde::Database& db = *cargas.database();
    bde::Transaction t(db);
    // The load's row is made and counted inside one write transaction: two workstations never take one
    // proposal.
    if (cargas.Lookup(QStringLiteral("CARGA"), {carga}, QStringLiteral("CARGA")).isNull()) {
        cargas.Append();
        cargas.FieldByName(QStringLiteral("CARGA")).SetAsFloat(double(carga));
        cargas.FieldByName(QStringLiteral("NUMERO")).SetAsFloat(0);
        cargas.Post();
    }
    const qint64 numero = db.takeNumber(QStringLiteral("Cargas"), QStringLiteral("NUMERO"),
                                        {QStringLiteral("CARGA")}, {carga}) +
                          1;
    t.commit();
    return numero;
}

// Records a number that was typed instead of proposed. With NUMERO at 12, a 15 raises it to 15 and
// a 9 leaves it at 12; a load without a row gets one holding the number.
void UsaNumeroDaCarga(qint64 carga, qint64 numero) {
    bde::Table cargas;
    abreTabela(cargas, QStringLiteral("Cargas.db"));
    bde::Transaction t(*cargas.database());
    if (cargas.Locate(QStringLiteral("CARGA"), {carga})) {
        // Never back: a lower number typed would hand out again a number another workstation holds.
        if (cargas.FieldByName(QStringLiteral("NUMERO")).AsFloat() < double(numero)) {
            cargas.Edit();
            cargas.FieldByName(QStringLiteral("NUMERO")).SetAsFloat(double(numero));
            cargas.Post();
        }
    } else {
        cargas.Append();
        cargas.FieldByName(QStringLiteral("CARGA")).SetAsFloat(double(carga));
        cargas.FieldByName(QStringLiteral("NUMERO")).SetAsFloat(double(numero));
        cargas.Post();
    }
    t.commit();
}

LinhasDaCarga SomaLinhasDaCarga(const QString& pedido, const QVariant& carga) {
    bde::Table l;
    linhasDoPedido(l, pedido, carga);
    qint64 todas = 0, trocas = 0;
    for (l.First(); !l.Eof(); l.Next()) {
        const qint64 v =
            rtl::Currency::fromDouble(l.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat()).tenThousandths();
        todas += v;
        if (l.FieldByName(QStringLiteral("TBL_PRECO")).AsString() == QLatin1String("09")) trocas += v;
    }
    return {rtl::Currency::fromTenThousandths(todas - trocas), rtl::Currency::fromTenThousandths(trocas)};
}

// Fills the calculated fields without posting, as CalculaLinhaPedido does, but takes in discounts,
// keeps amounts unrounded and sets no commission.
QString CalculaLinhaDaCarga(bde::Table& linha, const QString& uf, const QString& tabela,
                            const QVariant& carga) {
    auto campo = [&linha](const char* nome) -> bde::Field& { return linha.FieldByName(QLatin1String(nome)); };
    const QString produto = campo("COD_PRODUTO").AsString();
    const QVariant cadastro = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                         QStringLiteral("PESO_BRUTO;PESO_LIQUI"));
    if (cadastro.isNull()) return QStringLiteral("Produto não Cadastrado");
    const double q = campo("QUANTIDADE").AsFloat();
    if (!(q > 0)) return QStringLiteral("Quantidade deve ser maior que 0");
    const double preco = campo("VL_UNITARIO").AsFloat();
    double desconto = campo("VL_DESC").AsFloat();
    // A discount value above zero wins over the percentage. Otherwise 2 at 50.00 with 10% gives
    // 10.00, and without a percentage the discount is zero.
    if (!(desconto > 0)) {
        const double perc = campo("PERC_DESC").AsFloat();
        desconto = perc > 0 ? q * preco * perc * 0.01 : 0.0;
    }
    campo("VL_DESC").SetAsFloat(desconto);
    const double r = numero(LeCadastro(QStringLiteral("APRDTRIB.DB"), QStringLiteral("COD_PROD;UF"),
                                       {produto, uf}, QStringLiteral("PERC_IPI")));
    campo("PERC_IPI").SetAsFloat(r);
    // The discount comes off before the tax: 100.00 less 10.00 is 90.00, and IPI of 10% on that is
    // 9.00.
    const double produtos = q * preco - desconto;
    const double ipi = r > 0 ? produtos * r * 0.01 : 0.0;
    campo("VL_PRODS").SetAsFloat(produtos);
    campo("VL_IPI").SetAsFloat(ipi);
    const QVariantList p = cadastro.toList();
    const double bruto = numero(p.value(0)), liquido = numero(p.value(1));
    campo("PESO_BRU").SetAsFloat(bruto > 0 ? q * bruto : 0.0);
    campo("PESO_LIQ").SetAsFloat(liquido > 0 ? q * liquido : 0.0);
    // An empty table name leaves the line's own TBL_PRECO, which decides whether SomaLinhasDaCarga
    // counts the line among the trocas.
    if (!tabela.isEmpty()) campo("TBL_PRECO").SetAsString(tabela);
    // DES_ITEM comes off after the tax and does not lower it: 90.00 plus 9.00 less 4.00 stores
    // 95.00.
    campo("VL_TOTAL").SetAsFloat(produtos + ipi - campo("DES_ITEM").AsFloat());
    // Unlike the price table, the load is written in every case, so a null one clears the field.
    campo("CARGA").SetValue(carga);
    return {};
}

// Undoes what TotalizaPedidoDaCarga stores in VL_DESC: 45.00 with trocas of 30.00 was a typed
// discount of 15.00. It has to be read before the lines change, because the stored sum only
// matches the trocas it was made with; a negative rest counts as zero.
rtl::Currency DescontoDigitado(bde::Table& pedidos) {
    const LinhasDaCarga l = SomaLinhasDaCarga(pedidos.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                              pedidos.FieldByName(QStringLiteral("CARGA")).Value());
    const rtl::Currency d =
        rtl::Currency::fromDouble(pedidos.FieldByName(QStringLiteral("VL_DESC")).AsFloat()) - l.trocas;
    return d < rtl::Currency() ? rtl::Currency() : d;
}

// With produtos 100.00, trocas 30.00, service 10.00, surcharge 5.00 and discount 15.00, VLR_TOTAL
// is 100.00 and VL_DESC is 45.00. The trocas show in the discount but are not taken off the total,
// since produtos already leaves them out.
void TotalizaPedidoDaCarga(bde::Table& pedidos, rtl::Currency desconto, bool posta) {
    const LinhasDaCarga l = SomaLinhasDaCarga(pedidos.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                              pedidos.FieldByName(QStringLiteral("CARGA")).Value());
    if (desconto < rtl::Currency()) desconto = rtl::Currency();
    const rtl::Currency servico =
        rtl::Currency::fromDouble(pedidos.FieldByName(QStringLiteral("VLR_SERV")).AsFloat());
    const rtl::Currency acrescimo =
        rtl::Currency::fromDouble(pedidos.FieldByName(QStringLiteral("VL_ACRE")).AsFloat());
    if (pedidos.State() == bde::DataSetState::Browse) pedidos.Edit();
    pedidos.FieldByName(QStringLiteral("VLR_TOTAL"))
        .SetAsFloat((l.produtos + servico + acrescimo - desconto).toDouble());
    pedidos.FieldByName(QStringLiteral("VL_DESC")).SetAsFloat((l.trocas + desconto).toDouble());
    // Without posta the order stays in edit, with the new totals in its fields for the caller to
    // store.
    if (posta) pedidos.Post();
}

} // namespace orders
