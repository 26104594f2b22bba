/*
 * Paints a caption as overlapping copies of one text, shifted by small offsets, to make it look
 * sunken, raised or shadowed. The property setters store their value and schedule a repaint, while
 * caption and auto-size changes go through Resize, which takes the size from sizeHint. Measuring
 * and painting share TextFlags, so the measured box and the drawn text wrap alike.
 */
#include "core/controls/MyLabelTes.h"

#include <QPainter>

namespace core {

TLabel3d::TLabel3d(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLabel3d::SetAStyle3D(T3DEffect value) {
    m_style = value;
    update();
}

void TLabel3d::SetAShadeRightBottom(const QColor& value) {
    m_rightBottom = value;
    update();
}

void TLabel3d::SetAShadeLeftTop(const QColor& value) {
    m_leftTop = value;
    update();
}

void TLabel3d::SetAHShadeOffSet(int value) {
    m_hOffset = value;
    update();
}

void TLabel3d::SetAVShadeOffSet(int value) {
    m_vOffset = value;
    update();
}

void TLabel3d::SetAShadeLTSet(bool value) {
    m_shadeLT = value;
    update();
}

void TLabel3d::SetTransparent(bool value) {
    m_transparent = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    update();
}

void TLabel3d::SetCaption(const QString& value) {
    setText(value);
    Resize();
}

void TLabel3d::SetAutoSize(bool value) {
    m_autoSize = value;
    Resize();
}

int TLabel3d::TextFlags() const {
    int flags = int(alignment()) | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    return flags;
}

QSize TLabel3d::sizeHint() const {
    const QFontMetrics fm(font());
    // An empty caption is measured as one blank, so the label keeps one line's height.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    // Without word wrap the box is wide enough that only line breaks in the caption split it; with
    // wrap the current width is the limit.
    const QRect r =
        fm.boundingRect(QRect(0, 0, wordWrap() ? width() : 100000, 100000), TextFlags(), measured);
    return {r.width(), r.height()};
}

void TLabel3d::Resize() {
    // A wrapped label keeps its width, because sizeHint wraps at that width, and only its height
    // follows the text.
    if (m_autoSize) resize(wordWrap() ? QSize(width(), sizeHint().height()) : sizeHint());
}

void TLabel3d::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_transparent) p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(font());
    const int flags = TextFlags();
    const QString caption = text();
    auto draw = [&](const QColor& color, int dx, int dy) {
        p.setPen(color);
        p.drawText(rect().translated(dx, dy), flags, caption);
    };
    // The shifted copies come first so that the caption, drawn last at 0,0, covers them and leaves
    // just their edges showing. With the default offsets 5 and -5 the shadow falls 5 pixels right
    // and 5 up.
    switch (m_style) {
    case Resit3d:
        draw(m_leftTop, 1, 1);
        draw(m_rightBottom, -1, -1);
        break;
    case Raised3d:
        draw(m_rightBottom, 1, 1);
        draw(m_leftTop, -1, -1);
        break;
    case Shadowed3d:
        draw(m_shadeLT ? m_leftTop : m_rightBottom, m_hOffset, m_vOffset);
        break;
    case Normal3d:
        break;
    }
    draw(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText) : QColor(Qt::gray), 0, 0);
}

} // namespace core
