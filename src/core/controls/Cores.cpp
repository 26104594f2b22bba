/*
 * Works out colours with integer arithmetic, tiles pictures and supplies fonts for the controls
 * that draw with them. No state is kept apart from the font that FontePadrao builds on its first
 * call.
 */
#include "core/controls/Cores.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QToolTip>

namespace core {

int Interpola(int a, int b, int percent) {
    // Multiplying before dividing keeps the precision: 52 to 255 at 50 percent is 52 + 10150 / 100
    // = 153.
    return a + percent * (b - a) / 100;
}

QColor ClareiaCor(const QColor& color, int percent) {
    // The sign picks the target and the size gives the distance: 165 at -50 becomes 165 - 82 = 83.
    const int target = percent >= 0 ? 255 : 0;
    const int p = percent >= 0 ? percent : -percent;
    return QColor(Interpola(color.red(), target, p), Interpola(color.green(), target, p),
                  Interpola(color.blue(), target, p));
}

QColor CorGradiente(const QColor& first, const QColor& last, int steps, int step) {
    // A one-step gradient is its first colour (and avoids the division by zero).
    if (steps <= 1) return QColor(first.rgb());
    // Dividing by steps - 1 makes the last step hit the last colour: 0 to 255 in 4 steps gives 0,
    // 85, 170, 255.
    auto component = [&](int a, int b) { return a + step * (b - a) / (steps - 1); };
    return QColor(component(first.red(), last.red()), component(first.green(), last.green()),
                  component(first.blue(), last.blue()));
}

void LadrilhaBitmap(QPainter& painter, const QPixmap& picture, const QRect& rect) {
    // A null picture has no width or height, so the loops below would not advance.
    if (picture.isNull() || rect.isEmpty()) return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    for (int y = rect.top(); y <= rect.bottom(); y += picture.height())
        for (int x = rect.left(); x <= rect.right(); x += picture.width())
            painter.drawPixmap(x, y, picture);
    painter.restore();
}

StatusFont FonteStatus(int pixelsPerInch) {
    StatusFont result;
    result.font = QApplication::font("QStatusBar");
    // The desktop keeps the size in points; the height in pixels follows the resolution asked for.
    const qreal points = result.font.pointSizeF() > 0 ? result.font.pointSizeF() : 8.0;
    // A point is 1/72 inch: 8 points at 96 pixels per inch give 10.67, rounded to 11.
    result.font.setPixelSize(qMax(1, qRound(points * pixelsPerInch / 72.0)));
    const QPalette tips = QToolTip::palette();
    result.textColor = tips.color(QPalette::ToolTipText);
    result.backColor = tips.color(QPalette::ToolTipBase);
    return result;
}

const QFont& FontePadrao() {
    static const QFont font = [] {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSize(8);
        f.setStyleHint(QFont::SansSerif);
        return f;
    }();
    return font;
}

} // namespace core
