/*
 * Keeps the rows that hang on a sale order in step with it when the order is saved or deleted.
 * Both deletions and the save open their own tables in the data folder through abreProducao,
 * narrowed to one key by a range, and change the rows inside a single transaction. excluiFaixa
 * then empties such a range. QtdeProducao stands apart and turns a typed quantity into a number.
 */
#include "Producao.h"

#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"

namespace orders {

namespace {

void abreProducao(bde::Table& t, const QString& tabela, const QString& indice, const QVariantList& chave) {
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(tabela);
    t.Open();
    t.SetIndexFieldNames(indice);
    t.SetRange(chave, chave);
}

// Deletes the rows of the range; with a load given, a row of another load stays.
void excluiFaixa(bde::Table& t, const char* campoCarga = nullptr, const QVariant& carga = {}) {
    // Delete leaves the cursor on the row that follows, so Next is called just for a row that
    // stays; calling it after Delete would skip a row.
    t.First();
    while (!t.Eof()) {
        if (campoCarga) {
            const bde::Field& c = t.FieldByName(QLatin1String(campoCarga));
            // A row without a load, or a null `carga`, does not count as another load, and the row
            // is deleted.
            if (!c.IsNull() && !carga.isNull() && c.AsFloat() != carga.toDouble()) {
                t.Next();
                continue;
            }
        }
        t.Delete();
    }
}

} // namespace

double QtdeProducao(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    // A lone point is taken as the decimal mark, so "2.5" becomes "2,5"; beside a comma, points
    // group thousands, so "1.234,5" becomes "1234,5".
    if (!t.contains(QLatin1Char(',')))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        t.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = rtl::StrToFloat(t, &ok);
    return ok ? v : 0.0;
}

void GravaProducaoDoPedido(const QString& pedido, const QVariant& carga, const QString& emitido) {
    bde::Table p;
    abreProducao(p, QStringLiteral("ProdPedi.db"), QStringLiteral("Pedido"), {pedido});
    bde::Transaction t(*p.database());
    for (p.First(); !p.Eof(); p.Next()) {
        p.Edit();
        p.FieldByName(QStringLiteral("Carga")).SetValue(carga);
        p.FieldByName(QStringLiteral("Emitido")).SetAsString(emitido);
        p.Post();
    }
    t.commit();
}

void ExcluiPedidoDeVenda(bde::Table& pedidos) {
    // Code and load are read first, since after the deletion `pedidos` no longer stands on this
    // order.
    const QString codigo = pedidos.FieldByName(QStringLiteral("CODIGO")).AsString();
    const QVariant carga = pedidos.FieldByName(QStringLiteral("CARGA")).Value();
    bde::Transaction t(*pedidos.database());
    bde::Table producao;
    abreProducao(producao, QStringLiteral("ProdPedi.db"), QStringLiteral("Pedido"), {codigo});
    excluiFaixa(producao);
    bde::Table linhas;
    abreProducao(linhas, QStringLiteral("PEDDITEM.DB"), QStringLiteral("PEDIDO"), {codigo});
    excluiFaixa(linhas, "CARGA", carga);
    bde::Table parcelas;
    abreProducao(parcelas, QStringLiteral("Parcelas.db"), QStringLiteral("Pedido"), {codigo});
    excluiFaixa(parcelas, "Carga", carga);
    pedidos.Delete();
    t.commit();
}

void ExcluiLinhaDeVenda(bde::Table& linhas) {
    const QString pedido = linhas.FieldByName(QStringLiteral("PEDIDO")).AsString();
    const QString produto = linhas.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    bde::Transaction t(*linhas.database());
    bde::Table producao;
    abreProducao(producao, QStringLiteral("ProdPedi.db"), QStringLiteral("Pedido;CodigoProd"),
                 {pedido, produto});
    excluiFaixa(producao);
    linhas.Delete();
    t.commit();
}

} // namespace orders
