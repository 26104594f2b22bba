// A new shop for the counter's tests: set up once through the program, its first user allowed to set prices.
#pragma once

#include "LojaCopiada.h"

#include <QFile>
#include <QString>

namespace testsupport {

inline const QString kUsuarioDoBalcao = QStringLiteral("CAIXA");
inline const QString kSenhaDoBalcao = QStringLiteral("1234");

inline const LojaPreparada& LojaDoBalcao() {
    static const LojaPreparada loja(
        QStringLiteral("LOJA DO BALCAO LTDA"), kUsuarioDoBalcao, kSenhaDoBalcao, [](const QString& raiz) {
            QFile ini(raiz + QStringLiteral("/c/Sistema/valdora.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Acesso]\nUsuariosPrivilegiados=" + kUsuarioDoBalcao.toLatin1() + "\n");
        });
    return loja;
}

} // namespace testsupport
