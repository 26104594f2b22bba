/*
 * Holds the finished pages of a report as a flat list of positioned items, which it can search,
 * read back as text or paint. Screen images, printers and PDF files go through the same paintPage,
 * which turns the layout's millimetres into device dots, so the outputs differ in resolution and
 * not in layout. Pages count from 1, and page 0 in the searches means all of them.
 */
#include "PageModel.h"

#include "platform/win/DurableFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <map>

namespace report {

// Rebuilds the text lines of a page, or of the whole report in page order, by sorting the text
// items from top to bottom, grouping those at nearly the same height and joining each group from
// left to right with spaces.
QStringList PageModel::lines(int page) const {
    QStringList out;
    for (int p = page ? page : 1; p <= (page ? page : pageCount); ++p) {
        std::vector<const PrintedItem*> texts;
        for (const PrintedItem& it : items)
            if (it.page == p && it.kind == ItemKind::Text && !it.text.isEmpty()) texts.push_back(&it);
        std::stable_sort(texts.begin(), texts.end(), [](const PrintedItem* a, const PrintedItem* b) {
            return a->rect.top() < b->rect.top();
        });
        size_t i = 0;
        while (i < texts.size()) {
            size_t j = i;
            const double top = texts[i]->rect.top();
            // Height is compared with the first item of the line, not the previous one, so a line
            // cannot drift downwards. Tops of 10.0, 10.4 and 10.6 give two lines, the last item
            // starting the second.
            while (j < texts.size() && texts[j]->rect.top() - top < 0.5)
                ++j;
            std::vector<const PrintedItem*> line(texts.begin() + i, texts.begin() + j);
            std::stable_sort(line.begin(), line.end(), [](const PrintedItem* a, const PrintedItem* b) {
                return a->rect.left() < b->rect.left();
            });
            QStringList parts;
            for (const PrintedItem* it : line)
                parts << it->text;
            out << parts.join(QLatin1Char(' '));
            i = j;
        }
    }
    return out;
}

// The pointers lead into items, so they must not be kept across a change to that list.
std::vector<const PrintedItem*> PageModel::itemsOf(const QString& control, int page) const {
    std::vector<const PrintedItem*> out;
    for (const PrintedItem& it : items)
        if (it.control == control && (!page || it.page == page)) out.push_back(&it);
    return out;
}

const PrintedItem* PageModel::find(const QString& text, int page) const {
    for (const PrintedItem& it : items)
        if (it.text == text && (!page || it.page == page)) return &it;
    return nullptr;
}

// Draws the items in list order, so later ones cover earlier ones. At 96 dpi, zoom 100 and scale
// 1, k is about 3.78, and 10 mm become 37.8 dots.
void PageModel::paintPage(QPainter& painter, int page, double dpi, int zoom) const {
    const double k = dpi / 25.4 * zoom / 100.0 * scale; // device dots per millimetre of the layout
    auto px = [k](const QRectF& r) {
        return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Pictures go to a PDF or a printer as they are: a lossy encoding blurs the edges of logos and barcodes.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (const PrintedItem& it : items) {
        if (it.page != page) continue;
        const QRectF r = px(it.rect);
        QPen pen(it.color.isValid() ? it.color : QColor(Qt::black));
        // A pen is at least one dot wide: 0.1 mm at 96 dpi would be 0.38 dots and could fade out.
        pen.setWidthF(std::max(1.0, it.penWidth * k));
        painter.setPen(pen);
        painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
        switch (it.kind) {
        case ItemKind::Line:
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ItemKind::Rectangle:
            painter.drawRect(r);
            break;
        case ItemKind::Ellipse:
            painter.drawEllipse(r);
            break;
        case ItemKind::Picture: {
            if (it.stretch) {
                painter.drawImage(r, it.picture);
            } else {
                // Keeps the proportions and the top left corner: a 200 x 100 picture in a 50 x 50
                // space is drawn 50 x 25.
                const QSizeF fit = QSizeF(it.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(r.topLeft(), fit), it.picture);
            }
            break;
        }
        case ItemKind::Text: {
            // drawText ignores the brush, so the background has to be filled before the text.
            if (it.fill.isValid()) painter.fillRect(r, it.fill);
            QFont f = it.font;
            // Point sizes are for 100%: the zoom scales the type with the page.
            f.setPointSizeF(f.pointSizeF() * zoom / 100.0 * scale * dpi / painter.device()->logicalDpiY());
            painter.setFont(f);
            // Text larger than its rectangle runs over the edge instead of being cut.
            int flags = int(it.alignment) | Qt::AlignTop | Qt::TextDontClip;
            if (it.wordWrap) flags |= Qt::TextWordWrap;
            painter.drawText(r, flags, it.text);
            break;
        }
        }
        if (it.frame && it.kind == ItemKind::Text) {
            // The frame comes after the text, so it needs an empty brush or it would paint the
            // fill over the words.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
    }
    painter.restore();
}

QImage PageModel::pageImage(int page, int zoom) const {
    const double k = 96.0 / 25.4 * zoom / 100.0;
    // Adding 0.5 rounds to the nearest pixel: 210 mm at zoom 100 is 793.7, giving 794.
    QImage img(QSize(int(pageSize.width() * k + 0.5), int(pageSize.height() * k + 0.5)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(96 / 0.0254));
    img.setDotsPerMeterY(int(96 / 0.0254));
    // A new QImage holds undefined pixels, so the paper is painted first.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, 96.0, zoom);
    return img;
}

bool PageModel::paint(QPagedPaintDevice& device) const {
    // A form's own paper is kept as it is, never taken for a standard size near it.
    device.setPageSize(QPageSize(pageSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    // Without margins, the layout's origin is the corner of the sheet.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int p = 1; p <= pageCount; ++p) {
        // The device starts on its first page, so a new one is asked for only from the second on.
        if (p > 1 && !device.newPage()) return false;
        paintPage(painter, p, device.logicalDpiX());
    }
    return painter.end();
}

bool PageModel::savePdf(const QString& path) const {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Valdora"));
        if (!paint(writer)) return false;
    }
    return win::writeFileDurably(path, pdf.data());
}

} // namespace report
