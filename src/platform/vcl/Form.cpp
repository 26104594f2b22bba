#include "platform/vcl/Form.h"

#include "platform/vcl/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>

#include <utility>

namespace vcl {

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Keys reach the focused control first; a filter on the application lets the form see them before.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TForm::onFocusChanged);
}

TForm::~TForm() {
    if (m_loop) m_loop->exit();
    // The controls outlive this destructor (QWidget deletes them later): nothing of theirs may call
    // back into it from here on.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    for (auto it = m_hooks.keyBegin(); it != m_hooks.keyEnd(); ++it)
        disconnect(*it, nullptr, this, nullptr);
}

QMdiSubWindow* TForm::MdiWindow() const {
    return static_cast<QMdiSubWindow*>(m_subWidget.data());
}

void TForm::SetFormStyle(TFormStyle style) {
    m_style = style;
    if (style == fsMDIForm && !m_mdiArea) {
        m_mdiArea = new QMdiArea(this);
        // A screen opened over a maximised one (the coupon screen) takes its own size and place: a screen
        // of fixed size would sit in a maximised frame with empty bands around it.
        m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    }
    if (style == fsStayOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

Qt::WindowFlags BorderWindowFlags(TFormBorderStyle style, int icons) {
    const bool tool = style == bsToolWindow || style == bsSizeToolWin;
    Qt::WindowFlags f = tool ? Qt::Tool : Qt::Window;
    if (style == bsNone) return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == bsSingle || style == bsDialog || style == bsToolWindow)
        f |= Qt::MSWindowsFixedSizeDialogHint;
    if (!(icons & biSystemMenu)) return f;
    f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == bsDialog || tool) {
        if (style == bsDialog && (icons & biHelp)) f |= Qt::WindowContextHelpButtonHint;
        return f;
    }
    if (icons & biMinimize) f |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    m_borderStyle = style;
    m_borderSet = true;
    applyBorder();
}

void TForm::SetBorderIcons(int icons) {
    m_borderIcons = icons;
    m_borderSet = true;
    applyBorder();
}

