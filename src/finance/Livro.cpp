// The shape both books share: the access page with its day and registration boxes, the maintenance page,
// the state text, and saving, deleting and cancelling a movement.
#include "Livro.h"
#include "TelaFinanceira.h"

#include "Falhas.h"
#include "Moldura.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace finance {

namespace {

// These follow the order of the AddPage() calls in monta(); pages added by montaOutrasPaginas()
// come after them, from index 2.
constexpr int kPaginaAcesso = 0, kPaginaManutencao = 1;
const QString kMascaraDataLivro = QStringLiteral("!99/99/0000;1;_");
const QString kFormatoValorLivro = QStringLiteral("##,###,##0.00");

} // namespace

// Makes the movement table and its source but no widget: monta() builds those afterwards and binds
// them to wwsrc_movimento, which therefore has to exist first.
TLivro::TLivro(QWidget* owner, const DescricaoLivro& descricao) : vcl::TForm(owner), m_d(descricao) {
    setObjectName(descricao.classe);
    SetCaption(descricao.titulo);
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    HelpContext = descricao.ajuda;

    wwTbl_movimento = tabelaDoLivro(descricao.tabela, QStringLiteral("movimento"), wwsrc_movimento);
}

TLivro::~TLivro() = default;

// ---------------------------------------------------------------- widgets

int TLivro::largura(QWidget* w, int caracteres) {
    return tela::largura(w, caracteres);
}

QLabel* TLivro::rotulo(QWidget* pai, const QString& texto, QWidget* dono) {
    return tela::rotulo(pai, texto, dono);
}

QLabel* TLivro::nome(QWidget* pai, const char* objeto, int caracteres) {
    return tela::nome(pai, objeto, caracteres);
}

vcl::TDBEdit* TLivro::editDe(QWidget* pai, const char* objeto, const char* campo, int caracteres,
                             bool somenteLeitura) {
    return tela::edit(pai, objeto, wwsrc_movimento, campo, caracteres, somenteLeitura);
}

vcl::TwwDBLookupCombo* TLivro::lookupDe(QWidget* pai, const char* objeto, const char* campo,
                                        const QString& campoCodigo, std::vector<vcl::GridColumn> colunas,
                                        int caracteres) {
    return tela::lookup(pai, objeto, wwsrc_movimento, campo, campoCodigo, std::move(colunas), caracteres);
}

// Makes a table, not yet opened, and its source, both parented to the form. The source comes back
// through fonte; for "movimento" the object names are wwTbl_movimento and wwsrc_movimento.
bde::Table* TLivro::tabelaDoLivro(const QString& tabela, const QString& nome, bde::DataSource*& fonte) {
    auto* t = new bde::Table(this);
    t->setObjectName(QStringLiteral("wwTbl_") + nome);
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(tabela);
    fonte = new bde::DataSource(t, this);
    fonte->setObjectName(QStringLiteral("wwsrc_") + nome);
    return t;
}

// Puts an order combo, a search box and a read-only grid over the same source. The n suffix tells
// the sets apart: "1" names wwKeyCombo1, wwIncrS1 and wwDBGrid1.
TLivro::Consulta TLivro::montaConsulta(QWidget* pagina, QVBoxLayout* v, bde::DataSource* fonte,
                                       const QString& n, const QString& chave, const QString& rotuloBusca,
                                       std::vector<vcl::GridColumn> colunas, int fixas) {
    Consulta c;
    c.ordem = new vcl::TwwKeyCombo(pagina);
    c.ordem->setObjectName(QStringLiteral("wwKeyCombo") + n);
    c.ordem->setToolTip(QStringLiteral("Selecione a Ordem para Pesquisa"));
    c.ordem->SetPrimaryCaption(chave);
    c.ordem->SetDataSource(fonte);
    c.busca = new vcl::TwwIncrementalSearch(pagina);
    c.busca->setObjectName(QStringLiteral("wwIncrS") + n);
    c.busca->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    c.busca->SetDataSource(fonte);
    // The handler keeps a copy of the pointer, because c is a local that is gone when it runs. A
    // change of order repeats the search under the new one and gives the box the focus.
    c.ordem->OnChange = [busca = c.busca] {
        busca->Search();
        busca->setFocus();
    };
    c.grade = new vcl::TwwDBGrid(pagina);
    c.grade->setObjectName(QStringLiteral("wwDBGrid") + n);
    c.grade->SetReadOnly(true);
    c.grade->SetColumns(std::move(colunas));
    c.grade->SetDataSource(fonte);
    c.grade->SetFixedCols(fixas);

    v->addLayout(tela::linhaDaBusca(pagina, c.ordem, c.busca, rotuloBusca));
    v->addWidget(c.grade, 1);
    return c;
}

QPushButton* TLivro::botao(QWidget* pai, const char* objeto, const QString& texto, const QString& dica) {
    return botaoTela(pai, objeto, texto, dica);
}

