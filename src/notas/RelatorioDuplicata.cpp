/*
 * Issues duplicatas from either of two lists: a nota, which gives one form per receivable or a
 * single one for its total, or one receivable picked directly. Both buttons build a vector of
 * Forma, each holding the text to print beside the record to keep for reissue, and pass it to
 * imprimeEGrava. That method works out the words, then records and prints the forms one at a time,
 * because recording is what supplies each duplicata number. The three tables are opened in the
 * constructor and read again on activation.
 */
#include "RelatorioDuplicata.h"

#include "DuplicataTexto.h"

#include "core/Auto0000.h"
#include "core/ValorPorExtenso.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/PageControl.h"
#include "printers/printfast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace notas {

// One duplicata in its two shapes, filled from the same row so that a reissue can repeat what was
// printed. The printed half lacks its number and its words until imprimeEGrava supplies them.
struct TRelDuplicata::Forma {
    DuplicataTexto duplicata;
    LinhaReemissao reemissao;
};

namespace {

// The table comes back closed and is owned by `dono`, which deletes it; the caller opens it.
bde::Table* tabelaRelDuplicata(QObject* dono, const char* objeto, const char* tabela) {
    auto* t = new bde::Table(dono);
    t->setObjectName(QLatin1String(objeto));
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(tabela));
    return t;
}

QPushButton* botaoRelDuplicata(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Keeps Enter in a dialog from clicking a button that does not have the focus.
    b->setAutoDefault(false);
    return b;
}

QString textoRelDuplicata(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

// A nota's number as Reemissao.db keeps it: a number, or nothing when the text is none.
QVariant numeroDaNota(const QString& texto) {
    bool ok = false;
    // Text such as 001234 is kept as 1234, without its zeros; empty text or 12A gives a null value
    // and not a zero.
    const double n = rtl::StrToFloat(texto.trimmed(), &ok);
    return ok ? QVariant(n) : QVariant();
}

QVariant controleDe(const bde::Table& t) {
    const bde::Field& f = t.FieldByName(QStringLiteral("CONTROLE"));
    // A null control stays null, so it is not recorded as though it were control 0.
    return f.IsNull() ? QVariant() : QVariant(f.AsFloat());
}

} // namespace

TRelDuplicata::TRelDuplicata(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelDuplicata"));
    SetCaption(QStringLiteral("Duplicata...  Emissão"));
    SetPosition(vcl::poMainFormCenter);
    // Runs before Reemissao is opened further down; keep it first.
    DeclaraReemissao();

    wwtbl_venddevol = tabelaRelDuplicata(this, "wwtbl_venddevol", "VENDDEVO.DB");
    wwsrc_venddevol = new bde::DataSource(wwtbl_venddevol, this);
    wwTable1 = tabelaRelDuplicata(this, "wwTable1", "CTARECEB.DB");
    wwDataSource1 = new bde::DataSource(wwTable1, this);
    Reemissao = tabelaRelDuplicata(this, "Reemissao", "Reemissao.db");
    // Open from the start: the nota screens refresh the receivables of a screen they never show.
    wwtbl_venddevol->Open();
    wwTable1->Open();
    Reemissao->Open();

    // Sets the three pointers that imprimeEGrava dereferences, so it has to run before any
    // printing.
    CriaComponentesDuplicata(this, ValorPorExtenso1, Label1, PF1);

    PageControl1 = new vcl::TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    (new QVBoxLayout(PageControl1->AddPage(QStringLiteral("Vendas/Devoluções"))))->addWidget(paginaVendas());
    (new QVBoxLayout(PageControl1->AddPage(QStringLiteral("Contas a Receber"))))->addWidget(paginaReceber());
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(PageControl1);
    PageControl1->SetActivePage(0);
}

TRelDuplicata::~TRelDuplicata() = default;

