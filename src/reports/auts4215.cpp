/*
 * Lists the sales notas of a period day by day and, in the complete form, spreads each one over
 * the ICMS bases. Definicao gets its SQL from SqlNotasVenda; RelNotasVenda walks the result, calls
 * ICMS for a nota's items when bases are wanted, and adds up first the day and then the period.
 * ICMS works on a table the caller has opened and takes its variations from RegrasIcms. Amounts
 * are whole ten-thousandths throughout, from the items to the totals.
 */
#include "auts4215.h"

#include "RelVendas.h"

#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/MaskEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

// Day and period totals are built through this method, so a base added to the struct has to be
// added here too or it would be missing from them.
void BasesIcms::Soma(const BasesIcms& o) {
    base7 += o.base7;
    base12 += o.base12;
    base17 += o.base17;
    base25 += o.base25;
    isentas += o.isentas;
    diferido += o.diferido;
    substituicao += o.substituicao;
    baseOutras += o.baseOutras;
    icmsOutras += o.icmsOutras;
}

BasesIcms ICMS(bde::Table& itens, int controle, double percDesc, const RegrasIcms& regras) {
    BasesIcms b;
    // The index comes first, because the range is set on its field. From here the table shows only
    // the items of the nota with this controle.
    itens.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    itens.SetRange({controle}, {controle});
    bde::Field& total = itens.FieldByName(QStringLiteral("VL_TOTAL"));
    bde::Field& perc = itens.FieldByName(QStringLiteral("PERC_ICMS"));
    bde::Field& reducao = itens.FieldByName(QStringLiteral("REDU_ICMS"));
    bde::Field& base = itens.FieldByName(QStringLiteral("BASE_ICMS"));
    bde::Field& situacao = itens.FieldByName(QStringLiteral("COD_SITTRIB"));
    bde::Field& tabela = itens.FieldByName(QStringLiteral("TBL_PRECO"));
    bde::Field& marca = itens.FieldByName(QStringLiteral("EDITA"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // An item cancelled at the counter keeps its row, marked "C": it is in no base.
        if (marca.AsString() == QLatin1String("C")) continue;
        const double vl = total.AsFloat();
        // Takes off the nota's discount: 100.00 with 5% is 1000000 - 50000 = 950000, or 95.00.
        qint64 liquido = DezMilesimos(vl) - DezMilesimos(vl * percDesc / 100);
        // The changed sign reaches the rate bases and the tax below, while the exempt, deferred
        // and substitution sums use the gross value and do not see it.
        if (regras.tabela09Subtrai && tabela.AsString() == QLatin1String("09")) liquido = -liquido;
        // The part of the value outside the reduced base counts as exempt: 100.00 with a base of
        // 60.00 adds 40.00. The item still goes on to its rate below.
        if (regras.reducaoIsenta && reducao.AsFloat() != 0)
            b.isentas += DezMilesimos(vl) - DezMilesimos(base.AsFloat());
        // The rate as its text: 12 is "12", 12.5 is none of them.
        const double aliquota = perc.AsFloat();
        // 12 and 17 always have their own base. 7 and 25 have one only under todasAliquotas and
        // otherwise fall through to the other rates. A rate of zero enters none of these bases.
        if (aliquota == 12)
            b.base12 += liquido;
        else if (aliquota == 17)
            b.base17 += liquido;
        else if (regras.todasAliquotas && aliquota == 7)
            b.base7 += liquido;
        else if (regras.todasAliquotas && aliquota == 25)
            b.base25 += liquido;
        else if (aliquota != 0) {
            // The tax below is rounded to cents and then scaled back. 100.05 at 18% is 1000500 *
            // 18 / 10000 = 1800.9, rounded to 1801 cents and stored as 180100, or 18.01.
            b.baseOutras += liquido;
            // Each item's tax in cents, as its nota has it: the column adds up to the notas' own ICMS.
            b.icmsOutras += qint64(std::llround(double(liquido) * aliquota / 10000)) * 100;
        }
        // This sorting by tax situation is separate from the one by rate, so an item can appear in
        // both. It takes the value before the discount.
        if (!regras.situacoes) continue;
        const QString st = situacao.AsString();
        if (st == QLatin1String("04"))
            b.isentas += DezMilesimos(vl);
        else if (st == QLatin1String("05"))
            b.diferido += DezMilesimos(vl);
        else if (st == QLatin1String("06"))
            b.substituicao += DezMilesimos(vl);
    }
    // Lifts the range so that the caller's table is not left limited to this nota; the index stays
    // on CONTROLE.
    itens.CancelRange();
    return b;
}

QString SqlNotasVenda(bool semTransferencias, bool comSerie) {
    // The sort by issue date comes first because RelNotasVenda starts a new day whenever the date
    // changes. With comSerie the text contains :serie, and the caller then has to supply that
    // parameter.
    QString sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2)"
                                 " AND cfop <> \"1.32.0\" AND cfop <> \"2.32.0\"");
    if (semTransferencias) sql += QStringLiteral(" AND cfop <> \"5.152\"");
    if (comSerie) sql += QStringLiteral(" AND ser_nota = :serie");
    return sql + QStringLiteral(" AND (tipo_nota IS NULL OR tipo_nota <> \"Contra Nota\") AND observ1 = \"\""
                                " ORDER BY dt_emiss,nro_nota,ser_nota,nome_cli");
}

