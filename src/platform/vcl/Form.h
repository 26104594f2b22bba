#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QEventLoop;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace vcl {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
// Where the form places itself when shown. The main-form and owner placements centre it over the owner's
// window (the main form owns the screens that ask for it).
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Border icons, combined with |. Without the system menu a window shows no icons at all; a dialog border
// shows only the close box (and the help button).
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
constexpr int biAllIcons = biSystemMenu | biMinimize | biMaximize;

// The window flags a border style and its icons stand for (the window type of a top-level form).
Qt::WindowFlags BorderWindowFlags(TFormBorderStyle style, int icons);

// A control that checks its value when the focus moves to another control of its form (a bound edit
// writing its field). The form asks it before the control's Exit; a control that refuses has said why and
// taken the focus back, and then neither its Exit nor the next control's Enter runs.
class TExitCheck {
public:
    virtual bool CanExit() = 0;

protected:
    ~TExitCheck() = default;
};

// A control that takes a key the form would otherwise use itself (Esc for the Cancel button): a grid
// cancelling the row it edits.
class TKeyClaim {
public:
    virtual bool WantsKey(int key) const = 0;

protected:
    ~TKeyClaim() = default;
};

// The base of every screen. Its handlers are plain virtual methods, so code may run them on a form that
// was never shown. The owner (the Qt parent) decides the lifetime.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose(TCloseAction& action) {}
    // Asked before the form closes; false keeps it open (the form has said why).
    virtual bool FormCloseQuery() { return true; }
    // With KeyPreview on, they see every key of the form's controls first; zeroing the key swallows it.
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers shift) {}
    virtual void FormKeyPress(QChar& key) {}

    // Runs the form modally; returns the modal result (mrCancel when closed without one).
    int ShowModal();
    // An MDI child when the owner is an MDI frame, otherwise a top-level window.
    void Show();
    // Asks FormClose for the close action: caFree (the default) frees the form, caHide hides it, caNone
    // keeps it open.
    void Close();
    // Whether the form may close: an MDI frame asks every form of its work area first, then itself.
    bool CloseQuery();
    // An MDI frame going: every form shown in its work area closes as its own window closes it (its
    // FormClose runs; the frame's CloseQuery already asked it). False when one keeps itself open.
    bool CloseChildren();

    int ModalResult() const { return m_modalResult; }
    // A non-zero result closes a modal form.
    void SetModalResult(int result);
    // The button sets the form's modal result when clicked.
    void SetButtonModalResult(QAbstractButton* button, int result);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition p) { m_position = p; }
    TFormStyle FormStyle() const { return m_style; }
    void SetFormStyle(TFormStyle style);
    // Applied when the form is shown, to its MDI sub-window when it is an MDI child; at once when visible.
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // Fixed borders (single, dialog, tool window) keep the size the form has when it is shown.
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    int BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(int icons);

    // The client area of an MDI frame (fsMDIForm); the derived form lays it out.
    QMdiArea* MdiArea() const { return m_mdiArea; }
    // The sub-window holding this form while it is an MDI child.
    QMdiSubWindow* MdiWindow() const;
    // Top 0, horizontally centred in the client area of the frame (or over the owner's window).
    void PlaceTopCentered();

    // Keys. Enter moves to the next control and is consumed in edits, combos, spins and check or radio
    // buttons, unless switched off for the form or a control; Up and Down move only where asked.
    void SetEnterMovesNext(bool on) { m_enterMovesNext = on; }
    void SetEnterMovesNext(QWidget* control, bool on);
    void SetArrowsMove(bool on) { m_arrowsMove = on; }
    void SetArrowsMove(QWidget* control, bool on);
    // Esc anywhere in the form clicks the Cancel button; Enter on a control that does not move on with it
    // clicks the default button. Enter on a focused push button clicks that button.
    void SetCancelButton(QAbstractButton* button);
    void SetDefaultButton(QAbstractButton* button);
    // "." typed in the control is entered as ",".
    void SetDecimalComma(QWidget* control, bool on);

    // A control's own handlers. Key handlers get the key by reference: zero it to swallow the key, or
    // change it. Enter runs each time a control takes the focus (from a key, a click, a handler, or a box
    // or another window giving the focus back to another control than the one that had it), after the Exit
    // of the control that had it; the focus going to another window and back to the same control runs
    // neither. When an Exit or Enter sends the focus elsewhere, the Enter that runs is that of the control
    // the focus ends up on once the handler returns; an Exit that sends it back to its own control (after
    // a message) runs no Enter. The focus going into a part of a control (a grid's cell editor) does not
    // leave the control: its Exit runs when the focus goes out of it and its parts. A control hidden with
    // the focus (its page turned away) has its Exit run at once; when it refuses (keeps the focus on its
    // control), the page is turned back to it once the change has ended.
    void OnKeyDown(QWidget* control, std::function<void(int& key, Qt::KeyboardModifiers shift)> handler);
    void OnKeyPress(QWidget* control, std::function<void(QChar& key)> handler);
    void OnEnter(QWidget* control, std::function<void()> handler);
    void OnExit(QWidget* control, std::function<void()> handler);

    // Moves the focus to the next (or previous) control in tab order that is enabled, visible and takes
    // the focus.
    void SelectNext(QWidget* from, bool forward = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Hooks {
        std::function<void(int&, Qt::KeyboardModifiers)> keyDown;
        std::function<void(QChar&)> keyPress;
        std::function<void()> enter;
        std::function<void()> exit;
        std::optional<bool> enterMovesNext;
        std::optional<bool> arrowsMove;
        bool decimalComma = false;
    };
    Hooks& hooks(QWidget* control);
    const Hooks* hooksOf(const QWidget* control) const;
    bool owns(const QWidget* w) const;
    bool entersAsTab(const QWidget* w) const;
    bool routeKey(QWidget* target, QKeyEvent* event);
    QWidget* mnemonicTarget(const QKeyEvent* event) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void followFocus(bool givenBack);
    void turnBack();
    // A control that is not shown never holds the focus: once the moves under way have ended, the focus
    // left on one goes to the control shown that took it last.
    void leaveHidden();
    QMdiArea* ownerMdiArea() const;
    void place();
    void applyBorder();
    void applyWindowState();
    void fixSize();

    QHash<const QWidget*, Hooks> m_hooks;
    QPointer<QWidget> m_subWidget; // the QMdiSubWindow; kept as a widget so this header stays light
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QAbstractButton> m_defaultButton;
    QEventLoop* m_loop = nullptr;
    int m_modalResult = 0;
    bool m_keyPreview = false;
    bool m_enterMovesNext = true;
    bool m_arrowsMove = false;
    bool m_inFocusHandler = false;
    QPointer<QWidget> m_focused; // the control whose Enter ran last, without its Exit since
    QPointer<QWidget> m_chosen;  // where a handler left the focus while its box had the window's
    QList<QPointer<QWidget>> m_inside;    // controls the focus went into a part of, outermost first
    QPointer<QWidget> m_kept;             // the control whose Exit refused in the last round
    bool m_turnBack = false;              // a refused page turn waits to be undone
    QPointer<QStackedWidget> m_turnPages; // its page set
    QPointer<QWidget> m_turnPage;         // the page turned away
    QPointer<QWidget> m_shownFocus;       // the last control that took the focus while shown
    bool m_leaveHidden = false;           // the focus went to a hidden control: a check waits
    bool m_resending = false;
    bool m_queried = false; // CloseQuery was asked by the frame that is closing it
    TPosition m_position = poDesigned;
    TFormStyle m_style = fsNormal;
    TWindowState m_windowState = wsNormal;
    TFormBorderStyle m_borderStyle = bsSizeable;
    int m_borderIcons = biAllIcons;
    bool m_borderSet = false;
    // A work-area window appearing: its sub-window activates it before the form's own show event, and the
    // activation waits for FormShow, as a form is shown before it is activated.
    bool m_appearing = false;
    bool m_activationWaiting = false;
};

// Creates a form with its owner and runs its FormCreate, as creating a screen does.
template <class F, class... Args> F* CreateForm(QWidget* owner, Args&&... args) {
    auto* form = new F(owner, std::forward<Args>(args)...);
    form->FormCreate();
    return form;
}

// The hourglass cursor while it lives.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Lets pending window messages run inside a long loop.
void ProcessMessages();

// Shows a text on a status line at once (the long step that follows would delay the repaint).
void SetStatusText(QStatusBar* bar, const QString& text);

} // namespace vcl
