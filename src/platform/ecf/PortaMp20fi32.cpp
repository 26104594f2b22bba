/*
 * Sends each driver call to one of two back ends, chosen by the settings of the port that
 * IniPortaStr stored in porta_. An emulated port is served by its own emulator; a device port goes
 * through formataSerial, which sends the command and splits the reply between variaveis_ and the
 * two return files. IniPortaStr has to come first, and on a device port Le_Variaveis hands back
 * what the latest FormataTX left.
 */
#include "PortaMp20fi32.h"

#include "EmuladoMp20fi32.h"
#include "Emulador.h"
#include "Portas.h"
#include "SerialTransporte.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

namespace ecf {

PortaMp20fi32::PortaMp20fi32(Portas& portas, const QString& pasta)
    : portas_(portas), pasta_(pasta.isEmpty() ? win::programFolder() : pasta) {}

PortaMp20fi32::~PortaMp20fi32() = default;

// Made on the port's first use and then kept, so one emulator answers all later calls for that
// port.
EmuladoMp20fi32& PortaMp20fi32::emulado(const QString& porta) {
    auto& e = emulados_[porta];
    if (!e) e = std::make_unique<EmuladoMp20fi32>(portas_.impressora(porta), pasta_);
    return *e;
}

int PortaMp20fi32::IniPortaStr(const QByteArray& porta) {
    porta_ = nomePorta(porta);
    if (porta_.isEmpty()) return EmuladoMp20fi32::PortaFechada;
    const ConfiguracaoPorta& c = portas_.configuracao(porta_);
    if (!c.erro.isEmpty()) {
        avisa(c.erro);
        return EmuladoMp20fi32::PortaFechada;
    }
    if (c.emulada()) return emulado(porta_).IniPortaStr(porta);
    return portas_.serial(porta_).abre(c.dispositivo, c.velocidade) ? EmuladoMp20fi32::PortaAberta
                                                                    : EmuladoMp20fi32::PortaFechada;
}

int PortaMp20fi32::FormataTX(const QByteArray& comando) {
    variaveis_.clear(); // a failed reading must not pass an earlier one's data for its own
    if (porta_.isEmpty()) return EmuladoMp20fi32::ErroComunicacao;
    if (portas_.configuracao(porta_).emulada()) return emulado(porta_).FormataTX(comando);
    return formataSerial(comando);
}

int PortaMp20fi32::formataSerial(const QByteArray& comando) {
    const ConfiguracaoPorta& c = portas_.configuracao(porta_);
    TransporteSerial& serial = portas_.serial(porta_);
    const int espera = c.esperaMs > 0 ? c.esperaMs : EsperaPadraoMs;
    // What follows the first NUL is not part of the command and must not reach the line: AB, NUL,
    // XY goes out as AB.
    const qsizetype fim = comando.indexOf('\0');
    if (!serial.envia(fim < 0 ? comando : comando.left(fim), espera)) return EmuladoMp20fi32::ErroComunicacao;
    const std::optional<QByteArray> resposta = serial.recebe(QByteArray(1, quadro::Etx), espera);
    if (!resposta) return EmuladoMp20fi32::ErroTempo;

    const qsizetype quebra = resposta->indexOf('\n');
    // An LF marks a reading even at position 0: LF then 123 gives an empty status and 123 as data.
    // Without one, MP20FI.RET is left alone and the whole reply is status.
    if (quebra >= 0) {
        variaveis_ = resposta->mid(quebra + 1);
        if (!win::writeTextFile(pasta_ + QStringLiteral("/MP20FI.RET"), {win::fromWestern(variaveis_)}))
            return EmuladoMp20fi32::ErroComunicacao;
    }
    const QString status = win::fromWestern(quebra < 0 ? *resposta : resposta->left(quebra));
    if (!win::writeTextFile(pasta_ + QStringLiteral("/STATUS.RET"), {status}))
        return EmuladoMp20fi32::ErroComunicacao;
    return EmuladoMp20fi32::Enviado;
}

int PortaMp20fi32::Le_Variaveis(QByteArray& variaveis) {
    if (!porta_.isEmpty() && portas_.configuracao(porta_).emulada())
        return emulado(porta_).Le_Variaveis(variaveis);
    // Blank-filled to the caller's buffer, as the library hands its data.
    const qsizetype n = std::min(variaveis_.size(), variaveis.size());
    // The caller's size never changes: 3 bytes of data in a buffer of 8 are followed by 5 blanks,
    // and 10 bytes are cut to 8.
    variaveis.fill(' ');
    variaveis.replace(0, n, variaveis_.left(n));
    return 1;
}

} // namespace ecf
