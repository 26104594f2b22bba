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

}  // namespace core
