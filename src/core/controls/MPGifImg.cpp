/*
 * Decodes GIF bytes into frames and shows one of them at a time. Loading stores the bytes and
 * selects frame 0, which runs TGIFData::Parse once: it walks the blocks through Reader, unpacks
 * each image with TDecoder and collects the frames. Pictures hold this data by shared pointer, so
 * an assigned picture reuses the decoded frames, and loading gives a picture a new data object
 * rather than changing the shared one. All pictures also use one timer pool, created with the
 * first and dropped with the last, where each owns a trigger that calls NextFrame.
 */
#include "core/controls/MPGifImg.h"

#include "core/controls/CoreErrors.h"
#include "core/controls/MPTimer.h"
#include "core/controls/Pictures.h"
#include "platform/vcl/Dialogs.h"

#include <QIODevice>
#include <QPainter>
#include <QtEndian>

#include <array>
#include <vector>

namespace core {

namespace {

// Damaged files must not make us allocate without bound: one frame may hold 16M pixels and all frames of
// a picture together 64M.
constexpr qint64 MaxFramePixels = qint64(1) << 24;
// Counted over the frames of one TGIFData, so many medium frames are stopped as well as one huge
// frame.
constexpr qint64 MaxTotalPixels = qint64(1) << 26;

// Reads the GIF bytes; every read past the end raises instead of returning garbage.
class Reader {
public:
    // Keeps a reference, not a copy: the byte array must outlive the reader.
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    qsizetype pos() const { return m_pos; }
    // Clamped to the data, so m_pos stays between 0 and the size, which need() relies on.
    void seek(qsizetype pos) { m_pos = qBound<qsizetype>(0, pos, m_bytes.size()); }
    quint8 u8() {
        need(1);
        return static_cast<quint8>(m_bytes[m_pos++]);
    }
    quint16 u16() {
        // The low byte is read in a statement of its own, because C++ does not fix the order of
        // two u8() calls in one expression. Bytes 2C 01 give 0x012C, which is 300.
        const quint16 lo = u8();
        return static_cast<quint16>(lo | (u8() << 8));
    }
    QByteArray bytes(qsizetype n) {
        need(n);
        QByteArray out = m_bytes.mid(m_pos, n);
        m_pos += n;
        return out;
    }
    // Data sub-blocks up to the empty one, joined.
    QByteArray subBlocks() {
        // Each sub-block is a length byte and that many bytes. 02 41 42 01 43 00 gives "ABC" here,
        // and "AB" and "C" from lines().
        QByteArray out;
        for (quint8 n = u8(); n != 0; n = u8())
            out += bytes(n);
        return out;
    }
    // Data sub-blocks up to the empty one, each as one line.
    QStringList lines() {
        QStringList out;
        for (quint8 n = u8(); n != 0; n = u8())
            out << QString::fromLatin1(bytes(n));
        return out;
    }
    // Steps over the blocks without copying them, but still checks each length, so a cut-off file
    // raises here too.
    void skipSubBlocks() {
        for (quint8 n = u8(); n != 0; n = u8()) {
            need(n);
            m_pos += n;
        }
    }

private:
    void need(qsizetype n) const {
        // Compares with what is left instead of adding n to m_pos, so a large n can't overflow the
        // sum.
        if (n < 0 || m_bytes.size() - m_pos < n) throw EReadError(QStringLiteral("Stream read error"));
    }
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

// Outside the anonymous namespace: the picture's data (declared in the header) holds one.
class TColorTable {
public:
    TColorTable() = default;
    explicit TColorTable(const QByteArray& rgb) {
        // Takes whole triples of red, green and blue; one or two bytes left at the end are
        // ignored.
        for (qsizetype i = 0; i + 2 < rgb.size(); i += 3)
            m_colors.push_back(qRgb(quint8(rgb[i]), quint8(rgb[i + 1]), quint8(rgb[i + 2])));
    }
    int Count() const { return static_cast<int>(m_colors.size()); }
    QRgb Color(int index) const {
        if (index < 0 || index >= Count())
            throw EListError(QStringLiteral("Index %1 out of range [0..%2]").arg(index).arg(Count() - 1));
        return m_colors[static_cast<size_t>(index)];
    }

private:
    std::vector<QRgb> m_colors;
};

namespace {

std::shared_ptr<TColorTable> readTable(Reader& in, quint8 flags) {
    // Bit 7 of the flags tells whether a table follows. If not, nothing is read and the caller
    // gets null.
    if (!(flags & 0x80)) return nullptr;
    // The low three bits give the size as a power of two: 0 means 2 colours (6 bytes), 7 means 256
    // colours (768 bytes).
    return std::make_shared<TColorTable>(in.bytes(3 * (qsizetype(2) << (flags & 7))));
}

struct TImageDescriptor {
    quint16 left = 0, top = 0, width = 0, height = 0;
    quint8 flags = 0;
    std::shared_ptr<TColorTable> table;
    bool interlaced() const { return flags & 0x40; }
};

struct TRasterData {
    quint8 codeSize = 0;
    QByteArray data;
};

// The virtual destructor lets a unique_ptr to the base delete any kind of extension, and makes the
// dynamic_cast in DecodeFrame possible.
struct TGIFExtension {
    virtual ~TGIFExtension() = default;
};
struct TGraphicControlExtension : TGIFExtension {
    quint8 flags = 0;
    quint16 delay = 0;
    quint8 transparent = 0;
};
struct TPlainTextExtension : TGIFExtension {
    quint16 left = 0, top = 0, width = 0, height = 0;
    quint8 cellWidth = 0, cellHeight = 0, foreground = 0, background = 0;
    QStringList lines;
};
struct TCommentExtension : TGIFExtension {
    QStringList lines;
};
struct TApplicationExtension : TGIFExtension {
    QByteArray identifier;
    QByteArray data;
};

// Reads one extension after its 0x21 byte and leaves the reader behind the closing empty
// sub-block. Returns null for labels it does not know, which are skipped whole so that the next
// block is still found.
std::unique_ptr<TGIFExtension> readExtension(Reader& in) {
    const quint8 label = in.u8();
    switch (label) {
    case 0x01: {
        auto e = std::make_unique<TPlainTextExtension>();
        // The fixed part is a sub-block of its own (12 bytes in a well-formed file).
        const QByteArray fixed = in.bytes(in.u8()).leftJustified(12, '\0');
        // A short block was padded with zeros, so these twelve bytes can be read without an error.
        // A longer one keeps its extra bytes, which are not looked at.
        Reader head(fixed);
        e->left = head.u16();
        e->top = head.u16();
        e->width = head.u16();
        e->height = head.u16();
        e->cellWidth = head.u8();
        e->cellHeight = head.u8();
        e->foreground = head.u8();
        e->background = head.u8();
        e->lines = in.lines();
        return e;
    }
    case 0xF9: {
        auto e = std::make_unique<TGraphicControlExtension>();
        const quint8 n = in.u8();
        QByteArray block = in.bytes(n);
        // Cut or padded to exactly the four bytes read below, whatever length the file gave.
        block = block.left(4).leftJustified(4, '\0');
        Reader b(block);
        e->flags = b.u8();
        e->delay = b.u16();
        e->transparent = b.u8();
        // A length of 0 was already the closing empty block. Skipping again would then eat the
        // blocks that follow.
        if (n != 0) in.skipSubBlocks();
        return e;
    }
    case 0xFE: {
        auto e = std::make_unique<TCommentExtension>();
        e->lines = in.lines();
        return e;
    }
    case 0xFF: {
        auto e = std::make_unique<TApplicationExtension>();
        e->identifier = in.bytes(in.u8());
        e->data = in.subBlocks();
        return e;
    }
    default:
        in.skipSubBlocks();
        return nullptr;
    }
}

// LZW decoder of the image data. Every table and stack index is checked, so damaged data raise an error.
class TDecoder {
public:
    // Holds references to the raster, image and palette, so all three must outlive the decoder.
    // The image must have 32 bits per pixel, since putPixel writes QRgb values straight into its
    // lines.
    TDecoder(const TRasterData& raster, QImage& image, const std::vector<QRgb>& palette, bool interlaced)
        : m_data(raster.data), m_image(image), m_palette(palette), m_interlaced(interlaced) {
        m_codeSize = raster.codeSize;
        if (m_codeSize < 2 || m_codeSize > 9)
            throw EInvalidGraphicOperation(QStringLiteral("Invalid LZW Code Size: %1").arg(m_codeSize));
        // Codes below the clear code are literal colour indexes. With code size 2 these are 0 to
        // 3, clear is 4, end is 5 and the first table entry is 6.
        m_clear = 1 << m_codeSize;
        m_end = m_clear + 1;
    }