void TForm::applyBorder() {
    Qt::WindowFlags f = BorderWindowFlags(m_borderStyle, m_borderIcons);
    if (m_style == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    // New flags hide a visible window: it is shown again as it was.
    if (QMdiSubWindow* sub = MdiWindow()) {
        const bool visible = sub->isVisible();
        sub->setWindowFlags((f & ~Qt::WindowType_Mask) | Qt::SubWindow);
        if (visible) sub->show();
    } else if (isWindow()) {
        const bool visible = isVisible();
        setWindowFlags(f);
        if (visible) show();
    }
}

void TForm::fixSize() {
    if (m_borderStyle != bsSingle && m_borderStyle != bsDialog && m_borderStyle != bsToolWindow) return;
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    // A fixed window is never narrower than its title, which the title bar would cut.
    if (width() < LarguraDoTitulo(this)) resize(LarguraDoTitulo(this), height());
    setFixedSize(size());
}

TWindowState TForm::WindowState() const {
    const QWidget* w = MdiWindow() ? static_cast<const QWidget*>(MdiWindow()) : this;
    if (!w->isVisible()) return m_windowState;
    const Qt::WindowStates st = w->windowState();
    if (st & Qt::WindowMinimized) return wsMinimized;
    if (st & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    m_windowState = state;
    const QWidget* w = MdiWindow() ? static_cast<const QWidget*>(MdiWindow()) : this;
    if (w->isVisible()) applyWindowState();
}

void TForm::applyWindowState() {
    QWidget* w = MdiWindow() ? static_cast<QWidget*>(MdiWindow()) : this;
    switch (m_windowState) {
    case wsMaximized:
        w->showMaximized();
        break;
    case wsMinimized:
        w->showMinimized();
        break;
    case wsNormal:
        w->isVisible() ? w->showNormal() : w->show();
        break;
    }
}

QMdiArea* TForm::ownerMdiArea() const {
    QWidget* owner = parentWidget();
    if (MdiWindow()) return MdiWindow()->mdiArea();
    if (auto* area = qobject_cast<QMdiArea*>(owner)) return area;
    if (auto* frame = qobject_cast<TForm*>(owner); frame && frame->FormStyle() == fsMDIForm)
        return frame->MdiArea();
    return nullptr;
}

void TForm::place() {
    QRect over;
    if (m_position == poScreenCenter || !parentWidget()) {
        if (QScreen* s = screen()) over = s->availableGeometry();
    } else {
        over = parentWidget()->window()->frameGeometry();
    }
    if (m_position == poDesigned || over.isNull()) return;
    // The layout may still grow the form to its minimum size; centre the size it will have.
    if (layout()) layout()->activate();
    move(over.center() - QPoint(width() / 2, height() / 2));
}

void TForm::PlaceTopCentered() {
    if (QMdiSubWindow* sub = MdiWindow(); sub && sub->mdiArea()) {
        const int client = sub->mdiArea()->viewport()->width();
        sub->move(qMax(0, (client - sub->width()) / 2), 0);
        return;
    }
    if (QWidget* owner = parentWidget()) {
        const QRect g = owner->window()->geometry();
        move(g.left() + (g.width() - width()) / 2, g.top());
    }
}

void TForm::Show() {
    QMdiArea* area = m_style == fsMDIForm ? nullptr : ownerMdiArea();
    if (area) {
        QMdiSubWindow* sub = MdiWindow();
        if (!sub) {
            sub = area->addSubWindow(this);
            m_subWidget = sub;
            // The close action decides whether the form goes, not the sub-window.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
                if (!w || w != MdiWindow()) return;
                if (m_appearing)
                    m_activationWaiting = true;
                else
                    FormActivate();
            });
        }
        // The window state applies when the form appears, not at every later Show.
        const bool appears = !sub->isVisible();
        if (appears) {
            if (m_borderSet) applyBorder();
            fixSize();
        }
        m_appearing = appears;
        sub->show();
        m_appearing = false;
        if (m_activationWaiting) { // no show event came to run it
            m_activationWaiting = false;
            FormActivate();
        }
        if (appears && m_windowState != wsNormal) applyWindowState();
        area->setActiveSubWindow(sub);
        return;
    }
    if (!isVisible()) {
        fixSize();
        place();
        applyWindowState();
    }
    raise();
    activateWindow();
}

int TForm::ShowModal() {
    if (m_loop) return mrNone;
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    fixSize();
    place();
    applyWindowState();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    QPointer<TForm> alive(this);
    loop.exec(QEventLoop::DialogExec);
    if (!alive) return mrCancel;
    m_loop = nullptr;
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void TForm::Close() {
    if (MdiWindow())
        MdiWindow()->close();
    else
        close();
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    if (result != mrNone && m_loop) Close();
}

void TForm::SetButtonModalResult(QAbstractButton* button, int result) {
    connect(button, &QAbstractButton::clicked, this, [this, result] { SetModalResult(result); });
}

bool TForm::CloseQuery() {
    if (m_mdiArea) {
        for (QMdiSubWindow* s : m_mdiArea->subWindowList())
            if (auto* filha = qobject_cast<TForm*>(s->widget()); filha && !filha->CloseQuery()) return false;
    }
    return FormCloseQuery();
}

bool TForm::CloseChildren() {
    if (!m_mdiArea) return true;
    for (QMdiSubWindow* s : m_mdiArea->subWindowList()) {
        auto* filha = qobject_cast<TForm*>(s->widget());
        // A form hidden by its close action was closed already.
        if (!filha || !s->isVisible()) continue;
        filha->m_queried = true;
        filha->Close();
        filha->m_queried = false;
        if (s->isVisible()) return false;
    }
    return true;
}

void TForm::closeEvent(QCloseEvent* event) {
    if (!m_queried && !CloseQuery()) {
        m_modalResult = mrNone;
        event->ignore();
        return;
    }
    TCloseAction action = caFree;
    FormClose(action);
    if (action == caNone) {
        m_modalResult = mrNone;
        event->ignore();
        return;
    }
    if (action == caMinimize) {
        event->ignore();
        if (MdiWindow())
            MdiWindow()->showMinimized();
        else
            showMinimized();
        return;
    }
    event->accept();
    if (m_loop) {
        if (m_modalResult == mrNone) m_modalResult = mrCancel;
        m_loop->quit();
    }
    if (action == caFree) {
        if (MdiWindow())
            MdiWindow()->deleteLater();
        else
            deleteLater();
    }
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isWindow()) FormActivate();
    return QWidget::event(e);
}

