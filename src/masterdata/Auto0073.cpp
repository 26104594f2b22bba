/*
 * Keeps the register of current accounts, whose key has three parts (bank, branch and account)
 * instead of a single code. The include button only opens three key edits; leaving the last one
 * runs contaExit, which either stops on the existing account or starts a new record with that key.
 * A second sub-page lists the account's daily balances through a detail table that follows the
 * current record. Record, cancel and delete come back to the list through voltaAoAcesso. The bank
 * and balance tables are taken in FormShow and given back in FormClose, and mostraNomes must run
 * after moves of the record because its labels are not bound to data.
 */
#include "Auto0073.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace ctacorr {

// No sequencia is set here, unlike in the sellers' and carriers' descriptions: the key is typed by
// the user in the three edits of the access page.
DescricaoCadastro descricaoAuto0073() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_CtaCorr");
    d.titulo = QStringLiteral("Cadastro de Conta Corrente");
    d.tabela = QStringLiteral("wwtbl_ctacorr");
    d.colunas = {{"BANCO", QStringLiteral("Banco"), 3},
                 {"AGENCIA", QStringLiteral("Agência"), 6},
                 {"CTA_CORR", QStringLiteral("Conta Corrente"), 15},
                 {"NOME_AGE", QStringLiteral("Nome Agência"), 40},
                 {"NOME_COR", QStringLiteral("Nome Correntista"), 40},
                 {"CONTATO", QStringLiteral("Contato"), 40},
                 {"DATA", QStringLiteral("Data"), 10}};
    d.campos = {
        {QStringLiteral("Nome da Agência"), "NOME_AGE", TipoCampo::Texto, 40},
        {QStringLiteral("Nome do Correntista"), "NOME_COR", TipoCampo::Texto, 40},
        {QStringLiteral("Contato"), "CONTATO", TipoCampo::Texto, 40},
        {QStringLiteral("Fone"), "FONE", TipoCampo::Texto, 20},
        {QStringLiteral("Data"), "DATA", TipoCampo::Texto, 10},
        {QStringLiteral("Agência"), "AGENCIA", TipoCampo::Texto, 6},
        {QStringLiteral("Conta Corrente"), "CTA_CORR", TipoCampo::Texto, 15, {}, 1, true},
        {QStringLiteral("Banco"), "BANCO", TipoCampo::Texto, 3, {}, 1, true},
    };
    d.perguntaExclusao = QStringLiteral("Confirma Exclusão deste Registro ?");
    d.ajuda = 24;
    d.dicaIncluir = QStringLiteral("Inclui Nova Conta Corrente");
    d.dicaExclui = QStringLiteral("Exclui Conta Corrente");
    d.dicaConsulta = QStringLiteral("Digite Dado a Pesquisar");
    d.saidas = {{"DATA", ""}};
    d.incluirMudaBotoes = false;
    d.setas = true;
    return d;
}

// Starts disabled; Bbtn_incluirClick enables it and contaExit disables it again.
vcl::TMaskEdit* chaveConta(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setEnabled(false);
    return e;
}

void avisoConta(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// The table pointer is used unchecked, so callers must have a table at hand.
QString textoConta(const bde::Table* t, const char* campo) {
    return t->FieldByName(QLatin1String(campo)).AsString();
}

} // namespace ctacorr

using namespace ctacorr;

