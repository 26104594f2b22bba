/*
 * Runs the sellers' commission screen: sales are listed in seller order, their OBSERV1 mark is set
 * by hand or in bulk, and a report totals them per seller. Grid, payment and report share the one
 * table wwtbl_vendas, so payment and report put their own filter or range on it and hand it back
 * through semFiltro. The VENDEDOR index carries both the payment's range and the report's
 * grouping, and it has to be in force before either runs. Posts from the grid, from FormClose and
 * from the bulk payment pass through the BeforePost handler set in the constructor. RelComisVend
 * prints whatever filter its caller has set, taking names and rates from wwtbl_vendedores and due
 * dates from wwtbl_receber.
 */
#include "Comissoes.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/ImpressoraTexto.h"
#include "reports/RelVendas.h"
#include "reports/Relatorio.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TabelasTrabalho.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {

const QString kCancelada = QStringLiteral("Canc.");

vcl::TMaskEdit* dataComissao(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The literals are saved with the text, so Text() comes with its slashes, ready for StrToDate
    // and for the report's period line.
    e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    return e;
}

// Enter in `de` moves the focus to `para`.
void enterPara(vcl::TForm& tela, QWidget* de, QWidget* para) {
    // Both Enter keys count, the main one and the one on the number pad. The key is zeroed to mark
    // it as used; other keys pass through untouched.
    tela.OnKeyDown(de, [para](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        para->setFocus();
    });
}

// The period as a filter on DT_EMISS; the dates were checked, so they are written from dates.
QString filtroPeriodo(const vcl::TMaskEdit* de, const vcl::TMaskEdit* ate) {
    // Both ends are included. With 01/03/2024 and 31/03/2024 in the boxes the result is DT_EMISS
    // >= '01/03/2024' AND DT_EMISS <= '31/03/2024'. Callers run ConfirmaPeriodo first and append
    // their own condition on OBSERV1, starting with " AND".
    return QStringLiteral("DT_EMISS >= '") + rtl::DateToStr(rtl::StrToDate(de->Text())) +
           QStringLiteral("' AND DT_EMISS <= '") + rtl::DateToStr(rtl::StrToDate(ate->Text())) +
           QStringLiteral("'");
}

} // namespace

