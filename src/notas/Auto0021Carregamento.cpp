// An order billed by what its load carried: the complement rows (ProdPedi.db) of the order and its load
// tell the loaded quantity of each product; the nota bills that, the order and its rows are marked issued,
// and what was not loaded, or was loaded but is short of stock, goes to a new pending order with its items
// and complement rows. All of it runs inside the import's one transaction.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "NotaDoPedido.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace notas {

using namespace vendadevol;

namespace {

// A row of the order's load: one without a load, or of an order without one, belongs to every load (codes
// repeat across loads).
bool daCarga(const bde::Field& campo, const QVariant& carga) {
    return campo.IsNull() || carga.isNull() || campo.AsFloat() == carga.toDouble();
}

void abreTabela(bde::Table& t, const char* nome) {
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QLatin1String(nome));
    t.Open();
}

// A complement row of the order, its quantities in ten-thousandths.
struct Complemento {
    qint64 id = 0;
    QString complemento;
    double valor = 0;
    QVariant carga;
    qint64 qtde = 0;
    qint64 carregado = 0;
};

// An order line and what the nota takes of it.
struct Linha {
    QString produto, descricao, tabela;
    double quantidade = 0, unitario = 0, percDesc = 0, total = 0;
    qint64 carregado = 0; // the loaded quantity given to this line
    bool faturada = false;
};

} // namespace

