/*
 * Draws progress meters as bars and pies from a completed count, a total and a whole percent
 * derived from them. The setters keep the total at 1 or more and the count between 0 and the
 * total, then ask for a repaint when the picture changes. Each meter paints its finished part and
 * passes that area to DrawSplitText, which writes the text in two colours across the boundary.
 */
#include "core/controls/Feedback.h"

#include "core/controls/Cores.h"

#include <QPainter>
#include <QPainterPath>

namespace core {

namespace {

// Counts and totals come from table sizes; the products below are taken in 64 bits so that a count of
// millions cannot overflow.
int percentOf(int completed, int total) {
    // The division cuts the fraction off, so 999 of 1000 gives 99 and 100 appears only when
    // everything is done. The total must not be zero.
    return static_cast<int>(qint64(completed) * 100 / total);
}

// Draws one ring per unit of depth and shrinks r by a pixel on each side every time, so the caller
// gets back the area left inside. It stops early when r is down to one pixel in either direction.
void drawBevel(QPainter& p, QRect& r, int depth, bool raised) {
    const QColor light = Qt::white;
    const QColor dark = Qt::gray;
    for (int i = 0; i < depth && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(raised ? light : dark);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(raised ? dark : light);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

TMeterBase::TMeterBase(QWidget* parent) : QWidget(parent) {
    setFont(FontePadrao());
}

void TMeterBase::SetTotal(int value) {
    // Zero becomes 1 because percentOf and DoneRect divide by the total.
    m_total = value == 0 ? 1 : value;
    if (m_total < 0) m_total = 1; // a negative total would make every percent meaningless
    // Lowering the total pulls the count down with it: 80 completed against a new total of 50
    // becomes 50, which is 100 percent.
    if (m_completed > m_total) m_completed = m_total;
    Recompute();
}

void TMeterBase::SetCompleted(int value) {
    if (value < 0) value = 0;
    if (value == m_completed) return;
    m_completed = qMin(value, m_total);
    Recompute();
}

void TMeterBase::SetPercent(int value) {
    value = qBound(0, value, 100);
    // The percent is turned into a count and then worked out again from it, so small totals round
    // down: 50 percent of 3 stores a count of 1 and a percent of 33.
    m_completed = static_cast<int>(qint64(value) * m_total / 100);
    m_percent = percentOf(m_completed, m_total);
    update();
}

void TMeterBase::Recompute() {
    const int percent = percentOf(m_completed, m_total);
    // A repaint is asked for only when the whole percent changes: with a total of 1,000,000, that
    // is once per 10,000 completed.
    if (percent == m_percent) return;
    m_percent = percent;
    update();
}

void TMeterBase::SetShowPercent(bool value) {
    if (value == m_showPercent) return;
    m_showPercent = value;
    update();
}

void TMeterBase::SetForeColor(const QColor& value) {
    if (value == m_foreColor) return;
    m_foreColor = value;
    update();
}

void TMeterBase::SetBackColor(const QColor& value) {
    if (value == m_backColor) return;
    m_backColor = value;
    update();
}

void TMeterBase::SetBorderStyle(TBorderStyle value) {
    if (value == m_borderStyle) return;
    m_borderStyle = value;
    update();
}

void TMeterBase::SetCaption(const QString& value) {
    if (value == m_caption) return;
    m_caption = value;
    update();
}

QString TMeterBase::MeterText() const {
    // A caption takes the place of the percent, even when m_showPercent is set.
    if (!m_caption.isEmpty()) return m_caption;
    return m_showPercent ? QString::number(m_percent) + QLatin1Char('%') : QString();
}

// Draws the same text twice in the same place, once clipped to the finished part and once to the
// rest. A letter lying across the boundary therefore changes colour exactly there and stays
// readable on both sides.
void TMeterBase::DrawSplitText(QPainter& p, const QRect& whole, const QRegion& done,
                               const QColor& restColor) const {
    const QString text = MeterText();
    if (text.isEmpty()) return;
    p.save();
    p.setFont(font());
    p.setClipRegion(done);
    p.setPen(m_backColor);
    p.drawText(whole, Qt::AlignCenter, text);
    if (m_percent < 100) {
        p.setClipRegion(QRegion(whole).subtracted(done));
        p.setPen(restColor);
        p.drawText(whole, Qt::AlignCenter, text);
    }
    // Restoring the painter also removes the clip set above.
    p.restore();
}

TNeatoMeter::TNeatoMeter(QWidget* parent) : TMeterBase(parent) {
    resize(180, 25);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNeatoMeter::SetBevelDepth(int value) {
    value = qMax(0, value);
    if (value == m_bevelDepth) return;
    m_bevelDepth = value;
    update();
}

void TNeatoMeter::SetBevelType(TBevelType value) {
    if (value == m_bevelType) return;
    m_bevelType = value;
    update();
}

void TNeatoMeter::SetBitmap(const QPixmap& value) {
    // QPixmap has no equality test, so unlike the other setters this one repaints without
    // comparing.
    m_bitmap = value;
    update();
}

void TNeatoMeter::SetBitmapDrawStyle(TBitmapDrawStyle value) {
    if (value == m_drawStyle) return;
    m_drawStyle = value;
    update();
}

void TNeatoMeter::SetDirection(TMeterDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    update();
}

void TNeatoMeter::SetUseFontColor(bool value) {
    if (value == m_useFontColor) return;
    m_useFontColor = value;
    update();
}

QRect TNeatoMeter::DoneRect(const QRect& bar) const {
    const bool vertical = m_direction == mdTopToBottom || m_direction == mdBottomToTop;
    const int extent = vertical ? bar.height() : bar.width();
    // The length comes from the counts and not from the rounded percent: 1 of 3 on a bar of 300
    // pixels gives 100, where 33 percent would give 99.
    const int done = static_cast<int>(qint64(extent) * Completed() / Total());
    switch (m_direction) {
    case mdLeftToRight:
        return QRect(bar.left(), bar.top(), done, bar.height());
    case mdRightToLeft:
        // QRect's right() is the last pixel inside, hence the + 1: a bar from 0 to 99 with 30 done
        // starts at 70 and ends at 99. The bottom edge below works the same way.
        return QRect(bar.right() + 1 - done, bar.top(), done, bar.height());
    case mdTopToBottom:
        return QRect(bar.left(), bar.top(), bar.width(), done);
    case mdBottomToTop:
        return QRect(bar.left(), bar.bottom() + 1 - done, bar.width(), done);
    }
    return {};
}

void TNeatoMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, BackColor());
    if (BorderStyle() == bsSingle) {
        p.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
        // rectangle is made smaller to keep it inside the widget.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // drawBevel shrinks r, so the finished part must be worked out after it or the bar would cover
    // the bevel.
    if (m_bevelType != btNone) drawBevel(p, r, m_bevelDepth, m_bevelType == btRaised);
    const QRect done = DoneRect(r);
    p.fillRect(r, BackColor());
    if (m_bitmap.isNull()) {
        p.fillRect(done, ForeColor());
    } else if (m_drawStyle == dsStretch) {
        // The whole picture is squeezed into the finished part, so it widens or grows taller as
        // the work advances.
        p.drawPixmap(done, m_bitmap);
    } else if (m_drawStyle == dsTile) {
        LadrilhaBitmap(p, m_bitmap, done);
    } else {
        // The tiles stay in place as the bar grows: tiled over the whole bar, the rest covered.
        LadrilhaBitmap(p, m_bitmap, r);
        // The finished part spans the bar's full width or height from one end, so what remains is
        // a single rectangle and its bounding box covers nothing else.
        p.fillRect(QRegion(r).subtracted(done).boundingRect(), BackColor());
    }
    const QColor rest = m_useFontColor ? palette().color(QPalette::WindowText) : ForeColor();
    // The text is centred on the whole widget, not on the area inside the border and bevel.
    DrawSplitText(p, rect(), QRegion(done), rest);
}

TPieMeter::TPieMeter(QWidget* parent) : TMeterBase(parent) {
    resize(100, 100);
}

void TPieMeter::SetDirection(TPieDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    update();
}

void TPieMeter::SetShape(TPieShape value) {
    if (value == m_shape) return;
    m_shape = value;
    update();
}

void TPieMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRect box = rect().adjusted(0, 0, -1, -1);
    if (m_shape == psCircle) {
        const int side = qMin(box.width(), box.height());
        // The square is centred along the longer side: a box of 120 by 80 gives a side of 80,
        // moved 20 pixels to the right.
        box = QRect(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    }
    p.setPen(BorderStyle() == bsSingle ? QPen(Qt::black) : QPen(Qt::NoPen));
    p.setBrush(BackColor());
    p.drawEllipse(box);
    QPainterPath slice;
    if (Percent() > 0) {
        // Starts at twelve o'clock; Qt counts angles counter-clockwise in 1/16 degree.
        const int span = Percent() * 360 * 16 / 100;
        p.setBrush(ForeColor());
        p.setPen(Qt::NoPen);
        p.drawPie(box, 90 * 16, m_direction == pdClockwise ? -span : span);
        // The same slice is built again as a path, this time in whole degrees, because the text
        // needs its area as a clip region.
        slice.moveTo(box.center());
        slice.arcTo(box, 90, (m_direction == pdClockwise ? -span : span) / 16.0);
        slice.closeSubpath();
    }
    // At 0 percent the path is empty, so the whole text falls to the second pass in the fore
    // colour.
    DrawSplitText(p, rect(), QRegion(slice.toFillPolygon().toPolygon()), ForeColor());
}

} // namespace core