    // Rebuilds the string table while reading: each code after the first adds one entry, made of
    // the previous string plus one character. With code size 2, codes are 3 bits wide until
    // entries 6 and 7 are filled; nextFree is then 8, which equals the limit, so the next code is
    // read with 4 bits. The width must grow at exactly this moment, or all later codes are cut at
    // the wrong bits.
    void Decode() {
        int width = m_codeSize + 1;
        int nextFree = m_end + 1;
        int limit = 1 << width;
        // True at the start as well, so the data may begin without a clear code.
        bool cleared = true;
        bool mustClear = false;
        int prev = 0;
        for (;;) {
            const int code = readCode(width);
            if (code == m_clear) {
                // Old table entries are not wiped. They can't be reached, because a code above
                // nextFree is refused and an entry is written again before it is used.
                width = m_codeSize + 1;
                nextFree = m_end + 1;
                limit = 1 << width;
                cleared = true;
                mustClear = false;
                continue;
            }
            if (mustClear) throw Exception(QStringLiteral("Code size overflow"));
            if (code == m_end) {
                // An end code with no pixel code since the last clear counts as damaged data.
                if (cleared) throw EStreamError(QStringLiteral("Invalid stream format"));
                return;
            }
            if (cleared) {
                // Right after a clear only literals are defined, so a higher code is taken as 0.
                // No entry is added, as there is no previous string yet.
                const int first = code < nextFree ? code : 0;
                output(first);
                prev = first;
                cleared = false;
                continue;
            }
            if (code > nextFree) throw EStreamError(QStringLiteral("Invalid stream format"));
            // nextFree never passes 4095: at width 12 a full table must be followed by a clear code.
            if (code < nextFree) {
                // The string exists already, so it can be output first; its first character then
                // completes the new entry.
                const quint8 first = output(code);
                m_prefix[nextFree] = static_cast<quint16>(prev);
                m_suffix[nextFree] = first;
            } else {
                // The code names the very entry being built, which is the previous string plus its
                // own first character. It must be stored before output() follows it. With code
                // size 2, the codes 4, 1, 6 store entry 6 as 1 followed by 1, and the pixels are
                // 1, 1, 1.
                m_prefix[nextFree] = static_cast<quint16>(prev);
                m_suffix[nextFree] = firstChar(prev);
                output(code);
            }
            ++nextFree;
            prev = code;
            if (nextFree >= limit) {
                if (width < 12) {
                    ++width;
                    limit *= 2;
                } else {
                    mustClear = true;
                }
            }
        }
    }

private:
    // Codes are packed from the lowest bit up and may cross bytes. At width 3, byte 0x8C gives 4,
    // then 1, and its last two bits start the third code, which becomes 6 if the next byte has its
    // lowest bit set.
    int readCode(int width) {
        int code = 0;
        for (int i = 0; i < width; ++i) {
            if (m_bitsLeft == 0) {
                if (m_pos >= m_data.size()) throw EReadError(QStringLiteral("Stream read error"));
                m_byte = static_cast<quint8>(m_data[m_pos++]);
                m_bitsLeft = 8;
            }
            code |= (m_byte & 1) << i;
            m_byte >>= 1;
            --m_bitsLeft;
        }
        return code;
    }

