#pragma once
// A workstation of its own in a child process: the main form and one finance screen, as the menu opens it.
#include "core/Auto0000.h"
#include "finance/Financeiro.h"
#include "support/FormDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace financetest {

template <class Tela> struct Estacao {
    std::unique_ptr<core::TT_Inicial> principal;
    Tela* tela = nullptr;

    explicit Estacao(const QString& comando) {
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
        principal->resize(1280, 800);
        testsupport::showActive(principal.get());
        finance::RegistraFinanceiro();
        principal->Comando(comando);
        if (QMdiSubWindow* w = principal->MdiArea()->activeSubWindow())
            tela = qobject_cast<Tela*>(w->widget());
    }
};

} // namespace financetest
