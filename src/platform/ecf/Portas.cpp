/*
 * Reads a port's settings from Portas.ini and keeps, per port name, the settings, the emulated
 * printer and the serial link that the driver families share. configuracaoPorta parses the file
 * for one port and reports a fault through the erro field; Portas calls it once per port and
 * caches the result. Both forms of nomePorta produce the one spelling used as key in the maps, so
 * callers should pass names through them first.
 */
#include "Portas.h"

#include "Emulador.h"
#include "SerialTransporte.h"

#include "platform/win/Paths.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace ecf {

QString arquivoPortas() {
    return win::mapPath(QStringLiteral("c:\\Sistema\\ecf\\Portas.ini"));
}

namespace {

// A value of Portas.ini as a whole number within bounds; nothing when it is not one.
std::optional<int> numeroEntre(const QString& valor, int minimo, int maximo) {
    // Parsed as 64 bits and bounded before narrowing, so 5000000000 is rejected instead of
    // wrapping into some valid int.
    bool ok = false;
    const qlonglong n = valor.toLongLong(&ok);
    if (!ok || n < minimo || n > maximo) return std::nullopt;
    return int(n);
}

// Removes one surrounding pair of quotes. The size test matters for a lone quote, which both
// starts and ends with the character and is returned as it is.
QString semAspas(const QString& valor) {
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
        return valor.mid(1, valor.size() - 2);
    return valor;
}

} // namespace

// Read line by line, so that a fault names its line: a file that cannot be read, or a line that is not a
// section, a comment or a setting, leaves every port closed (the lines after it might belong to any
// section); a setting the port's section cannot use leaves that port closed. Never taken as "emulated": a
// shop with a real printer would print its coupons into a file.
ConfiguracaoPorta configuracaoPorta(const QString& porta) {
    ConfiguracaoPorta c;
    const QString arquivo = arquivoPortas();
    const QString secao = porta.trimmed().toUpper();
    QFile f(arquivo);
    // No file at all is not a fault: the defaults stand, with an empty dispositivo, and the port
    // is emulated.
    if (!f.exists()) return c;
    const auto erro = [&](int linha, const QString& texto) {
        c = ConfiguracaoPorta{};
        c.erro = linha > 0 ? QStringLiteral("Erro em %1, linha %2: %3").arg(arquivo).arg(linha).arg(texto)
                           : QStringLiteral("Erro em %1: %2").arg(arquivo, texto);
        return c;
    };
    if (!f.open(QIODevice::ReadOnly))
        return erro(0, QStringLiteral("não foi possível ler (%1)").arg(f.errorString()));
    const QByteArray bruto = f.readAll();
    // readAll has no failure result of its own and may return only part of the file; cutting the
    // settings short unnoticed could drop a Dispositivo line and turn the port into an emulated
    // one.
    if (f.error() != QFileDevice::NoError)
        return erro(0, QStringLiteral("não foi possível ler (%1)").arg(f.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString conteudo = utf8.decode(bruto);
    if (utf8.hasError()) return erro(0, QStringLiteral("o texto não está em UTF-8"));

    QString atual;
    bool temDispositivo = false, temVelocidade = false, temEspera = false, temArredondamento = false;
    const QStringList linhas = conteudo.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const int numero = i + 1;
        // Trimming also removes the CR of files with CRLF line ends.
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('['))) {
            // The minimum of 3 rejects an empty pair of brackets. A pair holding only a blank
            // passes but leaves atual empty, so the next setting is refused as outside a section.
            if (!linha.endsWith(QLatin1Char(']')) || linha.size() < 3)
                return erro(numero, QStringLiteral("seção malformada: %1").arg(linha));
            atual = linha.mid(1, linha.size() - 2).trimmed().toUpper();
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Covers both a line without an equals sign (-1) and one with nothing before it (0).
        if (igual <= 0) return erro(numero, QStringLiteral("linha não reconhecida: %1").arg(linha));
        if (atual.isEmpty())
            return erro(numero, QStringLiteral("configuração fora de uma seção: %1").arg(linha));
        // Lines of other ports are checked for form only: an unknown key under [COM3] does not
        // close COM2, but a line without an equals sign there does.
        if (atual != secao) continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = semAspas(linha.mid(igual + 1).trimmed()).trimmed();
        // Marks the setting as seen and tells whether it already was. The flags last for the whole
        // file, so a repeat in a second section of the same port is caught too.
        const auto repetida = [&](bool& vista) {
            const bool antes = vista;
            vista = true;
            return antes;
        };
        if (chave.compare(QLatin1String("Dispositivo"), Qt::CaseInsensitive) == 0) {
            if (repetida(temDispositivo)) return erro(numero, QStringLiteral("Dispositivo repetido"));
            c.dispositivo =
                valor.compare(QLatin1String("Emulada"), Qt::CaseInsensitive) == 0 ? QString() : valor;
        } else if (chave.compare(QLatin1String("Velocidade"), Qt::CaseInsensitive) == 0) {
            if (repetida(temVelocidade)) return erro(numero, QStringLiteral("Velocidade repetida"));
            const auto v = numeroEntre(valor, 1, kVelocidadeMaxima);
            if (!v) return erro(numero, QStringLiteral("Velocidade inválida: %1").arg(valor));
            c.velocidade = *v;
        } else if (chave.compare(QLatin1String("Espera"), Qt::CaseInsensitive) == 0) {
            if (repetida(temEspera)) return erro(numero, QStringLiteral("Espera repetida"));
            // Zero is refused here because an esperaMs of 0 means that no wait was set.
            const auto v = numeroEntre(valor, 1, kEsperaMaximaMs);
            if (!v)
                return erro(numero, QStringLiteral("Espera inválida: %1 (de 1 a %2 milissegundos)")
                                        .arg(valor)
                                        .arg(kEsperaMaximaMs));
            c.esperaMs = *v;
        } else if (chave.compare(QLatin1String("Arredondamento"), Qt::CaseInsensitive) == 0) {
            if (repetida(temArredondamento)) return erro(numero, QStringLiteral("Arredondamento repetido"));
            const bool arredonda = valor.compare(QLatin1String("Arredonda"), Qt::CaseInsensitive) == 0;
            if (!arredonda && valor.compare(QLatin1String("Trunca"), Qt::CaseInsensitive) != 0)
                return erro(numero,
                            QStringLiteral("Arredondamento inválido: %1 (Trunca ou Arredonda)").arg(valor));
            c.arredonda = arredonda;
            // Tells an explicit Trunca from an absent setting, since arredonda is false in both
            // cases.
            c.arredondamentoDado = true;
        } else {
            return erro(numero, QStringLiteral("configuração desconhecida: %1").arg(chave));
        }
    }
    return c;
}

