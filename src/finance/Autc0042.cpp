/*
 * Keeps the movements of MovPatri.db and the day balances that follow from them. The base class
 * runs the screen and calls the hooks here to build the fields, check them and post. A save reads
 * back what the stored movement had posted, posts the record and then moves the balances from the
 * old figures to the new; a deletion takes the old figures out. The type letter sets the nature,
 * in the account plan as well as in the movement, and the nature decides which way a balance
 * moves. The lookup, plan and balance tables are the shared ones of core::T_Inicial.
 */
#include "Autc0042.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/ValidacLancamentos.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace finance {

namespace {

const QString kValorContab = QStringLiteral("###,###,##0.00");

// Built on the first call and kept for the whole run, so the reference given to the base
// constructor stays valid.
const DescricaoLivro& descricaoContab() {
    static const DescricaoLivro d =
        DescricaoMovimentoDiario(QStringLiteral("TCad_MovContab"), QStringLiteral("Movimento Contábil"),
                                 QStringLiteral("MovPatri.db"), kValorContab);
    return d;
}

// What a movement has posted into the day balances: its day, amount and nature.
struct PostagemContab {
    // Taken from DATA, the document date; DATAMOV only serves to find the record.
    QDate data;
    // Both sides are converted from the field's double in the same way, so the equality test in
    // moveSaldoContab compares like with like.
    rtl::Currency valor;
    // The whole word as tipoExit writes it, "Débito" or "Crédito", not the letter typed.
    QString natureza;
};

} // namespace

// The entry column is captioned "DÉBITO" and the exit one "CRÉDITO", as the ledger's staff read them.
TCad_MovContab::TCad_MovContab(QWidget* owner)
    : TLivroDiario(owner, descricaoContab(),
                   {QStringLiteral("Sldconta.db"), QStringLiteral("Sa&ldos Diários"),
                    QStringLiteral("DÉBITO"), QStringLiteral("CRÉDITO"), kValorContab}) {
    // The build needs the overrides of this class, which virtual calls do not reach while the base
    // constructor runs. ligaCampos comes second because it hooks handlers onto the widgets built
    // here.
    monta();
    ligaCampos();
}

TCad_MovContab::~TCad_MovContab() = default;

void TCad_MovContab::montaManutencao(QWidget* pagina, QGridLayout* g) {
    Label_local = new QLabel(pagina);
    Label_local->setObjectName(QStringLiteral("Label_local"));
    Label_local->setAlignment(Qt::AlignCenter);
    // The size follows the label's own font: 10 points become 16.
    QFont grande = Label_local->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    Label_local->setFont(grande);
    wwDBLookupCombo_local = lookupDe(pagina, "wwDBLookupCombo_local", "LOCAL", QStringLiteral("CODIGO"),
                                     {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 30}},
                                     8);
    DBEdit_documento = editDe(pagina, "DBEdit_documento", "DOCUMENTO", 11);
    DBEdit_data = editDe(pagina, "DBEdit_data", "DATA", 11);
    montaConta(pagina, true);
    wwDBLookupCombo_conta->setToolTip(QStringLiteral("Histórico do Plano de Contas"));
    Tipo = new QLineEdit(pagina);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setMaxLength(1);
    Tipo->setFixedWidth(largura(Tipo, 3));
    // textEdited fires for typing but not for setText, so putting "D" in place of "d" does not
    // call this handler again.
    connect(Tipo, &QLineEdit::textEdited, Tipo, [this](const QString& t) {
        if (t != t.toUpper()) Tipo->setText(t.toUpper());
    });
    Label_natureza = nome(pagina, "Label_natureza", 8);
    DBEdit_complemento = editDe(pagina, "DBEdit_complemento", "COMP_HIS", 31);
    DBEdit_valor = editDe(pagina, "DBEdit_valor", "VALOR", 14);

    // Rows start at 1; row 0 of the grid is left to the caller.
    int l = 1;
    g->addWidget(Label_local, l++, 0, 1, 4);
    // Inside the lambda the parameter nome hides the helper of the same name used above.
    auto linha = [&](const QString& texto, QWidget* w, QWidget* nome = nullptr) {
        g->addWidget(rotulo(pagina, texto, w), l, 0);
        g->addWidget(w, l, 1);
        if (nome) g->addWidget(nome, l, 2);
        ++l;
    };
    linha(QStringLiteral("Local"), wwDBLookupCombo_local);
    linha(QStringLiteral("Documento"), DBEdit_documento);
    linha(QStringLiteral("Data Documento"), DBEdit_data);
    linha(QStringLiteral("Título"), wwDBLookupCombo_conta, Label_conta);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(Tipo);
    tipo->addWidget(Label_natureza);
    tipo->addStretch();
    g->addWidget(rotulo(pagina, QStringLiteral("Tipo"), Tipo), l, 0);
    g->addLayout(tipo, l++, 1, 1, 2);
    g->addWidget(rotulo(pagina, QStringLiteral("Complemento"), DBEdit_complemento), l, 0);
    g->addWidget(DBEdit_complemento, l++, 1, 1, 2, Qt::AlignLeft);
    linha(QStringLiteral("Valor"), DBEdit_valor);

    // Follows the rows as laid out above, so a new field needs its place in both.
    const std::vector<QWidget*> ordem = {
        wwDBLookupCombo_local, DBEdit_documento, DBEdit_data, wwDBLookupCombo_conta, Tipo,
        DBEdit_complemento,    DBEdit_valor};
    setasNaManutencao(ordem);
}

