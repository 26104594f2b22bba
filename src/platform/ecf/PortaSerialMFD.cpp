/*
 * Carries the four serial calls to the open port's emulator or to its device link. On a device,
 * ECFWriteSerial sends a command and clears fimResposta_, and ECFReadSerial then takes one packet
 * per call until EOT or a time-out sets it again. While that flag is set, reads return at once
 * instead of waiting on the line. Opening has to come first, since porta_ selects the back end for
 * the other calls.
 */
#include "PortaSerialMFD.h"

#include "EmuladoSerialMFD.h"
#include "Emulador.h"
#include "Portas.h"
#include "SerialTransporte.h"

#include <utility>

namespace ecf {

namespace {

// Largest packet accepted from a device, even when the caller offers more room.
constexpr int kMaximoPacote = 1200;

} // namespace

PortaSerialMFD::PortaSerialMFD(Portas& portas) : portas_(portas) {}

PortaSerialMFD::~PortaSerialMFD() = default;

EmuladoSerialMFD& PortaSerialMFD::emulado(const QString& porta) {
    auto& e = emulados_[porta];
    if (!e) e = std::make_unique<EmuladoSerialMFD>(portas_.impressora(porta));
    return *e;
}

bool PortaSerialMFD::emulada() const {
    return portas_.configuracao(porta_).emulada();
}

int PortaSerialMFD::ECFOpenSerial(int porta, int velocidade, int tempo, int tentativas, int controle,
                                  const QByteArray& canal) {
    porta_ = nomePorta(porta);
    fimResposta_ = true;
    if (porta_.isEmpty()) return EmuladoSerialMFD::Falha;
    const ConfiguracaoPorta& c = portas_.configuracao(porta_);
    if (!c.erro.isEmpty()) {
        avisa(c.erro);
        return EmuladoSerialMFD::Falha;
    }
    if (c.emulada())
        return emulado(porta_).ECFOpenSerial(porta, velocidade, tempo, tentativas, controle, canal);
    // The port's own setting wins, then the caller's seconds, then the default: with no Espera, a
    // tempo of 3 waits 3000 ms and a tempo of 0 waits 10000.
    esperaMs_ = c.esperaMs > 0 ? c.esperaMs : tempo > 0 ? tempo * 1000 : EsperaPadraoMs;
    return portas_.serial(porta_).abre(c.dispositivo, c.velocidade) ? EmuladoSerialMFD::Ok
                                                                    : EmuladoSerialMFD::Falha;
}

int PortaSerialMFD::ECFCloseSerial() {
    // Cleared before anything else, so reads and writes after a close are refused, and a second
    // close finds no port and returns Ok.
    const QString porta = std::exchange(porta_, QString());
    fimResposta_ = true;
    if (porta.isEmpty()) return EmuladoSerialMFD::Ok;
    if (portas_.configuracao(porta).emulada()) return emulado(porta).ECFCloseSerial();
    portas_.serial(porta).fecha();
    return EmuladoSerialMFD::Ok;
}

int PortaSerialMFD::ECFWriteSerial(const QByteArray& comando, int tamanho, const QByteArray& canal) {
    if (porta_.isEmpty()) return EmuladoSerialMFD::Falha;
    if (emulada()) return emulado(porta_).ECFWriteSerial(comando, tamanho, canal);
    if (tamanho < 0) return EmuladoSerialMFD::Falha;
    // Lowered only once the send succeeds; after a failed one no reply is due, and a read must not
    // wait for it.
    fimResposta_ = true;
    if (!portas_.serial(porta_).envia(comando.left(tamanho), esperaMs_)) return EmuladoSerialMFD::Falha;
    fimResposta_ = false;
    return EmuladoSerialMFD::Ok;
}

int PortaSerialMFD::ECFReadSerial(QByteArray& pacote, int tamanho, const QByteArray& canal) {
    if (porta_.isEmpty()) return EmuladoSerialMFD::NadaALer;
    if (emulada()) return emulado(porta_).ECFReadSerial(pacote, tamanho, canal);
    if (fimResposta_) return EmuladoSerialMFD::NadaALer;
    char fim = 0;
    const std::optional<QByteArray> lido =
        portas_.serial(porta_).recebe(QByteArray(1, quadro::Etx) + quadro::Eot, esperaMs_, &fim);
    if (!lido) {
        fimResposta_ = true;
        return EmuladoSerialMFD::Falha;
    }
    if (fim == quadro::Eot) {
        fimResposta_ = true;
        return EmuladoSerialMFD::NadaALer;
    }
    // An oversized packet is reported, not cut. fimResposta_ stays false, so the next call goes on
    // to the following packet.
    if (lido->size() > tamanho || lido->size() > kMaximoPacote) return EmuladoSerialMFD::Excedido;
    if (pacote.size() < tamanho) pacote.resize(tamanho);
    // Zeroes the whole buffer so nothing of a longer earlier packet remains; the returned length
    // tells where this one ends.
    pacote.fill('\0');
    pacote.replace(0, lido->size(), *lido);
    return int(lido->size());
}

} // namespace ecf
