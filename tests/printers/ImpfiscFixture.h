#pragma once
// A component on recording libraries, in a root of its own, with its message boxes answered by a script.
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <functional>

// n blanks, as the libraries' buffers are handed over.
inline QString brancos(int n) {
    return QString(n, QLatin1Char(' '));
}

// The Daruma2 reply check that follows each of its calls, as the recorder logs it.
inline const QStringList statusDaruma = {"Daruma_FI_RetornoImpressora(0, 0, 0)",
                                         "Daruma_FI_RetornaErroExtendido(\"    \")"};

// The operation refuses its arguments with the message given, before anything is sent.
inline void esperaInvalida(const std::function<void()>& operacao, const QString& mensagem) {
    try {
        operacao();
        ADD_FAILURE() << "no exception, expected " << mensagem.toStdString();
    } catch (const printers::EInvalidEntry& e) {
        EXPECT_EQ(e.message(), mensagem);
    }
}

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
