/*
 * Forwards the stock posting and the zero padding to the core, adapting only the day-mark argument
 * and the order of the parameters.
 */
#include "ValidacEdicoes.h"

#include <QDate>

namespace editions {

void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos) {
    core::AtualizaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos,
                          core::MarcaDoDia::NaoMarca);
}

// The value comes last here but first in the core; int and double convert silently, so arguments
// in the wrong order would still compile.
QString PreencheZeros(int largura, int decimais, double valor) {
    return core::PreencheZeros(valor, largura, decimais);
}

} // namespace editions
