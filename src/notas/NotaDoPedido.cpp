// An order made a nota: the header, items and installments the order gives, written alike by the sale
// screen and the load screen.
#include "NotaDoPedido.h"

#include "Auto0021Rotinas.h"
#include "core/CodigoFiscal.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace notas::vendadevol {

// The switches are read from the row the lookup leaves `cfops` on, so the lookup has to come first
// and nothing may move the table in between.
ChavesDoCfop chavesDoCfop(bde::Table& cfops, const QString& digitado) {
    const QString codigo = core::CfopCadastrado(cfops, digitado);
    // For a code not in the register moveEstoque() still answers true, since an empty `foraEstb`
    // is not "Sim"; cadastrado() has to be asked first.
    if (codigo.isEmpty()) return {};
    return {codigo, texto(cfops, "CALC_ICMS"), texto(cfops, "CALC_FUNR"), texto(cfops, "CALC_IPI"),
            texto(cfops, "FORA_ESTB")};
}

// Fills the current row of `v` and does not post it; the order is only read.
void escreveCabecalhoDoPedido(bde::Table& v, const bde::Table& pedido, const CabecalhoDoPedido& c) {
    using Observacao = CabecalhoDoPedido::Observacao;
    // An option without a value leaves the field untouched, whereas an empty string given is
    // written.
    if (c.praca) grava(v, "PRACA_CLI", *c.praca);
    grava(v, "FPAGTO", texto(pedido, "FORM_PAGTO"));
    grava(v, "CFOP", c.cfop);
    grava(v, "COD_CLIENTE", texto(pedido, "CLIENTE"));
    if (c.nome) grava(v, "NOME_CLI", *c.nome);
    grava(v, "VENDEDOR", texto(pedido, "VENDEDOR"));
    grava(v, "TOT_SERV", numero(pedido, "VLR_SERV"));
    grava(v, "PEDD_IMP", texto(pedido, "CODIGO"));
    grava(v, "CLI_FORN", QStringLiteral("Cliente"));
    // What tells the nota of an order from one turned from a coupon or typed, when it is deleted.
    grava(v, "TIPO_NOTA", QStringLiteral("Importacao"));
    grava(v, "SERVICO", texto(pedido, "SERV_EXE"));
    grava(v, "VL_DESC", numero(pedido, "VL_DESC"));
    grava(v, "VLR_ACRE", numero(pedido, "VL_ACRE"));
    // Without the percentages the amounts VL_DESC and VLR_ACRE above are written all the same.
    if (c.percentuais) {
        grava(v, "PERC_DESC", numero(pedido, "PER_DESC"));
        grava(v, "PERC_ACRE", numero(pedido, "PER_ACRE"));
    }
    if (c.comissao) grava(v, "VL_COMISS", numero(pedido, "COMISSAO"));
    if (c.tipoDePagamento) grava(v, "TPAGTO", texto(pedido, c.tipoDePagamento));
    // For order 125, seller 7 and load 30 the line starts "Nº:125 Vend:7 Carga:30"; SemVendedor
    // drops the " Vend:7". The discount follows with two decimals, even when it is zero.
    if (c.observacao != Observacao::Nenhuma)
        grava(v, "OBSERV2",
              QStringLiteral("Nº:") + texto(pedido, "CODIGO") +
                  (c.observacao == Observacao::ComVendedor
                       ? QStringLiteral(" Vend:") + texto(pedido, "VENDEDOR")
                       : QString()) +
                  QStringLiteral(" Carga:") + texto(pedido, "CARGA") +
                  QStringLiteral("    Desconto Promocional: R$") +
                  rtl::FormatFloat(QStringLiteral("###,##0.00"), numero(pedido, "VL_DESC")));
}

