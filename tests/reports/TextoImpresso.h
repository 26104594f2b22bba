#pragma once
// Fixtures of text reports written by hand: lines of texts at their columns, in the bytes the printer
// receives (accents overstruck, CR LF line ends), and the page header the text printer puts on each page.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace reportstest {

// The printer's overstruck accents for the letters these reports use.
inline QByteArray bytes(const QString& s) {
    QByteArray r;
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'ç':
            r += "c\x08,";
            break;
        case u'ã':
            r += "a\x08~";
            break;
        case u'á':
            r += "a\x08'";
            break;
        case u'í':
            r += "i\x08'";
            break;
        case u'ê':
            r += "e\x08^";
            break;
        case u'ó':
            r += "o\x08'";
            break;
        default:
            r += char(c.unicode());
        }
    }
    return r;
}

// Texts at their columns, the blanks counted on the letters as typed, as the text printer counts them: from
// where the last text was meant to end (its column plus its length), so a text that runs past the next
// column pushes that one right.
inline QString texto(std::initializer_list<std::pair<int, QString>> partes) {
    QString s;
    int fim = 0;
    for (const auto& [coluna, t] : partes) {
        if (fim < coluna) s += QString(coluna - fim, QLatin1Char(' '));
        s += t;
        fim = coluna + int(t.size());
    }
    return s;
}
inline QByteArray L(std::initializer_list<std::pair<int, QString>> partes) {
    return bytes(texto(partes));
}

// A number right-aligned in its mask's width (ten for "###,##0.00").
inline QString R(const char* numero, int largura = 10) {
    return QString::fromUtf8(numero).rightJustified(largura, QLatin1Char(' '));
}

inline const QByteArray CRLF = "\r\n";
inline const QByteArray NEGRITO = "\x1B"
                                  "E";
inline const QByteArray FIM_NEGRITO = "\x1B"
                                      "F";

struct Pagina {
    int largura = 132;
    QString empresa;
    QString titulo;
    QString direita2; // "Período: ..."
    QString direita3; // "Moeda: ..." or empty
    QString colunas;  // ColHeader1, "caption,column;..."
    QString data;
    QString hora;
};

// The header lines of page `numero`.
inline QList<QByteArray> cabecalho(const Pagina& p, int numero) {
    const int w = p.largura;
    QString colunas;
    for (const QString& par : p.colunas.split(QLatin1Char(';'))) {
        const int coluna = par.section(QLatin1Char(','), 1, 1).toInt();
        if (colunas.size() < coluna) colunas += QString(coluna - colunas.size(), QLatin1Char(' '));
        colunas += par.section(QLatin1Char(','), 0, 0);
    }
    QList<QByteArray> linhas = {
        L({{0, p.data},
           {11, p.hora},
           {w / 2 - int(p.empresa.size()) / 2, p.empresa},
           {w - 12, QStringLiteral("Pagina:")},
           {w - 4, QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'))}}),
        L({{w / 2 - int(p.titulo.size()) / 2, p.titulo}, {w - int(p.direita2.size()), p.direita2}})};
    if (!p.direita3.isEmpty()) linhas << L({{w - int(p.direita3.size()), p.direita3}});
    linhas << " " << bytes(colunas) << QByteArray(w, '-');
    return linhas;
}

// The header's time is the clock's when the report prints, which on a busy machine is a second or more
// after the test set the clock: it is read as the time set, the rest of the line as printed.
inline QList<QByteArray> comHora(QList<QByteArray> linhas, const QString& hora) {
    static const QRegularExpression re(QStringLiteral("^(\\D*\\d\\d/\\d\\d/\\d{4} )\\d\\d:\\d\\d:\\d\\d"));
    for (QByteArray& l : linhas) {
        QString s = QString::fromLatin1(l);
        s.replace(re, QStringLiteral("\\1") + hora);
        l = s.toLatin1();
    }
    return linhas;
}

inline QByteArray juntaLinhas(const QList<QByteArray>& linhas) {
    QByteArray r;
    for (const QByteArray& l : linhas)
        r += l + CRLF;
    return r;
}

// The bytes with their control codes spelt out and one line per line, so a failed comparison shows where.
inline std::string legivel(const QByteArray& bytes) {
    std::string r;
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            r += "\n";
            ++i;
        } else if (c < 32 || c > 126) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            r += hex;
        } else {
            r += char(c);
        }
    }
    return r;
}

} // namespace reportstest
