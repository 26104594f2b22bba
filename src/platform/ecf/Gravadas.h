#pragma once
// Every driver library as a recording stand-in, logging into one recorder, and the set a component takes.
#include "Bemafi32.h"
#include "Bibliotecas.h"
#include "Convecf.h"
#include "Daruma32.h"
#include "Dll2Efc3.h"
#include "Dll32phi.h"
#include "Dll32phiNova.h"
#include "DllG2.h"
#include "Elgin.h"
#include "Fs345_32.h"
#include "Imp32.h"
#include "InterfaceEpson.h"
#include "Mp20fi32.h"
#include "SerialMFD.h"
#include "Sersweda.h"

namespace ecf {

class BibliotecasGravadas {
public:
    // The deleted copy constructor below suppresses the implicit default one, so it is asked for
    // here.
    BibliotecasGravadas() = default;
    BibliotecasGravadas(const BibliotecasGravadas&) = delete;
    BibliotecasGravadas& operator=(const BibliotecasGravadas&) = delete;

    Bibliotecas conjunto() {
        Bibliotecas b;
        b.bemafi32 = &bemafi32G;
        b.mp20fi32 = &mp20fi32G;
        b.daruma32 = &daruma32G;
        b.elgin = &elginG;
        b.interfaceEpson = &interfaceEpsonG;
        b.sersweda = &serswedaG;
        b.dll32phi = &dll32phiG;
        b.dll32phiNova = &dll32phiNovaG;
        b.dll2efc3 = &dll2efc3G;
        b.fs345_32 = &fs345_32G;
        b.dllg2 = &dllg2G;
        b.convecf = &convecfG;
        b.serialMFD = &serialMFDG;
        b.imp32 = &imp32G;
        return b;
    }

    Gravador gravador;
    Bemafi32Gravado bemafi32G{gravador};
    Mp20fi32Gravado mp20fi32G{gravador};
    Daruma32Gravado daruma32G{gravador};
    ElginGravado elginG{gravador};
    InterfaceEpsonGravado interfaceEpsonG{gravador};
    SerswedaGravado serswedaG{gravador};
    Dll32phiGravado dll32phiG{gravador};
    Dll32phiNovaGravado dll32phiNovaG{gravador};
    Dll2Efc3Gravado dll2efc3G{gravador};
    Fs345_32Gravado fs345_32G{gravador};
    DllG2Gravado dllg2G{gravador};
    ConvecfGravado convecfG{gravador};
    SerialMFDGravado serialMFDG{gravador};
    Imp32Gravado imp32G{gravador};
};

} // namespace ecf
