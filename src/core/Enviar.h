#pragma once
// The hand-off to the outside sender (setting Programas/Enviar, else Enviar.Exe in c:\Sistema): the send
// list c:\EnvioQuilta.txt names the folder and the file, then the sender is started and not waited for.
#include "platform/win/Process.h"

#include <QString>

namespace core {

// Writes the send list (aside, renamed into place) and starts the sender with no arguments and no shell.
// When the list cannot be written the sender is not started and the result carries the system's message.
win::StartResult EnviaArquivo(const QString& pasta, const QString& arquivo);

// Waits, letting the window process messages, while the sender started by `r` still runs, so that the send
// list it reads is not replaced under it.
void AguardaEnvio(const win::StartResult& r);

} // namespace core
