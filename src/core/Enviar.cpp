/*
 * Writes the send list, starts the outside program that reads it, and can hold the caller until
 * that process ends.
 */
#include "Enviar.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QThread>

namespace core {

win::StartResult EnviaArquivo(const QString& pasta, const QString& arquivo) {
    win::StartResult r;
    if (!win::writeTextFile(win::mapPath(QStringLiteral("c:\\EnvioQuilta.txt")), {pasta, arquivo},
                            &r.message))
        return r;
    return win::startConfiguredProgram(QStringLiteral("Programas/Enviar"),
                                       QStringLiteral("c:\\Sistema\\Enviar.Exe"), {}, win::programFolder());
}

void AguardaEnvio(const win::StartResult& r) {
    if (!r.ok || r.pid <= 0) return;
    while (win::programRunning(r.pid)) {
        // User input stays queued during the wait, so no click or key can start another send from
        // inside this loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(20);
    }
}

} // namespace core