void TForm::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormShow();
    QWidget::showEvent(e);
    if (m_activationWaiting) {
        m_activationWaiting = false;
        m_appearing = false;
        FormActivate();
    }
}

TForm::Hooks& TForm::hooks(QWidget* control) {
    if (!m_hooks.contains(control))
        connect(control, &QObject::destroyed, this, [this, control] { m_hooks.remove(control); });
    return m_hooks[control];
}

const TForm::Hooks* TForm::hooksOf(const QWidget* control) const {
    auto it = m_hooks.constFind(control);
    return it == m_hooks.constEnd() ? nullptr : &*it;
}

void TForm::SetEnterMovesNext(QWidget* control, bool on) {
    hooks(control).enterMovesNext = on;
}
void TForm::SetArrowsMove(QWidget* control, bool on) {
    hooks(control).arrowsMove = on;
}
void TForm::SetCancelButton(QAbstractButton* button) {
    m_cancelButton = button;
}
void TForm::SetDefaultButton(QAbstractButton* button) {
    m_defaultButton = button;
}
void TForm::SetDecimalComma(QWidget* control, bool on) {
    hooks(control).decimalComma = on;
}

void TForm::OnKeyDown(QWidget* control, std::function<void(int&, Qt::KeyboardModifiers)> handler) {
    hooks(control).keyDown = std::move(handler);
}
void TForm::OnKeyPress(QWidget* control, std::function<void(QChar&)> handler) {
    hooks(control).keyPress = std::move(handler);
}
void TForm::OnEnter(QWidget* control, std::function<void()> handler) {
    hooks(control).enter = std::move(handler);
}
void TForm::OnExit(QWidget* control, std::function<void()> handler) {
    hooks(control).exit = std::move(handler);
}

// A widget belongs to the nearest form above it; an MDI frame does not see the keys of its children.
bool TForm::owns(const QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<const TForm*>(w)) return f == this;
        if (w->isWindow()) return false;
    }
    return false;
}

