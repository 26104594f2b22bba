#pragma once

#include <QString>
#include <QStringList>

#include "platform/vcl/Dialogs.h"

#include <gtest/gtest.h>

#include <ostream>

class QWidget;

// GoogleTest shows a QString as its text, quoted, so a failing comparison of field texts reads plainly.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

// A DialogScript whose unexpected or mismatched boxes fail the running test.
class ScriptedDialogs : public vcl::DialogScript {
public:
    ScriptedDialogs() : vcl::DialogScript([](const QString& m) { ADD_FAILURE() << m.toStdString(); }) {}
};

// Types into a widget as a user does. Plain characters are typed as they are; names in braces press a key:
// {Enter} {Tab} {BackTab} {Esc} {Up} {Down} {Left} {Right} {Home} {End} {Bs} {Del} {Ins} {F1}..{F12}.
void typeKeys(QWidget* target, const QString& keys);

// Shows a window offscreen, makes it the active window and waits until it is, so focus changes are real.
bool showActive(QWidget* window);

// The widget that holds the keyboard focus, named by its objectName (empty when none).
QString focusName();

} // namespace testsupport
