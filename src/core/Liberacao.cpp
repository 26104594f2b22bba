/*
 * Derives ten-digit release codes from an HMAC-SHA-256 over the release kind, the day and the
 * data, keyed by a secret kept in the settings. Checking a code means making it again through
 * SenhaLiberacao and comparing, so both paths share one derivation. SenhaLiberacao first has
 * GaranteSegredoLiberacao create the secret if there is none.
 */
#include "Liberacao.h"

#include "core/controls/CoreErrors.h"
#include "platform/win/Settings.h"

#include <QByteArray>
#include <sodium.h>

namespace core {

namespace {

const QString kChaveSegredoLib = QStringLiteral("Liberacao/Segredo");
constexpr int kTamanhoSegredoLib = crypto_auth_hmacsha256_KEYBYTES;

void iniciaSodiumLib() {
    if (sodium_init() < 0) throw Exception(QStringLiteral("Biblioteca de criptografia indisponível"));
}

// Empty means no secret is stored yet, the one case in which a new one may be made; text that is
// not Base64 or has the wrong length throws instead.
QByteArray leSegredoLib() {
    const QString texto = win::Settings::value(kChaveSegredoLib).toString();
    if (texto.isEmpty()) return {};
    const auto lido =
        QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!lido || lido.decoded.size() != kTamanhoSegredoLib)
        throw Exception(QStringLiteral("Chave das senhas de liberação danificada nas configurações"));
    return lido.decoded;
}

QByteArray segredoLib() {
    GaranteSegredoLiberacao();
    return leSegredoLib();
}

} // namespace

void GaranteSegredoLiberacao() {
    if (!leSegredoLib().isEmpty()) return;
    iniciaSodiumLib();
    QByteArray novo(kTamanhoSegredoLib, '\0');
    randombytes_buf(novo.data(), static_cast<size_t>(novo.size()));
    // A secret that could not be saved stops here, or codes made with it could not be checked
    // later.
    if (QString erro; !win::Settings::setValue(kChaveSegredoLib, QString::fromLatin1(novo.toBase64()), &erro))
        throw Exception(erro);
}

QString SenhaLiberacao(const QString& tipo, const QStringList& dados, const QDate& dia) {
    const QByteArray chave = segredoLib();
    iniciaSodiumLib();
    // Fields apart by a separator no field holds, so ("1","23") and ("12","3") differ.
    QStringList partes{tipo, dia.toString(QStringLiteral("yyyyMMdd"))};
    partes += dados;
    const QByteArray mensagem = partes.join(QChar(0x1f)).toUtf8();
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state estado;
    crypto_auth_hmacsha256_init(&estado, reinterpret_cast<const unsigned char*>(chave.constData()),
                                static_cast<size_t>(chave.size()));
    crypto_auth_hmacsha256_update(&estado, reinterpret_cast<const unsigned char*>(mensagem.constData()),
                                  static_cast<unsigned long long>(mensagem.size()));
    crypto_auth_hmacsha256_final(&estado, mac);
    // The first eight bytes, high byte first, make the number whose last ten decimal digits are
    // the code; a remainder of 42 becomes "0000000042".
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | mac[i];
    return QString::number(n % 10000000000ULL).rightJustified(10, QLatin1Char('0'));
}

bool ConfereLiberacao(const QString& tipo, const QStringList& dados, const QString& digitada,
                      const QDate& dia) {
    const QByteArray esperada = SenhaLiberacao(tipo, dados, dia).toLatin1();
    const QByteArray typed = digitada.trimmed().toLatin1();
    // sodium_memcmp takes one length for both sides, so a code of another length is refused first.
    if (typed.size() != esperada.size()) return false;
    return sodium_memcmp(typed.constData(), esperada.constData(), static_cast<size_t>(esperada.size())) == 0;
}

} // namespace core
