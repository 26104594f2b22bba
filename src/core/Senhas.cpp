#include "Senhas.h"

#include "core/controls/CoreErrors.h"

#include <QByteArray>
#include <sodium.h>

#include <mutex>

namespace core {

namespace {

void iniciaSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw Exception(QStringLiteral("Biblioteca de criptografia indisponível"));
    });
}

}  // namespace

QString HashSenha(const QString& senha) {
    iniciaSodium();
    const QByteArray clara = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive cost: about a tenth of a second per login, and still slow for a guessing attack.
    if (crypto_pwhash_str(hash, clara.constData(), static_cast<unsigned long long>(clara.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("Memória insuficiente para gravar a senha"));
    return QString::fromLatin1(hash);
}

bool ConfereSenha(const QString& digitada, const QString& hash) {
    if (digitada.isEmpty()) return false;
    // Only a whole hash text reaches the verifier; anything else (a clear password, a blank) is no match.
    const QByteArray guardado = hash.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES || !guardado.startsWith("$argon2")) return false;
    iniciaSodium();
    const QByteArray clara = digitada.toUtf8();
    return crypto_pwhash_str_verify(guardado.constData(), clara.constData(),
                                    static_cast<unsigned long long>(clara.size())) == 0;
}

}  // namespace core
