/*
 * Keeps bank movements in ACADMOVB.DB and carries each saved or deleted one into the bank account
 * balances and, when the CX_MVTOBANC parameter is on, into a mirror posting in the cash book. The
 * class fills in the TLivro base: it hands over a description of the book, the entry fields, the
 * tables needed and the posting steps. The exit checks of the fields serve both the user moving
 * through the screen and podeGravar, which runs them again as one gate. They share DebiCred, the
 * nature of the chosen operation, which must be current before the cash account is judged. A save
 * posts the movement first, then the bank balance, then the mirror, which is tied to the movement
 * by its CTRL_LCTS number.
 */
#include "Auto0032.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace finance {

namespace {

// The description is built once, on the first call, and lives until the program ends, so the
// reference returned stays valid for every screen opened.
const DescricaoLivro& descricaoBanco() {
    static const DescricaoLivro d = [] {
        DescricaoLivro l;
        l.classe = QStringLiteral("TCad_MovBanc");
        l.titulo = QStringLiteral("Movimento Bancário");
        l.tabela = QStringLiteral("ACADMOVB.DB");
        l.dicaIncluir = QStringLiteral("Inclui Novo Movimento Bancário");
        l.dicaExclui = QStringLiteral("Exclui Movimento Bancário");
        l.perguntaExclui = QStringLiteral("Confirma exclusão de Movimento de Banco ?");
        const QString valor = QStringLiteral("##,###,##0.00");
        l.colunas = {{QStringLiteral("DATAMOV"), QStringLiteral("Dt.Movto."), 13},
                     {QStringLiteral("REG"), QStringLiteral("Reg."), 9},
                     {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                     {QStringLiteral("DATA"), QStringLiteral("Data"), 13},
                     {QStringLiteral("BANCO"), QStringLiteral("Banco"), 7},
                     {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 9},
                     {QStringLiteral("CTA_CORR"), QStringLiteral("Cta.Corrente"), 15},
                     {QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 10},
                     {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), 30},
                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), 13, valor}};
        l.ajuda = 16;
        l.dataEmBrancoPropria = true;
        return l;
    }();
    return d;
}

} // namespace

TCad_MovBanc::TCad_MovBanc(QWidget* owner) : TLivro(owner, descricaoBanco()) {
    // The fields must exist before ligaCampos hangs handlers on them. Building from this
    // constructor's body, not from the base's, also matters because a virtual call made while
    // TLivro is being constructed would not reach the overrides here.
    monta();
    ligaCampos();
}

TCad_MovBanc::~TCad_MovBanc() = default;

