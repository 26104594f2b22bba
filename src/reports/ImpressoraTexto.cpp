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
    return fabrica() ? fabrica()(owner) : nullptr;
}

QString FormataNumero(const QString& mascara, double valor) {
    QString texto;
    rtl::AppendFormatFloat(texto, mascara, valor, mascara.size());
    return texto;
}

QChar* LinhaTexto::abre(int coluna, qsizetype largura) {
    const qsizetype inicio = m_texto.size();
    const qsizetype brancos = std::max(0, coluna - m_coluna);
    m_texto.resize(inicio + brancos + largura);
    return std::fill_n(m_texto.data() + inicio, brancos, QChar(u' '));
}

qsizetype LinhaTexto::ate(int coluna) {
    if (coluna > m_coluna) abre(coluna, 0);
    return m_texto.size();
}

LinhaTexto& LinhaTexto::Texto(QStringView texto, int coluna) {
    std::copy(texto.begin(), texto.end(), abre(coluna, texto.size()));
    m_coluna = coluna + int(texto.size());
    return *this;
}

LinhaTexto& LinhaTexto::Numero(const QString& mascara, double valor, int coluna) {
    const qsizetype inicio = ate(coluna);
    rtl::AppendFormatFloat(m_texto, mascara, valor, mascara.size());
    m_coluna = coluna + int(m_texto.size() - inicio);
    return *this;
}

LinhaTexto& LinhaTexto::Valor(const QString& mascara, qint64 dezMilesimos, int coluna) {
    const qsizetype inicio = ate(coluna);
    rtl::AppendFormatAmount(m_texto, mascara, dezMilesimos, mascara.size());
    m_coluna = coluna + int(m_texto.size() - inicio);
    return *this;
}

void LinhaTexto::Envia(ImpressoraTexto& pf) {
    pf.Imprime(CodigoTexto::Nenhum, m_texto, 0, true);
    m_texto.resize(0);
    m_coluna = 0;
}

QString RepeteCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString SituacaoVencimento(const QDate& vencimento, const QDate& hoje) {
    return hoje >= vencimento ? QStringLiteral("VENCIDA") : QStringLiteral("A VENCER");
}

qint64 DezMilesimos(double valor) {
    return qint64(std::llround(valor * 10000.0));
}

} // namespace reports