// ---------------------------------------------------------------- construction

void TLivro::monta() {
    // The order matters: the pages come first, then the frame, which also supplies the two buttons
    // and the timer, and ligaAcesso() last, because it hooks widgets that must already exist.
    AbaSuperior = new vcl::TPageControl(this);
    AbaSuperior->setObjectName(QStringLiteral("AbaSuperior"));
    montaAcesso(AbaSuperior->AddPage(QStringLiteral("&Acesso")));
    montaPaginaManutencao(AbaSuperior->AddPage(QStringLiteral("&Manutenção")));
    montaOutrasPaginas();

    const Moldura moldura = montaMoldura(this, AbaSuperior, "Bbtn_ajuda",
                                         m_d.ajuda == 17 ? QStringLiteral("H&elp") : QStringLiteral("A&juda"),
                                         "Bbtn_sair", HelpContext);
    Bbtn_sair = moldura.sair;
    Bbtn_ajuda = moldura.ajuda;
    Timer1 = moldura.atualiza;
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    ligaAcesso();
}

void TLivro::montaAcesso(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    const Consulta c =
        montaConsulta(pagina, v, wwsrc_movimento, QStringLiteral("1"), QStringLiteral("DATA/REGISTRO"),
                      QStringLiteral("&Consulta"), m_d.colunas, 2);
    wwKeyCombo1 = c.ordem;
    wwIncrS1 = c.busca;
    wwDBGrid1 = c.grade;
    wwDBGrid1->setMinimumHeight(200);
    wwDBGrid1->setMinimumWidth(wwDBGrid1->fontMetrics().averageCharWidth() * 100);
    wwDBGrid1->OnDblClick = [this] { abreMovimento(); };

    Edit_data = new vcl::TMaskEdit(pagina);
    Edit_data->setObjectName(QStringLiteral("Edit_data"));
    Edit_data->SetEditMask(kMascaraDataLivro);
    Edit_data->setFixedWidth(largura(Edit_data, 11));
    Edit_registro = new vcl::TMaskEdit(pagina);
    Edit_registro->setObjectName(QStringLiteral("Edit_registro"));
    Edit_registro->setMaxLength(6);
    Edit_registro->setFixedWidth(largura(Edit_registro, 7));
    // Both boxes stay closed until Bbtn_incluirClick() opens them, and their exit handlers do
    // nothing while they are closed.
    Edit_data->setEnabled(false);
    Edit_registro->setEnabled(false);
    Bbtn_incluir = botao(pagina, "Bbtn_incluir", QStringLiteral("&Incluir"), m_d.dicaIncluir);

    auto* painel = new QGroupBox(pagina);
    painel->setObjectName(QStringLiteral("Panel_chave"));
    auto* chave = new QHBoxLayout(painel);
    chave->addWidget(rotulo(painel, QStringLiteral("Data Movimento"), Edit_data));
    chave->addWidget(Edit_data);
    chave->addSpacing(12);
    chave->addWidget(rotulo(painel, QStringLiteral("Registro"), Edit_registro));
    chave->addWidget(Edit_registro);
    chave->addStretch();
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(painel, 1);
    baixo->addWidget(Bbtn_incluir);

    v->addLayout(baixo);
    // The tab key follows the steps of a new movement: the button opens the boxes, leaving the day
    // checks it, and leaving the number appends the movement.
    setTabOrder(Bbtn_incluir, Edit_data);
    setTabOrder(Edit_data, Edit_registro);
}

// Lays out the key row and the buttons, and leaves the fields between them to montaManutencao(),
// which gets the same grid with row 0 already taken.
void TLivro::montaPaginaManutencao(QWidget* pagina) {
    DBEdit_datamov = editDe(pagina, "DBEdit_datamov", "DATAMOV", 11, true);
    DBEdit_reg = editDe(pagina, "DBEdit_reg", "REG", 7, true);
    auto* dados = new QGridLayout;
    dados->addWidget(rotulo(pagina, QStringLiteral("Data Movimento")), 0, 0);
    auto* chave = new QHBoxLayout;
    chave->addWidget(DBEdit_datamov);
    chave->addSpacing(12);
    chave->addWidget(rotulo(pagina, QStringLiteral("Registro")));
    chave->addWidget(DBEdit_reg);
    chave->addStretch();
    dados->addLayout(chave, 0, 1, 1, 3);
    montaManutencao(pagina, dados);
    dados->setColumnStretch(3, 1);

    Bbtn_cancela = botao(pagina, "Bbtn_cancela", QStringLiteral("&Cancela"));
    Navegador = new vcl::TDBNavigator(pagina);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->SetDataSource(wwsrc_movimento);
    Bbtn_grava = botao(pagina, "Bbtn_grava", QStringLiteral("&Grava"));
    Bbtn_exclui = botao(pagina, "Bbtn_exclui", QStringLiteral("&Exclui"), m_d.dicaExclui);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Bbtn_cancela);
    botoes->addStretch();
    botoes->addWidget(Navegador);
    botoes->addStretch();
    botoes->addWidget(Bbtn_grava);
    botoes->addWidget(Bbtn_exclui);

    auto* v = new QVBoxLayout(pagina);
    v->addLayout(dados);
    v->addStretch();
    v->addLayout(botoes);

    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });
    Navegador->OnClick = [this](vcl::TNavigateBtn) { NavegadorClick(); };
    // DBEdit_valor must have been created by montaManutencao() before this point.
    SetDecimalComma(DBEdit_valor, true);
}

