/*
 * Builds the cash movement form, checks its codes as the user leaves them, and keeps the day
 * balances in step with what is saved or deleted. The constructor has the widgets built and then
 * wires their enter and exit handlers. Saving goes through podeGravar, gravaMovimento and
 * depoisDeGravar; gravaMovimento hands MoveSaldoCaixa the movement before and after the change,
 * and lancaExclusao hands it only the one before. Both depend on guardado, which reads the stored
 * row from the table file and so has to run while that row still holds the old values. The
 * AUXILIAR field carries the book, "1" or "2", and counts only when segundoLivro() is true.
 */
#include "Auto0042.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {

// Shared by the movement description and the balances page, so amounts and balances keep the same
// two-decimal format; a zero shows as 0.00.
const QString kValorCaixa = QStringLiteral("##,###,##0.00");

// The local static is built on the first call and lives until the program ends. It cannot be a
// member, because the constructor passes it to the base class before this class's own members
// exist.
const DescricaoLivro& descricaoCaixa() {
    static const DescricaoLivro d = [] {
        DescricaoLivro l =
            DescricaoMovimentoDiario(QStringLiteral("TCad_MovCaixa"), QStringLiteral("Movimento de Caixa"),
                                     QStringLiteral("TBLCAIXA.DB"), kValorCaixa);
        l.dicaIncluir = QStringLiteral("Inclui Novo Movimento de Caixa");
        return l;
    }();
    return d;
}

