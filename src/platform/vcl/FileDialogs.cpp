/*
 * Runs the open and save dialogs and the find window. TFileDialog::Execute turns its fields into a
 * FileDialogRequest, passes it to the one handler shared by the whole program, and writes the
 * chosen path back to FileName. TFindDialog remembers whether the next search starts at the top,
 * while the place to search on from is the target's own text cursor.
 */
#include "platform/vcl/FileDialogs.h"

#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vcl {

namespace {

class QtFileDialogs : public FileDialogHandler {
public:
    std::optional<QString> choose(const FileDialogRequest& r) override {
        QFileDialog dialog(QApplication::activeWindow(), r.title, r.initialDir);
        dialog.setNameFilters(NameFilters(r.filter));
        dialog.setDefaultSuffix(r.defaultExt);
        const bool open = r.kind == FileDialogRequest::Kind::Open;
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Opening accepts just a file that exists; saving also takes a new name.
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

FileDialogHandler* realHandler() {
    static QtFileDialogs real;
    return &real;
}

// Returns a reference so that SetFileDialogHandler can assign through it. The value is never null,
// as a null handler is replaced by the real one, and Execute relies on that.
FileDialogHandler*& currentHandler() {
    static FileDialogHandler* handler = realHandler();
    return handler;
}

QString bareExtension(QString ext) {
    ext = ext.trimmed();
    if (ext.startsWith(QLatin1Char('*'))) ext.remove(0, 1);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    return ext;
}

bool looksWindows(const QString& path) {
    return path.contains(QLatin1Char('\\')) || (path.size() >= 2 && path[1] == QLatin1Char(':'));
}

} // namespace

// The handler is not owned: it must live for as long as it is installed.
FileDialogHandler* SetFileDialogHandler(FileDialogHandler* handler) {
    FileDialogHandler* previous = currentHandler();
    currentHandler() = handler ? handler : realHandler();
    return previous;
}

QStringList NameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts go in pairs, label then patterns; a last label without patterns is dropped, so
    // "A|*.a|B" gives just "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        // Qt separates the patterns of one entry with spaces: "*.bmp;*.ico" becomes "*.bmp *.ico".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
    }
    return result;
}

bool TFileDialog::Execute() {
    FileDialogRequest r;
    r.kind = m_kind;
    r.title = Title;
    r.filter = Filter;
    r.defaultExt = bareExtension(DefaultExt);
    r.initialDir = looksWindows(InitialDir) ? win::mapPath(InitialDir) : InitialDir;
    r.fileName = looksWindows(FileName) ? win::mapPath(FileName) : FileName;
    std::optional<QString> chosen = currentHandler()->choose(r);
    // On Cancel or an empty path FileName keeps its earlier value.
    if (!chosen || chosen->isEmpty()) return false;
    QString path = *chosen;
    if (!r.defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        // A name typed with a trailing dot has an empty suffix too: "notas." with "txt" becomes
        // "notas.txt", not "notas..txt".
        if (!path.endsWith(QLatin1Char('.'))) path += QLatin1Char('.');
        path += r.defaultExt;
    }
    FileName = path;
    return true;
}

bool FindText(QPlainTextEdit* edit, const QString& text, bool fromStart) {
    if (!edit || text.isEmpty()) return false;
    QTextCursor from = edit->textCursor();
    // Moves a copy of the cursor, so the editor's own selection stays put when nothing is found.
    if (fromStart) from.movePosition(QTextCursor::Start);
    // With an occurrence still selected the search begins after it, which is how repeated calls
    // advance. It does not wrap round at the end.
    const QTextCursor found = edit->document()->find(text, from);
    if (found.isNull()) return false;
    edit->setTextCursor(found);
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

TFindDialog::TFindDialog(QPlainTextEdit* target, QWidget* owner) : TForm(owner), m_target(target) {
    SetCaption(QStringLiteral("Localizar"));
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    // Otherwise Enter in the text field would move the focus on instead of pressing the default
    // button.
    SetEnterMovesNext(false);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Localizar:"), this);
    Edit_Texto = new QLineEdit(this);
    Edit_Texto->setObjectName(QStringLiteral("Edit_Texto"));
    label->setBuddy(Edit_Texto);
    row->addWidget(label);
    row->addWidget(Edit_Texto);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BT_Proxima = new QPushButton(QStringLiteral("Localizar &Próxima"), this);
    BT_Proxima->setObjectName(QStringLiteral("BT_Proxima"));
    BT_Cancela = new QPushButton(ButtonCaption(mbCancel), this);
    BT_Cancela->setObjectName(QStringLiteral("BT_Cancela"));
    buttons->addWidget(BT_Proxima);
    buttons->addWidget(BT_Cancela);
    layout->addLayout(buttons);
    SetDefaultButton(BT_Proxima);
    SetCancelButton(BT_Cancela);
    connect(BT_Proxima, &QPushButton::clicked, this, [this] { FindNext(); });
    // Hiding keeps the typed text and the search state for the next Execute.
    connect(BT_Cancela, &QPushButton::clicked, this, [this] { hide(); });
    // A new text starts again from the top.
    connect(Edit_Texto, &QLineEdit::textEdited, this, [this] { m_fromStart = true; });
}

QString TFindDialog::FindText() const {
    return Edit_Texto->text();
}

void TFindDialog::SetFindText(const QString& text) {
    Edit_Texto->setText(text);
    // setText does not emit textEdited, so the restart from the top is set here as well.
    m_fromStart = true;
}

bool TFindDialog::FindNext() {
    // The qualifier is needed: the member FindText hides the free function.
    const bool found = vcl::FindText(m_target, FindText(), m_fromStart);
    if (found) m_fromStart = false;
    return found;
}

void TFindDialog::Execute() {
    Show();
    Edit_Texto->selectAll();
    Edit_Texto->setFocus(Qt::OtherFocusReason);
}

} // namespace vcl