TFComissao::TFComissao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FComissao"));
    SetCaption(QStringLiteral("Comissões"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    resize(780, 520);

    wwtbl_vendas = new bde::Table(this);
    wwtbl_vendas->SetTableName(QStringLiteral("Venddevo.DB"));
    wwsrc_vendas = new bde::DataSource(wwtbl_vendas, this);
    wwtbl_receber = new bde::Table(this);
    wwtbl_receber->SetTableName(QStringLiteral("Ctareceb.DB"));
    wwtbl_vendedores = new bde::Table(this);
    wwtbl_vendedores->SetTableName(QStringLiteral("ACADVEND.DB"));
    reports::TabelasCabecalho(this, wwtbl_parametros, Table1);
    PrintFast1 = reports::CriaImpressoraTexto(this);

    // Every post from this screen writes the mark in capitals and dates the commission's payment.
    wwtbl_vendas->BeforePost = [](bde::Table& t) {
        // The filters of this screen compare OBSERV1 with a capital 'P', so a small letter typed
        // in the grid is raised before it is stored. Other texts, "Canc." among them, are left as
        // they are.
        bde::Field& marca = t.FieldByName(QStringLiteral("OBSERV1"));
        if (marca.AsString() == QLatin1String("p") || marca.AsString() == QLatin1String("n"))
            marca.SetAsString(marca.AsString().toUpper());
        t.FieldByName(QStringLiteral("DT_PAGCOMIS")).SetAsDate(win::Clock::today());
    };

    auto* layout = new QVBoxLayout(this);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->AllowInsert = false;
    wwDBGrid1->AllowDelete = false;
    const QString dinheiro = QStringLiteral("###,##0.00");
    // OBSERV1 is the one column without the closing true: it is where the mark is typed, while the
    // others only show the sale.
    wwDBGrid1->SetColumns({
        {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 8, {}, true},
        {QStringLiteral("PEDD_IMP"), QStringLiteral("Pedido"), 8, {}, true},
        {QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 10, {}, true},
        {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 5, {}, true},
        {QStringLiteral("DT_EMISS"), QStringLiteral("Dt Emiss"), 10, {}, true},
        {QStringLiteral("VL_COMISS"), QStringLiteral("Comissão"), 11, dinheiro, true},
        {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Nota"), 12, dinheiro, true},
        {QStringLiteral("OBSERV1"), QStringLiteral("Comis (P/N)"), 10},
    });
    wwDBGrid1->SetDataSource(wwsrc_vendas);
    layout->addWidget(wwDBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    auto* relatorio = new QGroupBox(QStringLiteral("Relatório das Comissões"), this);
    auto* rl = new QVBoxLayout(relatorio);
    auto* periodoRel = new QHBoxLayout;
    periodoRel->addWidget(new QLabel(QStringLiteral("De:"), relatorio));
    DataI = dataComissao(relatorio, "DataI");
    periodoRel->addWidget(DataI);
    periodoRel->addWidget(new QLabel(QStringLiteral("Até"), relatorio));
    DataF = dataComissao(relatorio, "DataF");
    periodoRel->addWidget(DataF);
    periodoRel->addStretch();
    rl->addLayout(periodoRel);
    RadioGroup1 = new reports::TRadioGroup(QStringLiteral("Comissões"), relatorio);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The order of the items matters: BBtn_relatorioClick picks its filter by index, 1 for
    // "Pagas", 2 for "Não Pagas" and anything else for "Todas".
    RadioGroup1->SetItems({QStringLiteral("Todas"), QStringLiteral("Pagas"), QStringLiteral("Não Pagas")}, 3);
    RadioGroup1->SetItemIndex(0);
    rl->addWidget(RadioGroup1);
    BBtn_relatorio = new QPushButton(QStringLiteral("Gerar &Relatório"), relatorio);
    BBtn_relatorio->setObjectName(QStringLiteral("BBtn_relatorio"));
    rl->addWidget(BBtn_relatorio, 0, Qt::AlignRight);
    baixo->addWidget(relatorio);

    auto* pagamento = new QGroupBox(QStringLiteral("Efetuar Pagamento"), this);
    auto* pl = new QVBoxLayout(pagamento);
    auto* periodoPag = new QHBoxLayout;
    periodoPag->addWidget(new QLabel(QStringLiteral("De:"), pagamento));
    Data1 = dataComissao(pagamento, "Data1");
    periodoPag->addWidget(Data1);
    periodoPag->addWidget(new QLabel(QStringLiteral("Até"), pagamento));
    Data2 = dataComissao(pagamento, "Data2");
    periodoPag->addWidget(Data2);
    periodoPag->addStretch();
    pl->addLayout(periodoPag);
    auto* vendedor = new QHBoxLayout;
    vendedor->addWidget(new QLabel(QStringLiteral("Vend.:"), pagamento));
    Vend = new QLineEdit(pagamento);
    Vend->setObjectName(QStringLiteral("Vend"));
    Vend->setMaxLength(6);
    vendedor->addWidget(Vend);
    vendedor->addStretch();
    pl->addLayout(vendedor);
    BBtn_pagamento = new QPushButton(QStringLiteral("Efetuar &Pagamento"), pagamento);
    BBtn_pagamento->setObjectName(QStringLiteral("BBtn_pagamento"));
    pl->addWidget(BBtn_pagamento, 0, Qt::AlignRight);
    baixo->addWidget(pagamento);
    layout->addLayout(baixo);

    // Enter walks each group in typing order and ends on its button, so the action still needs a
    // key press of its own.
    enterPara(*this, Data1, Data2);
    enterPara(*this, Data2, Vend);
    enterPara(*this, Vend, BBtn_pagamento);
    enterPara(*this, DataI, DataF);
    enterPara(*this, DataF, BBtn_relatorio);
    // Seller codes are matched with their leading zeros: "12" becomes "000012". An empty box
    // becomes "000000".
    OnExit(Vend, [this] { Vend->setText(Vend->text().rightJustified(6, QLatin1Char('0'))); });
    connect(BBtn_pagamento, &QPushButton::clicked, this, [this] { BBtn_pagamentoClick(); });
    connect(BBtn_relatorio, &QPushButton::clicked, this, [this] { BBtn_relatorioClick(); });
}

TFComissao::~TFComissao() = default;

void TFComissao::FormShow() {
    wwtbl_vendas->Open();
    // The payment's SetRange takes its one value from this index, and the report needs the sales
    // of a seller side by side.
    wwtbl_vendas->SetIndexFieldNames(QStringLiteral("VENDEDOR"));
    wwtbl_vendas->SetFilter(QStringLiteral("OBSERV1 <> 'Canc.'"));
    wwtbl_vendas->SetFiltered(true);
    wwtbl_vendas->First();
    wwtbl_receber->Open();
    // CONTROLE comes first so that the report can range on it alone; VENCTO second gives the due
    // dates of a sale in date order.
    wwtbl_receber->SetIndexFieldNames(QStringLiteral("CONTROLE;VENCTO"));
    wwtbl_vendedores->Open();
}

void TFComissao::FormClose(vcl::TCloseAction&) {
    // A mark still being typed in the grid is kept, not dropped with the screen: the cell is left first,
    // which writes it into the row.
    if (QWidget* foco = focusWidget(); foco && (foco == wwDBGrid1 || wwDBGrid1->isAncestorOf(foco)))
        BBtn_relatorio->setFocus();
    // Past this point a row is still in edit or insert; in Browse there is nothing left to save.
    if (!wwtbl_vendas->Active() || wwtbl_vendas->State() == bde::DataSetState::Browse) return;
    try {
        wwtbl_vendas->Post();
    } catch (const bde::EDatabaseError& e) {
        // A row that cannot be posted is dropped and the reason shown; the close action is not
        // changed, so the screen still closes.
        wwtbl_vendas->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

void TFComissao::semFiltro() {
    bde::Table& t = *wwtbl_vendas;
    // A pending edit is discarded here, not posted: callers that want it kept run CheckBrowseMode
    // before their own work.
    if (t.State() != bde::DataSetState::Browse) t.Cancel();
    t.SetFiltered(false);
    t.SetFilter(QString());
    // Clearing the filter does not lift the seller range set by the payment, so the range is
    // cancelled separately.
    t.CancelRange();
    t.Close();
    t.Open();
    // Set again after the reopening, because the next payment and the next report depend on the
    // seller order.
    t.SetIndexFieldNames(QStringLiteral("VENDEDOR"));
    t.First();
}

void TFComissao::BBtn_pagamentoClick() {
    if (!reports::ConfirmaPeriodo(Data1, Data2)) return;
    // Repeated here so that the range does not depend on the exit handler having run; a code
    // already padded is not changed.
    Vend->setText(Vend->text().rightJustified(6, QLatin1Char('0')));
    bde::Table& t = *wwtbl_vendas;
    try {
        // Settles a mark still being edited in the grid before the filter and the range move the
        // table away from its row.
        t.CheckBrowseMode();
        t.SetFilter(filtroPeriodo(Data1, Data2) + QStringLiteral(" AND OBSERV1 <> 'Canc.'"));
        t.SetFiltered(true);
        // The seller is the range of the seller order, a bound value.
        t.SetRange({Vend->text()}, {Vend->text()});
        // The whole selection is marked, or none of it.
        bde::Transaction transacao(*t.database());
        // The loop changes neither VENDEDOR nor DT_EMISS, and a row marked "P" still passes
        // OBSERV1 <> 'Canc.'. The row therefore keeps its place in the selection and Next goes on
        // to the following sale. Each Post also runs BeforePost, which writes the payment date.
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName(QStringLiteral("OBSERV1")).SetAsString(QStringLiteral("P"));
            t.Post();
        }
        // An exception anywhere in the loop skips this line, and the transaction object is gone
        // before the catch block runs.
        transacao.commit();
    } catch (const bde::EDatabaseError& e) {
        // The row that failed may still be in edit; it is cancelled before the message opens and
        // semFiltro reopens the table.
        if (t.Active() && t.State() != bde::DataSetState::Browse) t.Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    // Reached after success and after failure alike, so neither the filter nor the range outlives
    // the click.
    semFiltro();
}

void TFComissao::BBtn_relatorioClick() {
    if (!reports::ConfirmaPeriodo(DataI, DataF)) return;
    bde::Table& t = *wwtbl_vendas;
    // The whole report runs inside this call, and semFiltro follows it to take the report's filter
    // off the grid's table.
    reports::SemFalhaSolta([&] {
        t.CheckBrowseMode();
        QString marca;
        switch (RadioGroup1->ItemIndex()) {
        case 1:
            // No separate test for cancelled sales is needed: a row equal to 'P' cannot be
            // 'Canc.'.
            marca = QStringLiteral(" AND OBSERV1 = 'P'");
            break;
        case 2:
            marca = QStringLiteral(" AND OBSERV1 <> 'P' AND OBSERV1 <> 'Canc.'");
            break;
        default:
            marca = QStringLiteral(" AND OBSERV1 <> 'Canc.'");
        }
        t.SetFilter(filtroPeriodo(DataI, DataF) + marca);
        t.SetFiltered(true);
        RelComisVend();
    });
    semFiltro();
}

void TFComissao::RelComisVend() {
    using reports::kMascaraPercentual;
    using reports::kMascaraValor;
    reports::CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Comissão dos Vendedores(as).");
    cab.ColHeader1 = QStringLiteral("Nome do Cliente,0;Nota,42;Data Emissão,50;Vista,67;Prazo,77;Perc.,86;"
                                    "Comissão,93;Vencimento,102;Pedido,120;Pagamento,127");
    cab.Right2 = QStringLiteral("Período: ") + DataI->Text() + QStringLiteral(" a ") + DataF->Text();
    reports::SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    // When the output does not start, nothing is printed and the caller goes on to restore the
    // table.
    if (!s.Inicia(cab, 137)) return;
    reports::RelatorioIniciado iniciado(*PrintFast1);

    bde::Table& t = *wwtbl_vendas;
    bde::Table& vendedores = *wwtbl_vendedores;
    bde::Table& receber = *wwtbl_receber;
    bde::Field& codVendedor = t.FieldByName(QStringLiteral("VENDEDOR"));
    // Money is carried as the whole numbers DezMilesimos returns, so the totals add up without the
    // drift of summed floating-point values.
    auto dez = [&t](const char* campo) {
        return reports::DezMilesimos(t.FieldByName(QLatin1String(campo)).AsFloat());
    };
    // Sums over all sellers, fed by each seller's totals at the end of its group.
    qint64 geralVendas = 0, geralComissao = 0;
    t.First();
    while (!t.Eof()) {
        // A seller that is not registered prints under the sales' code, without a name or a rate.
        const QString codigo = codVendedor.AsString();
        // An empty code is not searched for. The result also decides whether a rate may be read
        // below: after a failed FindKey the seller table is not on this seller.
        const bool cadastrado = !codigo.isEmpty() && vendedores.FindKey({codigo});
        s.Negrito(QStringLiteral("Vendedor(a): ") + codigo + QStringLiteral(" - ") +
                  (cadastrado ? vendedores.FieldByName(QStringLiteral("NOME")).AsString() : QString()));
        qint64 vista = 0, prazo = 0, comissao = 0;
        // The group ends when the seller changes or the table ends; codigo is a copy, while
        // codVendedor follows the current row. The outer loop does not call Next itself, because
        // this loop already stands on the first sale of the next seller.
        for (; !t.Eof() && codVendedor.AsString() == codigo; t.Next()) {
            s.Texto(t.FieldByName(QStringLiteral("NOME_CLI")).AsString().left(36), 0);
            s.Texto(t.FieldByName(QStringLiteral("NRO_NOTA")).AsString(), 42);
            s.Texto(t.FieldByName(QStringLiteral("DT_EMISS")).DisplayText(), 50);
            // A sale with a payment form counts as credit, one without as cash. The choice decides
            // the print column (72 or 62), the subtotal and the rate field (COMISSAO1 or
            // COMISSAO).
            const bool aPrazo = !t.FieldByName(QStringLiteral("FPAGTO")).AsString().isEmpty();
            const qint64 total = dez("TOT_NOTA");
            s.Valor(kMascaraValor, total, aPrazo ? 72 : 62);
            (aPrazo ? prazo : vista) += total;
            if (cadastrado) {
                const double taxa =
                    vendedores.FieldByName(aPrazo ? QStringLiteral("COMISSAO1") : QStringLiteral("COMISSAO"))
                        .AsFloat();
                s.Texto(reports::FormataNumero(kMascaraPercentual, taxa), 85);
            }
            // The commission printed and summed is the one stored on the sale; the rate beside it
            // is only shown and is not used to work it out.
            s.Valor(kMascaraValor, dez("VL_COMISS"), 91);
            comissao += dez("VL_COMISS");
            const qint64 controle = t.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
            QString vencimentos;
            // The range gives only the leading CONTROLE field, so it takes all receivables of this
            // sale, already ordered by VENCTO. A sale without receivables leaves the column blank.
            receber.SetRange({controle}, {controle});
            for (receber.First(); !receber.Eof(); receber.Next())
                vencimentos += receber.FieldByName(QStringLiteral("VENCTO")).DisplayText() + QLatin1Char(' ');
            receber.CancelRange();
            s.Texto(vencimentos, 102);
            s.Texto(t.FieldByName(QStringLiteral("PEDD_IMP")).AsString(), 120);
            // The closing true is given on the last column only, once the other texts and values
            // of the sale have been placed.
            s.Texto(t.FieldByName(QStringLiteral("DT_PAGCOMIS")).DisplayText(), 127, true);
        }
        reports::TotalVendedorComissao(s, vista, prazo, comissao);
        // For example, 300 in cash and 200 on credit add 500 to the general sales; commissions are
        // added up apart from them.
        geralVendas += vista + prazo;
        geralComissao += comissao;
    }
    reports::TotalGeralComissao(s, geralVendas, geralComissao);
    // Reached only when every row and both kinds of totals went through without an exception; it
    // comes before the output is closed.
    iniciado.Feito();
    s.Fecha();
}

} // namespace finance
