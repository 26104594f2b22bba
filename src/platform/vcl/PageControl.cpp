/*
 * Puts a question in front of the page switches a user makes by click, arrow key, accelerator or
 * Ctrl+Tab. The tab bar and the page control each work out the target page from the event and pass
 * it to allowChange(), which asks OnChanging; the switch goes on only if that agrees. OnChange
 * hangs on currentChanged, so it runs with the new page already current.
 */
#include "platform/vcl/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace vcl {

namespace {

// A tab bar that asks the page control before every switch the user makes. Qt switches tabs from inside
// these event handlers, so each one finds the tab it would go to and asks first.
class TabBar : public QTabBar {
public:
    TabBar(TPageControl* owner) : QTabBar(owner), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            const int to = tabAt(e->position().toPoint());
            if (to >= 0 && to != currentIndex() && !m_owner->allowChange(to)) {
                // A refused click ends here, so QTabBar never sees it.
                e->accept();
                return;
            }
        }
        QTabBar::mousePressEvent(e);
    }

    // Left to the parent, so scrolling over the tabs does not change the page.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) step = -1;
        if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) step = 1;
        if (step == 0) {
            // Home and End are used up without effect, so they cannot move the page unasked.
            if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) e->accept();
            else QTabBar::keyPressEvent(e);
            return;
        }
        // Does not wrap: at either end the result is -1 and the page stays.
        const int to = nextEnabled(currentIndex(), step);
        if (to >= 0 && m_owner->allowChange(to)) setCurrentIndex(to);
        e->accept();
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut) {
            const QKeySequence pressed = static_cast<QShortcutEvent*>(e)->key();
            for (int i = 0; i < count(); ++i) {
                if (QKeySequence::mnemonic(tabText(i)) != pressed || !isTabEnabled(i)) continue;
                // Returning true marks the accelerator as handled, so the base class does not
                // switch.
                if (i != currentIndex() && !m_owner->allowChange(i)) return true;
                break;
            }
        }
        return QTabBar::event(e);
    }

public:
    // Starts beside from, which may therefore be -1 or count() to search from an end.
    int nextEnabled(int from, int step) const {
        for (int i = from + step; i >= 0 && i < count(); i += step)
            if (isTabEnabled(i) && isTabVisible(i)) return i;
        return -1;
    }

private:
    TPageControl* m_owner;
};

}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    // Qt wants the tab bar set before the first page is added; keyPressEvent() also relies on its
    // type for the cast.
    setTabBar(new TabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (OnChange) OnChange();
    });
}

QWidget* TPageControl::AddPage(const QString& caption) {
    auto* page = new QWidget(this);
    addTab(page, caption);
    return page;
}

bool TPageControl::allowChange(int newIndex) {
    bool allow = true;
    if (OnChanging) OnChanging(newIndex, allow);
    return allow;
}

bool TPageControl::SetActivePage(int index, bool force) {
    if (index < 0 || index >= count()) return false;
    // The page already active is not asked about and counts as success.
    if (index != currentIndex() && !force && !allowChange(index)) return false;
    setCurrentIndex(index);
    return currentIndex() == index;
}

void TPageControl::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+PgDn/PgUp) go through the same question.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_PageDown)) step = 1;
    if (ctrl && (e->key() == Qt::Key_Backtab || e->key() == Qt::Key_PageUp)) step = -1;
    // Shift+Tab may arrive as Tab with Shift instead of Backtab; this overrides the forward step
    // set above.
    if (ctrl && e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier)) step = -1;
    if (step == 0 || count() < 2) {
        QTabWidget::keyPressEvent(e);
        return;
    }
    auto* bar = static_cast<TabBar*>(tabBar());
    int to = bar->nextEnabled(currentIndex(), step);
    // On the last of three pages, a step forward finds nothing, then starts again from -1 and
    // reaches page 0.
    if (to < 0) to = bar->nextEnabled(step > 0 ? -1 : count(), step);  // wraps round
    if (to >= 0 && to != currentIndex() && allowChange(to)) setCurrentIndex(to);
    e->accept();
}

}  // namespace vcl
