#include "Portas.h"

#include "Emulador.h"
#include "SerialTransporte.h"

#include "platform/win/Paths.h"

#include <QSettings>

namespace ecf {

QString arquivoPortas() {
    return win::mapPath(QStringLiteral("c:\\Sistema\\ecf\\Portas.ini"));
}

ConfiguracaoPorta configuracaoPorta(const QString& porta) {
    ConfiguracaoPorta c;
    QSettings ini(arquivoPortas(), QSettings::IniFormat);
    ini.beginGroup(porta.trimmed().toUpper());
    const QString dispositivo = ini.value(QStringLiteral("Dispositivo")).toString().trimmed();
    if (dispositivo.compare(QLatin1String("Emulada"), Qt::CaseInsensitive) != 0) c.dispositivo = dispositivo;
    bool ok = false;
    const int velocidade = ini.value(QStringLiteral("Velocidade")).toString().trimmed().toInt(&ok);
    if (ok && velocidade > 0) c.velocidade = velocidade;
    const int espera = ini.value(QStringLiteral("Espera")).toString().trimmed().toInt(&ok);
    if (ok && espera > 0) c.esperaMs = espera;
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
    if (numero.isEmpty() || numero.size() > 3) return {};
    for (const QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    return nomePorta(numero.toInt());
}

Portas::Portas() = default;
Portas::~Portas() = default;

const ConfiguracaoPorta& Portas::configuracao(const QString& porta) {
    auto it = configuracoes_.find(porta);
    if (it == configuracoes_.end()) it = configuracoes_.emplace(porta, configuracaoPorta(porta)).first;
    return it->second;
}

ImpressoraEmulada& Portas::impressora(const QString& porta) {
    if (const auto it = impressoras_.find(porta); it != impressoras_.end()) return *it->second;
    auto& propria = proprias_[porta];
    propria = std::make_unique<ImpressoraEmulada>(porta);
    impressoras_[porta] = propria.get();
    return *propria;
}

void Portas::usaImpressora(const QString& porta, ImpressoraEmulada& ecf) {
    impressoras_[porta] = &ecf;
}

TransporteSerial& Portas::serial(const QString& porta) {
    auto& s = seriais_[porta];
    if (!s) s = std::make_unique<TransporteSerial>();
    return *s;
}

} // namespace ecf
