#pragma once
// Colour and drawing helpers shared by the meters, the balloon hints and the LED check box.
#include <QColor>
#include <QFont>

class QPainter;
class QPixmap;
class QRect;

namespace core {

// a + percent * (b - a) div 100, truncating toward zero as the integer division does.
int Interpola(int a, int b, int percent);
// Moves each RGB component toward white (positive percent) or toward black (negative percent).
QColor ClareiaCor(const QColor& color, int percent);
// The colour at `step` (0-based) of a gradient of `steps` colours from `first` to `last`.
QColor CorGradiente(const QColor& first, const QColor& last, int steps, int step);
// Tiles the picture over the rectangle; the last row and column are clipped to it.
void LadrilhaBitmap(QPainter& painter, const QPixmap& picture, const QRect& rect);

struct StatusFont {
    QFont font;
    QColor textColor;
    QColor backColor;
};
// The desktop's status-bar font scaled to the given resolution, with the tooltip colours.
StatusFont FonteStatus(int pixelsPerInch);

// The one small "MS Sans Serif" 8-point font the meters and the balloons draw with by default.
const QFont& FontePadrao();

} // namespace core
