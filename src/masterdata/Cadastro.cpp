/*
 * Runs a two-page maintenance screen, a list and a form, built from a DescricaoCadastro. The
 * constructor creates the controls, FormShow connects them to a table hosted by T_Inicial and
 * FormClose lets it go. A code typed on the list page either finds its row or starts a new one
 * through NovoRegistro, which moves to the form page; recording, cancelling and deleting lead back
 * to the list. Derived screens change the flow through the description's flags and the virtual
 * hooks. Page changes made in code go through VaiPara, so that they aren't taken for clicks of the
 * user.
 */
#include "Cadastro.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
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
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Wide enough for digits, which are wider than the average character.
int larguraCadastro(const QWidget* w, int caracteres) {
    // Fewer than 2 characters count as 2, and 16 pixels are added for the frame. With digits 7
    // pixels wide and an average of 6, six characters give 7 * 6 + 16 = 58.
    const QFontMetrics m = w->fontMetrics();
    return qMax(m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0'))) * qMax(caracteres, 2) + 16;
}

QPushButton* botaoCadastro(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

// The digits between the punctuation of a masked text, at the given 1-based positions and lengths.
QString digitosCadastro(const QString& texto, std::initializer_list<std::pair<int, int>> partes) {
    // Each part is padded to its full length, so a half-typed number keeps its digits in place:
    // "12.345" read with the CGC parts gives "12345" and nine blanks.
    QString d;
    for (auto [inicio, tamanho] : partes)
        d += texto.mid(inicio - 1, tamanho).leftJustified(tamanho, QLatin1Char(' '));
    // An underscore stands for a position not typed in the mask; as a blank it lets callers
    // recognise an empty number with trimmed().
    return d.replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

// Pads on the left with zeros: "42" at width 6 becomes "000042". A text already that long comes
// back unchanged and is never cut. A blank text would become all zeros, so edit_codigoExit deals
// with blanks before calling this.
QString CodigoPreenchido(const QString& texto, int largura) {
    QString c = texto;
    while (c.size() < largura)
        c.prepend(QLatin1Char('0'));
    return c;
}

TCadastro::TCadastro(QWidget* owner, DescricaoCadastro descricao)
    : vcl::TForm(owner), m_d(std::move(descricao)) {
    setObjectName(m_d.classe);
    SetCaption(m_d.titulo);
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    HelpContext = m_d.ajuda;

    // Both sources exist before the pages are built, because the controls attach to wwsrc there.
    // It has no table until FormShow.
    wwsrc = new bde::DataSource(this);
    wwsrc_mestre = new bde::DataSource(this);

    AbaSuperior = new vcl::TPageControl(this);
    AbaSuperior->setObjectName(QStringLiteral("AbaSuperior"));
    montaAcesso(AbaSuperior->AddPage(QStringLiteral("&Acesso")));
    montaManutencao(AbaSuperior->AddPage(QStringLiteral("&Manutenção")));
    AbaSuperior->OnChanging = [this](int, bool&) { AntesDeTrocarPagina(); };
    AbaSuperior->OnChange = [this] { aoTrocarPagina(); };

    Bbtn_sair =
        botaoCadastro(this, "Bbtn_sair", QStringLiteral("&Sair"), QStringLiteral("Retorna a Tela Anterior"));
    Bbtn_ajuda =
        botaoCadastro(this, "Bbtn_ajuda", QStringLiteral("Aj&uda"), QStringLiteral("Auxílio ao Usuário"));
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    // The help file is not part of the program; the button names the screen's context only.
    SetCancelButton(Bbtn_sair);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(Bbtn_ajuda);
    baixo->addWidget(Bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(AbaSuperior);
    tudo->addLayout(baixo);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    AbaSuperior->SetActivePage(0);
}

TCadastro::~TCadastro() = default;

void TCadastro::montaAcesso(QWidget* pagina) {
    wwKeyCombo1 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(m_d.dicaOrdem);
    wwKeyCombo1->SetDataSource(wwsrc);
    // The lambda reads wwIncrS1 when it runs, so it can be set before that control is created.
    wwKeyCombo1->OnChange = [this] {
        wwIncrS1->Search();
        if (m_d.ordemParaConsulta) wwIncrS1->setFocus();
    };
    wwIncrS1 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->setToolTip(m_d.dicaConsulta);
    wwIncrS1->SetDataSource(wwsrc);

    wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    // Short columns get room for their digits and their captions; the list shows as many columns as
    // a 1024-pixel screen allows.
    std::vector<vcl::GridColumn> colunas = m_d.colunas;
    // Widths are adjusted in a copy, leaving m_d.colunas as described. Width 6 titled "Código"
    // becomes 8, the larger of 6 + 2 and 6 + 1; width 7 titled "Débito/Crédito" becomes 15 because
    // of its caption. Columns above 12 stay as they are, and the grid's minimum width stops at 900
    // pixels.
    int largura = 0;
    for (vcl::GridColumn& c : colunas) {
        if (c.Width <= 12) c.Width = qMax(c.Width + 2, int(c.Title.size()) + 1);
        largura += larguraCadastro(wwDBGrid1, c.Width);
    }
    wwDBGrid1->SetColumns(colunas);
    wwDBGrid1->setMinimumSize(qMin(largura + 40, 900), 300);
    wwDBGrid1->SetDataSource(wwsrc);
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };

    Edit_codigo = new vcl::TMaskEdit(pagina);
    Edit_codigo->setObjectName(m_d.nomeCodigo);
    if (!m_d.mascaraCodigo.isEmpty()) Edit_codigo->SetEditMask(m_d.mascaraCodigo);
    Edit_codigo->setFixedWidth(larguraCadastro(Edit_codigo, qMax(m_d.largura, 8)));
    Edit_codigo->setEnabled(!m_d.codigoSoComIncluir);
    // Closing or hiding the form also takes the focus out of the box. Without this test that would
    // be handled as a typed code and could append a row.
    OnExit(Edit_codigo, [this] {
        if (!m_fechando && isVisible()) edit_codigoExit();
    });

    Bbtn_incluir = botaoCadastro(pagina, "Bbtn_incluir", QStringLiteral("&Incluir"), m_d.dicaIncluir);
    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });

    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), pagina);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), pagina);
    lConsulta->setBuddy(wwIncrS1);
    auto* lCodigo = new QLabel(m_d.rotuloCodigo, pagina);
    lCodigo->setBuddy(Edit_codigo);

    auto* topo = new QHBoxLayout;
    topo->addWidget(lOrdem);
    topo->addWidget(wwKeyCombo1, 1);
    topo->addSpacing(12);
    topo->addWidget(lConsulta);
    topo->addWidget(wwIncrS1, 2);
    auto* base = new QHBoxLayout;
    base->addWidget(lCodigo);
    base->addWidget(Edit_codigo);
    base->addStretch();
    base->addWidget(Bbtn_incluir);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(base);

    // Tab order of the page.
    std::vector<QWidget*> ordem;
    if (m_d.gradePrimeiro)
        ordem = {wwDBGrid1, wwKeyCombo1, wwIncrS1, Bbtn_incluir, Edit_codigo};
    else if (m_d.consultaAntesCodigo)
        ordem = {Bbtn_incluir, wwDBGrid1, wwIncrS1, Edit_codigo, wwKeyCombo1};
    else
        ordem = {Bbtn_incluir, wwDBGrid1, Edit_codigo, wwKeyCombo1, wwIncrS1};
    for (size_t i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

// Each grid row has a label in column 0 and a horizontal layout, fila, in column 1. A field marked
// mesmaLinha joins the current fila; the others start a new row.
void TCadastro::montaManutencao(QWidget* pagina) {
    Panel_dados = new QWidget(pagina);
    Panel_dados->setObjectName(QStringLiteral("Panel_dados"));
    m_dados = new QGridLayout(Panel_dados);
    int linha = -1;
    QHBoxLayout* fila = nullptr;
    bool temMemo = false;
    for (const CampoCadastro& c : m_d.campos) {
        QWidget* w = nullptr;
        const bool chave = c.campo == QLatin1String("CODIGO");
        switch (c.tipo) {
        case TipoCampo::Texto: {
            auto* e = new vcl::TDBEdit(Panel_dados);
            e->setObjectName(QStringLiteral("DBEdit_") + c.campo);
            e->SetDataSource(wwsrc);
            e->SetDataField(c.campo);
            e->setFixedWidth(larguraCadastro(e, c.largura > 0 ? c.largura : 10));
            // The code is written by NovoRegistro, so its edit only shows it.
            if (chave) e->setEnabled(false);
            w = e;
            break;
        }
        case TipoCampo::Radio: {
            auto* r = new vcl::TDBRadioGroup(Panel_dados);
            r->setObjectName(QStringLiteral("DBRadioGroup_") + c.campo);
            r->setTitle(c.rotulo);
            r->SetItems(c.itens);
            r->SetColumns(c.colunas);
            r->SetDataSource(wwsrc);
            r->SetDataField(c.campo);
            w = r;
            break;
        }
        case TipoCampo::Marca: {
            auto* m = new vcl::TDBCheckBox(Panel_dados);
            m->setObjectName(QStringLiteral("DBCheckBox_") + c.campo);
            m->setText(c.rotulo);
            // Two items are the stored values for checked and unchecked, in that order; with
            // another number the control keeps its own defaults.
            if (c.itens.size() == 2) {
                m->SetValueChecked(c.itens[0]);
                m->SetValueUnchecked(c.itens[1]);
            }
            m->SetDataSource(wwsrc);
            m->SetDataField(c.campo);
            w = m;
            break;
        }
        case TipoCampo::Memo: {
            auto* m = new vcl::TDBMemo(Panel_dados);
            m->setObjectName(QStringLiteral("DBMemo_") + c.campo);
            m->SetDataSource(wwsrc);
            m->SetDataField(c.campo);
            m->setFixedHeight(90);
            // Enter moves on from a memo left as it was; once it is changed, Enter starts a new line.
            OnKeyDown(m, [this, m](int& key, Qt::KeyboardModifiers mods) {
                if ((key != Qt::Key_Return && key != Qt::Key_Enter) || mods != Qt::NoModifier ||
                    m->Modified())
                    return;
                key = 0;
                SelectNext(m, true);
            });
            w = m;
            break;
        }
        }
        // m_controles finds a control by its field name, while m_ordemDados keeps the order of
        // m_d.campos, which decides the tab order and the field CampoPrincipal tries first.
        m_controles.insert(c.campo, w);
        m_ordemDados.push_back(w);
        if (m_d.setas) SetArrowsMove(w, true);
        // The first field opens a row even when marked mesmaLinha, as there is no fila to join
        // yet.
        if (!c.mesmaLinha || !fila) {
            // The stretch keeps the finished row to the left. A row with a memo goes without it,
            // since the memo takes the spare width.
            if (fila && !temMemo) fila->addStretch();
            temMemo = false;
            ++linha;
            fila = new QHBoxLayout;
            // Radio groups and check boxes carry their own caption and get no label here.
            if (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memo) {
                auto* l = new QLabel(c.rotulo, Panel_dados);
                l->setBuddy(w);
                m_dados->addWidget(l, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
            }
            m_dados->addLayout(fila, linha, 1);
        } else if (c.tipo == TipoCampo::Texto && !c.rotulo.isEmpty()) {
            fila->addSpacing(8);
            auto* l = new QLabel(c.rotulo, Panel_dados);
            l->setBuddy(w);
            fila->addWidget(l);
        }
        fila->addWidget(w, c.tipo == TipoCampo::Memo ? 1 : 0);
        temMemo = temMemo || c.tipo == TipoCampo::Memo;
        if (!c.sufixo.isEmpty()) fila->addWidget(new QLabel(c.sufixo, Panel_dados));
    }
    if (fila && !temMemo) fila->addStretch();
    m_dados->setColumnStretch(1, 1);
    m_dados->setRowStretch(linha + 1, 1);
    for (size_t i = 1; i < m_ordemDados.size(); ++i)
        setTabOrder(m_ordemDados[i - 1], m_ordemDados[i]);
    for (const auto& [campo, destino] : m_d.saidas) {
        QWidget* de = m_controles.value(campo);
        if (!de) continue;
        // A structured binding can't be captured by a lambda before C++20, hence the copy.
        const QString para = destino;
        OnExit(de, [this, para] {
            // A click on another button keeps its own focus.
            if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
            // An empty destination means Bbtn_grava. That button is created further down, but the
            // member is read only when the field is left. An unknown destination leaves the focus
            // alone.
            if (QWidget* alvo = para.isEmpty() ? Bbtn_grava : m_controles.value(para)) alvo->setFocus();
        });
    }

    navegador = new vcl::TDBNavigator(pagina);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(wwsrc);
    navegador->Buttons(vcl::nbFirst)->setToolTip(QStringLiteral("Início do Arquivo"));
    navegador->Buttons(vcl::nbPrior)->setToolTip(QStringLiteral("Registro Anterior"));
    navegador->Buttons(vcl::nbNext)->setToolTip(QStringLiteral("Próximo Registro"));
    navegador->Buttons(vcl::nbLast)->setToolTip(QStringLiteral("Final do Arquivo"));
    Bbtn_grava = botaoCadastro(pagina, "Bbtn_grava", QStringLiteral("&Grava"),
                               QStringLiteral("Grava os Dados Digitados"));
    Bbtn_cancela =
        botaoCadastro(pagina, "Bbtn_cancela", QStringLiteral("&Cancela"), QStringLiteral("Cancela Operação"));
    Bbtn_exclui = botaoCadastro(pagina, "Bbtn_exclui", QStringLiteral("&Exclui"), m_d.dicaExclui);
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(navegador);
    botoes->addStretch();
    botoes->addWidget(Bbtn_grava);
    botoes->addWidget(Bbtn_cancela);
    botoes->addWidget(Bbtn_exclui);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(Panel_dados, 1);
    v->addLayout(botoes);
}

// Places w right after the field's control, ahead of any suffix label. Labels in the grid have no
// layout and are passed over by the cast; for an unknown field nothing is inserted.
void TCadastro::AoLadoDe(const QString& campo, QWidget* w) {
    QWidget* controle = m_controles.value(campo);
    if (!controle) return;
    for (int i = 0; i < m_dados->count(); ++i) {
        auto* fila = qobject_cast<QBoxLayout*>(m_dados->itemAt(i)->layout());
        const int onde = fila ? fila->indexOf(controle) : -1;
        if (onde < 0) continue;
        fila->insertWidget(onde + 1, w);
        return;
    }
}

QWidget* TCadastro::NovaPagina(const QString& titulo) {
    return AbaSuperior->AddPage(titulo);
}

// Looked up by name on each call; null when T_Inicial is null.
bde::Table* TCadastro::Tabela() const {
    return core::T_Inicial ? core::T_Inicial->HostedDataSet(m_d.tabela) : nullptr;
}

QWidget* TCadastro::Controle(const QString& campo) const {
    return m_controles.value(campo);
}

vcl::TDBEdit* TCadastro::Edit(const QString& campo) const {
    return qobject_cast<vcl::TDBEdit*>(m_controles.value(campo));
}

// Gives the first enabled field other than CODIGO, or null. The answer depends on what is enabled
// at that moment, so Comp_inclusao or Comp_alteracao has to run before it.
QWidget* TCadastro::CampoPrincipal() const {
    for (QWidget* w : m_ordemDados)
        if (w->isEnabled() && w != m_controles.value(QStringLiteral("CODIGO"))) return w;
    return nullptr;
}

bool TCadastro::Editando() const {
    const bde::Table* t = Tabela();
    return t && (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert);
}

void TCadastro::Aviso(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// Changes page on behalf of the code. m_pelaTela makes aoTrocarPagina ignore the change; otherwise
// AbaSuperiorClick would run after NovoRegistro and its Comp_alteracao would undo the button
// states just set by Comp_inclusao.
void TCadastro::VaiPara(int pagina) {
    if (AbaSuperior->ActivePageIndex() == pagina) return;
    AntesDeTrocarPagina();
    m_pelaTela = true;
    AbaSuperior->SetActivePage(pagina);
    m_pelaTela = false;
}

void TCadastro::aoTrocarPagina() {
    if (!m_pelaTela) AbaSuperiorClick();
}

void TCadastro::FormShow() {
    PlaceTopCentered();
    bde::Table* t = Tabela();
    // The table is opened and its fields adjusted before wwsrc shows it to the controls. m_aberta
    // is set after that, so if opening throws, FormClose doesn't release a use that was never
    // obtained.
    core::AbreUso(t);
    AjustaCampos(*t);
    wwsrc->SetDataSet(t);
    if (!m_d.sequencia.isEmpty()) wwsrc_mestre->SetDataSet(core::T_Inicial->wwtbl_mestre);
    wwKeyCombo1->RefreshIndexes();
    m_aberta = true;
    Timer1->start();
    Bbtn_incluir->setFocus();
}

void TCadastro::FormClose(vcl::TCloseAction& action) {
    // Set first, because the focus changes caused by closing must not reach edit_codigoExit.
    m_fechando = true;
    Timer1->stop();
    if (m_aberta) {
        m_aberta = false;
        // The controls let go of the table before its use is released.
        wwsrc->SetDataSet(nullptr);
        core::FechaUso(Tabela());
    }
    action = vcl::caFree;
}

// Used while a new row is pending. Moving in a BDE table posts the pending row, so the navigator
// is disabled until the user records or cancels.
void TCadastro::Comp_inclusao() {
    Bbtn_sair->setEnabled(false);
    Bbtn_exclui->setEnabled(false);
    navegador->setEnabled(false);
}

void TCadastro::Comp_alteracao() {
    Bbtn_sair->setEnabled(true);
    Bbtn_exclui->setEnabled(true);
    navegador->setEnabled(true);
}

// Only prepares the code box; the row is created when the box is left, in edit_codigoExit. The box
// is enabled first because a disabled widget can't take the focus, and emptied so that leaving it
// at once asks for a new number where the screen has a sequence.
void TCadastro::Bbtn_incluirClick() {
    Edit_codigo->setEnabled(true);
    Edit_codigo->SetText(QString());
    Edit_codigo->setFocus();
    if (m_d.incluirMudaBotoes) Comp_inclusao();
}

// Hook for default values in a new row, called after CODIGO is filled in; the argument is true
// when the code came from the sequence.
void TCadastro::AoIncluir(bool) {}

// Needs the table out of any pending edit, which edit_codigoExit ensures with CheckBrowseMode. It
// also catches the database errors raised here.
void TCadastro::NovoRegistro(const QString& codigo, bool numerado) {
    bde::Table* t = Tabela();
    t->Append();
    t->FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    AoIncluir(numerado);
    if (m_d.escreveCodigo) {
        Edit_codigo->SetText(codigo);
        if (numerado) Edit_codigo->setEnabled(false);
    }
    // Comes before VaiPara and CampoPrincipal, as an override may enable the field that is to
    // receive the focus.
    if (m_d.novoMudaBotoes) Comp_inclusao();
    VaiPara(1);
    if (QWidget* w = CampoPrincipal()) w->setFocus();
}

// A blank text takes the next number of the sequence, or does nothing on a screen without one. A
// code that exists moves the list to its row, and a new one starts a row: "42" at width 6 is
// searched and created as "000042".
void TCadastro::edit_codigoExit() {
    bde::Table* t = Tabela();
    const QString texto = Edit_codigo->Text();
    if (m_d.codigoSoComIncluir) Edit_codigo->setEnabled(false);
    try {
        if (texto.trimmed().isEmpty()) {
            if (m_d.sequencia.isEmpty()) return;
            // Settles a row still pending, posting or cancelling it, before the table moves on; if
            // that fails, the error is shown and no row is added.
            t->CheckBrowseMode();
            bde::Table* mestre = core::T_Inicial->wwtbl_mestre;
            // Brings in numbers that other workstations have taken since the last read.
            if (mestre->Active()) mestre->Refresh();
            const QString codigo = core::ProximoCodigo(m_d.sequencia, *mestre, *t, m_d.largura);
            // The list shows the new row among the others in code order.
            t->SetIndexName(QString());
            NovoRegistro(codigo, true);
            return;
        }
        const QString codigo = m_d.codigoComoDigitado ? texto : CodigoPreenchido(texto, m_d.largura);
        t->CheckBrowseMode();
        // Locate has already moved the table to the row found, so the grid only needs the focus.
        if (t->Locate(QStringLiteral("CODIGO"), {codigo})) {
            wwDBGrid1->setFocus();
            return;
        }
        NovoRegistro(codigo, false);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// With nothing pending it simply returns to the list. Otherwise the Post comes before the page
// change, so a refused row never leaves the form page.
void TCadastro::Bbtn_gravaClick() {
    if (Editando()) {
        try {
            Tabela()->Post();
        } catch (const bde::EDatabaseError& e) {
            // The row stays pending on this page to be changed or cancelled.
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            return;
        }
    }
    VaiPara(0);
    Comp_alteracao();
    Bbtn_incluir->setFocus();
}

void TCadastro::Bbtn_cancelaClick() {
    Tabela()->Cancel();
    VaiPara(0);
    // Opens again the buttons that Comp_inclusao closed for the new row.
    Comp_alteracao();
    if (m_d.cancelaParaIncluir) {
        Edit_codigo->setEnabled(false);
        Bbtn_incluir->setFocus();
    } else {
        wwDBGrid1->setFocus();
    }
}

// A row still in Insert isn't in the table yet, so it is dropped with Cancel instead of deleted.
// Errors are left to Bbtn_excluiClick, which shows them.
void TCadastro::ExcluiRegistro() {
    bde::Table* t = Tabela();
    if (t->State() == bde::DataSetState::Insert)
        t->Cancel();
    else
        t->Delete();
}

void TCadastro::Bbtn_excluiClick() {
    if (vcl::MessageDlg(m_d.perguntaExclusao, vcl::mtWarning, vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        try {
            ExcluiRegistro();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    }
    // The list comes back after a yes, a no or a failed deletion alike.
    VaiPara(0);
    Comp_alteracao();
    Bbtn_incluir->setFocus();
}

// Handles page changes made by the user. The tab has already moved when this runs, so a refusal
// means moving back with VaiPara, which doesn't lead here again. Pages added with NovaPagina have
// an index above 1 and pass untouched.
void TCadastro::AbaSuperiorClick() {
    if (AbaSuperior->ActivePageIndex() == 1) {
        if (!Tabela()->IsEmpty()) {
            Comp_alteracao();
            if (QWidget* w = CampoPrincipal()) w->setFocus();
        } else {
            Aviso(QStringLiteral("É necessário que haja registros para Manutenção"));
            VaiPara(0);
            Bbtn_incluir->setFocus();
        }
    } else if (AbaSuperior->ActivePageIndex() == 0) {
        if (Editando()) {
            Aviso(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
            VaiPara(1);
            if (QWidget* w = CampoPrincipal()) w->setFocus();
        } else {
            Bbtn_incluir->setFocus();
        }
    }
}

void TCadastro::wwDBGrid1DblClick() {
    // VaiPara bypasses AbaSuperiorClick, so the button states it would set are set here, before
    // the first field is chosen.
    Comp_alteracao();
    VaiPara(1);
    if (QWidget* w = CampoPrincipal()) w->setFocus();
}

// Refreshes on the list page only, so that a row being edited on another page is left alone.
void TCadastro::Timer1Timer() {
    if (AbaSuperior->ActivePageIndex() != 0) return;
    try {
        if (bde::Table* t = Tabela(); t && t->Active()) t->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again; a message every 15 seconds would stop the user.
    }
}

// A screen without the field passes. The blanks and case are changed only in the text tested, not
// in the edit; a blank UF goes to ValidaUF too, while the two checks below accept a blank number
// themselves.
bool TCadastro::ConfereUF(const QString& campo) {
    auto* e = Edit(campo);
    if (!e) return true;
    if (core::ValidaUF(e->Text().trimmed().toUpper())) return true;
    Aviso(QStringLiteral("UF Inválida !!"));
    e->setFocus();
    return false;
}

bool TCadastro::ConfereCGC(const QString& campo) {
    auto* e = Edit(campo);
    if (!e) return true;
    // Takes the digits around the punctuation: "12.345.678/0001-99" becomes "12345678000199". The
    // positions depend on the mask, so a change in its format has to be made here too.
    const QString d = digitosCadastro(e->Text(), {{1, 2}, {4, 3}, {8, 3}, {12, 4}, {17, 2}});
    if (d.trimmed().isEmpty() || core::ValidaCGC(d)) return true;
    Aviso(QStringLiteral("CGC Inválido !!"));
    e->setFocus();
    return false;
}

// preenchido may be null. It becomes true only for a number that is filled in and valid, which
// lets the caller tell that from a blank one, as both return true.
bool TCadastro::ConfereCPF(const QString& campo, bool* preenchido) {
    auto* e = Edit(campo);
    if (preenchido) *preenchido = false;
    if (!e) return true;
    // "123.456.789-01" becomes "12345678901".
    const QString d = digitosCadastro(e->Text(), {{1, 3}, {5, 3}, {9, 3}, {13, 2}});
    if (d.trimmed().isEmpty()) return true;
    if (core::ValidaCPF(d)) {
        if (preenchido) *preenchido = true;
        return true;
    }
    Aviso(QStringLiteral("CPF Inválido !!"));
    e->setFocus();
    return false;
}

} // namespace masterdata