// Builds the nota page and returns it without a parent; the constructor's layout adopts it. The
// data sources must exist by now, since the combo, the search and the grid are all tied to the
// same one, which makes the row found by the search the row that is printed.
QWidget* TRelDuplicata::paginaVendas() {
    auto* pagina = new QWidget;
    wwKeyCombo1 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Selecione a Ordem para pesquisa"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CONTROLE"));
    wwKeyCombo1->SetDataSource(wwsrc_venddevol);
    wwIncrementalSearch1 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    wwIncrementalSearch1->SetCharCase(vcl::ecUpperCase);
    wwIncrementalSearch1->SetDataSource(wwsrc_venddevol);
    // A new order is chosen in order to search by it, so the focus goes straight to the search
    // field.
    wwKeyCombo1->OnChange = [this] { wwIncrementalSearch1->setFocus(); };

    wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{QStringLiteral("CONTROLE"), QStringLiteral("Controle"), 8},
                           {QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 11},
                           {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 5},
                           {QStringLiteral("DT_EMISS"), QStringLiteral("Emissão"), 12},
                           {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 9},
                           {QStringLiteral("CFOP"), QStringLiteral("Cod.Fiscal"), 10},
                           {QStringLiteral("NOME_CLI"), QStringLiteral("Nome"), 30},
                           {QStringLiteral("FPAGTO"), QStringLiteral("Forma Pagto"), 13},
                           {QStringLiteral("TOT_NOTA"), QStringLiteral("Total"), 12}});
    wwDBGrid1->SetColumnDisplayFormat(QStringLiteral("TOT_NOTA"), QStringLiteral("###,##0.00"));
    wwDBGrid1->SetDataSource(wwsrc_venddevol);
    // The frame sizes a child window by what it holds: the grid asks for its columns' width.
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 135, 280);

    CheckBox1 = new QCheckBox(QStringLiteral(" Negrito"), pagina);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = botaoRelDuplicata(pagina, "BitBtn1", QStringLiteral("Imprime"));
    // Stays off until Enter confirms a search in the handler below; nothing on this page turns it
    // off again, so BitBtn1Click checks the row for itself.
    BitBtn1->setEnabled(false);
    BitBtn2 = botaoRelDuplicata(pagina, "BitBtn2", QStringLiteral("Cancela"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });
    OnKeyDown(wwIncrementalSearch1, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Zeroing the key marks it as handled, so Enter does not act a second time after the focus
        // has moved to the button.
        key = 0;
        BitBtn1->setEnabled(true);
        BitBtn1->setFocus();
    });

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), pagina);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), pagina);
    lConsulta->setBuddy(wwIncrementalSearch1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lOrdem);
    topo->addWidget(wwKeyCombo1, 1);
    topo->addSpacing(12);
    topo->addWidget(lConsulta);
    topo->addWidget(wwIncrementalSearch1, 2);
    auto* base = new QHBoxLayout;
    base->addWidget(CheckBox1);
    base->addStretch();
    base->addWidget(BitBtn1);
    base->addWidget(BitBtn2);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(base);
    return pagina;
}

// The receivables page, built like the nota page on the other data source. It has no bold option,
// so BitBtn3Click passes false for it.
QWidget* TRelDuplicata::paginaReceber() {
    auto* pagina = new QWidget;
    wwKeyCombo2 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo2->setObjectName(QStringLiteral("wwKeyCombo2"));
    wwKeyCombo2->setToolTip(QStringLiteral("Selecione a Ordem para pesquisa"));
    wwKeyCombo2->SetPrimaryCaption(QStringLiteral("CONTROLE"));
    wwKeyCombo2->SetDataSource(wwDataSource1);
    wwIncrementalSearch2 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrementalSearch2->setObjectName(QStringLiteral("wwIncrementalSearch2"));
    wwIncrementalSearch2->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    wwIncrementalSearch2->SetCharCase(vcl::ecUpperCase);
    wwIncrementalSearch2->SetDataSource(wwDataSource1);
    wwKeyCombo2->OnChange = [this] { wwIncrementalSearch2->setFocus(); };

    wwDBGrid2 = new vcl::TwwDBGrid(pagina);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    wwDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid2->SetColumns({{QStringLiteral("CONTROLE"), QStringLiteral("Controle"), 8},
                           {QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 11},
                           {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 5},
                           {QStringLiteral("DAT_NOTA"), QStringLiteral("Data Nota"), 12},
                           {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 12},
                           {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 9},
                           {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 12},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12}});
    wwDBGrid2->SetColumnDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("###,##0.00"));
    wwDBGrid2->SetDataSource(wwDataSource1);
    wwDBGrid2->setMinimumSize(wwDBGrid2->fontMetrics().averageCharWidth() * 135, 280);

    BitBtn3 = botaoRelDuplicata(pagina, "BitBtn3", QStringLiteral("Imprime"));
    // Enabled by Enter in this page's own search; the two pages do not share the state of their
    // buttons.
    BitBtn3->setEnabled(false);
    BitBtn4 = botaoRelDuplicata(pagina, "BitBtn4", QStringLiteral("Cancela"));
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Close(); });
    OnKeyDown(wwIncrementalSearch2, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Consumed as on the nota page, so that the same Enter does not also press the button just
        // focused.
        key = 0;
        BitBtn3->setEnabled(true);
        BitBtn3->setFocus();
    });

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), pagina);
    lOrdem->setBuddy(wwKeyCombo2);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), pagina);
    lConsulta->setBuddy(wwIncrementalSearch2);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lOrdem);
    topo->addWidget(wwKeyCombo2, 1);
    topo->addSpacing(12);
    topo->addWidget(lConsulta);
    topo->addWidget(wwIncrementalSearch2, 2);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BitBtn3);
    base->addWidget(BitBtn4);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(topo);
    v->addWidget(wwDBGrid2, 1);
    v->addLayout(base);
    return pagina;
}

