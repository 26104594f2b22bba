#include "BibliotecasPrograma.h"

#include "EmuladoConjunto.h"
#include "PortaMp20fi32.h"
#include "PortaSerialMFD.h"
#include "PortaSersweda.h"
#include "Portas.h"

#include <optional>

namespace ecf {

namespace {

std::optional<Bibliotecas>& definidas() {
    static std::optional<Bibliotecas> b;
    return b;
}

// No makers' libraries here: every library prints on the emulated printer of the port the installation
// chose (COM1 until told), except those of the models that speak command strings over a port, which reach
// what Portas.ini chooses for the port they name. Two objects on one port share its state file.
struct Proprias {
    Bibliotecas conjunto() {
        Bibliotecas b = emuladas.conjunto(true);
        b.mp20fi32 = &mp20fi32;
        b.sersweda = &sersweda;
        b.serialMFD = &serialMFD;
        return b;
    }

    BibliotecasEmuladas emuladas;
    Portas portas;
    PortaMp20fi32 mp20fi32{portas};
    PortaSersweda sersweda{portas};
    PortaSerialMFD serialMFD{portas};
};

} // namespace

Bibliotecas BibliotecasDoPrograma() {
    if (definidas()) return *definidas();
    static Proprias proprias;
    return proprias.conjunto();
}

void DefineBibliotecasDoPrograma(const Bibliotecas& bibliotecas) {
    if (bibliotecas.bemafi32)
        definidas() = bibliotecas;
    else
        definidas().reset();
}

} // namespace ecf
