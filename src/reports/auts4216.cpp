/*
 * Lists the return notas of a period, either from customers or to suppliers, and closes with their
 * grand total. The index chosen in RadioGroup1 drives both halves: Definicao turns it into the
 * pair of CFOP codes the query selects by, and RelNotasDevolucoes reads it again for the titles
 * before walking the rows of wwQ_Relatorio. The query must therefore be open, under the same
 * choice, when the text is written.
 */
#include "auts4216.h"

#include "RelVendas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"

#include <QGroupBox>

namespace reports {

TSelR_NotasDevolucoes::TSelR_NotasDevolucoes(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Notas de Devoluções de Clientes/Fornecedores"),
                 EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_NotasDevolucoes"));
    RadioGroup1->setTitle(QString());
    // The order matters: index 1 is taken as suppliers in both Definicao and RelNotasDevolucoes.
    SetTiposRelatorio({QStringLiteral("Clientes"), QStringLiteral("Fornecedores")});
}

void TSelR_NotasDevolucoes::FormActivate() {
    TSelR_Base::FormActivate();
    GroupBox1->hide(); // returns are listed whatever their currency
}

DefinicaoRelatorio TSelR_NotasDevolucoes::Definicao(int tipo, int) const {
    DefinicaoRelatorio d;
    d.filtroMoeda = false;
    // Only the returns of the chosen side: customers' come in under 1.32.0/2.32.0, to suppliers go out
    // under 5.32.0/6.32.0.
    d.sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2)"
                           " AND (tipo_nota = \"Contra Nota\" OR tipo_nota = \"Nota Fiscal\")"
                           " AND observ1 = \"\" AND (cfop = :cfop1 OR cfop = :cfop2) ORDER BY nro_nota");
    const bool fornecedores = tipo == 1;
    // Only the two codes are bound here; :data1 and :data2 must get their values elsewhere before
    // the query opens.
    d.parametros = {
        {QStringLiteral("cfop1"), fornecedores ? QStringLiteral("5.32.0") : QStringLiteral("1.32.0")},
        {QStringLiteral("cfop2"), fornecedores ? QStringLiteral("6.32.0") : QStringLiteral("2.32.0")}};
    return d;
}

void TSelR_NotasDevolucoes::Gera() {
    if (RadioGroup2->ItemIndex() == 1) return; // no graphic form for this listing
    TSelR_Base::Gera();
}

void TSelR_NotasDevolucoes::RelNotasDevolucoes() {
    const bool fornecedores = RadioGroup1->ItemIndex() == 1;
    CabecalhoTexto cab;
    cab.Title2 = fornecedores ? QStringLiteral("Rel. Notas Devolução para Fornecedores")
                              : QStringLiteral("Rel. Notas Devolução de Clientes");
    cab.ColHeader1 =
        (fornecedores ? QStringLiteral("Nome do Fornecedor,0") : QStringLiteral("Nome do Cliente,0")) +
        QStringLiteral(";Nota Fiscal,42;Emissão,54;Total,70;Observações,80");
    cab.Right2 = TextoPeriodo(*this);
    SaidaTexto s(*this);
    // On false it leaves before any row is read and without Fecha.
    if (!s.Inicia(cab, 122)) return;
    bde::Query& q = *wwQ_Relatorio;
    // Bound once; it gives the current row's value as the loop moves on.
    bde::Field& total = q.FieldByName(QStringLiteral("TOT_NOTA"));
    qint64 geral = 0;
    // With no rows the loop is skipped and a total of zero is still printed.
    for (q.First(); !q.Eof(); q.Next()) {
        s.Texto(q.FieldByName(QStringLiteral("NOME_CLI")).AsString(), 0);
        s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).AsString(), 42);
        s.Texto(q.FieldByName(QStringLiteral("SER_NOTA")).AsString(), 50);
        s.Texto(q.FieldByName(QStringLiteral("DT_EMISS")).AsString(), 54);
        s.Texto(FormataNumero(kMascaraValor, total.AsFloat()), 65);
        // Cut to 40 characters, so text from column 80 ends by 120, within the 122 given to
        // Inicia.
        s.Texto(q.FieldByName(QStringLiteral("OBSERV2")).AsString().left(40), 80, true);
        // Summed as integers, so binary fractions don't build up over many rows: 41,13 adds
        // 411300.
        geral += DezMilesimos(total.AsFloat());
    }
    s.Branca();
    s.Texto(QStringLiteral("Total Geral do Período...................."), 0);
    s.Valor(kMascaraValor, geral, 65, true);
    s.Fecha();
}

} // namespace reports