    // Literals below the clear code stand for themselves; the others are entries of the string table.
    quint8 firstChar(int code) const {
        // Follows the prefixes to the literal that starts the string. The guard ends the walk if
        // the chain should ever loop.
        for (int guard = 0; code > m_end; ++guard) {
            if (guard >= 4096) throw EStreamError(QStringLiteral("Invalid stream format"));
            code = m_prefix[static_cast<size_t>(code)];
        }
        return static_cast<quint8>(code);
    }

    // Outputs the string of a code and returns its first character.
    quint8 output(int code) {
        // The chain yields the characters from last to first, so they are stacked and then popped
        // in reading order.
        size_t top = 0;
        while (code > m_end) {
            if (top >= m_stack.size()) throw EStreamError(QStringLiteral("Invalid stream format"));
            m_stack[top++] = m_suffix[static_cast<size_t>(code)];
            code = m_prefix[static_cast<size_t>(code)];
        }
        if (top >= m_stack.size()) throw EStreamError(QStringLiteral("Invalid stream format"));
        m_stack[top++] = static_cast<quint8>(code);
        const quint8 first = static_cast<quint8>(code);
        while (top > 0)
            putPixel(m_stack[--top]);
        return first;
    }

    void putPixel(quint8 index) {
        // The width test matters too: an image of width 0 can have rows, and the write below would
        // land outside its line.
        if (m_row >= m_image.height() || m_image.width() == 0) return; // data beyond the image are dropped
        // An index past the end of the palette shows as black instead of raising.
        const QRgb color = index < m_palette.size() ? m_palette[index] : qRgb(0, 0, 0);
        reinterpret_cast<QRgb*>(m_image.scanLine(m_row))[m_col] = color;
        if (++m_col < m_image.width()) return;
        m_col = 0;
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        static constexpr int start[] = {0, 4, 2, 1};
        static constexpr int step[] = {8, 8, 4, 2};
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
        // 2, every 2nd from 1. A height of 10 gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        m_row += step[m_pass];
        // A loop, not a single test, because a low image has passes without rows: with height 2,
        // row 0 is followed by row 1 of the last pass. After the last pass the row stays past the
        // end, so further pixels are dropped.
        while (m_row >= m_image.height() && m_pass < 3) {
            ++m_pass;
            m_row = start[m_pass];
        }
    }

