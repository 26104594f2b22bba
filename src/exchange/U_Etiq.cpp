/*
 * Queues product labels and prints them two across. RadioGroup1 switches between entering a
 * product code and entering a purchase number; when the number box is left, notaExit turns that
 * purchase's items into queue entries in Table2. BitBtn1Click reads the queue through leFila,
 * prints it in pairs and then deletes the printed rows by id. The constructor opens the tables
 * this needs: tlcomp finds the purchase, tcompi gives its items, and tpro their names and prices.
 * The queue screen itself comes from the base TTelaFila.
 */
#include "U_Etiq.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TabelasTrabalho.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace exchange {

namespace {

// The shop's line at the top of each two-across label (its name and telephone), as the installation sets it.
QString cabecalhoEtiqueta() {
    // When the setting is absent this is an empty string, and the labels are printed without a
    // heading.
    return win::Settings::value(QStringLiteral("Etiquetas/Cabecalho")).toString();
}

} // namespace

// Delegates to the other constructor, so the controls all exist by the time the name, the caption
// and Label2 are changed here.
TF_Etiq::TF_Etiq(QWidget* owner) : TF_Etiq(owner, Variante{{true, true, false, 0, true}, false}) {
    setObjectName(QStringLiteral("TF_Etiq"));
    SetCaption(QStringLiteral("Etiquetas"));
    // The captions come with the first choice of a mode.
    Label2->setVisible(false);
}

TF_Etiq::TF_Etiq(QWidget* owner, const Variante& variante)
    : TTelaFila(owner, variante.fila), m_variante(variante) {
    tlcomp = new bde::Table(this);
    tlcomp->setObjectName(QStringLiteral("tlcomp"));
    tlcomp->SetTableName(QStringLiteral("Lcompras.db"));
    // By number first; the series and the supplier tell apart the purchases of one number.
    tlcomp->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC"));
    tlcomp->Open();
    dslcomp = new bde::DataSource(tlcomp, this);
    tcompi = new bde::Table(this);
    tcompi->setObjectName(QStringLiteral("tcompi"));
    tcompi->SetTableName(QStringLiteral("Compitem.db"));
    tcompi->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC;COD_PRODUTO"));
    tcompi->Open();
    tpro = new bde::Table(this);
    tpro->setObjectName(QStringLiteral("tpro"));
    tpro->SetTableName(QStringLiteral("Acadprod.DB"));
    tpro->Open();
    DBGrid1->SetColumns({{QStringLiteral("COD"), QStringLiteral("Cod"), 6},
                         {QStringLiteral("CODIGO"), QStringLiteral("Código"), 14},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 50}});
    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));

    RadioGroup1 = new reports::TRadioGroup(QStringLiteral("Seleção de Dados por:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Nota Fiscal"), QStringLiteral("Itens")}, 2);
    // Chosen before the handler is connected: RadioGroup1Click uses `nota`, which is not created
    // until further down.
    RadioGroup1->SetItemIndex(1);
    connect(RadioGroup1, &reports::TRadioGroup::clicked, this, [this] { RadioGroup1Click(); });

    nota = new vcl::TwwDBLookupComboDlg(this);
    nota->setObjectName(QStringLiteral("nota"));
    nota->SetCaption(QStringLiteral("Consulta Notas de Compra"));
    nota->SetLookupTable(tlcomp);
    nota->SetColumns({{QStringLiteral("NRO_NOTA"), QStringLiteral("Nota"), 8},
                      {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 5},
                      {QStringLiteral("COD_FORNEC"), QStringLiteral("Fornecedor"), 10},
                      {QStringLiteral("DT_EMISS"), QStringLiteral("Emissão"), 10}});
    nota->SetLookupField(QStringLiteral("NRO_NOTA"));
    nota->setVisible(false);
    nota->OnCloseUp = [this](bool escolhida) { notaCloseUp(escolhida); };
    m_campos->addWidget(nota, 0, 1);
    m_layout->insertWidget(0, RadioGroup1);
    // Places `nota` between the quantity box and the grid in the focus order, which SelectNext and
    // Tab follow.
    setTabOrder(Edit1, nota);
    setTabOrder(nota, DBGrid1);

    OnEnter(nota, [this] { notaEnter(); });
    OnKeyDown(nota, [this](int& key, Qt::KeyboardModifiers) { notaKeyDown(key); });
    OnKeyPress(nota, [this](QChar& key) { notaKeyPress(key); });
    OnExit(nota, [this] { notaExit(); });
}

