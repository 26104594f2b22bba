#pragma once
// SerialMFD over the emulated printer (Sweda ST120): a command "*NN|field|..." is written, and its answer
// read back one packet per ECFReadSerial, until -3 says there is nothing more:
//   STX NN "+" "0000"                   carried out
//   STX NN "-" and 4 digits             refused with that return code
//   STX "34" letter, 4-digit index, data  a register block of command 34, before its final packet
// Register blocks kept: A4 (54 bytes: date ddmmyyyy, time hhnnss, CRZ 6, grand total in cents 12, COO 6,
// coupons of the day 6, 10 blanks), B4 (20 payment-form names of 21 bytes, zero-filled), D4 (15 rates in
// hundredths, 4 digits each) and L1 (subtotal, total, paid and still due in cents, 14 digits each, then
// 21 blanks).
#include "SerialMFD.h"

#include <QList>
#include <QString>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoSerialMFD : public SerialMFD {
public:
    // Answers of the library.
    static constexpr int Ok = 0;
    static constexpr int Falha = -1;
    static constexpr int Excedido = -2;
    static constexpr int NadaALer = -3;

    explicit EmuladoSerialMFD(ImpressoraEmulada& ecf); // not owned

    // Fails only when the port itself will not open; a printer off line or slow is met by the commands.
    int ECFOpenSerial(int porta, int velocidade, int tempo, int tentativas, int controle,
                      const QByteArray& canal) override;
    int ECFCloseSerial() override;
    // Carries the command out at once; its packets wait for ECFReadSerial. A printer off line fails the
    // write; one that times out takes the command and never answers: the first read after it is the
    // communication failure (Falha), the next ones NadaALer.
    int ECFWriteSerial(const QByteArray& comando, int tamanho, const QByteArray& canal) override;
    int ECFReadSerial(QByteArray& pacote, int tamanho, const QByteArray& canal) override;

    bool portaAberta() const { return aberta_; }

    // The ST120 return code of a refusal, 4 digits.
    static QString codigoRetorno(const Resultado& r, const QString& numero);

private:
    // The command's final packet (and, for a read, its data packet); a command without answer queues none.
    void executa(const QString& numero, const QStringList& campos);
    void responde(const QString& numero, const Resultado& r);
    void recusa(const QString& numero, const char* codigo);
    bool bloco(const QString& nome, QByteArray* dados) const;
    QString forma(const QString& indice) const;

    ImpressoraEmulada& ecf_;
    QList<QByteArray> pacotes_;
    bool semLinha_ = false;
    bool aberta_ = false;
    bool esgotado_ = false; // the last command timed out and its failure is still to be read
};

} // namespace ecf
