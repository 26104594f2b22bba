#pragma once
// The text printer the selection screens' text reports print on: the text printer component set up from
// the parameters.
#include "reports/ImpressoraTexto.h"

namespace printer_tools {

std::unique_ptr<reports::ImpressoraTexto> CriaImpressoraPrintFast(QWidget* owner);

} // namespace printer_tools
