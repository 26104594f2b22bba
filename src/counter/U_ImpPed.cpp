/*
 * Turns a stored order into a coupon by working the counter sale screen as an operator would: it
 * fills that screen's fields and calls their enter and exit handlers. btokClick finds the order
 * and its items, geraCupom replays them, and pedidoParcelas puts the agreed installments over the
 * computed ones before the sale is closed. The current record of T_Ped is the order throughout, so
 * nothing may move it in between. A sale screen must already be open, because this form only looks
 * for one.
 */
#include "U_ImpPed.h"

#include "Balcao.h"
#include "BemaVend.h"
#include "U_Imp.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace counter {

namespace impped {

QPushButton* botaoPedido(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Clicking the order field selects its text.
class SelecionaAoClicar : public QObject {
public:
    using QObject::QObject;
    // Selecting on the release, not the press, keeps the press from placing the cursor and undoing
    // the selection. Returning false lets the field handle the event as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* e = qobject_cast<QLineEdit*>(watched)) e->selectAll();
        return false;
    }
};

} // namespace impped

using namespace impped;

TF_ImpPed::TF_ImpPed(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("F_ImpPed"));
    SetCaption(QStringLiteral("Impressão do Pedido."));
    T_Ped = TabelaDaTela(this, QStringLiteral("Acadpedd.DB"));
    T_Ped->setObjectName(QStringLiteral("T_Ped"));
    T_Ped->SetIndexFieldNames(QStringLiteral("CODIGO"));
    S_Ped = new bde::DataSource(T_Ped, this);
    T_ItemPed = TabelaDaTela(this, QStringLiteral("Pedditem.DB"));
    T_ItemPed->setObjectName(QStringLiteral("T_ItemPed"));
    T_ItemPed->SetIndexFieldNames(QStringLiteral("PEDIDO"));
    // The master link keeps T_ItemPed to the rows whose PEDIDO equals the CODIGO of the current
    // order. Finding an order in T_Ped is thus all it takes to select its items, and the PEDIDO
    // index is what the link works on.
    T_ItemPed->SetMasterSource(S_Ped);
    T_ItemPed->SetMasterFields(QStringLiteral("CODIGO"));
    wwtbl_parcelas = new bde::Query(this);
    wwtbl_parcelas->setObjectName(QStringLiteral("wwtbl_parcelas"));
    wwtbl_parcelas->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwtbl_parcelas->SetSQL(QStringLiteral("SELECT * FROM Parcelas WHERE Pedido = :pedido"));

    Pedido = new QLineEdit(this);
    Pedido->setObjectName(QStringLiteral("Pedido"));
    Pedido->setMaxLength(6);
    Pedido->installEventFilter(new SelecionaAoClicar(this));
    btok = botaoPedido(this, "btok", QStringLiteral("Continuar"));
    btfechar = botaoPedido(this, "btfechar", QStringLiteral("&Fechar"));
    btcancelar = botaoPedido(this, "btcancelar", QStringLiteral("&Cancelar"));
    btcupom = botaoPedido(this, "btcupom", QStringLiteral("&Cupom"));
    btreceber = botaoPedido(this, "btreceber", QStringLiteral("&Receber"));
    btparcelas = botaoPedido(this, "btparcelas", QStringLiteral("&Parcelas"));
    // These four are hidden and given no place in the layout, yet their handlers are connected
    // below like the others.
    for (QPushButton* b : {btcancelar, btcupom, btreceber, btparcelas})
        b->hide();
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Nº do Pedido:"), this), 0, 0);
    g->addWidget(Pedido, 0, 1);
    g->addWidget(btok, 1, 0);
    g->addWidget(btfechar, 1, 1);

    connect(btok, &QPushButton::clicked, this, [this] { btokClick(); });
    connect(btfechar, &QPushButton::clicked, this, [this] { btfecharClick(); });
    connect(btcancelar, &QPushButton::clicked, this, [this] { btcancelarClick(); });
    connect(btcupom, &QPushButton::clicked, this, [this] { btcupomClick(); });
    connect(btreceber, &QPushButton::clicked, this, [this] { btreceberClick(); });
    connect(btparcelas, &QPushButton::clicked, this, [this] { btparcelasClick(); });
    OnExit(Pedido, [this] { PedidoExit(); });
    // Enter is consumed and moves the focus to Continuar. Leaving the field this way runs
    // PedidoExit, which pads the code.
    OnKeyPress(Pedido, [this](QChar& k) {
        if (k != QLatin1Char('\r')) return;
        k = QChar();
        btok->setFocus();
        if (wwtbl_parcelas->Active()) wwtbl_parcelas->First();
    });
    setTabOrder(Pedido, btok);
    setTabOrder(btok, btfechar);
}

