#pragma once
// The program block after the check for another running copy: the data a fresh folder needs, the login,
// the main form with the forms that live as long as it. The caller shows the main form.
#include <QString>

namespace bde {
class EDatabaseError;
struct ServerAddress;
} // namespace bde

namespace core {

class TT_Inicial;

TT_Inicial* IniciaPrograma();

// What the start shows when a database cannot be opened or written: the file, what is wrong in the
// user's words, then the engine's own words.
QString MensagemDeAbertura(const QString& arquivo, const QString& motor);
// The same for the server of a server installation: its database, host, port and user.
QString MensagemDoServidor(const bde::ServerAddress& servidor, const QString& motor);
// Throws the failure again with that message, for the database of an alias or folder.
[[noreturn]] void FalhaDeAbertura(const QString& aliasOuPasta, const bde::EDatabaseError& erro);

} // namespace core