// Creates the fields bound to the movement's columns and lays them out in the grid received.
// Lookup combos get only their key field and columns here; FormShow attaches their tables.
void TCad_MovBanc::montaManutencao(QWidget* pagina, QGridLayout* g) {
    DBEdit_documento = editDe(pagina, "DBEdit_documento", "DOCUMENTO", 11);
    DBEdit_data = editDe(pagina, "DBEdit_data", "DATA", 11);
    DBEdit_banco = editDe(pagina, "DBEdit_banco", "BANCO", 4, true);
    Label_banco = nome(pagina, "Label_banco", 30);
    DBEdit_agencia = editDe(pagina, "DBEdit_agencia", "AGENCIA", 7, true);
    wwDBLookupCombo_ctacorr =
        lookupDe(pagina, "wwDBLookupCombo_ctacorr", "CTA_CORR", QStringLiteral("CTA_CORR"),
                 {{QStringLiteral("CTA_CORR"), QStringLiteral("Conta Corrente"), 15},
                  {QStringLiteral("BANCO"), QStringLiteral("Banco"), 4},
                  {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 6},
                  {QStringLiteral("NOME_COR"), QStringLiteral("Correntista"), 30}},
                 16);
    wwDBLookupCombo_operacao =
        lookupDe(pagina, "wwDBLookupCombo_operacao", "OPERACAO", QStringLiteral("CODIGO"),
                 {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                 8);
    Label_operacao = nome(pagina, "Label_operacao", 30);
    DBEdit_historico = editDe(pagina, "DBEdit_historico", "HISTORICO", 50);
    DBEdit_valor = editDe(pagina, "DBEdit_valor", "VALOR", 14);

    // Rows are counted from 1, so row 0 of the grid is not used here. The eight calls below leave
    // l at 9, which is the row the cash group takes.
    int l = 1;
    // Adds one captioned row. With a name label the field keeps one column and the name goes in
    // the next; without one the field spans three columns.
    auto linha = [&](const QString& texto, QWidget* w, QWidget* nome = nullptr) {
        g->addWidget(rotulo(pagina, texto, w), l, 0);
        g->addWidget(w, l, 1, 1, nome ? 1 : 3, Qt::AlignLeft);
        if (nome) g->addWidget(nome, l, 2);
        ++l;
    };
    linha(QStringLiteral("Documento"), DBEdit_documento);
    linha(QStringLiteral("Data Documento"), DBEdit_data);
    linha(QStringLiteral("Banco"), DBEdit_banco, Label_banco);
    linha(QStringLiteral("Agência"), DBEdit_agencia);
    linha(QStringLiteral("Conta Corrente"), wwDBLookupCombo_ctacorr);
    linha(QStringLiteral("Operação"), wwDBLookupCombo_operacao, Label_operacao);
    linha(QStringLiteral("Histórico"), DBEdit_historico);
    linha(QStringLiteral("Valor"), DBEdit_valor);

    // The cash fields are children of this group, so enabling or disabling the group in
    // FormActivate switches all of them together.
    GroupCaixa = new QGroupBox(QStringLiteral("Movimento do Caixa"), pagina);
    GroupCaixa->setObjectName(QStringLiteral("GroupCaixa"));
    wwDBLookupCombo_conta = lookupDe(GroupCaixa, "wwDBLookupCombo_conta", "CONTA", QStringLiteral("CODIGO"),
                                     {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 30}},
                                     10);
    Label_conta = nome(GroupCaixa, "Label_conta", 30);
    DBEdit_mes = editDe(GroupCaixa, "DBEdit_mes", "MES_FG", 3);
    DBEdit_ano = editDe(GroupCaixa, "DBEdit_ano", "ANO_FG", 5);
    wwDBLookupCombo_histcaixa =
        lookupDe(GroupCaixa, "wwDBLookupCombo_histcaixa", "HISTORIC", QStringLiteral("CODIGO"),
                 {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                 8);
    Label_histcaixa = nome(GroupCaixa, "Label_histcaixa", 30);
    DBEdit_complemento = editDe(GroupCaixa, "DBEdit_complemento", "COMP_HIS", 31);
    auto* c = new QGridLayout(GroupCaixa);
    c->addWidget(rotulo(GroupCaixa, QStringLiteral("Conta"), wwDBLookupCombo_conta), 0, 0);
    c->addWidget(wwDBLookupCombo_conta, 0, 1);
    c->addWidget(Label_conta, 0, 2);
    auto* mesAno = new QHBoxLayout;
    mesAno->addWidget(DBEdit_mes);
    mesAno->addWidget(rotulo(GroupCaixa, QStringLiteral("/")));
    mesAno->addWidget(DBEdit_ano);
    mesAno->addStretch();
    c->addWidget(rotulo(GroupCaixa, QStringLiteral("Mês/Ano"), DBEdit_mes), 1, 0);
    c->addLayout(mesAno, 1, 1, 1, 2);
    c->addWidget(rotulo(GroupCaixa, QStringLiteral("Histórico"), wwDBLookupCombo_histcaixa), 2, 0);
    c->addWidget(wwDBLookupCombo_histcaixa, 2, 1);
    c->addWidget(Label_histcaixa, 2, 2);
    c->addWidget(rotulo(GroupCaixa, QStringLiteral("Complemento"), DBEdit_complemento), 3, 0);
    c->addWidget(DBEdit_complemento, 3, 1, 1, 2, Qt::AlignLeft);
    c->setColumnStretch(2, 1);
    g->addWidget(GroupCaixa, l, 0, 1, 4);

    // Bank and agency are left out of the order of fields: ctaCorrExit fills both from the current
    // account chosen.
    const std::vector<QWidget*> ordem = {
        DBEdit_documento,          DBEdit_data,       wwDBLookupCombo_ctacorr,
        wwDBLookupCombo_operacao,  DBEdit_historico,  DBEdit_valor,
        wwDBLookupCombo_conta,     DBEdit_mes,        DBEdit_ano,
        wwDBLookupCombo_histcaixa, DBEdit_complemento};
    setasNaManutencao(ordem);
}

// Ties the exit checks to the fields. The bool they return is dropped here, since each check has
// already warned and moved the focus; podeGravar is the caller that uses it.
void TCad_MovBanc::ligaCampos() {
    OnExit(wwDBLookupCombo_ctacorr, [this] { ctaCorrExit(); });
    OnExit(wwDBLookupCombo_operacao, [this] { operacaoExit(); });
    OnExit(wwDBLookupCombo_conta, [this] { contaExit(); });
    OnExit(wwDBLookupCombo_histcaixa, [this] { histCaixaExit(); });
    comparaDataEValor(false);
    OnEnter(DBEdit_mes, [this] { mesEnter(DBEdit_mes); });
    OnExit(DBEdit_mes, [this] { mesExit(DBEdit_mes); });
    // The complement is the last field of the cash group, so leaving it leads on to the save
    // button.
    OnExit(DBEdit_complemento, [this] { Bbtn_grava->setFocus(); });
    // Without the cash group the value is the movement's last field: Enter goes on to "Grava", not to the
    // button beside it that throws the movement away.
    OnKeyDown(DBEdit_valor, [this](int& key, Qt::KeyboardModifiers) {
        // Other keys, and Enter while the cash group is enabled, pass through unchanged, so the
        // focus can go on into the cash fields.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || GroupCaixa->isEnabled()) return;
        // The key is passed by reference; zeroing it marks it as consumed, so Enter is not handled
        // a second time after the focus has moved.
        key = 0;
        Bbtn_grava->setFocus();
    });
    // Picking from the list compares the new choice with the previous one at once, without waiting
    // for the field to be left.
    wwDBLookupCombo_ctacorr->OnCloseUp = [this](bool) {
        comparaComAnterior(campo("CTA_CORR"), CtaCorrAnterior);
    };
    wwDBLookupCombo_operacao->OnCloseUp = [this](bool) {
        comparaComAnterior(campo("OPERACAO"), OperacaoAnterior);
    };
    wwDBLookupCombo_conta->OnCloseUp = [this](bool) { comparaComAnterior(campo("CONTA"), ContaAnterior); };
    for (vcl::TwwDBLookupCombo* c : {wwDBLookupCombo_ctacorr, wwDBLookupCombo_operacao, wwDBLookupCombo_conta,
                                     wwDBLookupCombo_histcaixa})
        f2AbreLista(c);
}

// ---------------------------------------------------------------- opening

std::vector<bde::Table*> TCad_MovBanc::contadas() const {
    // Every table that the screen reads or posts to, except the parameters and the master table,
    // which abertas returns.
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_movbanc,    f.wwtbl_saldocta, f.wwtbl_ctacorr,  f.wwtbl_bancos,  f.wwtbl_opbanc,
            f.wwtbl_historicos, f.wwTbl_PlanoCta, f.wwTbl_MovCaixa, f.wwTbl_SldCaixa};
}

