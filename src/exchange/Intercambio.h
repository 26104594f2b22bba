#pragma once
// The labels, barcodes and file-exchange screens, registered by their class names at start.

namespace exchange {

void RegistraIntercambio();

} // namespace exchange
