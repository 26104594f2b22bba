#include "ImpressoraTexto.h"
#include "Relatorio.h"

#include "platform/rtl/Format.h"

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
    const QString texto = rtl::FormatFloat(mascara, valor);
    return texto.size() >= mascara.size() ? texto : texto.rightJustified(mascara.size(), QLatin1Char(' '));
}

void AcrescentaNumero(QString& linha, const QString& mascara, double valor) {
    const QString texto = rtl::FormatFloat(mascara, valor);
    if (texto.size() < mascara.size())
        linha.resize(linha.size() + mascara.size() - texto.size(), QLatin1Char(' '));
    linha += texto;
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