std::vector<bde::Table*> TCad_MovBanc::abertas() const {
    // The parameters are needed open for espelhaNoCaixa and for the control number counter used in
    // gravaMovimento.
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_parametros, f.wwtbl_mestre};
}

std::vector<bde::Table*> TCad_MovBanc::renovadas() const {
    // The same tables as in contadas without the movements table itself.
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_ctacorr,  f.wwtbl_opbanc,   f.wwtbl_bancos,   f.wwtbl_saldocta,
            f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_MovCaixa, f.wwtbl_historicos};
}

void TCad_MovBanc::FormShow() {
    // The base shows the screen first; the lookup tables are attached afterwards, on each showing.
    TLivro::FormShow();
    core::TT_Inicial& f = *core::T_Inicial;
    wwDBLookupCombo_ctacorr->SetLookupTable(f.wwtbl_ctacorr);
    wwDBLookupCombo_operacao->SetLookupTable(f.wwtbl_opbanc);
    wwDBLookupCombo_conta->SetLookupTable(f.wwTbl_PlanoCta);
    wwDBLookupCombo_histcaixa->SetLookupTable(f.wwtbl_historicos);
}

// Tells whether bank movements are mirrored in the cash book. A closed or empty parameters table,
// or a database error while reading it, counts as no, so the bank side can still work without the
// mirror.
bool TCad_MovBanc::espelhaNoCaixa() const {
    bde::Table* p = core::T_Inicial->wwtbl_parametros;
    try {
        if (!p->Active() || p->IsEmpty()) return false;
        return p->FieldByName(QStringLiteral("CX_MVTOBANC")).AsBoolean();
    } catch (const bde::EDatabaseError&) {
        return false;
    }
}

