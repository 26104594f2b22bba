/*
 * Lets the user pick a registered customer by name, or type in one who is not registered, and
 * hands the result to the screen that asked. The choice between the two is the shared flag
 * ClienteCadastrado in core::T_Inicial, set as focus enters the search field or the walk-in name.
 * OK hides the dialog, registers the typed customer if asked to, and then fills either the open
 * order or the coupon screen's labels, depending on ChamadoPorPedido. A MembroConsCli value adapts
 * the same form to several variants: grid columns, document fields, data source and calling
 * screens.
 */
#include "U_ConsCli.h"

#include "Chamadores.h"
#include "PesquisaNome.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// A QPointer turns null when the dialog is destroyed, so Ultima gives null then instead of a
// dangling pointer. The constructor without a MembroConsCli is the one that sets it.
QPointer<TF_ConsClientes> g_ultimaConsCli;

// The settings of the plain dialog. Its screen lists are filled, so servePedido finds the order
// through the calling screen and serveCupom does not consult TelasCupomDaEdicao.
MembroConsCli modeloConsCli() {
    MembroConsCli m;
    m.classe = QStringLiteral("TF_ConsClientes");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE")};
    m.doisDocumentos = true;
    m.telasPedido = {QStringLiteral("TPedd_OS")};
    m.telasCupom = {QStringLiteral("TVenda_balcao"), QStringLiteral("TVenda_balcao1"),
                    QStringLiteral("TVenda_balcaoBrisca"), QStringLiteral("TVenda_balcaoKORD"),
                    QStringLiteral("TVenda_balcaoPelt")};
    return m;
}

// Counts digits and not characters, so dots, slashes and dashes do not matter.
int digitosDoTexto(const QString& t) {
    int n = 0;
    for (QChar c : t)
        if (c.isDigit()) ++n;
    return n;
}

core::TT_Inicial* principalConsCli() {
    return core::T_Inicial;
}

} // namespace

// Eleven digits name the CPF field and fourteen the CGC field; any other count leaves the decision
// to the caller's default. A punctuated CPF is 14 characters long but has 11 digits, so it still
// goes to CPF.
QString CampoDoDocumento(const QString& documento, const QString& padrao) {
    const int n = digitosDoTexto(documento);
    if (n == 11) return QStringLiteral("CPF");
    if (n == 14) return QStringLiteral("CGC");
    return padrao;
}

// Any other edition, or no main data module yet, falls back to the TVenda_balcao screen.
QStringList TelasCupomDaEdicao() {
    const QString v = core::T_Inicial ? core::T_Inicial->Versoes() : QString();
    if (v == QLatin1String("Brisca")) return {QStringLiteral("TVenda_balcaoBrisca")};
    if (v == QLatin1String("Kord")) return {QStringLiteral("TVenda_balcaoKORD")};
    return {QStringLiteral("TVenda_balcao")};
}

TF_ConsClientes::TF_ConsClientes(QWidget* owner) : TF_ConsClientes(owner, modeloConsCli()) {
    g_ultimaConsCli = this;
}

TF_ConsClientes* TF_ConsClientes::Ultima() {
    return g_ultimaConsCli;
}

TF_ConsClientes::~TF_ConsClientes() = default;

