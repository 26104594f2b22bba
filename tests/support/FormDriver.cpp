/*
 * Drives widgets with Qt's simulated keys. typeKeys resolves braced names through namedKey and
 * reads the focus again before each key, so one string can walk across several fields. showActive
 * comes first in a test, because focus needs an active window.
 */
#include "FormDriver.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

static int namedKey(const QString& name) {
    static const QHash<QString, int> keys = {
        {QStringLiteral("Enter"), Qt::Key_Return},    {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("BackTab"), Qt::Key_Backtab}, {QStringLiteral("Esc"), Qt::Key_Escape},
        {QStringLiteral("Up"), Qt::Key_Up},           {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},       {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home},       {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Bs"), Qt::Key_Backspace},    {QStringLiteral("Del"), Qt::Key_Delete},
        {QStringLiteral("Ins"), Qt::Key_Insert},
    };
    if (keys.contains(name)) return keys.value(name);
    bool ok = false;
    const int f = name.startsWith(QLatin1Char('F')) ? name.mid(1).toInt(&ok) : 0;
    // Qt numbers the function keys consecutively: F5 gives Key_F1 + 4. F0, F13 and a plain F fall
    // through to 0.
    if (ok && f >= 1 && f <= 12) return Qt::Key_F1 + f - 1;
    return 0;
}

void typeKeys(QWidget* target, const QString& keys) {
    for (int i = 0; i < keys.size(); ++i) {
        // Keys go where the user's keys go: to the focused widget of the target's window when there is one.
        QWidget* to = QApplication::focusWidget();
        // Focus in another window does not count; the key then goes to the target.
        if (!to || to->window() != target->window()) to = target;
        if (keys[i] == QLatin1Char('{')) {
            const int close = keys.indexOf(QLatin1Char('}'), i);
            // An unknown name or a missing closing brace gives 0, and the brace is typed as an
            // ordinary character.
            const int key = close > i ? namedKey(keys.mid(i + 1, close - i - 1)) : 0;
            if (key) {
                QTest::keyClick(to, static_cast<Qt::Key>(key));
                i = close;
                continue;
            }
        }
        QTest::keyClicks(to, QString(keys[i]));
    }
}

bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace testsupport
