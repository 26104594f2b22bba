/*
 * Lists the purchase notas of a period with their supplier and value, and a grand total at the
 * end. The position in ComboBox1 decides everything: Definicao turns it into the date field to
 * filter on and the sort order, and RelNotasCompra derives the date column and its heading from it
 * again. Both must read the position alike, or the listing would show a date other than the one
 * selected. RelNotasCompra prints from wwQ_Relatorio, which has to be open by then.
 */
#include "auts2115.h"

#include "RelVendas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"

#include <QComboBox>

#include <QGroupBox>
#include <algorithm>

namespace reports {

TSelR_NotasCompra::TSelR_NotasCompra(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Notas Fiscais de Compra"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_NotasCompra"));
    SetTiposRelatorio({});
    // The positions matter: they index ordens in Definicao, and 1 and 3 are the ones that go by
    // issue date.
    SetOrdens({QStringLiteral("Data de Entrada"), QStringLiteral("Data de Emissão"),
               QStringLiteral("Forn/Entrada"), QStringLiteral("Forn/Emissão")});
}

void TSelR_NotasCompra::FormActivate() {
    TSelR_Base::FormActivate();
    GroupBox1->hide(); // purchases are listed whatever their currency
    ComboBox1->setCurrentIndex(0);
}

DefinicaoRelatorio TSelR_NotasCompra::Definicao(int, int ordem) const {
    static const char* const ordens[] = {"dt_entra", "dt_emiss", "cod_fornec,dt_entra",
                                         "cod_fornec,dt_emiss"};
    DefinicaoRelatorio d;
    d.filtroMoeda = false;
    const bool emissao = ordem == 1 || ordem == 3;
    // The period is applied to the same date field the rows are sorted by. The clamp keeps the
    // index within the table: with nothing selected, -1 becomes 0, the entry date, which is also
    // the field emissao then selects.
    d.sql = (emissao ? QStringLiteral("SELECT * FROM LCOMPRAS WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2) "
                                      "ORDER BY ")
                     : QStringLiteral("SELECT * FROM LCOMPRAS WHERE (dt_entra>=:data1 AND dt_entra<=:data2) "
                                      "ORDER BY ")) +
            QLatin1String(ordens[std::clamp(ordem, 0, 3)]);
    return d;
}

void TSelR_NotasCompra::Gera() {
    if (RadioGroup2->ItemIndex() == 1) return; // no graphic form for this listing
    TSelR_Base::Gera();
}

void TSelR_NotasCompra::RelNotasCompra() {
    // A combo box without a selection gives -1, taken as 0 just as the clamp in Definicao does.
    const int ordem = std::max(0, ComboBox1->currentIndex());
    const bool emissao = ordem == 1 || ordem == 3;
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Notas de Compra");
    cab.ColHeader1 = emissao ? QStringLiteral("Fornec.,0;Nome,10;Nota Fiscal,50;Emissão,62;Valor,79")
                             : QStringLiteral("Fornec.,0;Nome,10;Nota Fiscal,50;Entrada,62;Valor,79");
    cab.Right2 = TextoPeriodo(*this);
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 84)) return;
    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro fornecedor(QStringLiteral("ACADFORN"), QStringLiteral("NOME"));
    bde::Field& total = q.FieldByName(QStringLiteral("D_TOTNT"));
    // Taken once for the whole loop; it follows the cursor and reads the date of the current nota.
    bde::Field& data = q.FieldByName(emissao ? QStringLiteral("DT_EMISS") : QStringLiteral("DT_ENTRA"));
    qint64 geral = 0;
    // The two supplier orders change only the sequence of the lines: there is a single sum and no
    // subtotal per supplier.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("COD_FORNEC")).AsString();
        s.Texto(codigo, 0);
        s.Texto(fornecedor(codigo), 10);
        s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).AsString(), 50);
        s.Texto(data.AsString(), 62);
        s.Texto(FormataNumero(kMascaraValor, total.AsFloat()), 74, true);
        // The sum is kept in ten-thousandths, so 150.25 adds 1502500, and Valor receives it in
        // that scale.
        geral += DezMilesimos(total.AsFloat());
    }
    // Also printed when the period has no notas, with a total of zero.
    s.Branca();
    s.Regra(QLatin1Char('-'), 74, 0);
    s.Texto(QStringLiteral("Total Geral do Período............."), 10);
    s.Valor(kMascaraValor, geral, 64, true);
    s.Fecha();
}

} // namespace reports
