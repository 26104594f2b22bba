#pragma once
// A component on recording libraries, in a root of its own, with its message boxes answered by a script.
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

class ImpfiscTest : public testsupport::RootTest {
protected:
    ImpfiscTest() : prg(libs.conjunto()) {}

    // The calls the libraries received, as texts, and a fresh log for the next step.
    QStringList chamadas() const { return libs.gravador.chamadas(); }
    void limpa() { libs.gravador.limpa(); }
    ecf::Gravador& gravador() { return libs.gravador; }

    ecf::BibliotecasGravadas libs;
    printers::TPrgFisc prg;
    testsupport::ScriptedDialogs dialogs;
};
