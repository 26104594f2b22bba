#include "BibliotecasPrograma.h"

#include "EmuladoConjunto.h"

#include <optional>

namespace ecf {

namespace {

std::optional<Bibliotecas>& definidas() {
    static std::optional<Bibliotecas> b;
    return b;
}

} // namespace

Bibliotecas BibliotecasDoPrograma() {
    if (definidas()) return *definidas();
    // No printer hardware or makers' libraries here: the program prints on the emulated printer of COM1.
    static BibliotecasEmuladas proprias;
    return proprias.conjunto();
}

void DefineBibliotecasDoPrograma(const Bibliotecas& bibliotecas) {
    if (bibliotecas.bemafi32)
        definidas() = bibliotecas;
    else
        definidas().reset();
}

} // namespace ecf
