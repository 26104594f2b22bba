/*
 * Turns a settings key into a started program, and reports a missing setting or a failed start in
 * a warning dialog, since callers get no result back.
 */
#include "ProgramaExterno.h"

#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"

namespace core {

void RodaProgramaConfigurado(const QString& chave, const QString& padrao, const QStringList& argumentos) {
    QString caminho = win::Settings::value(chave).toString().trimmed();
    if (caminho.isEmpty()) caminho = padrao;
    if (caminho.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Programa não configurado: %1").arg(chave), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // A backslash anywhere or a colon in second place marks a Windows path: C:/x.exe is mapped,
    // /usr/bin/x is used unchanged.
    const bool windows =
        caminho.contains(QLatin1Char('\\')) || (caminho.size() > 1 && caminho[1] == QLatin1Char(':'));
    if (windows) caminho = win::mapPath(caminho);
    const win::StartResult r = win::startProgram(caminho, argumentos);
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
}

} // namespace core