void TLivro::ligaAcesso() {
    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });
    OnEnter(Edit_data, [this] { Edit_dataEnter(); });
    OnExit(Edit_data, [this] { Edit_dataExit(); });
    OnEnter(Edit_registro, [this] { Edit_registroEnter(); });
    OnExit(Edit_registro, [this] { Edit_registroExit(); });
    AbaSuperior->OnChanging = [this](int nova, bool& permite) { aoTrocarPagina(nova, permite); };
}

// Shows one index under a readable legend and makes it the table's order. RefreshIndexes() runs
// first because the loop looks for the index name in the combo's items: "DATAMOV;REG" becomes
// "DATA/REGISTRO". A refused index is reported and the screen goes on.
void TLivro::ordenaPelaChave(vcl::TwwKeyCombo* ordem, bde::Table& tabela, const QString& indice,
                             const QString& legenda) {
    ordem->RefreshIndexes();
    for (int i = 0; i < ordem->count(); ++i)
        if (ordem->itemData(i).toString() == indice) ordem->setItemText(i, legenda);
    try {
        tabela.SetIndexName(indice);
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// Proposes the month and year of DATA when MES_FG is still zero: a DATA in March gives 3 and that
// day's year. Without a movement or a valid DATA nothing is written, and a month already filled in
// is left alone.
void TLivro::mesEnter(vcl::TDBEdit* mes) {
    if (!movimentoAberto() || wwTbl_movimento->FieldByName(QStringLiteral("MES_FG")).AsInteger() != 0) return;
    const QDate d = data("DATA");
    if (!d.isValid()) return;
    edita();
    wwTbl_movimento->FieldByName(QStringLiteral("MES_FG")).SetAsInteger(d.month());
    wwTbl_movimento->FieldByName(QStringLiteral("ANO_FG")).SetAsInteger(d.year());
    mes->selectAll();
}

void TLivro::mesExit(vcl::TDBEdit* mes) {
    if (!movimentoAberto()) return;
    const int m = wwTbl_movimento->FieldByName(QStringLiteral("MES_FG")).AsInteger();
    // Zero passes, as it stands for a month not filled in; 13 or -1 brings the focus back to the
    // box.
    if (m < 0 || m > 12) {
        avisa(QStringLiteral("Mês Inválido."));
        mes->setFocus();
    }
}

// Links each field to the next in the order given. With an empty list or a single field there is
// nothing to link, as the first loop starts at 1.
void TLivro::setasNaManutencao(const std::vector<QWidget*>& campos) {
    for (size_t i = 1; i < campos.size(); ++i)
        setTabOrder(campos[i - 1], campos[i]);
    for (QWidget* w : campos)
        SetArrowsMove(w, true);
}

// FormShow() opens these if they are closed, without counting a use; FormClose() gives back only
// the tables of contadas().
std::vector<bde::Table*> TLivro::abertas() const {
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_parametros, f.T_AjusteSist};
}

// Keeps what the movement holds now, as text, for comparaComAnterior() to compare with. It has to
// be called again after a change of row and after a saving, or the next comparison is made against
// outdated values.
void TLivro::guardaAnteriores() {
    DataAnterior = TextoDia(data("DATA"));
    ValorAnterior = TextoValor(valor("VALOR"));
    ContaAnterior = campo("CONTA");
}

bool TLivro::dataDoDocumento() {
    if (data("DATA").isValid()) return true;
    avisa(QStringLiteral("Field 'DATA' must have a value."));
    DBEdit_data->setFocus();
    return false;
}

// The comparisons run on leaving the boxes, not at each keystroke. The flag is copied into the
// handler, which outlives this call.
void TLivro::comparaDataEValor(bool valorVaiAGravar) {
    OnExit(DBEdit_data, [this] { comparaComAnterior(TextoDia(data("DATA")), DataAnterior); });
    OnExit(DBEdit_valor, [this, valorVaiAGravar] {
        comparaComAnterior(TextoValor(valor("VALOR")), ValorAnterior);
        if (valorVaiAGravar) Bbtn_grava->setFocus();
    });
}

// Checks the movement's account and, when the chart of accounts has it, copies its DEB_CRE into
// the movement and shows its name. Both refusals warn, return the focus to the box and answer
// false.
bool TLivro::contaDoPlano(vcl::TwwDBLookupCombo* caixa, QLabel* nome, bool limpaRecusada) {
    const QString conta = campo("CONTA");
    bde::Table* plano = core::T_Inicial->wwTbl_PlanoCta;
    if (conta.isEmpty()) {
        avisa(QStringLiteral("É necessário informar a Conta"));
        caixa->setFocus();
        return false;
    }
    // A closed chart table also ends here, because Cadastrado() answers false for it.
    if (!Cadastrado(plano, QStringLiteral("CODIGO"), conta)) {
        if (limpaRecusada) nome->clear();
        avisa(QStringLiteral("Conta não Cadastrada"));
        caixa->setFocus();
        return false;
    }
    const QString natureza = DaTabela(plano, QStringLiteral("CODIGO"), conta, QStringLiteral("DEB_CRE"));
    edita();
    wwTbl_movimento->FieldByName(QStringLiteral("DEB_CRE")).SetAsString(natureza);
    nome->setText(DaTabela(plano, QStringLiteral("CODIGO"), conta, QStringLiteral("NOME")));
    nome->setVisible(true);
    // Compared by the account alone: writing DEB_CRE again for the same account does not turn the
    // state into ALTERACAO.
    comparaComAnterior(conta, ContaAnterior);
    return true;
}

void TLivro::f2AbreLista(vcl::TwwDBLookupCombo* caixa) {
    OnKeyDown(caixa, [caixa](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F2) return;
        key = 0;
        caixa->DropDown();
    });
}