TF_ImpPed::~TF_ImpPed() = default;

// The screen found is kept in m_venda for later calls. The list holds the main form's descendants
// first and the top-level windows after them, and it is read backwards, so a top-level sale screen
// is preferred to one inside the main form. The result is null when none is open, which callers
// have to check.
TVenda_balcao* TF_ImpPed::Venda() {
    if (m_venda) return m_venda;
    // The screen the menu opened just before this form: the most recent one still open.
    QList<vcl::TForm*> telas;
    if (core::T_Inicial) telas = core::T_Inicial->findChildren<vcl::TForm*>();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<vcl::TForm*>(w)) telas << t;
    for (auto it = telas.crbegin(); it != telas.crend(); ++it)
        if (auto* v = dynamic_cast<TVenda_balcao*>(*it)) return m_venda = v;
    return nullptr;
}

// With the CODIGO index, Last lands on the highest order code.
void TF_ImpPed::FormShow() {
    if (!T_Ped->Active()) T_Ped->Open();
    if (!T_ItemPed->Active()) T_ItemPed->Open();
    T_Ped->Last();
    Pedido->setText(T_Ped->FieldByName(QStringLiteral("CODIGO")).AsString());
    Pedido->setFocus();
}

void TF_ImpPed::FormActivate() {
    Pedido->clear();
    if (T_ItemPed->Active()) T_ItemPed->First();
}

// The form is freed on closing, and the main form's flag is lowered with it so that it does not
// outlive this screen.
void TF_ImpPed::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
    if (core::T_Inicial) core::T_Inicial->PedidoParaCupom = false;
}

// Order codes are looked up as six characters, so "42" becomes "000042". A blank field stays
// blank, and a full code is unchanged, which makes calling this twice harmless.
void TF_ImpPed::PedidoExit() {
    const QString texto = Pedido->text().trimmed();
    if (!texto.isEmpty()) Pedido->setText(texto.rightJustified(6, QLatin1Char('0')));
}

void TF_ImpPed::btfecharClick() {
    if (TVenda_balcao* v = Venda()) v->Close();
    Close();
}

// With no sale screen open nothing is cancelled and only the focus returns to the order field.
void TF_ImpPed::btcancelarClick() {
    if (TVenda_balcao* v = Venda()) v->Bbtn_cancelacupomClick();
    Pedido->setFocus();
}

void TF_ImpPed::btcupomClick() {
    if (TVenda_balcao* v = Venda()) v->SetWindowState(vcl::wsMaximized);
}

// The flag is raised before the screen is created, so that its creation and its showing both find
// it set. It is lowered again if no such form could be made.
void TF_ImpPed::btreceberClick() {
    core::T_Inicial->ReceberDoPedido = true;
    // The receivables open among the main form's windows; closing them brings this screen back.
    if (vcl::TForm* tela = core::CreateRegisteredForm(QStringLiteral("TCtas_receber"), core::T_Inicial))
        tela->Show();
    else
        core::T_Inicial->ReceberDoPedido = false;
    Pedido->setFocus();
}

void TF_ImpPed::btparcelasClick() {
    if (TVenda_balcao* v = Venda()) v->EmiteParcelas();
    Pedido->setFocus();
}

