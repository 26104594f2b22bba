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

void Tfvendascargas::bbtn_excluiClick() {
    // On the items page the button deletes nothing.
    if (Paginas->currentIndex() == 2) return;
    if (excluiNota()) {
        core::TT_Inicial& f = *core::T_Inicial;
        for (bde::Table* t : {wwtbl_venddevol, wwTbl_venditem, wwtbl_grntvenda, wwTbl_ctasreceber,
                              wwtbl_parcreceb, wwtbl_MvtoProd, f.wwtbl_produto, f.wwtbl_Histo, wwtbl_pedidos})
            vd::refresca(t);
    }
    // Yes or No, back to the access page as it stands.
    AbaSuperior->SetActivePage(0, true);
    foca(bbtn_incluir);
}

// The item's stock goes back by the load's own routine, on the nota's emission date (a nota imported without
// one, on the day its stock left), unless the nota's code moves none.
void Tfvendascargas::apagaItem() {
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& series = *wwtbl_grntvenda;
    const QString cfop = vd::texto(v, "CFOP");
    vd::abre(*f.wwTbl_cfop);
    const bool moveEstoque =
        f.wwTbl_cfop->Lookup(QStringLiteral("CODIGO"), {cfop}, QStringLiteral("FORA_ESTB")).toString() !=
        QLatin1String("Sim");
    const QString produto = vd::texto(itens, "COD_PRODUTO");
    const double quantidade = vd::numero(itens, "QUANTIDADE");
    std::unique_ptr<bde::Table> produtos = notas::impressoes::tabela(QStringLiteral("ACADPROD.DB"));
    // A product no longer registered has no stock to take it back; the nota still goes.
    if (moveEstoque && !produto.isEmpty() && quantidade != 0 &&
        produtos->Locate(QStringLiteral("CODIGO"), {produto})) {
        const QDate emissao = v.FieldByName(QStringLiteral("DT_EMISS")).AsDate();
        const QDate data =
            emissao.isValid() ? emissao : itens.FieldByName(QStringLiteral("DT_NOTA")).AsDate();
        vd::abre(*wwtbl_MvtoProd);
        rotinas->AtualizaEstoque(QStringLiteral("-"), cfop.left(1), produto, data, quantidade,
                                 *wwtbl_MvtoProd, *produtos);
    }
    vd::abre(series);
    while (!series.IsEmpty()) {
        series.First();
        series.Delete();
    }
    itens.Delete();
}

} // namespace orders
