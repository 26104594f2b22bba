/*
 * Opens a port, exchanges one command for one reply, and closes a port, on the emulator or on the
 * device link. Ordinal1 stores the port and the wait that Ordinal2 uses, so it has to run first.
 * Ordinal2 returns either the reply text or a refusal text made by recusaLigacao, while Ordinal3
 * works on the port it is given, whichever was opened last.
 */
#include "PortaSersweda.h"

#include "EmuladoSersweda.h"
#include "Emulador.h"
#include "Portas.h"
#include "SerialTransporte.h"

namespace ecf {

PortaSersweda::PortaSersweda(Portas& portas) : portas_(portas) {}

PortaSersweda::~PortaSersweda() = default;

EmuladoSersweda& PortaSersweda::emulado(const QString& porta) {
    auto& e = emulados_[porta];
    if (!e) e = std::make_unique<EmuladoSersweda>(portas_.impressora(porta));
    return *e;
}

int PortaSersweda::Ordinal1(int porta, int tempo) {
    porta_ = nomePorta(porta);
    if (porta_.isEmpty()) return EmuladoSersweda::Falhou;
    const ConfiguracaoPorta& c = portas_.configuracao(porta_);
    if (!c.erro.isEmpty()) {
        avisa(c.erro);
        return EmuladoSersweda::Falhou;
    }
    if (c.emulada()) return emulado(porta_).Ordinal1(porta, tempo);
    // Espera, then the caller's seconds, then the default: without Espera, a tempo of 2 gives 2000
    // ms and a tempo of 0 gives 5000.
    esperaMs_ = c.esperaMs > 0 ? c.esperaMs : tempo > 0 ? tempo * 1000 : EsperaPadraoMs;
    return portas_.serial(porta_).abre(c.dispositivo, c.velocidade) ? EmuladoSersweda::Ok
                                                                    : EmuladoSersweda::Falhou;
}

QByteArray PortaSersweda::Ordinal2(const QByteArray& comando) {
    using Ligacao = EmuladoSersweda::Ligacao;
    if (porta_.isEmpty()) return EmuladoSersweda::recusaLigacao(Ligacao::PortaFechada);
    if (portas_.configuracao(porta_).emulada()) return emulado(porta_).Ordinal2(comando);
    TransporteSerial& serial = portas_.serial(porta_);
    // Ordinal3 does not clear porta_, so the link itself has to be asked whether it is still open.
    if (!serial.aberto()) return EmuladoSersweda::recusaLigacao(Ligacao::PortaFechada);
    // A link the transport closed on the way failed; one still open only went unanswered.
    const auto falha = [&serial] {
        return EmuladoSersweda::recusaLigacao(serial.aberto() ? Ligacao::TempoEsgotado
                                                              : Ligacao::ForaDeLinha);
    };
    // Only the bytes before the first NUL are the command.
    const qsizetype fim = comando.indexOf('\0');
    if (!serial.envia(fim < 0 ? comando : comando.left(fim), esperaMs_)) return falha();
    const std::optional<QByteArray> resposta = serial.recebe(QByteArray(1, quadro::Etx), esperaMs_);
    return resposta ? *resposta : falha();
}

int PortaSersweda::Ordinal3(int porta) {
    const QString nome = nomePorta(porta);
    if (nome.isEmpty()) return EmuladoSersweda::Ok;
    // The emulator is looked up with find, not through emulado(), so closing a port that was never
    // opened does not create one.
    if (!portas_.configuracao(nome).emulada())
        portas_.serial(nome).fecha();
    else if (const auto it = emulados_.find(nome); it != emulados_.end())
        return it->second->Ordinal3(porta);
    return EmuladoSersweda::Ok;
}

} // namespace ecf
