/*
 * Decodes a picture in stages: leFigura picks a line, pixels samples it, corridas measures its
 * runs, modulos scales them by the density, and le hands them to the decoder for the style in
 * detalhe. Between stages the line is a vector of widths that starts and ends with a bar, so even
 * indexes are bars and odd ones spaces. Failures throw nothing: they come back in Leitura::erro,
 * which a caller must find empty before trusting the other fields. The decoders share only
 * constant tables, so reads don't depend on one another.
 */
#pragma once
// Reads a barcode picture back as a scanner does: the widths of the bars and spaces along one line across
// them, then the symbols they make and the checks they carry. The EAN/UPC digit sets, their parity tables,
// the Interleaved 2 of 5 and the Codabar patterns are written here from the published ones; Code 39 and
// Code 128 are looked up in the component's tables, whose patterns the tests check by hand elsewhere.
#include "exchange/DBarcode.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace leitorbarras {

using exchange::TBarcodeRotation;
using exchange::TBarcodeStyle;

// The pixels along the line at `linha` from the top of the upright picture, in its left-to-right order,
// wherever the rotation turned it (counter-clockwise).
inline std::vector<bool> pixels(const QImage& img, TBarcodeRotation r, int linha) {
    // Mid grey is the cut between bar and space. The coordinates are not checked here, so `linha`
    // must lie inside the side the bars run along.
    auto escuro = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    std::vector<bool> px;
    const int w = img.width(), h = img.height();
    switch (r) {
    case exchange::br0:
        for (int x = 0; x < w; ++x)
            px.push_back(escuro(x, linha));
        break;
    case exchange::br90:
        // A quarter turn counter-clockwise puts the upright left edge at the bottom and the top at
        // the left, so the line is read upwards and `linha` counts columns from the left.
        for (int y = h - 1; y >= 0; --y)
            px.push_back(escuro(linha, y));
        break;
    case exchange::br180:
        // Upside down, both directions are mirrored.
        for (int x = w - 1; x >= 0; --x)
            px.push_back(escuro(x, h - 1 - linha));
        break;
    case exchange::br270:
        // Here the upright left edge is at the top and the upright top at the right, so `linha`
        // counts columns back from the right.
        for (int y = 0; y < h; ++y)
            px.push_back(escuro(w - 1 - linha, y));
        break;
    }
    return px;
}

// Run lengths from the first dark pixel to the last, a bar first.
inline std::vector<int> corridas(const std::vector<bool>& px) {
    // Light, light, dark, dark, light, dark, light gives {2, 1, 1}: the margins drop out and the
    // number of runs is always odd. A line with no dark pixel gives an empty vector.
    std::vector<int> out;
    const auto primeiro = std::find(px.begin(), px.end(), true);
    if (primeiro == px.end()) return out;
    // base() of the reverse iterator is one past the last dark pixel, just the exclusive end the
    // loop needs.
    const auto ultimo = std::find(px.rbegin(), px.rend(), true).base();
    bool cor = true;
    int n = 0;
    for (auto it = primeiro; it != ultimo; ++it) {
        if (*it != cor) {
            out.push_back(n);
            cor = *it;
            n = 0;
        }
        ++n;
    }
    // No colour change follows the last bar, so its run is still pending when the loop ends.
    out.push_back(n);
    return out;
}

// The upright picture's line in modules; empty when a run is not a whole number of modules.
inline std::vector<int> modulos(const QImage& img, TBarcodeRotation r, int linha, int densidade) {
    // With a density of 2, runs {4, 2, 2} become {2, 1, 1}, while a run of 3 rejects the whole
    // line. `densidade` must not be zero.
    std::vector<int> m = corridas(pixels(img, r, linha));
    for (int& w : m) {
        if (w % densidade) return {};
        w /= densidade;
    }
    return m;
}

