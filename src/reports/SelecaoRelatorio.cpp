/*
 * Implements the base of the report selection screens: it builds the common controls, checks what
 * is typed and runs the chosen report. Concrete screens switch rows on through the Set methods and
 * supply the report's definition. The Gerar button leads to Gera(), which asks for that definition
 * and then either opens and filters the query for a text report or passes the definition to a
 * graphic one. Code lookups work through shared state: the main form holds the key of the calling
 * screen and the field to fill, and DevolveCodigoChamador finds that screen in the list of open
 * ones.
 */
#include "SelecaoRelatorio.h"

#include "RelatorioGrafico.h"
#include "TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/Expression.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

// The open selection screens, so that a lookup can hand its code to the one that called it.
QList<QPointer<TSelR_Base>>& telasAbertas() {
    // Created on first use. The entries are QPointers, so a screen that has been destroyed reads
    // as null instead of leaving a dangling address.
    static QList<QPointer<TSelR_Base>> telas;
    return telas;
}

} // namespace

void Aviso(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// ---- radio group

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::clicked);
}

// Replaces the buttons and fills the grid column by column. The button ids are the item positions,
// which ItemIndex and SetItemIndex rely on.
void TRadioGroup::SetItems(const QStringList& items, int columns) {
    // buttons() returns a copy of the list, so removing and deleting inside the loop does not
    // disturb it.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 per column, so items 0 to 2 go in
    // the first column and 3 and 4 in the second. The result can be 0, as with one item and zero
    // columns, and the tests below then avoid dividing by it.
    const int perColumn = (int(items.size()) + columns - 1) / std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
    }
}

// Gives -1 while no button is checked, including when the group is empty; Gera() reads that as
// type 0.
int TRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

// An index without a button changes nothing, so SetTiposRelatorio can select 0 even after setting
// an empty list.
void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* b = m_group->button(index)) b->setChecked(true);
}

// Null when no button has that id. The cast holds because SetItems adds nothing but QRadioButtons.
QRadioButton* TRadioGroup::Buttons(int i) const {
    return static_cast<QRadioButton*>(m_group->button(i));
}

int TRadioGroup::Count() const {
    return int(m_group->buttons().size());
}

// ---- selection screen

