#pragma once
// SERSWEDA routed by the port ordinal 1 opens: to that port's emulated printer, or to the serial device
// Portas.ini gives it. Over a device ordinal 2's command goes out as it came, then ETX; the reply is the
// printer's reply text followed by ETX. A failed link is answered in the family's refusal form, as
// EmuladoSersweda::recusaLigacao gives it: no reply within the wait (Espera, else ordinal 1's time in
// seconds) is the time-out, a device that went away the printer off line, a port not open its own.
#include "Sersweda.h"

#include <QString>

#include <map>
#include <memory>

namespace ecf {

class EmuladoSersweda;
class Portas;

class PortaSersweda : public Sersweda {
public:
    static constexpr int EsperaPadraoMs = 5000;

    explicit PortaSersweda(Portas& portas); // not owned
    ~PortaSersweda() override;

    int Ordinal1(int porta, int tempo) override;
    QByteArray Ordinal2(const QByteArray& comando) override;
    int Ordinal3(int porta) override;

private:
    EmuladoSersweda& emulado(const QString& porta);

    Portas& portas_;
    QString porta_; // opened by the last ordinal 1
    int esperaMs_ = EsperaPadraoMs;
    std::map<QString, std::unique_ptr<EmuladoSersweda>> emulados_;
};

} // namespace ecf
