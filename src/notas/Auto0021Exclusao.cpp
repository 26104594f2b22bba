// "&Exclui": an item of the "Produtos" page, or the whole document from the other pages, with the stock,
// second stock, cash and history it moved given back, each deletion in one transaction.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "ImpressoesRotinas.h"
#include "ParcelasNota.h"
#include "core/Auto0000.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>
#include <QTabBar>

#include <memory>

namespace notas {

using namespace vendadevol;

namespace {

const char* const kTransferencia = "001840"; // the internal-transfer customer, who has a second stock

} // namespace

void TVenda_devol::bbtn_excluiClick() {
    if (AbaInferior->currentIndex() == 2) {
        excluiItem();
        return;
    }
    if (!excluiNota()) return;
    Produtos->Refresh();
    AbaSuperior->SetActivePage(0);
    foca(bbtn_incluir);
}

// The stored item the items table stands on: its stock, serial numbers and second stock given back, then the
// row deleted.
void TVenda_devol::apagaItem() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    const QString produto = texto(itens, "COD_PRODUTO");
    const double quantidade = numero(itens, "QUANTIDADE");
    achaCfop();
    // A coupon's item took its stock at the counter, as a sale, whatever code the nota made of it has.
    const bool doCupom = texto(itens, "SER_NOTA") == QLatin1String("CF");
    const bool devolve = doCupom ? m_opcoes.estoqueDoCupom : !foraDoEstabelecimento();
    // A screen that moves no stock gives none back.
    if (m_opcoes.movimentaEstoque && devolve && !produto.isEmpty() && quantidade != 0)
        postaEstoque({QStringLiteral("-"), doCupom ? QStringLiteral("5") : operacaoDoCfop(), produto,
                      texto(itens, "TBL_PRECO"), v.FieldByName(QStringLiteral("DT_EMISS")).AsDate(),
                      quantidade});
    bde::Table& series = *wwtbl_grntvenda;
    abre(series);
    while (!series.IsEmpty()) {
        series.First();
        series.Delete();
    }
    if (m_opcoes.movimentaEstoque && m_opcoes.transferencia &&
        texto(v, "COD_CLIENTE") == QLatin1String(kTransferencia) && !produto.isEmpty() &&
        Produtos->Locate(QStringLiteral("CODIGO"), {produto})) {
        Produtos->Edit();
        grava(*Produtos, "SALDO_ATU2", numero(*Produtos, "SALDO_ATU2") - quantidade);
        Produtos->Post();
    }
    itens.Delete();
}

void TVenda_devol::excluiItem() {
    bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty() && !editando(itens)) return;
    if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão do Produto ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        tentaGravar([&] {
            // An item being typed gives back what it took as it is cancelled; a new one is gone with it.
            const bool novo = itens.State() == bde::DataSetState::Insert;
            if (editando(itens)) itens.Cancel();
            if (!novo && !itens.IsEmpty()) {
                bde::Transaction t(*itens.database());
                apagaItem();
                // The totals the deletion recomputed are stored with it.
                postaCabecalho();
                t.commit();
            }
        });
        Produtos->Refresh();
        itens.Refresh();
    }
    AbaSuperior->SetActivePage(1);
    vaiParaAba(2);
    foca(wwDBGrid2);
}

bool TelaDaNota::temParcelaPagaDepois() {
    bde::Table& r = *wwTbl_ctasreceber;
    bde::Table& pagamentos = *wwtbl_parcreceb;
    abre(pagamentos);
    for (r.First(); !r.Eof(); r.Next()) {
        if (r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0) continue;
        if (numero(r, "VL_PAGTO") != 0 ||
            pagamentos.Locate(QStringLiteral("DOCUMENTO"), {texto(r, "DOCUMENTO")}))
            return true;
    }
    return false;
}

bool TelaDaNota::excluiNota() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& r = *wwTbl_ctasreceber;
    bde::Table& pagamentos = *wwtbl_parcreceb;
    if (!v.Active() || v.IsEmpty()) return false;
    if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return false;
    if (m_exclusao.parcelasPagasImpedem && temParcelaPagaDepois()) {
        vcl::MessageDlg(QStringLiteral("Existem Parcelas Pagas. Exclusão não Permitida."), vcl::mtWarning,
                        vcl::mbOK);
        return false;
    }
    const qint64 controle = v.FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
    m_excluindoNota = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_excluindoNota};
    const bool excluida = passoInteiro([&] {
        vcl::Hourglass espera;
        if (editando(itens)) itens.Cancel();
        if (editando(v)) {
            if (m_exclusao.gravaCabecalho)
                v.Post();
            else
                v.Cancel();
        }
        // The reissue reverses no cash, stock or history; the order it came from may be imported again.
        if (m_exclusao.estorna) vendadevol::estornaCaixa(v);
        if (editando(v)) v.Post();
        // A nota turned from a coupon holds the coupon's number there, which an order may share.
        const QString pedido = texto(v, "PEDD_IMP");
        const bool doPedido =
            !m_exclusao.pedidoSoDaImportacao || texto(v, "TIPO_NOTA") == QLatin1String("Importacao");
        if (m_exclusao.pedidoVolta && doPedido && !pedido.isEmpty()) {
            // Read as stored now, whatever the screen's list of orders shows.
            std::unique_ptr<bde::Table> pedidos = impressoes::tabela(QStringLiteral("ACADPEDD.DB"));
            const bde::Field& carga = v.FieldByName(QStringLiteral("CARGA"));
            const bool achou = m_exclusao.pedidoDaCarga && !carga.IsNull()
                                   ? pedidos->Locate(QStringLiteral("CODIGO;CARGA"), {pedido, carga.Value()})
                                   : pedidos->Locate(QStringLiteral("CODIGO"), {pedido});
            if (achou) {
                pedidos->Edit();
                grava(*pedidos, "GERADO", QStringLiteral("Não"));
                pedidos->Post();
            }
        }
        while (!itens.IsEmpty()) {
            itens.First();
            apagaItem();
        }
        // The receivables go with their payments, the one made at the sale included: an order imported
        // again is not paid twice.
        abre(pagamentos);
        while (!pagamentos.IsEmpty()) {
            pagamentos.First();
            pagamentos.Delete();
        }
        while (!r.IsEmpty()) {
            r.First();
            r.Delete();
        }
        v.Delete();
        if (!m_exclusao.estorna) return;
        bde::Table historico;
        historico.SetDatabaseName(QStringLiteral("KALMIRO"));
        historico.SetTableName(QStringLiteral("HistoPro.DB"));
        historico.SetIndexName(QStringLiteral("CONT"));
        historico.Open();
        historico.SetRange({double(controle)}, {double(controle)});
        while (!historico.IsEmpty()) {
            historico.First();
            historico.Delete();
        }
    });
    if (excluida) refresca(wwtbl_pedidos);
    return excluida;
}

} // namespace notas