bool TForm::entersAsTab(const QWidget* w) const {
    if (const Hooks* h = hooksOf(w); h && h->enterMovesNext) return *h->enterMovesNext;
    if (!m_enterMovesNext) return false;
    // A cell editor of a grid: the grid moves between its cells itself.
    for (const QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

void TForm::SelectNext(QWidget* from, bool forward) {
    QWidget* w = from ? from : this;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return;
        if (!owns(w) || w == this || w->focusProxy()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if ((event->type() != QEvent::KeyPress && !shortcut) || m_resending || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // A key never reaches a control that is not shown: it goes to the control shown that gets the focus.
    if (target != this && isVisible() && !target->isVisible() && owns(target)) {
        turnBack();
        leaveHidden();
        QWidget* agora = QApplication::focusWidget();
        if (!agora || agora == target || !agora->isVisible() || !owns(agora)) return true;
        auto* tecla = static_cast<QKeyEvent*>(event);
        QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                        tecla->count());
        QApplication::sendEvent(agora, &copia);
        event->setAccepted(copia.isAccepted());
        return true;
    }
    // A key travels up to the parents when a control ignores it; only its first delivery is routed.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? target != focus : target != this) return false;
    if (!owns(target)) return false;
    // A work-area form's own Alt+letter goes before the main menu's same letter.
    if (QWidget* named = mnemonicTarget(static_cast<QKeyEvent*>(event))) {
        if (shortcut) {
            event->accept();
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(named))
            button->click();
        else
            named->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (shortcut) return false;
    return routeKey(target, static_cast<QKeyEvent*>(event));
}

// The button whose caption, or the field whose label, names the key's letter ("&Sair" for Alt+S), when
// this form sits in a work area and the control can be used now.
QWidget* TForm::mnemonicTarget(const QKeyEvent* event) const {
    if (!MdiWindow() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) ||
        !(event->modifiers() & Qt::AltModifier))
        return nullptr;
    const int key = event->key();
    if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (owns(b) && b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == wanted)
            return b;
    for (QLabel* l : findChildren<QLabel*>())
        if (owns(l) && l->buddy() && l->isVisible() && l->buddy()->isEnabled() &&
            QKeySequence::mnemonic(l->text()) == wanted)
            return l->buddy();
    return nullptr;
}

bool TForm::routeKey(QWidget* target, QKeyEvent* event) {
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    QString text = event->text();
    QChar ch = text.size() == 1 ? text[0] : QChar();
    const QChar typed = ch;
    QPointer<QWidget> guard(target);

    if (m_keyPreview) {
        FormKeyDown(key, shift);
        if (key == 0) return true;
        if (!ch.isNull()) {
            FormKeyPress(ch);
            if (ch.isNull()) return true;
        }
    }
    // Handlers are copied before they run: one may register others, which moves the stored ones.
    if (!guard) return true;
    if (const Hooks* hk = hooksOf(target); hk && hk->keyDown) {
        const auto keyDown = hk->keyDown;
        keyDown(key, shift);
        if (key == 0) return true;
    }
    if (!guard) return true;
    if (const Hooks* hk = hooksOf(target); hk && hk->keyPress && !ch.isNull()) {
        const auto keyPress = hk->keyPress;
        keyPress(ch);
        if (ch.isNull()) return true;
    }
    if (!guard) return true;
    const Hooks* h = hooksOf(target);
    if (h && h->decimalComma && ch == QLatin1Char('.')) ch = QLatin1Char(',');

    const bool plain = !(shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || ch == QLatin1Char('\r');
    if (enter && plain && entersAsTab(target)) {
        SelectNext(target, true);
        return true;
    }
    const auto usable = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); };
    const auto claimed = [this](QWidget* w, int k) {
        for (; w && w != this; w = w->parentWidget()) {
            if (const auto* c = dynamic_cast<const TKeyClaim*>(w); c && c->WantsKey(k)) return true;
        }
        return false;
    };
    if (key == Qt::Key_Escape && usable(m_cancelButton) && !claimed(target, key)) {
        m_cancelButton->click();
        return true;
    }
    if (enter && plain) {
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            button->click();
            return true;
        }
        if (usable(m_defaultButton) && !qobject_cast<QAbstractItemView*>(target) &&
            !qobject_cast<QPlainTextEdit*>(target) && !qobject_cast<QTextEdit*>(target)) {
            m_defaultButton->click();
            return true;
        }
    }
    const bool arrows = h && h->arrowsMove ? *h->arrowsMove : m_arrowsMove;
    if (arrows && plain && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        SelectNext(target, key == Qt::Key_Down);
        return true;
    }
    if (ch == typed && key == event->key()) return false;

    // The key was changed by a handler: the control gets the new one instead.
    if (!ch.isNull() && ch != typed) {
        const int newKey = ch.isLetterOrNumber() || ch.isPunct() || ch.isSymbol() || ch == QLatin1Char(' ')
                               ? ch.toUpper().unicode()
                               : key;
        key = newKey;
        text = QString(ch);
    }
    QKeyEvent replaced(QEvent::KeyPress, key, shift, text, event->isAutoRepeat(), event->count());
    m_resending = true;
    QApplication::sendEvent(target, &replaced);
    m_resending = false;
    return true;
}

void TForm::onFocusChanged(QWidget* old, QWidget* now) {
    // The focus may pass through a hidden control while a page changes (an Exit sending it to a control of
    // the page being turned back): only where it rests once the change has ended is checked.
    if (now && now != this && isVisible() && owns(now)) {
        if (now->isVisible())
            m_shownFocus = now;
        else if (!std::exchange(m_leaveHidden, true))
            QMetaObject::invokeMethod(this, &TForm::leaveHidden, Qt::QueuedConnection);
    }
    // Focus leaving for a message box or another window is no Exit, and coming back to the control the form
    // had is no Enter. Anything else that puts the focus on a control of the form (a key, a click, a handler,
    // a box or another window giving it back to another control) is an entry: the Exit of the control that
    // had it, then the Enter of the one that has it. Moves made while one of these handlers runs (a box it
    // shows, the focus it sends elsewhere) are followed when it returns, to where the focus ends up.
    // A form going away moves the focus among its controls as it hides them: nobody entered them.
    if (!now || !owns(now) || m_inFocusHandler || !isVisible() || !now->isVisible()) return;
    // Moves while a refused page turn is being undone are that turn's own: nobody entered them.
    if (m_turnBack) return;
    // The control was hidden with the focus in it by its page being turned away (the page set hides the
    // page before it takes its new index). Its Exit runs now; an Exit that refuses (keeps the focus on its
    // control) may turn the page back, which the change under way would undo: the page set is turned back
    // to it once the change and the code that asked for it have ended.
    QPointer<QStackedWidget> paginas;
    QPointer<QWidget> pagina;
    if (m_focused && m_focused != now && m_focused != this && !m_focused->isVisible()) {
        for (QWidget* w = m_focused; w && w != this; w = w->parentWidget()) {
            auto* p = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!p || p->currentWidget() != w || !w->isHidden()) continue;
            paginas = p;
            pagina = w;
            break;
        }
    }
    followFocus(!old);
    // The refusing control is the one hidden or the control it is a part of (a grid left from its editor).
    if (paginas && pagina && m_kept && m_focused == m_kept && pagina->isAncestorOf(m_kept) &&
        paginas->currentWidget() == pagina && pagina->isHidden()) {
        m_turnBack = true;
        m_turnPages = paginas;
        m_turnPage = pagina;
        QMetaObject::invokeMethod(this, &TForm::turnBack, Qt::QueuedConnection);
    }
}

