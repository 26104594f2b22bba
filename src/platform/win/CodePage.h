#pragma once
// The Windows Western code page (1252) of the files the system writes and reads, with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace win {

// Characters the code page cannot hold become '?', one per character (a surrogate pair is one).
QByteArray toWestern(const QString& text);
// The same, added at the end of `out` (no copy of its own for a line made in pieces).
void appendWestern(QByteArray& out, QStringView text);
// The same at `dst`, which has room for a byte per UTF-16 unit; gives the bytes written.
qsizetype writeWestern(char* dst, QStringView text);
QString fromWestern(const QByteArray& bytes);

// "Ação Çá" -> "Acao Ca", for printers that want plain text. Letters without a base letter in their
// decomposition (æ, ß, ø, ...) get their usual spelling; anything else is kept.
QString removeAccents(const QString& text);

// The lines in the code page, each followed by CR LF, as writeTextFile writes them.
QByteArray westernLines(const QStringList& lines);

// Writes each line followed by CR LF. A new file replaces the old one at once (never left half written);
// with `append` the lines go at the end of the file. Missing folders are created. On failure `error`
// gets a message for the user.
bool writeTextFile(const QString& hostPath, const QStringList& lines, QString* error = nullptr,
                   bool append = false);
bool appendLine(const QString& hostPath, const QString& line, QString* error = nullptr);

class DurableWriter;
// A text file written as writeTextFile writes it, a line at a time as the lines are made: it replaces the
// old file at commit, whole, and nothing holds the whole text meanwhile.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& hostPath);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;
    void line(const QString& text);
    // False, with the user's message in `error`, when the file could not be written; the old one stays.
    bool commit(QString* error = nullptr);

private:
    QString m_path;
    bool m_folderMade;
    std::unique_ptr<DurableWriter> m_file;
    QByteArray m_line;
};

// The file's lines without their ends (CR LF or LF); a DOS end-of-file mark (Ctrl-Z) at the end is dropped.
// A file that cannot be read gives no lines and *ok = false.
QStringList readTextLines(const QString& hostPath, bool* ok = nullptr);

} // namespace win
