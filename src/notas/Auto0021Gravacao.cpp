// The commands that record, bill, print and delete the document, and the nota's printouts.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "counter/BemaVendRotinas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"

#include <QPushButton>

namespace notas {

using namespace vendadevol;

void TVenda_devol::iniciaGravacao() {
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { bbtn_gravaClick(); });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(BBtn_ImpNF, &QPushButton::clicked, this, [this] { BBtn_ImpNFClick(); });
    connect(btn_geraparc, &QPushButton::clicked, this, [this] { btn_geraparcClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TVenda_devol::bbtn_gravaClick() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    try {
        // The header and its current item are stored together or not at all.
        bde::Transaction t(*v.database());
        if (editando(v)) v.Post();
        // A nota without items stores an empty one, which its first product takes over.
        if (itens.IsEmpty() && !editando(itens))
            itens.Append();
        else if (!editando(itens))
            itens.Edit();
        itens.Post();
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    bbtn_sair->setEnabled(true);
    AbaSuperior->SetActivePage(0);
    foca(bbtn_incluir);
}

void TVenda_devol::btn_geraparcClick() {
    counter::AvisoNaoDisponivel(QStringLiteral("A geração de parcelas da nota"));
}

void TVenda_devol::wwDBGrid3Exit() {}

void TVenda_devol::BBtn_ImpNFClick() {
    counter::AvisoNaoDisponivel(QStringLiteral("A impressão da nota fiscal"));
}

void TVenda_devol::bbtn_excluiClick() {
    counter::AvisoNaoDisponivel(QStringLiteral("A exclusão na nota fiscal"));
}

void TVenda_devol::Button2Click() {
    counter::AvisoNaoDisponivel(QStringLiteral("A impressão da nota como pedido"));
}

void TVenda_devol::BitBtn1Click() {
    counter::AvisoNaoDisponivel(QStringLiteral("A impressão da receita agronômica"));
}

void TVenda_devol::BitBtn2Click() {
    counter::AvisoNaoDisponivel(QStringLiteral("A impressão do carnê da nota"));
}

} // namespace notas
