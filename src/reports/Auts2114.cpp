/*
 * Prints the purchase items of a supplier range and period, either as a band report or as lines of
 * text. Definicao supplies the query, columns and grouping, and geraGrafico hands them to
 * TRel_ComprasForn. RelComprasFor walks wwQ_Relatorio itself, looks up names and due dates in
 * other tables and keeps its own totals. Both outputs break on the supplier code, so the rows have
 * to arrive sorted by cod_fornec, as the query in Definicao orders them.
 */
#include "Auts2114.h"

#include "RelVendas.h"

#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"

#include <QFont>
#include <QGroupBox>
#include <QLineEdit>

namespace reports {

TSelR_ComprasForn::TSelR_ComprasForn(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Compras por Fornecedor"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_ComprasForn"));
    // Definicao takes no notice of the type or order passed to it, so there are no report types to
    // offer.
    SetTiposRelatorio({});
    SetFaixa(QStringLiteral("Fornecedor"));
}

void TSelR_ComprasForn::FormActivate() {
    // The base runs first, so that hiding the box has the last word on each activation.
    TSelR_Base::FormActivate();
    GroupBox1->hide(); // purchase items carry no currency
}

namespace {

// "IPI" and "ICMs" with their sums, one under the other below the total of a footer band.
void somasAbaixo(report::TQRBand& banda, const QString& prefixo, double topo, bool reinicia) {
    const std::pair<const char*, const char*> linhas[] = {{"IPI", "VL_IPI"}, {"ICMs", "VL_ICMS"}};
    // Position 167 and width 23 are those of the Total column in Definicao, so both sums stand
    // right below the total. The rows are 4 apart: a topo of 5.5 puts IPI at 5.5 and ICMs at 9.5,
    // and the band becomes 14.5 high.
    for (int i = 0; i < 2; ++i) {
        const double y = topo + 4 * i;
        banda.Label(prefixo + QStringLiteral("Rotulo%1").arg(i), QLatin1String(linhas[i].first), 150, y)
            .Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        report::TQRControl& soma = banda.Expr(prefixo + QStringLiteral("Soma%1").arg(i),
                                              QStringLiteral("SUM(%1)").arg(QLatin1String(linhas[i].second)),
                                              167, y, 23, kMascaraValor, Qt::AlignRight);
        soma.Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        // A supplier footer passes true, so its sum starts over for the next supplier; the summary
        // passes false and adds up the whole report.
        soma.ResetAfterPrint = reinicia;
    }
    banda.Height = topo + 9;
}

} // namespace

DefinicaoRelatorio TSelR_ComprasForn::Definicao(int, int) const {
    const QString val = QStringLiteral("##,##0.00");
    DefinicaoRelatorio d =
        ItensDeCompra(QStringLiteral("Compras por Fornecedor"), 100,
                      {Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESC"), val, 0, 136, 16, true),
                       Coluna(QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), val, 0, 167, 23, true)},
                      GrupoComNome(QStringLiteral("COD_FORNEC"), QStringLiteral("Fornecedor: "),
                                   QStringLiteral("ACADFORN"), QStringLiteral("Total do Fornecedor")));
    // Assigned after ItensDeCompra returns, so this label and query replace whatever it set. Both
    // ends of the supplier and date ranges are included.
    d.rotuloFaixa = QStringLiteral("Fornecedor");
    d.sql = QStringLiteral("SELECT * FROM COMPITEM WHERE cod_fornec >= :codigoI AND cod_fornec <= :codigoF"
                           " AND dt_nota >= :data1 AND dt_nota <= :data2 ORDER BY cod_fornec, dt_nota");
    d.ajustaGrafico = [](TRel_Base& rel) {
        ColunaNome(rel, QStringLiteral("NomeProduto"), QStringLiteral("Nome do Produto"), 39, 60,
                   QStringLiteral("ACADPROD"), QStringLiteral("COD_PRODUTO"));
        // Without a group or its footer band the supplier sums are left out. The prefix keeps the
        // control names apart, as in FornSoma0 and GeralSoma0.
        if (!rel.Grupos.empty() && rel.Grupos[0]->FooterBand)
            somasAbaixo(*rel.Grupos[0]->FooterBand, QStringLiteral("Forn"), 5.5, true);
        if (rel.SummaryBand1) somasAbaixo(*rel.SummaryBand1, QStringLiteral("Geral"), 6, false);
    };
    return d;
}

void TSelR_ComprasForn::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_ComprasForn(this, def).Executa();
}