void TForm::turnBack() {
    if (!std::exchange(m_turnBack, false)) return;
    if (!m_turnPages || !m_turnPage || !isVisible()) return;
    m_inFocusHandler = true;
    if (m_turnPages->currentWidget() != m_turnPage) m_turnPages->setCurrentWidget(m_turnPage);
    if (m_focused && m_focused->isEnabled() && m_turnPage->isAncestorOf(m_focused))
        m_focused->setFocus(Qt::OtherFocusReason);
    m_inFocusHandler = false;
}

void TForm::leaveHidden() {
    m_leaveHidden = false;
    if (!isVisible() || m_inFocusHandler) return;
    // A page turned back waits for its turn: the check comes after it.
    if (m_turnBack) {
        m_leaveHidden = true;
        QMetaObject::invokeMethod(this, &TForm::leaveHidden, Qt::QueuedConnection);
        return;
    }
    const auto usavel = [this](QWidget* w) { return w && owns(w) && w->isVisible() && w->isEnabled(); };
    // The Exit of the hidden control may send the focus to another hidden one: a few rounds at most.
    for (int vez = 0; vez < 8; ++vez) {
        QWidget* atual = QApplication::focusWidget();
        if (!atual || atual == this || !owns(atual) || atual->isVisible()) return;
        if (usavel(m_shownFocus))
            m_shownFocus->setFocus(Qt::OtherFocusReason);
        else
            SelectNext(atual, true);
        if (QApplication::focusWidget() == atual) {
            atual->clearFocus();
            return;
        }
    }
}