TF_ConsClientes::TF_ConsClientes(QWidget* owner, MembroConsCli membro)
    : vcl::TForm(owner), m_m(std::move(membro)) {
    setObjectName(m_m.classe);
    SetCaption(m_m.titulo);
    SetPosition(vcl::poScreenCenter);
    SetEnterMovesNext(true);

    // With porConsulta the grid shows what PesquisaNome supplies. Otherwise it shows the shared
    // customer table itself, so the search's range and index act on a table that other code uses
    // too.
    if (m_m.porConsulta) {
        Lista = new PesquisaNome(QStringLiteral("ACADCLIE"), this);
        DataSource1 = Lista->Fonte;
    } else {
        DataSource1 = new bde::DataSource(this);
        DataSource1->SetDataSet(clientes());
    }

    auto* cadastrados = new QGroupBox(QStringLiteral("Clientes Cadastrados:"), this);
    wwDBGrid1 = new vcl::TwwDBGrid(cadastrados);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    std::vector<vcl::GridColumn> colunas;
    for (const QString& c : m_m.colunas)
        colunas.emplace_back(c, c, c == QLatin1String("NOME") ? 30 : 20);
    wwDBGrid1->SetColumns(colunas);
    wwDBGrid1->SetDataSource(DataSource1);
    Localizar1 = new QLineEdit(cadastrados);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    DigitaMaiusculas(Localizar1);
    auto* lLocalizar = new QLabel(QStringLiteral("&Localizar:"), cadastrados);
    lLocalizar->setBuddy(Localizar1);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(lLocalizar);
    linhaBusca->addWidget(Localizar1, 1);
    auto* vc = new QVBoxLayout(cadastrados);
    vc->addWidget(wwDBGrid1, 1);
    vc->addLayout(linhaBusca);

    auto* avulso = new QGroupBox(QStringLiteral("Clientes Não Cadastrados:"), this);
    auto* grade = new QGridLayout(avulso);
    int linha = 0;
    // The row counter is captured by reference, so fields stack in the order of the calls below. A
    // limit of zero or less would leave Qt's own maximum length.
    auto campo = [&](const QString& rotulo, const char* nome, int limite) {
        auto* e = new QLineEdit(avulso);
        e->setObjectName(QLatin1String(nome));
        if (limite > 0) e->setMaxLength(limite);
        auto* l = new QLabel(rotulo, avulso);
        l->setBuddy(e);
        grade->addWidget(l, linha, 0);
        grade->addWidget(e, linha, 1);
        ++linha;
        return e;
    };
    Codigo1 = campo(QStringLiteral("Código:"), "Codigo1", 6);
    DigitaMaiusculas(Codigo1);
    // 999999 is the code of a customer who is not registered; registraAvulso replaces it with a
    // real one.
    Codigo1->setText(QStringLiteral("999999"));
    Nome1 = campo(QStringLiteral("&Nome:"), "Nome1", 50);
    Endereco1 = campo(QStringLiteral("Endereço:"), "Endereco1", 40);
    Cidade1 = campo(QStringLiteral("Cidade:"), "Cidade1", 35);
    Uf1 = campo(QStringLiteral("UF:"), "Uf1", 2);
    Cep1 = campo(QStringLiteral("CEP:"), "Cep1", 9);
    Cpf1 = campo(m_m.doisDocumentos ? QStringLiteral("CPF:") : QStringLiteral("CPF/CGC:"), "Cpf1", 19);
    // This field exists in the two-document variants only, so the code that uses Edit1 tests it
    // for null.
    if (m_m.doisDocumentos) Edit1 = campo(QStringLiteral("CNPJ:"), "Edit1", 19);
    IE1 = campo(QStringLiteral("Insc. Estadual:"), "IE1", 15);
    Telefone1 = campo(QStringLiteral("Telefone:"), "Telefone1", 13);
    Gravar = new QRadioButton(QStringLiteral("&Gravar Cliente?"), avulso);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    grade->addWidget(Gravar, linha, 0, 1, 2);

    BTOK = new QPushButton(QStringLiteral("&OK"), this);
    BTOK->setObjectName(QStringLiteral("BTOK"));
    BTOK->setAutoDefault(false);
    connect(BTOK, &QPushButton::clicked, this, [this] { BTOKClick(); });

    // Esc leaves without choosing: the caller keeps what it had.
    auto* sai = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // BTOKClick is not run on this path, so nothing is written to an order or a coupon screen.
    connect(sai, &QShortcut::activated, this, [this] {
        SetModalResult(vcl::mrCancel);
        if (isVisible()) Close();
    });

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(cadastrados, 3);
    corpo->addWidget(avulso, 2);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BTOK);
    auto* v = new QVBoxLayout(this);
    v->addLayout(corpo, 1);
    v->addLayout(baixo);
    resize(940, 440);

    // The search field.
    OnEnter(Localizar1, [this] {
        // Entering the search returns the choice to the registered list, even after a walk-in was
        // begun.
        if (auto* f = principalConsCli()) f->ClienteCadastrado = true;
        Localizar1->clear();
    });
    OnExit(Localizar1, [] {
        if (auto* f = principalConsCli()) f->ClienteCadastrado = true;
    });
    if (m_m.porConsulta) {
        Lista->Liga(
            this, Localizar1, [] { return QStringLiteral("NOME"); }, [this] { BTOK->click(); }, true);
    } else {
        // Clearing a filled field also arrives here, with an empty text, and so lifts the range.
        connect(Localizar1, &QLineEdit::textChanged, this, [this](const QString& t) { procura(t); });
        // The arrows move the grid's row while the focus stays in the search. Setting key to 0
        // marks the key as handled. Enter moves to OK without pressing it, so a second key press
        // confirms.
        OnKeyDown(Localizar1, [this](int& key, Qt::KeyboardModifiers) {
            bde::Table* t = DataSource1->DataSet();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                if (t && t->Active()) key == Qt::Key_Up ? t->Prior() : t->Next();
                key = 0;
            } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                key = 0;
                BTOK->setFocus();
            }
        });
    }
    // The walk-in group.
    OnEnter(Nome1, [this] {
        if (auto* f = principalConsCli()) f->ClienteCadastrado = false;
        // Coming back from "&Gravar Cliente?" keeps what was typed: only a new walk-in starts empty.
        if (!m_vemDeGravar) limpaAvulso();
    });
    // Leaving the last walk-in field goes straight to OK, past the Gravar button.
    OnExit(Telefone1, [this] { BTOK->setFocus(); });
    connect(Gravar, &QRadioButton::clicked, this, [this] {
        // The zero timer waits until the click has been dealt with, so the click's own focus
        // change cannot undo this one. The flag is up just while setFocus runs the enter handler
        // of Nome1; lowered at once, it lets the next ordinary entry clear the fields.
        QTimer::singleShot(0, Nome1, [this] {
            m_vemDeGravar = true;
            Nome1->setFocus();
            m_vemDeGravar = false;
        });
    });

    setTabOrder(Localizar1, wwDBGrid1);
    Localizar1->setFocus();
}

