#pragma once
// What the order screens share over the order document (ACADPEDD, PEDDITEM, Parcelas): the users the
// system adjustments name, the order-screen numbering, the line arithmetic, the order total, the planned
// installments, the standardised sets and the deletion of a whole order.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace bde {
class Table;
}

namespace orders {

// ---- users named by the system adjustments (AjusteSist), shared by every workstation

// The logged user as the main form shows it, in capitals.
QString UsuarioLogado();
// The supervisors: they see every order, see "Liberar", may lift a restriction and need no discount approval.
QStringList UsuariosSupervisores();
bool UsuarioSupervisor();
QString UsuarioAprovaDesconto();
QString UsuarioAprovaDescontoAlto();
QString UsuarioLiberaPreco();

// ---- registers read through cursors of their own, so no screen's cursor, range or filter moves

// The fields (";"-separated) of the first row of a shared table matching the keys; null when none does.
QVariant LeCadastro(const QString& tabela, const QString& chaves, const QVariantList& valores,
                    const QString& campos);

// The sum of VALOR of the customer's receivable titles with a balance, due more than `carencia` days
// before `hoje`.
double DebitoVencido(const QString& cliente, int carencia, const QDate& hoje);

// ---- numbering of the order screen

// The code after `ultimo`: "P" and the number in its characters 2 to 6 plus one, five digits; "P00001"
// after none. Throws core::Exception with the number routine's message when those characters are no
// number.
QString CodigoPedidoApos(const QString& ultimo);

// Appends an order to `pedidos` (the main form's order table) and posts it, inside one write transaction:
// with `codigo` empty the code is the one after the last code of every order, whatever the list shows, so
// two workstations never take one code. `preenche` writes the new row's other fields. With a code given,
// or when the code computed is already there (the numbering was changed by hand), nothing is created and
// *existia tells so. Leaves `pedidos` on the new row. Returns the code.
QString CriaPedido(bde::Table& pedidos, const QString& codigo,
                   const std::function<void(bde::Table&)>& preenche, bool* existia = nullptr);

// ---- lines and total

// The lines an order may have: the parameters' lines per nota; 0 (none set) is no limit.
int LimiteDeLinhas();

struct ContextoLinha {
    QString cliente;          // the order's CLIENTE
    QString uf;               // the customer's state, for the IPI rate
    QString preco;            // the order's price column: "1", "2", "3" or empty
    bool semCadastro = false; // an import stores lines of products not registered, as they come
};

// The computation every line of an order screen goes through before it is stored: IPI from the product's
// tax row for the customer's state, products value, weights, total and commission by the price column.
// Works on the row being edited or inserted. Returns the message that drops the line ("Produto não
// Cadastrado", "Quantidade deve ser maior que 0"), or an empty text.
QString CalculaLinhaPedido(bde::Table& linha, const ContextoLinha& contexto);

// The order's total and commission from its lines (the total in floating point, the commission as the sum
// of each line's rounded to ten-thousandths), plus the service value; written into the current row of
// `pedidos`, which is posted.
void TotalizaPedido(bde::Table& pedidos);
// The sum of VL_TOTAL over the order's lines.
double SomaLinhas(const QString& pedido);

// ---- planned installments

struct ParcelaPedido {
    QString documento; // empty for the one row of a payment form without terms
    QDate data;        // invalid: no due date
    rtl::Currency valor;
};

// The surcharge of the payment form: the order's total times INDICE_R percent, to the cent.
rtl::Currency AcrescimoDaForma(double vlrTotal, double indiceR);
// The installments of an order: one per term of the payment form (`dias`, in the terms' order), due on
// the billing date (today without one) plus the term, each the total and surcharge over the terms to the
// cent, the first one taking what the rounding left; no terms give one row of the whole amount, without
// document or due date (none when that amount is zero). Documents are the code, "/" and the number.
QList<ParcelaPedido> CalculaParcelasPedido(const QString& pedido, double vlrTotal, double indiceR,
                                           const QList<int>& dias, const QDate& dataFatura,
                                           const QDate& hoje);
// Replaces the order's installments by these, in one transaction (an empty list deletes them).
void GravaParcelasPedido(const QString& pedido, const QList<ParcelaPedido>& parcelas);
// Whether the order's installments add up, to the cent, to its total and the surcharge.
bool ParcelasConferem(const QString& pedido, double vlrTotal, double indiceR);
// The terms of a payment form (ACADPRZO.DIAS, in the table's order) and its INDICE_R.
QList<int> PrazosDaForma(const QString& forma);
double IndiceDaForma(const QString& forma);

// ---- standardised sets and deletion

struct ImportacaoPadronizado {
    QString conjunto;           // ACADPADR.CODIGO
    int quantidade = 1;         // how many sets
    QString uf;                 // the customer's state
    bool precoDoProduto = true; // LOCL_PRECO "Produto": the product's PRECO_VEND; else the price table
    QString tabelaPreco;        // the current price table's CODIGO
};
// Adds each row of the set to the current order of `linhas` (a detail of the order): the set's quantity
// times the count, added to the line of that product when the order has one. `podeIncluir` is asked
// before a line is appended (the line limit) and stops the import when it refuses; `posta` stores each
// line (the screen's line computation and total).
void ImportaPadronizado(bde::Table& linhas, const ImportacaoPadronizado& dados,
                        const std::function<bool(bde::Table&)>& podeIncluir,
                        const std::function<void(bde::Table&)>& posta);

// Deletes the order `codigo` with its lines and installments, in one transaction; `pedidos` must stand on
// it and is left on the row that takes its place.
void ExcluiPedido(bde::Table& pedidos);

} // namespace orders