// ---------------------------------------------------------------- opening and closing

void TLivro::FormCreate() {
    AbaSuperior->SetActivePage(kPaginaAcesso);
    // Estado steers the screen: OK means no change noticed, INCLUSAO a new movement, ALTERACAO a
    // changed one and EXCLUSAO a deletion under way. Any value but OK stops aoTrocarPagina() from
    // leaving the maintenance page.
    Estado = QStringLiteral("OK");
}

void TLivro::FormShow() {
    PlaceTopCentered();
    try {
        for (bde::Table* t : contadas())
            core::AbreUso(t);
        m_aberta = true;
        for (bde::Table* t : abertas())
            if (!t->Active()) t->Open();
        wwTbl_movimento->Open();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    for (const char* c : {"DATAMOV", "DATA"})
        if (bde::Field* campo = wwTbl_movimento->FindField(QLatin1String(c)))
            campo->EditMask = kMascaraDataLivro;
    if (bde::Field* campo = wwTbl_movimento->FindField(QStringLiteral("VALOR")))
        campo->DisplayFormat = kFormatoValorLivro;
    ordenaPelaChave(wwKeyCombo1, *wwTbl_movimento, QStringLiteral("DATAMOV;REG"),
                    QStringLiteral("DATA/REGISTRO"));
    Timer1->start();
}

void TLivro::FormClose(vcl::TCloseAction& action) {
    m_fechando = true;
    Timer1->stop();
    try {
        wwTbl_movimento->Cancel();
    } catch (const bde::EDatabaseError&) {
        // Nothing pending is kept once the screen goes.
    }
    // Clearing the flag keeps a second close from giving the same uses back twice.
    if (m_aberta) {
        for (bde::Table* t : contadas())
            core::FechaUso(t);
        m_aberta = false;
    }
    action = vcl::caFree;
}

void TLivro::Timer1Timer() {
    try {
        // The movement table is refreshed only while the list page shows, because on the
        // maintenance page its row may be in the middle of an edit.
        if (AbaSuperior->ActivePageIndex() == kPaginaAcesso) renovaParada(wwTbl_movimento);
        for (bde::Table* t : renovadas())
            renovaParada(t);
    } catch (const bde::EDatabaseError&) {
        // A refresh that cannot run now runs at the next tick.
    }
}

// ---------------------------------------------------------------- a new movement

void TLivro::Bbtn_incluirClick() {
    // The boxes are opened before setFocus(), because Qt gives no focus to a disabled widget, and
    // cleared before it too, because arriving in Edit_data writes today's day there.
    for (vcl::TMaskEdit* e : {Edit_data, Edit_registro}) {
        e->setEnabled(true);
        e->SetText(QString());
    }
    Edit_data->setFocus();
}

QDate TLivro::diaDigitado() const {
    bool ok = false;
    const QDate d = rtl::StrToDate(Edit_data->Text(), &ok);
    return ok ? d : QDate();
}

// Each arrival writes today's day over what the box held, selected so that typing replaces it.
void TLivro::Edit_dataEnter() {
    Edit_data->SetText(rtl::DateToStr(win::Clock::today()));
    Edit_data->selectAll();
}

void TLivro::Edit_dataExit() {
    if (!Edit_data->isEnabled()) return;
    const QString texto = Edit_data->Text();
    // A blank day gets its own message only in books that ask for it; in the others it goes on to
    // ValidaData() like any other text.
    if (Edit_data->Mask().isBlank(texto) && m_d.dataEmBrancoPropria) {
        avisa(QStringLiteral("Data Movimento não pode estar em branco"));
        Edit_data->setFocus();
        return;
    }
    if (!core::ValidaData(texto)) {
        avisa(QStringLiteral("Data Movimento não é uma data válida"));
        Edit_data->setFocus();
        return;
    }
    // The number was proposed for the earlier day; Edit_registroEnter() asks for a fresh one.
    if (m_d.dataLimpaRegistro) Edit_registro->SetText(QString());
}

// Proposes a number for the day typed and remembers the pair, so Edit_registroExit() can tell a
// proposal from a number the clerk chose. The old proposal is forgotten first, so none is left
// standing if the day is invalid or the reading fails.
void TLivro::Edit_registroEnter() {
    const QDate dia = diaDigitado();
    m_regProposto.clear();
    try {
        if (wwTbl_movimento->State() == bde::DataSetState::Browse) wwTbl_movimento->Refresh();
        if (!dia.isValid()) return;
        // Read apart, so the list keeps its order and row.
        bde::Table movimentos;
        core::openSharedTable(movimentos, m_d.tabela);
        m_regProposto = core::ProximoReg(movimentos, rtl::DateToStr(dia));
        m_diaProposto = dia;
        Edit_registro->SetText(m_regProposto);
        Edit_registro->selectAll();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    } catch (const core::Exception& e) {
        erro(e.message());
    }
}

// Turns the day and number typed into a new movement. A key that already exists leads to the
// stored row instead, unless the number was our own proposal, which is then replaced. Only after
// the append succeeds are the boxes closed and the maintenance page shown.
void TLivro::Edit_registroExit() {
    // The box is closed further down; leaving it in that state must not start a second movement.
    if (!Edit_registro->isEnabled()) return;
    const QString digitado = Edit_registro->Text().trimmed();
    if (digitado.isEmpty()) {
        avisa(QStringLiteral("É necessário colocar o Registro"));
        Edit_registro->setFocus();
        return;
    }
    // Numbers are kept six digits wide, so "12" is looked up and stored as "000012".
    const QString reg = digitado.rightJustified(6, QLatin1Char('0'));
    Edit_registro->SetText(reg);
    const QDate dia = diaDigitado();
    if (!dia.isValid()) {
        avisa(QStringLiteral("Data Movimento não é uma data válida"));
        Edit_data->setFocus();
        return;
    }
    bde::Table& t = *wwTbl_movimento;
    try {
        if (t.Locate(QStringLiteral("DATAMOV;REG"), {dia, reg})) {
            // Our own proposal taken meanwhile by another workstation: the clerk asked for a new
            // movement, not for theirs.
            if (reg != m_regProposto || dia != m_diaProposto) {
                // Locate() has already moved the list to the row found, so giving it the focus is
                // enough; nothing is appended.
                wwDBGrid1->setFocus();
                return;
            }
            bde::Table movimentos;
            core::openSharedTable(movimentos, m_d.tabela);
            const QString livre = core::ProximoReg(movimentos, rtl::DateToStr(dia));
            Edit_registro->SetText(livre);
            m_regProposto = livre;
            // The new number goes through the same checks. Should it be taken too, it again equals
            // m_regProposto and another is fetched: 000005 gives way to, say, 000006, and the
            // round that finds no such row appends.
            return Edit_registroExit();
        }
        m_regProposto.clear();
        Estado = QStringLiteral("INCLUSAO");
        t.Append();
        t.FieldByName(QStringLiteral("DATAMOV")).SetAsDate(dia);
        t.FieldByName(QStringLiteral("REG")).SetAsString(reg);
        aoIncluir();
    } catch (const bde::EDatabaseError& e) {
        Estado = QStringLiteral("OK");
        t.Cancel();
        erro(e.message());
        return;
    }
    Edit_data->setEnabled(false);
    Edit_registro->setEnabled(false);
    AbaSuperior->SetActivePage(kPaginaManutencao);
    habilitaBotoes(true);
    // A new movement has to end through Grava or Cancela, so deleting, changing rows and the exit
    // button are shut off. This must follow habilitaBotoes(), which turns them on.
    for (QWidget* w : {static_cast<QWidget*>(Bbtn_exclui), static_cast<QWidget*>(Navegador),
                       static_cast<QWidget*>(Bbtn_sair)})
        w->setEnabled(false);
    guardaAnteriores();
    escondeNomes();
    QWidget* primeiro = primeiroCampoNovo();
    primeiro->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(primeiro)) e->selectAll();
}

