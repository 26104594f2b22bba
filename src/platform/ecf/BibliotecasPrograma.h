#pragma once
// The driver libraries the program's fiscal printer component is handed.
#include "Bibliotecas.h"

namespace ecf {

// The program's set, made on first use and kept until the program ends.
Bibliotecas BibliotecasDoPrograma();
// Puts another set in its place (tests); an empty set restores the program's own.
void DefineBibliotecasDoPrograma(const Bibliotecas& bibliotecas);

} // namespace ecf
