#pragma once
// Which printer each port reaches, for the models that speak command strings over a port (MP-20, older
// Sweda, ST120): the emulated printer of the port, or a serial device. Chosen in
// <root>/c/Sistema/ecf/Portas.ini, one section per port:
//   [COM2]
//   Dispositivo=/dev/ttyUSB0   the device; empty, "Emulada" or no section: the port's emulated printer
//   Velocidade=9600            bits per second (default 9600)
//   Espera=5000                milliseconds to wait for a reply (default: the family's own; at most one
//   minute)
//   Arredondamento=Trunca      the printer's item values: cut to the cent (Trunca) or rounded half up
//                              (Arredonda), as a shop weighing on a Toledo or Filizola scale has its printer
//                              set; absent, the emulated printer takes the shop's mode and a device's is
//                              not known
// A port's settings are read on its first use and kept while the program runs. A file that cannot be read
// or a line that cannot be parsed is an error naming the file and the line: the port does not open.
#include <QString>

#include <map>
#include <memory>

namespace ecf {

class ImpressoraEmulada;
class TransporteSerial;

constexpr int kVelocidadeMaxima = 4000000;
constexpr int kEsperaMaximaMs = 60000;

struct ConfiguracaoPorta {
    QString dispositivo; // empty: the emulated printer
    int velocidade = 9600;
    int esperaMs = 0; // 0: the family's own wait
    bool arredonda = false;
    bool arredondamentoDado = false; // Arredondamento is set
    QString erro;     // the settings could not be read: the port reaches nothing
    bool emulada() const { return erro.isEmpty() && dispositivo.isEmpty(); }
};

QString arquivoPortas();
// "COM2" (any case) -> its section of Portas.ini.
ConfiguracaoPorta configuracaoPorta(const QString& porta);

// "COM" + n for n >= 1; empty otherwise.
QString nomePorta(int numero);
// A port name as the libraries are handed it ("com2", " COM2\0"): "COM2"; empty when it is not one.
QString nomePorta(const QByteArray& texto);

// The ports of the program: each one's settings, its emulated printer and its device link, made on first
// use and shared by the libraries of every family, so two families on one port reach one printer.
class Portas {
public:
    Portas();
    ~Portas();
    Portas(const Portas&) = delete;
    Portas& operator=(const Portas&) = delete;

    const ConfiguracaoPorta& configuracao(const QString& porta);
    ImpressoraEmulada& impressora(const QString& porta);
    // A printer made elsewhere serves the port (not owned; it must outlive this object).
    void usaImpressora(const QString& porta, ImpressoraEmulada& ecf);
    // The port's link to its device, closed until a library opens it.
    TransporteSerial& serial(const QString& porta);

private:
    std::map<QString, ConfiguracaoPorta> configuracoes_;
    std::map<QString, std::unique_ptr<ImpressoraEmulada>> proprias_;
    std::map<QString, ImpressoraEmulada*> impressoras_;
    std::map<QString, std::unique_ptr<TransporteSerial>> seriais_;
};

} // namespace ecf