TCad_CtaCorr::TCad_CtaCorr(QWidget* owner) : TCadastro(owner, descricaoAuto0073()) {
    wwKeyCombo1->setObjectName(QStringLiteral("wwcomboordem"));
    // The key is written by contaExit when the record is appended. Keeping these controls disabled
    // stops it from being retyped on the maintenance page.
    for (const char* c : {"AGENCIA", "CTA_CORR", "BANCO"})
        Controle(QLatin1String(c))->setEnabled(false);

    // The access page: the current bank's name above the list, the three key fields in place of the code.
    QWidget* acesso = AbaSuperior->Pages(0);
    // The base page must keep a QVBoxLayout: with another kind of layout the cast gives null, and
    // the insertions below rely on it.
    auto* va = qobject_cast<QVBoxLayout*>(acesso->layout());
    lbl_nomeBancoAcesso = new QLabel(acesso);
    lbl_nomeBancoAcesso->setObjectName(QStringLiteral("lbl_nomeBancoAcesso"));
    va->insertWidget(1, lbl_nomeBancoAcesso);
    // The single code edit is hidden together with the label that has it as buddy. It is not
    // deleted, so the base's pointer to it remains valid.
    Edit_codigo->hide();
    for (QLabel* l : acesso->findChildren<QLabel*>())
        if (l->buddy() == Edit_codigo) l->hide();
    Edit_banco = new vcl::TwwDBLookupComboDlg(acesso);
    Edit_banco->setObjectName(QStringLiteral("Edit_banco"));
    Edit_banco->setEnabled(false);
    Edit_banco->SetColumns({{"NOME", QStringLiteral("NOME"), 40}, {"CODIGO", QStringLiteral("CODIGO"), 3}});
    Edit_banco->SetLookupField(QStringLiteral("CODIGO"));
    Edit_agencia = chaveConta(acesso, "Edit_agencia");
    Edit_conta = chaveConta(acesso, "Edit_conta");
    auto* chaves = new QHBoxLayout;
    for (auto [rotulo, campo] : {std::pair<const char*, QWidget*>{"Banco", Edit_banco},
                                 std::pair<const char*, QWidget*>{"Agência", Edit_agencia},
                                 std::pair<const char*, QWidget*>{"Cta.Corrente", Edit_conta}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), acesso);
        l->setBuddy(campo);
        chaves->addWidget(l);
        chaves->addWidget(campo);
    }
    chaves->addStretch();
    // Goes in just before the last item: with five items the index is 4, so the key row becomes
    // the fifth and the former last item the sixth.
    va->insertLayout(va->count() - 1, chaves);
    // Qt's default tab order follows creation, which would leave these late edits at the end. The
    // calls chain pairs, so each must start from the widget placed by the one before.
    setTabOrder(Bbtn_incluir, Edit_banco);
    setTabOrder(Edit_banco, Edit_agencia);
    setTabOrder(Edit_agencia, Edit_conta);
    setTabOrder(Edit_conta, wwDBGrid1);

    // The maintenance page: the fields on "&1 Cadastro", the account's days on "&2 Saldos".
    QWidget* manut = AbaSuperior->Pages(1);
    auto* vm = qobject_cast<QVBoxLayout*>(manut->layout());
    // The position is read before the panel is removed, since indexOf would give -1 afterwards.
    // The sub-pages are later inserted at this same place.
    const int onde = vm->indexOf(Panel_dados);
    vm->removeWidget(Panel_dados);
    Paginas = new vcl::TPageControl(manut);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    Paginas->setTabPosition(QTabWidget::South);
    QWidget* cadastro = Paginas->AddPage(QStringLiteral("&1 Cadastro"));
    QWidget* saldos = Paginas->AddPage(QStringLiteral("&2 Saldos"));
    lbl_nomeBanco = new QLabel(cadastro);
    lbl_nomeBanco->setObjectName(QStringLiteral("lbl_nomeBanco"));
    Panel_dados->setParent(cadastro);
    auto* vc = new QVBoxLayout(cadastro);
    vc->addWidget(lbl_nomeBanco);
    vc->addWidget(Panel_dados, 1);
    lbl_banco = new QLabel(saldos);
    lbl_banco->setObjectName(QStringLiteral("lbl_banco"));
    lbl_agencia = new QLabel(saldos);
    lbl_agencia->setObjectName(QStringLiteral("lbl_agencia"));
    lbl_conta = new QLabel(saldos);
    lbl_conta->setObjectName(QStringLiteral("lbl_conta"));
    // A table object of the form's own, so the index and master link set in FormShow do not
    // disturb the shared tables of T_Inicial.
    Saldos = new bde::Table(this);
    Saldos->setObjectName(QStringLiteral("Saldos"));
    Saldos->SetDatabaseName(QStringLiteral("KALMIRO"));
    Saldos->SetTableName(QStringLiteral("SALDOCTA.DB"));
    m_srcSaldos = new bde::DataSource(this);
    gradeSaldos = new vcl::TwwDBGrid(saldos);
    gradeSaldos->setObjectName(QStringLiteral("gradeSaldos"));
    gradeSaldos->SetReadOnly(true);
    gradeSaldos->SetColumns({{"DT_SALDO", QStringLiteral("DATA"), 10},
                             {"DEBITO", QStringLiteral("SAÍDA"), 10, QStringLiteral("##,###,##0.00")},
                             {"CREDITO", QStringLiteral("ENTRADA"), 10, QStringLiteral("##,###,##0.00")},
                             {"SALDO", QStringLiteral("SALDO"), 10, QStringLiteral("##,###,##0.00")}});
    gradeSaldos->SetDataSource(m_srcSaldos);
    auto* vs = new QVBoxLayout(saldos);
    for (auto [rotulo, valor] : {std::pair{"Banco", lbl_banco}, std::pair{"Agência", lbl_agencia},
                                 std::pair{"Conta Corrente", lbl_conta}}) {
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QString::fromUtf8(rotulo), saldos));
        h->addWidget(valor, 1);
        vs->addLayout(h);
    }
    vs->addWidget(gradeSaldos, 1);
    vm->insertWidget(onde, Paginas, 1);
    Paginas->SetActivePage(0);

    // An empty bank passes here, so the user can leave the edit; entering the branch is what
    // demands it. A filled one is brought to the three characters of the key before the search,
    // and an unknown bank returns the focus. Nothing is checked while the form is closing.
    OnExit(Edit_banco, [this] {
        QString codigo = Edit_banco->text().trimmed();
        if (codigo.isEmpty() || m_fechando) return;
        codigo = CodigoPreenchido(codigo, 3).left(3);
        Edit_banco->setText(codigo);
        if (!core::T_Inicial->wwtbl_bancos->Locate(QStringLiteral("CODIGO"), {codigo})) {
            avisoConta(QStringLiteral("Banco não Cadastrado !!"));
            Edit_banco->setFocus();
        }
    });
    // Completes the bank's exit check, which lets an empty value through.
    OnEnter(Edit_agencia, [this] {
        if (Edit_banco->text().trimmed().isEmpty()) {
            avisoConta(QStringLiteral("É necessário preencher Banco."));
            Edit_banco->setFocus();
        }
    });
    // Spaces at the ends do not count: six characters pass, seven send the user back.
    OnExit(Edit_agencia, [this] {
        if (Edit_agencia->Text().trimmed().size() > 6) {
            avisoConta(QStringLiteral("Máximo 6 dígitos na agência"));
            Edit_agencia->setFocus();
        }
    });
    // contaExit begins by disabling the edits, so a further exit event finds this one disabled and
    // does not repeat the search.
    OnExit(Edit_conta, [this] {
        if (!m_fechando && Edit_conta->isEnabled()) contaExit();
    });
    // The balances are selected by the account's key, so the second sub-page is refused while bank
    // or branch is empty. Going back to the first is not restricted.
    Paginas->OnChanging = [this](int pagina, bool& permite) {
        const bde::Table* t = Tabela();
        if (pagina == 1 && (textoConta(t, "BANCO").isEmpty() || textoConta(t, "AGENCIA").isEmpty())) {
            avisoConta(QStringLiteral("Banco e Agência devem ser informados"));
            permite = false;
        }
    };
    Paginas->OnChange = [this] {
        mostraNomes();
        // The four values follow the index set in FormShow, ending with the date. With balances on
        // days 10 and 20 and today being 15, the grid stops on day 20.
        if (Paginas->ActivePageIndex() == 1) {
            // Today's balance, or the account's next day with one.
            Saldos->FindNearest({textoConta(Tabela(), "BANCO"), textoConta(Tabela(), "AGENCIA"),
                                 textoConta(Tabela(), "CTA_CORR"), win::Clock::today()});
        }
    };
    // The labels are plain text, so moving with the navigator has to refresh them explicitly.
    navegador->OnClick = [this](vcl::TNavigateBtn) { mostraNomes(); };
}

