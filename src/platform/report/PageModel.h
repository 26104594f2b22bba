#pragma once
// A prepared report: every item printed, with its page, place and colour, ready for the preview, the
// printer, a PDF file, and for tests to read. Places are in millimetres from the page's top left corner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report {

enum class ItemKind { Text, Line, Rectangle, Ellipse, Picture };

struct PrintedItem {
    ItemKind kind = ItemKind::Text;
    int page = 1; // from 1
    QRectF rect;  // mm
    QString text;
    QString control; // the control's name
    QString band;    // the band's name
    QColor color;    // text or pen
    QColor fill;     // invalid: none
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool frame = false;
    bool wordWrap = false;
    bool stretch = false; // pictures: fill the box
    double penWidth = 0.3;
    QImage picture;
};

class PageModel {
public:
    QSizeF pageSize{210, 297};
    int pageCount = 0;
    // What is drawn is scaled by this around the page's corner: a report laid out wider than its paper is
    // drawn whole, smaller, instead of losing its right side. The places of `items` stay as laid out.
    double scale = 1.0;
    std::vector<PrintedItem> items; // in printing order, page by page

    // The texts of a page (or of every page with 0) joined into lines: items whose tops are within half a
    // millimetre of each other form a line, left to right, separated by one blank.
    QStringList lines(int page = 0) const;
    // The items of one control (every page with 0).
    std::vector<const PrintedItem*> itemsOf(const QString& control, int page = 0) const;
    const PrintedItem* find(const QString& text, int page = 0) const;

    // Draws one page on a painter whose device has the given resolution (dots per inch); zoom in percent.
    void paintPage(QPainter& painter, int page, double dpi, int zoom = 100) const;
    // A picture of one page at the given zoom (96 dots per inch at 100%).
    QImage pageImage(int page, int zoom) const;
    // Prints every page on an open device (a printer or a PDF writer); false when painting fails.
    bool paint(QPagedPaintDevice& device) const;
    // Writes a PDF file; the file is written aside and renamed into place, so a failure keeps the old one.
    bool savePdf(const QString& path) const;
};

} // namespace report
