#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace vcl {

// A plain memo. On maintenance pages Enter moves to the next control while the text is unchanged since the
// memo got the focus; once the operator has typed, Enter starts a new line.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);
    QStringList Lines() const;

    // 0: no limit. Typing and pasting stop at the limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int n) { m_maxLength = n; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool WordWrap() const { return lineWrapMode() != NoWrap; }
    void SetWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

    // Enter moves on while unchanged (on by default); off, Enter always starts a new line.
    bool EnterMovesWhileUnchanged() const { return m_enterMoves; }
    void SetEnterMovesWhileUnchanged(bool on) { m_enterMoves = on; }
    // The operator changed the text since the memo got the focus.
    bool ChangedSinceEnter() const { return m_changed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const;

    int m_maxLength = 0;
    bool m_enterMoves = true;
    bool m_changed = false;
    bool m_loading = false;
};

} // namespace vcl