QString nomePorta(int numero) {
    return numero >= 1 ? QStringLiteral("COM") + QString::number(numero) : QString();
}

QString nomePorta(const QByteArray& texto) {
    const qsizetype fim = texto.indexOf('\0');
    const QString nome = QString::fromLatin1(fim < 0 ? texto : texto.left(fim)).trimmed().toUpper();
    if (!nome.startsWith(QLatin1String("COM"))) return {};
    const QString numero = nome.mid(3);
    // At most three digits, so toInt cannot overflow. Going through the number drops leading
    // zeros: COM007 becomes COM7, the same key as com7, and COM0 becomes empty.
    if (numero.isEmpty() || numero.size() > 3) return {};
    for (const QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    return nomePorta(numero.toInt());
}

Portas::Portas() = default;
Portas::~Portas() = default;

const ConfiguracaoPorta& Portas::configuracao(const QString& porta) {
    // A failed reading is cached as well, so a corrected file takes effect only in a new Portas.
    // The returned reference stays valid, as std::map does not move its entries and none is
    // removed.
    auto it = configuracoes_.find(porta);
    if (it == configuracoes_.end()) it = configuracoes_.emplace(porta, configuracaoPorta(porta)).first;
    return it->second;
}

ImpressoraEmulada& Portas::impressora(const QString& porta) {
    // impressoras_ is what gets consulted, and it may point to a printer owned elsewhere;
    // proprias_ only owns those made here.
    if (const auto it = impressoras_.find(porta); it != impressoras_.end()) return *it->second;
    auto& propria = proprias_[porta];
    propria = std::make_unique<ImpressoraEmulada>(porta);
    impressoras_[porta] = propria.get();
    return *propria;
}

void Portas::usaImpressora(const QString& porta, ImpressoraEmulada& ecf) {
    // Replaces the pointer alone. A printer already made here stays in proprias_, so references
    // given out earlier remain valid.
    impressoras_[porta] = &ecf;
}

TransporteSerial& Portas::serial(const QString& porta) {
    auto& s = seriais_[porta];
    if (!s) s = std::make_unique<TransporteSerial>();
    return *s;
}

} // namespace ecf