// Checks everything before the sale is touched by geraCupom: an unknown order or one without items
// ends here with a message. The code is padded again because the button can be triggered without
// the field having been left.
void TF_ImpPed::btokClick() {
    TVenda_balcao* venda = Venda();
    if (!venda) return;
    PedidoExit();
    core::TT_Inicial& f = *core::T_Inicial;
    venda->FormActivate();
    // A refresh brings in orders and items saved since the tables were opened.
    for (bde::Table* t : {T_Ped, T_ItemPed})
        t->Active() ? t->Refresh() : t->Open();
    for (bde::Table* t : {venda->wwtbl_vendas, venda->wwtbl_venditem, venda->wwtbl_produto, f.wwtbl_clientes})
        if (t->Active()) t->Refresh();
    T_ItemPed->First();
    // FindKey moves T_Ped to the order, and the linked item table follows. The test for items
    // below therefore concerns this order and has to come after it.
    if (!T_Ped->FindKey({Pedido->text()})) {
        vcl::MessageDlg(QStringLiteral("Dados Incorretos...Não encontrou Pedido!!!"), vcl::mtWarning,
                        vcl::mbOK);
        return;
    }
    if (T_ItemPed->IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Problema...Não encontrou Itens..."), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // Guarded because the sale handlers may run events that destroy the window. It is then null,
    // and the cleanup after geraCupom is skipped.
    QPointer<TF_Imp> progresso = new TF_Imp(this);
    progresso->Show();
    // Lets the window paint and go through its activation now. TF_Imp clears its labels on
    // activation, so a later one would erase what geraCupom shows.
    vcl::ProcessMessages();
    geraCupom(*venda, *progresso);
    if (progresso) progresso->deleteLater();
    // Back to this form for the next order, whichever window the handlers left active.
    QApplication::setActiveWindow(window());
    Pedido->setFocus();
}

// Replays the order in the sequence an operator would follow: open the coupon, items, discounts
// and surcharges, customer, seller, payment form, closing. Each value is put in place before the
// exit handler that takes it, so moving a call away from its assignment changes what the sale
// screen works with.
void TF_ImpPed::geraCupom(TVenda_balcao& v, TF_Imp& progresso) {
    core::TT_Inicial& f = *core::T_Inicial;
    auto campo = [this](const char* nome) { return T_Ped->FieldByName(QLatin1String(nome)); };
    v.Button2Click();
    progresso.Mostra(campo("CODIGO").AsString(), T_ItemPed->RecordCount(), campo("FORM_PAGTO").AsString(),
                     campo("VLR_TOTAL").AsFloat());
    // A coupon the printer did not open, or not asked for while an earlier closing is pending, takes no
    // items: the printer or the screen has said why.
    if (!f.PrgFisc1->Executed() || !v.CupomAberto) return;

    for (T_ItemPed->First(); !T_ItemPed->Eof(); T_ItemPed->Next()) {
        const QString preco =
            rtl::FloatToStr(T_ItemPed->FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat());
        // The product goes first and the price after its exit handler, so the order's price
        // replaces whatever that handler may have put in the field.
        v.Edit_Produto->setText(T_ItemPed->FieldByName(QStringLiteral("COD_PRODUTO")).AsString());
        v.Edit_ProdutoExit();
        v.EditVlr->setText(preco);
        v.EditVlrEnter();
        v.EditVlrExit();
        // The price is typed a second time so that the item is registered at the order's price,
        // whatever the enter and exit handlers left there.
        v.EditVlr->setText(preco);
        v.Edit1->setText(rtl::FloatToStr(T_ItemPed->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
        v.Edit1Exit();
        v.Bbtn_registraClick();
    }
    // Leaves the item fields as if the operator had emptied the product after the last item.
    v.Edit_Produto->clear();
    v.Edit_ProdutoExit();
    v.EditVlrEnter();

    // Discounts and surcharges, each entered and left with the order's value typed.
    bde::Table& venda = *v.wwtbl_vendas;
    struct Ajuste {
        QLineEdit* edit;
        void (TVenda_balcao::*entra)();
        void (TVenda_balcao::*sai)();
        const char* campoVenda;
        const char* campoPedido;
    };
    // Each row pairs a field of the sale screen with its two handlers, its column in the sale and
    // its column in the order. The column names differ between the two tables, as in PERC_DESC and
    // PER_DESC.
    const Ajuste ajustes[] = {
        {v.DBEdit_DescPerc, &TVenda_balcao::DBEdit_DescPercEnter, &TVenda_balcao::DBEdit_DescPercExit,
         "PERC_DESC", "PER_DESC"},
        {v.DBEdit_DescVlr, &TVenda_balcao::DBEdit_DescVlrEnter, &TVenda_balcao::DBEdit_DescVlrExit, "VL_DESC",
         "VL_DESC"},
        {v.DBEdit_AcrPerc, &TVenda_balcao::DBEdit_AcrPercEnter, &TVenda_balcao::DBEdit_AcrPercExit,
         "PERC_ACRE", "PER_ACRE"},
        {v.DBEdit_AcrVlr, &TVenda_balcao::DBEdit_AcrVlrEnter, &TVenda_balcao::DBEdit_AcrVlrExit, "VLR_ACRE",
         "VL_ACRE"},
    };
    // The value goes in between enter and exit, to both the record and the visible field. An order
    // with PER_DESC 5 gets 5 in PERC_DESC and "5" in DBEdit_DescPerc, and then DBEdit_DescPercExit
    // runs. Zeros are replayed too.
    for (const Ajuste& a : ajustes) {
        (v.*a.entra)();
        const double valor = campo(a.campoPedido).AsFloat();
        // A handler may have left the record in browse state, where fields cannot be written. An
        // edit or insert already under way is left as it is.
        if (venda.State() == bde::DataSetState::Browse) venda.Edit();
        venda.FieldByName(QLatin1String(a.campoVenda)).SetAsFloat(valor);
        a.edit->setText(rtl::FloatToStr(valor));
        (v.*a.sai)();
    }
    v.DBEdit_vlrPagoEnter();
    v.DBEdit_vlrPagoExit();

    // Customer.
    const QString cliente = campo("CLIENTE").AsString();
    // Code 999999 marks the walk-in customer. In both branches ClienteCadastrado is set before
    // Cliente1Exit, so the handler runs with the right value.
    if (cliente != QLatin1String("999999")) {
        f.ClienteCadastrado = true;
        v.Cliente1->setText(cliente);
        v.Cliente1Exit();
    } else {
        f.ClienteCadastrado = false;
        // The walk-in customer's data go where the customer step reads a typed customer: the customer
        // dialog's fields, the dialog never shown.
        QPointer<vcl::TForm> dialogo = core::CreateRegisteredForm(QStringLiteral("TF_ConsClientes"), &v);
        // The sale screen owns the dialog, so the dialog can be found among its children. It has
        // to live until Cliente1Exit has run, which is why it is deleted only after that call.
        if (dialogo) {
            const std::pair<const char*, const char*> campos[] = {
                {"Codigo1", "CLIENTE"}, {"Nome1", "NOM_CLI"}, {"Endereco1", "ENDERECO"},
                {"Cidade1", "CIDADE"},  {"Uf1", "UF"},        {"Cep1", "CEP"},
                {"Cpf1", "CGC"},        {"IE1", "IE"},        {"Telefone1", "TELEFONE"},
            };
            // A field the dialog does not have is skipped, and the others are still filled.
            for (const auto& [edit, nome] : campos)
                if (auto* e = dialogo->findChild<QLineEdit*>(QLatin1String(edit)))
                    e->setText(campo(nome).AsString());
        }
        v.Cliente1->setText(QStringLiteral("999999"));
        v.Cliente1Exit();
        delete dialogo;
    }

    // Seller and payment form: the payment form's exit makes the installments by its terms.
    const std::pair<const char*, const char*> escolhas[] = {{"VENDEDOR", "VENDEDOR"},
                                                            {"FPAGTO", "FORM_PAGTO"}};
    // The seller comes first and the payment form second. Both the record's field and the combo's
    // text are set before the exit handler, and comparing the pointer picks which of the two
    // handlers to call.
    for (const auto& [campoVenda, campoPedido] : escolhas) {
        if (venda.State() == bde::DataSetState::Browse) venda.Edit();
        venda.FieldByName(QLatin1String(campoVenda)).SetAsString(campo(campoPedido).AsString());
        QLineEdit* combo = QLatin1String(campoVenda) == QLatin1String("VENDEDOR")
                               ? static_cast<QLineEdit*>(v.wwDBLCD_vendedor)
                               : static_cast<QLineEdit*>(v.wwDBLCD_formapagto);
        combo->setText(campo(campoPedido).AsString());
        if (combo == v.wwDBLCD_vendedor)
            v.wwDBLCD_vendedorExit();
        else
            v.wwDBLCD_formapagtoExit();
    }
    // The order's agreed installments in place of the computed split.
    if (!campo("FORM_PAGTO").AsString().isEmpty()) pedidoParcelas(v);

    v.DBEdit_vlrPagoEnter();
    // Closing comes last, once the installments hold the order's dates and values.
    v.BBtn_fechar2Click();
}

// Needs the payment form's exit to have run, since it changes existing titles and creates none.
// The dates and values come from the order's rows in Parcelas.
void TF_ImpPed::pedidoParcelas(TVenda_balcao& v) {
    bde::Query& parcelas = *wwtbl_parcelas;
    // An open query keeps its old result, so it is closed before the parameter changes and opened
    // again to read this order's rows.
    parcelas.Close();
    parcelas.ParamByName(QStringLiteral("pedido"))
        .SetAsString(T_Ped->FieldByName(QStringLiteral("CODIGO")).AsString());
    parcelas.Open();
    bde::Table& receber = *v.wwtbl_ctasreceber;
    bde::Table& pagas = *v.wwtbl_parcreceb;
    try {
        // One transaction covers all the pairs. The commit is reached only after the last one, and
        // an exception leaves the block without it.
        bde::Transaction t(*receber.database());
        receber.First();
        // Paired in order while both have rows: an installment the payment form did not make has no
        // title to take it.
        for (parcelas.First(); !parcelas.Eof() && !receber.Eof(); parcelas.Next(), receber.Next()) {
            const QDate data = parcelas.FieldByName(QStringLiteral("Data")).AsDate();
            const double valor = parcelas.FieldByName(QStringLiteral("Valor")).AsFloat();
            // A title with COD_PARC 0 also hands its date and value to the current row of
            // wwtbl_parcreceb, which then moves on to be ready for the next such title. The check
            // for an empty table is needed because there would be no row to edit.
            if (receber.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0 && !pagas.IsEmpty()) {
                pagas.Edit();
                pagas.FieldByName(QStringLiteral("DT_PAGTO")).SetAsDate(data);
                pagas.FieldByName(QStringLiteral("VL_PARC")).SetAsFloat(valor);
                pagas.Post();
                pagas.Next();
            }
            receber.Edit();
            receber.FieldByName(QStringLiteral("VENCTO")).SetAsDate(data);
            receber.FieldByName(QStringLiteral("VALOR")).SetAsFloat(valor);
            receber.Post();
        }
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Makes both forms available by name through the registry. It has to run before anything asks
// core::CreateRegisteredForm for them.
void RegistraImpPed() {
    core::RegisterForm(QStringLiteral("TF_ImpPed"), [](QWidget* owner) { return new TF_ImpPed(owner); });
    core::RegisterForm(QStringLiteral("TF_Imp"), [](QWidget* owner) { return new TF_Imp(owner); });
}

} // namespace counter
