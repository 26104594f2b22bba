/*
 * Prints the sales notas one per line, with the value put under cash or term and the ICMS bases
 * and taxes at 12%, 17% and other rates. Gera checks the dates before passing on to the base
 * screen; RelNotasVenda then reads wwQ_Relatorio, which must be open by that time. Amounts are
 * added up as whole-number counts at two levels, the day and the period.
 */
#include "RelatorioNotas.h"

#include "RelVendas.h"
#include "TabelasTrabalho.h"
#include "auts4215.h"

#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/MaskEdit.h"

#include <QGroupBox>
#include <QPushButton>

#include <cmath>

namespace reports {

// Adapts the movement screen to a single report: the list of types is emptied, its radio group
// hidden, and both dates start blank whatever the base constructor put there.
TRelNotas::TRelNotas(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório de Notas Fiscais"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TRelNotas"));
    SetTiposRelatorio({});
    RadioGroup2->hide();
    MaskEdit1->SetText(QString());
    MaskEdit2->SetText(QString());
    OnKeyDown(MaskEdit2, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Zeroing the key uses up the Enter, so it just moves the focus to the button and the
        // report waits for a second key press.
        key = 0;
        BBtn_gerar->setFocus();
    });
}

void TRelNotas::FormShow() {
    MaskEdit1->setFocus();
}

void TRelNotas::FormActivate() {
    TSelR_Base::FormActivate();
    // Hidden after the base activation, so nothing done there can leave the box showing.
    GroupBox1->hide();
}

// Both arguments are ignored, as there is one report here with one query.
DefinicaoRelatorio TRelNotas::Definicao(int, int) const {
    DefinicaoRelatorio d;
    d.filtroMoeda = false;
    d.sql = SqlNotasVenda(false, false);
    return d;
}

void TRelNotas::Gera() {
    // A text that is not a date, or a last date before the first, is told and nothing runs.
    if (!ConfirmaPeriodo(MaskEdit1, MaskEdit2)) return;
    TSelR_Base::Gera();
}

