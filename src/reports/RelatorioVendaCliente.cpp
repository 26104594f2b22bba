/*
 * Prints, for a chosen period, two lines per customer: the number of notas and their amount in
 * each calendar month, with a total and an average. The button handler validates the dates, opens
 * the query ordered by customer and hands it over to the printing method, which reads it once and
 * gathers consecutive rows of the same customer. That order is what makes the grouping work.
 * Amounts are summed as integers in ten-thousandths, so adding many notas brings no rounding
 * drift.
 */
#include "RelatorioVendaCliente.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace reports {

namespace {

const QString kStatus = QStringLiteral("Gerando Relatório!!!       Aguarde....");

// Takes the day from positions 0-1 and the month from positions 3-4 of a dd/mm/yyyy text, so
// "15/03/2024" gives 3 × 31 + 15 = 108. Just differences between two such numbers are used.
qint64 numeroDoDia(const QString& data) {
    const int d = data.mid(0, 2).toInt();
    const int m = data.mid(3, 2).toInt();
    switch (m) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
        return m * 31 + d;
    case 2:
        return m * 28 + d;
    default:
        return m * 30 + d;
    }
}

// `notas` is a plain count, unlike `valor`, and has to be multiplied by 10000 wherever it is
// printed or divided on the same scale.
struct Mes {
    qint64 notas = 0, valor = 0; // valor in ten-thousandths
};

} // namespace

TRelVendaCliente::TRelVendaCliente(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelVendaCliente"));
    SetCaption(QStringLiteral("Relatório de Vendas por Cliente"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);
    DataI = EditData(this, "DataI", QStringLiteral("99/99/9999"));
    DataF = EditData(this, "DataF", QStringLiteral("99/99/9999"));
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Período"), DataI, DataF));
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, &StatusBar1, [this] { BBtn_gerarClick(); });
    wwQ_Vendas = new bde::Query(this);
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

// Defined here, where ImpressoraTexto.h is included: the header merely declares the printer class,
// and the unique_ptr needs the complete type to destroy it.
TRelVendaCliente::~TRelVendaCliente() = default;

// Runs at each activation of the form, so a period typed earlier is replaced by today's date.
void TRelVendaCliente::FormActivate() {
    const QString hoje = rtl::DateToStr(win::Clock::today());
    DataI->SetText(hoje);
    DataF->SetText(hoje);
    DataI->setFocus();
}

// From 10/03 to 25/05 the day numbers are 103 and 180; 77 × 10000 / 30 rounds to 25667, that is
// 2.5667 months. Two equal dates give 0, which the caller has to handle before dividing.
qint64 TRelVendaCliente::CalculaMeses(const QString& data1, const QString& data2) {
    return std::llround(double(numeroDoDia(data2) - numeroDoDia(data1)) * 10000.0 / 30.0);
}

// `impresso` is set once relatorio() has returned, even if the printer did not start; the status
// text is cleared in that case alone. An invalid period ends the handler before the status or the
// query is touched.
void TRelVendaCliente::BBtn_gerarClick() {
    QDate d1, d2;
    if (!LePeriodo(DataI, DataF, d1, d2)) return;
    vcl::SetStatusText(StatusBar1, kStatus);
    bool impresso = false;
    SemFalhaSolta([&] {
        bde::Query& q = *wwQ_Vendas;
        q.Close();
        // The ordering by COD_CLIENTE is required: relatorio() ends a customer as soon as the code
        // changes. Both limits of the period are included.
        q.SetSQL(QStringLiteral("SELECT * FROM VENDDEVO WHERE DT_EMISS >= :data1 AND DT_EMISS <= :data2"
                                " ORDER BY COD_CLIENTE"));
        q.ParamByName(QStringLiteral("data1")).SetAsDateTime(QDateTime(d1, QTime(0, 0)));
        q.ParamByName(QStringLiteral("data2")).SetAsDateTime(QDateTime(d2, QTime(0, 0)));
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg(QStringLiteral("Não há vendas neste período"), vcl::mtWarning, vcl::mbOK);
            return;
        }
        relatorio();
        impresso = true;
    });
    if (!impresso) return;
    vcl::ProcessMessages();
    vcl::SetStatusText(StatusBar1, QString());
}

