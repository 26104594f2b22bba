#pragma once

#include "platform/vcl/Form.h"

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vcl {

// One open or save dialog as the program asked for it. The filter is as the screens write it
// ("Arquivo Texto|*.txt|Documento Word|*.doc"); the folder is already a host path.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;
    QString initialDir;
    QString fileName;
    QString defaultExt; // without the dot
};

// Shows the dialogs. The program's handler shows real windows; tests install their own.
class FileDialogHandler {
public:
    virtual ~FileDialogHandler() = default;
    // The chosen host path, or nothing on Cancel.
    virtual std::optional<QString> choose(const FileDialogRequest& request) = 0;
};

// Installs a handler (nullptr restores the real one) and returns the previous one.
FileDialogHandler* SetFileDialogHandler(FileDialogHandler* handler);

// "Bitmaps|*.bmp" -> {"Bitmaps (*.bmp)"}; several patterns of one entry ("*.bmp;*.ico") are kept together.
QStringList NameFilters(const QString& filter);

// The open and save dialogs. InitialDir may be a Windows path ("c:\"), mapped below the system's root.
// Execute returns true when a file was chosen; FileName is then its host path, with the default extension
// added when the name has none.
class TFileDialog {
public:
    QString Title;
    QString Filter;
    QString DefaultExt; // "BMP", ".txt" and "*.txt" all mean the same extension
    QString InitialDir;
    QString FileName;

    bool Execute();

protected:
    explicit TFileDialog(FileDialogRequest::Kind kind) : m_kind(kind) {}

private:
    FileDialogRequest::Kind m_kind;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(FileDialogRequest::Kind::Open) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(FileDialogRequest::Kind::Save) {}
};

// Finds text downwards in a plain text, from the start or from the cursor. When found, the text gets the
// focus with the occurrence selected; when not, nothing changes. Letter case is ignored.
bool FindText(QPlainTextEdit* edit, const QString& text, bool fromStart);

// The find dialog: a modeless window with the text to find and "Localizar &Próxima", which searches on
// from the last occurrence (the first search starts at the top). No direction or whole-word choice.
class TFindDialog : public TForm {
    Q_OBJECT
public:
    explicit TFindDialog(QPlainTextEdit* target, QWidget* owner = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    // Searches once; true when an occurrence was selected.
    bool FindNext();
    // Shows the dialog with the find text selected.
    void Execute();

    QLineEdit* Edit_Texto;
    QPushButton* BT_Proxima;
    QPushButton* BT_Cancela;

private:
    QPlainTextEdit* m_target;
    bool m_fromStart = true;
};

} // namespace vcl