// Null while there is no main data module; callers check for it.
bde::Table* TF_ConsClientes::clientes() const {
    return core::T_Inicial ? core::T_Inicial->wwtbl_clientes : nullptr;
}

// Also puts the code back to 999999, so a number given to a customer registered earlier is not
// reused for the next walk-in.
void TF_ConsClientes::limpaAvulso() {
    Codigo1->setText(QStringLiteral("999999"));
    for (QLineEdit* e : {Nome1, Endereco1, Cidade1, Uf1, Cep1, Cpf1, Edit1, IE1, Telefone1})
        if (e) e->clear();
}

void TF_ConsClientes::FormActivate() {
    // A late activation of the hidden dialog is no new opening.
    if (!isVisible()) return;
    // Each opening starts on the registered side, whatever the last use left in the shared flag.
    if (auto* f = principalConsCli()) f->ClienteCadastrado = true;
    if (m_m.porConsulta) {
        Lista->Pesquisou = false;
        Lista->Todos(QStringLiteral("NOME"));
    } else if (bde::Table* t = clientes()) {
        if (!t->Active()) t->Open();
        // A range left from an earlier search is lifted, and the NOME order is set because procura
        // gives its range in names.
        t->CancelRange();
        t->SetIndexName(QStringLiteral("NOME"));
        t->Refresh();
        DataSource1->SetDataSet(t);
    }
    Localizar1->clear();
    // Focus is moved only when no field holds it, so reactivating the window does not pull the
    // user out of a field.
    if (!focusWidget() || focusWidget() == this) Localizar1->setFocus();
}

void TF_ConsClientes::procura(const QString& texto) {
    bde::Table* t = clientes();
    if (!t || !t->Active()) return;
    // The names that begin with the text: the index is case-free, and character 255 closes the range.
    if (texto.isEmpty()) {
        t->CancelRange();
        t->First();
        return;
    }
    // "ANA" keeps ANA and ANABELA but not ANTONIO. FindNearest then puts the cursor on the first
    // match, which is the row OK would take.
    t->SetRange({texto}, {texto + QChar(0xFF)});
    t->FindNearest({texto});
}

