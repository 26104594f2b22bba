/*
 * Sums the ICMS and the value of the items sold in a period, then shows the totals in read-only
 * boxes and, if asked, prints them. BBtn_gerarClick does the whole run: it checks the dates,
 * queries VENDITEM, adds up the rows, fills the boxes and only then turns to the text printer. The
 * sums are kept as whole ten-thousandths in qint64 and become decimals again just before they are
 * formatted. The constructor creates the query and the printer once, and each click uses them
 * again.
 */
#include "TotalIcm.h"

#include "ImpressoraTexto.h"
#include "Relatorio.h"
#include "SelecaoRelatorio.h"
#include "TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {
const QString kMascaraCaixa = QStringLiteral("###,###,##0.00");
} // namespace

TFTotalICM::TFTotalICM(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFTotalICM"));
    SetCaption(QStringLiteral("Valor Total de ICM'S"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    SetEnterMovesNext(true);
    setMinimumWidth(380); // the caption shows whole
    auto* layout = new QVBoxLayout(this);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    auto data = [this](const char* nome) {
        auto* e = new vcl::TMaskEdit(this);
        e->setObjectName(QLatin1String(nome));
        // The "1" in the mask keeps the slashes in Text(), so what StrToDate receives later is a
        // complete date and not eight bare digits.
        e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
        e->setFixedWidth(100);
        return e;
    };
    DI = data("DI");
    periodo->addWidget(DI);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    DF = data("DF");
    periodo->addWidget(DF);
    periodo->addStretch();
    layout->addLayout(periodo);

    RadioGroup1 = new TRadioGroup(QStringLiteral("Opções"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Imprimir"), QStringLiteral("Totalizar")}, 2);
    RadioGroup1->SetItemIndex(0);
    layout->addWidget(RadioGroup1);

    auto* caixas = new QGridLayout;
    // The boxes only display results: they are read-only and take no focus, so Tab and Enter pass
    // them by.
    auto caixa = [&](const char* nome, const QString& rotulo, int linha) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        caixas->addWidget(new QLabel(rotulo, this), linha, 0);
        caixas->addWidget(e, linha, 1);
        return e;
    };
    Edit_TotalIcms = caixa("Edit_TotalIcms", QStringLiteral("Valor Total ICM'S"), 0);
    Edit_Total7 = caixa("Edit_Total7", QStringLiteral("Total 7%"), 1);
    Edit_Total12 = caixa("Edit_Total12", QStringLiteral("Total 12%"), 2);
    Edit_Total17 = caixa("Edit_Total17", QStringLiteral("Total 17%"), 3);
    Edit_Total25 = caixa("Edit_Total25", QStringLiteral("Total 25%"), 4);
    layout->addLayout(caixas);

    // BBtn_gerar is used by the tab order and the key handler below, so this call has to come
    // before them.
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });
    setTabOrder(DI, DF);
    setTabOrder(DF, RadioGroup1->Buttons(0));
    setTabOrder(RadioGroup1->Buttons(0), RadioGroup1->Buttons(1));
    setTabOrder(RadioGroup1->Buttons(1), BBtn_gerar);
    // Leaving the options goes to "&Gerar".
    for (int i = 0; i < RadioGroup1->Count(); ++i)
        OnKeyDown(RadioGroup1->Buttons(i), [this](int& key, Qt::KeyboardModifiers) {
            // Other keys go on as usual. These three are zeroed, the VCL way of marking a key as
            // handled, so focus lands on the button and does not step to the second option, which
            // comes next in the tab order.
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
            key = 0;
            BBtn_gerar->setFocus();
        });

    Itens = new bde::Query(this);
    PrintFast1 = CriaImpressoraTexto(this);
}

// Defined here because the header only forward-declares ImpressoraTexto, and the unique_ptr needs
// the complete type to delete it.
TFTotalICM::~TFTotalICM() = default;

// Empties the boxes at each showing, so the totals of an earlier period do not stand beside newly
// typed dates.
void TFTotalICM::FormShow() {
    for (QLineEdit* e : {Edit_TotalIcms, Edit_Total7, Edit_Total12, Edit_Total17, Edit_Total25})
        e->clear();
    DI->setFocus();
}

void TFTotalICM::ConfimaImpressao() {
    if (PrintFast1) PrintFast1->ConfImpr();
}

void TFTotalICM::BBtn_gerarClick() {
    // The dates are checked as on every report screen, and reach the query as bound dates.
    if (!ConfirmaPeriodo(DI, DF)) return;
    // All sums are in ten-thousandths: an item with 12.34 of ICMS adds 123400. Adding whole
    // numbers keeps rounding errors from growing with the number of rows.
    qint64 icms = 0, produtos = 0, porAliquota[4] = {};
    int quantos = 0;
    // The boxes are written only after this block, so a database error leaves them as they were.
    try {
        bde::Query& q = *Itens;
        // The same query object serves every click, so it is closed before its SQL and parameters
        // are set again.
        q.Close();
        // An item cancelled at the counter keeps its row, marked "C": it taxed nothing.
        q.SetSQL(QStringLiteral(
            "SELECT * FROM VENDITEM WHERE DT_Nota>=:data1 and DT_Nota<=:data2 and EDITA <> \"C\""));
        // Both bounds are inclusive and set to midnight; for a single day they are equal.
        q.ParamByName(QStringLiteral("data1"))
            .SetAsDateTime(QDateTime(rtl::StrToDate(DI->Text()), QTime(0, 0)));
        q.ParamByName(QStringLiteral("data2"))
            .SetAsDateTime(QDateTime(rtl::StrToDate(DF->Text()), QTime(0, 0)));
        q.Open();
        bde::Field& perc = q.FieldByName(QStringLiteral("PERC_ICMS"));
        bde::Field& valorIcms = q.FieldByName(QStringLiteral("VL_ICMS"));
        bde::Field& total = q.FieldByName(QStringLiteral("VL_TOTAL"));
        static const int aliquotas[] = {7, 12, 17, 25};
        for (q.First(); !q.Eof(); q.Next()) {
            ++quantos;
            const qint64 v = DezMilesimos(valorIcms.AsFloat());
            const int aliquota = perc.AsInteger();
            // An item at some other rate still adds to icms and produtos but to none of the four
            // sums, so these can add up to less than the total: 9.00 of ICMS at 18% raises only
            // the total.
            for (int i = 0; i < 4; ++i)
                if (aliquota == aliquotas[i]) porAliquota[i] += v;
            icms += v;
            produtos += DezMilesimos(total.AsFloat());
        }
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // Undoes the scaling: 1234500 becomes 123.45 before the mask is applied.
    auto texto = [](qint64 v) { return rtl::FormatFloat(kMascaraCaixa, double(v) * 0.0001); };
    Edit_TotalIcms->setText(texto(icms));
    // The order must follow aliquotas above and rotulos below, because all three share the index
    // of porAliquota.
    QLineEdit* caixas[] = {Edit_Total7, Edit_Total12, Edit_Total17, Edit_Total25};
    for (int i = 0; i < 4; ++i)
        caixas[i]->setText(texto(porAliquota[i]));
    if (RadioGroup1->ItemIndex() == 1 || !PrintFast1) return; // "Totalizar": the boxes only

    ImpressoraTexto& pf = *PrintFast1;
    CabecalhoTexto cab;
    // Title1 is filled only when the parameters table exists and has a row; otherwise the report
    // goes out without it.
    bde::Table* parametros = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (parametros && !parametros->Active()) parametros->Open();
    if (parametros && !parametros->IsEmpty())
        cab.Title1 = parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    cab.Title2 = QStringLiteral("RELACAO DE VALORES DO ICM");
    pf.SetHeaderData(cab);
    pf.SetPageWidth(80);
    pf.SetQtLines(60);
    pf.SetPreview(true);
    pf.SetPageHeader(true);
    ConfimaImpressao();
    // When the printer does not start, the handler ends here with the boxes already filled.
    if (!pf.Inicia()) return;
    // Created only after Inicia has succeeded. Feito is called once the last line is out, so an
    // exception in between leaves this scope without it.
    RelatorioIniciado iniciado(pf);
    // Puts the arguments in the order the calls below read best; fim is true on the last piece of
    // a printed line.
    auto em = [&pf](const QString& t, int coluna, bool fim = false, CodigoTexto c = CodigoTexto::Nenhum) {
        pf.Imprime(c, t, coluna, fim);
    };
    auto valor = [](qint64 v) { return FormataNumero(kMascaraValor, double(v) * 0.0001); };
    // FimComprimido is sent before the body and Comprimido after it, so the compressed mode does
    // not apply to the lines between.
    pf.ImprimeCodigo(CodigoTexto::FimComprimido);
    em(QStringLiteral("Período...........: ") + DI->Text() + QStringLiteral(" a ") + DF->Text(), 0, true);
    em(QStringLiteral("Total de Itens....: ") + QString::number(quantos), 0, true);
    em(QString(), 0, true);
    // Two lines work as a pair: the labels at columns 0 and 30, then the amounts beneath them at 9
    // and 39. FimNegrito follows each line that ends in bold, so that the bold does not run on
    // into the next one.
    em(QStringLiteral("Total dos Produtos: "), 0);
    em(QStringLiteral("Valor Total ICMS..: "), 30, true, CodigoTexto::Negrito);
    em(valor(produtos), 9);
    em(valor(icms), 39, true, CodigoTexto::Negrito);
    pf.ImprimeCodigo(CodigoTexto::FimNegrito);
    em(QString(), 0, true);
    em(RepeteCaractere(QLatin1Char('='), 80), 0, true);
    static const char* const rotulos[] = {"Total  7%.: ", "Total 12%.: ", "Total 17%.: ", "Total 25%.: "};
    for (int i = 0; i < 4; ++i) {
        em(QLatin1String(rotulos[i]), 0);
        em(valor(porAliquota[i]), 10, true, CodigoTexto::Negrito);
        pf.ImprimeCodigo(CodigoTexto::FimNegrito);
    }
    em(RepeteCaractere(QLatin1Char('='), 80), 0, true);
    pf.ImprimeCodigo(CodigoTexto::Comprimido);
    pf.SaltaPagina();
    iniciado.Feito();
    pf.Finaliza();
}

} // namespace reports