// Widths written as digits, for comparing with sequences written by hand.
inline QString digitos(const std::vector<int>& m) {
    // A width of ten or more becomes one "?", so each run keeps exactly one character and keys
    // stay aligned with runs.
    QString s;
    for (int w : m)
        s += w < 10 ? QChar(u'0' + w) : QChar(u'?');
    return s;
}

// An empty `erro` means success. The failures below fill the struct by position, so the order of
// the members must not change without them.
struct Leitura {
    QString texto;    // as a scanner gives it: check characters and Codabar's start and stop included
    QString addOn;    // the supplement of EAN-13 and UPC-A
    int sistema = -1; // UPC-E: the number system its parity tells
    QChar controle;   // UPC-E: the check digit its parity tells
    QString erro;     // why the line could not be read
};

namespace detalhe {

// The caller must make sure that i + n runs exist; unlike igual, this does not check.
inline QString chave(const std::vector<int>& m, size_t i, size_t n) {
    return digitos(std::vector<int>(m.begin() + long(i), m.begin() + long(i + n)));
}

// Too few runs left counts as a mismatch, so callers can test guards near the end without checking
// the size first.
inline bool igual(const std::vector<int>& m, size_t i, std::initializer_list<int> esperado) {
    if (i + esperado.size() > m.size()) return false;
    return std::equal(esperado.begin(), esperado.end(), m.begin() + long(i));
}

// Maps each pattern, as digits, to its index in the component's table. An entry whose count is
// zero has `elementos` widths. If two entries share a pattern, the first keeps it.
inline std::map<QString, int> tabelaComponente(TBarcodeStyle estilo, int elementos) {
    std::map<QString, int> mapa;
    const auto& t = exchange::BarcodeTable(estilo);
    for (size_t i = 0; i < t.size(); ++i) {
        const int n = t[i].count ? t[i].count : elementos;
        std::vector<int> w(t[i].widths, t[i].widths + n);
        mapa.emplace(digitos(w), int(i));
    }
    return mapa;
}

inline Leitura code39(const std::vector<int>& m) {
    Leitura l;
    std::map<QString, int> mapa;
    // The gap after the last character is light and corridas has cut it off, so only the nine runs
    // common to all characters can be the key.
    for (const auto& [k, i] : tabelaComponente(exchange::bsCode39, 10))
        mapa.emplace(k.left(9), i); // without the gap after each character
    const auto& t = exchange::BarcodeTable(exchange::bsCode39);
    QString todos;
    size_t i = 0;
    while (i + 9 <= m.size()) {
        const auto it = mapa.find(chave(m, i, 9));
        if (it == mapa.end()) return {{}, {}, -1, {}, QStringLiteral("padrão desconhecido")};
        todos += t[size_t(it->second)].name;
        i += 9;
        // Takes the gap and checks that it is one module wide; the last character has none, so n
        // characters make 10n - 1 runs.
        if (i < m.size() && m[i++] != 1) return {{}, {}, -1, {}, QStringLiteral("espaço entre caracteres")};
    }
    // The length test keeps a lone "*" from passing as both start and stop.
    if (i != m.size() || todos.size() < 2 || todos.front() != u'*' || todos.back() != u'*')
        return {{}, {}, -1, {}, QStringLiteral("sem início ou fim")};
    l.texto = todos.mid(1, todos.size() - 2);
    return l;
}

inline Leitura code128(const std::vector<int>& m) {
    // One table serves sets A, B and C: the symbols are the same, and an index in it is used as
    // the symbol's value. Only the start symbol tells how to read them.
    const auto mapa = tabelaComponente(exchange::bsCode128A, 6);
    std::vector<int> v;
    size_t i = 0;
    // Stops with the seven runs of the stop symbol left, one more than other symbols have. Since i
    // moves by six only when more than seven remain, the unsigned subtraction cannot wrap.
    while (m.size() - i > 7) {
        const auto it = mapa.find(chave(m, i, 6));
        if (it == mapa.end()) return {{}, {}, -1, {}, QStringLiteral("padrão desconhecido")};
        v.push_back(it->second);
        i += 6;
    }
    // Values 103, 104 and 105 start sets A, B and C. At least two symbols are needed, so that the
    // check is never the start itself.
    if (m.size() - i != 7 || chave(m, i, 7) != QLatin1String("2331112") || v.size() < 2 || v[0] < 103 ||
        v[0] > 105)
        return {{}, {}, -1, {}, QStringLiteral("sem início ou fim")};
    // The start counts once and each data symbol by its position. "000001" in set A: 103 + 16 * (1
    // + 2 + 3 + 4 + 5) + 17 * 6 = 445, and 445 % 103 = 33 must be the last symbol.
    int soma = v[0];
    for (size_t k = 1; k + 1 < v.size(); ++k)
        soma += v[k] * int(k);
    if (soma % 103 != v.back()) return {{}, {}, -1, {}, QStringLiteral("controle")};
    Leitura l;
    for (size_t k = 1; k + 1 < v.size(); ++k) {
        // In set C a value is two digits, so 5 gives "05". In set A values from 64 are control
        // characters, 65 being character 1. Function and set-change symbols are refused, so the
        // starting set holds for the whole text.
        const int x = v[k];
        if (v[0] == 105 && x < 100)
            l.texto += QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
        else if (v[0] == 104 && x < 96)
            l.texto += QChar(char16_t(32 + x));
        else if (v[0] == 103 && x < 96)
            l.texto += QChar(char16_t(x < 64 ? 32 + x : x - 64));
        else
            return {{}, {}, -1, {}, QStringLiteral("caractere de função")};
    }
    return l;
}

inline Leitura code25(const std::vector<int>& m) {
    // Keys are the five elements of a digit, N narrow and W wide, with two wide ones in each.
    static const std::map<QString, int> kDigitos = {{"NNWWN", 0}, {"WNNNW", 1}, {"NWNNW", 2}, {"WWNNN", 3},
                                                    {"NNWNW", 4}, {"WNWNN", 5}, {"NWWNN", 6}, {"NNNWW", 7},
                                                    {"WNNWN", 8}, {"NWNWN", 9}};
    const size_t n = m.size();
    // The length is tested first because n - 3 and n - 7 would wrap below it. Four runs start the
    // symbol, three end it and every pair of digits takes ten: "12" has 17.
    if (n < 7 || !igual(m, 0, {1, 1, 1, 1}) || !igual(m, n - 3, {3, 1, 1}) || (n - 7) % 10)
        return {{}, {}, -1, {}, QStringLiteral("sem início ou fim")};
    Leitura l;
    for (size_t i = 4; i + 3 < n; i += 10) {
        // Bars carry the first digit of the pair and spaces the second. "12" is WNNNW in bars and
        // NWNNW in spaces, so its runs are 3, 1, 1, 3, 1, 1, 1, 1, 3, 3.
        QString barras, espacos;
        for (size_t k = 0; k < 10; ++k)
            (k % 2 ? espacos : barras) += m[i + k] == 3 ? u'W' : u'N';
        const auto a = kDigitos.find(barras), b = kDigitos.find(espacos);
        if (a == kDigitos.end() || b == kDigitos.end()) return {{}, {}, -1, {}, QStringLiteral("padrão")};
        l.texto += QString::number(a->second) + QString::number(b->second);
    }
    return l;
}

inline Leitura codabar(const std::vector<int>& m) {
    static const std::pair<char, const char*> kModulos[] = {
        {'0', "101010011"},  {'1', "101011001"},  {'2', "101001011"},  {'3', "110010101"},
        {'4', "101101001"},  {'5', "110101001"},  {'6', "100101011"},  {'7', "100101101"},
        {'8', "100110101"},  {'9', "110100101"},  {'-', "101001101"},  {'$', "101100101"},
        {':', "1101011011"}, {'/', "1101101011"}, {'.', "1101101101"}, {'+', "1011011011"},
        {'A', "1011001001"}, {'B', "1001001011"}, {'C', "1010010011"}, {'D', "1010011001"}};
    std::map<QString, char> mapa;
    for (const auto& [c, mod] : kModulos) {
        QString k;
        // Turns modules into run widths: "101010011" for 0 has five single modules and two
        // doubles, which gives the key "1111133".
        for (const char* p = mod; *p;) {
            const char* q = p;
            while (*q == *p)
                ++q;
            k += q - p == 1 ? u'1' : u'3'; // a wide element is three modules here
            p = q;
        }
        mapa.emplace(k, c);
    }
    Leitura l;
    size_t i = 0;
    while (i + 7 <= m.size()) {
        const auto it = mapa.find(chave(m, i, 7));
        if (it == mapa.end()) return {{}, {}, -1, {}, QStringLiteral("padrão desconhecido")};
        l.texto += QLatin1Char(it->second);
        i += 7;
        // As in Code 39, a one-module gap parts the characters and none follows the last, so n
        // characters make 8n - 1 runs.
        if (i < m.size() && m[i++] != 1) return {{}, {}, -1, {}, QStringLiteral("espaço entre caracteres")};
    }
    if (i != m.size()) return {{}, {}, -1, {}, QStringLiteral("sobra")};
    return l;
}

// The EAN digit sets as modules: set A (odd), set C (right half) its complement, set B (even) set C
// backwards.
inline const char* const kConjuntoA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                         "0110001", "0101111", "0111011", "0110111", "0001011"};

