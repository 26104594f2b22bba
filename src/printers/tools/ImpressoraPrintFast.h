#pragma once
// The text printer the selection screens' text reports print on: the text printer component set up from
// the parameters.
#include "reports/ImpressoraTexto.h"

namespace printers {
class TPrintFast;
}

namespace printer_tools {

std::unique_ptr<reports::ImpressoraTexto> CriaImpressoraPrintFast(QWidget* owner);
// The component beneath one of those printers (its preview and output); null for any other printer.
printers::TPrintFast* PrintFastDe(reports::ImpressoraTexto* impressora);

} // namespace printer_tools