void TForm::followFocus(bool givenBack) {
    m_inFocusHandler = true;
    m_kept = nullptr;
    // The window given back after a handler's box: the control the handler chose takes the focus, not the
    // one the window (or its work-area frame) remembered from before the box, as the handler's choice was
    // made while the window was away and the window's own restoring may come after it.
    if (QPointer<QWidget> escolhido = std::exchange(m_chosen, nullptr);
        escolhido && givenBack && escolhido != QApplication::focusWidget() && owns(escolhido) &&
        escolhido->isEnabled() && escolhido->isVisibleTo(this))
        escolhido->setFocus(Qt::TabFocusReason); // as a handler sends it: an edit's text selected
    // A few rounds at most: handlers that keep sending the focus on are not followed for ever.
    bool correu = false;
    for (int vez = 0; vez < 16; ++vez) {
        QWidget* atual = QApplication::focusWidget();
        if (!atual || !owns(atual) || atual == m_focused) break;
        if (QPointer<QWidget> saindo = m_focused) {
            // Into a part of the control (a grid's cell editor): the control is not left, and stays entered
            // while the focus is inside it.
            if (saindo != this && saindo->isAncestorOf(atual)) {
                m_inside.append(saindo);
                m_focused = nullptr;
                continue;
            }
            // A control that refuses has said why and taken the focus back.
            if (auto* check = dynamic_cast<TExitCheck*>(saindo.data()); check && !check->CanExit()) {
                m_kept = saindo;
                break;
            }
            m_focused = nullptr;
            if (const Hooks* h = hooksOf(saindo); h && h->exit) {
                const auto exit = h->exit;
                correu = true;
                exit();
            }
            // An Exit that keeps the focus (back to its own control after a message): the control never
            // left, and its Enter does not run. After a box the window may not have the focus back yet: the
            // control the form holds for it is where the handler left it.
            if (saindo && (QApplication::focusWidget() == saindo ||
                           (!owns(QApplication::focusWidget()) && focusWidget() == saindo))) {
                m_focused = saindo;
                m_kept = saindo;
            }
            continue;
        }
        // The controls the focus was inside of: back on one of them is no Enter, and out of one is its Exit.
        if (!m_inside.isEmpty()) {
            const QPointer<QWidget> fora = m_inside.takeLast();
            if (!fora) continue;
            if (fora == atual) {
                m_focused = fora;
                continue;
            }
            if (!fora->isAncestorOf(atual)) {
                m_focused = fora; // its Exit in the next round
                continue;
            }
            m_inside.append(fora);
        }
        m_focused = atual;
        if (const Hooks* h = hooksOf(atual); h && h->enter) {
            const auto enter = h->enter;
            correu = true;
            enter();
        }
    }
    // A handler's box took the window's focus: the control it left the focus on gets it back with the window.
    if (QWidget* agora = QApplication::focusWidget(); correu && (!agora || !owns(agora))) {
        if (QWidget* fw = focusWidget(); fw && fw != this && owns(fw)) m_chosen = fw;
    }
    m_inFocusHandler = false;
}

Hourglass::Hourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
Hourglass::~Hourglass() {
    QApplication::restoreOverrideCursor();
}

void ProcessMessages() {
    QCoreApplication::processEvents();
}

void SetStatusText(QStatusBar* bar, const QString& text) {
    if (!bar) return;
    bar->showMessage(text);
    bar->repaint();
}

} // namespace vcl