TSelR_NotasVenda::TSelR_NotasVenda(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Notas Fiscais de Venda"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_NotasVenda"));
    auto* rotulo = new QLabel(QStringLiteral("Série"), this);
    Serie = new QLineEdit(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Serie->setMaxLength(3);
    Serie->setFixedWidth(50);
    // The series line takes the position of the options group and so appears above it.
    int pos = Layout()->indexOf(RadioGroup1);
    InsereLinha(pos, {rotulo, Serie});
    // Another name for the base's group, not a second control: a change through either pointer
    // affects both.
    RG1 = RadioGroup1;
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->setTitle(QString());
    SetTiposRelatorio({QStringLiteral("Simples"), QStringLiteral("Completo")});
    setTabOrder(MaskEdit2, Serie);
}

DefinicaoRelatorio TSelR_NotasVenda::Definicao(int, int) const {
    DefinicaoRelatorio d;
    // A series of blanks counts as none. The condition in the SQL and its parameter depend on the
    // same test, so neither appears without the other.
    const QString serie = Serie->text().trimmed();
    d.sql = SqlNotasVenda(true, !serie.isEmpty());
    if (!serie.isEmpty()) d.parametros.push_back({QStringLiteral("serie"), serie});
    return d;
}

void TSelR_NotasVenda::Gera() {
    if (RadioGroup2->ItemIndex() == 1) return; // no graphic form for this listing
    TSelR_Base::Gera();
}

