/*
 * Hands the shared text-mode printer this edition's options, with every flag switched on and only
 * the number of top lines left to the form that is built.
 */
#include "EmitirNotaQuilta.h"

namespace notas {

QPointer<TFImprimirQuilta> FImprimirQuilta;

namespace {

VarianteNota varianteQuilta(int linhasDoTopo) {
    VarianteNota v;
    v.linhasDoTopo = linhasDoTopo;
    v.cpfSemCgc = true;
    v.descricaoDoItem = true;
    v.aliquotaDoItem = true;
    v.rodapeDoCliente = true;
    v.tituloDoArquivo = true;
    return v;
}

} // namespace

// Four top lines, as in the standard form.
TFImprimirQuilta::TFImprimirQuilta(QWidget* owner)
    : TFImprimirQuilta(owner, QStringLiteral("TFImprimirQuilta"), 4) {}

TFImprimirQuilta::TFImprimirQuilta(QWidget* owner, const QString& classe, int linhasDoTopo)
    : TFImprimir(owner, classe, varianteQuilta(linhasDoTopo)) {}

} // namespace notas
