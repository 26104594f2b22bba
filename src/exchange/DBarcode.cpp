/*
 * Turns a text into a barcode picture. Symbol tables give each character a name, a check value and
 * the widths of its bars and spaces. GetBitmap drives the work: it completes the text, settles its
 * check digit, encodes it as a list of table indexes, sizes the image and paints it. These steps
 * pass their results on in members such as m_working, m_simbolos and the text measures, so each
 * relies on the ones before it. An index of -1 marks a text that cannot be encoded and leads to a
 * null image, while a failed check gives a picture of the word "Error".
 */
#include "DBarcode.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace exchange {

namespace {

// ---- the symbol tables

struct Tabela {
    std::vector<TBarcodeSymbol> simbolos;
    QHash<QString, int> porNome; // the first entry of each name, as a lookup in table order finds it

    // `larguras` holds one digit per element, in modules. A "0" is an element without width: it
    // holds the place of a bar, so that a symbol can begin with a space.
    void add(const QString& nome, int valor, const QString& larguras, int elementosPadrao) {
        TBarcodeSymbol s;
        s.name = nome;
        s.value = valor;
        const int n = int(larguras.size());
        // Zero stands for the style's usual number of elements, which elementosPadrao supplies
        // again when the bars are built, so the two numbers must agree. In Code 128 the stop
        // "2331112" gets 7 and the patterns of six digits get 0.
        s.count = n == elementosPadrao ? 0 : n;
        for (int i = 0; i < n && i < 16; ++i)
            s.widths[i] = std::uint8_t(larguras.at(i).unicode() - '0');
        // Set B of Code 128 names both value 64 and value 96 with the grave accent. The lookup has
        // to give 64, the printable character, so a later entry must not replace an earlier one.
        if (!porNome.contains(nome)) porNome.insert(nome, int(simbolos.size()));
        simbolos.push_back(s);
    }
    int FindSymbol(const QString& nome) const { return porNome.value(nome, -1); }
    // The first match in table order wins: value 0 of Code 39 gives "0" and not "*", which is
    // added last with the same value.
    int FindValue(int valor) const {
        for (size_t i = 0; i < simbolos.size(); ++i)
            if (simbolos[i].value == valor) return int(i);
        return -1;
    }
};

// Narrow/wide patterns ("0" narrow, "1" wide) as module widths 1 and 3.
QString larguras13(const char* padrao) {
    QString s;
    for (const char* p = padrao; *p; ++p)
        s += QLatin1Char(*p == '1' ? '3' : '1');
    return s;
}

// Code 0 also gives a string of one character, not an empty one, so control characters and start
// or stop marks can be names like the others.
QString ch(int codigo) {
    return QString(QChar(char16_t(codigo)));
}

// A pattern runs from bar to bar, so a narrow space is added as the gap before the next symbol,
// which makes ten elements: "0" becomes 1113313111. The start and stop mark "*" is entered with
// the value 0 and so adds nothing to a check sum.
Tabela code39() {
    static const char kNomes[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    static const char* const kPadroes[] = {
        "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
        "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
        "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
        "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
        "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
        "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
        "000101010", "010010100"};
    Tabela t;
    for (int i = 0; i < 44; ++i)
        t.add(QString(QLatin1Char(kNomes[i])), i == 43 ? 0 : i, larguras13(kPadroes[i]) + QLatin1Char('1'),
              10);
    return t;
}

const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Set A, B or C: the names differ, the values and patterns are the same.
Tabela code128(char conjunto) {
    Tabela t;
    for (int v = 0; v <= 106; ++v) {
        QString nome;
        if (v >= 103)
            nome = ch(128 + v - 103); // START A, START B, START C, STOP
        else if (conjunto == 'C' && v <= 99)
            nome = QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
        else if (v < 64)
            nome = ch(32 + v);
        else if (v < 96)
            nome = ch(conjunto == 'B' ? 32 + v : v - 64);
        else
            nome = ch(v); // the grave accent, then "a" to "f"
        t.add(nome, v, QLatin1String(kCode128[v]), 6);
    }
    return t;
}

const char* const k25[] = {"00110", "10001", "01001", "11000", "00101",
                           "10100", "01100", "00011", "10010", "01010"};

// The five widths of a digit are all bars or all spaces, and elementos merges them with those of
// its partner. Start and stop are named by the character codes 0 and 1, apart from the digits "0"
// and "1", and their value -1 keeps them out of the pairing.
Tabela code25() {
    Tabela t;
    for (int d = 0; d < 10; ++d)
        t.add(QString(QLatin1Char(char('0' + d))), d, larguras13(k25[d]), 5);
    t.add(ch(0), -1, QStringLiteral("1111"), 5);
    t.add(ch(1), -1, QStringLiteral("311"), 5);
    return t;
}

Tabela codabar() {
    static const char kNomes[] = "0123456789-$:/.+ABCD";
    static const char* const kPadroes[] = {"0000011", "0000110", "0001001", "1100000", "0010010",
                                           "1000010", "0100001", "0100100", "0110000", "1001000",
                                           "0001100", "0011000", "1000101", "1010001", "1010100",
                                           "0010101", "0011010", "0101001", "0001011", "0001110"};
    Tabela t;
    for (int i = 0; i < 20; ++i)
        t.add(QString(QLatin1Char(kNomes[i])), i, larguras13(kPadroes[i]) + QLatin1Char('1'), 8);
    return t;
}

// Number set A (odd parity) as space, bar, space, bar; set B is set A read backwards; the right half
// (set C) is set A with bars and spaces exchanged, so bar first.
const char* const kConjuntoA[] = {"3211", "2221", "2122", "1411", "1132",
                                  "1231", "1114", "1312", "1213", "3112"};

// The bar of width 0 in front keeps the rule that even elements are bars. Digit 0 is "03211":
// three modules of space, two of bar, one of space and one of bar.
QString conjuntoA(int d) {
    return QLatin1Char('0') + QLatin1String(kConjuntoA[d]);
}
QString conjuntoB(int d) {
    QString s = QLatin1String(kConjuntoA[d]);
    std::reverse(s.begin(), s.end());
    return QLatin1Char('0') + s;
}
QString conjuntoC(int d) {
    return QLatin1String(kConjuntoA[d]) + QLatin1Char('0');
}

void digitos(Tabela& t, char letra, QString (*padrao)(int)) {
    for (int d = 0; d < 10; ++d)
        t.add(QString(QLatin1Char(letra)) + QLatin1Char(char('0' + d)), d, padrao(d), 5);
}

// `esquerda` is the letter that names the left half's digits: "A" for EAN, which needs set B as
// well for its parity patterns, and "L" for UPC-A, whose left half keeps to one set. The value -1
// of the guards is what later marks their bars as the long ones.
Tabela ean(char esquerda) {
    Tabela t;
    digitos(t, esquerda, conjuntoA);
    if (esquerda == 'A') digitos(t, 'B', conjuntoB);
    digitos(t, 'R', conjuntoC);
    t.add(QStringLiteral("SS"), -1, QStringLiteral("111"), 5);
    t.add(QStringLiteral("CC"), -1, QStringLiteral("011111"), 5);
    t.add(QStringLiteral("EE"), -1, QStringLiteral("111"), 5);
    return t;
}

// This table serves the add-ons too, as their digits come from the same two sets. Their start C1
// and separator C2 have the value 0 instead of -1, so that their bars are not lengthened like
// those of a guard.
Tabela upce() {
    Tabela t;
    digitos(t, 'O', conjuntoA);
    digitos(t, 'E', conjuntoB);
    t.add(QStringLiteral("SS"), -1, QStringLiteral("111"), 5);
    t.add(QStringLiteral("CC"), -1, QStringLiteral("0111111"), 5);
    t.add(QStringLiteral("C1"), 0, QStringLiteral("112"), 5);
    t.add(QStringLiteral("C2"), 0, QStringLiteral("011"), 5);
    return t;
}

// The parity tables: EAN-13 by its first digit, UPC-E by number system and check digit, and the 5-digit
// add-on by its check digit.
const char* const kParidadeEAN13[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                      "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
const char* const kParidadeUPCE[2][10] = {
    {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"},
    {"OOOEEE", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE", "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"}};
const char* const kParidadeAddOn5[] = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                       "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

// The calls are qualified because the members ean and upce hide the functions of the same name
// inside the struct.
struct Tabelas {
    Tabela c39 = code39(), c128a = code128('A'), c128b = code128('B'), c128c = code128('C'), c25 = code25(),
           cbar = codabar(), ean = exchange::ean('A'), upca = exchange::ean('L'), upce = exchange::upce();
};

// Built on first use and never changed afterwards.
const Tabelas& InitBarcodeTables() {
    static const Tabelas t;
    return t;
}

const Tabela& tabela(TBarcodeStyle estilo) {
    const Tabelas& t = InitBarcodeTables();
    switch (estilo) {
    case bsCode39:
        return t.c39;
    case bsCode128A:
        return t.c128a;
    case bsCode128B:
        return t.c128b;
    case bsCode128C:
        return t.c128c;
    case bsCode25Interleaved:
        return t.c25;
    case bsCodabar:
        return t.cbar;
    case bsEAN8:
    case bsEAN13:
        return t.ean;
    case bsUPCA:
        return t.upca;
    case bsUPCE:
        break;
    }
    return t.upce;
}

int elementosPadrao(TBarcodeStyle estilo) {
    switch (estilo) {
    case bsCode39:
        return 10;
    case bsCode128A:
    case bsCode128B:
    case bsCode128C:
        return 6;
    case bsCodabar:
        return 8;
    default:
        return 5;
    }
}

// Depends on the order of the enumeration, as eanOuUpc does: the EAN and UPC styles have to stay
// together at its end. Their names are a set letter and a digit, such as "A5", or a mark such as
// "SS".
int tamanhoNome(TBarcodeStyle estilo) {
    return estilo >= bsEAN8 ? 2 : 1;
}

bool eanOuUpc(TBarcodeStyle estilo) {
    return estilo >= bsEAN8;
}

bool digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool soDigitos(const QString& s) {
    return std::all_of(s.begin(), s.end(), digito);
}

// Reads a symbol string into the entries it names. A name that is not in the table ends the reading with
// -1. Set C reads its first and last character alone (start and stop) and the rest two at a time.
std::vector<int> leSimbolos(const QString& s, TBarcodeStyle estilo) {
    const Tabela& t = tabela(estilo);
    const int tam = tamanhoNome(estilo);
    std::vector<int> out;
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        int k = tam;
        if (estilo == bsCode128C) k = (i == 0 || i == n - 1) ? 1 : 2;
        const int e = t.FindSymbol(s.mid(i, k));
        out.push_back(e);
        if (e < 0) break;
        i += k;
    }
    return out;
}

const TBarcodeSymbol* entrada(const Tabela& t, int e) {
    return e >= 0 && e < int(t.simbolos.size()) ? &t.simbolos[size_t(e)] : nullptr;
}

// The values of the symbols, each times its position from the start symbol when weighted (the first
// counts once); -1 when a symbol is unknown or has no value.
int WeightedSum(const std::vector<int>& s, TBarcodeStyle estilo, bool pesado) {
    const Tabela& t = tabela(estilo);
    int soma = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const TBarcodeSymbol* e = entrada(t, s[i]);
        if (!e || e->value == -1) return -1;
        soma += pesado && i > 0 ? e->value * int(i) : e->value;
    }
    return soma;
}

// The values at the even (2nd, 4th, ...) or odd (1st, 3rd, ...) positions counted from 1.
int PositionSum(const std::vector<int>& s, TBarcodeStyle estilo, bool pares) {
    const Tabela& t = tabela(estilo);
    int soma = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const TBarcodeSymbol* e = entrada(t, s[i]);
        if (!e || e->value == -1) return -1;
        if ((i % 2 == 1) == pares) soma += e->value;
    }
    return soma;
}

// The digits at the even (0, 2, ...) or odd (1, 3, ...) positions counted from 0; 0 when a character is
// not a digit.
int DigitSum(const QString& s, bool pares) {
    int soma = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (!digito(s.at(i))) return 0;
        if ((i % 2 == 0) == pares) soma += s.at(i).unicode() - '0';
    }
    return soma;
}

// The outer remainder serves sums that are multiples of 10, where 10 - 0 would not be a digit. A
// sum of 83 gives "7", a sum of 80 gives "0".
QChar digitoDeControle(int soma) {
    return QLatin1Char(char('0' + (10 - soma % 10) % 10));
}

// Cuts as well as pads: for n = 8, "123" becomes "12300000", and a longer text loses its end.
QString paddedRight(const QString& s, int n) {
    return s.leftJustified(n, QLatin1Char('0'), true);
}

// UPC-E: the six digits expanded to the UPC-A number they stand for, whose check the symbol carries.
QChar controleUPCE(int sistema, const QString& seis) {
    const QString d = seis;
    QString fabricante, produto;
    const QChar ultimo = d.at(5);
    if (ultimo <= QLatin1Char('2')) {
        fabricante = d.left(2) + ultimo + QStringLiteral("00");
        produto = QStringLiteral("00") + d.mid(2, 3);
    } else if (ultimo == QLatin1Char('3')) {
        fabricante = d.left(3) + QStringLiteral("00");
        produto = QStringLiteral("000") + d.mid(3, 2);
    } else if (ultimo == QLatin1Char('4')) {
        fabricante = d.left(4) + QLatin1Char('0');
        produto = QStringLiteral("0000") + d.at(4);
    } else {
        fabricante = d.left(5);
        produto = QStringLiteral("0000") + ultimo;
    }
    const QString upca = QString::number(sistema) + fabricante + produto;
    return digitoDeControle(3 * DigitSum(upca, true) + DigitSum(upca, false));
}

// Start guard, the left half's digits, centre guard, the right half's, end guard; each digit named by the
// letter of its number set.
QString metadesEanUpc(const QString& conjuntos, const QString& digitos) {
    QString s = QStringLiteral("SS");
    for (int i = 0; i < digitos.size(); ++i) {
        if (i == digitos.size() / 2) s += QStringLiteral("CC");
        s += conjuntos.at(i);
        s += digitos.at(i);
    }
    return s + QStringLiteral("EE");
}

bool letraCodabar(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('D');
}

// One element of the bars as drawn: its width in modules, bar or space, and whether it is a guard's.
struct Elemento {
    int largura;
    bool barra;
    bool guarda;
};

std::vector<Elemento> elementos(const std::vector<int>& simbolos, TBarcodeStyle estilo) {
    const Tabela& t = tabela(estilo);
    const int padrao = elementosPadrao(estilo);
    std::vector<Elemento> out;
    auto simbolo = [&](const TBarcodeSymbol& e) {
        const int n = e.count ? e.count : padrao;
        for (int i = 0; i < n; ++i)
            out.push_back({e.widths[i], i % 2 == 0, e.value == -1});
    };
    for (size_t i = 0; i < simbolos.size(); ++i) {
        const TBarcodeSymbol* e = entrada(t, simbolos[i]);
        if (!e) break;
        // Interleaved 2 of 5: of each pair of digits the first gives the bars and the second the spaces.
        const TBarcodeSymbol* par = estilo == bsCode25Interleaved && e->value >= 0 && i + 1 < simbolos.size()
                                        ? entrada(t, simbolos[i + 1])
                                        : nullptr;
        // "1" has the widths 3 1 1 1 3 and "2" has 1 3 1 1 3, so the pair becomes 3 1 1 3 1 1 1 1
        // 3 3. Both symbols are used up here, hence the extra step of i.
        if (par && par->value >= 0) {
            for (int k = 0; k < 5; ++k) {
                out.push_back({e->widths[k], true, false});
                out.push_back({par->widths[k], false, false});
            }
            ++i;
            continue;
        }
        simbolo(*e);
    }
    return out;
}

std::pair<int, int> dpiDaTela() {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return {qRound(s->logicalDotsPerInchX()), qRound(s->logicalDotsPerInchY())};
    return {96, 96};
}

// QImage keeps its resolution in dots per metre, so 96 dpi becomes 3780. Fonts set in points are
// scaled by it, and an image left at another resolution would measure and draw the text at another
// size.
void defineDpi(QImage& img, int dpiX, int dpiY) {
    img.setDotsPerMeterX(qRound(dpiX / 0.0254));
    img.setDotsPerMeterY(qRound(dpiY / 0.0254));
}

} // namespace

// Indexes into this vector are the ones that the encoded lists hold. The reference stays valid
// because the tables are static.
const std::vector<TBarcodeSymbol>& BarcodeTable(TBarcodeStyle style) {
    return tabela(style).simbolos;
}

// ---- the component

TDuckBarcode::TDuckBarcode(QObject* owner) : QObject(owner) {
    m_font = QFont(QStringLiteral("Times New Roman"));
    m_font.setPointSize(9);
}

TDuckBarcode::~TDuckBarcode() = default;

void TDuckBarcode::Changed() {
    if (OnChange) OnChange(this);
}

// Setting the value already held returns before Changed, so a listener that writes the same value
// back does not start another round.
#define DUCK_SETTER(Nome, Tipo, membro)                                                                      \
    void TDuckBarcode::Set##Nome(Tipo value) {                                                               \
        if (membro == value) return;                                                                         \
        membro = value;                                                                                      \
        Changed();                                                                                           \
    }