TRel_ComprasForn::TRel_ComprasForn(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_ComprasForn"));
}

void TSelR_ComprasForn::RelComprasFor() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Compras P/ Fornecedor");
    cab.ColHeader1 =
        QStringLiteral("Nt.Fiscal,0;Data,10;Nome do Produto,21;Quantidade,57;Vlr.Unit.,68;Desconto,79;"
                       "Total,95;Vencimentos,101");
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 0)) return;
    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro fornecedor(QStringLiteral("ACADFORN"), QStringLiteral("NOME"));
    LeitorCadastro produto(QStringLiteral("ACADPROD"), QStringLiteral("NOME"), QStringLiteral("Codigo"));
    // The payables of the purchase: its number and series, and its own supplier.
    bde::Table pagar;
    core::openSharedTable(pagar, QStringLiteral("CTAPAGAR"));
    pagar.SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA"));
    // The range narrows CTAPAGAR to one nota number and series, which different suppliers may
    // share, so the supplier is compared row by row as well. A space follows each due date; with
    // no match the result is empty.
    auto vencimentos = [&pagar](const QString& nota, const QString& serie, const QString& fornec) {
        QString r;
        pagar.SetRange({nota, serie}, {nota, serie});
        for (pagar.First(); !pagar.Eof(); pagar.Next())
            if (pagar.FieldByName(QStringLiteral("COD_FORNEC")).AsString() == fornec)
                r += pagar.FieldByName(QStringLiteral("VENCTO")).AsString() + QLatin1Char(' ');
        pagar.CancelRange();
        return r;
    };
    bde::Field& codFornec = q.FieldByName(QStringLiteral("COD_FORNEC"));
    const CamposItem c(q);
    SomasItens grupo, geral;
    auto totais = [&](const QString& rotulo, const SomasItens& t) {
        s.Texto(rotulo, 10);
        s.Valor(kMascaraQuantidade, t.qtd, 56);
        s.Valor(kMascaraValor, t.desc, 77);
        s.Valor(kMascaraValor, t.total, 90, true);
        s.Texto(QStringLiteral("IPI: "), 83);
        s.Valor(kMascaraValor, t.ipi, 90, true);
        s.Texto(QStringLiteral("ICMS: "), 83);
        s.Valor(kMascaraValor, t.icms, 90, true);
    };
    q.First();
    // The inner loop does the advancing. It takes at least one row per pass, because codigo was
    // just read from the current one, and it stops at the first row of the next supplier.
    while (!q.Eof()) {
        const QString codigo = codFornec.AsString();
        // A supplier not found in ACADFORN gets a heading without code or name, but its items are
        // still listed and summed.
        const std::optional<QString> nome = fornecedor.Le(codigo);
        s.Negrito(QStringLiteral("Fornecedor: ") + (nome ? codigo : QString()) + QStringLiteral(" - ") +
                  nome.value_or(QString()));
        for (; !q.Eof() && codFornec.AsString() == codigo; q.Next()) {
            grupo.Soma(c.Linha());
            const QString nota = q.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
            s.Texto(nota, 0);
            s.Texto(q.FieldByName(QStringLiteral("DT_NOTA")).DisplayText(), 10);
            // Cut to 33 characters, a name starting at column 21 ends before column 54, clear of
            // the quantity at 56.
            s.Texto(produto(q.FieldByName(QStringLiteral("COD_PRODUTO")).AsString()).left(33), 21);
            s.Texto(FormataNumero(kMascaraQuantidade, c.quantidade.AsFloat()), 56);
            s.Texto(FormataNumero(kMascaraValor, c.unitario.AsFloat()), 66);
            s.Texto(FormataNumero(kMascaraValor, c.desconto.AsFloat()), 76);
            s.Texto(FormataNumero(kMascaraValor, c.total.AsFloat()), 89);
            s.Texto(vencimentos(nota, q.FieldByName(QStringLiteral("SER_NOTA")).AsString(), codigo), 100,
                    true);
        }
        s.Regra(QLatin1Char('='), 47, 54);
        totais(QStringLiteral("Total Fornecedor..................."), grupo);
        s.Branca();
        // The supplier's sums must reach the grand total before they are cleared for the next
        // supplier.
        geral.Soma(grupo);
        grupo = {};
    }
    s.Regra(QLatin1Char('='), 102, 0);
    totais(QStringLiteral("Total Geral........................"), geral);
    s.Fecha();
}

} // namespace reports
