#pragma once

#include <QColor>
#include <QString>

class QStatusBar;
class QWidget;

namespace vcl {

// A colour written as the screens write it, $00BBGGRR ($0080FFFF is light yellow).
QColor BgrColor(unsigned bgr);

// While the control has the focus its background is `focused`; on leaving it becomes `exitColor`, or the
// background it had before when no exit colour is given.
void EnterPaint(QWidget* control, const QColor& focused, const QColor& exitColor = QColor());

// The status bar shows the text when the control gets the focus (the text stays after it leaves, until
// the next control's hint replaces it).
void StatusHint(QWidget* control, QStatusBar* bar, const QString& text);

} // namespace vcl