DUCK_SETTER(Alignment, TAlignment, m_alignment)
DUCK_SETTER(Style, TBarcodeStyle, m_style)
DUCK_SETTER(Rotation, TBarcodeRotation, m_rotation)
DUCK_SETTER(Text, const QString&, m_text)
DUCK_SETTER(AddOn, const QString&, m_addOn)
DUCK_SETTER(HeightMM, double, m_heightMM)
DUCK_SETTER(ColorBar, const QColor&, m_colorBar)
DUCK_SETTER(ColorBK, const QColor&, m_colorBK)
DUCK_SETTER(Density, int, m_density)
DUCK_SETTER(BarWidthMM, double, m_barWidthMM)
DUCK_SETTER(Options, TBarcodeOptions, m_options)
#undef DUCK_SETTER

void TDuckBarcode::SetFont(const QFont& value) {
    // The font is not compared first, so OnChange is called even when the same one is set again.
    m_font = value;
    Changed();
}

// Leaves m_text as it was set and writes to m_working, which CheckCRC may alter further. Each
// GetBitmap thus starts again from the original text and does not add a second check to the first.
void TDuckBarcode::PrepareText() {
    QString t = m_text;
    switch (m_style) {
    case bsCode128C:
        // Set C encodes digits in pairs: "123" becomes "1230" and is read as 12 and 30.
        if (t.size() % 2 == 1) t += QLatin1Char('0');
        break;
    case bsCodabar: {
        // Missing start and stop letters are supplied: an empty text becomes "AB", "5" becomes
        // "A5B" and "12" becomes "A12B".
        if (t.isEmpty()) t = QStringLiteral("AB");
        if (t.size() == 1) t += QLatin1Char('B');
        if (!letraCodabar(t.front())) t.prepend(QLatin1Char('A'));
        if (!letraCodabar(t.back())) t += QLatin1Char('B');
        break;
    }
    case bsEAN8:
        t = paddedRight(t, 8);
        break;
    case bsEAN13:
        // Twelve digits get a zero in the thirteenth place, which CheckCRC replaces by the real
        // check when boCheckCRC is set.
        t = paddedRight(t, 13);
        break;
    case bsUPCA:
        t = paddedRight(t, 12);
        break;
    case bsUPCE:
        t = paddedRight(t, 6);
        break;
    default:
        break;
    }
    m_working = t;
}