TF_Etiq::~TF_Etiq() {
    // `nota` is a child widget and is destroyed after this class's part of the object is gone; the
    // callback holds `this`, so it is dropped first.
    nota->OnCloseUp = nullptr;
}

void TF_Etiq::RadioGroup1Click() {
    // Controls are shown and hidden before the focus moves at the end, because a hidden widget
    // cannot take it.
    const bool itens = RadioGroup1->ItemIndex() == 1;
    Label1->setText(itens ? QStringLiteral("Código do Produto:") : QStringLiteral("Número da Nota:"));
    Label1->setBuddy(itens ? static_cast<QWidget*>(Edit_Produto) : nota);
    Edit_Produto->setVisible(itens);
    Label2->setVisible(itens);
    Edit1->setVisible(itens);
    nota->setVisible(!itens);
    if (!itens) DBText_produto->setVisible(false);
    (itens ? static_cast<QWidget*>(Edit_Produto) : nota)->setFocus();
}

void TF_Etiq::Edit1KeyPress(QChar& key) {
    if (m_variante.fila.enterSegueOrdem) {
        TTelaFila::Edit1KeyPress(key);
        return;
    }
    // Enter goes to the entry box of the mode in use, the other one being hidden. The base class
    // decides instead when the variant asks for plain order.
    if (key != QLatin1Char('\r')) return;
    key = QChar();
    (RadioGroup1->ItemIndex() == 1 ? static_cast<QWidget*>(Edit_Produto) : nota)->setFocus();
}

void TF_Etiq::notaEnter() {
    // Entering empties the box. Since notaExit does nothing with an empty number, leaving it
    // untouched lets the focus move on.
    nota->clear();
}

void TF_Etiq::notaKeyDown(int& key) {
    // F2 turns the automatic list on, and notaCloseUp turns it off again, so it stays on only
    // until the list closes.
    if (key == Qt::Key_F2) nota->SetAutoDropDown(true);
}

void TF_Etiq::notaCloseUp(bool) {
    nota->SetAutoDropDown(false);
}

void TF_Etiq::notaKeyPress(QChar& key) {
    if (key != QLatin1Char('\r')) return;
    key = QChar();
    // Moving on is what starts the work: `nota` loses the focus and notaExit queues the purchase.
    SelectNext(nota);
}

