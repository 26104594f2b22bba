#pragma once
// Outside programs named by the installation's settings.
#include <QString>
#include <QStringList>

namespace core {

// Starts the program of the settings key `chave` ("Programas/..."), or `padrao` when the key is empty, with
// the arguments and no shell, and does not wait for it. A Windows path is mapped into the workstation's
// root. A program not configured, missing or not executable is reported to the user.
void RodaProgramaConfigurado(const QString& chave, const QString& padrao, const QStringList& argumentos = {});

} // namespace core
