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

namespace finance {

TLivroDiario::TLivroDiario(QWidget* owner, const DescricaoLivro& descricao, SaldosDoLivro saldos)
    : TLivro(owner, descricao), m_saldos(std::move(saldos)) {
    wwTbl_saldos = new bde::Table(this);
    wwTbl_saldos->setObjectName(QStringLiteral("wwTbl_saldos"));
    wwTbl_saldos->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwTbl_saldos->SetTableName(m_saldos.tabela);
    wwsrc_saldos = new bde::DataSource(wwTbl_saldos, this);
    wwsrc_saldos->setObjectName(QStringLiteral("wwsrc_saldos"));
}

TLivroDiario::~TLivroDiario() = default;

void TLivroDiario::montaOutrasPaginas() {
    QWidget* pagina = AbaSuperior->AddPage(m_saldos.pagina);
    wwKeyCombo2 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo2->setObjectName(QStringLiteral("wwKeyCombo2"));
    wwKeyCombo2->setToolTip(QStringLiteral("Selecione a Ordem para Pesquisa"));
    wwKeyCombo2->SetPrimaryCaption(QStringLiteral("DATA CAIXA"));
    wwKeyCombo2->SetDataSource(wwsrc_saldos);
    wwIncrS2 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrS2->setObjectName(QStringLiteral("wwIncrS2"));
    wwIncrS2->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    wwIncrS2->SetDataSource(wwsrc_saldos);
    wwKeyCombo2->OnChange = [busca = wwIncrS2] {
        busca->Search();
        busca->setFocus();
    };

    std::vector<vcl::GridColumn> colunas = {
        {QStringLiteral("DT_CAIXA"), QStringLiteral("DATA"), 13},
        {QStringLiteral("CREDITO"), m_saldos.entrada, 14, m_saldos.formato},
        {QStringLiteral("DEBITO"), m_saldos.saida, 14, m_saldos.formato},
        {QStringLiteral("SALDO"), QStringLiteral("SALDO"), 14, m_saldos.formato}};
    colunas.insert(colunas.end(), m_saldos.depois.begin(), m_saldos.depois.end());
    wwDBGrid2 = new vcl::TwwDBGrid(pagina);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    wwDBGrid2->SetColumns(std::move(colunas));
    wwDBGrid2->SetDataSource(wwsrc_saldos);
    wwDBGrid2->SetFixedCols(1);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(pagina, QStringLiteral("Ordem"), wwKeyCombo2));
    topo->addWidget(wwKeyCombo2, 1);
    topo->addSpacing(12);
    topo->addWidget(rotulo(pagina, QStringLiteral("Consulta"), wwIncrS2));
    topo->addWidget(wwIncrS2, 2);
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(topo);
    layout->addWidget(wwDBGrid2, 1);
    completaSaldos(pagina, layout);
}

void TLivroDiario::FormShow() {
    TLivro::FormShow();
    wwDBLookupCombo_conta->SetLookupTable(core::T_Inicial->wwTbl_PlanoCta);
    try {
        wwTbl_saldos->Open();
    } catch (const bde::EDatabaseError& e) {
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
    TLivro::guardaAnteriores();
    DebCreAnterior = campo("DEB_CRE");
}

void TLivroDiario::depoisDeGravar() {
    try {
        wwTbl_saldos->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The timer reads the balances again.
    }
}

} // namespace finance
