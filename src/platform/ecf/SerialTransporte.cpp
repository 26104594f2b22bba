/*
 * Exchanges commands and replies over one serial port, blocking the caller for at most the wait it
 * passes. A caller opens the link, sends a command, then reads up to a terminator; bytes read past
 * that terminator stay in pendente_ for the next read and are dropped by the next send. Silence
 * leaves the link open, while a fault closes it, so the caller has to open it again.
 */
#include "SerialTransporte.h"

#include <QDeadlineTimer>
#include <QSerialPort>

namespace ecf {

// Defined here because the header only forward-declares QSerialPort, and unique_ptr needs the
// complete type to destroy it.
TransporteSerial::TransporteSerial() = default;
TransporteSerial::~TransporteSerial() = default;

bool TransporteSerial::abre(const QString& dispositivo, int velocidade) {
    if (aberto()) return true;
    pendente_.clear();
    auto porta = std::make_unique<QSerialPort>();
    porta->setPortName(dispositivo);
    if (!porta->open(QIODevice::ReadWrite)) {
        erro_ = QStringLiteral("%1: %2").arg(dispositivo, porta->errorString());
        return false;
    }
    // A speed the device does not take is a device that cannot be used.
    if (!porta->setBaudRate(velocidade) || !porta->setDataBits(QSerialPort::Data8) ||
        !porta->setParity(QSerialPort::NoParity) || !porta->setStopBits(QSerialPort::OneStop) ||
        !porta->setFlowControl(QSerialPort::NoFlowControl)) {
        erro_ = QStringLiteral("%1: %2").arg(dispositivo, porta->errorString());
        return false;
    }
    erro_.clear();
    // The port becomes the member only once every setting was accepted; on the earlier returns the
    // local pointer closes it, so aberto() stays false.
    porta_ = std::move(porta);
    return true;
}

void TransporteSerial::fecha() {
    porta_.reset();
    pendente_.clear();
}

bool TransporteSerial::aberto() const {
    return porta_ && porta_->isOpen();
}

QString TransporteSerial::erro() const {
    return erro_;
}

bool TransporteSerial::envia(const QByteArray& comando, int esperaMs) {
    if (!aberto()) return false;
    // A late reply to a command that timed out must not pass for this one's.
    porta_->clear(QSerialPort::Input);
    porta_->readAll();
    pendente_.clear();
    const QByteArray enviado = comando + quadro::Etx;
    if (porta_->write(enviado) != enviado.size()) {
        perdeLigacao();
        return false;
    }
    // One deadline covers the whole write: with a wait of 500 ms, a first pass that takes 200
    // leaves 300 for the next.
    const QDeadlineTimer prazo(esperaMs);
    while (porta_->bytesToWrite() > 0) {
        // semResposta() judges by the port's last error, so an old one must be gone before the
        // wait or a mere timeout would look like a fault.
        porta_->clearError();
        if (!porta_->waitForBytesWritten(int(prazo.remainingTime()))) {
            if (semResposta())
                erro_ = QStringLiteral("o dispositivo não recebe");
            else
                perdeLigacao();
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> TransporteSerial::recebe(const QByteArray& terminadores, int esperaMs, char* fim) {
    if (!aberto()) return std::nullopt;
    const QDeadlineTimer prazo(esperaMs);
    for (;;) {
        // Searching comes before the deadline check, so a reply completed by the last read still
        // counts. With ETX as terminator, "OK", ETX, "AB" returns "OK" and keeps "AB" for the next
        // call.
        for (qsizetype i = 0; i < pendente_.size(); ++i) {
            if (!terminadores.contains(pendente_.at(i))) continue;
            if (fim) *fim = pendente_.at(i);
            const QByteArray resposta = pendente_.left(i);
            pendente_.remove(0, i + 1);
            return resposta;
        }
        if (pendente_.size() > quadro::MaximoResposta) {
            erro_ = QStringLiteral("resposta longa demais");
            pendente_.clear();
            return std::nullopt;
        }
        if (prazo.hasExpired()) break;
        porta_->clearError();
        if (porta_->bytesAvailable() == 0 && !porta_->waitForReadyRead(int(prazo.remainingTime()))) {
            if (!semResposta()) {
                pendente_.clear();
                perdeLigacao();
                return std::nullopt;
            }
            break;
        }
        pendente_ += porta_->readAll();
    }
    // A partial reply is dropped too, or its bytes would head the next one.
    pendente_.clear();
    erro_ = QStringLiteral("sem resposta");
    return std::nullopt;
}

bool TransporteSerial::semResposta() const {
    return porta_->error() == QSerialPort::NoError || porta_->error() == QSerialPort::TimeoutError;
}

// A device that failed (unplugged, say) is closed, so that the next opening tries it afresh.
void TransporteSerial::perdeLigacao() {
    // The text is taken first because fecha() destroys the port that holds it.
    erro_ = porta_->errorString();
    fecha();
}

} // namespace ecf