void TF_Etiq::notaExit() {
    const QString numero = nota->text();
    if (numero.isEmpty()) return;
    bool achou = false;
    // `achou` lives outside the lambda because the message after it depends on the result.
    reports::SemFalhaSolta([&] {
        // The purchase chosen in the list stays the one; a number typed finds the first of that number.
        achou = !tlcomp->IsEmpty() && reports::TextoCampo(*tlcomp, "NRO_NOTA") == numero;
        // One value against an index of three fields matches on NRO_NOTA alone.
        if (!achou) achou = tlcomp->FindKey({numero});
        if (!achou) return;
        // The number alone may belong to several purchases, so series and supplier go into the key
        // too. Using it at both ends of the range leaves only this purchase's items.
        const QVariantList chave{tlcomp->FieldByName(QStringLiteral("NRO_NOTA")).Value(),
                                 tlcomp->FieldByName(QStringLiteral("SER_NOTA")).Value(),
                                 tlcomp->FieldByName(QStringLiteral("COD_FORNEC")).Value()};
        tcompi->SetRange(chave, chave);
        QList<ItemFila> itens;
        for (tcompi->First(); !tcompi->Eof(); tcompi->Next()) {
            ItemFila item;
            item.codigo = reports::TextoCampo(*tcompi, "COD_PRODUTO");
            // Rounded as the run-time rounds, halves to the even number: 2.5 gives 2.
            item.vezes = m_variante.umaPorItem
                             ? 1
                             : int(std::rint(tcompi->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
            // A product gone from the register queues its code with an empty name and price.
            if (tpro->FindKey({item.codigo})) {
                item.nome = reports::TextoCampo(*tpro, "NOME");
                item.preco = tpro->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat();
            }
            itens << item;
        }
        tcompi->CancelRange();
        // Queued in a single call once the items have all been read, so a failure while reading
        // leaves the queue as it was.
        EnfileiraEtiquetas(*Table2, itens, m_opcoes.codVazia, m_opcoes.comPreco);
    });
    if (!achou) vcl::MessageDlg(QStringLiteral("Nota não Existente..."), vcl::mtWarning, vcl::mbOK);
    // Focus returns to the box so that another purchase can be entered straight away.
    nota->setFocus();
    nota->selectAll();
}

// Sets the page first and then lets ConfImpr apply the installation's parameters. Without a main
// form the values set here stand alone.
void TF_Etiq::preparaImpressora(int linhas) {
    PrintFast1->PageWidth = 120;
    PrintFast1->QtLines = linhas;
    PrintFast1->Preview = true;
    PrintFast1->PageHeader = false;
    bde::Table* parametros = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (!parametros) return;
    if (!parametros->Active()) parametros->Open();
    printers::ConfImpr(*PrintFast1, *parametros);
}

void TF_Etiq::BitBtn1Click() {
    QList<Etiqueta> fila;
    // The queue is read and the printer set up before printing starts; if either fails, the method
    // ends with the queue intact. Each row of labels takes six lines, so a page of 60 holds ten
    // rows, or twenty labels.
    if (!reports::SemFalhaSolta([&] {
            fila = leFila();
            preparaImpressora(60);
        }))
        return;
    // Nothing printed, nothing taken from the queue.
    if (!PrintFast1->Inicia()) return;
    printers::TPrintFast& pf = *PrintFast1;
    const QString cabecalho = cabecalhoEtiqueta();
    pf.ImprimeCodigo(printers::Comprimido);
    QList<qint64> impressas;
    // Two across: the last row alone is printed on both sides.
    for (qsizetype i = 0; i < fila.size(); i += 2) {
        const Etiqueta& e = fila[i];
        // The index is held to the last entry: with three labels, i = 2 gives min(3, 2) = 2, and
        // `d` is the same label as `e`.
        const Etiqueta& d = fila[qMin(i + 1, fila.size() - 1)];
        impressas << e.id;
        // Compares addresses, not contents: two queued copies of one product are separate entries
        // and both ids are noted, while a label printed on both sides is noted once.
        if (&d != &e) impressas << d.id;
        pf.Imprime(printers::Negrito, cabecalho, 0, false);
        pf.Imprime(printers::Negrito, cabecalho, 37, false);
        pf.Imprime(printers::FimNegrito, QString(), 90, true);
        pf.Imprime(QString(), e.codigo, 2, false);
        // Cut to 40 characters, the name runs from column 10 to 49 and stays clear of the right
        // label at 66. The right one runs from 74 to 113, inside the page width of 120.
        pf.Imprime(QString(), e.nome.left(40), 10, false);
        pf.Imprime(QString(), d.codigo, 66, false);
        pf.Imprime(QString(), d.nome.left(40), 74, true);
        pf.Imprime(QString(), e.referencia, 2, false);
        pf.Imprime(QString(), d.referencia, 66, true);
        for (int l = 0; l < 3; ++l)
            pf.Imprime(QString(), QString(), 0, true);
    }
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
    // Deleted last, after the print job is finished, and only the ids gathered in the loop, so
    // entries that were not in `fila` stay queued.
    reports::SemFalhaSolta([&] { ApagaEtiquetasImpressas(*Table2, impressas); });
}

} // namespace exchange
