/*
 * Finds a customer by name in the main form's shared customer table, adds up his open titles and
 * opens the financial check on him. Typing narrows the list; OK, a double click or Enter on the
 * grid all lead to BTOKClick, which creates a TConsulta_Clientes, fills its month summary and this
 * form's two totals, and runs it modally. The outcome travels in flags of core::T_Inicial, not in
 * a return value. Because the table is shared, its range is lifted on show, before the customer is
 * located and on destruction.
 */
#include "BuscarClientes.h"

#include "Balcao.h"
#include "ConsultaClientesFinanceiro.h"
#include "core/Auto0000.h"
#include "core/RelGrupos.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

void DeclaraResumoMensal() {
    core::DeclaraRelGrupos();
}

TFBuscaCliente::TFBuscaCliente(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FBuscaCliente"));
    SetCaption(QStringLiteral("Consulta Clientes"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    DataSource1 = new bde::DataSource(this);
    if (core::T_Inicial) DataSource1->SetDataSet(core::T_Inicial->wwtbl_clientes);

    Label1 = new QLabel(QStringLiteral("&Localizar:"), this);
    Localizar1 = new QLineEdit(this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Label1->setBuddy(Localizar1);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetDataSource(DataSource1);
    wwDBGrid1->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 40},
                           {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 20}});
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 80,
                              wwDBGrid1->fontMetrics().height() * 16);
    BTOK = new QPushButton(QStringLiteral("&OK"), this);
    BTOK->setObjectName(QStringLiteral("BTOK"));
    BitBtn2 = new QPushButton(QStringLiteral("Venda  A Vista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {BTOK, BitBtn2, BitBtn1})
        b->setAutoDefault(false);

    auto* busca = new QHBoxLayout;
    busca->addWidget(Label1);
    busca->addWidget(Localizar1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTOK);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(busca);
    tudo->addWidget(wwDBGrid1, 1);
    tudo->addLayout(botoes);

    // textEdited fires for the user's typing but not for setText, so upper-casing the text here
    // does not call the handler again. setText sends the cursor to the end; putting the saved
    // position back lets the user correct the middle of a name.
    connect(Localizar1, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int pos = Localizar1->cursorPosition();
        Localizar1->setText(texto.toUpper());
        Localizar1->setCursorPosition(pos);
        Localizar1Change();
    });
    // The arrows walk the customer list while the focus stays in the search box.
    OnKeyDown(Localizar1, [this](int& key, Qt::KeyboardModifiers) {
        bde::Table* t = clientes();
        if (!t) return;
        if (key == Qt::Key_Up) {
            t->Prior();
            key = 0;
        } else if (key == Qt::Key_Down) {
            t->Next();
            key = 0;
        }
    });
    SetEnterMovesNext(Localizar1, false);
    SetDefaultButton(BTOK);
    wwDBGrid1->OnDblClick = [this] { BTOKClick(); };
    // Enter is cleared before the call, so that the same press does not go on to the default
    // button and run BTOKClick twice.
    wwDBGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            BTOKClick();
        }
    };
    connect(BTOK, &QPushButton::clicked, this, &TFBuscaCliente::BTOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFBuscaCliente::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFBuscaCliente::BitBtn1Click);
    SetCancelButton(BitBtn1);
}

// DataSource1 is a child of this form and is deleted after this body has run, so clientes() still
// works here.
TFBuscaCliente::~TFBuscaCliente() {
    // The main form's customers are left whole for the screens that share them.
    if (bde::Table* t = clientes(); t && t->Active()) t->CancelRange();
}

bde::Table* TFBuscaCliente::clientes() const {
    return DataSource1->DataSet();
}

void TFBuscaCliente::FormShow() {
    bde::Table* t = clientes();
    if (t) {
        if (!t->Active()) t->Open();
        // Another screen may have left its own index or range on the shared table, so both are
        // reset and the list starts whole, in name order.
        t->SetIndexName(QStringLiteral("NOME"));
        t->CancelRange();
        t->First();
    }
    const bool marcador = QFile::exists(win::mapPath(QStringLiteral("c:\\Sistema\\CupomCliente.qv")));
    // BitBtn2Click relies on T_Inicial being set; testing it here keeps its button hidden
    // otherwise.
    BitBtn2->setVisible(marcador && core::T_Inicial && core::T_Inicial->BuscaDoCupom);
    Localizar1->setFocus();
}