// The exit handlers drop the result of the checks; podeGravar runs those of the location and the
// account again and does use it.
void TCad_MovContab::ligaCampos() {
    OnExit(wwDBLookupCombo_local, [this] { localExit(); });
    // An empty date is offered as today, selected so that typing replaces it. A date already there
    // is kept, and edita comes first because a field takes a value only in edit state.
    OnEnter(DBEdit_data, [this] {
        if (!movimentoAberto() || data("DATA").isValid()) return;
        edita();
        wwTbl_movimento->FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
        DBEdit_data->selectAll();
    });
    comparaDataEValor(true);
    OnExit(wwDBLookupCombo_conta, [this] { contaExit(); });
    OnExit(Tipo, [this] { tipoExit(); });
    for (vcl::TwwDBLookupCombo* c : {wwDBLookupCombo_local, wwDBLookupCombo_conta})
        f2AbreLista(c);
}

// ---------------------------------------------------------------- opening

std::vector<bde::Table*> TCad_MovContab::contadas() const {
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_MovPatri, f.wwtbl_scont,   f.wwtbl_local,
            f.wwTbl_PlanoCta, f.wwTbl_Tpmoeda, f.wwtbl_historicos};
}

void TCad_MovContab::FormShow() {
    TLivroDiario::FormShow();
    wwDBLookupCombo_local->SetLookupTable(core::T_Inicial->wwtbl_local);
}

// ---------------------------------------------------------------- fields

QWidget* TCad_MovContab::primeiroCampoNovo() const {
    return wwDBLookupCombo_local;
}

// LocalLembrado is empty until localExit accepts a code, so the first new movement gets no
// location from here; later ones repeat the last accepted.
void TCad_MovContab::aoIncluir() {
    TLivroDiario::aoIncluir();
    if (!LocalLembrado.isEmpty())
        wwTbl_movimento->FieldByName(QStringLiteral("LOCAL")).SetAsString(LocalLembrado);
}

void TCad_MovContab::mostraLocal() {
    Label_local->setText(DaTabela(core::T_Inicial->wwtbl_local, QStringLiteral("CODIGO"), campo("LOCAL"),
                                  QStringLiteral("NOME")));
}

// An account missing from the plan has its name label hidden, not shown blank.
void TCad_MovContab::mostraNomes() {
    bde::Table* plano = core::T_Inicial->wwTbl_PlanoCta;
    const QString conta = campo("CONTA");
    Label_conta->setText(DaTabela(plano, QStringLiteral("CODIGO"), conta, QStringLiteral("NOME")));
    Label_conta->setVisible(Cadastrado(plano, QStringLiteral("CODIGO"), conta));
    mostraLocal();
}

void TCad_MovContab::escondeNomes() {
    Label_conta->setVisible(false);
    mostraLocal();
}

// A box left for "&Cancela" is not checked: the clerk may always drop a movement.
bool TCad_MovContab::paraCancelar() const {
    // Relies on the focus having already moved to the button when the exit handler runs.
    return QApplication::focusWidget() == Bbtn_cancela;
}

// True means "go on", which includes having nothing to check: no open movement, or the clerk is
// heading for the cancel button.
bool TCad_MovContab::localExit() {
    if (!movimentoAberto() || paraCancelar()) return true;
    const QString local = preencheCodigo("LOCAL");
    if (local.isEmpty()) {
        avisa(QStringLiteral("É necessário informar o Local"));
        wwDBLookupCombo_local->setFocus();
        return false;
    }
    if (!Cadastrado(core::T_Inicial->wwtbl_local, QStringLiteral("CODIGO"), local)) {
        avisa(QStringLiteral("Local não Cadastrado"));
        wwDBLookupCombo_local->setFocus();
        return false;
    }
    mostraLocal();
    // Reached after both checks, so aoIncluir does not carry an empty or unknown code into the
    // next movement.
    LocalLembrado = local;
    return true;
}

bool TCad_MovContab::contaExit() {
    if (!movimentoAberto() || paraCancelar()) return true;
    return contaDoPlano(wwDBLookupCombo_conta, Label_conta, false);
}

