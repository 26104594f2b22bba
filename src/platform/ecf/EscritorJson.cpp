/*
 * Builds JSON text by appending to one growing byte buffer, where fim_ marks the place of the next
 * byte. Keys and values alike pass through valor(), which decides from depoisDaChave_ and the
 * level's bit in vazios_ whether a comma and a line break come first. Strings go through aspas(),
 * which turns UTF-16 into escaped UTF-8. The caller must close what it opens and give each key
 * exactly one value before asking for resultado().
 */
#include "EscritorJson.h"

#include <QLocale>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>

namespace ecf {

namespace {

// Beyond 2^53 a document holds the number as a double, written in its shortest form.
constexpr qint64 kExatoEmDouble = 9007199254740992LL;

char* escapa(char* p, char16_t c) {
    static constexpr char hex[] = "0123456789abcdef";
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hex[(c >> 12) & 0xf];
    *p++ = hex[(c >> 8) & 0xf];
    *p++ = hex[(c >> 4) & 0xf];
    *p++ = hex[c & 0xf];
    return p;
}

} // namespace

// Doubling keeps many small appends cheap, and fim_ + n covers a request larger than that: with
// 1024 bytes held, 1000 used and 3000 asked for, the new size is 4000. Pointers taken from
// espaco() before this are no longer valid.
void EscritorJson::cresce(size_t n) {
    const size_t capacidade = std::max(2 * capacidade_, fim_ + n);
    auto novo = std::make_unique<char[]>(capacidade);
    if (fim_ > 0) std::memcpy(novo.get(), buf_.get(), fim_);
    buf_ = std::move(novo);
    capacidade_ = capacidade;
}

QByteArray EscritorJson::resultado() const {
    QByteArray r(qsizetype(fim_) + (indentado_ ? 1 : 0), Qt::Uninitialized);
    if (fim_ > 0) std::memcpy(r.data(), buf_.get(), fim_);
    if (indentado_) r[qsizetype(fim_)] = '\n';
    return r;
}

void EscritorJson::linha() {
    const size_t brancos = size_t(4 * nivel_);
    char* p = espaco(brancos + 1);
    *p = '\n';
    std::memset(p + 1, ' ', brancos);
    fim_ += brancos + 1;
}

// For {"a":1,"b":2} in compact form, key a finds its level's bit set, so it puts no comma and
// clears the bit; the value 1 finds depoisDaChave_ set and returns at once; key b finds the bit
// clear and puts the comma.
void EscritorJson::valor() {
    if (depoisDaChave_) {
        depoisDaChave_ = false;
        return;
    }
    // nivel_ must stay below 64, the width of vazios_.
    const quint64 bit = quint64(1) << nivel_;
    if (!(vazios_ & bit)) poe(',');
    vazios_ &= ~bit;
    if (indentado_) linha();
}

void EscritorJson::abre(char c) {
    valor();
    poe(c);
    ++nivel_;
    vazios_ |= quint64(1) << nivel_;
}

void EscritorJson::fecha(char c) {
    vazios_ &= ~(quint64(1) << nivel_);
    // The level drops before the line break so that the bracket aligns with the line that opened
    // it. When indented, an empty container gets this break too.
    --nivel_;
    if (indentado_) linha();
    poe(c);
}

void EscritorJson::chave(QLatin1StringView nome) {
    valor();
    const size_t n = size_t(nome.size());
    // Room for two quotes, the colon and a space; the space is always written but counted in fim_
    // only when indented. The name is copied without escapes, so it must be ASCII with no quote,
    // backslash or control character.
    char* p = espaco(n + 4);
    *p = '"';
    std::memcpy(p + 1, nome.data(), n);
    p[n + 1] = '"';
    p[n + 2] = ':';
    p[n + 3] = ' ';
    fim_ += n + (indentado_ ? 4 : 3);
    depoisDaChave_ = true;
}

void EscritorJson::chave(QStringView nome) {
    valor();
    aspas(nome);
    if (indentado_)
        poe(": ", 2);
    else
        poe(':');
    depoisDaChave_ = true;
}

// UTF-8, with the escapes a document writes: the quote, the backslash and the control characters, and a
// surrogate that has no pair.
void EscritorJson::aspas(QStringView s) {
    char* p = espaco(6 * size_t(s.size()) + 2); // the most a UTF-16 unit becomes is an escape of six
    char* const inicio = p;
    *p++ = '"';
    const char16_t* u = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Most text is plain ASCII: eight units at a time while none needs an escape or more than a byte,
        // each kept as its low byte.
        while (i + 8 <= n) {
            const __m128i unidades = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
            const __m128i umByte =
                _mm_cmpeq_epi16(_mm_and_si128(unidades, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
            // The comparison is signed, so units from 0x8000 up also count as below 0x20; they
            // fail the one-byte test anyway, and the outcome is the same.
            const __m128i escapados =
                _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(unidades, _mm_set1_epi16(0x20)),
                                          _mm_cmpeq_epi16(unidades, _mm_set1_epi16('"'))),
                             _mm_cmpeq_epi16(unidades, _mm_set1_epi16('\\')));
            // All sixteen mask bits set means eight plain units. Otherwise the code below handles
            // one character and the loop tries again after it.
            if (_mm_movemask_epi8(_mm_andnot_si128(escapados, umByte)) != 0xFFFF) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(unidades, unidades));
            p += 8;
            i += 8;
        }
        // A text of exactly eight plain units leaves i equal to n, and u[i] would then be past its
        // end.
        if (i >= n) break;
#endif
        const char16_t c = u[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                *p++ = char(c);
                continue;
            }
            switch (c) {
            case u'"':
            case u'\\':
                *p++ = '\\';
                *p++ = char(c);
                break;
            case u'\b':
                *p++ = '\\';
                *p++ = 'b';
                break;
            case u'\f':
                *p++ = '\\';
                *p++ = 'f';
                break;
            case u'\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case u'\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case u'\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            default:
                p = escapa(p, c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            // ++i consumes the low half as well: D83D DE00 gives U+1F600, written as F0 9F 98 80.
            const char32_t cp = QChar::surrogateToUcs4(c, u[++i]);
            *p++ = char(0xf0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3f));
            *p++ = char(0x80 | ((cp >> 6) & 0x3f));
            *p++ = char(0x80 | (cp & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            p = escapa(p, c);
        } else {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        }
    }
    *p++ = '"';
    fim_ += size_t(p - inicio);
}

void EscritorJson::texto(QStringView s) {
    valor();
    aspas(s);
}

void EscritorJson::inteiro(qint64 n) {
    valor();
    char* p = espaco(24);
    fim_ += size_t(std::to_chars(p, p + 24, n).ptr - p);
}

void EscritorJson::numero(qint64 n) {
    // 9007199254740993 falls outside these limits and becomes the double 9007199254740992 before
    // it is formatted. inteiro() calls valor() itself, so a second call on this path would add a
    // stray comma in a list.
    if (n >= -kExatoEmDouble && n <= kExatoEmDouble) {
        inteiro(n);
        return;
    }
    valor();
    const QByteArray texto = QByteArray::number(double(n), 'g', QLocale::FloatingPointShortest);
    poe(texto.constData(), size_t(texto.size()));
}

void EscritorJson::logico(bool b) {
    valor();
    if (b)
        poe("true", 4);
    else
        poe("false", 5);
}

} // namespace ecf
