/*
 * Adds an account of the plan, a nature for each movement and a page of day balances to the common
 * book screen. The balances table is made in the constructor, gets its page when the base asks for
 * further pages, and is opened only when the form is shown. It is read again after a committed
 * save and by the timer, through the list given to the base.
 */
#include "LivroDiario.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace finance {

TLivroDiario::TLivroDiario(QWidget* owner, const DescricaoLivro& descricao, SaldosDoLivro saldos)
    : TLivro(owner, descricao), m_saldos(std::move(saldos)) {
    // The description is read from the member, because the parameter was moved from just above and
    // may be empty.
    wwTbl_saldos = tabelaDoLivro(m_saldos.tabela, QStringLiteral("saldos"), wwsrc_saldos);
}

TLivroDiario::~TLivroDiario() = default;

void TLivroDiario::montaConta(QWidget* pagina, bool nomePrimeiro) {
    std::vector<vcl::GridColumn> colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                                            {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                                            {QStringLiteral("DEB_CRE"), QStringLiteral("Déb/Créd"), 7}};
    // Only code and name trade places, giving NOME, CODIGO, DEB_CRE; the box still works by
    // CODIGO, which is passed separately.
    if (nomePrimeiro) std::swap(colunas[0], colunas[1]);
    wwDBLookupCombo_conta =
        lookupDe(pagina, "wwDBLookupCombo_conta", "CONTA", QStringLiteral("CODIGO"), std::move(colunas), 10);
    Label_conta = nome(pagina, "Label_conta", 30);
}

void TLivroDiario::montaOutrasPaginas() {
    QWidget* pagina = AbaSuperior->AddPage(m_saldos.pagina);
    std::vector<vcl::GridColumn> colunas = {
        {QStringLiteral("DT_CAIXA"), QStringLiteral("DATA"), 13},
        {QStringLiteral("CREDITO"), m_saldos.entrada, 14, m_saldos.formato},
        {QStringLiteral("DEBITO"), m_saldos.saida, 14, m_saldos.formato},
        {QStringLiteral("SALDO"), QStringLiteral("SALDO"), 14, m_saldos.formato}};
    colunas.insert(colunas.end(), m_saldos.depois.begin(), m_saldos.depois.end());
    auto* layout = new QVBoxLayout(pagina);
    const Consulta c =
        montaConsulta(pagina, layout, wwsrc_saldos, QStringLiteral("2"), QStringLiteral("DATA CAIXA"),
                      QStringLiteral("Consulta"), std::move(colunas), 1);
    wwKeyCombo2 = c.ordem;
    wwIncrS2 = c.busca;
    wwDBGrid2 = c.grade;
    // Called last, so an override finds the combo, search and grid set and adds its controls below
    // them.
    completaSaldos(pagina, layout);
}

void TLivroDiario::FormShow() {
    TLivro::FormShow();
    wwDBLookupCombo_conta->SetLookupTable(core::T_Inicial->wwTbl_PlanoCta);
    try {
        wwTbl_saldos->Open();
    } catch (const bde::EDatabaseError& e) {
        // A failed opening is reported and the steps below still run; a column that is not found
        // is skipped.
        erro(e.message());
    }
    for (const char* c : {"CREDITO", "DEBITO", "SALDO"})
        if (bde::Field* campo = wwTbl_saldos->FindField(QLatin1String(c)))
            campo->DisplayFormat = m_saldos.formato;
    ordenaPelaChave(wwKeyCombo2, *wwTbl_saldos, QStringLiteral("DT_CAIXA"), QStringLiteral("DATA CAIXA"));
}

std::vector<bde::Table*> TLivroDiario::renovadas() const {
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwTbl_Tpmoeda, f.wwTbl_PlanoCta, f.wwtbl_historicos, wwTbl_saldos};
}

void TLivroDiario::aoIncluir() {
    wwTbl_movimento->FieldByName(QStringLiteral("DEB_CRE")).SetAsString(QStringLiteral("Crédito"));
}

void TLivroDiario::guardaAnteriores() {
    // The base call must stay: without it the day, amount and account would still be those of the
    // movement compared before.
    TLivro::guardaAnteriores();
    DebCreAnterior = campo("DEB_CRE");
}

void TLivroDiario::depoisDeGravar() {
    try {
        // The save is already committed here, so a failed reading must not look like a failed
        // save.
        wwTbl_saldos->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The timer reads the balances again.
    }
}

} // namespace finance
