/*
 * Shows text in a fixed-pitch, unwrapped viewer, filled from a file only once that file has been
 * read without error.
 */
#include "platform/vcl/RichView.h"

#include "platform/win/CodePage.h"

#include <QFont>

namespace vcl {

TRichView::TRichView(QWidget* parent) : QPlainTextEdit(parent) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    setFont(font);
    setLineWrapMode(NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(true);
}

bool TRichView::LoadFromFile(const QString& hostPath) {
    bool ok = false;
    const QStringList lines = win::readTextLines(hostPath, &ok);
    // The lines come without CR LF, so LF alone joins them; an empty file clears the view.
    if (ok) setPlainText(lines.join(QLatin1Char('\n')));
    return ok;
}

} // namespace vcl
