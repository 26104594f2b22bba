#pragma once
// An order made a nota: what the sale screen's import of an order and the load screen's import of a load's
// orders write alike of the order's header, items and installments, and the fiscal code's switches they
// take; where the two differ, the caller says so through the options.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bde {
class Table;
}

namespace notas::vendadevol {

// A fiscal code as its register holds it, with its tax and stock switches ("Sim"/"Não"); an empty `codigo`
// when the register lacks it.
struct ChavesDoCfop {
    QString codigo, calcIcms, calcFunr, calcIpi, foraEstb;
    bool cadastrado() const { return !codigo.isEmpty(); }
    bool moveEstoque() const { return foraEstb != QLatin1String("Sim"); }
};
// Found by its digits however either side is punctuated; `cfops` is left on its row.
ChavesDoCfop chavesDoCfop(bde::Table& cfops, const QString& digitado);

// What the header takes of the order beside its fiscal code: the payment form, the customer and seller, the
// service, PEDD_IMP, CLI_FORN, TIPO_NOTA "Importacao" and the discount and surcharge.
struct CabecalhoDoPedido {
    QString cfop;
    std::optional<QString> nome;  // NOME_CLI, when given
    std::optional<QString> praca; // PRACA_CLI, when given
    bool percentuais = true;      // PERC_DESC and PERC_ACRE
    bool comissao = false;        // VL_COMISS from COMISSAO
    // The order's field TPAGTO comes from (none: left empty).
    const char* tipoDePagamento = nullptr;
    // The line "Nº: ... Carga: ... Desconto Promocional: R$..." in OBSERV2, with the order's seller or not.
    enum class Observacao { Nenhuma, ComVendedor, SemVendedor };
    Observacao observacao = Observacao::ComVendedor;
};
void escreveCabecalhoDoPedido(bde::Table& nota, const bde::Table& pedido, const CabecalhoDoPedido& c);

// A nota item appended from an order item: the product, the order's customer and seller, the quantity, the
// price given, the discount, the price table, the nota's date and CLI_FORN; the caller adds the rest and
// posts it.
struct ItemDoPedido {
    int controle = 0;
    QDate data;             // DT_NOTA
    double unitario = 0;    // VL_UNITARIO
    bool sequencia = true;  // SEQ_PRODUTO from the order item's SEQ
    bool descricao = false; // DESPROD from its DESCRICAO
};
void escreveItemDoPedido(bde::Table& itens, const bde::Table& pedido, const bde::Table& itemDoPedido,
                         const ItemDoPedido& o);

// A sale's item the product's stock cannot cover where the parameters forbid negative stock: it stays out
// of the nota, with the two warnings of avisosDeFalta.
bool faltaEstoque(const bde::Table& produto, double quantidade, const QString& cfop,
                  const bde::Table& parametros);
QStringList avisosDeFalta(const QString& nomeDoProduto);

// The nota's receivables in the order the order's installments take them: as they stand, or by document.
std::vector<qint64> titulosEmOrdem(bde::Table& titulos, bool porDocumento);
// The order's installments from the row `parcelas` stands on, while its Pedido is `pedido`, written over
// the receivables `ordem` one each: DOCUMENTO, VENCTO, VALOR and NOM_CLIENTE, AUXILIAR when given. With
// `pagamentos` (the payments of the receivable) a payment follows its receivable's document and amount.
struct ParcelasDoPedido {
    QString nome;
    std::optional<QString> auxiliar;
    bde::Table* pagamentos = nullptr;
};
void copiaParcelas(bde::Table& parcelas, const QString& pedido, bde::Table& titulos,
                   const std::vector<qint64>& ordem, const ParcelasDoPedido& o);

} // namespace notas::vendadevol