// Quotes a value for a filter expression. Inner quotes are doubled so they cannot end the literal
// early: a"b becomes "a""b". The copy is needed because replace changes the string in place.
QString comAspas(const QString& v) {
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

TCad_MovCaixa::TCad_MovCaixa(QWidget* owner)
    : TLivroDiario(owner, descricaoCaixa(),
                   {QStringLiteral("SLDCAIXA.DB"),
                    QStringLiteral("Sa&ldos de Caixa"),
                    QStringLiteral("ENTRADA"),
                    QStringLiteral("SAÍDA"),
                    kValorCaixa,
                    {{QStringLiteral("AUXILIAR"), QStringLiteral(".."), 2}}}) {
    // Runs in this constructor, where virtual calls already reach the overrides below. It must
    // precede ligaCampos, which uses the widgets those overrides create.
    monta();
    ligaCampos();
}

TCad_MovCaixa::~TCad_MovCaixa() = default;

void TCad_MovCaixa::montaManutencao(QWidget* pagina, QGridLayout* g) {
    DBEdit_documento = editDe(pagina, "DBEdit_documento", "DOCUMENTO", 11);
    DBEdit_data = editDe(pagina, "DBEdit_data", "DATA", 11);
    wwDBLookupCombo_moeda = lookupDe(pagina, "wwDBLookupCombo_moeda", "MOEDA", QStringLiteral("CODIGO"),
                                     {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 30}},
                                     8);
    Label_moeda = nome(pagina, "Label_moeda", 30);
    wwDBLookupCombo_historico =
        lookupDe(pagina, "wwDBLookupCombo_historico", "HISTORIC", QStringLiteral("CODIGO"),
                 {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                 8);
    Label_historico = nome(pagina, "Label_historico", 30);
    DBEdit_complemento = editDe(pagina, "DBEdit_complemento", "COMP_HIS", 31);
    // The account combo and its name label are not members declared by this class, yet the Conta
    // row below lays them out, so this call has to stay ahead of it.
    montaConta(pagina, false);
    Label_natureza = nome(pagina, "Label_natureza", 8);
    DBEdit_mes = editDe(pagina, "DBEdit_mes", "MES_FG", 3);
    DBEdit_ano = editDe(pagina, "DBEdit_ano", "ANO_FG", 5);
    Tipo = editDe(pagina, "Tipo", "AUXILIAR", 2);
    Tipo->SetMaxLength(1);
    // Kept as a member because FormActivate shows and hides it together with the Tipo edit.
    Label_tipo = rotulo(pagina, QStringLiteral("Tipo"), Tipo);
    DBEdit_valor = editDe(pagina, "DBEdit_valor", "VALOR", 14);

    int l = 1;
    // Lays out one grid row: caption in column 0, editor in 1, looked-up name in 2, and an extra
    // label in 3. It captures l by reference and advances it, so the order of the calls is the
    // order on screen.
    auto linha = [&](const QString& texto, QWidget* w, QWidget* nome = nullptr, QWidget* extra = nullptr) {
        g->addWidget(rotulo(pagina, texto, w), l, 0);
        g->addWidget(w, l, 1);
        if (nome) g->addWidget(nome, l, 2);
        if (extra) g->addWidget(extra, l, 3, Qt::AlignLeft);
        ++l;
    };
    linha(QStringLiteral("Documento"), DBEdit_documento);
    linha(QStringLiteral("Data Documento"), DBEdit_data);
    linha(QStringLiteral("Moeda"), wwDBLookupCombo_moeda, Label_moeda);
    linha(QStringLiteral("Histórico"), wwDBLookupCombo_historico, Label_historico);
    g->addWidget(rotulo(pagina, QStringLiteral("Complemento"), DBEdit_complemento), l, 0);
    // The complement spans columns 1 and 2, which linha cannot do, so the row is advanced here by
    // hand, after the caption has used the same number.
    g->addWidget(DBEdit_complemento, l++, 1, 1, 2, Qt::AlignLeft);
    linha(QStringLiteral("Conta"), wwDBLookupCombo_conta, Label_conta, Label_natureza);
    // Month, year and book share one grid cell through this nested layout. It has no parent until
    // addLayout gives it to the grid.
    auto* mesAno = new QHBoxLayout;
    mesAno->addWidget(DBEdit_mes);
    mesAno->addWidget(rotulo(pagina, QStringLiteral("/")));
    mesAno->addWidget(DBEdit_ano);
    mesAno->addSpacing(24);
    mesAno->addWidget(Label_tipo);
    mesAno->addWidget(Tipo);
    mesAno->addStretch();
    g->addWidget(rotulo(pagina, QStringLiteral("Mês/Ano"), DBEdit_mes), l, 0);
    g->addLayout(mesAno, l++, 1, 1, 2);
    linha(QStringLiteral("Valor"), DBEdit_valor);

    // Leaving the amount ends the movement, so it comes last.
    const std::vector<QWidget*> ordem = {DBEdit_documento,
                                         DBEdit_data,
                                         wwDBLookupCombo_moeda,
                                         wwDBLookupCombo_historico,
                                         DBEdit_complemento,
                                         wwDBLookupCombo_conta,
                                         DBEdit_mes,
                                         DBEdit_ano,
                                         Tipo,
                                         DBEdit_valor};
    setasNaManutencao(ordem);
}

void TCad_MovCaixa::completaSaldos(QWidget* pagina, QVBoxLayout* layout) {
    BT1 = botao(pagina, "BT1", QStringLiteral("&1"));
    BT2 = botao(pagina, "BT2", QStringLiteral("&2"));
    for (QPushButton* b : {BT1, BT2})
        b->setFixedWidth(largura(b, 3));

    auto* livros = new QHBoxLayout;
    livros->addStretch();
    livros->addWidget(BT1);
    livros->addWidget(BT2);
    layout->addLayout(livros);
    // The book is passed as a literal because the button's caption also holds the & of its
    // shortcut.
    connect(BT1, &QPushButton::clicked, this, [this] { FiltraSaldos(QStringLiteral("1")); });
    connect(BT2, &QPushButton::clicked, this, [this] { FiltraSaldos(QStringLiteral("2")); });
}

// The exit handlers drop the bool their methods return. In moedaExit and historicoExit a refusal
// takes effect by putting the focus back on the field; the result of contaExit matters to
// podeGravar.
void TCad_MovCaixa::ligaCampos() {
    OnExit(wwDBLookupCombo_moeda, [this] { moedaExit(); });
    OnExit(wwDBLookupCombo_historico, [this] { historicoExit(); });
    OnExit(wwDBLookupCombo_conta, [this] { contaExit(); });
    comparaDataEValor(true);
    OnEnter(DBEdit_mes, [this] { mesEnter(DBEdit_mes); });
    OnExit(DBEdit_mes, [this] { mesExit(DBEdit_mes); });
    OnEnter(Tipo, [this] {
        // Only an empty book on an open movement gets the default, so entering the field never
        // replaces a "2" already chosen. The text is selected last, once the "1" is in place, so
        // that typing overwrites it.
        if (!movimentoAberto() || !campo("AUXILIAR").isEmpty()) return;
        edita();
        wwTbl_movimento->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(QStringLiteral("1"));
        Tipo->selectAll();
    });
    for (vcl::TwwDBLookupCombo* c : {wwDBLookupCombo_moeda, wwDBLookupCombo_historico, wwDBLookupCombo_conta})
        f2AbreLista(c);
}

// ---------------------------------------------------------------- opening

std::vector<bde::Table*> TCad_MovCaixa::contadas() const {
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwTbl_MovCaixa, f.wwTbl_SldCaixa, f.wwTbl_PlanoCta, f.wwTbl_Tpmoeda, f.wwtbl_historicos};
}

