#pragma once
// A workstation of its own in this process: a main form logged in with the finance screens registered, and
// the screen its menu command opens.
#include "core/Auto0000.h"
#include "finance/Financeiro.h"
#include "support/FormDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace financetest {

template <class T> struct Estacao {
    std::unique_ptr<core::TT_Inicial> principal;
    T* tela = nullptr;

    explicit Estacao(const char* comando) {
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
        principal->resize(1280, 800);
        testsupport::showActive(principal.get());
        finance::RegistraFinanceiro();
        principal->Comando(QLatin1String(comando));
        if (QMdiSubWindow* w = principal->MdiArea()->activeSubWindow()) tela = qobject_cast<T*>(w->widget());
    }
};

} // namespace financetest