void TSelR_NotasVenda::RelNotasVenda() {
    const bool completo = RG1->ItemIndex() == 1;
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Notas Fiscais de Venda.");
    cab.ColHeader1 =
        completo ? QStringLiteral("Nome do Cliente,0;Nota Fiscal,26;Emissão,38;Vend.,49;Vista,59;Prazo,69;"
                                  "Base 07%,75;Base 12%,84;Base 17%,93;Base 25%,102;Isentas,112;Difer.,122;"
                                  "Subst.,131;B.Outras,138")
                 : QStringLiteral("Nome do Cliente,0;Nota Fiscal,26;Emissão,38;Vend.,49;Vista,59;Prazo,69;"
                                  "Forma Pagto,76");
    cab.Right2 = TextoPeriodo(*this);
    if (CaixaMoedaVisivel() && !TextoMoeda().isEmpty())
        cab.Right3 = QStringLiteral("MOEDA: ") + TextoMoeda() + QStringLiteral(" Conta: ") + TextoConta();
    SaidaTexto s(*this);
    // The complete listing's last column holds the bases of the rates it has no column for.
    if (!s.Inicia(cab, completo ? 146 : 132)) return;

    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro vendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
    LeitorCadastro forma(QStringLiteral("ACADFPGT"), QStringLiteral("NOME"));
    // This lookup names its key field, Pedido, because it searches by the order and not by a
    // register's code.
    LeitorCadastro parcela(QStringLiteral("Parcelas"), QStringLiteral("Data"), QStringLiteral("Pedido"));
    bde::Table itens;
    core::openSharedTable(itens, QStringLiteral("VENDITEM"));
    const QString bases = QStringLiteral("##,##0.00");

    struct Somas {
        qint64 vista = 0, prazo = 0;
        BasesIcms bases;
        void Soma(const Somas& o) {
            vista += o.vista;
            prazo += o.prazo;
            bases.Soma(o.bases);
        }
    } dia, periodo;
    auto imprimeBases = [&](const BasesIcms& b) {
        const qint64 valores[] = {b.base7,   b.base12,   b.base17,       b.base25,
                                  b.isentas, b.diferido, b.substituicao, b.baseOutras};
        // The eight bases are 9 columns apart, from 74 to 137, in the order of the headings. The
        // last one ends the line.
        for (int i = 0; i < 8; ++i)
            s.Valor(bases, valores[i], 74 + 9 * i, i == 7);
    };
    auto totais = [&](const QString& rotulo, const Somas& t) {
        s.Texto(rotulo, 0);
        s.Valor(kMascaraValor, t.vista + t.prazo, 43);
        s.Valor(kMascaraValor, t.vista, 54);
        // In the simple form the line ends here; in the complete form it stays open for the bases.
        s.Valor(kMascaraValor, t.prazo, 64, !completo);
        if (completo) imprimeBases(t.bases);
    };
    bde::Field& emissao = q.FieldByName(QStringLiteral("DT_EMISS"));
    q.First();
    while (!q.Eof()) {
        // Copied, because the field changes with the cursor and could not show that a new day has
        // begun.
        const QString data = emissao.AsString();
        // One pass for each day. The end is tested before the date is read, and the first row
        // always matches, so the outer loop moves forward.
        for (; !q.Eof() && emissao.AsString() == data; q.Next()) {
            const double totNota = q.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
            const double percDesc = q.FieldByName(QStringLiteral("PERC_DESC")).AsFloat();
            const qint64 liquido = DezMilesimos(totNota) - DezMilesimos(totNota * percDesc / 100);
            const QString fpagto = q.FieldByName(QStringLiteral("FPAGTO")).AsString();
            s.Texto(q.FieldByName(QStringLiteral("NOME_CLI")).AsString().left(24), 0);
            s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).AsString(), 26);
            s.Texto(q.FieldByName(QStringLiteral("SER_NOTA")).AsString(), 33);
            s.Texto(data, 38);
            s.Texto(vendedor(q.FieldByName(QStringLiteral("VENDEDOR")).AsString()).left(5), 49);
            // A nota without a payment form counts as cash and goes to column 54, the others to
            // 64. The next statement picks the day's sum by the same test, so column and total
            // agree.
            s.Valor(kMascaraValor, liquido, fpagto.isEmpty() ? 54 : 64);
            (fpagto.isEmpty() ? dia.vista : dia.prazo) += liquido;
            if (completo) {
                // The nota's discount is passed on so that the item bases are net, like the amount
                // printed for the nota.
                const BasesIcms b = ICMS(itens, q.FieldByName(QStringLiteral("CONTROLE")).AsInteger(),
                                         percDesc, RegrasIcms::Completo());
                imprimeBases(b);
                dia.bases.Soma(b);
            } else {
                s.Texto(forma(fpagto), 76);
                s.Texto(q.FieldByName(QStringLiteral("TPAGTO")).AsString().left(20), 96);
                s.Texto(parcela(q.FieldByName(QStringLiteral("PEDD_IMP")).AsString()), 117, true);
            }
        }
        s.Branca();
        totais(QStringLiteral("Total de Vendas do Dia...................."), dia);
        s.Branca();
        s.Regra(QLatin1Char('-'), completo ? 146 : 122, 0);
        // The day must be added to the period before it is reset, and the reset is what makes the
        // next day start from zero.
        periodo.Soma(dia);
        dia = {};
    }
    s.Branca();
    // Without any nota in the period the loop is skipped and this total prints zeros.
    totais(QStringLiteral("Total Geral do Período...................."), periodo);
    s.Fecha();
}

} // namespace reports
