// "&Receita": the agronomic prescription of the current nota, as the sale screen prints it, with the load
// screen's counters and pages: CONT starts again at 1 under a new ART, and every full page is followed by
// the heading of another and the closing block always prints.
#include "VendaCargas.h"

#include "notas/Auto0021Rotinas.h"
#include "notas/Receituario.h"
#include "platform/bde/Table.h"
#include "printers/printfast.h"

namespace orders {

void Tfvendascargas::BitBtn1Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !notas::vendadevol::editando(v))) return;
    if (!PrintFast1) {
        PrintFast1 = new printers::TPrintFast(this);
        PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    }
    notas::OpcoesReceita opcoes;
    opcoes.ContNovaArt = 1;
    opcoes.FechaSempre = true;
    notas::EmiteReceita(this, *PrintFast1, v, opcoes);
}

} // namespace orders
