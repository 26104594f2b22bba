/*
 * Turns a money amount into Portuguese words and keeps the result in step with the amount, the two
 * currency names, the letter case and an optional label. Extenso does the wording: it formats the
 * number, cuts it into groups of three digits, has grupo spell the groups and joins them. The
 * setters return early when nothing changes. Apart from the label setter, which copies the stored
 * text, they go through rebuild, so the text and label follow the new state.
 */
#include "ValorPorExtenso.h"

#include "core/controls/CoreErrors.h"
#include "platform/rtl/Format.h"

#include <QLabel>
#include <QRegularExpression>

namespace core {

QLabel* TValorPorExtenso::LabelAssociado() const {
    return m_label;
}

namespace {

// Indexed by the number itself, 1 to 19; grupo returns before it could read the empty entry at 0.
const char* const kUnidades[] = {"",        "UM",     "DOIS",      "TRÊS",      "QUATRO",  "CINCO",   "SEIS",
                                 "SETE",    "OITO",   "NOVE",      "DEZ",       "ONZE",    "DOZE",    "TREZE",
                                 "CATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char* const kDezenas[] = {"",          "DEZ",      "VINTE",   "TRINTA",  "QUARENTA",
                                "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
// CENTO serves only 101 to 199, since grupo answers exactly 100 with CEM.
const char* const kCentenas[] = {"",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
                                 "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The words of a group of up to three digits; 0 gives nothing.
QString grupo(int n) {
    // An empty result for 0 lets callers skip the group; larger numbers peel off the hundreds and
    // recurse, so 345 gives TREZENTOS, then E, then grupo(45), QUARENTA E CINCO.
    if (n <= 0) return {};
    if (n < 20) return u(kUnidades[n]);
    if (n < 100)
        return u(kDezenas[n / 10]) + (n % 10 ? QStringLiteral(" E ") + u(kUnidades[n % 10]) : QString());
    if (n == 100) return QStringLiteral("CEM");
    return u(kCentenas[n / 100]) + (n % 100 ? QStringLiteral(" E ") + grupo(n % 100) : QString());
}

// The separator goes in only after earlier text, so the first group that has words never starts
// with one.
void junta(QString& texto, const QString& separador, const QString& parte) {
    if (!texto.isEmpty()) texto += separador;
    texto += parte;
}

} // namespace

TValorPorExtenso::TValorPorExtenso(QObject* owner) : QObject(owner) {
    rebuild();
}

QString TValorPorExtenso::Extenso(double valor, const QString& singular, const QString& plural) {
    if (valor == 0) return QStringLiteral("ZERO ") + plural;
    // The amount as written with two decimals, cut into groups of three digits; the last holds the cents.
    static const QRegularExpression separadores(QStringLiteral("[.,]"));
    // 1234.56 becomes the groups 1, 234 and 56, whichever of the two marks separates them. The
    // format always gives an integer part and two decimals, so there are at least two groups and
    // g[n - 2] exists.
    const QStringList partes = rtl::FormatFloat(QStringLiteral("#,##0.00"), valor).split(separadores);
    QList<int> g;
    for (const QString& p : partes)
        g << p.toInt();
    const int n = int(g.size());
    QString texto;
    if (n >= 5) texto = grupo(g[n - 5]) + (g[n - 5] == 1 ? u(" BILHÃO") : u(" BILHÕES"));
    if (n >= 4 && g[n - 4] != 0)
        junta(texto, QStringLiteral(", "), grupo(g[n - 4]) + (g[n - 4] == 1 ? u(" MILHÃO") : u(" MILHÕES")));
    if (n >= 3 && g[n - 3] != 0) junta(texto, QStringLiteral(", "), grupo(g[n - 3]) + QStringLiteral(" MIL"));
    if (g[n - 2] != 0) junta(texto, QStringLiteral(" E "), grupo(g[n - 2]));

    // Rebuilds the whole part without the cents group, 1 and 234 giving 1234, to choose the
    // currency name. It needs 64 bits because the billions exceed an int.
    qint64 inteiro = 0;
    for (int i = 0; i < n - 1; ++i)
        inteiro = inteiro * 1000 + g[i];
    if (inteiro == 1)
        texto += QLatin1Char(' ') + singular;
    else if (inteiro == 1000000 || inteiro == 10000000 || inteiro == 100000000 || inteiro == 1000000000)
        texto += QStringLiteral(" DE ") + plural;
    else if (inteiro > 0)
        texto += QLatin1Char(' ') + plural;

    const int centavos = g[n - 1];
    if (centavos != 0) {
        if (inteiro > 0) texto += QStringLiteral(", ");
        texto += grupo(centavos) + (centavos == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
        // With no whole part the currency follows the cents, always in the singular: 0.50 reads
        // CINQUENTA CENTAVOS DE REAL.
        if (inteiro == 0) texto += QStringLiteral(" DE ") + singular;
    }
    return texto;
}

void TValorPorExtenso::rebuild() {
    m_texto = Extenso(m_valor, m_singular, m_plural);
    // The case is applied to the finished text, so it covers the currency names too.
    m_texto = m_tipo == ttMaiuscula ? m_texto.toUpper() : m_texto.toLower();
    if (m_label) m_label->setText(m_texto);
}

void TValorPorExtenso::SetValor(double valor) {
    if (valor == m_valor) return;
    // NaN compares false with everything: it is refused as a negative amount is.
    if (!(valor >= 0)) throw Exception(QStringLiteral("O valor deve ser maior ou igual a 0,00"));
    // The words stop at the billions.
    if (valor >= 1e12) throw Exception(QStringLiteral("O valor deve ser menor que 1.000.000.000.000,00"));
    m_valor = valor;
    rebuild();
}

void TValorPorExtenso::SetMoedaNoSingular(const QString& nome) {
    // A name differing only in case would give the same text, because rebuild sets the case
    // anyway; the stored spelling then stays.
    if (nome.compare(m_singular, Qt::CaseInsensitive) == 0) return;
    m_singular = nome;
    rebuild();
}

void TValorPorExtenso::SetMoedaNoPlural(const QString& nome) {
    if (nome.compare(m_plural, Qt::CaseInsensitive) == 0) return;
    m_plural = nome;
    rebuild();
}

void TValorPorExtenso::SetLabelAssociado(QLabel* label) {
    if (label == m_label) return;
    // The label is not owned; the QPointer turns null if it is destroyed, and rebuild then skips
    // it.
    m_label = label;
    if (m_label) m_label->setText(m_texto);
}

void TValorPorExtenso::SetTipoDoTexto(TTipoTexto tipo) {
    if (tipo == m_tipo) return;
    m_tipo = tipo;
    rebuild();
}

} // namespace core