void TFBuscaCliente::FormClose(vcl::TCloseAction& action) {
    // The form is hidden and not destroyed on closing, so its totals can still be read through a
    // pointer to it.
    action = vcl::caHide;
}

void TFBuscaCliente::Localizar1Change() {
    if (bde::Table* t = clientes()) LimitaAoInicio(*t, Localizar1->text());
}

// Confirms the selection without the financial check; VendaAVista tells this case apart from a
// chosen customer.
void TFBuscaCliente::BitBtn2Click() {
    core::T_Inicial->VendaAVista = true;
    core::T_Inicial->SelecaoConfirmada = true;
    Close();
}

void TFBuscaCliente::BitBtn1Click() {
    Close();
}

void TFBuscaCliente::BTOKClick() {
    core::TT_Inicial* f = core::T_Inicial;
    bde::Table* t = clientes();
    if (!t || t->IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Cliente Não Cadastrado!"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    if (!f->wwTbl_vendedor->Active()) f->wwTbl_vendedor->Open();
    // The code is read while the cursor is still on the chosen row, since lifting the range may
    // move it. Locate then returns to that customer in the whole table, because the check reads
    // its customer from this same cursor.
    const QString codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
    t->CancelRange();
    if (codigo.isEmpty() || !t->Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::MessageDlg(QStringLiteral("Cliente Não Cadastrado!"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // QPointer turns null if the form is destroyed while it is shown, so the delete after
    // ShowModal cannot hit a dead object.
    QPointer<TConsulta_Clientes> consulta = new TConsulta_Clientes(this, this);
    // This limits Titulos to the customer. It must come before the loop, which would otherwise add
    // up everybody's titles.
    consulta->MostraCliente();

    TotalVencido = {};
    TotalAVencer = {};
    bde::Table* resumo = consulta->RelGrupos;
    // The summary is a stored table, so rows of the previous check would be added to if they
    // stayed.
    resumo->EmptyTable();
    resumo->Refresh();
    bde::Table* tit = consulta->Titulos;
    const QDate hoje = win::Clock::today();
    for (tit->First(); !tit->Eof(); tit->Next()) {
        const QDate vencto = tit->FieldByName(QStringLiteral("VENCTO")).AsDate();
        const double saldo = tit->FieldByName(QStringLiteral("VL_SALDO")).AsFloat();
        const rtl::Currency valor = rtl::Currency::fromDouble(saldo);
        // A title due today is not overdue: one that fell due yesterday goes to TotalVencido, one
        // due today to TotalAVencer.
        if (hoje > vencto)
            TotalVencido += valor;
        else
            TotalAVencer += valor;
        // Takes month and year from the text: "05/03/2024" gives "03/2024". That key is kept in
        // the CIDADE column, so balances of 100 and 50 due in that month end as one row with TOTAL
        // 150 and QTDE 2.
        const QString mes = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencto).mid(3, 7);
        if (resumo->Locate(QStringLiteral("CIDADE"), {mes})) {
            resumo->Edit();
            resumo->FieldByName(QStringLiteral("TOTAL"))
                .SetValue(resumo->FieldByName(QStringLiteral("TOTAL")).AsFloat() + saldo);
            resumo->FieldByName(QStringLiteral("QTDE"))
                .SetValue(resumo->FieldByName(QStringLiteral("QTDE")).AsFloat() + 1);
        } else {
            resumo->Append();
            resumo->FieldByName(QStringLiteral("CIDADE")).SetValue(mes);
            resumo->FieldByName(QStringLiteral("TOTAL")).SetValue(saldo);
            resumo->FieldByName(QStringLiteral("QTDE")).SetValue(1.0);
        }
        resumo->Post();
    }
    tit->First();
    // Comes after the loop because it copies the finished totals into labels.
    consulta->MostraTotais();
    resumo->Last();
    consulta->ShowModal();
    if (consulta) delete consulta;
    Close();
}

} // namespace counter
