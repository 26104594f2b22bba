#pragma once
// Mp20fi32 routed by the port IniPortaStr names: to that port's emulated printer, or to the serial device
// Portas.ini gives it. Over a device the command string goes out as it came, then ETX; the reply is
//   status [LF data] ETX
// status: the first line of STATUS.RET (empty when the printer took the command); data, only after a
// reading: the first line of MP20FI.RET. Both files are written here as the component reads them.
// No reply within the wait (default 5 s) is the library's ErroTempo.
#include "Mp20fi32.h"

#include <QString>

#include <map>
#include <memory>

namespace ecf {

class EmuladoMp20fi32;
class Portas;

class PortaMp20fi32 : public Mp20fi32 {
public:
    static constexpr int EsperaPadraoMs = 5000;

    // Not owned. `pasta` holds STATUS.RET and MP20FI.RET; empty: the program's folder.
    explicit PortaMp20fi32(Portas& portas, const QString& pasta = {});
    ~PortaMp20fi32() override;

    int IniPortaStr(const QByteArray& porta) override;
    int FormataTX(const QByteArray& comando) override;
    int Le_Variaveis(QByteArray& variaveis) override;

private:
    EmuladoMp20fi32& emulado(const QString& porta);
    int formataSerial(const QByteArray& comando);

    Portas& portas_;
    QString pasta_;
    QString porta_; // named by the last IniPortaStr
    std::map<QString, std::unique_ptr<EmuladoMp20fi32>> emulados_;
    QByteArray variaveis_; // the data of the last reading over a device
};

} // namespace ecf