void TCad_MovBanc::FormActivate() {
    // Evaluated again at each activation, so a changed parameter shows when the user comes back.
    // The Enter handler of the value field relies on this enabled state too.
    GroupCaixa->setEnabled(espelhaNoCaixa());
}

// ---------------------------------------------------------------- fields

void TCad_MovBanc::guardaAnteriores() {
    // These copies are what the exit checks compare against, so they have to be taken while the
    // fields still hold the values before editing.
    TLivro::guardaAnteriores();
    BancoAnterior = campo("BANCO");
    AgenciaAnterior = campo("AGENCIA");
    OperacaoAnterior = campo("OPERACAO");
    CtaCorrAnterior = campo("CTA_CORR");
}

// Rebuilds from the codes of the current movement what is shown beside them.
void TCad_MovBanc::mostraNomes() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = QStringLiteral("CODIGO");
    Label_banco->setText(DaTabela(f.wwtbl_bancos, codigo, campo("BANCO"), QStringLiteral("NOME")));
    Label_operacao->setText(DaTabela(f.wwtbl_opbanc, codigo, campo("OPERACAO"), QStringLiteral("DESCRICAO")));
    Label_conta->setText(DaTabela(f.wwTbl_PlanoCta, codigo, campo("CONTA"), QStringLiteral("NOME")));
    Label_histcaixa->setText(
        DaTabela(f.wwtbl_historicos, codigo, campo("HISTORIC"), QStringLiteral("DESCRICAO")));
    // Not a label but the nature of the operation. It is loaded along with the names so that
    // contaExit can judge an account even when the operation field was never visited.
    DebiCred = DaTabela(f.wwtbl_opbanc, codigo, campo("OPERACAO"), QStringLiteral("DEBI_CRED"));
}

void TCad_MovBanc::escondeNomes() {
    for (QLabel* l : {Label_banco, Label_operacao, Label_conta, Label_histcaixa})
        l->clear();
    // Cleared with the labels, so the nature of one movement's operation is not carried over to
    // the next.
    DebiCred.clear();
}

// Checks the current account and copies its bank and agency into the movement. True means there is
// nothing to object to, which includes having no movement open; false means the user was warned
// and the focus is back on the field.
bool TCad_MovBanc::ctaCorrExit() {
    if (!movimentoAberto()) return true;
    core::TT_Inicial& f = *core::T_Inicial;
    const QString conta = campo("CTA_CORR");
    if (conta.isEmpty()) {
        avisa(QStringLiteral("É necessário informar a Conta Corrente"));
        wwDBLookupCombo_ctacorr->setFocus();
        return false;
    }
    bde::Table& contas = *f.wwtbl_ctacorr;
    // Locate does more than test existence: it leaves the cursor on the account, and the bank and
    // agency below are read from that row.
    if (!contas.Active() || !contas.Locate(QStringLiteral("CTA_CORR"), {conta})) {
        avisa(QStringLiteral("Conta Corrente não Cadastrada"));
        wwDBLookupCombo_ctacorr->setFocus();
        return false;
    }
    const QString banco = contas.FieldByName(QStringLiteral("BANCO")).AsString();
    // A dataset accepts field values only while in edit or insert state, so this has to come
    // before the two assignments.
    edita();
    wwTbl_movimento->FieldByName(QStringLiteral("BANCO")).SetAsString(banco);
    wwTbl_movimento->FieldByName(QStringLiteral("AGENCIA"))
        .SetAsString(contas.FieldByName(QStringLiteral("AGENCIA")).AsString());
    Label_banco->setText(DaTabela(f.wwtbl_bancos, QStringLiteral("CODIGO"), banco, QStringLiteral("NOME")));
    // The three parts are compared together because the bank or agency registered for the same
    // account may have changed. The bars keep the parts apart: bank 1 with agency 23 and bank 12
    // with agency 3 would both join to 123, but give 1|23 and 12|3.
    comparaComAnterior(campo("BANCO") + '|' + campo("AGENCIA") + '|' + conta,
                       BancoAnterior + '|' + AgenciaAnterior + '|' + CtaCorrAnterior);
    return true;
}

