#pragma once
// A serial device as the command-string libraries use it: a command goes out as bytes followed by ETX, and
// a reply comes back as bytes up to a terminator of the family, within a wait. Commands and replies are
// texts in the Western code page and never carry ETX or EOT themselves.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSerialPort;

namespace ecf {

namespace quadro {
constexpr char Etx = 3; // ends a command, and a reply (an ST120 packet)
constexpr char Eot = 4; // ends the packets of an ST120 reply
// A reply longer than this is taken as noise on the line.
constexpr int MaximoResposta = 64 * 1024;
} // namespace quadro

class TransporteSerial {
public:
    TransporteSerial();
    ~TransporteSerial();
    TransporteSerial(const TransporteSerial&) = delete;
    TransporteSerial& operator=(const TransporteSerial&) = delete;

    // Raw, 8 data bits, no parity, one stop bit. False, with erro(), when the device cannot be opened; a
    // link already open stays as it is.
    bool abre(const QString& dispositivo, int velocidade);
    void fecha();
    bool aberto() const;
    QString erro() const;

    // Drops whatever arrived unasked, then writes the command and ETX. False when the device does not
    // take it within the wait.
    bool envia(const QByteArray& comando, int esperaMs);
    // The bytes before the first of `terminadores`, which goes to *fim. Nothing when the wait runs out
    // first, the reply grows past quadro::MaximoResposta or the link fails. A link that fails (not one
    // merely silent) is closed, here and in envia.
    std::optional<QByteArray> recebe(const QByteArray& terminadores, int esperaMs, char* fim = nullptr);

private:
    // The last wait ended with the time, not with a fault of the link.
    bool semResposta() const;
    void perdeLigacao();

    std::unique_ptr<QSerialPort> porta_;
    QByteArray pendente_; // read past the last reply's terminator
    QString erro_;
};

} // namespace ecf