// Closing hides the form and does not destroy it, which BTOKClick needs: it calls Close first and
// reads the typed fields and the grid's row afterwards.
void TF_ConsClientes::FormClose(vcl::TCloseAction& action) {
    action = vcl::caHide;
}

// Adds the typed customer to the customer table. False means nothing was registered, and BTOKClick
// then leaves the caller as it was.
bool TF_ConsClientes::registraAvulso() {
    core::TT_Inicial* f = principalConsCli();
    bde::Table* t = clientes();
    if (!f || !t || !f->wwtbl_mestre) return false;
    try {
        if (!t->Active()) t->Open();
        if (!f->wwtbl_mestre->Active()) f->wwtbl_mestre->Open();
        // The search's range is lifted before ProximoCodigo receives the table, so the new code is
        // not worked out from a filtered list.
        t->CancelRange();
        f->wwtbl_mestre->Refresh();
        // The code is padded to six places, 123 becoming 000123. It goes into Codigo1 as well,
        // because escolhido reads it from there.
        const QString codigo = core::ProximoCodigo(QStringLiteral("CLI"), *f->wwtbl_mestre, *t, 6)
                                   .rightJustified(6, QLatin1Char('0'));
        Codigo1->setText(codigo);
        t->Append();
        // Empty entries are skipped, so those fields keep what Append gave them.
        auto poe = [t](const char* nome, const QString& valor) {
            if (!valor.isEmpty()) t->FieldByName(QLatin1String(nome)).SetAsString(valor);
        };
        poe("CODIGO", codigo);
        poe("NOME", Nome1->text());
        poe("ENDERECO", Endereco1->text());
        poe("CIDADE", Cidade1->text());
        poe("UF", Uf1->text());
        poe("CEP", Cep1->text());
        // Each document into its own field, told apart by its digits.
        if (Edit1) {
            // The digits outrank the field typed in: eleven digits in the CNPJ field still go to
            // CPF. The field's own kind counts just for other lengths.
            poe(CampoDoDocumento(Cpf1->text(), QStringLiteral("CPF")).toLatin1().constData(), Cpf1->text());
            poe(CampoDoDocumento(Edit1->text(), QStringLiteral("CGC")).toLatin1().constData(), Edit1->text());
        } else {
            // This default matters only when the digits are neither 11 nor 14: a text of more than
            // 12 characters then goes to CGC, a shorter one to CPF.
            const QString padrao = Cpf1->text().size() > 12 ? QStringLiteral("CGC") : QStringLiteral("CPF");
            poe(CampoDoDocumento(Cpf1->text(), padrao).toLatin1().constData(), Cpf1->text());
        }
        poe("INSCRICAO", IE1->text());
        poe("FONE", Telefone1->text());
        poe("PRACA", QStringLiteral("000001"));
        t->Post();
        f->TblCommit(t);
        // From here the walk-in counts as registered, so both serve methods call escolhido, and
        // m_gravou makes it read the typed fields.
        f->ClienteCadastrado = true;
        m_gravou = true;
        return true;
    } catch (const bde::EDatabaseError& e) {
        // An error before Append leaves no pending row to cancel; one during the fill or the Post
        // leaves the table in Insert.
        if (t->State() == bde::DataSetState::Insert || t->State() == bde::DataSetState::Edit) t->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
}

// A customer just registered is taken from the typed fields, since the grid's row need not be the
// new one. With a closed or empty list both arguments stay as the caller passed them.
void TF_ConsClientes::escolhido(QString& codigo, QString& nome) const {
    if (m_gravou) {
        codigo = Codigo1->text();
        nome = Nome1->text();
        return;
    }
    bde::Table* cli = DataSource1->DataSet();
    if (cli && cli->Active() && !cli->IsEmpty()) {
        codigo = cli->FieldByName(QStringLiteral("CODIGO")).AsString();
        nome = cli->FieldByName(QStringLiteral("NOME")).AsString();
    }
}

void TF_ConsClientes::BTOKClick() {
    Close();
    // Reset on every OK because the form is reused; a leftover true would make escolhido return
    // the typed fields instead of the grid's row.
    m_gravou = false;
    // After a failed registration the user has seen the database error, and no order or coupon is
    // touched.
    if (Gravar->isChecked() && !registraAvulso()) return;
    core::TT_Inicial* f = principalConsCli();
    if (!f) return;
    if (f->ChamadoPorPedido)
        servePedido();
    else
        serveCupom();
}

void TF_ConsClientes::servePedido() {
    core::TT_Inicial* f = principalConsCli();
    bde::Table* pedido = nullptr;
    QWidget* tela = nullptr;
    // Without named screens the order is the shared wwtbl_pedidos table, and the screen is looked
    // up just to give it the focus back. With them, the order comes from the screen's own
    // wwsrc_pedd source.
    if (m_m.telasPedido.isEmpty()) {
        pedido = f->wwtbl_pedidos;
        tela = TelaChamadoraAberta(parentWidget(), {QStringLiteral("TFPedVenda")});
    } else {
        tela = TelaChamadoraAberta(parentWidget(), m_m.telasPedido);
        pedido = TabelaDaTela(tela, QStringLiteral("wwsrc_pedd"));
    }
    if (!pedido || !pedido->Active() || pedido->IsEmpty()) return;
    try {
        // An order already being inserted or edited keeps its pending changes, and they are posted
        // together with the customer.
        if (pedido->State() == bde::DataSetState::Browse) pedido->Edit();
        auto poe = [pedido](const QString& nome, const QString& valor) {
            // Order tables differ in their fields, so a name the table lacks is skipped.
            if (bde::Field* c = pedido->FindField(nome)) c->SetAsString(valor);
        };
        if (f->ClienteCadastrado) {
            QString codigo, nome;
            escolhido(codigo, nome);
            poe(QStringLiteral("CLIENTE"), codigo);
            poe(QStringLiteral("NOM_CLI"), nome);
        } else {
            poe(QStringLiteral("CLIENTE"), Codigo1->text());
            poe(QStringLiteral("NOM_CLI"), Nome1->text());
            poe(QStringLiteral("ENDERECO"), Endereco1->text());
            poe(QStringLiteral("CIDADE"), Cidade1->text());
            poe(QStringLiteral("UF"), Uf1->text());
            poe(QStringLiteral("CEP"), Cep1->text());
            // A document goes to the order's field that its digits name; an order without a CPF field
            // keeps every document in CGC.
            QLineEdit* docs[] = {Cpf1, Edit1};
            for (QLineEdit* d : docs) {
                if (!d || d->text().isEmpty()) continue;
                QString campo =
                    CampoDoDocumento(d->text(), d == Cpf1 ? QStringLiteral("CGC") : QStringLiteral("CPF"));
                if (!pedido->FindField(campo)) campo = QStringLiteral("CGC");
                poe(campo, d->text());
            }
            poe(QStringLiteral("IE"), IE1->text());
            poe(QStringLiteral("TELEFONE"), Telefone1->text());
        }
        pedido->Post();
        f->TblCommit(pedido);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // Reached only after a successful Post, this puts the user back on the order's customer field.
    if (tela)
        if (QWidget* c = tela->findChild<QWidget*>(QStringLiteral("cliente"))) c->setFocus();
}

void TF_ConsClientes::serveCupom() {
    core::TT_Inicial* f = principalConsCli();
    QString codigo, nome;
    // The choice is read before the table is reordered below, because it may come from that
    // table's current row.
    if (f->ClienteCadastrado) {
        escolhido(codigo, nome);
    } else {
        codigo = Codigo1->text();
        nome = Nome1->text();
    }
    if (bde::Table* t = clientes(); t && t->Active()) {
        // Code order lifts the search's restriction.
        t->CancelRange();
        t->SetIndexName(QString());
        t->Refresh();
    }
    // The variant's own list comes first; the edition decides only when that list is empty.
    const QStringList telas = m_m.telasCupom.isEmpty() ? TelasCupomDaEdicao() : m_m.telasCupom;
    EscreveNoChamador(parentWidget(), telas, QStringLiteral("LabelCliente"), nome);
    EscreveNoChamador(parentWidget(), telas, QStringLiteral("Cliente1"), codigo);
}

} // namespace masterdata
