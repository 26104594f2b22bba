/*
 * Lets the user copy suppliers from the register into a work list and prints, for the suppliers on
 * that list, the sale items of a period with their totals. The two grids show the register and the
 * list through data sources, so the current record of each table is what the ">" and "<" buttons
 * act on. Printing reads the period, opens the item query once and hands over to relatorio(),
 * which rescans that one result for each supplier listed. The query must therefore be open before
 * relatorio() runs, and the constructor must have created the printer and the header tables.
 */
#include "RelatorioVendasFornecedor.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

namespace {
const QString kMascaraQtdForn = QStringLiteral("####0.00");
}

// Registers the layout of the list under kListaFornecedores. Codigo is a number here, while the
// product register's supplier is compared as text, so relatorio() turns it back into padded text.
void DeclaraListaFornecedores() {
    using enum bde::FieldType;
    // No key: the suppliers print in the order they were chosen.
    bde::Session::instance().declare(
        {kListaFornecedores,
         {{QStringLiteral("Codigo"), Number}, {QStringLiteral("Nome"), Alpha, 40}},
         {},
         {}});
}

TRelVendaForn::TRelVendaForn(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelVendaForn"));
    SetCaption(QStringLiteral("Relatório de Vendas por Fornecedor"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);

    wwtbl_fornecedores = new bde::Table(this);
    wwtbl_fornecedores->SetTableName(QStringLiteral("ACADFORN.DB"));
    wwtbl_fornecedores->Open();
    wwsrc_fornecedores = new bde::DataSource(wwtbl_fornecedores, this);
    // The layout is declared before TabelaTrabalho asks for the table of that name.
    DeclaraListaFornecedores();
    Impressao = TabelaTrabalho(this, kListaFornecedores);
    wwsrc_impressao = new bde::DataSource(Impressao, this);

    auto* layout = new QVBoxLayout(this);
    auto* grades = new QGridLayout;
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetDataSource(wwsrc_fornecedores);
    wwDBGrid1->SetColumns({vcl::GridColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 7),
                           vcl::GridColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), 38)});
    // Wide enough for their columns, so neither list scrolls sideways.
    wwDBGrid1->setMinimumWidth(410);
    grades->addWidget(wwDBGrid1, 0, 0);

    auto* botoes = new QVBoxLayout;
    botoes->addStretch();
    // Adds the button to the column as it creates it, so the order of the four calls is the order
    // on screen; the stretches before and after keep the group centred between the grids.
    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setFixedWidth(40);
        botoes->addWidget(b);
        return b;
    };
    BtnInclui = botao(QStringLiteral(">"), "BtnInclui");
    BtnIncluiTodos = botao(QStringLiteral(">>"), "BtnIncluiTodos");
    BtnExclui = botao(QStringLiteral("<"), "BtnExclui");
    BtnExcluiTodos = botao(QStringLiteral("<<"), "BtnExcluiTodos");
    botoes->addStretch();
    grades->addLayout(botoes, 0, 1);

    wwDBGrid2 = new vcl::TwwDBGrid(this);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    wwDBGrid2->SetDataSource(wwsrc_impressao);
    wwDBGrid2->SetColumns({vcl::GridColumn(QStringLiteral("Nome"), QStringLiteral("FORNECEDORES"), 42)});
    wwDBGrid2->setMinimumWidth(380);
    grades->addWidget(wwDBGrid2, 0, 2);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->SetDataSource(wwsrc_fornecedores);
    busca->addWidget(wwKeyCombo1, 1);
    busca->addWidget(new QLabel(QStringLiteral("Busca"), this));
    wwIncrementalSearch1 = new vcl::TwwIncrementalSearch(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->SetDataSource(wwsrc_fornecedores);
    busca->addWidget(wwIncrementalSearch1, 1);
    grades->addLayout(busca, 1, 0);
    layout->addLayout(grades, 1);

    auto* rodape = new QHBoxLayout;
    DataI = EditData(this, "DataI", QStringLiteral("99/99/9999;1;_"));
    DataF = EditData(this, "DataF", QStringLiteral("99/99/9999;1;_"));
    rodape->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    rodape->addWidget(DataI);
    rodape->addWidget(new QLabel(QStringLiteral("até"), this));
    rodape->addWidget(DataF);
    rodape->addStretch();
    BBtn_imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BBtn_imprimir->setObjectName(QStringLiteral("BBtn_imprimir"));
    BBtn_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BBtn_cancelar->setObjectName(QStringLiteral("BBtn_cancelar"));
    rodape->addWidget(BBtn_imprimir);
    rodape->addWidget(BBtn_cancelar);
    layout->addLayout(rodape);
    resize(900, 440);

    connect(BtnInclui, &QPushButton::clicked, this, [this] { IncluiClick(); });
    connect(BtnIncluiTodos, &QPushButton::clicked, this, [this] { IncluiTodosClick(); });
    connect(BtnExclui, &QPushButton::clicked, this, [this] { ExcluiClick(); });
    connect(BtnExcluiTodos, &QPushButton::clicked, this, [this] { ExcluiTodosClick(); });
    connect(BBtn_imprimir, &QPushButton::clicked, this, [this] { BBtn_imprimirClick(); });
    connect(BBtn_cancelar, &QPushButton::clicked, this, [this] { Close(); });

    // The query gets no SQL here, since BBtn_imprimirClick sets the text and both dates on each
    // run.
    wwQ_Itens = new bde::Query(this);
    TabelasCabecalho(this, wwtbl_parametros, Table1);
    PrintFast1 = CriaImpressoraTexto(this);
}