void TCad_MovCaixa::FormShow() {
    TLivroDiario::FormShow();
    core::TT_Inicial& f = *core::T_Inicial;
    wwDBLookupCombo_moeda->SetLookupTable(f.wwTbl_Tpmoeda);
    wwDBLookupCombo_historico->SetLookupTable(f.wwtbl_historicos);
}

void TCad_MovCaixa::FormActivate() {
    // The book buttons need second-book mode and a user who is not usuarioGeral(), while the Tipo
    // field needs only the mode. Either condition alone starts the balances on book 1; with
    // neither, no filter is set here.
    const bool livros = segundoLivro();
    const bool geral = usuarioGeral();
    BT1->setVisible(livros && !geral);
    BT2->setVisible(livros && !geral);
    Tipo->setVisible(livros);
    Label_tipo->setVisible(livros);
    if (livros || geral) FiltraSaldos(QStringLiteral("1"));
}

void TCad_MovCaixa::FiltraSaldos(const QString& livro) {
    try {
        // For book 2 the expression reads Auxiliar = "2". A database error is reported here and
        // goes no further, since this also runs from button clicks and after a save.
        wwTbl_saldos->SetFilter(QStringLiteral("Auxiliar = ") + comAspas(livro));
        wwTbl_saldos->SetFiltered(true);
        wwTbl_saldos->Refresh();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// ---------------------------------------------------------------- fields

void TCad_MovCaixa::mostraNomes() {
    core::TT_Inicial& f = *core::T_Inicial;
    Label_moeda->setText(
        DaTabela(f.wwTbl_Tpmoeda, QStringLiteral("CODIGO"), campo("MOEDA"), QStringLiteral("NOME")));
    Label_historico->setText(DaTabela(f.wwtbl_historicos, QStringLiteral("CODIGO"), campo("HISTORIC"),
                                      QStringLiteral("DESCRICAO")));
    Label_conta->setText(
        DaTabela(f.wwTbl_PlanoCta, QStringLiteral("CODIGO"), campo("CONTA"), QStringLiteral("NOME")));
    // The nature comes from the movement's own DEB_CRE field, not from a lookup by code as the
    // three names do.
    Label_natureza->setText(campo("DEB_CRE"));
    for (QLabel* l : {Label_moeda, Label_historico, Label_conta})
        l->setVisible(true);
}

void TCad_MovCaixa::escondeNomes() {
    for (QLabel* l : {Label_moeda, Label_historico, Label_conta})
        l->setVisible(false);
    // The nature is refreshed instead of hidden, because it needs no lookup table.
    Label_natureza->setText(campo("DEB_CRE"));
}

bool TCad_MovCaixa::moedaExit() {
    const QString pleno = preencheCodigo("MOEDA");
    // An empty code is accepted and leaves the label as it was. Otherwise the value returned by
    // preencheCodigo, not the typed text, is the one looked up.
    if (pleno.isEmpty()) return true;
    bde::Table* moedas = core::T_Inicial->wwTbl_Tpmoeda;
    if (!Cadastrado(moedas, QStringLiteral("CODIGO"), pleno)) {
        Label_moeda->clear();
        avisa(QStringLiteral("Tipo de Moeda não Cadastrado"));
        wwDBLookupCombo_moeda->setFocus();
        return false;
    }
    Label_moeda->setText(DaTabela(moedas, QStringLiteral("CODIGO"), pleno, QStringLiteral("NOME")));
    Label_moeda->setVisible(true);
    return true;
}

// Follows the same steps as moedaExit, but takes the name from DESCRICAO. An unknown code clears
// the label, so the previous description does not stay beside it.
bool TCad_MovCaixa::historicoExit() {
    const QString pleno = preencheCodigo("HISTORIC");
    if (pleno.isEmpty()) return true;
    bde::Table* historicos = core::T_Inicial->wwtbl_historicos;
    if (!Cadastrado(historicos, QStringLiteral("CODIGO"), pleno)) {
        Label_historico->clear();
        avisa(QStringLiteral("Histórico não Cadastrado"));
        wwDBLookupCombo_historico->setFocus();
        return false;
    }
    Label_historico->setText(
        DaTabela(historicos, QStringLiteral("CODIGO"), pleno, QStringLiteral("DESCRICAO")));
    Label_historico->setVisible(true);
    return true;
}

bool TCad_MovCaixa::contaExit() {
    // With no movement open there is nothing to check, so leaving the combo succeeds. podeGravar
    // calls this method too, which repeats the account check at saving time even if the combo was
    // never left.
    if (!movimentoAberto()) return true;
    if (!contaDoPlano(wwDBLookupCombo_conta, Label_conta, true)) return false;
    Label_natureza->setText(campo("DEB_CRE"));
    return true;
}

// ---------------------------------------------------------------- saving and deleting

QString TCad_MovCaixa::livroDoMovimento() const {
    // Without second-book mode the result is empty whatever AUXILIAR holds. With it, a blank field
    // counts as "1" and "2" stays "2".
    if (!segundoLivro()) return {};
    const QString livro = campo("AUXILIAR");
    return livro.isEmpty() ? QStringLiteral("1") : livro;
}

bool TCad_MovCaixa::podeGravar() {
    // The date is checked first, and if it is refused the account is not checked at all, so the
    // user gets one complaint at a time.
    if (!dataDoDocumento() || !contaExit()) return false;
    const QString livro = campo("AUXILIAR");
    // A blank book passes because gravaMovimento fills it with "1" before posting; "3" is refused.
    // Outside second-book mode the field is not checked.
    if (segundoLivro() && !livro.isEmpty() && livro != QLatin1String("1") && livro != QLatin1String("2")) {
        avisa(QStringLiteral("Tipo deve ser 1 ou 2"));
        Tipo->setFocus();
        return false;
    }
    return true;
}

std::optional<PostagemCaixa> TCad_MovCaixa::guardado() const {
    // A separate table object does the search, so the movement being edited keeps its row and its
    // pending changes.
    bde::Table t;
    core::openSharedTable(t, QStringLiteral("TBLCAIXA.DB"));
    // DATAMOV and REG together identify the row, and their values come from the current movement.
    // If no row matches, the caller gets no earlier posting.
    if (!t.Locate(QStringLiteral("DATAMOV;REG"), {data("DATAMOV"), campo("REG")})) return std::nullopt;
    PostagemCaixa l;
    l.conta = t.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    l.data = t.FieldByName(QStringLiteral("DATA")).AsDate();
    l.valor = rtl::Currency::fromDouble(t.FieldByName(QStringLiteral("VALOR")).AsFloat());
    if (segundoLivro()) {
        l.livro = t.FieldByName(QStringLiteral("AUXILIAR")).AsString().trimmed();
        // Applies the same default as livroDoMovimento. Otherwise a stored row with a blank book
        // would seem to change books when saved again as "1".
        if (l.livro.isEmpty()) l.livro = QStringLiteral("1");
    }
    return l;
}

PostagemCaixa TCad_MovCaixa::atual() const {
    PostagemCaixa l;
    l.conta = campo("CONTA");
    l.data = data("DATA");
    l.valor = rtl::Currency::fromDouble(valor("VALOR"));
    l.livro = livroDoMovimento();
    return l;
}

void TCad_MovCaixa::gravaMovimento(bool novo) {
    // Must be read before postaMovimento overwrites the row. If 100.00 is stored and 130.00 was
    // typed, MoveSaldoCaixa receives 100.00 as before and 130.00 as after; read later, both would
    // be 130.00. A new movement has no before.
    const std::optional<PostagemCaixa> antes = novo ? std::nullopt : guardado();
    if (segundoLivro() && campo("AUXILIAR").isEmpty())
        wwTbl_movimento->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(QStringLiteral("1"));
    postaMovimento(novo);
    MoveSaldoCaixa(antes, atual(), *core::T_Inicial->wwTbl_SldCaixa);
}

void TCad_MovCaixa::lancaExclusao() {
    // Uses the stored values, not the ones on screen, and must run before the row is deleted, or
    // guardado would find nothing to take out of the balance.
    MoveSaldoCaixa(guardado(), std::nullopt, *core::T_Inicial->wwTbl_SldCaixa);
}

// For a usuarioGeral() user the filter is left alone, so the balances stay on the book
// FormActivate chose.
void TCad_MovCaixa::depoisDeGravar() {
    TLivroDiario::depoisDeGravar();
    // The balances page shows the book the movement went to.
    if (segundoLivro() && !usuarioGeral()) FiltraSaldos(livroDoMovimento());
}

} // namespace finance