TCad_CtaCorr::~TCad_CtaCorr() = default;

void TCad_CtaCorr::AjustaCampos(bde::Table& t) {
    // Day and month digits may be left out as far as the mask is concerned, but the four year
    // digits are required. The slashes are stored with the text.
    t.FieldByName(QStringLiteral("DATA")).EditMask = QStringLiteral("!99/99/0000;1;_");
    t.FieldByName(QStringLiteral("SALDO")).DisplayFormat = QStringLiteral("##,###,##0.00");
}

// The bank table is opened before mostraNomes, which looks names up in it.
void TCad_CtaCorr::FormShow() {
    TCadastro::FormShow();
    core::AbreUso(core::T_Inicial->wwtbl_bancos);
    Edit_banco->SetLookupTable(core::T_Inicial->wwtbl_bancos);
    core::AbreUso(core::T_Inicial->wwtbl_saldocta);
    Saldos->Open();
    // The index comes before the master link because the link works on its leading fields: the
    // first three match the account's key, and DT_SALDO then sorts the days within it. The grid is
    // attached last, when the table already shows one account.
    Saldos->SetIndexFieldNames(QStringLiteral("BANCO;AGENCIA;CTA_CORR;DT_SALDO"));
    Saldos->SetMasterSource(wwsrc);
    Saldos->SetMasterFields(QStringLiteral("BANCO;AGENCIA;CTA_CORR"));
    m_srcSaldos->SetDataSet(Saldos);
    mostraNomes();
    wwDBGrid1->setFocus();
}