void escreveItemDoPedido(bde::Table& itens, const bde::Table& pedido, const bde::Table& item,
                         const ItemDoPedido& o) {
    // The new row is left unposted, so the caller can still complete it.
    itens.Append();
    grava(itens, "CONTROLE", o.controle);
    grava(itens, "COD_PRODUTO", texto(item, "COD_PRODUTO"));
    grava(itens, "COD_CLIENTE", texto(pedido, "CLIENTE"));
    grava(itens, "QUANTIDADE", numero(item, "QUANTIDADE"));
    // The price is the caller's, while the quantity and the discount come from the order item as
    // they stand.
    grava(itens, "VL_UNITARIO", o.unitario);
    grava(itens, "PERC_DESC", numero(item, "PERC_DESC"));
    grava(itens, "VL_DESC", numero(item, "VL_DESC"));
    grava(itens, "DT_NOTA", o.data);
    grava(itens, "VENDEDOR", texto(pedido, "VENDEDOR"));
    grava(itens, "TBL_PRECO", texto(item, "TBL_PRECO"));
    if (o.sequencia) grava(itens, "SEQ_PRODUTO", item.FieldByName(QStringLiteral("SEQ")).AsInteger());
    grava(itens, "CLI_FORN", QStringLiteral("Cliente"));
    if (o.descricao) grava(itens, "DESPROD", texto(item, "DESCRICAO"));
}

bool faltaEstoque(const bde::Table& produto, double quantidade, const QString& cfop,
                  const bde::Table& parametros) {
    // Only codes beginning with 5 or 6 count as going out; under any other code stock is never
    // short.
    const bool saida = cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('6'));
    // Taking the whole balance is allowed: with 10 in stock a quantity of 10 passes and 10.5 does
    // not.
    return saida && texto(parametros, "ESTQ_NEGAT") == QStringLiteral("Não") &&
           emDezMil(numero(produto, "SALDO_ATU")) - emDezMil(quantidade) < 0;
}

QStringList avisosDeFalta(const QString& nome) {
    return {QStringLiteral("Não há Estoque suficiente em ") + nome,
            nome + QStringLiteral(" não será incluído na Nota.")};
}

// Row ids are collected rather than a position kept, because copiaParcelas rewrites DOCUMENTO, the
// very field the order may rest on.
std::vector<qint64> titulosEmOrdem(bde::Table& r, bool porDocumento) {
    struct Linha {
        QString documento;
        qint64 id;
    };
    std::vector<Linha> linhas;
    {
        SemControles uma({&r});
        for (r.First(); !r.Eof(); r.Next())
            linhas.push_back({texto(r, "DOCUMENTO"), r.CurrentRow().id});
    }
    // Documents compare as text, so "10" comes before "9"; equal ones keep the table's order.
    if (porDocumento)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const Linha& a, const Linha& b) { return a.documento < b.documento; });
    std::vector<qint64> ids;
    ids.reserve(linhas.size());
    for (const Linha& l : linhas)
        ids.push_back(l.id);
    return ids;
}

// Stops at whichever runs out first: three installments over two receivables write two, and
// receivables left over keep their values.
void copiaParcelas(bde::Table& parcelas, const QString& pedido, bde::Table& r,
                   const std::vector<qint64>& ordem, const ParcelasDoPedido& o) {
    std::size_t k = 0;
    // The first row of another order ends the loop, so the installments of one order must stand
    // together.
    for (; !parcelas.Eof() && texto(parcelas, "Pedido") == pedido && k < ordem.size(); parcelas.Next()) {
        r.GotoRowId(ordem[k++]);
        // Kept before the row is overwritten, as the payments are still filed under the old
        // document.
        const QString antigo = texto(r, "DOCUMENTO");
        const QString documento = texto(parcelas, "Documento");
        const double valor = numero(parcelas, "Valor");
        r.Edit();
        grava(r, "NOM_CLIENTE", o.nome);
        grava(r, "DOCUMENTO", documento);
        grava(r, "VENCTO", parcelas.FieldByName(QStringLiteral("Data")).Value());
        grava(r, "VALOR", valor);
        if (o.auxiliar) grava(r, "AUXILIAR", *o.auxiliar);
        r.Post();
        if (!o.pagamentos) continue;
        // The payment of an installment paid at once follows its receivable: its document and amount.
        bde::Table& pagamentos = *o.pagamentos;
        for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
            if (texto(pagamentos, "DOCUMENTO") != antigo) continue;
            pagamentos.Edit();
            grava(pagamentos, "DOCUMENTO", documento);
            // A receipt number that differs from the old document is left alone.
            if (texto(pagamentos, "RECIBO") == antigo) grava(pagamentos, "RECIBO", documento);
            grava(pagamentos, "VL_PARC", valor);
            pagamentos.Post();
        }
    }
    // Leaves the receivables on their first row, even when nothing was copied.
    r.First();
}

} // namespace notas::vendadevol
