/*
 * Defines the band report of notas grouped by the customer's praça, with a total for each praça.
 * Definicao supplies query, columns and group, and geraGrafico passes them to TRel_VendasPraca and
 * runs it. The group depends on the query's sorting by praca_cli.
 */
#include "Auts3214.h"

#include "RelVendas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"

namespace reports {

TSelR_VendasPraca::TSelR_VendasPraca(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Vendas por Praca"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_VendasPraca"));
    SetTiposRelatorio({});
    SetFaixa(QStringLiteral("Praça"));
    RadioGroup2->hide(); // always the band report
}

DefinicaoRelatorio TSelR_VendasPraca::Definicao(int, int) const {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Vendas por Praça");
    d.rotuloFaixa = QStringLiteral("Praça");
    // Only notas with an empty OBSERV1 are taken. The date and number in the sort only order the
    // notas inside a praça.
    d.sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE praca_cli >= :codigoI AND praca_cli <= :codigoF"
                           " AND dt_emiss >= :data1 AND dt_emiss <= :data2 AND VENDDEVO.OBSERV1 = \"\""
                           " ORDER BY praca_cli, dt_emiss, nro_nota");
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 18),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 20, 10),
        Coluna(QStringLiteral("Emissão"), QStringLiteral("DT_EMISS"), {}, 0, 32, 20),
        Coluna(QStringLiteral("Total"), QStringLiteral("TOT_NOTA"), kMascaraValor, 0, 160, 30, true),
    };
    d.grupos = {GrupoComNome(QStringLiteral("PRACA_CLI"), QStringLiteral("Praça: "),
                             QStringLiteral("ACADPRAC"), QStringLiteral("Total da Praça"))};
    d.ajustaGrafico = [](TRel_Base& rel) {
        // The customer name fits between the listed columns: Emissão ends at 52, the name runs
        // from 55 to 155, and Total starts at 160.
        ColunaNome(rel, QStringLiteral("NomeCliente"), QStringLiteral("Cliente"), 55, 100,
                   QStringLiteral("ACADCLIE"), QStringLiteral("COD_CLIENTE"));
        MoedaEmMaiusculas(rel);
    };
    return d;
}

void TSelR_VendasPraca::geraGrafico(const DefinicaoRelatorio& def) {
    // The report object is a temporary that is destroyed once Executa returns.
    TRel_VendasPraca(this, def).Executa();
}

TRel_VendasPraca::TRel_VendasPraca(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_VendasPraca"));
}

} // namespace reports