// Defined here because the header only forward-declares ImpressoraTexto, and the unique_ptr needs
// the complete type to delete it.
TRelVendaForn::~TRelVendaForn() = default;

// Copies the supplier the register stands on into the list and does not move the register. The
// code goes through text to a number, so "000012" is passed on as 12, and text that is no number
// as 0.
void TRelVendaForn::inclui() {
    bde::Table& f = *wwtbl_fornecedores;
    // An empty register has no current record to copy.
    if (f.IsEmpty()) return;
    IncluiNaLista(*Impressao, TextoCampo(f, "CODIGO").toDouble(), TextoCampo(f, "NOME"));
}

void TRelVendaForn::IncluiClick() {
    SemFalhaSolta([this] { inclui(); });
}

void TRelVendaForn::IncluiTodosClick() {
    SemFalhaSolta([this] {
        // From the supplier the grid stands on to the last, in the grid's order; the ones before it stay
        // out.
        Impressao->EmptyTable();
        Impressao->Refresh();
        bde::Table& f = *wwtbl_fornecedores;
        // The grid is cut off from the table during the walk, otherwise it would follow the cursor
        // through the records.
        f.DisableControls();
        for (; !f.Eof(); f.Next())
            inclui();
        f.EnableControls();
    });
}

void TRelVendaForn::ExcluiClick() {
    SemFalhaSolta([this] {
        // Removes the record the chosen grid stands on; an empty list has none to delete.
        if (!Impressao->IsEmpty()) Impressao->Delete();
    });
}

void TRelVendaForn::ExcluiTodosClick() {
    SemFalhaSolta([this] {
        Impressao->EmptyTable();
        Impressao->Refresh();
    });
}