// ---------------------------------------------------------------- opening a movement, pages

void TLivro::habilitaBotoes(bool todos) {
    for (QWidget* w : {static_cast<QWidget*>(Bbtn_grava), static_cast<QWidget*>(Bbtn_cancela),
                       static_cast<QWidget*>(Bbtn_exclui), static_cast<QWidget*>(Navegador),
                       static_cast<QWidget*>(Bbtn_sair)})
        w->setEnabled(todos);
}

void TLivro::abreMovimento() {
    bde::Table& t = *wwTbl_movimento;
    if (!t.Active() || t.IsEmpty()) return;
    habilitaBotoes(true);
    guardaAnteriores();
    mostraNomes();
    try {
        t.Refresh();
        // Done before the page changes: if the row cannot be edited, the access page stays in
        // front.
        edita();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    Estado = QStringLiteral("OK");
    AbaSuperior->SetActivePage(kPaginaManutencao);
    DBEdit_documento->setFocus();
}

void TLivro::NavegadorClick() {
    // The row may have changed under the navigator, so the kept values and the names shown are
    // renewed for it.
    habilitaBotoes(true);
    guardaAnteriores();
    mostraNomes();
}

// Takes over each change of page: permite stays false, and the page moves through SetActivePage()
// once the checks have passed. Maintenance is left to abreMovimento(), so the tab and a double
// click in the grid open a movement the same way.
void TLivro::aoTrocarPagina(int nova, bool& permite) {
    permite = false;
    const int atual = AbaSuperior->ActivePageIndex();
    if (nova == atual) return;
    if (nova == kPaginaManutencao) {
        abreMovimento();
        return;
    }
    // A new or changed movement holds the page until it is saved or cancelled.
    if (atual == kPaginaManutencao && Estado != QLatin1String("OK")) {
        avisa(QStringLiteral("É necessário Gravar as alterações"));
        return;
    }
    // Only "&Grava" stores a movement: what was typed without a change of state is dropped.
    try {
        wwTbl_movimento->Cancel();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    if (nova == kPaginaAcesso) {
        vaiParaAcesso(m_d.paginaParaIncluir);
        return;
    }
    AbaSuperior->SetActivePage(nova);
}

void TLivro::vaiParaAcesso(bool focoIncluir) {
    AbaSuperior->SetActivePage(kPaginaAcesso);
    if (focoIncluir)
        Bbtn_incluir->setFocus();
    else
        wwDBGrid1->setFocus();
}

// ---------------------------------------------------------------- change tracking

void TLivro::comparaComAnterior(const QString& atual, const QString& anterior) {
    // Moves from OK to ALTERACAO and no other way: a new movement keeps INCLUSAO whatever is
    // typed. Typing the old value again does not undo the change of state.
    if (Estado != QLatin1String("OK") || atual == anterior) return;
    Estado = QStringLiteral("ALTERACAO");
    // Moving to another row would leave the change behind; habilitaBotoes(true) turns the
    // navigator on again after a saving or a cancelling.
    Navegador->setEnabled(false);
}

// ---------------------------------------------------------------- saving, deleting, cancelling

void TLivro::confereRegistro() {
    // Looks once more, just before storing, whether the key has been taken since it was chosen,
    // and takes a new number if so. A separate table does the looking, so the row being inserted
    // is not left.
    bde::Table& t = *wwTbl_movimento;
    const QDate dia = t.FieldByName(QStringLiteral("DATAMOV")).AsDate();
    bde::Table outros;
    core::openSharedTable(outros, m_d.tabela);
    outros.SetIndexFieldNames(QStringLiteral("DATAMOV;REG"));
    if (!outros.FindKey({dia, campo("REG")})) return;
    t.FieldByName(QStringLiteral("REG")).SetAsString(core::ProximoReg(outros, rtl::DateToStr(dia)));
}

void TLivro::postaMovimento(bool novo) {
    // A stored movement is exempt: it would find its own row and be given a new number.
    if (novo) confereRegistro();
    wwTbl_movimento->Post();
}

void TLivro::Bbtn_gravaClick() {
    bde::Table& t = *wwTbl_movimento;
    if (!movimentoAberto()) return;
    if (!podeGravar()) return;
    // Read before the saving, since Post() ends insert mode.
    const bool novo = t.State() == bde::DataSetState::Insert;
    // What was typed, to be put back when the saving fails.
    QVariantMap digitado;
    for (const QString& c : t.FieldNames())
        digitado.insert(c, t.FieldByName(c).Value());
    try {
        // On a failure tr is destroyed before the handler below runs, so desfaz() works after the
        // transaction has ended.
        bde::Transaction tr(*t.database());
        edita();
        gravaMovimento(novo);
        tr.commit();
    } catch (...) {
        desfaz(std::current_exception(), novo, digitado);
        return;
    }
    Estado = QStringLiteral("OK");
    habilitaBotoes(true);
    guardaAnteriores();
    depoisDeGravar();
    vaiParaAcesso(m_d.gravaParaIncluir);
}

// The saving failed and its transaction is gone: the movement is read again as stored and what was
// typed is put back, so it can be saved again or cancelled.
void TLivro::desfaz(const std::exception_ptr& falha, bool novo, const QVariantMap& digitado) {
    const QString m = MensagemDaFalha(falha);
    bde::Table& t = *wwTbl_movimento;
    try {
        t.Cancel();
        t.Refresh();
        // A new movement has no stored row to go back to, so an empty one is appended; a stored
        // one is found again by its key and reopened.
        if (novo) {
            t.Append();
        } else {
            t.Locate(QStringLiteral("DATAMOV;REG"),
                     {digitado.value(QStringLiteral("DATAMOV")), digitado.value(QStringLiteral("REG"))});
            t.Edit();
        }
        for (auto it = digitado.begin(); it != digitado.end(); ++it)
            if (!t.FieldByName(it.key()).ReadOnly) t.FieldByName(it.key()).SetValue(it.value());
    } catch (const bde::EDatabaseError&) {
        // The list shows what it could read; the message below is the one that counts.
    }
    // Estado is not reset, so an INCLUSAO or ALTERACAO still holds the maintenance page.
    erro(m);
}

void TLivro::Bbtn_excluiClick() {
    bde::Table& t = *wwTbl_movimento;
    if (!movimentoAberto()) return;
    if (vcl::MessageDlg(m_d.perguntaExclui, vcl::mtWarning, vcl::mbYesNo) != vcl::mrYes) return;
    if (t.State() == bde::DataSetState::Insert) {
        // Never stored: there is nothing to take out.
        Bbtn_cancelaClick();
        return;
    }
    Estado = QStringLiteral("EXCLUSAO");
    try {
        // The postings take out what is stored, not what was typed since.
        t.Cancel();
        t.Refresh();
        bde::Transaction tr(*t.database());
        // The postings are taken out while the row can still be read; both steps stand or fall
        // with the commit.
        lancaExclusao();
        t.Delete();
        tr.commit();
    } catch (...) {
        Estado = QStringLiteral("OK");
        const QString m = MensagemDaFalha(std::current_exception());
        try {
            t.Cancel();
            t.Refresh();
        } catch (const bde::EDatabaseError&) {
            // The message below is the one that counts.
        }
        erro(m);
        return;
    }
    Estado = QStringLiteral("OK");
    habilitaBotoes(true);
    vaiParaAcesso(false);
}

void TLivro::Bbtn_cancelaClick() {
    // Also ends the deletion of a movement that was never stored. The state and the buttons are
    // reset even when Cancel() reports an error, so the screen does not stay locked.
    try {
        wwTbl_movimento->Cancel();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    Estado = QStringLiteral("OK");
    habilitaBotoes(true);
    vaiParaAcesso(false);
}

// ---------------------------------------------------------------- helpers

QWidget* TLivro::primeiroCampoNovo() const {
    return DBEdit_documento;
}

bool TLivro::movimentoAberto() const {
    const bde::Table& t = *wwTbl_movimento;
    // An empty table still counts while a movement is being inserted; in Browse there must be a
    // row.
    return t.Active() && (t.State() != bde::DataSetState::Browse || !t.IsEmpty());
}

QString TLivro::campo(const char* nome) const {
    // This and the two readers below may run without a movement, and then give an empty text, a
    // null date or zero instead of touching a field.
    if (!movimentoAberto()) return {};
    return wwTbl_movimento->FieldByName(QLatin1String(nome)).AsString().trimmed();
}

QDate TLivro::data(const char* nome) const {
    if (!movimentoAberto()) return {};
    return wwTbl_movimento->FieldByName(QLatin1String(nome)).AsDate();
}

double TLivro::valor(const char* nome) const {
    if (!movimentoAberto()) return 0;
    return wwTbl_movimento->FieldByName(QLatin1String(nome)).AsFloat();
}

// Pads a code to six digits and writes it back: "42" becomes "000042". An empty code stays empty,
// and a longer one is not cut.
QString TLivro::preencheCodigo(const char* nome) {
    const QString codigo = campo(nome);
    if (codigo.isEmpty()) return {};
    const QString pleno = codigo.rightJustified(6, QLatin1Char('0'));
    if (pleno != wwTbl_movimento->FieldByName(QLatin1String(nome)).AsString()) {
        edita();
        wwTbl_movimento->FieldByName(QLatin1String(nome)).SetAsString(pleno);
    }
    return pleno;
}

void TLivro::edita() {
    // Edit and Insert are left alone: a new movement has to stay in Insert, by which
    // Bbtn_gravaClick() knows it.
    if (wwTbl_movimento->State() == bde::DataSetState::Browse) wwTbl_movimento->Edit();
}

// False as well when T_AjusteSist is closed or empty; of the texts in Auxiliar only "Sim", blanks
// around it aside, gives true.
bool TLivro::segundoLivro() const {
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active() || a->IsEmpty()) return false;
    return a->FieldByName(QStringLiteral("Auxiliar")).AsString().trimmed() == QLatin1String("Sim");
}

bool TLivro::usuarioGeral() const {
    return core::T_Inicial->lbl_usuario && core::T_Inicial->lbl_usuario->text() == QLatin1String("GERAL");
}

void TLivro::avisa(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

void TLivro::erro(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// An empty answer can mean a missing or closed table, an empty key, no such row or an empty
// column; Cadastrado() tells whether the row exists.
QString DaTabela(bde::Table* t, const QString& chave, const QString& valor, const QString& resultado) {
    if (!t || !t->Active() || valor.isEmpty()) return {};
    return t->Lookup(chave, {valor}, resultado).toString();
}

// Asks for the key column itself, which a found row has filled, so a null answer means no such
// row.
bool Cadastrado(bde::Table* t, const QString& chave, const QString& valor) {
    return t && t->Active() && !valor.isEmpty() && !t->Lookup(chave, {valor}, chave).isNull();
}

QString TextoValor(double v) {
    // Amounts that differ only beyond the cents compare as equal: 10.001 and 10 give the same
    // text.
    return rtl::FormatFloat(QStringLiteral("0.00"), v);
}

// An invalid day gives an empty text, so two missing days compare as equal.
QString TextoDia(const QDate& d) {
    return d.isValid() ? rtl::DateToStr(d) : QString();
}

// Fills in what the daily movement books have in common. Fields not set here, such as dicaIncluir
// and dataEmBrancoPropria, keep their DescricaoLivro defaults.
DescricaoLivro DescricaoMovimentoDiario(const QString& classe, const QString& titulo, const QString& tabela,
                                        const QString& formatoValor) {
    DescricaoLivro l;
    l.classe = classe;
    l.titulo = titulo;
    l.tabela = tabela;
    l.dicaExclui = QStringLiteral("Exclui Movimento de Caixa");
    l.perguntaExclui = QStringLiteral("Confirma exclusão do Movimento de Caixa ?");
    // montaAcesso() fixes the first two columns of the grid, so DATAMOV and REG have to stay in
    // front.
    l.colunas = {{QStringLiteral("DATAMOV"), QStringLiteral("Data Movimento"), 15},
                 {QStringLiteral("REG"), QStringLiteral("Registro"), 9},
                 {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                 {QStringLiteral("DATA"), QStringLiteral("Data Documento"), 15},
                 {QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 9},
                 {QStringLiteral("DEB_CRE"), QStringLiteral("Déb. / Créd."), 12},
                 {QStringLiteral("HISTORIC"), QStringLiteral("Histórico"), 10},
                 {QStringLiteral("COMP_HIS"), QStringLiteral("Complemento"), 30},
                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), 13, formatoValor}};
    l.ajuda = 17;
    l.dataLimpaRegistro = true;
    l.paginaParaIncluir = true;
    l.gravaParaIncluir = true;
    return l;
}

// ---------------------------------------------------------------- cash postings

namespace {

// Passes one balance operation on: a posting with an empty livro goes to AtualizaSaldoCaixa(), one
// with a livro to AtualizaSaldoCaixaAux(). The choice looks at novo alone, so both postings must
// belong to the same livro.
void saldo(const QString& operacao, const PostagemCaixa& novo, const PostagemCaixa& anterior,
           bde::Table& saldos) {
    core::TT_Inicial& f = *core::T_Inicial;
    if (novo.livro.isEmpty())
        core::AtualizaSaldoCaixa(operacao, novo.conta, anterior.conta, novo.data, anterior.data, novo.valor,
                                 anterior.valor, *f.wwTbl_PlanoCta, *f.wwtbl_parametros, saldos);
    else
        core::AtualizaSaldoCaixaAux(operacao, novo.conta, anterior.conta, novo.data, anterior.data,
                                    novo.valor, anterior.valor, novo.livro, *f.wwTbl_PlanoCta,
                                    *f.wwtbl_parametros, saldos);
}

} // namespace

// Brings the balances from one state of a posting to the next; an absent side means no posting
// there. With 100 before and 150 after in the same livro, one ALTERACAO carries both; with
// different livros the 100 is taken out by EXCLUSAO and the 150 put in by INCLUSAO. With both
// absent nothing is done.
void MoveSaldoCaixa(const std::optional<PostagemCaixa>& antes, const std::optional<PostagemCaixa>& depois,
                    bde::Table& saldos) {
    if (antes && depois && antes->livro == depois->livro) {
        if (antes->conta != depois->conta || antes->data != depois->data || antes->valor != depois->valor)
            saldo(QStringLiteral("ALTERACAO"), *depois, *antes, saldos);
        return;
    }
    // A removal or an addition has a single posting, so the same one fills both places.
    if (antes) saldo(QStringLiteral("EXCLUSAO"), *antes, *antes, saldos);
    if (depois) saldo(QStringLiteral("INCLUSAO"), *depois, *depois, saldos);
}

} // namespace finance
