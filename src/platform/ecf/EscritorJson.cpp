#include "EscritorJson.h"

#include <QLocale>

#include <charconv>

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

QByteArray EscritorJson::resultado() const {
    QByteArray r;
    r.reserve(qsizetype(bytes_.size()) + 1);
    r.append(bytes_.data(), qsizetype(bytes_.size()));
    if (indentado_) r += '\n';
    return r;
}

void EscritorJson::linha() {
    bytes_ += '\n';
    bytes_.append(size_t(4 * nivel_), ' ');
}

void EscritorJson::valor() {
    if (depoisDaChave_) {
        depoisDaChave_ = false;
        return;
    }
    const quint64 bit = quint64(1) << nivel_;
    if (!(vazios_ & bit)) bytes_ += ',';
    vazios_ &= ~bit;
    if (indentado_) linha();
}

void EscritorJson::abre(char c) {
    valor();
    bytes_ += c;
    ++nivel_;
    vazios_ |= quint64(1) << nivel_;
}

void EscritorJson::fecha(char c) {
    vazios_ &= ~(quint64(1) << nivel_);
    --nivel_;
    if (indentado_) linha();
    bytes_ += c;
}

void EscritorJson::chave(QLatin1StringView nome) {
    valor();
    bytes_ += '"';
    bytes_.append(nome.data(), size_t(nome.size()));
    bytes_.append(indentado_ ? "\": " : "\":");
    depoisDaChave_ = true;
}

void EscritorJson::chave(QStringView nome) {
    valor();
    aspas(nome);
    bytes_.append(indentado_ ? ": " : ":");
    depoisDaChave_ = true;
}

// UTF-8, with the escapes a document writes: the quote, the backslash and the control characters, and a
// surrogate that has no pair.
void EscritorJson::aspas(QStringView s) {
    const size_t inicio = bytes_.size();
    bytes_.resize(inicio + 6 * size_t(s.size()) + 2); // the most a UTF-16 unit becomes is an escape of six
    char* p = bytes_.data() + inicio;
    *p++ = '"';
    const char16_t* u = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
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
    bytes_.resize(size_t(p - bytes_.data()));
}

void EscritorJson::texto(QStringView s) {
    valor();
    aspas(s);
}

void EscritorJson::inteiro(qint64 n) {
    valor();
    char buf[24];
    const auto fim = std::to_chars(buf, buf + sizeof buf, n).ptr;
    bytes_.append(buf, size_t(fim - buf));
}

void EscritorJson::numero(qint64 n) {
    if (n >= -kExatoEmDouble && n <= kExatoEmDouble) {
        inteiro(n);
        return;
    }
    valor();
    bytes_ += QByteArray::number(double(n), 'g', QLocale::FloatingPointShortest).toStdString();
}

void EscritorJson::logico(bool b) {
    valor();
    bytes_.append(b ? "true" : "false");
}

} // namespace ecf
