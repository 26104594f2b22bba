#pragma once
// The set of driver libraries a component is handed when the printer is our emulated one: one printer per
// port and every library over it.
#include "Bibliotecas.h"
#include "EmuladoBemafi32.h"
#include "EmuladoConvecf.h"
#include "EmuladoDaruma32.h"
#include "EmuladoDll2Efc3.h"
#include "EmuladoDll32phi.h"
#include "EmuladoDll32phiNova.h"
#include "EmuladoDllG2.h"
#include "EmuladoElgin.h"
#include "EmuladoFs345_32.h"
#include "EmuladoImp32.h"
#include "EmuladoInterfaceEpson.h"
#include "EmuladoMp20fi32.h"
#include "EmuladoSerialMFD.h"
#include "EmuladoSersweda.h"
#include "Emulador.h"

namespace ecf {

class BibliotecasEmuladas {
public:
    explicit BibliotecasEmuladas(const QString& porta = QStringLiteral("COM1")) : impressora(porta) {}
    BibliotecasEmuladas(const BibliotecasEmuladas&) = delete;
    BibliotecasEmuladas& operator=(const BibliotecasEmuladas&) = delete;

    // seguePorta: the printer follows the port the component is told (Bibliotecas::portaConfigurada), as
    // the program's own set does; otherwise it stays on the port it was made for.
    Bibliotecas conjunto(bool seguePorta = false) {
        Bibliotecas b;
        if (seguePorta)
            b.portaConfigurada = [this](int porta) {
                if (porta >= 0) impressora.trocaPorta(QStringLiteral("COM") + QString::number(porta + 1));
            };
        b.arredondamento = [this] { return ArredondamentoDaImpressora(impressora); };
        b.bemafi32 = &bemafi32;
        b.daruma32 = &daruma32;
        b.elgin = &elgin;
        b.dllg2 = &dllg2;
        b.convecf = &convecf;
        b.dll2efc3 = &dll2efc3;
        b.imp32 = &imp32;
        b.interfaceEpson = &interfaceEpson;
        b.mp20fi32 = &mp20fi32;
        b.sersweda = &sersweda;
        b.serialMFD = &serialMFD;
        b.dll32phi = &dll32phi;
        b.dll32phiNova = &dll32phiNova;
        b.fs345_32 = &fs345_32;
        return b;
    }

    ImpressoraEmulada impressora;
    EmuladoBemafi32 bemafi32{impressora};
    EmuladoDaruma32 daruma32{impressora};
    EmuladoElgin elgin{impressora};
    EmuladoDllG2 dllg2{impressora};
    EmuladoConvecf convecf{impressora};
    EmuladoDll2Efc3 dll2efc3{impressora};
    EmuladoImp32 imp32{impressora};
    EmuladoInterfaceEpson interfaceEpson{impressora};
    EmuladoMp20fi32 mp20fi32{impressora};
    EmuladoSersweda sersweda{impressora};
    EmuladoSerialMFD serialMFD{impressora};
    EmuladoDll32phi dll32phi{impressora};
    EmuladoDll32phiNova dll32phiNova{impressora, dll32phi};
    EmuladoFs345_32 fs345_32{impressora};
};

} // namespace ecf
