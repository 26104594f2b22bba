/*
 * Turns message and input calls into a DialogRequest and hands it to one handler, which answers
 * with a result and a text. The handler is the one installed by SetDialogHandler, or the Qt boxes
 * when none is. DialogScript is a handler that shows nothing: it takes its answers from a queue
 * filled beforehand, records the requests it gets and reports those that do not match. It installs
 * itself when built and puts the previous handler back when destroyed.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Traducoes.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace vcl {

namespace {

// The order in which buttons are added to a box; DialogScript also walks it to learn which results
// a box offers. A button missing here would never be shown.
constexpr MsgDlgBtn kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel};

int resultOf(MsgDlgBtn b) {
    switch (b) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    }
    // Reached only by a value outside the four buttons.
    return mrCancel;
}

// What a box answers when it is closed without a choice: Cancel or No when it has them.
int escapeResult(int buttons) {
    // Buttons are bits of a mask and Cancel is tested before No: a Yes/No box gives mrNo, a box
    // with Yes, No and Cancel gives mrCancel, and one with OK alone gives mrOk.
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    return mrOk;
}

QString applicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

} // namespace

int LarguraDoTitulo(const QWidget* janela) {
    if (janela->windowTitle().isEmpty()) return 0;
    // The title bar's text in a bold font, beside the window's icon and its buttons.
    QFont titulo = janela->font();
    titulo.setBold(true);
    // The 120 pixels are a fixed allowance for the icon and the buttons: a title 300 pixels wide
    // asks for 420.
    return QFontMetrics(titulo).horizontalAdvance(janela->windowTitle()) + 120;
}

namespace {

// The handler used when none is installed: modal Qt boxes over the active window.
class QtDialogs : public DialogHandler {
public:
    DialogAnswer ask(const DialogRequest& r) override {
        return r.kind == DialogRequest::Kind::Input ? input(r) : message(r);
    }

private:
    static DialogAnswer message(const DialogRequest& r) {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.caption);
        box.setText(r.text);
        switch (r.type) {
        case MsgDlgType::mtWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgDlgType::mtError:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgDlgType::mtInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgDlgType::mtConfirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgDlgType::mtCustom:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        // Links each button added to its result, because custom buttons carry no standard code. A
        // clicked button not found here, null included, gives escapeResult.
        QHash<QAbstractButton*, int> results;
        for (MsgDlgBtn b : kButtonOrder) {
            if (!(r.buttons & b)) continue;
            // The role also serves the Escape key: in a Yes/No box No is the only button with the
            // reject role, and Qt then takes it as the escape button.
            const auto role = (b == mbYes || b == mbOK) ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
            QPushButton* botao = box.addButton(ButtonCaption(b), role);
            results.insert(botao, resultOf(b));
            // Set only while adding an offered button, so a default that the box does not have is
            // ignored.
            if (b == r.defaultButton) box.setDefaultButton(botao);
        }
        // A short message under a long title: the box is widened so the title shows whole.
        if (auto* grade = qobject_cast<QGridLayout*>(box.layout()))
            grade->addItem(
                new QSpacerItem(LarguraDoTitulo(&box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grade->rowCount(), 0, 1, grade->columnCount());
        box.exec();
        return {results.value(box.clickedButton(), escapeResult(r.buttons)), {}};
    }

    static DialogAnswer input(const DialogRequest& r) {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(r.caption);
        dlg.setLabelText(r.text);
        dlg.setTextValue(r.value);
        dlg.setOkButtonText(ButtonCaption(mbOK));
        dlg.setCancelButtonText(ButtonCaption(mbCancel));
        dlg.setMinimumWidth(LarguraDoTitulo(&dlg));
        if (dlg.exec() == QDialog::Accepted) return {mrOk, dlg.textValue()};
        // A cancelled box gives back the value it was opened with, not what was typed.
        return {mrCancel, r.value};
    }
};

QtDialogs& qtDialogs() {
    // Built at the first box that needs it and kept until the program ends.
    static QtDialogs handler;
    return handler;
}

// The one installed handler of the message and input box service.
DialogHandler* g_handler = nullptr;

DialogHandler& handler() {
    // Chosen again for each box, so a handler change takes effect from the next one.
    return g_handler ? *g_handler : qtDialogs();
}

} // namespace

QString ButtonCaption(MsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return QStringLiteral("Sim");
    case mbNo:
        return QStringLiteral("Não");
    case mbOK:
        return QStringLiteral("OK");
    case mbCancel:
        return QStringLiteral("Cancelar");
    }
    return {};
}

// The caller gets the previous handler to put back later; null brings the Qt boxes back. The
// pointer is only stored, so the handler must outlive its installation.
DialogHandler* SetDialogHandler(DialogHandler* h) {
    DialogHandler* previous = g_handler;
    g_handler = h;
    return previous;
}

int MessageDlg(const QString& text, MsgDlgType type, int buttons) {
    DialogRequest r;
    r.caption = applicationTitle();
    r.text = TextoParaUsuario(text);
    r.type = type;
    // A mask of 0 becomes OK, so the box is not left without a button.
    r.buttons = buttons ? buttons : int(mbOK);
    return handler().ask(r).result;
}

int MessageDlg(const QString& text, MsgDlgType type, int buttons, MsgDlgBtn defaultButton) {
    DialogRequest r;
    r.caption = applicationTitle();
    r.text = TextoParaUsuario(text);
    r.type = type;
    r.buttons = buttons ? buttons : int(mbOK);
    r.defaultButton = defaultButton;
    return handler().ask(r).result;
}

void ShowMessage(const QString& text) {
    MessageDlg(text, MsgDlgType::mtCustom, mbOK);
}

int MessageBox(const QString& text, const QString& caption, int flags) {
    DialogRequest r;
    r.caption = caption.isEmpty() ? applicationTitle() : caption;
    r.text = TextoParaUsuario(text);
    // The low four bits choose the buttons and the next four the icon; higher bits are not looked
    // at. MB_YESNO with MB_ICONQUESTION gives mbYesNo and mtConfirmation, and a button set other
    // than the two listed falls back to OK alone.
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        r.buttons = mbOKCancel;
        break;
    case MB_YESNO:
        r.buttons = mbYesNo;
        break;
    default:
        r.buttons = mbOK;
        break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        r.type = MsgDlgType::mtError;
        break;
    case MB_ICONQUESTION:
        r.type = MsgDlgType::mtConfirmation;
        break;
    case MB_ICONWARNING:
        r.type = MsgDlgType::mtWarning;
        break;
    case MB_ICONINFORMATION:
        r.type = MsgDlgType::mtInformation;
        break;
    default:
        r.type = MsgDlgType::mtCustom;
        break;
    }
    // The modal results and the box results share their numbers.
    return handler().ask(r).result;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    // The result is dropped on purpose: a cancel leaves value as it was, so the default is
    // returned, and the caller cannot tell that from an accepted default.
    InputQuery(caption, prompt, value);
    return value;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Input;
    r.caption = caption;
    r.text = prompt;
    // The Qt input box does not read this mask, but DialogScript does: it makes mrOk and mrCancel
    // valid answers and mrCancel the fallback.
    r.buttons = mbOKCancel;
    r.value = value;
    const DialogAnswer a = handler().ask(r);
    // The caller's value is written only on OK.
    if (a.result != mrOk) return false;
    value = a.value;
    return true;
}

// Installed while its members are being initialised. Scripts that overlap must be destroyed in
// reverse order, since each restores the handler it found.
DialogScript::DialogScript(Failure onFailure)
    : m_onFailure(std::move(onFailure)), m_previous(SetDialogHandler(this)) {}

DialogScript::~DialogScript() {
    // Restored before the leftovers are reported, so a box opened by the failure callback goes to
    // the previous handler.
    SetDialogHandler(m_previous);
    if (!m_queue.isEmpty()) {
        QStringList left;
        for (const Scripted& s : m_queue)
            left << (s.anyText ? QStringLiteral("(any box)") : s.text);
        fail(QStringLiteral("scripted answers never asked for: ") + left.join(QStringLiteral(" | ")));
    }
}

// Answers the next message box whatever its text; the overload with expectedText also checks the
// text.
DialogScript& DialogScript::answer(int result) {
    m_queue.append({true, {}, {result, {}}, false});
    return *this;
}

DialogScript& DialogScript::answer(const QString& expectedText, int result) {
    m_queue.append({false, expectedText, {result, {}}, false});
    return *this;
}

// Queues an OK with this value for an input box; an empty expectedPrompt accepts any prompt.
DialogScript& DialogScript::input(const QString& value, const QString& expectedPrompt) {
    m_queue.append({expectedPrompt.isEmpty(), expectedPrompt, {mrOk, value}, true});
    return *this;
}

DialogScript& DialogScript::cancelInput(const QString& expectedPrompt) {
    m_queue.append({expectedPrompt.isEmpty(), expectedPrompt, {mrCancel, {}}, true});
    return *this;
}

QStringList DialogScript::texts() const {
    QStringList out;
    for (const DialogRequest& r : m_shown)
        out << r.text;
    return out;
}

QStringList DialogScript::captions() const {
    QStringList out;
    for (const DialogRequest& r : m_shown)
        out << r.caption;
    return out;
}

// Each failure is kept in m_failures, then passed to the callback, or logged as a warning when
// there is none.
void DialogScript::fail(const QString& message) {
    m_failures << message;
    if (m_onFailure)
        m_onFailure(message);
    else
        qWarning("%s", qPrintable(message));
}

// Checks the request against the next queued answer: text first, then kind, then whether the
// result is one of the box's buttons. The first mismatch is reported and the box is answered as if
// closed without a choice, so the calling code goes on.
DialogAnswer DialogScript::ask(const DialogRequest& r) {
    // Recorded before any check, so texts() and captions() include the boxes that failed.
    m_shown.append(r);
    const bool isInput = r.kind == DialogRequest::Kind::Input;
    const DialogAnswer fallback{escapeResult(r.buttons), r.value};
    const QString shown = QStringLiteral("\"%1\" (caption \"%2\")").arg(r.text, r.caption);
    if (m_queue.isEmpty()) {
        fail(QStringLiteral("unexpected box: ") + shown);
        return fallback;
    }
    // Taken off the queue even when it turns out not to match, so the next box is compared with
    // the answer after it.
    const Scripted s = m_queue.takeFirst();
    // The whole text must be equal; for message boxes that is the text after TextoParaUsuario,
    // while input prompts come unchanged.
    if (!s.anyText && s.text != r.text) {
        fail(QStringLiteral("expected the box \"%1\" but got %2").arg(s.text, shown));
        return fallback;
    }
    if (s.input != isInput) {
        fail(QStringLiteral("scripted %1 answer but got %2 box %3")
                 .arg(s.input ? QStringLiteral("an input") : QStringLiteral("a message"),
                      isInput ? QStringLiteral("an input") : QStringLiteral("a message"), shown));
        return fallback;
    }
    bool offered = false;
    // Scripting mrYes for a box with only OK fails here: mbOK maps to mrOk, nothing matches, and
    // the fallback returned is mrOk.
    for (MsgDlgBtn b : kButtonOrder)
        if ((r.buttons & b) && resultOf(b) == s.reply.result) offered = true;
    if (!offered) {
        fail(QStringLiteral("answer %1 is not a button of %2").arg(s.reply.result).arg(shown));
        return fallback;
    }
    // The queued cancel holds no text, so the request's own value is returned, as the Qt box does.
    if (isInput && s.reply.result != mrOk) return {mrCancel, r.value};
    return s.reply;
}

} // namespace vcl
