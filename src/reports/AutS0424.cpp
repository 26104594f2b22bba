#include "AutS0424.h"

#include "AutR1424.h"
#include "AutR2424.h"

#include "platform/bde/Query.h"

namespace reports {

namespace {

const QString kSqlFluxoCaixa =
    QStringLiteral("SELECT * FROM TBLCAIXA WHERE (data >= :vData1 AND data <= :vData2) ORDER BY data");

} // namespace

TSelR_MovmCaixa::TSelR_MovmCaixa(QWidget* owner)
    : TSelR_Livro(owner, QStringLiteral("Relatórios do Movimento do Caixa"),
                  {QStringLiteral("Fluxo do Caixa"), QStringLiteral("Totais por Conta")}) {
    setObjectName(QStringLiteral("TSelR_MovmCaixa"));
}

DefinicaoRelatorio TSelR_MovmCaixa::Definicao(int tipo, int) const {
    if (tipo == 1)
        return DefinicaoTotais(QStringLiteral("Totais por Conta"), QStringLiteral("TBLCAIXA"), true, {}, {});
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Fluxo do Caixa");
    d.sql = kSqlFluxoCaixa;
    d.filtroMoeda = false;
    return d;
}

void TSelR_MovmCaixa::RelTexto(const DefinicaoRelatorio&) {
    RelFluxoCaixa();
}

void TSelR_MovmCaixa::RelFluxoCaixa() {
    if (!PrintFast1) return;
    OpcoesFluxoTexto o;
    o.titulo = QStringLiteral("Rel. Fluxo de Caixa ");
    o.colunas = QStringLiteral("Data,0;Histórico,12;Complemento,42;Entrada,75;Saída,92");
    o.saldoInicial = QStringLiteral("Saldo Inicial do Caixa no Dia: ");
    o.tabelaSaldos = QStringLiteral("SLDCAIXA.DB");
    o.empresa = Empresa();
    o.periodo = QStringLiteral("Período: ") + TextoPeriodo();
    o.linhas = LinhasPorPagina();
    o.descricao =
        TextoGuardado(QStringLiteral("HISTORIC"), QStringLiteral("ACADHIST.DB"), QStringLiteral("DESCRICAO"));
    o.primeiraColuna = EntradaNoCaixa();
    RelFluxo(*PrintFast1, *wwQ_Relatorio, o);
}

void TSelR_MovmCaixa::geraGrafico(const DefinicaoRelatorio& def) {
    if (RadioGroup1->ItemIndex() == 1) {
        auto* rel = new TRel_TotaisConta(this, def);
        rel->Executa();
        delete rel;
        return;
    }
    OpcoesFluxoGrafico o;
    o.titulo = QStringLiteral("Fluxo do Caixa");
    o.tabelaSaldos = QStringLiteral("SLDCAIXA.DB");
    o.entrada = QStringLiteral("Entrada");
    o.saida = QStringLiteral("Saída");
    o.caixa = true;
    o.primeiraColuna = EntradaNoCaixa();
    o.nomeConta =
        TextoGuardado(QStringLiteral("CONTA"), QStringLiteral("PLANOCTA.DB"), QStringLiteral("NOME"));
    o.historico =
        TextoGuardado(QStringLiteral("HISTORIC"), QStringLiteral("ACADHIST.DB"), QStringLiteral("DESCRICAO"));
    o.sql = kSqlFluxoCaixa;
    o.parametros = ParametrosPeriodo();
    o.data1 = Data1();
    o.data2 = Data2();
    auto* rel = new TRel_FluxoCaixa(this, o);
    rel->Executa();
    delete rel;
}

} // namespace reports