void TRelDuplicata::FormActivate() {
    // Puts the receivables back in the table's default order at each activation, whatever order
    // was set on it before.
    wwTable1->SetIndexName(QString()); // "Controle": the receivables of a sale together, by document
    wwTable1->Refresh();
    wwtbl_venddevol->Refresh();
}

void TRelDuplicata::FormClose(vcl::TCloseAction& action) {
    // Each command makes a new screen; the reissue screen keeps no hold on this one.
    action = vcl::caFree;
}

// Turns the current nota into its forms. Only values read here go into them, so nothing in the
// list being printed depends on where the visible tables stand afterwards.
void TRelDuplicata::BitBtn1Click() {
    bde::Table& nota = *wwtbl_venddevol;
    if (!nota.Active() || nota.IsEmpty()) return;
    // The nota's number is both printed and used to find the receivables, so a nota without one,
    // or with blanks only, is refused before anything is built.
    if (textoRelDuplicata(nota, "NRO_NOTA").trimmed().isEmpty()) {
        vcl::MessageDlg(
            QStringLiteral("        NOTA FISCAL NÃO GERADA !!!\nEmita Nota Fiscal em Vendas/Devoluções."),
            vcl::mtWarning, vcl::mbOK);
        return;
    }
    wwTable1->Refresh();
    wwTable1->First();

    const QString numero = textoRelDuplicata(nota, "NRO_NOTA");
    const QString cliente = textoRelDuplicata(nota, "COD_CLIENTE");
    const QString nome = textoRelDuplicata(nota, "NOME_CLI");
    const QString emissao = textoRelDuplicata(nota, "DT_EMISS");
    std::vector<Forma> formas;
    // Fills what both branches record alike, from the nota: number, client, control and issue
    // date. The value and the due date differ between the branches and are set by each of them.
    const auto daNota = [&](LinhaReemissao& l) {
        l.numero = numeroDaNota(numero);
        l.cliente = cliente;
        l.desCliente = nome;
        l.controle = controleDe(nota);
        l.emissao = emissao;
    };
    // A payment form on the nota means its receivables are looked up; a blank one gives a single
    // duplicata for the whole total, due on the day of issue.
    if (!textoRelDuplicata(nota, "FPAGTO").trimmed().isEmpty()) {
        // One form per receivable of the nota, by its number and series, in control order.
        bde::Table receber;
        receber.SetDatabaseName(QStringLiteral("KALMIRO"));
        receber.SetTableName(QStringLiteral("CTARECEB.DB"));
        receber.SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;CONTROLE;DOCUMENTO"));
        receber.Open();
        const QString serie = textoRelDuplicata(nota, "SER_NOTA");
        // Limits only the first two of the four index fields, so every receivable with this number
        // and series is in range, whatever its control and document. Three receivables of 100.00
        // give three forms of 100.00 each, and none gives an empty list.
        receber.SetRange({numero, serie}, {numero, serie});
        for (receber.First(); !receber.Eof(); receber.Next()) {
            Forma f;
            const double valor = receber.FieldByName(QStringLiteral("VALOR")).AsFloat();
            // Filled by position, so the order must follow the fields of DuplicataTexto. The 0 is
            // the duplicata number and the last braces are the words, both written later by
            // imprimeEGrava. The value goes in twice, as the invoice's and as the duplicata's.
            f.duplicata = {VarianteDuplicata::A,
                           textoRelDuplicata(receber, "DAT_NOTA"),
                           valor,
                           numero,
                           valor,
                           0,
                           textoRelDuplicata(receber, "VENCTO"),
                           cliente,
                           nome,
                           {}};
            f.reemissao.valor = valor;
            f.reemissao.vencimento = textoRelDuplicata(receber, "VENCTO");
            daNota(f.reemissao);
            formas.push_back(std::move(f));
        }
    } else {
        Forma f;
        const double total = nota.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
        // Variant B marks the duplicata made from the nota itself; the issue date is passed twice,
        // the second time as the due date.
        f.duplicata = {VarianteDuplicata::B, emissao, total, numero, total, 0, emissao, cliente, nome, {}};
        f.reemissao.valor = total;
        f.reemissao.vencimento = emissao;
        daNota(f.reemissao);
        formas.push_back(std::move(f));
    }
    imprimeEGrava(formas, CheckBox1->isChecked());
    // Reads the receivables again and returns to the first row, so the other page does not keep
    // the position it had before printing.
    wwTable1->Refresh();
    wwTable1->First();
}

