#pragma once
// What the customer editions' routine units share: the core's checks, numbering and postings as the core has
// them, the stock posting without the day mark, and the item and nota arithmetic under one edition's rules.
// Each unit (ValidaBRISCA, ValidaKORD, ValidacUrano, ValidaNota, validacLirna) is a namespace that names its
// own list of these, so a screen calls ValidaBRISCA::TotalizaNota and never a copy of the routine.
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"

#include <QString>

class QDate;

namespace bde {
class Table;
}

namespace editions {

// The stock posting of one item; the editions leave the day row's mark as it is.
void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos);
// The value as a fixed-decimal text left-padded with "0", in the editions' order of arguments.
QString PreencheZeros(int largura, int decimais, double valor);

template <core::RegrasCalculaItem (*regras)()>
void CalculaItem(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                 bde::Table& fornecedores, const QString& icms, const QString& funrural, const QString& ipi) {
    core::CalculaItem(itens, tributos, clientes, parametros, fornecedores, icms, funrural, ipi, regras());
}

template <core::RegrasItemSemImpostos (*regras)()>
void CalculaItemSemImpostos(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                            bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                            const QString& funrural, const QString& ipi) {
    core::CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, icms, funrural, ipi,
                                 regras());
}

template <core::RegrasTotalizaNota (*regras)()>
void TotalizaNota(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos, bde::Table& produtos,
                  bde::Table& vendedor, bde::Table& nota) {
    core::TotalizaNota(itens, parametros, tabelaPrecos, produtos, vendedor, nota, regras());
}

// Every unit's cash postings and balances, control and register numbers and stock posting.
namespace lancamentos {
using core::AtualizaSaldoCaixa;
using core::GravaMovCaixa;
using core::ProximoControle;
using core::ProximoReg;
using editions::AtualizaEstoque;
} // namespace lancamentos

// The checks and text helpers of the Brisca, Kord, Quenor and Lirna units.
namespace verificacoes {
using core::TiraBrancos;
using core::ValidaData;
using core::ValidaInteiro;
using core::VerificaNivel;
using core::VerificaNroSerie;
using editions::PreencheZeros;
} // namespace verificacoes

// The Brisca and Kord units' shared list: all of the above with ValidaReal and TiraCaracter.
namespace balcao {
using namespace lancamentos;
using namespace verificacoes;
using core::TiraCaracter;
using core::ValidaReal;
} // namespace balcao

} // namespace editions