// False makes GetBitmap draw the word "Error". With the option set, m_working may change: Code 39,
// Interleaved 2 of 5 and Codabar gain a character when the check is missing, while EAN and UPC-A
// have their last digit overwritten.
bool TDuckBarcode::CheckCRC() {
    // Interleaved 2 of 5 encodes digits in pairs: an odd count cannot be drawn, with or without a check.
    const auto pares = [this] { return m_style != bsCode25Interleaved || m_working.size() % 2 == 0; };
    if (!(m_options & boCheckCRC)) return pares();
    const QString& t = m_working;
    if (t.size() < 2) return false;
    // `d` and `c` are copies, because `t` refers to m_working, which the cases below change.
    const QString d = t.chopped(1);
    const QChar c = t.back();
    const Tabela& tab = tabela(m_style);
    switch (m_style) {
    // A last character that is already the right check is kept. In "AB" the rest gives 10 and "B"
    // is 11, so the check of the whole, 21 or "L", is added. In "ABL" the rest gives 21, which
    // matches, and nothing is added.
    case bsCode39: {
        const int somaD = WeightedSum(leSimbolos(d, m_style), m_style, false);
        if (somaD < 0) return false;
        const TBarcodeSymbol* ultimo = entrada(tab, tab.FindSymbol(QString(c)));
        if (ultimo && somaD % 43 == ultimo->value) return true;
        const int soma = WeightedSum(leSimbolos(t, m_style), m_style, false);
        if (soma < 0) return false;
        m_working += tab.simbolos[size_t(tab.FindValue(soma % 43))].name;
        return true;
    }
    // EncodeText adds the check symbol of Code 128 and expresses that of UPC-E by parity, so
    // nothing is settled here.
    case bsCode128A:
    case bsCode128B:
    case bsUPCE:
        return true;
    case bsCode128C:
        return t.size() % 2 == 0;
    case bsCode25Interleaved: {
        auto controle = [this](const QString& s, QChar* out) {
            const std::vector<int> simbolos = leSimbolos(s, m_style);
            const int pares = PositionSum(simbolos, m_style, true),
                      impares = PositionSum(simbolos, m_style, false);
            if (pares < 0 || impares < 0) return false;
            *out = digitoDeControle(pares + 3 * impares);
            return true;
        };
        // For "123" the rest "12" gives 2 + 3 * 1 = 5, which is not 3, so the whole text counts as
        // data: 2 + 3 * 4 = 14 gives 6 and the result is "1236". "12" would become "125", an odd
        // count, and fails.
        QChar k;
        if (!controle(d, &k)) return false;
        if (c != k) {
            if (!controle(t, &k)) return false;
            m_working += k;
        }
        return pares();
    }
    case bsCodabar: {
        if (t.size() < 3 || !letraCodabar(t.front()) || !letraCodabar(t.back())) return false;
        // The sum includes the start and stop letters. "A12B" gives 16 + 1 + 2 + 17 = 36, which
        // leaves 4, so the symbol of value 12, ":", goes in before the stop and brings the total
        // to 48, a multiple of 16.
        const int soma = WeightedSum(leSimbolos(t, m_style), m_style, false);
        if (soma <= 0) return false;
        if (soma % 16 != 0)
            m_working.insert(t.size() - 1, tab.simbolos[size_t(tab.FindValue(16 - soma % 16))].name);
        return true;
    }
    // The digit next to the check weighs 3. It stands at index 11 in EAN-13 but at 6 in EAN-8 and
    // 10 in UPC-A, hence the exchanged weights in the next case. "590123412345" gives 17 + 3 * 22
    // = 83 and the check 7.
    case bsEAN13:
        m_working.back() = digitoDeControle(DigitSum(d, true) + 3 * DigitSum(d, false));
        return true;
    case bsEAN8:
    case bsUPCA:
        m_working.back() = digitoDeControle(3 * DigitSum(d, true) + DigitSum(d, false));
        return true;
    }
    return true;
}