    const QByteArray& m_data;
    QImage& m_image;
    const std::vector<QRgb>& m_palette;
    bool m_interlaced;
    int m_codeSize = 0;
    int m_clear = 0;
    int m_end = 0;
    qsizetype m_pos = 0;
    quint8 m_byte = 0;
    int m_bitsLeft = 0;
    int m_row = 0;
    int m_col = 0;
    int m_pass = 0;
    // One slot for each possible 12-bit code. Prefix and suffix describe the string of a code; the
    // stack has room for a chain through the whole table.
    std::array<quint16, 4096> m_prefix{};
    std::array<quint8, 4096> m_suffix{};
    std::array<quint8, 4096> m_stack{};
};

} // namespace

struct TGIFFrame {
    QImage bitmap;
    int delay = 0;
};

class TGIFData {
public:
    // To be set before the first Parse(), which reads it once; later changes would not be noticed.
    QByteArray bytes;
    bool parsed = false;
    QString error;
    std::vector<std::unique_ptr<TGIFFrame>> frames;
    std::shared_ptr<TColorTable> globalTable;
    quint16 screenWidth = 0;
    quint16 screenHeight = 0;
    quint8 flags = 0;
    quint8 background = 0;
    quint8 aspect = 0;

    void Parse();

private:
    void DecodeFrame(Reader& in, TGIFFrame& frame);
    qint64 m_pixels = 0;
};

// Fills the fields from the bytes. A core Exception does not leave this method but is kept as text
// in `error`, and frames finished before it stay usable.
void TGIFData::Parse() {
    if (parsed) return;
    // Set before the work starts, so data that failed are not decoded again on each query.
    parsed = true;
    if (bytes.isEmpty()) return;
    try {
        Reader in(bytes);
        // The signature and version are not checked: the blocks tell whether the data can be read.
        in.bytes(6);
        screenWidth = in.u16();
        screenHeight = in.u16();
        flags = in.u8();
        background = in.u8();
        aspect = in.u8();
        globalTable = readTable(in, flags);
        for (quint8 b = in.u8(); b != 0x3B; b = in.u8()) {
            auto frame = std::make_unique<TGIFFrame>();
            // Steps back over the byte just peeked at, as DecodeFrame reads the block type itself.
            in.seek(in.pos() - 1);
            DecodeFrame(in, *frame);
            frames.push_back(std::move(frame));
        }
    } catch (const Exception& e) {
        error = e.message();
    }
}

// Reads one frame: any extensions, then one image. Extensions followed by the end of the file make
// a frame with a null bitmap.
void TGIFData::DecodeFrame(Reader& in, TGIFFrame& frame) {
    std::vector<std::unique_ptr<TGIFExtension>> extensions;
    TImageDescriptor desc;
    TRasterData raster;
    bool hasImage = false;
    for (;;) {
        const quint8 b = in.u8();
        if (b == 0x21) {
            if (auto e = readExtension(in)) extensions.push_back(std::move(e));
            continue;
        }
        if (b == 0x3B) {
            // Put back, so that the loop in Parse sees the trailer and stops.
            in.seek(in.pos() - 1);
            break;
        }
        if (b != 0x2C)
            throw EInvalidGraphicOperation(
                QStringLiteral("Invalid GIF format seperator: $%1").arg(QString::number(b, 16).toUpper()));
        desc.left = in.u16();
        desc.top = in.u16();
        desc.width = in.u16();
        desc.height = in.u16();
        desc.flags = in.u8();
        // The frame's own table comes before the global one, which may itself be null.
        desc.table = desc.flags & 0x80 ? readTable(in, desc.flags) : globalTable;
        raster.codeSize = in.u8();
        raster.data = in.subBlocks();
        hasImage = true;
        break;
    }

    if (hasImage) {
        // Computed in 64 bits, since 65535 x 65535 does not fit an int. A frame of 4096 x 4096 is
        // exactly at the limit and still passes.
        const qint64 pixels = qint64(desc.width) * desc.height;
        if (pixels > MaxFramePixels || m_pixels + pixels > MaxTotalPixels)
            throw EInvalidGraphicOperation(
                QStringLiteral("GIF image too large: %1 x %2").arg(desc.width).arg(desc.height));
        m_pixels += pixels;
        QImage image(desc.width, desc.height, QImage::Format_RGB32);
        // A frame without area has a null image by nature, so null means a failed allocation only
        // when there are pixels.
        if (pixels > 0 && image.isNull())
            throw EInvalidGraphicOperation(QStringLiteral("Out of memory for the GIF image"));
        // Pixels the data do not reach before the end code stay white.
        image.fill(Qt::white);
        std::vector<QRgb> palette;
        if (desc.table) {
            for (int i = 0; i < desc.table->Count(); ++i)
                palette.push_back(desc.table->Color(i));
        } else {
            // Without any colour table the indexes show as a grey ramp.
            const int n = 1 << qBound(1, int(raster.codeSize), 8);
            for (int i = 0; i < n; ++i)
                palette.push_back(qRgb(i * 255 / (n - 1), i * 255 / (n - 1), i * 255 / (n - 1)));
        }
        TDecoder(raster, image, palette, desc.interlaced()).Decode();
        frame.bitmap = image;
    }

    // Applied after decoding, because plain text is drawn onto the finished bitmap. Each extension
    // has its own try block: one that fails shows a message, and the frame and the other
    // extensions are kept.
    for (const auto& ext : extensions) {
        try {
            if (auto* gce = dynamic_cast<TGraphicControlExtension*>(ext.get())) {
                // Whole division with a ceiling: 25 becomes 2, and 500 becomes 50 and is cut to
                // 30. If a frame has several of these extensions, the last one counts.
                frame.delay = qMin(30, gce->delay / 10);
            } else if (auto* text = dynamic_cast<TPlainTextExtension*>(ext.get())) {
                if (frame.bitmap.isNull() || text->lines.isEmpty()) continue;
                QPainter p(&frame.bitmap);
                QFont font = p.font();
                font.setPixelSize(qMax(1, int(text->cellHeight)));
                p.setFont(font);
                if (desc.table) {
                    p.setPen(QColor(desc.table->Color(text->foreground)));
                    p.setBackgroundMode(Qt::OpaqueMode);
                    p.setBackground(QColor(desc.table->Color(text->background)));
                }
                const QRect grid(text->left, text->top, text->width, text->height);
                p.setClipRect(grid);
                // drawText takes the baseline, so the ascent is added to make the text start at
                // the top of the grid.
                p.drawText(grid.topLeft() + QPoint(0, p.fontMetrics().ascent()), text->lines.first());
            }
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            vcl::ShowMessage(e.message());
        }
    }
}

namespace {

std::unique_ptr<TMPTimerPool>& poolSlot() {
    // A local static is built on first use, so pictures created during program start-up find it
    // ready.
    static std::unique_ptr<TMPTimerPool> pool;
    return pool;
}

} // namespace

TMPTimerPool* TGIFImage::SharedPool() {
    return poolSlot().get();
}

TGIFImage::TGIFImage(QObject* parent) : QObject(parent), m_data(std::make_shared<TGIFData>()) {
    auto& pool = poolSlot();
    if (!pool) {
        pool = std::make_unique<TMPTimerPool>();
        // Must come before AddTrigger, which gives a new trigger the pool's default state.
        pool->SetDefEnabled(false);
    }
    // The count of -1 sets no limit. The callback holds `this`, so the trigger must go when the
    // picture does.
    m_trigger = pool->AddTrigger(10, -1, [this](QObject*, int, int, int) { NextFrame(); });
}

TGIFImage::~TGIFImage() {
    auto& pool = poolSlot();
    if (pool && m_trigger >= 0) {
        pool->RemoveTrigger(m_trigger);
        // The last picture takes the pool with it; the next one made starts a new pool.
        if (pool->TriggerCount() == 0) pool.reset();
    }
}

void TGIFImage::Assign(const QObject* source) {
    if (!source) {
        Clear();
    } else if (auto* gif = qobject_cast<const TGIFImage*>(source)) {
        const std::shared_ptr<TGIFData> keep = gif->m_data; // self-assignment keeps its own data alive
        m_data = keep;
        m_frame = gif->m_frame;
    } else {
        throw EInvalidGraphicOperation(QStringLiteral("Cannot assign to %1").arg(QLatin1String("TGIFImage")));
    }
    emit Changed();
}

// Swaps in a new data object rather than emptying the old one, which other pictures may still
// share. Sends no signal; that is left to the callers.
void TGIFImage::Clear() {
    m_frame = -1;
    m_data = std::make_shared<TGIFData>();
}

void TGIFImage::Draw(QPainter& painter, const QRect& rect) const {
    const QImage image = CurrentImage();
    // Scales the frame to fill the rectangle.
    if (!image.isNull()) painter.drawImage(rect, image);
}

bool TGIFImage::Empty() const {
    return m_data->bytes.isEmpty();
}

int TGIFImage::Width() const {
    m_data->Parse();
    return m_data->screenWidth;
}

int TGIFImage::Height() const {
    m_data->Parse();
    return m_data->screenHeight;
}

void TGIFImage::SetWidth(int value) {
    if (!Empty()) value = qMin(value, Width());
    if (value == m_width) return;
    m_width = value;
    emit Changed();
}

void TGIFImage::SetHeight(int value) {
    if (!Empty()) value = qMin(value, Height());
    if (value == m_height) return;
    m_height = value;
    emit Changed();
}

void TGIFImage::LoadFromStream(QIODevice& stream) {
    LoadFromBytes(stream.readAll());
}

void TGIFImage::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    m_data->bytes = bytes;
    SelectFrame(0);
}

QByteArray TGIFImage::Bytes() const {
    return m_data->bytes;
}

void TGIFImage::SaveToStream(QIODevice& stream) const {
    if (Empty()) throw EInvalidGraphicOperation(QStringLiteral("No GIF data"));
    stream.write(m_data->bytes);
}

void TGIFImage::ReadData(QIODevice& stream) {
    const QByteArray head = stream.read(4);
    if (head.size() != 4) throw EReadError(QStringLiteral("Stream read error"));
    const qint32 size = qFromLittleEndian<qint32>(head.constData());
    // Refuses a bad length before reading. A sequential device can't tell how much is still to
    // come, so there only the size check after the read catches short data.
    if (size < 0 || (!stream.isSequential() && size > stream.bytesAvailable()))
        throw EReadError(QStringLiteral("Stream read error"));
    const QByteArray bytes = stream.read(size);
    if (bytes.size() != size) throw EReadError(QStringLiteral("Stream read error"));
    LoadFromBytes(bytes);
}

// Writes a length of 0 when there are no bytes, where SaveToStream raises; ReadData turns that
// back into an empty picture.
void TGIFImage::WriteData(QIODevice& stream) const {
    char head[4];
    qToLittleEndian<qint32>(static_cast<qint32>(m_data->bytes.size()), head);
    stream.write(head, 4);
    stream.write(m_data->bytes);
}

int TGIFImage::FrameCount() const {
    m_data->Parse();
    return static_cast<int>(m_data->frames.size());
}

QString TGIFImage::ParseError() const {
    m_data->Parse();
    return m_data->error;
}

void TGIFImage::SelectFrame(int index) {
    if (Empty()) return;
    const int count = FrameCount();
    // A picture whose data did not parse keeps no current frame.
    if (count == 0) return;
    // An index outside the range goes to the nearest end instead of raising, unlike in FrameImage
    // and FrameDelay.
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    // Changed is sent only for a real move. Clear() sets the index to -1, so the first selection
    // after loading gets through.
    if (index == m_frame) return;
    m_frame = index;
    if (auto* pool = SharedPool(); pool && m_trigger >= 0)
        pool->SetTriggerInterval(m_trigger, 10 * FrameDelay(index));
    emit Changed();
}

void TGIFImage::NextFrame() {
    const int count = FrameCount();
    // Wraps around: with three frames 0, 1, 2 is followed by 0. With no current frame (-1) it goes
    // to 0.
    if (count > 0) SelectFrame(m_frame + 1 >= count ? 0 : m_frame + 1);
}

QImage TGIFImage::FrameImage(int index) const {
    const int count = FrameCount();
    if (index < 0 || index >= count)
        throw EInvalidGraphicOperation(
            QStringLiteral("Invalid frame number %1 (0..%2)").arg(index).arg(count - 1));
    return m_data->frames[static_cast<size_t>(index)]->bitmap;
}

int TGIFImage::FrameDelay(int index) const {
    const int count = FrameCount();
    if (index < 0 || index >= count)
        throw EInvalidGraphicOperation(
            QStringLiteral("Invalid frame number %1 (0..%2)").arg(index).arg(count - 1));
    return m_data->frames[static_cast<size_t>(index)]->delay;
}

QImage TGIFImage::CurrentImage() const {
    if (m_frame < 0 || m_frame >= FrameCount()) return {};
    return m_data->frames[static_cast<size_t>(m_frame)]->bitmap;
}

QImage LoadGIF(const QByteArray& bytes, QString* error) {
    // A temporary picture does the work; the returned QImage keeps its pixels after the picture is
    // gone.
    TGIFImage gif;
    gif.LoadFromBytes(bytes);
    QImage image = gif.CurrentImage();
    // The error text is written only on failure. It tells apart a first frame without an image,
    // data that gave no frame and no error, and data that failed to parse.
    if (image.isNull() && error) {
        *error = gif.FrameCount() > 0
                     ? QStringLiteral("The GIF picture has no image")
                     : (gif.ParseError().isEmpty() ? QStringLiteral("No GIF data") : gif.ParseError());
    }
    return image;
}

void RegisterGIFPicture() {
    // "GIF8" is the beginning that GIF87a and GIF89a have in common.
    RegisterFileFormat(QStringLiteral("GIF"), QStringLiteral("Graphics Interchange Format"),
                       QByteArrayLiteral("GIF8"), &LoadGIF);
}

} // namespace core
