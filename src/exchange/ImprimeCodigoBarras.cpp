/*
 * Lets the user pick one product in a grid and prints a sheet of labels with its barcode, name and
 * price. The grid, the order combo and the incremental search share one data source on one product
 * table, so the table's current row is the chosen product. A cursor move puts that row's code into
 * the barcode component, whose change handler passes the new picture to the preview and to the
 * sheet. Name and price reach the sheet only at print time, in Button1Click, which needs the sheet
 * that FormCreate builds.
 */
#include "ImprimeCodigoBarras.h"

#include "CodigoBarras.h"
#include "DBarcode.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

TFImprimeCod::TFImprimeCod(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFImprimeCod"));
    SetCaption(QStringLiteral("Impressão de Código de Barras"));
    SetFormStyle(vcl::fsMDIChild);

    wwtbl_produto = new bde::Table(this);
    wwtbl_produto->setObjectName(QStringLiteral("wwtbl_produto"));
    wwtbl_produto->SetTableName(QStringLiteral("ACADPROD.DB"));
    // The handlers below read CODIGO, NOME and PRECO_VEND by name, so these three have to stay in
    // the list.
    wwtbl_produto->SetFieldList({"CODIGO",      "NOME",        "GRUPO",        "FORNECEDOR",  "UNIDADE",
                                 "PRECO_CUST",  "PRECO_VEND",  "PRECO_VEND2",  "PRECO_VEND3", "CUSTO_MINI",
                                 "EST_MINIMO",  "LOCALIZACAO", "MARGEM_LUCRO", "PERC_COMIS",  "PESO_BRUTO",
                                 "PESO_LIQUI",  "REF_TECNICA", "REFERENCIA",   "SALDO_ATU",   "SALDO_INI",
                                 "ULTM_COMPRA", "ULTM_VENDA",  "MESES_GRNT"});
    wwtbl_produto->Open();
    wwDataSource1 = new bde::DataSource(wwtbl_produto, this);

    DuckBarcode = new TDuckBarcode(this);
    DuckBarcode->setObjectName(QStringLiteral("DuckBarcode"));
    DuckBarcode->SetStyle(bsCode128A);
    DuckBarcode->SetHeightMM(28);
    DuckBarcode->SetBarWidthMM(0.4);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(12);
    DuckBarcode->SetFont(fonte);
    // DuckBarcodeChange writes to Image, which is created further down, so nothing between here
    // and there may change the barcode.
    DuckBarcode->OnChange = [this](QObject* sender) { DuckBarcodeChange(sender); };

    auto* selecione = new QLabel(QStringLiteral("Selecione o Produto:"), this);
    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Seleciona a Ordem da pesquisa"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CODIGO"));
    wwKeyCombo1->SetDataSource(wwDataSource1);
    wwIncrS1 = new vcl::TwwIncrementalSearch(this);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(QStringLiteral("Digite algo para pesquisar"));
    wwIncrS1->SetDataSource(wwDataSource1);
    // A new order repeats the search at once and puts the focus back in the search box, where
    // typing can go on.
    wwKeyCombo1->OnChange = [this] {
        wwIncrS1->Search();
        wwIncrS1->setFocus();
    };

    DBGrid1 = new vcl::TwwDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 14},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 44}});
    DBGrid1->SetDataSource(wwDataSource1);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    // The barcode follows the product wherever the cursor goes (keys, order, search, click), so that the
    // sheet never pairs one product's barcode with another's name and price.
    connect(wwDataSource1, &bde::DataSource::dataSetScrolled, this, [this] { mostraCodigo(); });

    auto* visualizacao = new QLabel(QStringLiteral("Visualização do Código"), this);
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setMinimumHeight(150);
    Image = new QLabel(painel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    auto* vPainel = new QVBoxLayout(painel);
    vPainel->addWidget(Image);

    Button1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button2 = new QPushButton(QStringLiteral("Voltar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), this);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), this);
    lConsulta->setBuddy(wwIncrS1);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(lOrdem);
    pesquisa->addWidget(wwKeyCombo1, 1);
    pesquisa->addWidget(lConsulta);
    pesquisa->addWidget(wwIncrS1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(selecione);
    v->addLayout(pesquisa);
    v->addWidget(DBGrid1, 1);
    v->addWidget(visualizacao);
    v->addWidget(painel);
    v->addLayout(botoes);
    setTabOrder(wwKeyCombo1, wwIncrS1);
    setTabOrder(wwIncrS1, DBGrid1);
    setTabOrder(DBGrid1, Button1);
    setTabOrder(Button1, Button2);
    setMinimumSize(640, 520);
}

// QWidget deletes the child objects after this body has run, when the members of this class are
// already gone. Both ways back into its handlers are therefore cut first: the function held by the
// barcode and the signals of the data source.
TFImprimeCod::~TFImprimeCod() {
    // The table goes with the screen: nothing redraws a barcode for a screen being freed.
    DuckBarcode->OnChange = nullptr;
    disconnect(wwDataSource1, nullptr, this, nullptr);
}

void TFImprimeCod::FormCreate() {
    // The sheet works on this screen's own product table, not on a second cursor, which is why
    // Button1Click has to guard the current row around the preview.
    Form2 = new TForm2(this, wwtbl_produto);
}

void TFImprimeCod::FormShow() {
    PlaceTopCentered();
}

void TFImprimeCod::FormActivate() {
    // The table was opened before dataSetScrolled was connected, so the first row's code is set
    // here and not by a cursor move.
    mostraCodigo();
}

void TFImprimeCod::DBGrid1CellClick() {
    mostraCodigo();
}

void TFImprimeCod::mostraCodigo() {
    // A closed table has no current row to read; the barcode then keeps its last text.
    if (!wwtbl_produto->Active()) return;
    DuckBarcode->SetText(wwtbl_produto->FieldByName(QStringLiteral("CODIGO")).AsString());
}

void TFImprimeCod::DuckBarcodeChange(QObject*) {
    // One picture serves the preview and the fifteen labels: each keeps its own copy.
    const QImage figura = DuckBarcode->GetBitmap();
    Image->setPixmap(QPixmap::fromImage(figura));
    // The sheet exists only from FormCreate on. A change before that reaches the preview alone.
    if (!Form2) return;
    for (report::TQRControl* f : Form2->F)
        f->Picture = figura;
}

void TFImprimeCod::Button1Click() {
    // Name and price are read before the layout can move the cursor. The barcode needs no step
    // here, because DuckBarcodeChange has already put it in the sheet.
    const QString nome = wwtbl_produto->FieldByName(QStringLiteral("NOME")).AsString();
    // The part "0.00" keeps at least one integer digit and two decimals, so a price of 0.5 still
    // prints with its leading zero and its cents.
    const QString preco = rtl::FormatFloat(
        QStringLiteral("###,###,##0.00"), wwtbl_produto->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat());
    for (int n = 0; n < TForm2::Blocos; ++n) {
        Form2->Nome[n]->Caption = nome;
        Form2->Preco[n]->Caption = preco;
    }
    // Laying the sheet out walks the table: the list and the barcode stay on the chosen product.
    const qint64 escolhido = wwtbl_produto->IsEmpty() ? 0 : wwtbl_produto->CurrentRow().id;
    wwtbl_produto->DisableControls();
    auto volta = [this, escolhido] {
        // The row is restored before the controls are enabled, so that the grid resumes on the
        // chosen product and not where the layout left the cursor.
        if (escolhido) wwtbl_produto->GotoRowId(escolhido);
        wwtbl_produto->EnableControls();
    };
    // Both ways out run volta, since a DisableControls without its EnableControls would leave the
    // grid frozen. An exception from the preview still goes on to the caller.
    try {
        Form2->QRCodigo->Preview(this);
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TFImprimeCod::Button2Click() {
    Close();
}

void TFImprimeCod::FormClose(vcl::TCloseAction& action) {
    // Closing frees the screen instead of hiding it; its table, barcode and sheet go with it.
    action = vcl::caFree;
}

} // namespace exchange