// Opens the period's items and prints them. Nothing is queried when LePeriodo rejects the dates,
// and the printing runs inside the same SemFalhaSolta call as the query, so failures of both are
// handled in one place.
void TRelVendaForn::BBtn_imprimirClick() {
    QDate d1, d2;
    if (!LePeriodo(DataI, DataF, d1, d2)) return;
    SemFalhaSolta([&] {
        bde::Query& q = *wwQ_Itens;
        // The query may still be open from an earlier print, and it has to be closed before its
        // SQL changes.
        q.Close();
        q.SetSQL(QStringLiteral("SELECT * FROM VENDITEM WHERE DT_NOTA >= :data1 AND DT_NOTA <= :data2"
                                " ORDER BY COD_PRODUTO"));
        // Both bounds are midnight and inclusive, so an item dated at midnight of the last day
        // still counts. Sorting by product code gives that order inside each supplier's block.
        q.ParamByName(QStringLiteral("data1")).SetAsDateTime(QDateTime(d1, QTime(0, 0)));
        q.ParamByName(QStringLiteral("data2")).SetAsDateTime(QDateTime(d2, QTime(0, 0)));
        q.Open();
        relatorio();
    });
}

// Prints one block per listed supplier, in list order, by scanning the whole item query again for
// each: 3 suppliers and 500 items mean 1500 comparisons. A supplier without items in the period
// still gets its heading and a zero total.
void TRelVendaForn::relatorio() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Relação de Vendas por Fornecedor");
    cab.ColHeader1 = QStringLiteral("PRODUTO,1;QTDE,77;VALOR,92");
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    // No condensed code at the start.
    if (!s.Inicia(cab, 0, CodigoTexto::Nenhum)) return;
    // Created once Inicia has succeeded, and told Feito() after the last block, just before the
    // output is closed.
    RelatorioIniciado iniciado(*PrintFast1);
    // Sale items are matched to a supplier through the product register, so an item counts for the
    // supplier its product has there at printing time.
    LeitorCadastro fornecedor(QStringLiteral("ACADPROD"), QStringLiteral("FORNECEDOR"));
    LeitorCadastro nome(QStringLiteral("ACADPROD"), QStringLiteral("NOME"));
    bde::Query& q = *wwQ_Itens;
    // The fields are looked up once; the references then give the values of whichever record the
    // query stands on.
    bde::Field& produto = q.FieldByName(QStringLiteral("COD_PRODUTO"));
    bde::Field& quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    bde::Field& total = q.FieldByName(QStringLiteral("VL_TOTAL"));
    bde::Field& data = q.FieldByName(QStringLiteral("DT_NOTA"));
    Impressao->Refresh();
    for (Impressao->First(); !Impressao->Eof(); Impressao->Next()) {
        const double codigo = Impressao->FieldByName(QStringLiteral("Codigo")).AsFloat();
        // The number is rounded to a whole code and padded for the comparison: 12 prints as "12"
        // in the heading but is matched as "000012". A code longer than six digits is left as it
        // is.
        const QString numero = QString::number(qint64(std::llround(codigo)));
        const QString codigoTexto = numero.rightJustified(6, QLatin1Char('0'));
        s.Negrito(QStringLiteral("Fornecedor.: ") + numero + QStringLiteral(" - ") +
                  TextoCampo(*Impressao, "Nome"));
        // The totals add up whole numbers from DezMilesimos instead of doubles, so a long list
        // gathers no floating-point drift. They start again at zero for each supplier.
        qint64 somaQtd = 0, somaValor = 0;
        // Rewinds the query, which the previous supplier's scan left at its end.
        for (q.First(); !q.Eof(); q.Next()) {
            const QString cod = produto.AsString();
            if (fornecedor(cod) != codigoTexto) continue;
            s.Texto(data.DisplayText(), 1);
            s.Texto(cod, 11);
            s.Texto(nome(cod), 20);
            s.Texto(FormataNumero(kMascaraQtdForn, quantidade.AsFloat()), 75);
            s.Texto(FormataNumero(kMascaraValor, total.AsFloat()), 87, true);
            somaQtd += DezMilesimos(quantidade.AsFloat());
            somaValor += DezMilesimos(total.AsFloat());
        }
        s.Texto(QStringLiteral("TOTAL FORNECEDOR"), 1);
        s.Valor(kMascaraQtdForn, somaQtd, 75);
        s.Valor(kMascaraValor, somaValor, 87, true);
        s.Branca();
    }
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
