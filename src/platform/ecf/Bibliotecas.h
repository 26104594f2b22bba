#pragma once
// The fiscal printer makers' driver libraries, one interface each, and the set a component is handed.
// Texts cross these interfaces as bytes in the Western code page, as the libraries take them.
#include <functional>
#include <optional>

namespace ecf {

class Bemafi32;
class Mp20fi32;
class Daruma32;
class Elgin;
class InterfaceEpson;
class Sersweda;
class Dll32phi;
class Dll32phiNova;
class Dll2Efc3;
class Fs345_32;
class DllG2;
class Convecf;
class SerialMFD;
class Imp32;

// Not owned: whoever builds the set keeps the libraries alive as long as the component that uses them.
struct Bibliotecas {
    Bemafi32* bemafi32 = nullptr;
    Mp20fi32* mp20fi32 = nullptr;
    Daruma32* daruma32 = nullptr;
    Elgin* elgin = nullptr;
    InterfaceEpson* interfaceEpson = nullptr;
    Sersweda* sersweda = nullptr;
    Dll32phi* dll32phi = nullptr;
    Dll32phiNova* dll32phiNova = nullptr;
    Dll2Efc3* dll2efc3 = nullptr;
    Fs345_32* fs345_32 = nullptr;
    DllG2* dllg2 = nullptr;
    Convecf* convecf = nullptr;
    SerialMFD* serialMFD = nullptr;
    Imp32* imp32 = nullptr;
    // The libraries whose calls name no port (BEMAFI32, Daruma32, Elgin, InterfaceEpson, CONVECF...) reach
    // the printer their own settings name; told here the port the installation chose (0 = COM1...), so the
    // printer of that port is the one they drive. Empty: they keep their own.
    std::function<void(int porta)> portaConfigurada;
    // How the printer these libraries drive values items (true: rounded half up, false: cut to the cent);
    // empty, or nothing returned, when it cannot be told.
    std::function<std::optional<bool>()> arredondamento;
};

} // namespace ecf