// The type sets the nature of the movement and of its account in the plan, for every screen that uses it.
void TCad_MovContab::tipoExit() {
    // A blank box left for the cancel button gets no message and falls to the last else, which
    // changes nothing; so does a letter other than D or C.
    const QString letra = Tipo->text().trimmed().toUpper();
    if (letra.isEmpty() && !paraCancelar()) {
        vcl::ShowMessage(QStringLiteral("Tipo do Lançamento não pode ficar em branco..."));
        Tipo->setFocus();
        return;
    }
    QString natureza;
    if (letra == QLatin1String("D"))
        natureza = QStringLiteral("Débito");
    else if (letra == QLatin1String("C"))
        natureza = QStringLiteral("Crédito");
    else
        return;
    Label_natureza->setText(natureza);
    if (!movimentoAberto()) return;
    bde::Table& plano = *core::T_Inicial->wwTbl_PlanoCta;
    // The plan is posted at once while the movement merely stays in edit, so cancelling the
    // movement later does not bring back the account's old nature. If the plan cannot be posted,
    // the exception skips the movement too.
    try {
        const QString conta = campo("CONTA");
        if (!conta.isEmpty() && plano.Active() && plano.Locate(QStringLiteral("CODIGO"), {conta})) {
            plano.Edit();
            plano.FieldByName(QStringLiteral("DEB_CRE")).SetAsString(natureza);
            plano.Post();
        }
        edita();
        wwTbl_movimento->FieldByName(QStringLiteral("DEB_CRE")).SetAsString(natureza);
    } catch (const bde::EDatabaseError& e) {
        // Takes the shared plan out of edit state, so that no half-made change is left in it for
        // other screens.
        plano.Cancel();
        erro(e.message());
    }
}

// ---------------------------------------------------------------- saving and deleting

bool TCad_MovContab::podeGravar() {
    // Stops at the first check that fails, so the later ones do not add their own messages or move
    // the focus.
    if (!localExit()) return false;
    if (!dataDoDocumento()) return false;
    return contaExit();
}

namespace {

// Opens a table of its own, since the screen's record may already hold edits: this gives the
// figures as stored, or nullopt when no record has that key.
std::optional<PostagemContab> contabGuardado(const QDate& dataMov, const QString& reg) {
    bde::Table t;
    core::openSharedTable(t, QStringLiteral("MovPatri.db"));
    if (!t.Locate(QStringLiteral("DATAMOV;REG"), {dataMov, reg})) return std::nullopt;
    return PostagemContab{t.FieldByName(QStringLiteral("DATA")).AsDate(),
                          rtl::Currency::fromDouble(t.FieldByName(QStringLiteral("VALOR")).AsFloat()),
                          t.FieldByName(QStringLiteral("DEB_CRE")).AsString().trimmed()};
}

// Moves the day balances from what the movement had posted to what it posts now; the old amount leaves
// in the direction of the nature it was posted with, so a change of nature alone moves it across.
void moveSaldoContab(const std::optional<PostagemContab>& antes,
                     const std::optional<PostagemContab>& depois) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& saldos = *f.wwtbl_scont;
    bde::Table& parametros = *f.wwtbl_parametros;
    if (antes && depois) {
        // A change that leaves day, amount and nature alone, such as one to the complement, does
        // not touch the balances.
        if (antes->data == depois->data && antes->valor == depois->valor &&
            antes->natureza == depois->natureza)
            return;
        // In each pair the new value goes before the old one: 100.00 corrected to 80.00 passes
        // 80.00, then 100.00.
        core::AtualizaSaldoPorNatureza(QStringLiteral("ALTERACAO"), depois->natureza, antes->natureza,
                                       depois->data, antes->data, depois->valor, antes->valor, parametros,
                                       saldos);
    } else if (antes) {
        core::AtualizaSaldoPorNatureza(QStringLiteral("EXCLUSAO"), antes->natureza, antes->natureza,
                                       antes->data, antes->data, antes->valor, antes->valor, parametros,
                                       saldos);
    } else if (depois) {
        core::AtualizaSaldoPorNatureza(QStringLiteral("INCLUSAO"), depois->natureza, depois->natureza,
                                       depois->data, depois->data, depois->valor, depois->valor, parametros,
                                       saldos);
    }
}

} // namespace

// The old figures must be read before the post overwrites them. On an edit whose stored record is
// not found, antes is empty and the movement enters the balances as a new one.
void TCad_MovContab::gravaMovimento(bool novo) {
    const std::optional<PostagemContab> antes =
        novo ? std::nullopt : contabGuardado(data("DATAMOV"), campo("REG"));
    postaMovimento(novo);
    moveSaldoContab(
        antes, PostagemContab{data("DATA"), rtl::Currency::fromDouble(valor("VALOR")), campo("DEB_CRE")});
}

// Must run while the record is still in the table, because the amount to take out is read from
// there.
void TCad_MovContab::lancaExclusao() {
    moveSaldoContab(contabGuardado(data("DATAMOV"), campo("REG")), std::nullopt);
}

} // namespace finance
