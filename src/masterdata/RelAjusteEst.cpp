/*
 * Prints the stock adjustments of a date period, one line per row, and closes with the sums of the
 * quantities in and out. Activation opens and rereads the adjustments table and puts today in both
 * date fields. The Gerar button then checks the dates, limits the table to the period, fills in
 * the header and page settings, and starts the print job before it walks the rows. The print
 * settings have to be in place before Inicia, and both the range and the title depend on tables
 * that are opened on demand.
 */
#include "RelAjusteEst.h"

#include "EstoqueAjuste.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "printers/printfast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace relajuste {

// The text must match the mask's day, month and year in full. A half-filled field or a day such as
// 31/02 gives an invalid QDate, which Bbtn_gerarClick tests before it touches the table.
QDate dataDoCampo(const vcl::TMaskEdit* e) {
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace relajuste

TRelAjusteEst::TRelAjusteEst(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelAjusteEst"));
    SetCaption(QStringLiteral("Relatório do Ajuste do Estoque"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);

    DeclaraAjusEstq();
    Ajustes = new bde::Table(this);
    Ajustes->setObjectName(QStringLiteral("Ajustes"));
    Ajustes->SetDatabaseName(QStringLiteral("KALMIRO"));
    Ajustes->SetTableName(QStringLiteral("Ajusestq.db"));
    PrintFast1 = new printers::TPrintFast(this);

    DI = new vcl::TMaskEdit(this);
    DI->setObjectName(QStringLiteral("DI"));
    DI->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    DF = new vcl::TMaskEdit(this);
    DF->setObjectName(QStringLiteral("DF"));
    DF->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    // In a Qt dialog an auto-default button answers Enter pressed in another field, so without
    // this Enter in a date could start the report.
    Bbtn_gerar->setAutoDefault(false);
    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    Bbtn_sair->setToolTip(QStringLiteral("Fecha esta Janela"));
    Bbtn_sair->setAutoDefault(false);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    periodo->addWidget(DI);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(DF);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(periodo);
    v->addLayout(botoes);
    setTabOrder(DI, DF);
    setTabOrder(DF, Bbtn_gerar);
    setTabOrder(Bbtn_gerar, Bbtn_sair);

    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TRelAjusteEst::~TRelAjusteEst() = default;

// Each activation starts over with today in both fields, so a period typed before is not kept.
void TRelAjusteEst::FormActivate() {
    if (!Ajustes->Active()) Ajustes->Open();
    Ajustes->Refresh();
    const QString hoje = win::Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    DI->setText(hoje);
    DF->setText(hoje);
    DI->setFocus();
}

void TRelAjusteEst::Bbtn_gerarClick() {
    using relajuste::dataDoCampo;
    const QDate inicio = dataDoCampo(DI), fim = dataDoCampo(DF);
    // Focus goes to the field that has to be corrected: DF when DI is good, otherwise DI, also
    // when both are bad.
    if (!inicio.isValid() || !fim.isValid()) {
        vcl::MessageDlg(QStringLiteral("Data inválida."), vcl::mtWarning, vcl::mbOK);
        (inicio.isValid() ? DF : DI)->setFocus();
        return;
    }
    if (!Ajustes->Active()) Ajustes->Open();
    // SetRange gives one value per end, matched against the first index field, so DATA must come
    // first. COD_PRODUTO orders the rows within a day. Both end dates belong to the period.
    Ajustes->SetIndexFieldNames(QStringLiteral("DATA;COD_PRODUTO"));
    Ajustes->SetRange({inicio}, {fim});

    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    printers::TPrintFast& pf = *PrintFast1;
    pf.HeaderData.Title1 =
        par->IsEmpty() ? QString() : par->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    pf.HeaderData.Title2 = QStringLiteral("RELACAO DO AJUSTE DE ESTOQUE");
    // Each heading is a text and its column. The first four match the columns used in the loop;
    // the amounts start at 97 and 115, a little left of their headings at 100 and 120.
    pf.HeaderData.ColHeader1 =
        QStringLiteral("Data,0;Registro,12;Produto,25;Observação,35;Entrada,100;Saida,120");
    pf.Preview = true;
    pf.PageWidth = 132;
    pf.QtLines = 60;
    printers::ConfImpr(pf, *par);
    if (!pf.Inicia()) return;

    const QString mascara = QStringLiteral("###,##0.00");
    // Totals kept in ten-thousandths, so many small quantities add up exactly.
    rtl::Currency entradas, saidas;
    for (Ajustes->First(); !Ajustes->Eof(); Ajustes->Next()) {
        const double entrada = Ajustes->FieldByName(QStringLiteral("QT_ENTRADA")).AsFloat();
        const double saida = Ajustes->FieldByName(QStringLiteral("QT_SAIDA")).AsFloat();
        // The last argument stays false while pieces are added to the same line; the true passed
        // with the Saida amount ends it.
        pf.Imprime(
            QString(),
            Ajustes->FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy")), 0,
            false);
        pf.Imprime(QString(), QString::number(Ajustes->FieldByName(QStringLiteral("REGISTRO")).AsInteger()),
                   12, false);
        pf.Imprime(QString(), Ajustes->FieldByName(QStringLiteral("COD_PRODUTO")).AsString(), 25, false);
        pf.Imprime(QString(), Ajustes->FieldByName(QStringLiteral("OBSERV")).AsString(), 35, false);
        pf.Imprime(QString(), pf.FormataNumero(mascara, entrada), 97, false);
        pf.Imprime(QString(), pf.FormataNumero(mascara, saida), 115, true);
        // Each quantity is converted before it is added: ten rows of 0.1 give exactly 1, where
        // adding doubles gives 0.9999999999999999.
        entradas += rtl::Currency::fromDouble(entrada);
        saidas += rtl::Currency::fromDouble(saida);
    }
    // 42 signs from column 90 fill columns 90 to 131, the end of the 132-column page.
    pf.Imprime(QString(), pf.RepeteCaractere(QLatin1Char('='), 42), 90, true);
    pf.Imprime(QString(), pf.FormataNumero(mascara, entradas.toDouble()), 97, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, saidas.toDouble()), 115, true);
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
    Ajustes->CancelRange();
}

} // namespace masterdata