// Checks the operation, shows its description and refreshes DebiCred. It returns true and false in
// the same sense as ctaCorrExit.
bool TCad_MovBanc::operacaoExit() {
    if (!movimentoAberto()) return true;
    if (campo("OPERACAO").isEmpty()) {
        avisa(QStringLiteral("É necessário informar a Operação"));
        wwDBLookupCombo_operacao->setFocus();
        return false;
    }
    // The lookups below use the code as returned by preencheCodigo, not the text as it was typed.
    const QString pleno = preencheCodigo("OPERACAO");
    bde::Table* operacoes = core::T_Inicial->wwtbl_opbanc;
    if (!Cadastrado(operacoes, QStringLiteral("CODIGO"), pleno)) {
        Label_operacao->clear();
        avisa(QStringLiteral("Operação não Cadastrada"));
        wwDBLookupCombo_operacao->setFocus();
        return false;
    }
    // Must be refreshed here: the account check that follows compares against it, and a value left
    // from the former operation would accept or refuse the wrong accounts.
    DebiCred = DaTabela(operacoes, QStringLiteral("CODIGO"), pleno, QStringLiteral("DEBI_CRED"));
    Label_operacao->setText(
        DaTabela(operacoes, QStringLiteral("CODIGO"), pleno, QStringLiteral("DESCRICAO")));
    comparaComAnterior(pleno, OperacaoAnterior);
    return true;
}

// The cash account is optional, but one that was already recorded cannot be blanked; it can only
// be exchanged for another of the proper nature.
bool TCad_MovBanc::contaExit() {
    if (!movimentoAberto()) return true;
    bde::Table* plano = core::T_Inicial->wwTbl_PlanoCta;
    const QString conta = campo("CONTA");
    if (conta.isEmpty()) {
        // An empty field passes only if the movement had no account before. Otherwise the user is
        // sent back to the field.
        if (!ContaAnterior.isEmpty()) {
            avisa(QStringLiteral("Conta já Informada não pode ser retirada"));
            wwDBLookupCombo_conta->setFocus();
            return false;
        }
        Label_conta->clear();
        return true;
    }
    if (!Cadastrado(plano, QStringLiteral("CODIGO"), conta)) {
        Label_conta->clear();
        avisa(QStringLiteral("Conta não Cadastrada"));
        wwDBLookupCombo_conta->setFocus();
        return false;
    }
    // The mirror goes the other way from the bank: an account of the operation's own nature is refused.
    if (DaTabela(plano, QStringLiteral("CODIGO"), conta, QStringLiteral("DEB_CRE")) == DebiCred) {
        // Both natures are equal at this point, so the message names the opposite one: with a
        // Débito operation the account refused is also Débito, and a Crédito account is asked for.
        avisa(DebiCred == QStringLiteral("Débito") ? QStringLiteral("Conta deve ser a Crédito")
                                                   : QStringLiteral("Conta deve ser a Débito"));
        wwDBLookupCombo_conta->setFocus();
        return false;
    }
    Label_conta->setText(DaTabela(plano, QStringLiteral("CODIGO"), conta, QStringLiteral("NOME")));
    comparaComAnterior(conta, ContaAnterior);
    return true;
}

bool TCad_MovBanc::histCaixaExit() {
    if (!movimentoAberto()) return true;
    if (campo("HISTORIC").isEmpty()) {
        // Without a cash account no history is required; once an account is given, the history
        // becomes mandatory.
        if (campo("CONTA").isEmpty()) return true;
        avisa(QStringLiteral("É necessário informar o Histórico"));
        wwDBLookupCombo_histcaixa->setFocus();
        return false;
    }
    const QString pleno = preencheCodigo("HISTORIC");
    bde::Table* historicos = core::T_Inicial->wwtbl_historicos;
    if (!Cadastrado(historicos, QStringLiteral("CODIGO"), pleno)) {
        Label_histcaixa->clear();
        avisa(QStringLiteral("Histórico não Cadastrado"));
        wwDBLookupCombo_histcaixa->setFocus();
        return false;
    }
    Label_histcaixa->setText(
        DaTabela(historicos, QStringLiteral("CODIGO"), pleno, QStringLiteral("DESCRICAO")));
    return true;
}

