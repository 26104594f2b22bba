/*
 * Prints the commission of each seller in a code range over a period, based on what was collected
 * on each sale. The button handler checks the dates, opens the query of sales, makes sure the
 * receivables table is open through FormShow, and calls RelComisVend. That method breaks on the
 * seller, asks CalcComis for the full commission of the current row, and reduces it to the
 * collected share. Both methods read wwQ_Comissao at its current row, so only the loop in
 * RelComisVend may move it. Sums are kept in whole ten-thousandths.
 */
#include "RelatorioComissao.h"

#include "ImpressoraTexto.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

namespace {

// The table is left open and ordered by the given fields, which the callers' SetRange values must
// match in number and order. It is owned by dono and goes away with it.
bde::Table* tabelaComissao(QObject* dono, const QString& nome, const QString& ordem) {
    auto* t = new bde::Table(dono);
    t->SetTableName(nome);
    t->Open();
    t->SetIndexFieldNames(ordem);
    return t;
}

// Adds up the rows inside whatever range the caller has set, or the whole table if none is set. An
// empty range gives 0, and the cursor is left at the end.
qint64 somaDoIntervalo(bde::Table& t, const QString& campo) {
    qint64 soma = 0;
    for (t.First(); !t.Eof(); t.Next())
        soma += DezMilesimos(t.FieldByName(campo).AsFloat());
    return soma;
}

} // namespace

TRelComissao::TRelComissao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelComissao"));
    SetCaption(QStringLiteral("Comissões - Títulos Pagos"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    SetEnterMovesNext(true);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);

    layout->addLayout(LinhaPeriodo(this, MaskEdit1, MaskEdit2));

    Edit_CodigoI = new QLineEdit(QStringLiteral("000001"), this);
    Edit_CodigoI->setObjectName(QStringLiteral("Edit_CodigoI"));
    Edit_CodigoI->setToolTip(QStringLiteral("Codigo Inicial para Seleção"));
    Edit_codigoF = new QLineEdit(QStringLiteral("999999"), this);
    Edit_codigoF->setObjectName(QStringLiteral("Edit_codigoF"));
    Edit_codigoF->setToolTip(QStringLiteral("Codigo Final para Seleção"));
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Vendedor"), Edit_CodigoI, Edit_codigoF));

    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, &StatusBar1, [this] { BBtn_gerarClick(); });

    wwQ_Comissao = new bde::Query(this);
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TRelComissao::~TRelComissao() = default;

// Opens the table only the first time. The button handler calls it too, so RelComisVend can use
// m_receber without checking it for null.
void TRelComissao::FormShow() {
    if (!m_receber)
        m_receber = tabelaComissao(this, QStringLiteral("CTARECEB.DB"), QStringLiteral("CONTROLE"));
}

void TRelComissao::BBtn_gerarClick() {
    // The period is checked here, so a run never stops on a date that does not convert.
    if (!ConfirmaPeriodo(MaskEdit1, MaskEdit2)) return;
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    SemFalhaSolta([&] {
        bde::Query& q = *wwQ_Comissao;
        q.Close();
        // The seller comes first in the ordering because the printing loop starts a new block
        // whenever that code changes.
        q.SetSQL(QStringLiteral("SELECT * FROM VENDDEVO WHERE vendedor >= :codigoI AND vendedor <= :codigoF"
                                " AND dt_emiss >= :data1 AND dt_emiss <= :data2 AND VENDDEVO.OBSERV1 = \"\""
                                " ORDER BY vendedor, dt_emiss, cod_cliente"));
        // Only the first six characters typed are used, the length of the default codes 000001 and
        // 999999.
        q.ParamByName(QStringLiteral("codigoI")).SetAsString(Edit_CodigoI->text().left(6));
        q.ParamByName(QStringLiteral("codigoF")).SetAsString(Edit_codigoF->text().left(6));
        q.ParamByName(QStringLiteral("data1"))
            .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit1->Text()), QTime(0, 0)));
        q.ParamByName(QStringLiteral("data2"))
            .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit2->Text()), QTime(0, 0)));
        q.Open();
        FormShow();
        RelComisVend();
    });
    vcl::SetStatusText(StatusBar1, QString());
    vcl::ProcessMessages();
}