// The closing flag is read before the base method runs, as that call may change it. If it was
// already set on entry, the tables are left alone, so the FechaUso calls are not repeated for one
// FormShow.
void TCad_CtaCorr::FormClose(vcl::TCloseAction& action) {
    const bool aberta = !m_fechando;
    TCadastro::FormClose(action);
    if (!aberta) return;
    // The grid lets go of the table before it is closed.
    m_srcSaldos->SetDataSet(nullptr);
    Saldos->Close();
    core::FechaUso(core::T_Inicial->wwtbl_bancos);
    core::FechaUso(core::T_Inicial->wwtbl_saldocta);
}

// Moving in the list or changing its order would take the table off the record being included, so
// the list, its search and the order combo are locked until Comp_alteracao releases them.
void TCad_CtaCorr::Comp_inclusao() {
    TCadastro::Comp_inclusao();
    for (QWidget* w : std::initializer_list<QWidget*>{wwDBGrid1, wwIncrS1, wwKeyCombo1})
        w->setEnabled(false);
}

void TCad_CtaCorr::Comp_alteracao() {
    TCadastro::Comp_alteracao();
    for (QWidget* w : std::initializer_list<QWidget*>{wwDBGrid1, wwIncrS1, wwKeyCombo1})
        w->setEnabled(true);
}

// Refreshes the labels of both pages from the current record and does nothing without an open
// table. A bank code 999 named Central gives 999-Central on the balances page; the name above the
// fields is hidden when the record has no bank.
void TCad_CtaCorr::mostraNomes() {
    const bde::Table* t = Tabela();
    if (!t || !t->Active()) return;
    const QString banco = textoConta(t, "BANCO");
    const QString nome =
        core::T_Inicial->wwtbl_bancos->Lookup(QStringLiteral("CODIGO"), {banco}, QStringLiteral("NOME"))
            .toString();
    lbl_nomeBanco->setText(nome);
    lbl_nomeBanco->setVisible(!banco.isEmpty());
    lbl_nomeBancoAcesso->setText(nome);
    lbl_banco->setText(banco + QLatin1Char('-') + nome);
    lbl_agencia->setText(textoConta(t, "AGENCIA"));
    lbl_conta->setText(textoConta(t, "CTA_CORR"));
}

// No record is created yet: this just opens and empties the key edits. The table is touched when
// the account edit is left, in contaExit.
void TCad_CtaCorr::Bbtn_incluirClick() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{Edit_banco, Edit_agencia, Edit_conta}) {
        e->setEnabled(true);
        e->clear();
    }
    Edit_banco->setFocus();
}

