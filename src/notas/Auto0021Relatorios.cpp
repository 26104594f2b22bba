// The screen's plain printouts of the current document: "Pedido" (the nota laid out as an order),
// "&Receita" (the agronomic prescription, which numbers itself) and "&Carnê" (the installment ticket).
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "ImpressoesNota.h"
#include "Receituario.h"
#include "platform/bde/Table.h"
#include "printers/printfast.h"

#include <QPushButton>

namespace notas {

using namespace vendadevol;

void TVenda_devol::iniciaImpressoes() {
    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    PrintFast1->PrinterName = printers::pfEpson9pinos;
    PrintFast1->QtLines = 60;
    PrintFast1->PageWidth = 80;
    BitBtn1->setToolTip(QStringLiteral("Imprime Nota Fiscal"));
    BitBtn2->setToolTip(QStringLiteral("Imprime Nota Fiscal"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TVenda_devol::Button2Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    ImprimePedidoDaNota(*PrintFast1, v);
}

void TVenda_devol::BitBtn1Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    EmiteReceita(this, *PrintFast1, v, OpcoesReceita{});
}

void TVenda_devol::BitBtn2Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    ImprimeCarne(*PrintFast1, v);
}

} // namespace notas