// Returns the full commission of the query's current row, in ten-thousandths, as if all of it had
// been paid. Rates are percentages: an item of 200.00 at 5 earns 10.00, counted as 100000. Each
// item is rounded before it is added.
qint64 TRelComissao::CalcComis(double taxaVista, double taxaPrazo) {
    bde::Query& q = *wwQ_Comissao;
    const QString pedido = q.FieldByName(QStringLiteral("PEDD_IMP")).AsString();
    if (pedido.isEmpty()) return 0; // not issued from an order
    // Two cursors on the same table, one for each index, spare switching the index from row to
    // row. They are opened at the first row that has an order and kept for later runs.
    if (!m_itensPedido) {
        m_itensPedido = tabelaComissao(this, QStringLiteral("PEDDITEM.DB"), QStringLiteral("PEDIDO"));
        m_itensCarga = tabelaComissao(this, QStringLiteral("PEDDITEM.DB"), QStringLiteral("PEDIDO;CARGA"));
    }
    // Orders of loads share their codes from load to load: a load's nota takes its own load's order.
    bde::Field& carga = q.FieldByName(QStringLiteral("CARGA"));
    bde::Table* itens = m_itensPedido;
    // A null or zero load means the order stands alone and its code is enough to find the items.
    // Otherwise the load is part of the key at both ends of the range.
    if (!carga.IsNull() && carga.AsFloat() != 0) {
        itens = m_itensCarga;
        itens->SetRange({pedido, carga.AsFloat()}, {pedido, carga.AsFloat()});
    } else {
        itens->SetRange({pedido}, {pedido});
    }
    qint64 comissao = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // The rate is chosen item by item: REDUZ equal to "S" takes taxaPrazo, anything else
        // taxaVista. One order can mix both.
        const double taxa = itens->FieldByName(QStringLiteral("REDUZ")).AsString() == QLatin1String("S")
                                ? taxaPrazo
                                : taxaVista;
        comissao += DezMilesimos(itens->FieldByName(QStringLiteral("VL_TOTAL")).AsFloat() * taxa / 100.0);
    }
    itens->CancelRange();
    return comissao;
}

