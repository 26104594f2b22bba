/*
 * Ranks the product groups by value, with each group's share and the running share of the total.
 * The form extends TSelR_Base: Definicao builds the SQL from the options, RelTexto picks the title
 * that matches the same options, and relABC prints the rows of wwQ_Relatorio. relABC needs that
 * query open with the fields GRUPO and TOTAL, sorted by falling TOTAL, since the running column
 * follows the order of the rows. It reads the rows twice, first for the total and then for the
 * lines.
 */
#include "auts1215.h"

#include "RelVendas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"

#include <QBoxLayout>

namespace reports {

TSelR_CusvaABCVendas::TSelR_CusvaABCVendas(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Curva ABC"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_CusvaABCVendas"));
    RadioGroup1->setTitle(QStringLiteral("Curva ABC de:"));
    SetTiposRelatorio({QStringLiteral("Vendas"), QStringLiteral("Estoque")});
    RadioGroup2->setTitle(QStringLiteral("Preço de:"));
    RadioGroup2->SetItems({QStringLiteral("Custo"), QStringLiteral("Venda")});
    RadioGroup2->SetItemIndex(0);
    // The price choice affects only the stock curve, so it stays disabled until that option is
    // clicked.
    RadioGroup2->setEnabled(false);
    RadioGroup3 = new TRadioGroup(QStringLiteral("Estoque"), this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->SetItems({QStringLiteral("Loja"), QStringLiteral("Depósito")});
    RadioGroup3->SetItemIndex(0);
    // The cast is unchecked: it relies on the base form having a box layout. The new group goes
    // right below RadioGroup2, in the layout as in the tab order.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(RadioGroup2) + 1, RadioGroup3);
    setTabOrder(RadioGroup2, RadioGroup3);
    connect(RadioGroup1, &TRadioGroup::clicked, this, [this](int i) { RadioGroup2->setEnabled(i == 1); });
}

void TSelR_CusvaABCVendas::FormActivate() {
    // The base runs first, so the box ends up hidden whatever the base did with it.
    TSelR_Base::FormActivate();
    GroupBox1->hide(); // no currency box on this screen
}

// Gives the name of a stock column for the SQL text. Any index other than 1 counts as "Loja",
// which agrees with the titles below.
QString TSelR_CusvaABCVendas::estoque() const {
    return RadioGroup3->ItemIndex() == 1 ? QStringLiteral("SALDO_ATU3") : QStringLiteral("SALDO_ATU");
}

DefinicaoRelatorio TSelR_CusvaABCVendas::Definicao(int tipo, int) const {
    DefinicaoRelatorio d;
    d.filtroMoeda = false;
    if (tipo == 0) {
        // VENDDEVO is joined to leave out the "Contra Nota" sales. The IS NULL test is needed
        // because in SQL a comparison with NULL is not true, so notas without a type would
        // otherwise drop out.
        d.sql = QStringLiteral(
            "SELECT ACADPROD.GRUPO, SUM(VENDITEM.VL_TOTAL) AS TOTAL FROM VENDITEM, VENDDEVO, ACADPROD"
            " WHERE (VENDITEM.dt_nota>=:data1 AND VENDITEM.dt_nota<=:data2)"
            " AND VENDITEM.COD_PRODUTO = ACADPROD.CODIGO"
            " AND VENDITEM.CONTROLE = VENDDEVO.CONTROLE"
            " AND (VENDDEVO.TIPO_NOTA IS NULL OR VENDDEVO.TIPO_NOTA <> \"Contra Nota\")"
            " AND VENDITEM.EDITA = \"\""
            " GROUP BY ACADPROD.GRUPO ORDER BY TOTAL DESC");
    } else {
        const QString preco =
            RadioGroup2->ItemIndex() == 1 ? QStringLiteral("PRECO_VEND") : QStringLiteral("PRECO_CUST");
        // With cost and shop chosen, the sum becomes SUM(PRECO_CUST*SALDO_ATU). It has no date
        // parameters: it values the stock as the table holds it now, whatever period is selected.
        d.sql = QStringLiteral("SELECT GRUPO, SUM(%1*%2) AS TOTAL FROM ACADPROD WHERE ACADPROD.GRUPO <> \"\""
                               " GROUP BY ACADPROD.GRUPO ORDER BY TOTAL DESC")
                    .arg(preco, estoque());
    }
    return d;
}

// The tests here must stay in step with Definicao, or the title would name another curve than the
// one queried.
void TSelR_CusvaABCVendas::RelTexto(const DefinicaoRelatorio&) {
    if (RadioGroup1->ItemIndex() != 1)
        RelABCVendas();
    else if (RadioGroup2->ItemIndex() == 1)
        RelABCVenda();
    else
        RelABCCusto();
}

void TSelR_CusvaABCVendas::RelABCVendas() {
    relABC(QStringLiteral("Rel. Curva ABC de Vendas"));
}

void TSelR_CusvaABCVendas::RelABCCusto() {
    relABC(QStringLiteral("Rel. Curva ABC do Estoque p/ Preço de Custo - ") +
           (RadioGroup3->ItemIndex() == 1 ? QStringLiteral("Depósito") : QStringLiteral("Loja")));
}

void TSelR_CusvaABCVendas::RelABCVenda() {
    relABC(QStringLiteral("Rel. Curva ABC do Estoque p/ Preço de Venda - ") +
           (RadioGroup3->ItemIndex() == 1 ? QStringLiteral("Depósito") : QStringLiteral("Loja")));
}

void TSelR_CusvaABCVendas::relABC(const QString& titulo) {
    CabecalhoTexto cab;
    cab.Title2 = titulo;
    cab.ColHeader1 =
        QStringLiteral("Grupo,0;Nome do Grupo,8;Saldo Financ.,40;Financ.Acum.,56;%Acum.,73;% S/TT,83");
    cab.Right3 = TextoPeriodo(*this);
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 90)) return;
    bde::Query& q = *wwQ_Relatorio;
    bde::Field& grupo = q.FieldByName(QStringLiteral("GRUPO"));
    bde::Field& total = q.FieldByName(QStringLiteral("TOTAL"));
    // First pass: the total has to be known before the first percentage can be printed.
    qint64 geral = 0;
    for (q.First(); !q.Eof(); q.Next())
        geral += DezMilesimos(total.AsFloat());
    LeitorCadastro nomeGrupo(QStringLiteral("ACADGPRD"), QStringLiteral("DESCRICAO"));
    // Percentages of the total, to four decimals.
    const auto percentual = [geral](qint64 parte) -> qint64 {
        // Example: a part of 500000 in a total of 2000000 is 25%, returned as 250000. A total that
        // is not positive gives 0 and avoids the division. The total is captured by value, so this
        // lambda must stay below the first pass.
        return geral > 0 ? DezMilesimos(double(parte) * 100.0 / double(geral)) : 0;
    };
    qint64 acumulado = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 valor = DezMilesimos(total.AsFloat());
        // Added before printing, so each line includes its own group. Groups worth 50, 30 and 20
        // show 50, 80 and 100% as the running share.
        acumulado += valor;
        s.Texto(grupo.AsString(), 0);
        s.Texto(nomeGrupo(grupo.AsString()), 8);
        s.Valor(kMascaraValor, valor, 43);
        s.Valor(kMascaraValor, acumulado, 58);
        s.Valor(kMascaraPercentual, percentual(acumulado), 73);
        s.Valor(kMascaraPercentual, percentual(valor), 83, true);
    }
    s.Fecha();
}

} // namespace reports
