#pragma once
// The screens by their class names. Each subsystem registers its screens at start; a caller creates one
// by name and decides how to show it. A screen whose subsystem is not built yet is simply not there.
#include <QString>
#include <functional>

class QWidget;

namespace vcl {
class TForm;
}

namespace core {

using FormFactory = std::function<vcl::TForm*(QWidget* owner)>;

void RegisterForm(const QString& className, FormFactory factory);
// Takes a screen out again (tests that put real screens in place of stand-ins).
void UnregisterForm(const QString& className);
bool IsFormRegistered(const QString& className);
// Creates the screen with its owner and runs its FormCreate; nullptr when no subsystem provides it.
vcl::TForm* CreateRegisteredForm(const QString& className, QWidget* owner);

// The routines the main form runs on another subsystem's screen, named by this list and never by a text
// looked up at run time. The subsystem binds each to a member of its screen (RegisterRoutine below), so a
// routine renamed or taken away fails the build where it is bound.
enum class Rotina {
    Atualiza,  // reads the accounting program's files, on a screen created for it and never shown
    Preview,   // shows a report form's preview, the window the user sees
    Principal, // the text import's run over the accounting program's four files, on its own screen
};
// The files (host paths) the run of Principal read whole into their tables, in the screen's property of
// this name, read by the caller before the screen goes: only those may be deleted.
inline constexpr char kArquivosImportados[] = "ArquivosImportados";
using RoutineRunner = std::function<void(vcl::TForm& tela)>;
void RegisterRoutine(const QString& className, Rotina rotina, RoutineRunner run);
bool HasRoutine(const QString& className, Rotina rotina);
// Runs the routine on a screen of that class; false when the class offers none.
bool RunRoutine(vcl::TForm& tela, const QString& className, Rotina rotina);

template <class Tela> void RegisterRoutine(const QString& className, Rotina rotina, void (Tela::*metodo)()) {
    RegisterRoutine(className, rotina, [metodo](vcl::TForm& tela) { (static_cast<Tela&>(tela).*metodo)(); });
}

} // namespace core
