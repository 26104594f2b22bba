/*
 * Runs three core calculations under the load's own rule sets and offers them as one set through
 * Rotinas. The item and total routines let core calculate first, then use zera to clear the ICMS
 * fields when the fiscal code's switch is off.
 */
#include "ValidaCarga.h"

#include "core/Auto0000.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "notas/Auto0021.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

#include <QDate>

namespace ValidaCarga {

namespace {

// Anything but the exact text "Sim" counts as off, an empty text included.
bool semIcms(const QString& chave) {
    return chave != QLatin1String("Sim");
}

bool emEdicao(const bde::Table& t) {
    return t.State() == bde::DataSetState::Edit || t.State() == bde::DataSetState::Insert;
}

// Fields already at zero are skipped, so a record with nothing to clear is not put into edit.
// After a change the table stays in edit state, not posted.
void zera(bde::Table& t, std::initializer_list<const char*> campos) {
    for (const char* c : campos) {
        bde::Field& campo = t.FieldByName(QLatin1String(c));
        if (campo.AsFloat() == 0) continue;
        if (!emEdicao(t)) t.Edit();
        campo.SetValue(0.0);
    }
}

} // namespace

void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos) {
    core::AtualizaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos,
                          core::MarcaDoDia::NaoMarca);
}

// A line whose EDITA is "Nao" keeps its calculated ICMS even with the switch off.
void CalculaItemSemImpostos(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                            bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                            const QString& funrural, const QString& ipi) {
    core::CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, icms, funrural, ipi,
                                 core::RegrasItemSemImpostos::carga());
    // The line may have come with the product's rate filled in before the calculation.
    if (semIcms(icms) && itens.FieldByName(QStringLiteral("EDITA")).AsString() != QLatin1String("Nao"))
        zera(itens, {"PERC_ICMS", "REDU_ICMS", "BASE_ICMS", "VL_ICMS"});
}

void TotalizaNota(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos, bde::Table& produtos,
                  bde::Table& vendedor, bde::Table& nota) {
    core::TotalizaNota(itens, parametros, tabelaPrecos, produtos, vendedor, nota,
                       core::RegrasTotalizaNota::carga());
    const QString cfop = nota.FieldByName(QStringLiteral("CFOP")).AsString();
    bde::Table& cfops = *core::T_Inicial->wwTbl_cfop;
    // Without a fiscal code or an open CFOP table the totals stay as core left them, as they do
    // when the lookup gives no valid answer.
    if (cfop.trimmed().isEmpty() || !cfops.Active()) return;
    const QVariant chave = cfops.Lookup(QStringLiteral("CODIGO"), {cfop}, QStringLiteral("CALC_ICMS"));
    if (chave.isValid() && semIcms(chave.toString())) zera(nota, {"BASE_ICMS", "VL_ICM"});
}

const notas::RotinasDaEdicao& Rotinas() {
    // Built once, on the first call, so the returned reference stays good while screens keep its
    // address.
    static const notas::RotinasDaEdicao rotinas = {AtualizaEstoque, CalculaItemSemImpostos, TotalizaNota};
    return rotinas;
}

} // namespace ValidaCarga