// Issues one duplicata for the current receivable without consulting the nota: all its data come
// from the row itself.
void TRelDuplicata::BitBtn3Click() {
    bde::Table& r = *wwTable1;
    if (!r.Active() || r.IsEmpty()) return;
    Forma f;
    const double valor = r.FieldByName(QStringLiteral("VALOR")).AsFloat();
    const QString vencimento = textoRelDuplicata(r, "VENCTO");
    const QString emissao = textoRelDuplicata(r, "DAT_NOTA");
    const QString cliente = textoRelDuplicata(r, "COD_CLIENTE");
    const QString nome = textoRelDuplicata(r, "NOM_CLIENTE");
    // Here the invoice number printed is the receivable's DOCUMENTO, while the record further down
    // keeps NRO_NOTA as its number.
    f.duplicata = {VarianteDuplicata::C,
                   emissao,
                   valor,
                   textoRelDuplicata(r, "DOCUMENTO"),
                   valor,
                   0,
                   vencimento,
                   cliente,
                   nome,
                   {}};
    f.reemissao.valor = valor;
    f.reemissao.vencimento = vencimento;
    f.reemissao.numero = numeroDaNota(textoRelDuplicata(r, "NRO_NOTA"));
    f.reemissao.cliente = cliente;
    f.reemissao.desCliente = nome;
    // The control is the receivable's own; forms made on the nota page record the nota's.
    f.reemissao.controle = controleDe(r);
    f.reemissao.emissao = emissao;
    std::vector<Forma> formas;
    formas.push_back(std::move(f));
    // Goes through the same routine as a list of one, so numbering, recording and messages are the
    // same for both pages.
    imprimeEGrava(formas, false);
}

// Works in stages, so that a failure costs as little as possible: the words for all forms, then
// the check of the counter, then the preview, and only then a number for each form just before it
// is printed. The forms are changed in place, each receiving its words and its number.
void TRelDuplicata::imprimeEGrava(std::vector<Forma>& formas, bool negrito) {
    // The words first: a value they refuse stops the run before anything prints or is numbered.
    try {
        for (Forma& f : formas)
            f.duplicata.extenso = ExtensoDuplicata(*ValorPorExtenso1, *Label1, f.duplicata.valorDuplicata);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // Asked before the preview is started, so a missing counter leaves no empty report behind. An
    // empty list needs no number and skips the question.
    if (!formas.empty() && ProxS2Vazio()) {
        vcl::MessageDlg(QString::fromUtf8(kMensagemProxS2), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // When the report does not start, no number has been taken and no record written.
    if (!IniciaDuplicatas(*PF1, Caption())) return;
    bool primeira = true;
    for (Forma& f : formas) {
        try {
            // Must come before the printing: it writes the number taken into the form, which would
            // otherwise go out with 0. It can still refuse after the earlier check, and then the
            // run stops at this form.
            if (!GravaDuplicata(f.reemissao, &f.duplicata.numeroDuplicata)) {
                vcl::MessageDlg(QString::fromUtf8(kMensagemProxS2), vcl::mtWarning, vcl::mbOK);
                break;
            }
        } catch (const bde::EDatabaseError& e) {
            // Nothing of this duplicata was kept; the ones before it are in the preview.
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            // Leaves the loop but not the method: if the third of four fails, the first two are
            // recorded and printed, the last two are neither, and the report is still closed
            // below.
            break;
        }
        // `primeira` is true only for the first form printed, which lets the printing tell it from
        // those that follow in the same report.
        ImprimeDuplicata(*PF1, f.duplicata, negrito, primeira);
        primeira = false;
    }
    // Reached after a break too: the table shows the records just written, and the report that was
    // started is always brought to its end.
    Reemissao->Refresh();
    EncerraDuplicatas(*PF1);
}

} // namespace notas
