#pragma once

#include <QPlainTextEdit>

namespace vcl {

// The read-only text viewer of previews and file views: "Courier New" 13 px, both scroll bars, no wrap, so
// report lines keep their columns.
class TRichView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TRichView(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    // Reads a text file in the system's code page; false (and the view unchanged) when it cannot be read.
    bool LoadFromFile(const QString& hostPath);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
};

} // namespace vcl
