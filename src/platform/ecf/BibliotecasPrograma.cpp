#include "BibliotecasPrograma.h"

#include "Gravadas.h"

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
    static BibliotecasGravadas proprias;
    return proprias.conjunto();
}

void DefineBibliotecasDoPrograma(const Bibliotecas& bibliotecas) {
    if (bibliotecas.bemafi32)
        definidas() = bibliotecas;
    else
        definidas().reset();
}

} // namespace ecf
