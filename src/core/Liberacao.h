#pragma once
// Release codes ("Senha do Dia"): a keyed hash of the day, the kind of release and what it releases, so
// nobody can work one out from the date and the product code. The key is a random secret of the
// installation, made at the first start and kept in the settings.
#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

// Makes the secret when the installation has none yet. Throws core::Exception when the setting holds
// something that is no such secret: a damaged key is reported, never replaced by a new one.
void GaranteSegredoLiberacao();

// The ten-digit code of the release `tipo` ("ESTOQUE", "PRECO") of `dados` on `dia`.
QString SenhaLiberacao(const QString& tipo, const QStringList& dados, const QDate& dia);
// Whether the typed code is the one of that release on that day.
bool ConfereLiberacao(const QString& tipo, const QStringList& dados, const QString& digitada,
                      const QDate& dia);

} // namespace core