// Expects wwQ_Comissao open and m_receber ready, as the button handler leaves them. With no sales
// the report still prints its grand total, with zeros.
void TRelComissao::RelComisVend() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Comissão dos Vendedores(as) - Títulos Pagos");
    cab.ColHeader1 = QStringLiteral(
        "Nome do Cliente,0;Data Emissão,50;Vl. Venda,67;Vl. Pago,80;Perc,91;Comissão,97;Pedido,107");
    cab.Right2 = QStringLiteral("Período: ") + MaskEdit1->Text() + QStringLiteral(" a ") + MaskEdit2->Text();
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    if (!s.Inicia(cab, 132)) return;
    // Built after the printer has started and told Feito before Fecha, so an exception in between
    // leaves it without that call.
    RelatorioIniciado iniciado(*PrintFast1);

    bde::Query& q = *wwQ_Comissao;
    bde::Table vendedores;
    vendedores.SetTableName(QStringLiteral("ACADVEND.DB"));
    vendedores.Open();
    LeitorCadastro cliente(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
    bde::Field& codVendedor = q.FieldByName(QStringLiteral("VENDEDOR"));
    bde::Field& totNota = q.FieldByName(QStringLiteral("TOT_NOTA"));
    struct Somas {
        qint64 venda = 0, pago = 0, comissao = 0;
    };
    Somas geral;
    auto linhaTotais = [&s](const QString& rotulo, const Somas& somas) {
        s.Texto(rotulo, 0);
        s.Valor(kMascaraValor, somas.venda, 67);
        s.Valor(kMascaraValor, somas.pago, 78);
        s.Valor(kMascaraValor, somas.comissao, 95, true);
    };
    q.First();
    while (!q.Eof()) {
        // A seller that is not registered is printed under its code, without a name and at no rate.
        const QString codigo = codVendedor.AsString();
        // The rates are read once for each seller and hold for all of that seller's rows. An empty
        // code is not searched.
        const bool cadastrado = !codigo.isEmpty() && vendedores.FindKey({codigo});
        const QString nome =
            cadastrado ? vendedores.FieldByName(QStringLiteral("NOME")).AsString() : QString();
        const double taxaVista =
            cadastrado ? vendedores.FieldByName(QStringLiteral("COMISSAO")).AsFloat() : 0.0;
        const double taxaPrazo =
            cadastrado ? vendedores.FieldByName(QStringLiteral("COMISSAO1")).AsFloat() : 0.0;
        s.Negrito(QStringLiteral("Vendedor(a): ") + codigo + QStringLiteral(" - ") + nome);
        Somas doVendedor;
        // This loop moves the query, and the outer one only starts the next seller. The end is
        // tested first, before the code of a row is read.
        for (; !q.Eof() && codVendedor.AsString() == codigo; q.Next()) {
            s.Texto(cliente(q.FieldByName(QStringLiteral("COD_CLIENTE")).AsString()), 0);
            s.Texto(q.FieldByName(QStringLiteral("DT_EMISS")).DisplayText(), 50);
            const qint64 total = DezMilesimos(totNota.AsFloat());
            s.Valor(kMascaraValor, total, 67);
            const qint64 comissao = CalcComis(taxaVista, taxaPrazo);
            // These starting values stand when FPAGTO is empty: the sale counts as fully paid and
            // earns its whole commission.
            qint64 pago = total, devida = comissao;
            if (!q.FieldByName(QStringLiteral("FPAGTO")).AsString().isEmpty()) {
                // The receivables of this sale are those with its CONTROLE number. With a total of
                // 1000.00, a commission of 50.00 and 400.00 collected, the commission due is
                // 20.00; with nothing collected it is 0.
                m_receber->SetRange({q.FieldByName(QStringLiteral("CONTROLE")).AsInteger()},
                                    {q.FieldByName(QStringLiteral("CONTROLE")).AsInteger()});
                pago = somaDoIntervalo(*m_receber, QStringLiteral("VL_PAGTO"));
                m_receber->CancelRange();
                // The share of the commission that what was collected earns; none on a nota of total 0.
                devida = total != 0 ? std::llround(double(pago) * double(comissao) / double(total)) : 0;
            }
            s.Valor(kMascaraValor, pago, 78);
            // The percentage compares the full commission with the full sale, not the part due:
            // 50.00 on 1000.00 shows 5.00 whatever was collected. A total of 0 leaves the column
            // blank and avoids the division.
            s.Texto(total != 0 ? FormataNumero(kMascaraPercentual, double(comissao) * 100.0 / double(total))
                               : QString(),
                    89);
            s.Valor(kMascaraValor, devida, 95);
            s.Texto(q.FieldByName(QStringLiteral("PEDD_IMP")).AsString(), 107, true);
            doVendedor.venda += total;
            doVendedor.pago += pago;
            doVendedor.comissao += devida;
        }
        s.Branca();
        linhaTotais(QStringLiteral("Total do Vendedor...................."), doVendedor);
        s.Branca();
        s.Regra(QLatin1Char('-'), 132, 0);
        // The grand total adds the sellers' sums, already rounded row by row, so it matches the
        // totals printed above it.
        geral.venda += doVendedor.venda;
        geral.pago += doVendedor.pago;
        geral.comissao += doVendedor.comissao;
    }
    s.Branca();
    linhaTotais(QStringLiteral("Total Geral......................."), geral);
    s.Branca();
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