// Decides between an existing account and a new one. If the key is found, the cursor is already on
// that record, so the list is released and focused and nothing is appended, which avoids a
// duplicate key. Otherwise the maintenance page is shown and a record is appended with the three
// parts filled in by code, since their controls are disabled. Database errors end in a message.
void TCad_CtaCorr::contaExit() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{Edit_banco, Edit_agencia, Edit_conta})
        e->setEnabled(false);
    bde::Table* t = Tabela();
    const QString banco = Edit_banco->text().trimmed(), agencia = Edit_agencia->Text().trimmed(),
                  conta = Edit_conta->Text().trimmed();
    try {
        // Settles a pending edit before the index changes and the cursor moves.
        t->CheckBrowseMode();
        // FindKey compares its values with the fields of the active index in order, so this must
        // list bank, branch and account just as the call below does.
        t->SetIndexFieldNames(QStringLiteral("BANCO;AGENCIA;CTA_CORR"));
        if (t->FindKey({banco, agencia, conta})) {
            Comp_alteracao();
            wwDBGrid1->setFocus();
            return;
        }
        VaiPara(1);
        Paginas->SetActivePage(0);
        Comp_inclusao();
        t->Append();
        t->FieldByName(QStringLiteral("BANCO")).SetAsString(banco);
        t->FieldByName(QStringLiteral("AGENCIA")).SetAsString(agencia);
        t->FieldByName(QStringLiteral("CTA_CORR")).SetAsString(conta);
        mostraNomes();
        Controle(QStringLiteral("NOME_AGE"))->setFocus();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Common way back to the list after recording, cancelling or deleting. Comp_alteracao goes first
// because it enables the grid again, and Qt gives no focus to a disabled widget.
void TCad_CtaCorr::voltaAoAcesso() {
    Comp_alteracao();
    VaiPara(0);
    mostraNomes();
    wwDBGrid1->setFocus();
}

void TCad_CtaCorr::Bbtn_gravaClick() {
    TCadastro::Bbtn_gravaClick();
    // Recorded (a refused post stays on its page): the list and its names, with the focus on the grid.
    if (AbaSuperior->ActivePageIndex() == 0) voltaAoAcesso();
}

// Does not call the base method. With nothing being edited it skips Cancel and just returns to the
// list.
void TCad_CtaCorr::Bbtn_cancelaClick() {
    if (Editando()) Tabela()->Cancel();
    voltaAoAcesso();
}

// The list is shown again whatever the outcome: deleted, answered No, or stopped by a database
// error after its message.
void TCad_CtaCorr::Bbtn_excluiClick() {
    if (vcl::MessageDlg(Descricao().perguntaExclusao, vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) ==
        vcl::mrYes) {
        try {
            ExcluiRegistro();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    }
    voltaAoAcesso();
}

void TCad_CtaCorr::AbaSuperiorClick() {
    TCadastro::AbaSuperiorClick();
    // Tested after the base method has run, so that what follows acts on the page really shown.
    // Opening maintenance starts on the first sub-page, in the first field that can be edited.
    if (AbaSuperior->ActivePageIndex() == 1) {
        Paginas->SetActivePage(0);
        mostraNomes();
        if (QWidget* w = Controle(QStringLiteral("NOME_AGE"))) w->setFocus();
    }
}

// Returns to the first sub-page, as the balances may have been left showing for another account.
void TCad_CtaCorr::wwDBGrid1DblClick() {
    TCadastro::wwDBGrid1DblClick();
    Paginas->SetActivePage(0);
    mostraNomes();
}

void TCad_CtaCorr::Timer1Timer() {
    TCadastro::Timer1Timer();
    try {
        core::T_Inicial->wwtbl_bancos->Refresh();
        // Saldos is opened in FormShow and closed in FormClose, so a tick outside that span must
        // skip it. An error in the bank refresh above also skips it for that tick.
        if (Saldos->Active()) Saldos->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again.
    }
}

} // namespace masterdata
