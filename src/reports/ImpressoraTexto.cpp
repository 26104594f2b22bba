/*
 * Makes text printers through a replaceable factory and builds a report line piece by piece before
 * sending it in one call. LinhaTexto tracks both the text's length and the column after the last
 * piece; they part ways once a piece overruns the next one's column. Text and number pieces pad
 * through ate, and Envia sends the line and resets both counts.
 */
#include "ImpressoraTexto.h"
#include "Relatorio.h"

#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {
FabricaImpressoraTexto& fabrica() {
    static FabricaImpressoraTexto f;
    return f;
}
} // namespace

void SetFabricaImpressoraTexto(FabricaImpressoraTexto f) {
    fabrica() = std::move(f);
}

std::unique_ptr<ImpressoraTexto> CriaImpressoraTexto(QWidget* owner) {
    // Null while no factory has been set, so the caller must check the result.
    return fabrica() ? fabrica()(owner) : nullptr;
}

QString FormataNumero(const QString& mascara, double valor) {
    QString texto;
    rtl::AppendFormatFloat(texto, mascara, valor, mascara.size());
    return texto;
}

void LinhaTexto::ate(int coluna) {
    // A column already passed adds no blanks. "ABCDE" at 0 and then "X" at 3 gives "ABCDEX" with
    // m_coluna back at 4, so a piece at 8 gets four blanks and really starts at character 10.
    if (coluna <= m_coluna) return;
    garante(coluna - m_coluna);
    std::fill_n(m_texto.data() + m_tamanho, coluna - m_coluna, QChar(u' '));
    m_tamanho += coluna - m_coluna;
}

LinhaTexto& LinhaTexto::Texto(QStringView texto, int coluna) {
    ate(coluna);
    garante(texto.size());
    std::copy(texto.begin(), texto.end(), m_texto.data() + m_tamanho);
    m_tamanho += texto.size();
    m_coluna = coluna + int(texto.size());
    return *this;
}

template <class Escreve> LinhaTexto& LinhaTexto::numero(int coluna, Escreve escreve) {
    ate(coluna);
    garante(32);
    qsizetype n = escreve(m_texto.data() + m_tamanho, m_texto.size() - m_tamanho);
    // A length above the room means the number did not fit, so it is written again once the line
    // has grown.
    if (n > m_texto.size() - m_tamanho) {
        garante(n);
        n = escreve(m_texto.data() + m_tamanho, m_texto.size() - m_tamanho);
    }
    m_tamanho += n;
    m_coluna = coluna + int(n);
    return *this;
}

LinhaTexto& LinhaTexto::Numero(const QString& mascara, double valor, int coluna) {
    return numero(coluna, [&](QChar* destino, qsizetype espaco) {
        return rtl::FormatFloat(destino, espaco, mascara, valor, mascara.size());
    });
}

LinhaTexto& LinhaTexto::Valor(const QString& mascara, qint64 dezMilesimos, int coluna) {
    return numero(coluna, [&](QChar* destino, qsizetype espaco) {
        return rtl::FormatAmount(destino, espaco, mascara, dezMilesimos, mascara.size());
    });
}

void LinhaTexto::Envia(ImpressoraTexto& pf) {
    m_texto.resize(m_tamanho);
    pf.Imprime(CodigoTexto::Nenhum, m_texto, 0, true);
    m_tamanho = 0;
    m_coluna = 0;
}

QString RepeteCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString SituacaoVencimento(const QDate& vencimento, const QDate& hoje) {
    return hoje >= vencimento ? QStringLiteral("VENCIDA") : QStringLiteral("A VENCER");
}

qint64 DezMilesimos(double valor) {
    // Rounds to the nearest unit, halves away from zero: 12.34567 becomes 123457.
    return qint64(std::llround(valor * 10000.0));
}

} // namespace reports