TSelR_Base::TSelR_Base(QWidget* owner, const QString& titulo, EstiloFaixa estilo, const QString& chaveTela)
    : vcl::TForm(owner), m_chaveTela(chaveTela), m_estilo(estilo) {
    SetCaption(titulo);
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);

    m_linhaPeriodo = new QWidget(this);
    auto* periodo = new QHBoxLayout(m_linhaPeriodo);
    periodo->setContentsMargins(0, 0, 0, 0);
    periodo->addWidget(new QLabel(QStringLiteral("Período"), m_linhaPeriodo));
    // Both dates start as today, so an untouched screen reports the current day.
    auto dataEdit = [&](const char* name) {
        vcl::TMaskEdit* e = EditPeriodo(m_linhaPeriodo, name);
        e->SetText(rtl::DateToStr(win::Clock::today()));
        return e;
    };
    MaskEdit1 = dataEdit("MaskEdit1");
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), m_linhaPeriodo));
    MaskEdit2 = dataEdit("MaskEdit2");
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    layout->addWidget(m_linhaPeriodo);

    m_linhaFaixa = new QWidget(this);
    auto* faixa = new QHBoxLayout(m_linhaFaixa);
    faixa->setContentsMargins(0, 0, 0, 0);
    LblFaixa = new QLabel(QStringLiteral("Código"), m_linhaFaixa);
    faixa->addWidget(LblFaixa);
    // The starting values span the whole range of six-digit codes from 1 up.
    Edit_CodigoI = new QLineEdit(QStringLiteral("000001"), m_linhaFaixa);
    Edit_CodigoI->setObjectName(QStringLiteral("Edit_CodigoI"));
    Edit_CodigoI->setToolTip(QStringLiteral("Codigo Inicial para Seleção"));
    faixa->addWidget(Edit_CodigoI);
    faixa->addWidget(new QLabel(QStringLiteral("a"), m_linhaFaixa));
    Edit_codigoF = new QLineEdit(QStringLiteral("999999"), m_linhaFaixa);
    Edit_codigoF->setObjectName(QStringLiteral("Edit_codigoF"));
    Edit_codigoF->setToolTip(QStringLiteral("Codigo Final para Seleção"));
    faixa->addWidget(Edit_codigoF);
    faixa->addStretch();
    layout->addWidget(m_linhaFaixa);
    // Stays hidden until SetFaixa gives it a label; the order box below waits for SetOrdens in the
    // same way.
    m_linhaFaixa->hide();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Ordem de Impressão"));
    layout->addWidget(ComboBox1);
    ComboBox1->hide();

    RadioGroup1 = new TRadioGroup(QStringLiteral("Relatório"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setToolTip(QStringLiteral("Selecione o tipo do Relatório"));
    layout->addWidget(RadioGroup1);
    RadioGroup2 = new TRadioGroup(QStringLiteral("Modo de Impressão"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->SetItems({QStringLiteral("Texto"), QStringLiteral("Gráfico")}, 2);
    RadioGroup2->SetItemIndex(0);
    layout->addWidget(RadioGroup2);

    GroupBox1 = new QGroupBox(QStringLiteral("Moeda/Conta"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* moeda = new QHBoxLayout(GroupBox1);
    Moeda = new vcl::TwwDBLookupCombo(GroupBox1);
    Moeda->setObjectName(QStringLiteral("Moeda"));
    Moeda->SetLookupField(QStringLiteral("NOME"));
    moeda->addWidget(Moeda);
    Conta = new QLineEdit(GroupBox1);
    Conta->setObjectName(QStringLiteral("Conta"));
    Conta->setMaxLength(2);
    moeda->addWidget(Conta);
    layout->addWidget(GroupBox1);
    // FormActivate decides whether this box appears, from the settings table.
    GroupBox1->hide();

    layout->addLayout(BotoesGerarSair(this, BBtn_gerar, BBtn_sair));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    layout->addWidget(StatusBar1);

    wwQ_Relatorio = new bde::Query(this);
    wwQ_Relatorio->setObjectName(QStringLiteral("wwQ_Relatorio"));
    wwtbl_parametros = new bde::Table(this);
    wwtbl_parametros->SetDatabaseName(QStringLiteral("KALMIRO1"));
    wwtbl_parametros->SetTableName(QStringLiteral("PARAMETR.DB"));
    Table1 = new bde::Table(this);
    Table1->SetTableName(QStringLiteral("AjusteSist.DB"));
    PrintFast1 = CriaImpressoraTexto(this);

    connect(BBtn_gerar, &QPushButton::clicked, this, [this] { BBtn_gerarClick(); });
    connect(BBtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    OnExit(MaskEdit1, [this] { checaData(MaskEdit1); });
    // Leaving the final date checks it first and then the order of the two. The initial date may
    // be invalid at this point, in which case the comparison is skipped; equal dates are accepted.
    OnExit(MaskEdit2, [this] {
        if (!checaData(MaskEdit2)) return;
        bool ok1 = false;
        const QDate d1 = rtl::StrToDate(Data1(), &ok1);
        if (ok1 && d1 > rtl::StrToDate(Data2())) {
            Aviso(QStringLiteral("Data Final deve ser Maior que Data Inicial"));
            MaskEdit2->setFocus();
        }
    });
    // With m_faixaAoEntrar set, entering the initial code puts both ends back to the full range
    // and drops what was typed.
    OnEnter(Edit_CodigoI, [this] {
        if (!m_faixaAoEntrar) return;
        Edit_CodigoI->setText(QStringLiteral("000001"));
        Edit_codigoF->setText(QStringLiteral("999999"));
    });
    LigaFaixa(Edit_CodigoI, Edit_codigoF);
    // Builds the key handler for one end of the range. The field mark is captured by value because
    // the handler outlives this constructor. F6 does nothing on a screen without a lookup class.
    auto f6 = [this](const QString& campo) {
        return [this, campo](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F6 || m_classeLookup.isEmpty()) return;
            // A zeroed key counts as handled, so F6 gets no further treatment.
            key = 0;
            abreLookup(campo);
        };
    };
    // The marks "1" and "2" must match those RecebeCodigo tests.
    OnKeyDown(Edit_CodigoI, f6(QStringLiteral("1")));
    OnKeyDown(Edit_codigoF, f6(QStringLiteral("2")));
    // This signal comes from idClicked, which answers the user's click; SetItemIndex calls made in
    // code do not move the focus.
    connect(RadioGroup1, &TRadioGroup::clicked, this, [this] {
        if (m_focoGerar) BBtn_gerar->setFocus();
    });
    connect(RadioGroup2, &TRadioGroup::clicked, this, [this] {
        if (m_focoGerar) BBtn_gerar->setFocus();
    });
    OnExit(ComboBox1, [this] {
        if (m_focoGerar) BBtn_gerar->setFocus();
    });
    telasAbertas().append(this);
}

// Takes this screen off the open list, together with entries whose screen is already gone.
TSelR_Base::~TSelR_Base() {
    telasAbertas().removeAll(QPointer<TSelR_Base>(this));
    telasAbertas().removeAll(QPointer<TSelR_Base>());
}

// The first type is preselected. An empty list hides the group, and the screen then works with
// type 0.
void TSelR_Base::SetTiposRelatorio(const QStringList& tipos) {
    RadioGroup1->SetItems(tipos);
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->setVisible(!tipos.isEmpty());
}

// The position of an entry, not its text, is what Gera() passes to Definicao, so the order given
// here must agree with the one the concrete screen expects there.
void TSelR_Base::SetOrdens(const QStringList& ordens) {
    ComboBox1->clear();
    ComboBox1->addItems(ordens);
    ComboBox1->setCurrentIndex(ordens.isEmpty() ? -1 : 0);
    ComboBox1->setVisible(!ordens.isEmpty());
}

void TSelR_Base::SetPeriodo(bool on) {
    m_linhaPeriodo->setVisible(on);
}

// An empty label hides the range row, and an empty lookup class turns F6 off.
void TSelR_Base::SetFaixa(const QString& rotulo, const QString& classeLookup) {
    LblFaixa->setText(rotulo);
    m_linhaFaixa->setVisible(!rotulo.isEmpty());
    m_classeLookup = classeLookup;
}

QString TSelR_Base::Data1() const {
    return MaskEdit1->Text();
}
QString TSelR_Base::Data2() const {
    return MaskEdit2->Text();
}
QString TSelR_Base::CodigoI() const {
    return Edit_CodigoI->text();
}
QString TSelR_Base::CodigoF() const {
    return Edit_codigoF->text();
}
QString TSelR_Base::TextoMoeda() const {
    return Moeda->text();
}
QString TSelR_Base::TextoConta() const {
    return Conta->text();
}
bool TSelR_Base::CaixaMoedaVisivel() const {
    // Asks whether the box itself was hidden, which does not depend on the screen being shown at
    // that moment, as isVisible() would.
    return !GroupBox1->isHidden();
}

// On a bad date it warns, returns the focus to the field and gives false, so callers can simply
// stop.
bool TSelR_Base::checaData(vcl::TMaskEdit* edit) {
    if (core::ValidaData(edit->Text())) return true;
    Aviso(QStringLiteral("Data Inválida"));
    edit->setFocus();
    return false;
}

// Ties two code fields into a range: each is checked when left, and leaving the final one also
// compares the two as numbers. 000009 after 000010 is refused, while equal codes pass. The
// comparison is skipped when either text does not convert to an int.
void TSelR_Base::LigaFaixa(QLineEdit* inicial, QLineEdit* final_, const QString& vazioFinal) {
    OnExit(inicial, [this, inicial] { checaCodigo(inicial, true); });
    OnExit(final_, [this, inicial, final_, vazioFinal] {
        if (!checaCodigo(final_, false, vazioFinal)) return;
        bool okI = false, okF = false;
        const int i = inicial->text().toInt(&okI), f = final_->text().toInt(&okF);
        if (okI && okF && f < i) {
            Aviso(m_estilo == EstiloFaixa::Movimento
                      ? QStringLiteral("Código Final deve ser maior ou igaul ao Inicial")
                      : QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"));
            final_->setFocus();
        }
    });
}

// Checks one end of the range and pads it with zeros. A blank field fails in both styles, but
// Movimento does so silently and lets the focus go, while the other warns and takes it back.
bool TSelR_Base::checaCodigo(QLineEdit* edit, bool inicial, const QString& vazio) {
    const QString texto = edit->text();
    if (texto.isEmpty()) {
        if (m_estilo == EstiloFaixa::Movimento) return false;
        Aviso(vazio.isEmpty() ? QStringLiteral("Codigo Inicial não pode estar em Branco") : vazio);
        edit->setFocus();
        return false;
    }
    if (!core::ValidaInteiro(texto)) {
        Aviso(inicial ? QStringLiteral("Código Inicial deve ser Numérico")
                      : QStringLiteral("Código Final deve ser Numérico"));
        edit->setFocus();
        return false;
    }
    // "42" becomes "000042". The codes go to the query as text, where fixed-width digits sort like
    // numbers; longer text is left alone.
    if (texto.size() < 6) edit->setText(texto.rightJustified(6, QLatin1Char('0')));
    return true;
}

// Notes on the main form which field asked, then runs the lookup modally. The note has to be there
// before ShowModal, since the chosen code finds its way back through it. A class name that yields
// no form ends the call quietly.
void TSelR_Base::abreLookup(const QString& campo) {
    if (!core::T_Inicial) return;
    // Screens with m_chaveNoF6 announce themselves here; the others do so in FormActivate.
    if (m_chaveNoF6) core::T_Inicial->TelaChamadora = m_chaveTela;
    core::T_Inicial->CampoChamador = campo;
    vcl::TForm* lookup = core::CreateRegisteredForm(m_classeLookup, core::T_Inicial);
    if (!lookup) return;
    lookup->ShowModal();
    delete lookup;
}

// A mark other than "1" or "2" is ignored.
void TSelR_Base::RecebeCodigo(const QString& campoChamador, const QString& codigo) {
    if (campoChamador == QLatin1String("1"))
        Edit_CodigoI->setText(codigo);
    else if (campoChamador == QLatin1String("2"))
        Edit_codigoF->setText(codigo);
}

// Hands a chosen code to the screen that opened the lookup: the first open one, in order of
// creation, whose key equals the caller noted on the main form. False means no screen took the
// code.
bool DevolveCodigoChamador(const QString& codigo) {
    if (!core::T_Inicial || core::T_Inicial->TelaChamadora.isEmpty()) return false;
    for (const QPointer<TSelR_Base>& tela : telasAbertas()) {
        if (tela && tela->ChaveTela() == core::T_Inicial->TelaChamadora) {
            tela->RecebeCodigo(core::T_Inicial->CampoChamador, codigo);
            return true;
        }
    }
    return false;
}

// Runs a selection screen from start to finish. An empty module name skips the access check, and
// false is returned just when that check refuses. The caller's pointer is set while the screen is
// up and null again afterwards.
bool AbreSelecao(const QString& modulo, const std::function<TSelR_Base*(QWidget* owner)>& cria,
                 TSelR_Base*& instancia) {
    if (!modulo.isEmpty() && !core::VerificaNivel(modulo, core::NivelUsuario)) return false;
    // A QPointer, because closing may free the screen inside ShowModal; it then reads null and the
    // delete below does nothing.
    QPointer<TSelR_Base> tela = cria(core::T_Inicial);
    instancia = tela;
    tela->FormCreate();
    tela->ShowModal();
    delete tela; // closing frees it; a screen kept open by its close handler goes now
    instancia = nullptr;
    return true;
}

// Prepares what depends on the main form, and does nothing without one: the key for lookups, the
// currency table behind the combo, and whether the currency box is shown.
void TSelR_Base::FormActivate() {
    if (!core::T_Inicial) return;
    if (!m_chaveTela.isEmpty() && !m_chaveNoF6) core::T_Inicial->TelaChamadora = m_chaveTela;
    bde::Table* moedas = core::T_Inicial->wwTbl_Tpmoeda;
    if (moedas && !moedas->Active()) moedas->Open();
    Moeda->SetLookupTable(moedas);
    bde::Table* ajuste = core::T_Inicial->T_AjusteSist;
    bool auxiliar = false;
    if (ajuste) {
        if (!ajuste->Active()) ajuste->Open();
        // An empty settings table has no record to read, so it counts as not "Sim" and the box
        // stays hidden.
        auxiliar = !ajuste->IsEmpty() &&
                   ajuste->FieldByName(QStringLiteral("Auxiliar")).AsString() == QLatin1String("Sim");
    }
    GroupBox1->setVisible(auxiliar);
}

void TSelR_Base::FormClose(vcl::TCloseAction& action) {
    // Withdraws the key set on activation, so a later lookup is not taken for one called from
    // here.
    if (core::T_Inicial && !m_chaveTela.isEmpty() && !m_chaveNoF6) core::T_Inicial->TelaChamadora.clear();
    action = vcl::caFree;
}

// Builds the currency filter. REAL with account 1 gives MOEDA='REAL' AND AUXILIAR='1'; another
// non-empty account gives '2', and a blank one leaves that part out. Without a currency the
// account is ignored and the filter is empty. The last quote is added at the end because it closes
// whichever value came last.
QString TSelR_Base::FiltroMoeda(const QString& moeda, const QString& conta) {
    if (moeda.isEmpty()) return {};
    // The name is a quoted value of the filter: a quote in it is doubled, never ends the value.
    QString filtro =
        QStringLiteral("MOEDA='") + QString(moeda).replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!conta.isEmpty())
        filtro += QStringLiteral("' AND AUXILIAR='") +
                  (conta == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
    return filtro + QLatin1Char('\'');
}

void TSelR_Base::AbreConsulta(bde::Query& query, const DefinicaoRelatorio& def) const {
    AbreConsultaRelatorio(query, def, this);
}

// Loads the definition's SQL, fills its parameters by name, opens it and sets the filter. The
// screen may be null; then just the definition's own values and filter apply, and other parameters
// keep what they hold.
void AbreConsultaRelatorio(bde::Query& query, const DefinicaoRelatorio& def, const TSelR_Base* tela) {
    query.Close();
    query.SetSQL(def.sql);
    for (int i = 0; i < query.ParamCount(); ++i) {
        bde::Param& p = query.Params(i);
        // Names are compared in upper case on both sides, so their spelling in the SQL and in the
        // definition may differ in case.
        const QString nome = p.Name.toUpper();
        // The definition's own values come first; the screen's period and range fill the rest.
        const auto proprio = std::find_if(def.parametros.begin(), def.parametros.end(),
                                          [&nome](const auto& par) { return par.first.toUpper() == nome; });
        if (proprio != def.parametros.end()) {
            p.Value = proprio->second;
            continue;
        }
        if (!tela) continue;
        if (nome == QLatin1String("DATA1") || nome == QLatin1String("VDATA1"))
            p.SetAsDateTime(QDateTime(rtl::StrToDate(tela->Data1()), QTime(0, 0)));
        else if (nome == QLatin1String("DATA2") || nome == QLatin1String("VDATA2"))
            p.SetAsDateTime(QDateTime(rtl::StrToDate(tela->Data2()), QTime(0, 0)));
        else if (nome == QLatin1String("CODIGOI"))
            p.SetAsString(tela->CodigoI().left(6));
        else if (nome == QLatin1String("CODIGOF"))
            p.SetAsString(tela->CodigoF().left(6));
    }
    query.Open();
    // Each run applies only what the box holds now.
    QString filtro = tela && def.filtroMoeda && tela->CaixaMoedaVisivel()
                         ? TSelR_Base::FiltroMoeda(tela->TextoMoeda(), tela->TextoConta())
                         : QString();
    // Both filters must hold when both exist. The parentheses keep an OR inside the definition's
    // filter from escaping the currency condition.
    if (!def.filtro.isEmpty())
        filtro = filtro.isEmpty() ? def.filtro : QStringLiteral("(%1) AND (%2)").arg(filtro, def.filtro);
    // Filtering is off while the text changes and comes back on just for a non-empty filter.
    query.SetFiltered(false);
    query.SetFilter(filtro);
    query.SetFiltered(!filtro.isEmpty());
}

void TSelR_Base::BBtn_gerarClick() {
    // Database errors reach the user as the engine's messages; the screen stays as it was.
    auto falha = [this](const QString& mensagem) {
        // Gera() may have failed after writing its waiting message, so the status line is cleared
        // before the error is shown.
        vcl::SetStatusText(StatusBar1, QString());
        vcl::MessageDlg(mensagem, vcl::mtError, vcl::mbOK);
    };
    try {
        Gera();
    } catch (const bde::EDatabaseError& e) {
        falha(e.message());
    } catch (const report::ReportError& e) {
        falha(e.message());
    }
}

// Runs one report: read the choices, get the definition, check the dates, then take the graphic or
// the text path. The query must be open and filtered before RelTexto is called.
void TSelR_Base::Gera() {
    // A group or combo with nothing selected gives -1, which becomes 0, the first type or order.
    const int tipo = std::max(0, RadioGroup1->ItemIndex());
    const DefinicaoRelatorio def = Definicao(tipo, std::max(0, ComboBox1->currentIndex()));
    // A period that is not made of dates never reaches the query.
    if (def.periodo) {
        // The dates are checked again here, for definitions that use a period, before a query is
        // opened; the first bad one stops the run.
        for (vcl::TMaskEdit* e : {MaskEdit1, MaskEdit2})
            if (!checaData(e)) return;
    }
    // Graphic needs a type that has one, plus either the second print mode or a type without text
    // output. A type without a graphic goes to text even when Gráfico is selected.
    const bool grafico = TemGrafico(tipo) && (RadioGroup2->ItemIndex() == 1 || !TemTexto(tipo));
    if (grafico) {
        geraGrafico(def);
        return;
    }
    if (def.linhaStatus)
        vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    AbreConsulta(*wwQ_Relatorio, def);
    RelTexto(def);
    vcl::SetStatusText(StatusBar1, QString());
    vcl::ProcessMessages();
}

// The cast relies on the QVBoxLayout set in the constructor, so derived screens must not replace
// the layout.
QVBoxLayout* TSelR_Base::Layout() const {
    return static_cast<QVBoxLayout*>(layout());
}

// Puts the controls side by side in a new row at pos and moves pos past it, so repeated calls
// stack rows in call order. The row becomes the parent of the controls and frees them with itself.
QWidget* TSelR_Base::InsereLinha(int& pos, std::initializer_list<QWidget*> controles) {
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) {
        c->setParent(linha);
        h->addWidget(c);
    }
    h->addStretch();
    Layout()->insertWidget(pos++, linha);
    return linha;
}

QLineEdit* TSelR_Base::EditCodigo(const char* nome, const QString& texto) {
    auto* e = new QLineEdit(texto, this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(6);
    e->setFixedWidth(70);
    return e;
}

// Adds the group range, the supplier range and the order and break boxes to a product screen. The
// new controls are returned through the references and belong to their rows.
void TSelR_Base::FaixasProduto(int& pos, QLineEdit*& grupoI, QLineEdit*& grupoF, QLineEdit*& fornI,
                               QLineEdit*& fornF, QComboBox*& quebra) {
    grupoI = EditCodigo("Edit_grupoI", QStringLiteral("000001"));
    grupoF = EditCodigo("Edit_GrupoF", QStringLiteral("999999"));
    fornI = EditCodigo("Edit_FornI", QStringLiteral("000001"));
    fornF = EditCodigo("Edit_FornF", QStringLiteral("999999"));
    InsereLinha(pos, {new QLabel(QStringLiteral("Grupo"), this), grupoI,
                      new QLabel(QStringLiteral("a"), this), grupoF});
    InsereLinha(pos, {new QLabel(QStringLiteral("Fornecedor"), this), fornI,
                      new QLabel(QStringLiteral("a"), this), fornF});
    // The order box leaves its own place in the layout to share a row with the break box. With pos
    // at 2 and the box there, the two rows above take 2 and 3 and push it to 4; once it is
    // removed, the shared row goes in at 4.
    Layout()->removeWidget(ComboBox1);
    SetOrdens({QStringLiteral("Código"), QStringLiteral("Nome")});
    quebra = new QComboBox(this);
    quebra->setObjectName(QStringLiteral("ComboBox2"));
    quebra->setToolTip(QStringLiteral("Quebras da Impressão"));
    quebra->addItems({QStringLiteral("Por Grupo"), QStringLiteral("Por Fornecedor"),
                      QStringLiteral("Por Grupo e Fornecedor")});
    InsereLinha(pos, {new QLabel(QStringLiteral("Ordem"), this), ComboBox1,
                      new QLabel(QStringLiteral("Quebra"), this), quebra});
}

// The graphic report gets the definition and this screen, and lives for a single Executa call.
void TSelR_Base::geraGrafico(const DefinicaoRelatorio& def) {
    auto* rel = new TRel_Base(this, def);
    rel->Executa();
    delete rel;
}

} // namespace reports
