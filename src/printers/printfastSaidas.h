#pragma once
// Where the text printer's outputs go on this machine. Each output name ("LPT1".."LPT9", "COM1".."COM4",
// and "PRN", the default printer) maps in valdora.ini to a file under the root (the default), a device,
// or a raw job to a print queue:
//   [SaidaLPT1]
//   Tipo=Arquivo        Arquivo, Dispositivo or Fila
//   Destino=...         the file (default <root>/saidas/LPT1.prn), the device, or the queue (empty: the
//                       default queue)
//   Velocidade=9600     bits per second of a COM port's device
// A name outside this list is never opened: it is not a path.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace printers {

enum class TipoSaida { Arquivo, Dispositivo, Fila };

struct DestinoSaida {
    QString nome; // "LPT1", "COM2", "PRN"
    TipoSaida tipo = TipoSaida::Arquivo;
    QString destino; // host path of the file or device; queue name
    int velocidade = 9600;
    bool padrao = false; // no setting names it: the default file under <root>/saidas
};

// A file name as the program's texts give it: a Windows path ("c:\\Rel.txt") lands under the root, an
// absolute path stays, a relative one is taken from the root.
QString CaminhoLocal(const QString& nome);

// The output name of a text ("lpt1", " LPT1: ", "Com2"): "LPT1", "COM2", "PRN"; empty when the text names
// no output.
QString NomeSaida(const QString& texto);

// The mapping of an output name as the settings give it; false with a message for the user when the name
// is not an output or its settings are wrong.
bool DestinoDaSaida(const QString& texto, DestinoSaida* destino, QString* erro);

// The print queues of the system (CUPS), as its lpstat lists them, else as Qt's print support finds them.
QStringList FilasDeImpressao();
// Maps an output to its default file (`tipo` Arquivo) or to a queue (`tipo` Fila; an empty `fila` is the
// system's default queue), through the settings. False with the message for the user when they cannot
// be written.
bool LigaSaida(const QString& nome, TipoSaida tipo, const QString& fila, QString* erro);

// The status byte of a parallel port mapped to a device, in the form of the PC's printer service (bit 7
// not busy, 6 acknowledge, 5 paper out, 4 selected, 3 error); nothing when the output is not a parallel
// port's device or the device gives no status (a file, a queue, a device without the parallel interface).
std::optional<int> StatusParalela(const QString& nome);
// Tests read the status from their own source; nullptr restores the device's.
using LeitorStatus = std::function<std::optional<int>(const QString& dispositivo)>;
void SetLeitorStatus(LeitorStatus leitor);

// One job to an output: opened, written piece by piece (each piece reaches the output at once, except on
// a queue, which gets the whole job when it is closed), closed.
class SaidaImpressora {
public:
    SaidaImpressora();
    ~SaidaImpressora();
    SaidaImpressora(const SaidaImpressora&) = delete;
    SaidaImpressora& operator=(const SaidaImpressora&) = delete;

    // False, with "Não foi possível abrir <output>: <reason>", when it cannot be opened.
    bool Abre(const QString& nome, QString* erro);
    bool Aberta() const;
    bool Escreve(const QByteArray& bytes, QString* erro);
    // Ends the job; a queue's job is handed to the print system here.
    bool Fecha(QString* erro);

private:
    struct Estado;
    std::unique_ptr<Estado> d_;
};

} // namespace printers