// ---------------------------------------------------------------- saving and deleting

// What the balances need is there before anything is written: the day, the current account and the
// operation, and an account of the other nature for the mirror.
bool TCad_MovBanc::podeGravar() {
    // The checks stop at the first that fails, because each one warns and moves the focus, and a
    // later one would take the focus away again.
    if (!dataDoDocumento()) return false;
    // The operation comes before the cash account on the next line, since operacaoExit sets the
    // DebiCred that contaExit compares with.
    if (!ctaCorrExit() || !operacaoExit()) return false;
    // With the mirror off the cash group is disabled, so its fields are not checked and cannot
    // block the save.
    if (espelhaNoCaixa() && (!contaExit() || !histCaixaExit())) return false;
    return true;
}

// Reads the mirror as it is stored now, giving account, date and value, or nothing when there is
// none. Callers must take this before they rewrite the mirror, as it is what the cash balance
// already holds.
std::optional<PostagemCaixa> TCad_MovBanc::espelho(int controle) const {
    // Zero stands for a movement without a number, so it is not searched for.
    if (controle == 0) return std::nullopt;
    // A table object of its own, so the search does not move the cursor of the shared cash
    // movements table.
    bde::Table caixa;
    core::openSharedTable(caixa, QStringLiteral("TBLCAIXA.DB"));
    // The control number alone is not enough: the null second value asks for a row whose AUXILIAR
    // is blank.
    if (!caixa.Locate(QStringLiteral("CTRL_LCTS;AUXILIAR"), {controle, QVariant()})) return std::nullopt;
    PostagemCaixa l;
    l.conta = caixa.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    l.data = caixa.FieldByName(QStringLiteral("DATA")).AsDate();
    l.valor = rtl::Currency::fromDouble(caixa.FieldByName(QStringLiteral("VALOR")).AsFloat());
    return l;
}

// The mirror is found by the movement's control number, never by its document: two movements may carry
// one document. Its previous values are read from the mirror itself.
void TCad_MovBanc::gravaEspelho(int controle) {
    core::TT_Inicial& f = *core::T_Inicial;
    const std::optional<PostagemCaixa> antes = espelho(controle);
    const QString conta = campo("CONTA");
    if (conta.isEmpty()) {
        // The account is empty but a mirror is still stored: it is withdrawn. With no mirror
        // either, there is nothing to do.
        if (antes) tiraEspelho(controle);
        return;
    }
    PostagemCaixa depois;
    depois.conta = conta;
    depois.data = data("DATA");
    depois.valor = rtl::Currency::fromDouble(valor("VALOR"));
    // Gets both the old and the new posting, because account, date and value may each have
    // changed. For a first mirror the old one is empty.
    MoveSaldoCaixa(antes, depois, *f.wwTbl_SldCaixa);
    bde::Table& t = *wwTbl_movimento;
    // The action depends on whether a mirror is stored, not on whether the movement is new. A
    // movement saved while the mirror was off and edited after it was turned on has none yet, so
    // it goes in as INCLUSAO.
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, campo("DOCUMENTO"), depois.data,
                        QStringLiteral(" "), campo("HISTORIC"), campo("COMP_HIS"), conta,
                        antes ? QStringLiteral("ALTERACAO") : QStringLiteral("INCLUSAO"), depois.valor,
                        t.FieldByName(QStringLiteral("MES_FG")).AsInteger(),
                        t.FieldByName(QStringLiteral("ANO_FG")).AsInteger(), controle);
}

// Withdraws the mirror from the cash balance and the cash book; without a stored mirror it does
// nothing, so it can be called for movements that never had one.
void TCad_MovBanc::tiraEspelho(int controle) {
    core::TT_Inicial& f = *core::T_Inicial;
    const std::optional<PostagemCaixa> antes = espelho(controle);
    if (!antes) return;
    MoveSaldoCaixa(antes, std::nullopt, *f.wwTbl_SldCaixa);
    // Date and value come from the stored mirror, not from the screen, so what is withdrawn is
    // what was posted, even if the fields were edited since.
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, campo("DOCUMENTO"), antes->data, QString(),
                        QString(), QString(), QString(), QStringLiteral("EXCLUSAO"), antes->valor, 0, 0,
                        controle);
}