QString TVenda_devol::importaCarregado(int controle, const QDate& data, const QString& cfopNota,
                                       bool moveEstoque, QStringList& semEstoque) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& pedidos = *wwtbl_pedidos;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    const QString pedido = texto(pedidos, "CODIGO");
    const QVariant carga = pedidos.FieldByName(QStringLiteral("CARGA")).Value();
    const QString cliente = texto(pedidos, "CLIENTE");

    // The complement rows through a cursor of the import's own: the main form's ProdPed and ProdPed1 keep
    // their filter, order and row.
    bde::Table producao;
    abreTabela(producao, "ProdPedi.db");
    producao.SetIndexFieldNames(QStringLiteral("Pedido"));
    producao.SetRange({pedido}, {pedido});
    QHash<QString, std::vector<Complemento>> complementos;
    QHash<QString, qint64> carregadoDoProduto;
    for (producao.First(); !producao.Eof(); producao.Next()) {
        if (!daCarga(producao.FieldByName(QStringLiteral("Carga")), carga)) continue;
        Complemento c;
        c.id = producao.CurrentRow().id;
        c.complemento = texto(producao, "Complemento");
        c.valor = numero(producao, "Valor");
        c.carga = producao.FieldByName(QStringLiteral("Carga")).Value();
        c.qtde = emDezMil(m_opcoes.qtdeDoComplemento(texto(producao, "Qtde")));
        c.carregado = emDezMil(numero(producao, "Carregado"));
        const QString produto = texto(producao, "CodigoProd");
        complementos[produto].push_back(c);
        carregadoDoProduto[produto] += c.carregado;
    }

    // The order's lines of its load. A product on several lines is loaded once: each line takes up to what
    // it ordered, the last one of the product what is left.
    std::vector<Linha> linhas;
    bde::Table& itensPedido = *wwtbl_pedditem;
    for (itensPedido.First(); !itensPedido.Eof(); itensPedido.Next()) {
        if (!daCarga(itensPedido.FieldByName(QStringLiteral("CARGA")), carga)) continue;
        linhas.push_back({texto(itensPedido, "COD_PRODUTO"), texto(itensPedido, "DESCRICAO"),
                          texto(itensPedido, "TBL_PRECO"), numero(itensPedido, "QUANTIDADE"),
                          numero(itensPedido, "VL_UNITARIO"), numero(itensPedido, "PERC_DESC"),
                          numero(itensPedido, "VL_TOTAL")});
    }
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        Linha& l = linhas[i];
        qint64& resta = carregadoDoProduto[l.produto];
        bool ultima = true;
        for (std::size_t j = i + 1; j < linhas.size() && ultima; ++j)
            ultima = linhas[j].produto != l.produto;
        l.carregado = ultima ? resta : std::min(resta, emDezMil(l.quantidade));
        resta -= l.carregado;
    }

    const int total = int(linhas.size());
    int feitos = 0;
    qint64 volumes = 0;
    for (Linha& l : linhas) {
        if (l.carregado <= 0) continue;
        ++feitos;
        const double quantidade = double(l.carregado) / 10000;
        if (!Produtos->Locate(QStringLiteral("CODIGO"), {l.produto}))
            throw core::Exception(QStringLiteral("Produto ") + l.produto +
                                  QStringLiteral(" do Pedido/O.S. não Cadastrado. Importação cancelada."));
        Percexec->SetCompleted(total ? feitos * 100 / total : 0);
        if (m_opcoes.importacao.itemSemEstoqueSai && moveEstoque &&
            faltaEstoque(*Produtos, quantidade, cfopNota, *core::T_Inicial->wwtbl_parametros)) {
            semEstoque << texto(*Produtos, "NOME");
            continue;
        }
        itens.Append();
        grava(itens, "CONTROLE", controle);
        grava(itens, "COD_PRODUTO", l.produto);
        grava(itens, "DESPROD", l.descricao);
        grava(itens, "COD_CLIENTE", cliente);
        grava(itens, "QUANTIDADE", quantidade);
        grava(itens, "VL_UNITARIO", l.unitario);
        grava(itens, "PERC_DESC", l.percDesc);
        grava(itens, "TT_PBRUTO", numero(*Produtos, "PESO_BRUTO"));
        grava(itens, "TT_PLIQUI", numero(*Produtos, "PESO_LIQUI"));
        grava(itens, "DT_NOTA", data);
        grava(itens, "VENDEDOR", texto(pedidos, "VENDEDOR"));
        grava(itens, "TBL_PRECO", l.tabela);
        grava(itens, "CLI_FORN", QStringLiteral("Cliente"));
        // The product's first tax row; the line's routine works them out again where the code taxes.
        const double icms =
            wwtbl_trib->Lookup(QStringLiteral("COD_PROD"), {l.produto}, QStringLiteral("PERC_ICM"))
                .toDouble();
        grava(itens, "VL_TTPROD", l.total);
        grava(itens, "PERC_ICMS", icms);
        grava(itens, "VL_ICMS", icms * l.total * 0.01);
        grava(itens, "BASE_ICMS", l.total);
        calculaItemImportado(cliente);
        itens.Post();
        if (moveEstoque)
            postaEstoque({QStringLiteral("+"), cfopNota.left(1), l.produto, l.tabela, data, quantidade});
        l.faturada = true;
        volumes += l.carregado;
    }
    if (feitos == 0)
        throw core::Exception(QStringLiteral("Nada foi carregado do Pedido ") + pedido +
                              QStringLiteral(". Importação cancelada."));

    // The totals: the items as billed, the header's discount on them shown apart (TOT_NOTA keeps it).
    totaliza();
    editaCabecalho();
    qint64 soma = 0;
    {
        SemControles uma({&itens});
        for (itens.First(); !itens.Eof(); itens.Next())
            soma += emDezMil(numero(itens, "VL_TOTAL"));
    }
    const double desconto = numero(v, "PERC_DESC") * double(soma) * 0.01 / 10000;
    grava(v, "NTQUANTID", double(volumes) / 10000);
    grava(v, "TOT_NOTA", double(soma) / 10000);
    grava(v, "VL_DESC", desconto);
    grava(v, "OBSERV2",
          QStringLiteral("Nº:") + pedido + QStringLiteral(" Vend:") + texto(pedidos, "VENDEDOR") +
              QStringLiteral(" Carga:") + texto(pedidos, "CARGA") +
              QStringLiteral("    Desconto Promocional: R$") +
              rtl::FormatFloat(QStringLiteral("###,##0.00"), desconto));
    grava(v, "OBSERV3", parametro("OBSER_PADRAO"));
    postaCabecalho();

    for (producao.First(); !producao.Eof(); producao.Next()) {
        if (!daCarga(producao.FieldByName(QStringLiteral("Carga")), carga)) continue;
        producao.Edit();
        grava(producao, "Emitido", QStringLiteral("S"));
        producao.Post();
    }

    // What was not billed: a line loaded short, not loaded, or dropped for want of stock (all of it).
    auto resta = [](const Linha& l) {
        return l.faturada ? emDezMil(l.quantidade) - l.carregado : emDezMil(l.quantidade);
    };
    bool haPendente = false;
    for (const Linha& l : linhas)
        haPendente = haPendente || resta(l) > 0;
    if (!haPendente) return {};

    // The pending order's code as the order screen takes one: the next of "PED" past every code of the
    // order table, whatever its load.
    bde::Table todos;
    abreTabela(todos, "ACADPEDD.DB");
    f.wwtbl_mestre->Refresh();
    const QString codigo = core::ProximoCodigo(QStringLiteral("PED"), *f.wwtbl_mestre, todos, 6);
    todos.Append();
    grava(todos, "CODIGO", codigo);
    grava(todos, "TIPO", QStringLiteral("Pendente"));
    grava(todos, "GERADO", QStringLiteral("Não"));
    grava(todos, "EMITIDO", QStringLiteral("N"));
    todos.FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
    for (const char* c : {"VENDEDOR", "CLIENTE", "NOM_CLI", "FORM_PAGTO", "ENDERECO", "CIDADE"})
        grava(todos, c, texto(pedidos, c));
    for (const char* c : {"CARGA", "PER_DESC", "VL_DESC", "PER_ACRE", "VL_ACRE"})
        todos.FieldByName(QLatin1String(c)).SetValue(pedidos.FieldByName(QLatin1String(c)).Value());
    todos.Post();

    bde::Table novosItens;
    abreTabela(novosItens, "PEDDITEM.DB");
    bde::Table novaProducao;
    abreTabela(novaProducao, "ProdPedi.db");
    rtl::Currency totalPendente;
    QSet<QString> produtosFeitos;
    int seq = 0;
    for (const Linha& l : linhas) {
        const qint64 q = resta(l);
        if (q <= 0) continue;
        const rtl::Currency valor = rtl::Currency::fromDouble(l.unitario) * (double(q) / 10000);
        novosItens.Append();
        grava(novosItens, "PEDIDO", codigo);
        grava(novosItens, "SEQ", ++seq);
        grava(novosItens, "COD_PRODUTO", l.produto);
        grava(novosItens, "DESCRICAO", l.descricao);
        grava(novosItens, "TBL_PRECO", l.tabela);
        grava(novosItens, "VL_UNITARIO", l.unitario);
        grava(novosItens, "QUANTIDADE", double(q) / 10000);
        grava(novosItens, "VL_TOTAL", valor.toDouble());
        novosItens.Post();
        totalPendente = totalPendente + valor;
        // The product's complement rows with what they still lack, once per product.
        if (produtosFeitos.contains(l.produto)) continue;
        produtosFeitos.insert(l.produto);
        for (const Complemento& c : complementos.value(l.produto)) {
            const qint64 falta = l.faturada ? c.qtde - c.carregado : c.qtde;
            if (falta <= 0) continue;
            novaProducao.Append();
            grava(novaProducao, "Pedido", codigo);
            grava(novaProducao, "CodigoProd", l.produto);
            grava(novaProducao, "Complemento", c.complemento);
            grava(novaProducao, "Valor", c.valor);
            novaProducao.FieldByName(QStringLiteral("Carga")).SetValue(c.carga);
            grava(novaProducao, "Qtde", rtl::FloatToStr(double(falta) / 10000));
            grava(novaProducao, "Emitido", QStringLiteral("N"));
            novaProducao.Post();
        }
    }
    todos.Edit();
    grava(todos, "VLR_TOTAL", totalPendente.toDouble());
    todos.Post();
    return codigo;
}

} // namespace notas