// Has to run after PrepareText and CheckCRC, whose lengths it relies on. Both lists are emptied
// first, so that an early return leaves nothing of the previous text to be drawn.
void TDuckBarcode::EncodeText() {
    m_simbolos.clear();
    m_simbolosAddOn.clear();
    QString s;
    switch (m_style) {
    case bsCode39:
        s = QLatin1Char('*') + m_working + QLatin1Char('*');
        break;
    case bsCode128A:
    case bsCode128B:
    case bsCode128C: {
        // The text's characters name data symbols only, never a start, a stop or a function: set A
        // would read "a" to "f" as FNC 3 to CODE A and the scanner would give another code.
        QString texto = m_working;
        // Set C needs no such test: its text is read two characters at a time, and the only names
        // of that length are pairs of digits.
        if (m_style != bsCode128C) {
            const Tabela& t = tabela(m_style);
            for (QChar& c : texto) {
                const TBarcodeSymbol* e = entrada(t, t.FindSymbol(QString(c)));
                if (!e || e->value >= 96) c = QChar(QChar::ReplacementCharacter);
            }
        }
        // Counts on the three Code 128 styles being consecutive in the enumeration: set B gives
        // code 129, the name of START B.
        m_simbolos = leSimbolos(ch(128 + m_style - bsCode128A) + texto + ch(131), m_style);
        if (!m_simbolos.empty() && m_simbolos.back() >= 0) {
            // The check goes in by its value: by its name it could be read as another symbol.
            std::vector<int> ate(m_simbolos.begin(), m_simbolos.end() - 1);
            // The stop is left out of the sum. In set B, "AB" gives 205, and 205 % 103 is 102;
            // that entry is named "f", which a lookup by name would resolve to value 70.
            const int soma = WeightedSum(ate, m_style, true);
            if (soma >= 0) m_simbolos.insert(m_simbolos.end() - 1, tabela(m_style).FindValue(soma % 103));
        }
        return;
    }
    case bsCode25Interleaved:
        s = ch(0) + m_working + ch(1);
        break;
    case bsCodabar:
        s = m_working;
        break;
    // A character that is no digit has no bars in these styles: the picture is empty, never the bars of
    // another number.
    case bsEAN8:
        if (!soDigitos(m_working)) return;
        s = metadesEanUpc(QStringLiteral("AAAARRRR"), m_working);
        break;
    case bsEAN13:
        if (!soDigitos(m_working)) return;
        // The first digit has no bars of its own; the choice of sets in the left half expresses
        // it. "5901234123457" begins with 5, so the pattern is "ABBAAB" and the left half reads A9
        // B0 B1 A2 A3 B4.
        s = metadesEanUpc(QLatin1String(kParidadeEAN13[m_working.front().unicode() - '0']) +
                              QStringLiteral("RRRRRR"),
                          m_working.mid(1));
        break;
    case bsUPCA:
        // A letter here gives a name such as "LX", which the table lacks, so the reading ends with
        // -1 and the picture stays empty.
        s = metadesEanUpc(QStringLiteral("LLLLLLRRRRRR"), m_working);
        break;
    case bsUPCE: {
        if (!soDigitos(m_working)) return;
        // Number system 1 for a text beginning with "1"; the check of the UPC-A number the six digits
        // expand to.
        const int sistema = m_working.front() == QLatin1Char('1') ? 1 : 0;
        const QChar controle = controleUPCE(sistema, m_working);
        // The check shows only in the parity. "425261" has the check 4 in system 0, so the pattern
        // "EOEEOO" gives E4 O2 E5 E2 O6 O1 between the guards.
        const char* paridade = kParidadeUPCE[sistema][controle.unicode() - '0'];
        s = QStringLiteral("SS");
        for (int i = 0; i < 6; ++i)
            s += QLatin1Char(paridade[i]) + m_working.at(i);
        s += QStringLiteral("CC");
        break;
    }
    }
    m_simbolos = leSimbolos(s, m_style);

    if ((m_style != bsEAN13 && m_style != bsUPCA) || m_addOn.isEmpty() || !soDigitos(m_addOn)) return;
    // Three or four digits are cut to two and more than five to five; a single digit gives no
    // add-on. The member itself is shortened, so the digits written above the add-on agree with
    // its bars.
    if (m_addOn.size() == 3 || m_addOn.size() == 4) m_addOn.truncate(2);
    if (m_addOn.size() > 5) m_addOn.truncate(5);
    QString a;
    auto d = [this](int i) { return m_addOn.at(i).unicode() - '0'; };
    if (m_addOn.size() == 2) {
        static const char* const kParidade2[] = {"OO", "OE", "EO", "EE"};
        // The two-digit number modulo 4 picks the parity: "53" leaves 1, so "OE" gives C1 O5 C2
        // E3.
        const char* p = kParidade2[(d(0) * 10 + d(1)) % 4];
        a = QStringLiteral("C1") + QLatin1Char(p[0]) + m_addOn.at(0) + QStringLiteral("C2") +
            QLatin1Char(p[1]) + m_addOn.at(1);
    } else if (m_addOn.size() == 5) {
        // "51995" gives 3 * (5 + 9 + 5) + 9 * (1 + 9) = 147, so entry 7, "OEOEO", sets the parity.
        const char* p = kParidadeAddOn5[(3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10];
        a = QStringLiteral("C1");
        for (int i = 0; i < 5; ++i)
            a += (i ? QStringLiteral("C2") : QString()) + QLatin1Char(p[i]) + m_addOn.at(i);
    }
    // The sets O and E and the marks C1 and C2 are in the UPC-E table, whatever the main style is.
    if (!a.isEmpty()) m_simbolosAddOn = leSimbolos(a, bsUPCE);
}

int TDuckBarcode::largura(const std::vector<int>& simbolos, TBarcodeStyle estilo) const {
    // One unknown symbol makes the whole width 0, so callers need no separate error flag.
    if (std::find(simbolos.begin(), simbolos.end(), -1) != simbolos.end()) return 0;
    int soma = 0;
    for (const Elemento& e : elementos(simbolos, estilo))
        soma += e.largura;
    return soma * m_density;
}

// Needs the text measures from mede and the lists from EncodeText. It also stores the add-on's
// width, which desenhaReto uses later, so sizing has to come before drawing.
int TDuckBarcode::BarcodeWidth() {
    if (m_density < 1) m_density = 1;
    int w = largura(m_simbolos, m_style);
    if (w <= 0) return w;
    m_larguraAddOn = largura(m_simbolosAddOn, bsUPCE);
    if (!m_simbolosAddOn.empty()) w += m_larguraAddOn + m_larguraX + m_gap;
    // Ten pixels of margin on each side, the same that desenhaReto takes off again.
    return w + 20;
}

QSize TDuckBarcode::GetSize(const QPaintDevice* device) {
    const auto [dpiX, dpiY] =
        device ? std::pair<int, int>(device->logicalDpiX(), device->logicalDpiY()) : dpiDaTela();
    const bool deitado = m_rotation == br90 || m_rotation == br270;
    // On a quarter turn the bars' height runs across the device, so the horizontal resolution
    // applies. At 96 dpi, 20 mm become 76 pixels.
    const int altura = qRound((deitado ? dpiX : dpiY) / 25.4 * m_heightMM);
    int comprimento = BarcodeWidth();
    if (comprimento <= 0)
        comprimento = 0; // nothing that can be drawn
    else if ((m_options & boShowText) && eanOuUpc(m_style))
        comprimento += 2 * (m_larguraX + m_gap);
    return deitado ? QSize(altura, comprimento) : QSize(comprimento, altura);
}

// Must run before sizing and drawing, which both use these measures. A quarter of the text height
// is the unit by which guard bars are lengthened.
void TDuckBarcode::mede(const QPaintDevice& device) {
    const QFontMetrics fm(m_font, &device);
    m_larguraX = fm.horizontalAdvance(QLatin1Char('X'));
    m_alturaTexto = fm.height();
    m_guarda = m_alturaTexto / 4;
}

int TDuckBarcode::larguraTexto(const QString& texto) const {
    // Measures on a one-pixel image at the resolution of the picture, so that centred text fits
    // what is painted.
    QImage medida(1, 1, QImage::Format_RGB32);
    defineDpi(medida, m_dpi, m_dpi);
    return QFontMetrics(m_font, &medida).horizontalAdvance(texto);
}

QImage TDuckBarcode::GetBitmap() {
    if (m_density < 1) m_density = 1;
    // Follows the density, so it can only be set once the density has been raised to at least 1.
    m_gap = 2 * m_density;
    PrepareText();
    const auto [dpiX, dpiY] = dpiDaTela();
    m_dpi = dpiY;
    QImage medida(1, 1, QImage::Format_RGB32);
    defineDpi(medida, dpiX, dpiY);
    mede(medida);
    if (CheckCRC()) {
        EncodeText();
        const QSize tamanho = GetSize();
        // Comes out empty when a symbol was unknown or no symbols were encoded.
        if (tamanho.isEmpty()) return QImage();
        QImage bitmap(tamanho, QImage::Format_RGB32);
        defineDpi(bitmap, dpiX, dpiY);
        bitmap.fill(m_colorBK);
        QPainter p(&bitmap);
        DrawBarcode(p, bitmap.rect());
        return bitmap;
    }
    const QFontMetrics fm(m_font, &medida);
    const QString erro = QStringLiteral("Error");
    QImage bitmap(fm.horizontalAdvance(erro), fm.height(), QImage::Format_RGB32);
    defineDpi(bitmap, dpiX, dpiY);
    bitmap.fill(m_colorBK);
    QPainter p(&bitmap);
    p.setFont(m_font);
    p.setPen(Qt::black);
    p.drawText(QPoint(0, fm.ascent()), erro);
    return bitmap;
}

void TDuckBarcode::DrawBarcode(QPainter& canvas, const QRect& rect) {
    if (m_rotation == br0) {
        desenhaReto(canvas, rect);
        return;
    }
    // The upright picture, then turned counter-clockwise as a whole: bars, text and margins alike.
    const bool deitado = m_rotation == br90 || m_rotation == br270;
    // For a quarter turn `rect` is already the turned size, so the upright picture swaps width and
    // height back.
    QImage reto(deitado ? rect.size().transposed() : rect.size(), QImage::Format_RGB32);
    defineDpi(reto, m_dpi, m_dpi);
    reto.fill(m_colorBK);
    {
        QPainter p(&reto);
        desenhaReto(p, reto.rect());
    }
    // QTransform turns clockwise for positive angles as seen on screen, so br90 takes -90, and
    // br270 takes 90, the same as 270 the other way.
    const int graus = m_rotation == br90 ? -90 : m_rotation == br180 ? 180 : 90;
    canvas.drawImage(rect.topLeft(), reto.transformed(QTransform().rotate(graus)));
}

void TDuckBarcode::desenhaReto(QPainter& canvas, const QRect& rect) {
    const bool mostra = bool(m_options & boShowText);
    const bool ean = eanOuUpc(m_style);
    int left = rect.left() + 10, top = rect.top() + 10;
    int right = rect.left() + rect.width() - 10, bottom = rect.top() + rect.height() - 10;
    int wSS = 0, wCC = 0;
    if (mostra) {
        bottom -= m_alturaTexto;
        if (ean) {
            // GetSize added this strip on both sides for digits that stand outside the guards, so
            // the bars start after it.
            left += m_larguraX + m_gap;
            right -= m_larguraX + m_gap;
            const Tabela& t = tabela(m_style);
            wSS = largura({t.FindSymbol(QStringLiteral("SS"))}, m_style);
            wCC = largura({t.FindSymbol(QStringLiteral("CC"))}, m_style);
        }
    }
    // Kept from before the main symbols are drawn, because `right` is then replaced by the end of
    // the last bar and the add-on is placed from the outer edge.
    const int salvoRight = right, salvoBottom = bottom;
    const bool comAddOn = !m_simbolosAddOn.empty();
    if (comAddOn) right -= m_larguraAddOn + m_larguraX;
    right = DrawSymbols(canvas, m_simbolos, m_style, left, top, bottom);
    if (mostra) texto(canvas, left, right, bottom, wSS, wCC);
    if (!comAddOn) return;
    const int aLeft = salvoRight - m_larguraAddOn;
    // The add-on's bars start one line of text lower than the main ones, which leaves room for its
    // digits above them.
    const int aTop = top + m_alturaTexto;
    const int aBottom = salvoBottom + (mostra ? 2 * m_guarda : m_guarda + m_gap);
    const int aRight = DrawSymbols(canvas, m_simbolosAddOn, bsUPCE, aLeft, aTop, aBottom);
    if (mostra)
        escreve(canvas, m_addOn, aLeft + (aRight - aLeft - larguraTexto(m_addOn)) / 2, aTop - m_alturaTexto);
}

// Returns the right edge of the last bar, not of the last element, so the closing gap of Code 39
// or Codabar does not shift centred text.
int TDuckBarcode::DrawSymbols(QPainter& canvas, const std::vector<int>& simbolos, TBarcodeStyle estilo,
                              int left, int top, int bottom) {
    const bool ean = eanOuUpc(m_style);
    const bool mostra = bool(m_options & boShowText);
    int x = left, fim = left;
    for (const Elemento& e : elementos(simbolos, estilo)) {
        const int w = e.largura * m_density;
        if (e.barra && w > 0) {
            // With text, guard bars reach 2 * m_guarda further down between the digits. Without
            // it, guards gain one m_guarda and the other bars lose one, so the difference in
            // length is the same.
            int baixo = bottom;
            if (ean && e.guarda)
                baixo += mostra ? 2 * m_guarda : m_guarda;
            else if (ean && !mostra)
                baixo -= m_guarda;
            if (baixo > top) canvas.fillRect(QRect(x, top, w, baixo - top), m_colorBar);
            fim = x + w;
        }
        x += w;
    }
    return fim;
}

void TDuckBarcode::escreve(QPainter& canvas, const QString& texto, int x, int top) {
    canvas.setFont(m_font);
    canvas.setPen(Qt::black);
    // drawText expects the baseline, while callers pass the top of the line, so the ascent is
    // added.
    canvas.drawText(QPoint(x, top + QFontMetrics(m_font, canvas.device()).ascent()), texto);
}

void TDuckBarcode::texto(QPainter& canvas, int left, int right, int bottom, int wSS, int wCC) {
    const QString& t = m_working;
    auto centrado = [&](const QString& s, int a, int b) {
        escreve(canvas, s, a + (b - a - larguraTexto(s)) / 2, bottom);
    };
    // The middle of the drawn bars falls in the centre guard, so it parts the digits of the two
    // halves.
    const int meio = (left + right) / 2;
    switch (m_style) {
    case bsEAN8:
        centrado(t.mid(0, 4), left + wSS, meio);
        centrado(t.mid(4, 4), meio, right);
        return;
    case bsEAN13:
        escreve(canvas, t.left(1), left - m_gap - larguraTexto(t.left(1)), bottom);
        centrado(t.mid(1, 6), left + wSS, meio);
        centrado(t.mid(7, 6), meio, right);
        return;
    // The first and the twelfth digit stand outside the bars, and the ten between them are split
    // five and five.
    case bsUPCA:
        escreve(canvas, t.left(1), left - m_gap - larguraTexto(t.left(1)), bottom);
        escreve(canvas, t.mid(11, 1), right + m_gap, bottom);
        centrado(t.mid(1, 5), left + wSS, meio);
        centrado(t.mid(6, 5), meio, right);
        return;
    case bsUPCE:
        centrado(t, left + wSS, right - wCC);
        return;
    default:
        break;
    }
    // Alignment applies only to the styles without guards; the EAN and UPC cases have returned by
    // now.
    switch (m_alignment) {
    case taLeftJustify:
        escreve(canvas, t, left, bottom);
        break;
    case taRightJustify:
        escreve(canvas, t, right - larguraTexto(t), bottom);
        break;
    case taCenter:
        centrado(t, left, right);
        break;
    }
}

} // namespace exchange