// For 0, set A is 0001101, set C 1110010 and set B 0100111. `d` must be 0 to 9.
inline QString conjunto(char qual, int d) {
    QString a = QLatin1String(kConjuntoA[d]);
    if (qual == 'A') return a;
    QString c;
    for (QChar x : a)
        c += x == u'0' ? u'1' : u'0';
    if (qual == 'C') return c;
    std::reverse(c.begin(), c.end());
    return c;
}

// One digit of four runs: its set ('A', 'B' or 'C') and value, or 0 when the runs are no digit.
inline std::pair<char, int> digito(const std::vector<int>& m, size_t i, bool barraPrimeiro) {
    if (i + 4 > m.size()) return {0, 0};
    QString bits;
    // Left-hand and supplement digits begin with a space, right-hand ones with a bar. Runs 3, 2,
    // 1, 1 from a space spell 0001101, which is 0 in set A. Widths that don't add up to seven
    // modules match nothing.
    bool barra = barraPrimeiro;
    for (size_t k = 0; k < 4; ++k, barra = !barra)
        bits += QString(m[i + k], barra ? u'1' : u'0');
    for (char qual : {'A', 'B', 'C'})
        for (int d = 0; d < 10; ++d)
            if (conjunto(qual, d) == bits) return {qual, d};
    return {0, 0};
}