void TRelVendaCliente::relatorio() {
    bde::Query& q = *wwQ_Vendas;
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Relação de Vendas por Cliente - Período:") + DataI->Text() +
                 QStringLiteral(" até ") + DataF->Text();
    cab.ColHeader1 =
        QStringLiteral("Cliente,0;JAN,37;FEV,47;MAR,57;ABR,67;MAI,77;JUN,87;JUL,97;AGO,107;SET,117;"
                       "OUT,127;NOV,137;DEZ,147;TOTAL,155");
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    // Nothing is printed if the output does not start. The guard below is created only after a
    // successful start and is told Feito when the last customer is done; an exception in between
    // leaves without that call.
    if (!s.Inicia(cab, 160, CodigoTexto::Comprimido20)) return;
    RelatorioIniciado iniciado(*PrintFast1);
    LeitorCadastro nome(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
    const qint64 meses = CalculaMeses(DataI->Text(), DataF->Text());
    bde::Field& cliente = q.FieldByName(QStringLiteral("COD_CLIENTE"));
    bde::Field& emissao = q.FieldByName(QStringLiteral("DT_EMISS"));
    bde::Field& total = q.FieldByName(QStringLiteral("TOT_NOTA"));
    q.First();
    // One turn per customer. The inner loop does the advancing and stops on the first row of the
    // next customer or at the end, so the outer loop must not call Next itself.
    while (!q.Eof()) {
        const QString codigo = cliente.AsString();
        std::array<Mes, 12> porMes{};
        // Notas of one month in different years share its column.
        for (; !q.Eof() && cliente.AsString() == codigo; q.Next()) {
            // The month is read from the dd/mm/yyyy text. A row whose month is not 1 to 12 is left
            // out of counts and amounts, and `continue` still moves to the next row.
            const int m = rtl::DateToStr(emissao.AsDate()).mid(3, 2).toInt();
            if (m < 1 || m > 12) continue;
            ++porMes[m - 1].notas;
            porMes[m - 1].valor += DezMilesimos(total.AsFloat());
        }
        // Has to be read after the inner loop: only then does the end of the query mean that no
        // customer follows.
        const bool ultimo = q.Eof();
        Mes soma;
        s.Texto(nome(codigo).left(25), 0);
        s.Texto(QStringLiteral("Qde"), 27);
        // Month columns are ten apart, from 30 for January to 140 for December, and the total goes
        // at 150. The same loop builds the customer's totals, which the average below needs.
        for (int m = 0; m < 12; ++m) {
            // The counts print as the amounts do, with two decimals.
            s.Valor(kMascaraValor, porMes[m].notas * 10000, 30 + 10 * m);
            soma.notas += porMes[m].notas;
            soma.valor += porMes[m].valor;
        }
        s.Valor(kMascaraValor, soma.notas * 10000, 150, true);
        // The last customer's average is over the months of the period, the others' over their notas.
        const qint64 divisor = ultimo ? meses : soma.notas * 10000;
        // Both operands are in ten-thousandths, so the factor 10000 restores the scale: 300.00
        // over 4 notas is 3000000 × 10000 / 40000 = 750000, or 75.00. A zero divisor, such as a
        // one-day period for the last customer, gives the undivided total.
        const qint64 media =
            divisor == 0 ? soma.valor : std::llround(double(soma.valor) * 10000.0 / double(divisor));
        s.Texto(ultimo ? QStringLiteral("Média") : QStringLiteral("Média:"), 0);
        s.Valor(kMascaraValor, media, 7);
        s.Texto(QStringLiteral("R$"), 28);
        for (int m = 0; m < 12; ++m)
            s.Valor(kMascaraValor, porMes[m].valor, 30 + 10 * m);
        s.Valor(kMascaraValor, soma.valor, 150, true);
        s.Branca();
    }
    iniciado.Feito();
    s.Fecha(CodigoTexto::FimComprimido20);
}

} // namespace reports