// Saves the movement and carries the difference to the balances. The order matters: the old values
// are read before the post overwrites them, and the number is set before the post so that it is
// stored with the row.
void TCad_MovBanc::gravaMovimento(bool novo) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& t = *wwTbl_movimento;
    // The movement as stored before this save: what its balances hold.
    struct {
        QString banco, agencia, ctaCorr, operacao;
        QDate data;
        double valor = 0;
    } antes;
    if (!novo) {
        // A second table object reads the row as stored, since the screen's own table already
        // holds the edited values.
        bde::Table guardado;
        core::openSharedTable(guardado, QStringLiteral("ACADMOVB.DB"));
        if (guardado.Locate(QStringLiteral("DATAMOV;REG"), {data("DATAMOV"), campo("REG")})) {
            antes.banco = guardado.FieldByName(QStringLiteral("BANCO")).AsString().trimmed();
            antes.agencia = guardado.FieldByName(QStringLiteral("AGENCIA")).AsString().trimmed();
            antes.ctaCorr = guardado.FieldByName(QStringLiteral("CTA_CORR")).AsString().trimmed();
            antes.operacao = guardado.FieldByName(QStringLiteral("OPERACAO")).AsString().trimmed();
            antes.data = guardado.FieldByName(QStringLiteral("DATA")).AsDate();
            antes.valor = guardado.FieldByName(QStringLiteral("VALOR")).AsFloat();
        } else {
            novo = true; // removed by another workstation meanwhile: it is posted again whole
        }
    }
    // The number is taken inside this save, so a save that fails leaves no number behind.
    int controle = t.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    // A movement that already has a number keeps it through every change, otherwise its mirror
    // could no longer be found.
    if (controle == 0) {
        // 0 means "no number": a new shop's blank counter gives it first, and it is passed over.
        while (controle <= 0)
            controle = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("0"));
        t.FieldByName(QStringLiteral("CTRL_LCTS")).SetAsInteger(controle);
    }
    // The table's state is passed instead of novo, because novo may have been turned true above
    // for a row that was not being inserted.
    postaMovimento(t.State() == bde::DataSetState::Insert);
    // Only what bears on the bank balance is compared, so a change to the document or history
    // alone does not touch it. Values are compared as text from TextoValor, not as doubles, where
    // 0.1 + 0.2 and 0.3 already differ.
    const bool mudou = antes.banco != campo("BANCO") || antes.agencia != campo("AGENCIA") ||
                       antes.ctaCorr != campo("CTA_CORR") || antes.operacao != campo("OPERACAO") ||
                       antes.data != data("DATA") || TextoValor(antes.valor) != TextoValor(valor("VALOR"));
    // The old values go in as arguments and the new ones are in t, already posted. For an
    // inclusion the old ones are blank, with value 0.
    if (novo || mudou)
        core::AtualizaSaldoBanco(novo ? QStringLiteral("INCLUSAO") : QStringLiteral("ALTERACAO"),
                                 antes.operacao, antes.banco, antes.data,
                                 rtl::Currency::fromDouble(antes.valor), antes.agencia, antes.ctaCorr,
                                 *f.wwtbl_opbanc, *f.wwtbl_parametros, t, *f.wwtbl_saldocta);
    // Done even when mudou is false, because the cash account, its history or the complement may
    // have changed without altering the bank side.
    if (espelhaNoCaixa()) gravaEspelho(controle);
}

// Takes the movement out of the balances using its own fields, so the table must still be on that
// row when this is called.
void TCad_MovBanc::lancaExclusao() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& t = *wwTbl_movimento;
    core::AtualizaSaldoBanco(QStringLiteral("EXCLUSAO"), campo("OPERACAO"), campo("BANCO"), data("DATA"),
                             rtl::Currency::fromDouble(valor("VALOR")), campo("AGENCIA"), campo("CTA_CORR"),
                             *f.wwtbl_opbanc, *f.wwtbl_parametros, t, *f.wwtbl_saldocta);
    // The mirror is reached through the number stored in the row. A movement with number 0 has no
    // mirror, and tiraEspelho then returns without posting.
    if (espelhaNoCaixa()) tiraEspelho(t.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger());
}

} // namespace finance
