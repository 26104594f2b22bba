/*
 * Shows the product table in a read-only grid with an order combo, an incremental search and three
 * filter buttons, all bound to one data source, so they act on the same cursor. The constructor
 * only builds and wires the widgets; FormShow opens the table through Filtra, the same method the
 * buttons call. A derived screen uses the protected constructor to pick its name and column order,
 * and m_corpo to add its own panels.
 */
#include "ConsSaldos1.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/Memo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

std::vector<vcl::GridColumn> colunasSaldos(bool depositoAntes) {
    const QString preco = QStringLiteral("###,###,##0.00");
    const QString saldo = QStringLiteral("###,###,##0.000");
    std::vector<vcl::GridColumn> c = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código"), 9},
        {QStringLiteral("NOME"), QStringLiteral("Nome"), 35},
        {QStringLiteral("UNIDADE"), QStringLiteral("Unid."), 4},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 14},
        {QStringLiteral("PRECO_VEND"), QStringLiteral("Preço Venda 1"), 10, preco},
        {QStringLiteral("PRECO_VEND2"), QStringLiteral("Preço Venda 2"), 10, QStringLiteral("###,##0.00")}};
    const vcl::GridColumn nota{QStringLiteral("PRECONOTA"), QStringLiteral("Nota/Cupom"), 9, preco};
    const vcl::GridColumn loja{QStringLiteral("SALDO_ATU"), QStringLiteral("Estoque Loja"), 9, saldo};
    const vcl::GridColumn deposito{QStringLiteral("SALDO_ATU3"), QStringLiteral("Estoque Depós."), 10, saldo};
    // Both branches add the same three columns and differ only in where PRECONOTA stands: last
    // after the two balances, or first before them.
    if (depositoAntes)
        c.insert(c.end(), {loja, deposito, nota});
    else
        c.insert(c.end(), {nota, loja, deposito});
    c.insert(c.end(), {{QStringLiteral("PROMOCAO"), QStringLiteral("Promoção"), 10, preco},
                       {QStringLiteral("ULTM_COMPRA"), QStringLiteral("Ult. Compra"), 9},
                       {QStringLiteral("ULTM_VENDA"), QStringLiteral("Ult. Venda"), 9}});
    return c;
}

} // namespace

TF_ConsSaldos1::TF_ConsSaldos1(QWidget* owner)
    : TF_ConsSaldos1(owner, QStringLiteral("TF_ConsSaldos1"), false) {}

TF_ConsSaldos1::TF_ConsSaldos1(QWidget* owner, const QString& classe, bool depositoAntes)
    : vcl::TForm(owner) {
    setObjectName(classe);
    SetCaption(QStringLiteral("Consulta de Saldos dos Produtos."));
    SetFormStyle(vcl::fsMDIChild);
    SetWindowState(vcl::wsMaximized);

    Produtos = new bde::Table(this);
    Produtos->setObjectName(QStringLiteral("Produtos"));
    Produtos->SetTableName(QStringLiteral("ACADPROD.DB"));
    DataSource1 = new bde::DataSource(Produtos, this);

    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns(colunasSaldos(depositoAntes));
    wwDBGrid1->SetDataSource(DataSource1);
    wwDBGrid1->OnDblClick = [this] {
        // Without a current record there is no field to read, so a double click on an empty or
        // closed table does nothing.
        if (!Produtos->Active() || Produtos->IsEmpty()) return;
        // The dialog lives on the stack and owns the memo, button and layout, which go with it
        // when exec() returns. The text is copied in once and is read-only, so nothing is written
        // back to the product.
        QDialog d(this);
        d.setWindowTitle(Produtos->FieldByName(QStringLiteral("NOME")).AsString());
        auto* memo = new vcl::TMemo(&d);
        memo->setPlainText(Produtos->FieldByName(QStringLiteral("REF_TECNICA")).AsString());
        memo->setReadOnly(true);
        auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        auto* v = new QVBoxLayout(&d);
        v->addWidget(memo);
        v->addWidget(ok, 0, Qt::AlignRight);
        d.exec();
    };

    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Selecione a Ordem para Consulta"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CODIGO"));
    wwKeyCombo1->SetDataSource(DataSource1);
    wwIncrS1 = new vcl::TwwIncrementalSearch(this);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(QStringLiteral("Digite algo para pesquisar"));
    wwIncrS1->SetCharCase(vcl::ecUpperCase);
    wwIncrS1->SetDataSource(DataSource1);
    // What the typed text matches depends on the order in use, so the search runs again after a
    // change of order; the focus then goes back to the search box for further typing.
    wwKeyCombo1->OnChange = [this] {
        wwIncrS1->Search();
        wwIncrS1->setFocus();
    };
    // Lets the arrows walk the products while the focus stays in the search box. Setting key to 0
    // is the VCL way of marking a key as handled, and it happens even when the table is closed;
    // other keys pass through untouched.
    OnKeyDown(wwIncrS1, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Up && key != Qt::Key_Down) return;
        if (Produtos->Active()) key == Qt::Key_Up ? Produtos->Prior() : Produtos->Next();
        key = 0;
    });

    auto botao = [this](const char* nome, const QString& texto, const QString& filtro) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        // The filter is captured by value, because the button outlives this constructor and needs
        // its own copy of the text.
        connect(b, &QPushButton::clicked, this, [this, filtro] { Filtra(filtro); });
        return b;
    };
    BtnAtivos = botao("BtnAtivos", QStringLiteral("Ativos"), QStringLiteral("MESES_GRNT <> 'I'"));
    BtnInativos = botao("BtnInativos", QStringLiteral("Inativos"), QStringLiteral("MESES_GRNT = 'I'"));
    BtnTodos = botao("BtnTodos", QStringLiteral("Todos"), QString());

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), this);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), this);
    lConsulta->setBuddy(wwIncrS1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(lOrdem);
    baixo->addWidget(wwKeyCombo1, 1);
    baixo->addWidget(lConsulta);
    baixo->addWidget(wwIncrS1, 2);
    baixo->addWidget(BtnAtivos);
    baixo->addWidget(BtnInativos);
    baixo->addWidget(BtnTodos);
    auto* v = new QVBoxLayout(this);
    v->addWidget(wwDBGrid1, 1);
    // Kept for derived screens: the grid is item 0 and the button row item 1, so a panel inserted
    // at 1 lands between them.
    m_corpo = v;
    v->addLayout(baixo);
}

// Starts with the active products in name order. Filtra opens the table, then the index is chosen,
// and First() comes last so that the cursor stands on the first record of the new order.
void TF_ConsSaldos1::FormShow() {
    PlaceTopCentered();
    Filtra(QStringLiteral("MESES_GRNT <> 'I'"));
    Produtos->SetIndexName(QStringLiteral("NOME"));
    Produtos->First();
}

// The table is closed while its filter changes and then reopened, so the current record is not
// kept. An empty text turns filtering off altogether.
void TF_ConsSaldos1::Filtra(const QString& filtro) {
    Produtos->Close();
    Produtos->SetFilter(filtro);
    Produtos->SetFiltered(!filtro.isEmpty());
    Produtos->Open();
}

void TF_ConsSaldos1::FormClose(vcl::TCloseAction& action) {
    // Closing destroys the form instead of hiding it, and the table and data source it owns go
    // with it.
    action = vcl::caFree;
}

} // namespace masterdata