// `primeiroTriplo` gives weight 3 to the first, third, fifth... digit, otherwise to the second,
// fourth... For "7891234" with it set: 3 * (7 + 9 + 2 + 4) + 8 + 1 + 3 = 78.
inline int soma3(const QString& s, bool primeiroTriplo) {
    int soma = 0;
    for (int i = 0; i < s.size(); ++i)
        soma += (s.at(i).unicode() - '0') * ((i % 2 == 0) == primeiroTriplo ? 3 : 1);
    return soma;
}

// The digit that brings the sum to a multiple of ten: 78 gives 2. The outer remainder turns 10
// into 0 for a sum such as 80.
inline QChar controle(int soma) {
    return QChar(char16_t(u'0' + (10 - soma % 10) % 10));
}

// The supplement after the main symbol: its start guard, digits parted by delineators, and its parity.
inline bool addOn(const std::vector<int>& m, size_t i, QString* out) {
    // `i` must be at the guard's first bar. The guard ends in a bar, so the digits after it begin
    // with a space.
    if (!igual(m, i, {1, 1, 2})) return false;
    i += 3;
    QString digitos, paridade;
    for (;;) {
        const auto [qual, d] = digito(m, i, false);
        if (qual != 'A' && qual != 'B') return false;
        digitos += QString::number(d);
        paridade += qual == 'A' ? u'O' : u'E';
        i += 4;
        // The supplement must end exactly with a digit; anything after one has to be a delineator
        // and another digit.
        if (i == m.size()) break;
        if (!igual(m, i, {1, 1})) return false;
        i += 2;
    }
    static const char* const kDois[] = {"OO", "OE", "EO", "EE"};
    static const char* const kCinco[] = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                         "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};
    // Two digits take their parity from the number modulo 4: 53 leaves 1, so "OE".
    if (digitos.size() == 2 && paridade != QLatin1String(kDois[digitos.toInt() % 4])) return false;
    if (digitos.size() == 5) {
        const auto d = [&](int k) { return digitos.at(k).unicode() - '0'; };
        // Five digits take it from a weighted sum: "52495" gives 3 * 14 + 9 * 11 = 141, whose last
        // digit 1 selects "EOEOO".
        if (paridade != QLatin1String(kCinco[(3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10]))
            return false;
    }
    if (digitos.size() != 2 && digitos.size() != 5) return false;
    *out = digitos;
    return true;
}

// EAN-8, EAN-13 and UPC-A: start guard, the left digits, centre guard, the right digits, end guard.
inline Leitura eanUpc(const std::vector<int>& m, TBarcodeStyle estilo) {
    // The first digit of EAN-13 has no bars of its own; the sets of the six left digits tell it by
    // their index here. A code starting with 7 has "ABABAB".
    static const char* const kPrimeiro[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                            "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
    const size_t metade = estilo == exchange::bsEAN8 ? 4 : 6;
    Leitura l;
    if (!igual(m, 0, {1, 1, 1})) return {{}, {}, -1, {}, QStringLiteral("guarda inicial")};
    size_t i = 3;
    QString paridade;
    for (size_t k = 0; k < metade; ++k, i += 4) {
        const auto [qual, d] = digito(m, i, false);
        // Set B on the left carries that first digit, so only EAN-13 may use it.
        if (qual != 'A' && (qual != 'B' || estilo != exchange::bsEAN13))
            return {{}, {}, -1, {}, QStringLiteral("dígito da esquerda")};
        paridade += QLatin1Char(qual);
        l.texto += QString::number(d);
    }
    if (!igual(m, i, {1, 1, 1, 1, 1})) return {{}, {}, -1, {}, QStringLiteral("guarda central")};
    i += 5;
    for (size_t k = 0; k < metade; ++k, i += 4) {
        // The centre guard ends in a space, so these digits begin with a bar.
        const auto [qual, d] = digito(m, i, true);
        if (qual != 'C') return {{}, {}, -1, {}, QStringLiteral("dígito da direita")};
        l.texto += QString::number(d);
    }
    if (!igual(m, i, {1, 1, 1})) return {{}, {}, -1, {}, QStringLiteral("guarda final")};
    i += 3;
    if (estilo == exchange::bsEAN13) {
        const auto p = std::find_if(std::begin(kPrimeiro), std::end(kPrimeiro),
                                    [&](const char* x) { return paridade == QLatin1String(x); });
        if (p == std::end(kPrimeiro)) return {{}, {}, -1, {}, QStringLiteral("paridade")};
        // Must come before the check below, which counts this digit too.
        l.texto.prepend(QString::number(p - std::begin(kPrimeiro)));
    }
    const QString dados = l.texto.chopped(1);
    // Weights alternate back from the check digit, the nearest being 3. So the first digit weighs
    // 3 with the 7 digits of EAN-8 or 11 of UPC-A, but 1 with the 12 of EAN-13.
    if (controle(soma3(dados, estilo != exchange::bsEAN13)) != l.texto.back())
        return {{}, {}, -1, {}, QStringLiteral("controle")};
    // Runs left over can only be a supplement; i + 1 steps over the space before it, whatever its
    // width.
    if (i < m.size() && !addOn(m, i + 1, &l.addOn)) return {{}, {}, -1, {}, QStringLiteral("suplemento")};
    return l;
}

inline Leitura upce(const std::vector<int>& m) {
    // Rows are number systems 0 and 1, columns the check digit. Row 1 is row 0 with O and E
    // exchanged, so no pattern appears twice.
    static const char* const kParidade[2][10] = {
        {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"},
        {"OOOEEE", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE", "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"}};
    Leitura l;
    // Three runs of guard, six digits of four and an end guard of six make 33. There is no right
    // half.
    if (m.size() != 33 || !igual(m, 0, {1, 1, 1}) || !igual(m, 27, {1, 1, 1, 1, 1, 1}))
        return {{}, {}, -1, {}, QStringLiteral("guardas")};
    QString paridade;
    for (size_t i = 3; i < 27; i += 4) {
        const auto [qual, d] = digito(m, i, false);
        if (qual != 'A' && qual != 'B') return {{}, {}, -1, {}, QStringLiteral("dígito")};
        paridade += qual == 'A' ? u'O' : u'E';
        l.texto += QString::number(d);
    }
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 10; ++c)
            if (paridade == QLatin1String(kParidade[s][c])) {
                l.sistema = s;
                l.controle = QChar(char16_t(u'0' + c));
            }
    if (l.sistema < 0) return {{}, {}, -1, {}, QStringLiteral("paridade")};
    // The UPC-A number the six digits stand for must carry that check.
    const QString d = l.texto;
    // Each case restores the zeros left out and gives ten digits, the last of the six choosing
    // where they go. "425261" ends in 1, so it becomes "42" + "1" + "0000" + "526" = "4210000526".
    QString expandido;
    switch (d.at(5).unicode()) {
    case u'0':
    case u'1':
    case u'2':
        expandido = d.left(2) + d.at(5) + QStringLiteral("0000") + d.mid(2, 3);
        break;
    case u'3':
        expandido = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
        break;
    case u'4':
        expandido = d.left(4) + QStringLiteral("00000") + d.at(4);
        break;
    default:
        expandido = d.left(5) + QStringLiteral("0000") + d.at(5);
    }
    // The number system goes in front, making eleven digits. With system 0, "04210000526" sums to
    // 3 * 13 + 7 = 46, so the parity must have told 4.
    if (controle(soma3(QString::number(l.sistema) + expandido, true)) != l.controle)
        return {{}, {}, -1, {}, QStringLiteral("controle")};
    return l;
}

} // namespace detalhe

inline Leitura le(const std::vector<int>& m, TBarcodeStyle estilo) {
    // Both a line with no dark pixel and one that modulos rejected arrive here empty.
    if (m.empty()) return {{}, {}, -1, {}, QStringLiteral("sem barras")};
    switch (estilo) {
    case exchange::bsCode39:
        return detalhe::code39(m);
    case exchange::bsCode128A:
    case exchange::bsCode128B:
    case exchange::bsCode128C:
        // The style's set is not compared with the start symbol, which alone decides how the text
        // is read.
        return detalhe::code128(m);
    case exchange::bsCode25Interleaved:
        return detalhe::code25(m);
    case exchange::bsCodabar:
        return detalhe::codabar(m);
    case exchange::bsUPCE:
        return detalhe::upce(m);
    default:
        // Styles without a case above end here, and all but bsEAN8 are read with six digits a
        // side.
        return detalhe::eanUpc(m, estilo);
    }
}

// The line across the middle of the upright picture.
inline Leitura leFigura(const QImage& img, TBarcodeStyle estilo, TBarcodeRotation r = exchange::br0,
                        int densidade = 1) {
    if (img.isNull()) return {{}, {}, -1, {}, QStringLiteral("figura vazia")};
    // A quarter turn lays the bars' length along the picture's width, so the middle is taken from
    // that side.
    const bool deitado = r == exchange::br90 || r == exchange::br270;
    const int altura = deitado ? img.width() : img.height();
    return le(modulos(img, r, altura / 2, densidade), estilo);
}

} // namespace leitorbarras