// Works by control break on DT_EMISS: a day closes as soon as the date changes. The query must
// therefore come ordered by that field, or one date would get several totals.
void TRelNotas::RelNotasVenda() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Notas Fiscais de Venda.");
    cab.ColHeader1 = QStringLiteral("NOME DO CLIENTE,0;NOTA FISCAL,26;EMISSÃO,38;VEND.,49;VL PROD.,56;"
                                    "VL DESC,65;VISTA,77;PRAZO,87;BASE 12%,93; BASE 17%,104; ICM 12%,115;"
                                    " ICM 17%,125; B.OUTRAS,133; ICM OUT.,142");
    cab.Right2 = TextoPeriodo(*this);
    SaidaTexto s(*this);
    // The last two columns hold the items at the other rates, so every tax of the notas is listed.
    if (!s.Inicia(cab, 152)) return;

    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro vendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
    // Opened once and passed to ICMS for each nota, which saves opening the items again on every
    // line.
    bde::Table itens;
    core::openSharedTable(itens, QStringLiteral("VENDITEM"));
    const QString curta = QStringLiteral("##,##0.00");
    // The tax of a base, on the count.
    auto imposto = [](qint64 base, int aliquota) {
        // Rounds to the nearest whole count: a base of 1005 at 17% is 170.85 and gives 171.
        return qint64(std::llround(double(base) * aliquota / 100));
    };
    struct Somas {
        qint64 vista = 0, prazo = 0, base12 = 0, base17 = 0, baseOutras = 0, icmsOutras = 0;
    } dia, periodo;
    // The reference stays bound to the field, so it shows the new row's date after q.Next().
    bde::Field& emissao = q.FieldByName(QStringLiteral("DT_EMISS"));
    q.First();
    while (!q.Eof()) {
        const QString data = emissao.AsString();
        // The end is tested before the date is read. The first pass always runs, since data came
        // from this very row, so the outer loop moves on without a Next of its own.
        for (; !q.Eof() && emissao.AsString() == data; q.Next()) {
            const double totProd = q.FieldByName(QStringLiteral("TOT_PROD")).AsFloat();
            const double percDesc = q.FieldByName(QStringLiteral("PERC_DESC")).AsFloat();
            const double totNota = q.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
            // An empty FPAGTO means a cash sale; any other content counts as a term sale.
            const bool vista = q.FieldByName(QStringLiteral("FPAGTO")).AsString().isEmpty();
            const BasesIcms b = ICMS(itens, q.FieldByName(QStringLiteral("CONTROLE")).AsInteger(), percDesc,
                                     RegrasIcms::SoDozeEDezessete());
            s.Texto(q.FieldByName(QStringLiteral("NOME_CLI")).AsString().left(24), 0);
            s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).AsString(), 26);
            s.Texto(q.FieldByName(QStringLiteral("SER_NOTA")).AsString(), 33);
            s.Texto(data, 38);
            s.Texto(vendedor(q.FieldByName(QStringLiteral("VENDEDOR")).AsString()).left(5), 49);
            s.Texto(FormataNumero(curta, totProd), 55);
            // The discount is worked out from its percentage: 200.00 at 5% prints 10.00.
            s.Texto(FormataNumero(QStringLiteral("#,##0.00"), totProd * percDesc / 100), 63);
            s.Texto(FormataNumero(kMascaraValor, totNota), vista ? 71 : 81);
            s.Valor(curta, b.base12, 91);
            s.Valor(curta, b.base17, 102);
            s.Valor(curta, imposto(b.base12, 12), 112);
            s.Valor(curta, imposto(b.base17, 17), 122);
            s.Valor(curta, b.baseOutras, 132);
            s.Valor(curta, b.icmsOutras, 142, true);
            (vista ? dia.vista : dia.prazo) += DezMilesimos(totNota);
            dia.base12 += b.base12;
            dia.base17 += b.base17;
            dia.baseOutras += b.baseOutras;
            dia.icmsOutras += b.icmsOutras;
        }
        s.Branca();
        s.Texto(QStringLiteral("Total de Vendas do Dia...................."), 0);
        s.Valor(kMascaraValor, dia.vista + dia.prazo, 43);
        s.Valor(kMascaraValor, dia.vista, 72);
        s.Valor(kMascaraValor, dia.prazo, 82);
        s.Valor(curta, dia.base12, 92);
        s.Valor(curta, dia.base17, 103);
        // The day's tax comes from the summed base and can differ slightly from the lines added
        // up: two bases of 1003 at 17% print 171 each, while 2006 gives 341.
        s.Valor(curta, imposto(dia.base12, 12), 113);
        s.Valor(curta, imposto(dia.base17, 17), 123);
        s.Valor(curta, dia.baseOutras, 133);
        s.Valor(curta, dia.icmsOutras, 143, true);
        s.Branca();
        s.Regra(QLatin1Char('-'), 152, 0);
        periodo.vista += dia.vista;
        periodo.prazo += dia.prazo;
        periodo.base12 += dia.base12;
        periodo.base17 += dia.base17;
        periodo.baseOutras += dia.baseOutras;
        periodo.icmsOutras += dia.icmsOutras;
        // Reset after the day has been added to the period; otherwise the next day would start
        // with these amounts.
        dia = {};
    }
    // The period result takes two rows: the first ends with the other rates, the second holds the
    // cash total and the 12% figures.
    s.Texto(QStringLiteral("RESULTADO DO PERIODO......................"), 0);
    s.Valor(kMascaraValor, periodo.vista + periodo.prazo, 43);
    s.Valor(kMascaraValor, periodo.prazo, 82);
    s.Valor(curta, periodo.base17, 102);
    s.Valor(curta, imposto(periodo.base17, 17), 122);
    s.Valor(curta, periodo.baseOutras, 132);
    s.Valor(curta, periodo.icmsOutras, 142, true);
    s.Valor(kMascaraValor, periodo.vista, 72);
    s.Valor(curta, periodo.base12, 91);
    s.Valor(curta, imposto(periodo.base12, 12), 112, true);
    s.Fecha();
}

} // namespace reports
