// "&Exclui": the nota deleted with everything it moved given back, as one step: its stock, serials, items,
// cash movement and balance, receivables with their payments, the order it came from made pending again,
// and its history rows.
#include "VendaCargas.h"

#include "core/Auto0000.h"
#include "core/ValidacLancamentos.h"
#include "notas/Auto0021.h"
#include "notas/Auto0021Rotinas.h"
#include "notas/ImpressoesRotinas.h"
#include "notas/ParcelasNota.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PageControl.h"

#include <QDate>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace orders {

namespace vd = notas::vendadevol;

namespace {

// Every row of `nome` whose `campo` (the first field of `indice`) is `valor`.
void apagaDoControle(const char* nome, const QString& indice, const QVariant& valor) {
    std::unique_ptr<bde::Table> t = notas::impressoes::tabela(QLatin1String(nome));
    t->SetIndexFieldNames(indice);
    t->SetRange({valor}, {valor});
    while (!t->IsEmpty()) {
        t->First();
        t->Delete();
    }
}

} // namespace

void Tfvendascargas::bbtn_excluiClick() {
    // On the items page the button deletes nothing.
    if (Paginas->currentIndex() == 2) return;
    bde::Table& v = *wwtbl_venddevol;
    if (v.Active() && !v.IsEmpty() &&
        vcl::MessageDlg(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        {
            vcl::Hourglass espera;
            passoInteiro([this] { excluiNota(); });
        }
        core::TT_Inicial& f = *core::T_Inicial;
        for (bde::Table* t : {wwtbl_venddevol, wwTbl_venditem, wwtbl_grntvenda, wwTbl_ctasreceber,
                              wwtbl_parcreceb, wwtbl_MvtoProd, f.wwtbl_produto, f.wwtbl_Histo, wwtbl_pedidos})
            vd::refresca(t);
    }
    // Yes or No, back to the access page as it stands.
    AbaSuperior->SetActivePage(0, true);
    foca(bbtn_incluir);
}

// Inside the caller's transaction.
void Tfvendascargas::excluiNota() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& series = *wwtbl_grntvenda;
    if (vd::editando(itens)) itens.Cancel();
    if (vd::editando(v)) v.Cancel();
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    const QString cfop = vd::texto(v, "CFOP");
    vd::abre(*f.wwTbl_cfop);
    const bool moveEstoque =
        f.wwTbl_cfop->Lookup(QStringLiteral("CODIGO"), {cfop}, QStringLiteral("FORA_ESTB")).toString() !=
        QLatin1String("Sim");
    const QDate emissao = v.FieldByName(QStringLiteral("DT_EMISS")).AsDate();

    // The cash first installment's movement goes out of the book and the day's balance it was counted in.
    vd::estornaCaixa(v);

    std::unique_ptr<bde::Table> produtos = notas::impressoes::tabela(QStringLiteral("ACADPROD.DB"));
    vd::abre(*wwtbl_MvtoProd);
    vd::abre(series);
    while (!itens.IsEmpty()) {
        itens.First();
        const QString produto = vd::texto(itens, "COD_PRODUTO");
        const double quantidade = vd::numero(itens, "QUANTIDADE");
        // A product no longer registered has no stock to take it back; the nota still goes.
        if (moveEstoque && !produto.isEmpty() && quantidade != 0 &&
            produtos->Locate(QStringLiteral("CODIGO"), {produto})) {
            // Given back on the emission date; a nota imported without one on the day its stock left.
            const QDate data =
                emissao.isValid() ? emissao : itens.FieldByName(QStringLiteral("DT_NOTA")).AsDate();
            rotinas->AtualizaEstoque(QStringLiteral("-"), cfop.left(1), produto, data, quantidade,
                                     *wwtbl_MvtoProd, *produtos);
        }
        while (!series.IsEmpty()) {
            series.First();
            series.Delete();
        }
        itens.Delete();
    }

    // The receivables go with their payment rows: an order imported again is not paid twice.
    apagaDoControle("PARCRECE.DB", QStringLiteral("CONTROLE"), controle);
    apagaDoControle("CTARECEB.DB", QStringLiteral("CONTROLE"), controle);

    // The order, of the nota's load, is pending again.
    const QString pedido = vd::texto(v, "PEDD_IMP");
    if (!pedido.isEmpty()) {
        std::unique_ptr<bde::Table> pedidos = notas::impressoes::tabela(QStringLiteral("ACADPEDD.DB"));
        const bde::Field& carga = v.FieldByName(QStringLiteral("CARGA"));
        const bool achou = carga.IsNull()
                               ? pedidos->Locate(QStringLiteral("CODIGO"), {pedido})
                               : pedidos->Locate(QStringLiteral("CODIGO;CARGA"), {pedido, carga.Value()});
        if (achou) {
            pedidos->Edit();
            vd::grava(*pedidos, "GERADO", QStringLiteral("Não"));
            pedidos->Post();
        }
    }

    v.Delete();
    apagaDoControle("HistoPro.DB", QStringLiteral("CONTROLE"), double(controle));
}

} // namespace orders
