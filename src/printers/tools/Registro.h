#pragma once
// The printer tools' screens and the mapa's table, registered at start.

namespace printer_tools {

void RegistraFerramentasImpressora();

} // namespace printer_tools
