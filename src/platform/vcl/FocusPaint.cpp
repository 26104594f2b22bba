/*
 * Gives controls a focus colour and a status bar hint through event filters. EnterPaint and
 * StatusHint each attach a small filter object as a child of the control, after deleting an
 * earlier one of the same kind, so a control can have both at once. The filters just watch: they
 * return false and the control still handles its focus events.
 */
#include "platform/vcl/FocusPaint.h"

#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace vcl {

namespace {

// Sets both roles because entry fields fill with Base while plain widgets fill with Window.
void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// Lives as a child of the control, so it goes with it.
class Painter : public QObject {
public:
    Painter(QWidget* control, const QColor& focused, const QColor& exitColor)
        : QObject(control), m_focused(focused), m_exit(exitColor), m_before(control->palette()) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            setBackground(w, m_focused);
        } else if (event->type() == QEvent::FocusOut) {
            // An invalid exit colour means none was given; the palette saved when EnterPaint was
            // called then comes back whole.
            if (m_exit.isValid())
                setBackground(w, m_exit);
            else
                w->setPalette(m_before);
        }
        return false;
    }

private:
    QColor m_focused;
    QColor m_exit;
    QPalette m_before;
};

class Hinter : public QObject {
public:
    Hinter(QWidget* control, QStatusBar* bar, const QString& text)
        : QObject(control), m_bar(bar), m_text(text) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && m_bar) m_bar->showMessage(m_text);
        return false;
    }

private:
    // Becomes null if the bar is destroyed first, and the hint is then skipped.
    QPointer<QStatusBar> m_bar;
    QString m_text;
};

} // namespace

// Red is the lowest byte: 0x0080FFFF gives red 255, green 255, blue 128. The top byte is ignored.
QColor BgrColor(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void EnterPaint(QWidget* control, const QColor& focused, const QColor& exitColor) {
    // A second call replaces the first.
    const QObjectList kids = control->children(); // a copy: deleting changes the list
    for (QObject* old : kids)
        if (dynamic_cast<Painter*>(old)) delete old;
    new Painter(control, focused, exitColor);
}

void StatusHint(QWidget* control, QStatusBar* bar, const QString& text) {
    const QObjectList kids = control->children(); // a copy: deleting changes the list
    for (QObject* old : kids)
        if (dynamic_cast<Hinter*>(old)) delete old;
    new Hinter(control, bar, text);
}

} // namespace vcl
