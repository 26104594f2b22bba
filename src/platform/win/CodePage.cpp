#include "CodePage.h"

#include "DurableFile.h"
#include "ErrosSistema.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win {

namespace {

// 0x80..0x9F; the rest of the page is Latin-1. The five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does, so that every byte comes back unchanged.
// Our own table rather than Qt's codec: that one writes 0x1A for what it cannot hold, and may be missing.
constexpr char16_t kHighRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char westernByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHighRange[i] == c) return char(0x80 + i);
    return '?';
}

struct PlainSpelling {
    char16_t letter;
    const char* plain;
};

// Letters whose decomposition has no base letter to keep.
constexpr PlainSpelling kPlainSpellings[] = {
    {u'Æ', "AE"}, {u'æ', "ae"}, {u'Ø', "O"}, {u'ø', "o"},  {u'Œ', "OE"}, {u'œ', "oe"},
    {u'ß', "ss"}, {u'Ð', "D"},  {u'ð', "d"}, {u'Þ', "Th"}, {u'þ', "th"}, {u'Đ', "D"},
    {u'đ', "d"},  {u'Ł', "L"},  {u'ł', "l"}, {u'ı', "i"},  {u'º', "o"},  {u'ª', "a"},
};

bool writeBytes(const QString& hostPath, const QByteArray& bytes, bool append, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(hostPath, why);
        return false;
    };
    if (!ensureFolder(QFileInfo(hostPath).absolutePath()))
        return fail(QStringLiteral("pasta não pode ser criada"));
    if (append) {
        QFile file(hostPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(TraduzErroDoSistema(file.errorString()));
        if (file.write(bytes) != bytes.size() || !file.flush())
            return fail(TraduzErroDoSistema(file.errorString()));
        return true;
    }
    QString why;
    return writeFileDurably(hostPath, bytes, &why, Sync::FileOnly) || fail(why);
}

} // namespace

QByteArray toWestern(const QString& text) {
    QByteArray out;
    appendWestern(out, text);
    return out;
}

void appendWestern(QByteArray& out, QStringView text) {
    const qsizetype antes = out.size();
    out.resize(antes + text.size());
    out.truncate(antes + writeWestern(out.data() + antes, text));
}

qsizetype writeWestern(char* dst, QStringView text) {
    // One byte per UTF-16 unit at most: a surrogate pair gives one '?', as a lone surrogate does.
    char* const inicio = dst;
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Most text is ASCII: eight units at a time while they all are, each kept as its low byte.
        while (i + 8 <= n) {
            const __m128i unidades = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i altos = _mm_and_si128(unidades, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(altos, _mm_setzero_si128())) != 0xFFFF) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(unidades, unidades));
            dst += 8;
            i += 8;
        }
#endif
        // The ASCII left before the next letter past it, or before the end, a unit at a time.
        while (i < n && s[i] < 0x80)
            *dst++ = char(s[i++]);
        if (i == n) break;
        // Past the ASCII: a letter of the code page, or a surrogate.
        const char16_t c = s[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) ++i;
        *dst++ = QChar::isSurrogate(c) ? '?' : westernByte(c);
        ++i;
    }
    return dst - inicio;
}

QString fromWestern(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char b : bytes) {
        const auto u = uchar(b);
        *dst++ = QChar(u >= 0x80 && u < 0xA0 ? kHighRange[u - 0x80] : char16_t(u));
    }
    return out;
}

QString removeAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out.append(c);
            continue;
        }
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        bool marksOnly = parts.size() > 1 && parts.at(0).unicode() < 0x80;
        for (qsizetype i = 1; marksOnly && i < parts.size(); ++i)
            marksOnly = parts.at(i).category() == QChar::Mark_NonSpacing;
        if (marksOnly) {
            out.append(parts.at(0));
            continue;
        }
        const char* plain = nullptr;
        for (const PlainSpelling& p : kPlainSpellings)
            if (p.letter == c.unicode()) plain = p.plain;
        if (plain)
            out.append(QLatin1String(plain));
        else
            out.append(c);
    }
    return out;
}

QByteArray westernLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWestern(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool writeTextFile(const QString& hostPath, const QStringList& lines, QString* error, bool append) {
    if (append) return writeBytes(hostPath, westernLines(lines), append, error);
    // Line by line: no copy of the whole text in the code page.
    TextFileWriter file(hostPath);
    for (const QString& line : lines)
        file.line(line);
    return file.commit(error);
}

TextFileWriter::TextFileWriter(const QString& hostPath)
    : m_path(hostPath), m_folderMade(ensureFolder(QFileInfo(hostPath).absolutePath())) {
    if (m_folderMade) m_file = std::make_unique<DurableWriter>(hostPath);
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::line(const QString& text) {
    if (!m_file) return;
    m_line = toWestern(text);
    m_line += "\r\n";
    m_file->write(m_line);
}

bool TextFileWriter::commit(QString* error) {
    QString why = QStringLiteral("pasta não pode ser criada");
    if (m_file && m_file->commit(&why, Sync::FileOnly)) return true;
    if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, why);
    return false;
}

bool appendLine(const QString& hostPath, const QString& line, QString* error) {
    return writeTextFile(hostPath, QStringList{line}, error, true);
}

QStringList readTextLines(const QString& hostPath, bool* ok) {
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray bytes = file.readAll();
    if (ok) *ok = file.error() == QFileDevice::NoError;
    if (bytes.endsWith('\x1A')) bytes.chop(1);
    if (bytes.isEmpty()) return {};
    QStringList lines = fromWestern(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast(); // the end of the last line, not an empty line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

} // namespace win
