/*
 * Keeps a list of picked customers in a table and prints it as labels, two to a row, on a
 * dot-matrix printer. A double click in the browse grid, or Enter in the search box, adds the
 * current customer to the Impressao table; the second grid shows that table and deletes from it.
 * The chosen mode selects a Modelo of print columns, and imprime does the rest: it first reads the
 * label texts into memory, then opens the printer and writes them in pairs.
 */
#include "RelatorioEtiquetas.h"

#include "FilaEtiquetas.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TabelasTrabalho.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

// Where a layout prints: the left label's name (and its other lines) and postal text; the right label
// the same, `direita` columns further. The badge shows the contact and no district or postal code.
struct TFEtiquetas::Modelo {
    int nome;
    int postal;
    int direita;
    bool cracha;
};

namespace {

// The texts of one label, read in full before printing starts. A default one has only empty texts
// and serves as the blank label.
struct RotuloCliente {
    QString nome, segunda, terceira, cidade, postal;
};

} // namespace

TFEtiquetas::TFEtiquetas(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFEtiquetas"));
    SetCaption(QStringLiteral("Etiquetas de Clientes"));
    SetPosition(vcl::poScreenCenter);

    Clientes = new bde::Table(this);
    Clientes->setObjectName(QStringLiteral("Clientes"));
    Clientes->SetTableName(QStringLiteral("Acadclie.DB"));
    Clientes->Open();
    DataSource1 = new bde::DataSource(Clientes, this);
    // No index is named, so FindKey in imprime searches by the table's primary key. It has no data
    // source either, and its moves redraw no grid.
    m_cliente = new bde::Table(this);
    m_cliente->SetTableName(QStringLiteral("Acadclie.DB"));
    m_cliente->Open();
    Impressao = new bde::Table(this);
    Impressao->setObjectName(QStringLiteral("Impressao"));
    Impressao->SetTableName(QStringLiteral("Impressao.db"));
    Impressao->Open();
    DataSource2 = new bde::DataSource(Impressao, this);
    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));

    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetDataSource(DataSource1);
    wwDBGrid1->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 7},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 28},
                           {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 15},
                           {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 8}});
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("PrimaryKey"));
    wwKeyCombo1->SetDataSource(DataSource1);
    wwIncrementalSearch1 = new vcl::TwwIncrementalSearch(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->SetDataSource(DataSource1);
    OnKeyPress(wwIncrementalSearch1, [this](QChar& key) { wwIncrementalSearch1KeyPress(key); });

    wwDBGrid2 = new vcl::TwwDBGrid(this);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    wwDBGrid2->SetDataSource(DataSource2);
    wwDBGrid2->SetColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 34}});
    wwDBGrid2->OnDblClick = [this] { wwDBGrid2DblClick(); };
    Button1 = new QPushButton(QStringLiteral("Excluir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Excluir Todos"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    RadioGroup1 = new reports::TRadioGroup(QStringLiteral("Modo de Impressão"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // BBtn_gerarClick switches on the position in this list, so a new or moved item needs its case
    // changed too.
    RadioGroup1->SetItems({QStringLiteral("Texto 1"), QStringLiteral("Texto 2"), QStringLiteral("Cracha")},
                          3);
    RadioGroup1->SetItemIndex(0);
    BBtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    BBtn_gerar->setObjectName(QStringLiteral("BBtn_gerar"));
    BBtn_gerar->setAutoDefault(false);
    connect(BBtn_gerar, &QPushButton::clicked, this, [this] { BBtn_gerarClick(); });

    auto* busca = new QHBoxLayout;
    auto* ordem = new QLabel(QStringLiteral("Ordem"), this);
    ordem->setBuddy(wwKeyCombo1);
    auto* rotuloBusca = new QLabel(QStringLiteral("Busca"), this);
    rotuloBusca->setBuddy(wwIncrementalSearch1);
    busca->addWidget(ordem);
    busca->addWidget(wwKeyCombo1, 1);
    busca->addWidget(rotuloBusca);
    busca->addWidget(wwIncrementalSearch1, 2);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(busca);
    esquerda->addWidget(wwDBGrid1, 1);

    auto* selecionados = new QGroupBox(QStringLiteral("Clientes Selecionados"), this);
    auto* direita = new QVBoxLayout(selecionados);
    direita->addWidget(wwDBGrid2, 1);
    auto* exclusao = new QHBoxLayout;
    exclusao->addWidget(Button1);
    exclusao->addWidget(Button2);
    direita->addLayout(exclusao);

    auto* listas = new QHBoxLayout;
    listas->addLayout(esquerda, 3);
    listas->addWidget(selecionados, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(RadioGroup1);
    rodape->addStretch();
    rodape->addWidget(BBtn_gerar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listas, 1);
    layout->addLayout(rodape);
    setTabOrder(wwKeyCombo1, wwIncrementalSearch1);
    setTabOrder(wwIncrementalSearch1, wwDBGrid1);
    setTabOrder(wwDBGrid1, wwDBGrid2);
    setTabOrder(wwDBGrid2, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, RadioGroup1);
    setTabOrder(RadioGroup1, BBtn_gerar);
    resize(940, 520);
}

TFEtiquetas::~TFEtiquetas() = default;

void TFEtiquetas::wwDBGrid1DblClick() {
    reports::SemFalhaSolta([this] {
        if (Clientes->IsEmpty()) return;
        const QString codigo = Clientes->FieldByName(QStringLiteral("CODIGO")).AsString();
        bool numero = false;
        // The register keeps the code as text, the pick list as a number: "000123" is stored as
        // 123, and imprime pads it back to six digits. An empty code or one with letters fails the
        // conversion and is refused with a message.
        const qint64 valor = codigo.trimmed().toLongLong(&numero);
        if (!numero) {
            vcl::MessageDlg(
                QStringLiteral("O código '%1' não é um número: o cliente não entra na lista.").arg(codigo),
                vcl::mtWarning, vcl::mbOK);
            return;
        }
        reports::IncluiNaLista(*Impressao, double(valor), reports::TextoCampo(*Clientes, "NOME"));
    });
}

void TFEtiquetas::wwIncrementalSearch1KeyPress(QChar& key) {
    if (key != QLatin1Char('\r')) return;
    // The cleared key uses up the Enter, so that it is not also handled as typed text.
    key = QChar();
    wwDBGrid1DblClick();
}

void TFEtiquetas::wwDBGrid2DblClick() {
    Button1Click();
}

void TFEtiquetas::Button1Click() {
    reports::SemFalhaSolta([this] {
        // Delete needs a current row, and an empty list has none.
        if (!Impressao->IsEmpty()) Impressao->Delete();
    });
}

void TFEtiquetas::Button2Click() {
    reports::SemFalhaSolta([this] {
        Impressao->EmptyTable();
        // The refresh makes the grid of picked customers show the emptied table.
        Impressao->Refresh();
    });
}

void TFEtiquetas::BBtn_gerarClick() {
    // The cases follow the order of the radio items; an index outside them, as when nothing is
    // selected, prints nothing.
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        Rel();
        break;
    case 1:
        Rel1();
        break;
    case 2:
        Rel2();
        break;
    default:
        break;
    }
}

void TFEtiquetas::Rel() {
    // The right label starts 60 columns after the left one: names at columns 4 and 64, postal
    // texts at 34 and 94, within the page width of 120.
    imprime({4, 34, 60, false});
}

void TFEtiquetas::Rel1() {
    // A tighter layout: names at columns 2 and 50, postal texts at 27 and 75.
    imprime({2, 27, 48, false});
}

void TFEtiquetas::Rel2() {
    // The columns are those of Rel; only the badge flag differs, and it changes which fields are
    // read, not where they print.
    imprime({4, 34, 60, true});
}

void TFEtiquetas::imprime(const Modelo& modelo) {
    // The labels first: a customer gone from the register, and the missing right label of the last row,
    // print empty.
    QList<RotuloCliente> rotulos;
    // Set as the last step of the reading, so a failure on the way leaves it false and nothing
    // prints from a half-read list.
    bool lido = false;
    reports::SemFalhaSolta([&] {
        // The guard lives until the lambda ends, also when an exception leaves it, and so covers
        // both the walk and the return to the user's row.
        const ControlesParados parados(*Impressao);
        // Zero stands for an empty list, which has no row to go back to.
        const qint64 atual = Impressao->IsEmpty() ? 0 : Impressao->CurrentRow().id;
        for (Impressao->First(); !Impressao->Eof(); Impressao->Next()) {
            const qint64 numero = qint64(Impressao->FieldByName(QStringLiteral("Codigo")).AsFloat());
            RotuloCliente r;
            // The number gets its leading zeros back to match the key: 123 is looked up as
            // "000123". A number of more than six digits is left as it is.
            if (m_cliente->FindKey({QString::number(numero).rightJustified(6, QLatin1Char('0'))})) {
                const auto campo = [this](const char* nome) { return reports::TextoCampo(*m_cliente, nome); };
                r.nome = campo("NOME");
                r.segunda = modelo.cracha ? campo("CONTATO") : campo("ENDERECO");
                r.terceira = modelo.cracha ? QString() : campo("BAIRRO");
                // The slash is added for a customer who is found even if both fields are empty,
                // and so is " CEP:" on the postal labels.
                r.cidade = campo("CIDADE") + QLatin1Char('/') + campo("UF");
                r.postal = modelo.cracha ? QString() : QStringLiteral(" CEP:") + campo("CEP");
            }
            // Appended whether or not the customer was found, so each row of the list keeps its
            // place on the sheet.
            rotulos << r;
        }
        if (atual) Impressao->GotoRowId(atual);
        lido = true;
    });
    if (!lido) return;
    printers::TPrintFast& pf = *PrintFast1;
    pf.PageWidth = 120;
    pf.QtLines = 60;
    pf.Preview = true;
    pf.PageHeader = false;
    // This screen's printer is fixed, whatever the parameters say.
    pf.PrinterName = printers::pfEpson9pinos;
    pf.PrinterPort = QStringLiteral("LPT1");
    // When the printer does not start, the method ends before any control code or text is sent.
    if (!pf.Inicia()) return;
    // Such a printer stays in condensed type until told otherwise, so the matching FimComprimido
    // has to be sent before Finaliza.
    pf.ImprimeCodigo(printers::Comprimido);
    const int c = modelo.nome, p = modelo.postal, d = modelo.direita;
    // Each turn prints one row of two labels in six lines, four of text and two blank, so a page
    // of 60 lines holds ten rows, or twenty labels.
    for (qsizetype i = 0; i < rotulos.size(); i += 2) {
        const RotuloCliente& e = rotulos[i];
        const RotuloCliente vazia;
        // With three labels the second turn has i = 2 and no index 3, so r refers to vazia. It is
        // a reference, so vazia has to be declared before it and live through the whole turn.
        const RotuloCliente& r = i + 1 < rotulos.size() ? rotulos[i + 1] : vazia;
        // The last argument ends the line when true: the left text leaves the line open and the
        // right text closes it.
        pf.Imprime(QString(), e.nome, c, false);
        pf.Imprime(QString(), r.nome, c + d, true);
        pf.Imprime(QString(), e.segunda, c, false);
        pf.Imprime(QString(), r.segunda, c + d, true);
        pf.Imprime(QString(), e.terceira, c, false);
        pf.Imprime(QString(), r.terceira, c + d, true);
        // This line takes four texts in rising columns, 4, 34, 64 and 94 in the layout of Rel, and
        // only the last one ends it.
        pf.Imprime(QString(), e.cidade, c, false);
        pf.Imprime(QString(), e.postal, p, false);
        pf.Imprime(QString(), r.cidade, c + d, false);
        pf.Imprime(QString(), r.postal, p + d, true);
        // Two blank lines bring the row to its six lines. A change in this number moves all the
        // following labels against the paper.
        pf.Imprime(QString(), QString(), 0, true);
        pf.Imprime(QString(), QString(), 0, true);
    }
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.Finaliza();
}

} // namespace exchange
