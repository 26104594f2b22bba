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
    d.sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE praca_cli >= :codigoI AND praca_cli <= :codigoF"
                           " AND dt_emiss >= :data1 AND dt_emiss <= :data2 AND VENDDEVO.OBSERV1 = \"\""
                           " ORDER BY praca_cli, dt_emiss, nro_nota");
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 18),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 20, 10),
        Coluna(QStringLiteral("Emissão"), QStringLiteral("DT_EMISS"), {}, 0, 32, 20),
        Coluna(QStringLiteral("Total"), QStringLiteral("TOT_NOTA"), kMascaraValor, 0, 160, 30, true),
    };
    GrupoRelatorio g = Grupo(QStringLiteral("PRACA_CLI"), {}, QStringLiteral("Total da Praça"));
    auto nome = std::make_shared<LeitorCadastro>(QStringLiteral("ACADPRAC"), QStringLiteral("NOME"));
    g.cabecalho = [nome](bde::Table& q) {
        const QString codigo = q.FieldByName(QStringLiteral("PRACA_CLI")).AsString();
        return QStringLiteral("Praça: ") + codigo + QStringLiteral("  ") + (*nome)(codigo);
    };
    d.grupos = {g};
    d.ajustaGrafico = [](TRel_Base& rel) {
        auto cliente = std::make_shared<LeitorCadastro>(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
        ColunaCalculada(rel, QStringLiteral("NomeCliente"), QStringLiteral("Cliente"), 55, 100,
                        [cliente](bde::Table& q) {
                            return (*cliente)(q.FieldByName(QStringLiteral("COD_CLIENTE")).AsString());
                        });
        MoedaEmMaiusculas(rel);
    };
    return d;
}

void TSelR_VendasPraca::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_VendasPraca(this, def).Executa();
}

TRel_VendasPraca::TRel_VendasPraca(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_VendasPraca"));
}

} // namespace reports
