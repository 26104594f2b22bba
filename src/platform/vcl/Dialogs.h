#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vcl {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets, combined with |.
enum MsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
constexpr int mbYesNo = mbYes | mbNo;
constexpr int mbOKCancel = mbOK | mbCancel;

// Modal results, as forms and message boxes return them.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// MessageBox flags and results (the numbering the screens' tests expect).
enum MessageBoxFlag : int {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The width a window needs for its title bar to show the whole title.
int LarguraDoTitulo(const QWidget* janela);

// The Portuguese button captions of every box.
QString ButtonCaption(MsgDlgBtn button);

// One box as the program asked for it.
struct DialogRequest {
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    QString caption; // the application title unless the caller gave one
    QString text;    // the message, or the prompt of an input box
    MsgDlgType type = MsgDlgType::mtCustom;
    int buttons = mbOK;
    QString value; // the proposed text of an input box
    int defaultButton = 0; // the button Enter presses (0: the first one)
};

struct DialogAnswer {
    int result = mrOk; // mrOk, mrCancel, mrYes or mrNo
    QString value;     // the text an input box hands back on OK
};

// Shows the boxes. The program's handler shows real windows; tests install a DialogScript.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual DialogAnswer ask(const DialogRequest& request) = 0;
};

// Installs a handler (nullptr restores the real one) and returns the previous one.
DialogHandler* SetDialogHandler(DialogHandler* handler);

int MessageDlg(const QString& text, MsgDlgType type, int buttons);
// The same with the button that Enter presses: the safe answer of a question that throws work away.
int MessageDlg(const QString& text, MsgDlgType type, int buttons, MsgDlgBtn defaultButton);
void ShowMessage(const QString& text);
int MessageBox(const QString& text, const QString& caption, int flags);
// Cancel hands back the proposed text.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// True on OK, with value changed to the typed text; on Cancel value is left as it was.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

// Answers boxes from a queue while it lives, and records every box shown. A box the queue has no answer
// for, or whose text differs from the one expected, is reported through the failure callback (tests
// make it a test failure) and answered with Cancel, No or OK, whichever the box has.
class DialogScript : public DialogHandler {
public:
    using Failure = std::function<void(const QString& message)>;
    explicit DialogScript(Failure onFailure = {});
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Queues the answer to the next box, whatever it says.
    DialogScript& answer(int result);
    // Queues the answer to the next box, which must show the given text.
    DialogScript& answer(const QString& expectedText, int result);
    // Queues OK with a typed text for the next input box.
    DialogScript& input(const QString& value, const QString& expectedPrompt = {});
    DialogScript& cancelInput(const QString& expectedPrompt = {});

    const QList<DialogRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    QStringList captions() const;
    int pending() const { return static_cast<int>(m_queue.size()); }
    const QStringList& failures() const { return m_failures; }

    DialogAnswer ask(const DialogRequest& request) override;

private:
    struct Scripted {
        bool anyText = true;
        QString text;
        DialogAnswer reply;
        bool input = false;
    };
    void fail(const QString& message);

    Failure m_onFailure;
    DialogHandler* m_previous = nullptr;
    QList<Scripted> m_queue;
    QList<DialogRequest> m_shown;
    QStringList m_failures;
};

} // namespace vcl
