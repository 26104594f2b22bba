#pragma once
// The load nota screen's own routines: the stock posting that leaves the day row's book mark alone, the
// item taxes with the ICMS rate by the customer's state and registration, and the nota totals that leave
// out the goods given free. The screen calls them where the nota screen calls its edition's routines.
#include <QString>

class QDate;

namespace bde {
class Table;
}
namespace notas {
struct RotinasDaEdicao;
}

namespace ValidaCarga {

void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos);
// With the code's ICMS switch off the line carries no ICMS at all, whatever it held before.
void CalculaItemSemImpostos(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                            bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                            const QString& funrural, const QString& ipi);
// A nota whose fiscal code does not calculate ICMS carries neither its ICMS nor its base.
void TotalizaNota(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos, bde::Table& produtos,
                  bde::Table& vendedor, bde::Table& nota);

const notas::RotinasDaEdicao& Rotinas();

} // namespace ValidaCarga
