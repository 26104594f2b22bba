#pragma once
// The main form of a screen benchmark: logged in as a supervisor, shown at 1280x800.
#include "core/Auto0000.h"

#include <QApplication>

#include <memory>

namespace bench {

inline std::unique_ptr<core::TT_Inicial> principalLogado() {
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NomeUsuario = QStringLiteral("ANA");
    core::NivelUsuario = 5;
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    principal->resize(1280, 800);
    principal->show();
    QApplication::processEvents();
    return principal;
}

} // namespace bench
