#pragma once
// SerialMFD routed by the port ECFOpenSerial opens: to that port's emulated printer, or to the serial
// device Portas.ini gives it. Over a device the command "*NN|..." goes out as it came, then ETX; the reply
// is each packet (STX, command number, status, ...) followed by ETX, and EOT after the command's last one;
// a printer that does not answer sends nothing. ECFReadSerial gives one packet per call and -3 once EOT
// has come. No packet within the wait (Espera, else ECFOpenSerial's time in seconds) is -1, the
// communication failure, and what follows it -3 until the next command.
#include "SerialMFD.h"

#include <QString>

#include <map>
#include <memory>

namespace ecf {

class EmuladoSerialMFD;
class Portas;

class PortaSerialMFD : public SerialMFD {
public:
    static constexpr int EsperaPadraoMs = 10000;

    explicit PortaSerialMFD(Portas& portas); // not owned
    ~PortaSerialMFD() override;

    int ECFOpenSerial(int porta, int velocidade, int tempo, int tentativas, int controle,
                      const QByteArray& canal) override;
    int ECFCloseSerial() override;
    int ECFWriteSerial(const QByteArray& comando, int tamanho, const QByteArray& canal) override;
    int ECFReadSerial(QByteArray& pacote, int tamanho, const QByteArray& canal) override;

private:
    EmuladoSerialMFD& emulado(const QString& porta);
    bool emulada() const;

    Portas& portas_;
    QString porta_; // opened by the last ECFOpenSerial, until ECFCloseSerial
    int esperaMs_ = EsperaPadraoMs;
    bool fimResposta_ = true; // the command's packets are all read (or will never come)
    std::map<QString, std::unique_ptr<EmuladoSerialMFD>> emulados_;
};

} // namespace ecf
