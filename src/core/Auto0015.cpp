/*
 * Builds and runs the settings form: company data, next codes, users and passwords, module levels,
 * log, printers and outputs. The constructor creates the data sources and the pages, and FormShow
 * later joins the sources to the tables of T_Inicial, which must exist by then. Bound fields edit
 * the row of their table, which gravaParametros posts together with the default fiscal codes; a
 * few plain fields go to the installation settings through gravaConfiguracao instead. The two
 * password panels share one set of handlers, in which leaving a field checks it and enables the
 * next, until okClick writes the user's row. FormClose saves what is still pending and keeps the
 * form open when the parameters cannot be written.
 */
#include "Auto0015.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "Senhas.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Settings.h"
#include "printers/Impfisc.h"
#include "printers/printfastSaidas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace core {

namespace {

const QString kInclusaoParam = QStringLiteral("INCLUSAO");
const QString kAlteracaoParam = QStringLiteral("ALTERACAO");

// True while the row holds values not yet posted, whether an existing row or a new one. The saving
// code asks this before Post, so that a table merely being browsed is left alone.
bool emEdicaoParam(const bde::Table* t) {
    return t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert;
}

// The one row of a settings table in edit state, a new one when the table is empty.
void editaLinhaParam(bde::Table* t) {
    // A row already being edited keeps what was typed into it, so callers may call this just
    // before a Post without knowing whether the user had started a change.
    if (emEdicaoParam(t)) return;
    if (t->IsEmpty())
        t->Append();
    else
        t->Edit();
}

void erroParam(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

void avisoParam(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// Width in pixels for that many average characters of the widget's font, plus 12 for the margins.
// With an average of 7 pixels, 40 characters give 7 * 40 + 12 = 292.
int larguraParam(const QWidget* w, int caracteres) {
    return w->fontMetrics().averageCharWidth() * caracteres + 12;
}

} // namespace

// The fiscal printer texts of the parameters, then the other models the printer component knows.
QStringList ImpressorasFiscais() {
    QStringList lista{QStringLiteral("Bematech"),   QStringLiteral("Bematech II"),
                      QStringLiteral("Sweda"),      QStringLiteral("Schalter"),
                      QStringLiteral("Schalter30"), QStringLiteral("Schalter3.xx"),
                      QStringLiteral("Yanco"),      QStringLiteral("Urano")};
    // The comparison is exact, capitals included, so a model text is left out only when it is
    // written just like one already in the list. The fixed texts keep their place at the top and
    // the others follow in the order they come.
    for (const QString& texto : printers::TextosDeModelo())
        if (!lista.contains(texto)) lista << texto;
    return lista;
}

namespace {

// Both ends are included. The number is padded with zeros up to the given digits: "Máquina " from
// 1 to 10 with 2 digits gives "Máquina 01" to "Máquina 10", while "LPT" from 1 to 4 with none
// gives "LPT1" to "LPT4".
QStringList numeradosParam(const QString& prefixo, int de, int ate, int digitos = 0) {
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << prefixo + QString::number(i).rightJustified(digitos, QLatin1Char('0'));
    return l;
}

} // namespace

TParametros::TParametros(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Parametros"));
    SetCaption(QStringLiteral("Utilitários"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsSingle);

    // The sources start without a table, which FormShow attaches. They have to be created before
    // the pages, because the page builders hand these pointers to the fields and grids they make.
    wwsrc_parametros = new bde::DataSource(nullptr, this);
    wwsrc_mestre = new bde::DataSource(nullptr, this);
    wwsrc_usuarios = new bde::DataSource(nullptr, this);
    wwsrc_administradores = new bde::DataSource(nullptr, this);
    wwsrc_modulos = new bde::DataSource(nullptr, this);
    DSLog = new bde::DataSource(nullptr, this);
    DSMaquina = new bde::DataSource(nullptr, this);
    wwsrc_cfop = new bde::DataSource(nullptr, this);
    // Makes a table owned by this form, unlike the ones borrowed from T_Inicial. It is only named
    // here; abreProprias opens it when the form is shown. The lookups of paginaSistema1 take these
    // pointers, so the three tables must exist before the pages are built.
    const auto propria = [this](const char* nome, const char* tabela) {
        auto* t = new bde::Table(this);
        t->setObjectName(QLatin1String(nome));
        t->SetDatabaseName(QStringLiteral("KALMIRO"));
        t->SetTableName(QLatin1String(tabela));
        return t;
    };
    T_PlanoCtas = propria("T_PlanoCtas", "PLANOCTA.DB");
    T_Historicos = propria("T_Historicos", "ACADHIST.DB");
    wwtbl_NotaConfig = propria("wwtbl_NotaConfig", "NOTACAPA.DB");

    Caderno_parametros = new vcl::TPageControl(this);
    Caderno_parametros->setObjectName(QStringLiteral("Caderno_parametros"));
    // The order of these calls fixes the page numbers paginaEscolhida switches on: 0 company, 1
    // next codes, 2 passwords, 3 system. A page inserted between them shifts those cases.
    Caderno_parametros->addTab(paginaEmpresa(), QStringLiteral("Parâmetros da Empresa"));
    Caderno_parametros->addTab(paginaCodigos(), QStringLiteral("Próximos Códigos"));
    Caderno_parametros->addTab(paginaSenhas(), QStringLiteral("Senhas"));
    Caderno_parametros->addTab(paginaSistema(), QStringLiteral("Parâmetros do Sistema"));
    // Set after the pages are in place, so that a page change caused by adding them cannot run
    // paginaEscolhida on a half-built form.
    Caderno_parametros->OnChange = [this] { paginaEscolhida(); };

    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    Bbtn_sair->setToolTip(QStringLiteral("Retorna a Tela Anterior"));
    Bbtn_sair->setAutoDefault(false);
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    SetCancelButton(Bbtn_sair);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Caderno_parametros);
    tudo->addLayout(botoes);
}

TParametros::~TParametros() = default;

// Finds a control by object name at whatever depth it sits. The bound editors are named after
// their table field, so Controle("RAZAO_SOCIAL") gives the company name's editor. The result is
// null when no control has that name, so callers must test it.
QWidget* TParametros::Controle(const QString& campo) const {
    return findChild<QWidget*>(campo);
}

// ---- Pages

QWidget* TParametros::paginaEmpresa() {
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    QWidget* anterior = nullptr;
    // Adds a label and its bound editor as neighbours in the grid: the label goes in the given
    // column, the editor in the next one. CIDADE at row 2, column 2 has its label in column 2 and
    // its editor in column 3; a span of 3 from column 0 makes the editor cover columns 1 to 3.
    const auto campo = [&](const char* nome, const QString& rotulo, int caracteres, int linha, int coluna,
                           int span = 1, const QString& sufixo = {}) {
        auto* e = new vcl::TDBEdit(pagina);
        // The same text serves as object name and as field name, which is what lets Controle find
        // an editor by its field.
        e->setObjectName(QLatin1String(nome));
        e->SetDataSource(wwsrc_parametros);
        e->SetDataField(QLatin1String(nome));
        e->setMinimumWidth(larguraParam(e, caracteres));
        auto* l = new QLabel(rotulo, pagina);
        l->setBuddy(e);
        grade->addWidget(l, linha, coluna);
        if (sufixo.isEmpty()) {
            grade->addWidget(e, linha, coluna + 1, 1, span);
        } else {
            // With a suffix such as "%", editor and suffix share one grid cell through an inner
            // layout, and the stretch keeps the sign next to the field.
            auto* h = new QHBoxLayout;
            h->addWidget(e);
            h->addWidget(new QLabel(sufixo, pagina));
            h->addStretch();
            grade->addLayout(h, linha, coluna + 1, 1, span);
        }
        SetArrowsMove(e, true);
        // Links each editor to the one made before it, so Tab follows the order of creation.
        // Whatever is added outside this helper has to update anterior as well, or the chain skips
        // it.
        if (anterior) setTabOrder(anterior, e);
        anterior = e;
        return e;
    };
    campo("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 40, 0, 0, 3);
    campo("ENDERECO", QStringLiteral("Endereço"), 40, 1, 0, 3);
    campo("BAIRRO", QStringLiteral("Bairro"), 20, 2, 0);
    campo("CIDADE", QStringLiteral("Cidade"), 30, 2, 2);
    // In capitals, as the tax rows keep the state the sale looks its rates up by.
    campo("UF", QStringLiteral("UF"), 3, 3, 0)->SetCharCase(vcl::ecUpperCase);
    campo("CEP", QStringLiteral("CEP"), 10, 3, 2);
    campo("CX_POSTAL", QStringLiteral("Cx. Postal"), 6, 4, 0);
    campo("CGC", QStringLiteral("CGC"), 18, 4, 2);
    campo("INSCRICAO", QStringLiteral("Inscr. Estadual"), 15, 5, 0);
    campo("FONE", QStringLiteral("Telefone"), 20, 5, 2);
    campo("FAX", QStringLiteral("Fax"), 20, 6, 0);
    campo("INSC_MUNICIPAL", QStringLiteral("Insc. Municipal"), 10, 6, 2);
    campo("ALIQ_ISS", QStringLiteral("Aliq. ISS"), 6, 7, 0, 1, QStringLiteral("%"));
    campo("ALIQ_FUNR", QStringLiteral("Aliq. FUNRURAL"), 6, 7, 2, 1, QStringLiteral("%"));

    // Built apart because it is a list and not an edit, but joined to the same tab chain: after
    // RECEITA's predecessors and before ART, by taking over anterior.
    auto* balanca = new vcl::TDBComboBox(pagina);
    balanca->setObjectName(QStringLiteral("BALANCA"));
    balanca->SetItems({QStringLiteral("Filizola"), QStringLiteral("Urano"), QStringLiteral("Toledo")});
    balanca->SetDataSource(wwsrc_parametros);
    balanca->SetDataField(QStringLiteral("BALANCA"));
    auto* lb = new QLabel(QStringLiteral("Tipo de Balança"), pagina);
    lb->setBuddy(balanca);
    grade->addWidget(lb, 8, 0);
    grade->addWidget(balanca, 8, 1);
    SetArrowsMove(balanca, true);
    setTabOrder(anterior, balanca);
    anterior = balanca;
    campo("ART", QStringLiteral("Art."), 8, 9, 0);
    campo("CONT", QStringLiteral("Cont."), 8, 9, 2);
    campo("RECEITA", QStringLiteral("Receituário"), 8, 10, 0);
    campo("RECIBO", QStringLiteral("Recibo Nº"), 8, 10, 2);
    // The shop's own codes and lines kept by the installation's settings rather than by the parameters.
    const auto ajuste = [&](QLineEdit* e, const QString& rotulo, int linha, int coluna, int span = 1) {
        // Does for the settings fields what campo does for the bound ones, with the same label
        // position and tab chain. The editor comes ready-made from configuracao.
        auto* l = new QLabel(rotulo, pagina);
        l->setBuddy(e);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(e, linha, coluna + 1, 1, span);
        setTabOrder(anterior, e);
        anterior = e;
    };
    // Not bound to a table: configuracao loads the text from the setting and writes it back when
    // the field is left. The length limit is 8 characters, but a shorter code is accepted as well.
    Edit_lojaRede = configuracao(pagina, "Edit_lojaRede", QStringLiteral("Tarvino/Loja"), 8);
    // Letters and digits only: the code is part of the network's file names.
    Edit_lojaRede->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,8}")), Edit_lojaRede));
    Edit_lojaRede->setPlaceholderText(QStringLiteral("00000000"));
    Edit_lojaRede->setToolTip(QStringLiteral("Código da loja na rede (8 caracteres), parte do nome dos "
                                             "arquivos diários da rede"));
    ajuste(Edit_lojaRede, QStringLiteral("Loja na Rede"), 11, 0);
    Edit_cabecalhoEtiquetas =
        configuracao(pagina, "Edit_cabecalhoEtiquetas", QStringLiteral("Etiquetas/Cabecalho"), 25);
    Edit_cabecalhoEtiquetas->setToolTip(
        QStringLiteral("Nome e telefone da loja impressos no alto das etiquetas de produtos"));
    ajuste(Edit_cabecalhoEtiquetas, QStringLiteral("Cabeçalho Etiquetas"), 12, 0, 3);

    auto* logo = new QGroupBox(QStringLiteral("Logotipo"), pagina);
    DBImage_logo = new vcl::TDBImage(logo);
    DBImage_logo->setObjectName(QStringLiteral("LOGO"));
    DBImage_logo->SetStretch(true);
    DBImage_logo->SetDataSource(wwsrc_parametros);
    DBImage_logo->SetDataField(QStringLiteral("LOGO"));
    DBImage_logo->setFixedSize(180, 120);
    DBImage_logo->setFrameShape(QFrame::StyledPanel);
    Bbtn_busca = new QPushButton(QStringLiteral("&Busca"), logo);
    Bbtn_busca->setObjectName(QStringLiteral("Bbtn_busca"));
    Bbtn_busca->setToolTip(QStringLiteral("Seleciona Imagem a Ser Gravada"));
    auto* vl = new QVBoxLayout(logo);
    vl->addWidget(DBImage_logo);
    vl->addWidget(Bbtn_busca);
    // Column 4, beside the two pairs of label and editor, over rows 0 to 7, so the image does not
    // stretch the rows of the fields.
    grade->addWidget(logo, 0, 4, 8, 1, Qt::AlignTop);
    Bbtn_grava = new QPushButton(QStringLiteral("&Grava"), pagina);
    Bbtn_grava->setObjectName(QStringLiteral("Bbtn_grava"));
    Bbtn_grava->setToolTip(QStringLiteral("Grava os Dados Digitados"));
    grade->addWidget(Bbtn_grava, 9, 4, 2, 1);
    grade->setRowStretch(13, 1);
    grade->setColumnStretch(3, 1);
    for (QPushButton* b : {Bbtn_busca, Bbtn_grava})
        b->setAutoDefault(false);
    // The tab chain ends in the image search and then the save button, after the last settings
    // field.
    setTabOrder(anterior, Bbtn_busca);
    setTabOrder(Bbtn_busca, Bbtn_grava);
    connect(Bbtn_grava, &QPushButton::clicked, this, &TParametros::Bbtn_gravaClick);
    connect(Bbtn_busca, &QPushButton::clicked, this, &TParametros::Bbtn_buscaClick);
    return pagina;
}

QWidget* TParametros::paginaCodigos() {
    auto* pagina = new QWidget;
    wwDBGrid_mestre = new vcl::TwwDBGrid(pagina);
    wwDBGrid_mestre->setObjectName(QStringLiteral("wwDBGrid_mestre"));
    wwDBGrid_mestre->SetDataSource(wwsrc_mestre);
    // Only the next code is left open to editing; the description carries the read-only mark. With
    // insertion and deletion turned off below, the grid serves to change the numbers of existing
    // rows.
    wwDBGrid_mestre->SetColumns({{QStringLiteral("MST_DESC"), QStringLiteral("Descrição"), 25, {}, true},
                                 {QStringLiteral("MST_PROX"), QStringLiteral("Próximos Códigos"), 20}});
    wwDBGrid_mestre->SetFixedCols(1);
    wwDBGrid_mestre->AllowInsert = false;
    wwDBGrid_mestre->AllowDelete = false;
    auto* l = new QHBoxLayout(pagina);
    l->addWidget(wwDBGrid_mestre);
    l->addStretch();
    wwDBGrid_mestre->setMinimumWidth(larguraParam(this, 54));
    return pagina;
}

// Builds one password panel, for users when comNivel is true and for administrators otherwise.
// Only the users' panel gets the level field and the privilege box. The handlers shared by both
// panels test these two pointers for null instead of asking which panel they serve.
void TParametros::montaPainel(Painel& p, QWidget* pai, bool comNivel) {
    const auto edit = [&](const char* nome, int tamanho) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        Maiusculas(e, tamanho);
        e->setMaximumWidth(larguraParam(e, tamanho + 4));
        return e;
    };
    // Ends the object names of the buttons and the grid, giving "Bbtn_okusuario" in one panel and
    // "Bbtn_okadmin" in the other.
    const QString sufixo = comNivel ? QStringLiteral("usuario") : QStringLiteral("admin");
    p.caixa = new QGroupBox(comNivel ? QStringLiteral("Cadastro Usuários do Sistema")
                                     : QStringLiteral("Cadastro de Administradores"),
                            pai);
    auto* form = new QFormLayout;
    // The name is the entry to the whole sequence: leaving this field runs usuarioExit, which
    // decides whether the user is new and which field opens next.
    p.usuario = edit(comNivel ? "Edit_usuario" : "Edit_admin", kTamanhoNomeUsuario);
    NomeDeUsuario(p.usuario);
    form->addRow(QStringLiteral("&Usuário"), p.usuario);
    if (comNivel) {
        p.nivel = new QLineEdit(pai);
        p.nivel->setObjectName(QStringLiteral("Edit_nivel"));
        p.nivel->setMaximumWidth(larguraParam(p.nivel, 4));
        auto* h = new QHBoxLayout;
        h->addWidget(p.nivel);
        h->addWidget(new QLabel(QStringLiteral("(1 a 5)"), pai));
        h->addStretch();
        form->addRow(QStringLiteral("Nível de Acesso"), h);
    }
    // Passwords as the first start and the login take them.
    p.anterior = edit(comNivel ? "Edit_senhaanterior" : "Edit_adminanterior", kTamanhoSenhaUsuario);
    p.nova = edit(comNivel ? "Edit_novasenha" : "Edit_adminnova", kTamanhoSenhaUsuario);
    p.confirmacao = edit(comNivel ? "Edit_confirmacao" : "Edit_adminconfirmacao", kTamanhoSenhaUsuario);
    // The three password fields get the same treatment, so that what is typed as the old password
    // can match what was typed as the new one at an earlier change.
    for (QLineEdit* e : {p.anterior, p.nova, p.confirmacao})
        SenhaDeUsuario(e, QLatin1Char('#'));
    form->addRow(QStringLiteral("Senha Anterior"), p.anterior);
    form->addRow(QStringLiteral("Nova Senha"), p.nova);
    form->addRow(QStringLiteral("Confirmação"), p.confirmacao);
    auto* regra = new QLabel(RegraDaSenha(), pai);
    regra->setWordWrap(true);
    // Room for the whole rule, whatever height the panel is given.
    regra->setMinimumHeight(regra->fontMetrics().lineSpacing() * 3);
    form->addRow(regra);
    if (comNivel) {
        // Who may change sale prices, release products and read the change log.
        p.privilegiado = new QCheckBox(QStringLiteral("Usuário &Privilegiado"), pai);
        p.privilegiado->setObjectName(QStringLiteral("CheckBox_privilegiado"));
        p.privilegiado->setToolTip(
            QStringLiteral("Altera preços de venda, libera produtos e consulta o registro de alterações"));
        form->addRow(p.privilegiado);
    }
    p.ok = new QPushButton(QStringLiteral("&OK"), pai);
    p.ok->setObjectName(QStringLiteral("Bbtn_ok") + sufixo);
    p.cancela = new QPushButton(QStringLiteral("&Cancela"), pai);
    p.cancela->setObjectName(QStringLiteral("Bbtn_cancela") + sufixo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(p.ok);
    botoes->addWidget(p.cancela);
    botoes->addStretch();
    auto* v = new QVBoxLayout(p.caixa);
    v->addLayout(form);
    v->addLayout(botoes);

    p.grade = new vcl::TwwDBGrid(pai);
    p.grade->setObjectName(QStringLiteral("wwDBGrid_") + sufixo);
    p.grade->SetDataSource(comNivel ? wwsrc_usuarios : wwsrc_administradores);
    if (comNivel)
        p.grade->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 15, {}, true},
                             {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 5, {}, true}});
    else
        p.grade->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 20, {}, true}});
    p.grade->SetFixedCols(1);
    // Rows are added through the fields of the panel, which hash the password first, and not in
    // the grid. Deletion is not turned off here, as the hint offers Ctrl+Del for it.
    p.grade->AllowInsert = false;
    p.grade->setToolTip(QStringLiteral("Ctrl+Del Exclui Usuário"));
    p.grade->setMinimumWidth(larguraParam(this, comNivel ? 28 : 28));

    // The wanted tab order, including controls that the administrators' panel lacks. The loop
    // skips the null ones and joins their neighbours, so there p.usuario is followed directly by
    // p.anterior.
    QWidget* ordem[] = {p.usuario,      p.nivel, p.anterior, p.nova, p.confirmacao,
                        p.privilegiado, p.ok,    p.cancela,  p.grade};
    QWidget* antes = nullptr;
    for (QWidget* w : ordem) {
        if (!w) continue;
        if (antes) setTabOrder(antes, w);
        antes = w;
    }
    for (QPushButton* b : {p.ok, p.cancela})
        b->setAutoDefault(false);

    // The handlers keep this address, so the panel must stay where it is for as long as its
    // controls live. The two panels passed in are members of the form, which meets that.
    Painel* painel = &p;
    OnExit(p.usuario, [this, painel] { usuarioExit(*painel); });
    if (p.nivel) OnExit(p.nivel, [this, painel] { nivelExit(*painel); });
    // Clearing on entry means a password is typed anew at each visit. It also means that going
    // back to the new password breaks its match with the confirmation, which okClick checks for.
    OnEnter(p.anterior, [painel] { painel->anterior->clear(); });
    OnExit(p.anterior, [this, painel] { anteriorExit(*painel); });
    OnEnter(p.nova, [painel] { painel->nova->clear(); });
    OnExit(p.nova, [this, painel] { novaExit(*painel); });
    OnEnter(p.confirmacao, [painel] { painel->confirmacao->clear(); });
    OnExit(p.confirmacao, [this, painel] { confirmacaoExit(*painel); });
    connect(p.ok, &QPushButton::clicked, this, [this, painel] { okClick(*painel); });
    connect(p.cancela, &QPushButton::clicked, this, [this, painel] { cancelaClick(*painel); });
    // The signal is clicked, which Qt sends for the user's action but not for setChecked, so the
    // handlers can set the box without writing a privilege.
    if (p.privilegiado)
        connect(p.privilegiado, &QCheckBox::clicked, this, [this, painel] { privilegiadoClick(*painel); });
    // Picking a user in the grid only copies the name and puts the focus on its field. The row is
    // looked up when that field is left, the same way as for a typed name.
    p.grade->OnDblClick = [painel] {
        bde::Table* t = painel->grade->DataSet();
        if (!t || !t->Active() || t->IsEmpty()) return;
        painel->usuario->setText(t->FieldByName(QStringLiteral("NOME")).AsString());
        painel->usuario->setFocus();
    };
    // Puts the new panel in its starting state, with the name as the one field open to typing.
    limpaPainel(p);
}

QWidget* TParametros::paginaSenhas() {
    auto* pagina = new QWidget;
    Caderno_senhas = new vcl::TPageControl(pagina);
    Caderno_senhas->setObjectName(QStringLiteral("Caderno_senhas"));

    auto* usuarios = new QWidget;
    usuarios->setObjectName(QStringLiteral("Usuarios"));
    // Both panels live on the same page and are members of the form; the flag is what tells users
    // from administrators.
    montaPainel(Usuarios, usuarios, true);
    montaPainel(Administradores, usuarios, false);
    auto* gu = new QGridLayout(usuarios);
    gu->addWidget(Usuarios.caixa, 0, 0);
    gu->addWidget(Usuarios.grade, 0, 1);
    gu->addWidget(Administradores.caixa, 1, 0);
    gu->addWidget(Administradores.grade, 1, 1);
    gu->setColumnStretch(2, 1);
    Caderno_senhas->addTab(usuarios, QStringLiteral("Usuários"));

    auto* niveis = new QWidget;
    niveis->setObjectName(QStringLiteral("Niveis"));
    Pesquisa_modulo = new vcl::TwwIncrementalSearch(niveis);
    Pesquisa_modulo->setObjectName(QStringLiteral("Pesquisa_modulo"));
    Pesquisa_modulo->SetDataSource(wwsrc_modulos);
    Pesquisa_modulo->setMaximumWidth(larguraParam(this, 30));
    wwDBGrid_modulos = new vcl::TwwDBGrid(niveis);
    wwDBGrid_modulos->setObjectName(QStringLiteral("wwDBGrid_modulos"));
    wwDBGrid_modulos->SetDataSource(wwsrc_modulos);
    // NOME is marked read-only and NIVEL is not, so the grid changes the level of the existing
    // modules and nothing else.
    wwDBGrid_modulos->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Módulo"), 38, {}, true},
                                  {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 6}});
    wwDBGrid_modulos->SetFixedCols(1);
    wwDBGrid_modulos->AllowInsert = false;
    wwDBGrid_modulos->AllowDelete = false;
    wwDBGrid_modulos->setToolTip(QStringLiteral("Coloque como Nível Número de 1 a 5"));
    wwDBGrid_modulos->setMinimumWidth(larguraParam(this, 54));
    auto* lm = new QLabel(QStringLiteral("Consulta Módulo"), niveis);
    lm->setBuddy(Pesquisa_modulo);
    auto* gn = new QGridLayout(niveis);
    gn->addWidget(lm, 0, 0);
    gn->addWidget(Pesquisa_modulo, 1, 0);
    gn->addWidget(wwDBGrid_modulos, 2, 0);
    gn->setColumnStretch(1, 1);
    Caderno_senhas->addTab(niveis, QStringLiteral("Módulos do Sistema"));

    auto* log = new QWidget;
    log->setObjectName(QStringLiteral("Log"));
    wwDBGrid_log = new vcl::TwwDBGrid(log);
    wwDBGrid_log->setObjectName(QStringLiteral("wwDBGrid_log"));
    wwDBGrid_log->SetDataSource(DSLog);
    wwDBGrid_log->SetColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 12, {}, true},
                              {QStringLiteral("HORA"), QStringLiteral("Hora"), 8, {}, true},
                              {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 15, {}, true},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 50, {}, true}});
    wwDBGrid_log->AllowInsert = false;
    auto* gl = new QVBoxLayout(log);
    gl->addWidget(wwDBGrid_log);
    Caderno_senhas->addTab(log, QStringLiteral("Log do Sistema"));

    // Set after the three tabs are added, whose order gives senhaEscolhida its cases: 0 users, 1
    // modules, 2 log.
    Caderno_senhas->OnChange = [this] { senhaEscolhida(); };
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Caderno_senhas);
    return pagina;
}

QWidget* TParametros::paginaSistema() {
    auto* pagina = new QWidget;
    Caderno_sistema = new vcl::TPageControl(pagina);
    Caderno_sistema->setObjectName(QStringLiteral("Caderno_sistema"));
    // The second tab has index 1, which the handler set in paginaSistema2 tests to know when the
    // output destination is on screen.
    Caderno_sistema->addTab(paginaSistema1(), QStringLiteral("Página 1"));
    Caderno_sistema->addTab(paginaSistema2(), QStringLiteral("Página 2"));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Caderno_sistema);
    return pagina;
}

namespace {

// Shows itens and stores the entry of valores in the same position: for PARC_IPI, choosing "Em
// Todas Parcelas" stores "Todas". The two lists must therefore keep the same order. Without
// valores the item's own text is the stored value, as ESTQ_NEGAT does with "Sim" and "Não".
vcl::TDBRadioGroup* opcoesParam(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                                const char* campo, const QStringList& itens, const QStringList& valores = {},
                                int colunas = 1) {
    auto* r = new vcl::TDBRadioGroup(pai);
    r->setObjectName(QLatin1String(campo));
    r->setTitle(titulo);
    r->SetColumns(colunas);
    r->SetItems(itens);
    r->SetValues(valores);
    r->SetDataSource(fonte);
    r->SetDataField(QLatin1String(campo));
    return r;
}

vcl::TDBEdit* campoParam(QWidget* pai, bde::DataSource* fonte, const char* campo, int caracteres) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(campo));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(campo));
    e->setMinimumWidth(larguraParam(e, caracteres));
    return e;
}

// A lookup that lists the rows of tabela in the given columns and puts the chosen row's chave into
// campo of the source. The table may still be closed at this point, since abreProprias opens it
// later.
vcl::TwwDBLookupCombo* buscaParam(QWidget* pai, bde::DataSource* fonte, const char* campo, bde::Table* tabela,
                                  const char* chave, std::vector<vcl::GridColumn> colunas, int caracteres) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(campo));
    c->SetDataSource(fonte);
    c->SetDataField(QLatin1String(campo));
    c->SetLookupTable(tabela);
    c->SetColumns(colunas);
    c->SetLookupField(QLatin1String(chave));
    c->setMinimumWidth(larguraParam(c, caracteres));
    return c;
}

// Here the text of the item is itself what goes into the field, so rewording an item changes what
// is stored from then on.
vcl::TDBComboBox* listaParam(QWidget* pai, bde::DataSource* fonte, const char* campo,
                             const QStringList& itens) {
    auto* c = new vcl::TDBComboBox(pai);
    c->setObjectName(QLatin1String(campo));
    c->SetItems(itens);
    c->SetDataSource(fonte);
    c->SetDataField(QLatin1String(campo));
    return c;
}

QGroupBox* grupoParam(QWidget* pai, const QString& titulo) {
    return new QGroupBox(titulo, pai);
}

} // namespace

QWidget* TParametros::paginaSistema1() {
    auto* pagina = new QWidget;
    bde::DataSource* fonte = wwsrc_parametros;
    // Used by both lookups of the invoice group, which choose from the same table but fill
    // different fields.
    const std::vector<vcl::GridColumn> notas{{QStringLiteral("NOME_NOTA"), QStringLiteral("Nome"), 10},
                                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}};
    auto* nota = grupoParam(pagina, QStringLiteral("Nota Fiscal"));
    auto* gn = new QGridLayout(nota);
    const char* titulos[] = {"Série", "Próx. Nro.", "Qtde.", "Arquivo da Nota Fiscal"};
    // The headings start at column 1, as column 0 holds the names of the rows. Texts with accents
    // held as plain char pointers must go through fromUtf8; QLatin1String, used for the field
    // names, would garble them.
    for (int i = 0; i < 4; ++i)
        gn->addWidget(new QLabel(QString::fromUtf8(titulos[i]), nota), 0, i + 1);
    gn->addWidget(new QLabel(QStringLiteral("Nt.Fiscal Venda Consumidor"), nota), 1, 0);
    gn->addWidget(campoParam(nota, fonte, "SERIE1", 4), 1, 1);
    gn->addWidget(campoParam(nota, fonte, "PROX_S1", 8), 1, 2);
    gn->addWidget(campoParam(nota, fonte, "QT_ITENSNF", 4), 1, 3);
    gn->addWidget(buscaParam(nota, fonte, "PATHNTCONS", wwtbl_NotaConfig, "NOME_NOTA", notas, 14), 1, 4);
    gn->addWidget(new QLabel(QStringLiteral("Nota Fiscal Modelo1 ou 1A"), nota), 2, 0);
    gn->addWidget(campoParam(nota, fonte, "SERIE2", 4), 2, 1);
    gn->addWidget(campoParam(nota, fonte, "PROX_S2", 8), 2, 2);
    gn->addWidget(campoParam(nota, fonte, "QT_ITENSNF1", 4), 2, 3);
    gn->addWidget(buscaParam(nota, fonte, "PATHNTA1", wwtbl_NotaConfig, "NOME_NOTA", notas, 14), 2, 4);

    auto* grade = new QGridLayout(pagina);
    grade->addWidget(nota, 0, 0, 1, 4);
    grade->addWidget(opcoesParam(pagina, fonte, QStringLiteral("Parcelamento do IPI"), "PARC_IPI",
                                 {QStringLiteral("Na Primeira Parcela"), QStringLiteral("Em Todas Parcelas")},
                                 {QStringLiteral("Primeira"), QStringLiteral("Todas")}),
                     1, 0);
    grade->addWidget(opcoesParam(pagina, fonte, QStringLiteral("Preços dos Produtos"), "LOCL_PRECO",
                                 {QStringLiteral("Produto"), QStringLiteral("Tabelas de Preços")},
                                 {QStringLiteral("Produto"), QStringLiteral("Tabela")}),
                     1, 1);
    auto* negativo = opcoesParam(pagina, fonte, QStringLiteral("Estoque Negativo"), "ESTQ_NEGAT",
                                 {QStringLiteral("Sim"), QStringLiteral("Não")});
    negativo->setToolTip(QStringLiteral("Selecione se o Sistema aceitará Estoque Negativo"));
    grade->addWidget(negativo, 1, 2);
    grade->addWidget(
        opcoesParam(
            pagina, fonte, QStringLiteral("Comissões"), "LOCL_COMIS",
            {QStringLiteral("Vendedor"), QStringLiteral("Produtos"), QStringLiteral("Tabelas de Preços")},
            {QStringLiteral("Vendedor"), QStringLiteral("Produto"), QStringLiteral("Tabela")}),
        1, 3);
    grade->addWidget(opcoesParam(pagina, fonte, QStringLiteral("Codificação dos Produtos"), "CODF_PROD",
                                 {QStringLiteral("Seqüencial (6 dígitos)"),
                                  QStringLiteral("Alfanumérica (até 13 Dígitos)")},
                                 {QStringLiteral("Sequenc"), QStringLiteral("AlfaNum")}),
                     2, 0, 1, 2);

    auto* caixa = grupoParam(pagina, QStringLiteral("Movimentação do Caixa"));
    auto* gc = new QGridLayout(caixa);
    const struct {
        const char* campo;
        const char* rotulo;
    } marcas[] = {{"CX_CTAPAGAR", "Contas Pagar"},
                  {"CX_CTARECEB", "Contas Receber"},
                  {"CX_BALCAO", "Venda Balcão"},
                  {"CX_MVTOBANC", "Movto.Bancário"},
                  {"CX_VENDAS", "Vendas"}};
    int i = 0;
    for (const auto& m : marcas) {
        auto* c = new vcl::TDBCheckBox(caixa);
        c->setObjectName(QLatin1String(m.campo));
        c->setText(QString::fromUtf8(m.rotulo));
        c->setToolTip(QStringLiteral("Marcado Fará Lançamentos no Caixa"));
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(m.campo));
        // Three marks to a row: the fifth one, with i = 4, lands in row 4 / 3 = 1 and column 4 % 3
        // = 1.
        gc->addWidget(c, i / 3, i % 3);
        ++i;
    }
    grade->addWidget(caixa, 2, 2, 1, 2);

    const std::vector<vcl::GridColumn> contas{{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                                              {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                                              {QStringLiteral("DEB_CRE"), QStringLiteral("Operação"), 8}};
    auto* balcao = grupoParam(pagina, QStringLiteral("Venda Balcão"));
    auto* fb = new QFormLayout(balcao);
    fb->addRow(QStringLiteral("Cta.Caixa"),
               buscaParam(balcao, fonte, "CTACX_VB", T_PlanoCtas, "CODIGO", contas, 10));
    fb->addRow(QStringLiteral("Histórico Caixa"),
               buscaParam(balcao, fonte, "HISCX_VB", T_Historicos, "CODIGO",
                          {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                          10));
    // The code of every cash coupon; one on terms takes the default code of a sale on terms below.
    fb->addRow(QStringLiteral("Código Fiscal"), campoParam(balcao, fonte, "IMPF_CFOP", 8));
    grade->addWidget(balcao, 3, 0, 1, 2);
    auto* vendas = grupoParam(pagina, QStringLiteral("Vendas"));
    auto* fv = new QFormLayout(vendas);
    fv->addRow(QStringLiteral("Conta Caixa"),
               buscaParam(vendas, fonte, "CTACX_VENDAS", T_PlanoCtas, "CODIGO", contas, 10));
    grade->addWidget(vendas, 3, 2);
    auto* fiscal = grupoParam(pagina, QStringLiteral("Impressora Fiscal:"));
    auto* fi = new QVBoxLayout(fiscal);
    Combo_impressora = listaParam(fiscal, fonte, "IMPRESSORA", ImpressorasFiscais());
    fi->addWidget(Combo_impressora);
    grade->addWidget(fiscal, 3, 3);

    // The default codes the sale screens propose, and the return codes the daily movement leaves out.
    auto* cfops = grupoParam(pagina, QStringLiteral("Códigos Fiscais Padrão"));
    auto* gf = new QGridLayout(cfops);
    gf->addWidget(new QLabel(QStringLiteral("No Estado"), cfops), 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Fora do Estado"), cfops), 0, 2);
    const struct {
        const char* rotulo;
        const char* noEstado;
        const char* foraDoEstado;
    } codigos[] = {{"Venda à Vista", "AvistaRS", "AvistaFORA"},
                   {"Venda a Prazo", "AprazoRS", "AprazoFORA"},
                   {"Devolução", "DevolucaoRS", "DevolucaoFORA"}};
    int linha = 1;
    for (const auto& c : codigos) {
        // These fields belong to the fiscal codes table and not to the parameters row. They have a
        // row and an edit state of their own, which is why gravaParametros and FormClose look at
        // both tables.
        auto* dentro = campoParam(cfops, wwsrc_cfop, c.noEstado, 8);
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), cfops);
        rotulo->setBuddy(dentro);
        gf->addWidget(rotulo, linha, 0);
        gf->addWidget(dentro, linha, 1);
        // The row advances here, in the last use of linha for this code, so the label and both
        // fields stay on one line.
        gf->addWidget(campoParam(cfops, wwsrc_cfop, c.foraDoEstado, 8), linha++, 2);
    }
    gf->setColumnStretch(3, 1);
    grade->addWidget(cfops, 4, 0, 1, 4);
    grade->setRowStretch(5, 1);
    return pagina;
}

QWidget* TParametros::paginaSistema2() {
    auto* pagina = new QWidget;
    bde::DataSource* fonte = wwsrc_parametros;
    const QStringList entradaSaida{QStringLiteral("Entrada"), QStringLiteral("Saída")};
    auto* grade = new QGridLayout(pagina);
    const struct {
        const char* titulo;
        const char* credito;
        const char* debito;
    } pares[] = {{"Operações Bancárias", "OPER_CRED", "OPER_DEBI"},
                 {"Movimento do Caixa", "CAIX_CRED", "CAIX_DEBI"},
                 {"Plano de Contas", "CTAS_CRED", "CTAS_DEBI"}};
    int coluna = 0;
    // Each pair becomes one group with two choices, credit and debit, taken from the same two
    // items and stored as the item text.
    for (const auto& p : pares) {
        auto* g = grupoParam(pagina, QString::fromUtf8(p.titulo));
        auto* h = new QHBoxLayout(g);
        h->addWidget(opcoesParam(g, fonte, QStringLiteral("Crédito"), p.credito, entradaSaida));
        h->addWidget(opcoesParam(g, fonte, QStringLiteral("Débito"), p.debito, entradaSaida));
        grade->addWidget(g, 0, coluna++);
    }
    auto* obs = grupoParam(pagina, QStringLiteral("Observação Padrão"));
    auto* lo = new QVBoxLayout(obs);
    lo->addWidget(campoParam(obs, fonte, "OBSER_PADRAO", 60));
    grade->addWidget(obs, 1, 0, 1, 3);

    auto* carne = grupoParam(pagina, QStringLiteral("Arquivo dos Carnês de Pagamento"));
    auto* lc = new QHBoxLayout(carne);
    lc->addWidget(campoParam(carne, fonte, "PATH_CARNE", 40));
    Bbtn_carne = new QPushButton(QStringLiteral("..."), carne);
    Bbtn_carne->setObjectName(QStringLiteral("Bbtn_carne"));
    Bbtn_carne->setAutoDefault(false);
    lc->addWidget(Bbtn_carne);
    connect(Bbtn_carne, &QPushButton::clicked, this, &TParametros::Bbtn_carneClick);
    grade->addWidget(carne, 2, 0, 1, 2);

    auto* impressora = grupoParam(pagina, QStringLiteral("Impressora"));
    auto* li = new QVBoxLayout(impressora);
    li->addWidget(listaParam(
        impressora, fonte, "IMPRES_PADRAO",
        {QStringLiteral("CanonBJC4000"), QStringLiteral("Deskjet500"), QStringLiteral("Deskjet600"),
         QStringLiteral("EmiliaPS"), QStringLiteral("Epson24pinos"), QStringLiteral("Epson9pinos"),
         QStringLiteral("EpsonStylusC2"), QStringLiteral("PadraoIBM"), QStringLiteral("Rima")}));
    grade->addWidget(impressora, 2, 2);
    auto* saida = grupoParam(pagina, QStringLiteral("Saída da Impressão"));
    auto* ls = new QVBoxLayout(saida);
    // One list of 1 + 9 + 4 = 14 outputs for both combos. They must offer the same texts, because
    // a choice in Combo_saida is looked up by text in Combo_saidaDestino.
    const QStringList saidas = QStringList{QStringLiteral("Impressora Padão do Windows")} +
                               numeradosParam(QStringLiteral("LPT"), 1, 9) +
                               numeradosParam(QStringLiteral("COM"), 1, 4);
    Combo_saida = listaParam(saida, fonte, "SAIDA_PADRAO", saidas);
    ls->addWidget(Combo_saida);
    grade->addWidget(saida, 3, 0);
    auto* juros = grupoParam(pagina, QStringLiteral("Juros por dia"));
    auto* lj = new QHBoxLayout(juros);
    lj->addWidget(campoParam(juros, fonte, "JURODIA", 8));
    lj->addWidget(new QLabel(QStringLiteral("%"), juros));
    grade->addWidget(juros, 3, 1);
    grade->addWidget(opcoesParam(pagina, fonte, QStringLiteral("Colocar Zeros no Cód?"), "ZERO",
                                 {QStringLiteral("Sim"), QStringLiteral("Não")},
                                 {QStringLiteral("Verdadeiro"), QStringLiteral("Falso")}, 2),
                     3, 2);
    auto* maquina = grupoParam(pagina, QStringLiteral("Máquina"));
    auto* lm = new QVBoxLayout(maquina);
    Combo_maquina =
        listaParam(maquina, DSMaquina, "Maquina", numeradosParam(QStringLiteral("Máquina "), 1, 10, 2));
    lm->addWidget(Combo_maquina);
    grade->addWidget(maquina, 4, 0);
    grade->addWidget(opcoesParam(pagina, fonte, QStringLiteral("Porta da Impressora não-fiscal"), "IF_PORTA1",
                                 numeradosParam(QStringLiteral("LPT"), 1, 4), {}, 4),
                     4, 1, 1, 2);
    // Where the output chosen above goes on this workstation: its file, or a print queue of the system.
    // Any output may be set here, not only the one the parameters name.
    auto* destino = grupoParam(pagina, QStringLiteral("Destino da Saída"));
    auto* ld = new QHBoxLayout(destino);
    Combo_saidaDestino = new QComboBox(destino);
    Combo_saidaDestino->setObjectName(QStringLiteral("Combo_saidaDestino"));
    Combo_saidaDestino->addItems(saidas);
    Combo_destino = new QComboBox(destino);
    Combo_destino->setObjectName(QStringLiteral("Combo_destino"));
    Combo_destino->setMinimumWidth(larguraParam(Combo_destino, 40));
    auto* vai = new QLabel(QStringLiteral("vai para"), destino);
    vai->setBuddy(Combo_destino);
    ld->addWidget(Combo_saidaDestino);
    ld->addWidget(vai);
    ld->addWidget(Combo_destino, 1);
    grade->addWidget(destino, 5, 0, 1, 3);
    // The batch that hands the label printer's job to it, as the carnês' file above: chosen or typed.
    auto* barras =
        grupoParam(pagina, QStringLiteral("Programa da Impressora de Etiquetas (Código de Barras)"));
    auto* lb = new QHBoxLayout(barras);
    // The length limit is 200 characters, but configuracao sizes the field for at most 30, so the
    // width is raised to 40 afterwards.
    Edit_imprimeBarras =
        configuracao(barras, "Edit_imprimeBarras", QStringLiteral("Programas/ImprimeBarras"), 200);
    Edit_imprimeBarras->setPlaceholderText(QStringLiteral("c:\\Imprime.bat"));
    Edit_imprimeBarras->setMinimumWidth(larguraParam(Edit_imprimeBarras, 40));
    lb->addWidget(Edit_imprimeBarras);
    Bbtn_imprimeBarras = new QPushButton(QStringLiteral("..."), barras);
    Bbtn_imprimeBarras->setObjectName(QStringLiteral("Bbtn_imprimeBarras"));
    Bbtn_imprimeBarras->setAutoDefault(false);
    lb->addWidget(Bbtn_imprimeBarras);
    connect(Bbtn_imprimeBarras, &QPushButton::clicked, this, [this] {
        vcl::TOpenDialog dialogo;
        dialogo.Filter = QStringLiteral("Programas|*.bat;*.sh;*.exe|Todos os arquivos|*");
        if (!dialogo.Execute()) return;
        Edit_imprimeBarras->setText(dialogo.FileName);
        // Filling the field from code does not count as leaving it, so the chosen program is
        // written here explicitly.
        gravaConfiguracao(Edit_imprimeBarras);
    });
    grade->addWidget(barras, 6, 0, 1, 3);
    grade->setRowStretch(7, 1);
    connect(Combo_saida, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        // The destination combo follows the output chosen in the parameters. A text it does not
        // hold gives -1 and leaves its selection as it was.
        if (const int i = Combo_saidaDestino->findText(texto); i >= 0) Combo_saidaDestino->setCurrentIndex(i);
    });
    connect(Combo_saidaDestino, &QComboBox::currentIndexChanged, this, [this] {
        // While the page is hidden nothing is read. The change to the second tab calls
        // mostraDestino itself, so the list is current by the time it can be seen.
        if (Combo_destino->isVisible()) mostraDestino();
    });
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so refilling the
    // list in mostraDestino never writes a destination.
    connect(Combo_destino, &QComboBox::activated, this, [this](int i) { destinoEscolhido(i); });
    Caderno_sistema->OnChange = [this] {
        if (Caderno_sistema->ActivePageIndex() == 1) mostraDestino();
    };

    // The workstation's row is written as soon as the list is left.
    OnEnter(Combo_maquina, [this] {
        bde::Table* m = T_Inicial->Maquina;
        try {
            // The row must be in edit state before a machine is chosen, so it is opened and put
            // there when the focus arrives. A failure is reported and the form goes on.
            if (!m->Active()) m->Open();
            editaLinhaParam(m);
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
    });
    OnExit(Combo_maquina, [this] {
        bde::Table* m = T_Inicial->Maquina;
        try {
            // Posts only a row that entering the list did put in edit. If the Post fails the row
            // stays pending, and FormClose tries it once more.
            if (emEdicaoParam(m)) m->Post();
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
    });
    return pagina;
}

// ---- Settings of the installation file

QLineEdit* TParametros::configuracao(QWidget* pai, const char* nome, const QString& chave, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(largura);
    e->setMinimumWidth(larguraParam(e, std::min(largura, 30)));
    // The field carries the key of its setting with it, so gravaConfiguracao can serve any of
    // these fields without a table of which is which.
    e->setProperty("chave", chave);
    e->setText(win::Settings::value(chave).toString());
    // Leaving the field writes it, without waiting for the save button.
    OnExit(e, [this, e] { gravaConfiguracao(e); });
    return e;
}

// An empty field gives the setting back to its default. A file that cannot be written is said, and the
// field shows again what the file holds.
bool TParametros::gravaConfiguracao(QLineEdit* campo) {
    const QString chave = campo->property("chave").toString();
    const QString texto = campo->text().trimmed();
    const QVariant atual = win::Settings::value(chave);
    // Text equal to the stored value is not written again, so passing through the field does not
    // touch the settings. Spaces at the ends do not count: " 123 " equals a stored "123". A
    // setting that does not exist reads as empty text and matches an empty field.
    if (texto == atual.toString() && (atual.isValid() || texto.isEmpty())) return true;
    QString erro;
    const bool ok =
        texto.isEmpty() ? win::Settings::remove(chave, &erro) : win::Settings::setValue(chave, texto, &erro);
    if (!ok) {
        erroParam(erro);
        campo->setText(win::Settings::value(chave).toString());
    }
    return ok;
}

bool TParametros::gravaConfiguracoes() {
    bool ok = true;
    // The call stands before "&& ok" so that a failure in one field does not keep the following
    // ones from being written. The result is true only when none of them failed.
    for (QLineEdit* e : {Edit_lojaRede, Edit_cabecalhoEtiquetas, Edit_imprimeBarras})
        ok = gravaConfiguracao(e) && ok;
    return ok;
}

// ---- Where the text printer's output goes

QString TParametros::saidaEscolhida() const {
    // The Windows default printer is the output "PRN".
    const QString nome = printers::NomeSaida(Combo_saidaDestino->currentText());
    return nome.isEmpty() ? QStringLiteral("PRN") : nome;
}

// Refills the destination list for the chosen output and selects what is in force. The positions
// have a meaning: 0 is the output's own file, 1 the system's default printer, and the print queues
// follow from 2 on.
void TParametros::mostraDestino() {
    const QString saida = saidaEscolhida();
    printers::DestinoSaida atual;
    // When the destination cannot be read, lido is false and the selection stays on entry 0,
    // without a message.
    const bool lido = printers::DestinoDaSaida(saida, &atual, nullptr);
    // Emptying and filling the combo changes its current entry several times; blocked, it tells no
    // one about these steps.
    QSignalBlocker quieto(Combo_destino);
    Combo_destino->clear();
    const auto item = [this](const QString& texto, printers::TipoSaida tipo, const QString& fila) {
        // The entry keeps its type and queue as a list of two values, which destinoEscolhido reads
        // back. An entry without this pair is one that cannot be applied.
        Combo_destino->addItem(texto, QVariantList{int(tipo), fila});
    };
    item(QStringLiteral("Arquivo na pasta de saídas (%1.prn)").arg(saida), printers::TipoSaida::Arquivo, {});
    item(QStringLiteral("Impressora padrão do sistema"), printers::TipoSaida::Fila, {});
    QStringList filas = printers::FilasDeImpressao();
    // A queue that is set but no longer reported by the system is added to the list. Otherwise
    // indexOf would give -1 and the position 2 + (-1) = 1 would show the default printer in its
    // place.
    if (lido && atual.tipo == printers::TipoSaida::Fila && !atual.destino.isEmpty() &&
        !filas.contains(atual.destino))
        filas << atual.destino;
    for (const QString& fila : filas)
        item(QStringLiteral("Impressora %1").arg(fila), printers::TipoSaida::Fila, fila);
    int escolhido = 0;
    // With queues A and B and a destination of B, the entry is 2 + 1 = 3. A queue destination
    // without a name means the default printer, entry 1.
    if (lido && atual.tipo == printers::TipoSaida::Fila)
        escolhido = atual.destino.isEmpty() ? 1 : 2 + int(filas.indexOf(atual.destino));
    else if (lido && !atual.padrao) {
        // A file or device set apart from this screen stays as it is until another destination is chosen.
        Combo_destino->addItem(atual.tipo == printers::TipoSaida::Dispositivo
                                   ? QStringLiteral("Dispositivo %1").arg(atual.destino)
                                   : QStringLiteral("Arquivo %1").arg(atual.destino));
        // The entry just added is the last one. It carries no data, so choosing it changes
        // nothing.
        escolhido = Combo_destino->count() - 1;
    }
    Combo_destino->setCurrentIndex(escolhido);
}

// Applies a choice by the user at once, without the save button.
void TParametros::destinoEscolhido(int indice) {
    const QVariantList dados = Combo_destino->itemData(indice).toList();
    // Leaves out the entry that merely shows a separately set file or device, which has no type
    // and queue to apply.
    if (dados.size() != 2) return;
    QString erro;
    if (!printers::LigaSaida(saidaEscolhida(), printers::TipoSaida(dados[0].toInt()), dados[1].toString(),
                             &erro))
        erroParam(erro);
    // Reads the destination back, so after a failure the list returns to what is really in force.
    mostraDestino();
}

// ---- Showing, activation, pages

void TParametros::abreProprias() {
    // The try stands inside the loop, so one table that fails to open does not keep the others
    // closed.
    for (bde::Table* t : {T_PlanoCtas, T_Historicos, wwtbl_NotaConfig}) {
        try {
            if (!t->Active()) t->Open();
        } catch (const bde::EDatabaseError&) {
            // A lookup without its table offers an empty list; the code can still be typed.
        }
    }
}

void TParametros::FormShow() {
    MostraFoco(this);
    TT_Inicial& f = *T_Inicial;
    // Taken once per showing and given back in FormClose. The flag keeps a second show without a
    // close from calling AbreUso again, which would leave the calls unpaired.
    if (!m_usos) {
        AbreUso(f.wwtbl_modulos);
        AbreUso(f.wwtbl_usuarios);
        m_usos = true;
    }
    try {
        // Here one try covers the loop: the first table that fails is reported and ends it.
        // paginaEscolhida opens the next codes again if needed, and so does the machine list for
        // its own table.
        for (bde::Table* t :
             {f.wwtbl_parametros, f.wwtbl_mestre, f.Administradores, f.Log, f.Maquina, f.CFOP})
            if (!t->Active()) t->Open();
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
    }
    abreProprias();
    wwsrc_modulos->SetDataSet(f.wwtbl_modulos);
    wwsrc_usuarios->SetDataSet(f.wwtbl_usuarios);
    wwsrc_parametros->SetDataSet(f.wwtbl_parametros);
    wwsrc_mestre->SetDataSet(f.wwtbl_mestre);
    wwsrc_administradores->SetDataSet(f.Administradores);
    DSLog->SetDataSet(f.Log);
    DSMaquina->SetDataSet(f.Maquina);
    wwsrc_cfop->SetDataSet(f.CFOP);
    // The handlers of the panels work on these pointers, so no name can be looked up before the
    // form has been shown.
    Usuarios.tabela = f.wwtbl_usuarios;
    Administradores.tabela = f.Administradores;
    m_primeiraAtivacao = true;
}

void TParametros::FormActivate() {
    // Only the activation that follows the showing: coming back from a message box keeps the page.
    if (!m_primeiraAtivacao) return;
    // Cleared before anything else, as an error message below would take the activation away and
    // bring it back, running this method again.
    m_primeiraAtivacao = false;
    Caderno_parametros->SetActivePage(0);
    Caderno_sistema->SetActivePage(0);
    // After the window system's own activation, which would otherwise put the focus on the page tabs.
    QTimer::singleShot(0, this, [this] {
        // The form is the timer's context, so the call is dropped if the form is gone by the time
        // it would run.
        if (QWidget* razao = Controle(QStringLiteral("RAZAO_SOCIAL"))) razao->setFocus();
    });
    // A first row with the defaults, written at once; the row is edited only when the user changes it.
    bde::Table* p = T_Inicial->wwtbl_parametros;
    try {
        // An existing row, or one still being typed, is never overwritten with defaults.
        if (!p->IsEmpty() || emEdicaoParam(p)) return;
        p->Append();
        // These are the stored values and not the texts on screen: PARC_IPI gets "Todas", which
        // the page shows as "Em Todas Parcelas". A value that matches no entry of its choice group
        // would leave that group without a selection.
        const struct {
            const char* campo;
            QVariant valor;
        } padroes[] = {
            {"OPER_DEBI", QStringLiteral("Saída")},
            {"OPER_CRED", QStringLiteral("Entrada")},
            {"PARC_IPI", QStringLiteral("Todas")},
            {"LOCL_PRECO", QStringLiteral("Produto")},
            {"LOCL_COMIS", QStringLiteral("Vendedor")},
            {"ESTQ_NEGAT", QStringLiteral("Não")},
            {"CODF_PROD", QStringLiteral("Sequenc")},
            {"CX_CTAPAGAR", true},
            {"CX_CTARECEB", true},
            {"CX_BALCAO", true},
        };
        for (const auto& d : padroes)
            p->FieldByName(QLatin1String(d.campo)).SetValue(d.valor);
        p->Post();
    } catch (const bde::EDatabaseError& e) {
        // Drops the unfinished row. Left pending, it would make FormClose try to save it.
        if (p->State() == bde::DataSetState::Insert) p->Cancel();
        erroParam(e.message());
    }
}

void TParametros::paginaEscolhida() {
    switch (Caderno_parametros->ActivePageIndex()) {
    case 1:
        try {
            // Tried again here in case the table could not be opened when the form was shown.
            if (!T_Inicial->wwtbl_mestre->Active()) T_Inicial->wwtbl_mestre->Open();
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
        wwDBGrid_mestre->setFocus();
        // Comes after the focus, because it is the focus that may scroll the grid sideways.
        cabeGrade(wwDBGrid_mestre);
        break;
    case 2:
        // The inner notebook goes back to its first tab at each visit, so the focus set next falls
        // on a grid that is on screen.
        Caderno_senhas->SetActivePage(0);
        Usuarios.grade->setFocus();
        break;
    case 3:
        // Going back to the first tab also means that the second one is reached by a tab change,
        // which is what refreshes the output destination.
        Caderno_sistema->SetActivePage(0);
        break;
    default:
        break;
    }
}

void TParametros::senhaEscolhida() {
    switch (Caderno_senhas->ActivePageIndex()) {
    case 0:
        Usuarios.usuario->setFocus();
        break;
    case 1:
        try {
            // The modules are put in order of name before the search field, which looks them up by
            // name, receives the focus.
            T_Inicial->wwtbl_modulos->SetIndexFieldNames(QStringLiteral("NOME"));
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
        Pesquisa_modulo->setFocus();
        break;
    case 2:
        try {
            // Shows the log from its last row instead of its first.
            T_Inicial->Log->Last();
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
        wwDBGrid_log->setFocus();
        break;
    default:
        break;
    }
}

// A grid as wide as its columns, shown from its first one: the focus on the editable column would
// otherwise scroll the descriptions out of sight.
void TParametros::cabeGrade(QTableView* grade) {
    // With the row header hidden, columns of 200 and 150 pixels, a scroll bar of 16 and a frame of
    // 1, the width is 350 + 16 + 2 + 4 = 372. The room for the vertical scroll bar is counted even
    // while it is hidden, so its appearance does not cover the last column.
    int largura = grade->verticalHeader()->isVisible() ? grade->verticalHeader()->width() : 0;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        largura += grade->columnWidth(c);
    largura += grade->verticalScrollBar()->sizeHint().width() + 2 * grade->frameWidth() + 4;
    // The width is only ever raised, so a larger minimum given when the page was built still
    // holds.
    if (grade->minimumWidth() < largura) grade->setMinimumWidth(largura);
    grade->horizontalScrollBar()->setValue(0);
}

// ---- Parameters row

bool TParametros::gravaParametros() {
    // Writes the parameters and the default fiscal codes, and tells the caller whether both went
    // through. On false the error has already been shown and the row that failed is still pending,
    // so the user can correct it and save again.
    bde::Table* p = T_Inicial->wwtbl_parametros;
    try {
        editaLinhaParam(p);
        // The row was put in edit just above, because a Post needs an edit state even when the
        // user changed nothing. The parameters go first: if they fail, the fiscal codes are not
        // posted either and stay pending.
        p->Post();
        // The default fiscal codes are saved with the parameters.
        if (bde::Table* cfop = T_Inicial->CFOP; emEdicaoParam(cfop)) cfop->Post();
        return true;
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
        return false;
    }
}

void TParametros::Bbtn_gravaClick() {
    // The settings follow only after the row is saved, so a refused row leaves one error to deal
    // with and not several.
    if (gravaParametros()) gravaConfiguracoes();
}

void TParametros::Bbtn_buscaClick() {
    vcl::TOpenDialog dialogo;
    dialogo.Filter = QStringLiteral("Bitmaps|*.bmp");
    dialogo.DefaultExt = QStringLiteral("BMP");
    if (!dialogo.Execute()) return;
    bde::Table* p = T_Inicial->wwtbl_parametros;
    try {
        // The image goes into the bound LOGO field, which needs the row in edit state before it is
        // loaded.
        editaLinhaParam(p);
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
        return;
    }
    if (!DBImage_logo->LoadFromFile(dialogo.FileName)) {
        erroParam(QStringLiteral("Formato de imagem desconhecido: %1").arg(dialogo.FileName));
        // Nothing is posted here. The row stays in edit, with whatever else the user had typed in
        // it.
        return;
    }
    // Saves the whole row and not just the image, so other changes typed so far on the form are
    // written as well.
    gravaParametros();
}

void TParametros::Bbtn_carneClick() {
    vcl::TOpenDialog dialogo;
    dialogo.Filter = QStringLiteral("Relatórios Gerados|*.qr");
    dialogo.DefaultExt = QStringLiteral("QR");
    if (!dialogo.Execute()) return;
    bde::Table* p = T_Inicial->wwtbl_parametros;
    try {
        editaLinhaParam(p);
        // The path is put into the field and not into the editor, which shows it through its data
        // source. The save that follows writes the entire row.
        p->FieldByName(QStringLiteral("PATH_CARNE")).SetAsString(dialogo.FileName);
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
        return;
    }
    gravaParametros();
}

// ---- Users and administrators

// Password fields start empty whenever the focus comes to them, by the user or by the panel's steps.
void TParametros::foca(QLineEdit* senha) {
    senha->clear();
    senha->setFocus();
}

// Back to the start: the name stays enabled and the rest is closed until the exit handlers open it
// step by step. The table is not touched. The level and the privilege box are null in the
// administrators' panel, hence the tests.
void TParametros::limpaPainel(Painel& p) {
    p.usuario->clear();
    for (QLineEdit* e : {p.nivel, p.anterior, p.nova, p.confirmacao}) {
        if (!e) continue;
        e->clear();
        e->setEnabled(false);
    }
    p.ok->setEnabled(false);
    if (p.privilegiado) {
        p.privilegiado->setChecked(false);
        p.privilegiado->setEnabled(false);
    }
}

// Only a privileged user grants or takes away the privilege; nobody is privileged yet on an installation
// whose setting names nobody.
bool TParametros::podePrivilegiar() {
    return UsuarioPrivilegiado() || UsuariosPrivilegiados().isEmpty();
}

void TParametros::privilegiadoClick(Painel& p) {
    // A new user gets it with the OK that records the user; an existing one at once.
    if (m_modo != kAlteracaoParam) return;
    QString erro;
    // When the change cannot be recorded, the box goes back to what is actually stored, so it does
    // not show a privilege the user lacks.
    if (!DefinePrivilegiado(p.usuario->text(), p.privilegiado->isChecked(), &erro)) {
        erroParam(erro);
        p.privilegiado->setChecked(UsuarioEhPrivilegiado(p.usuario->text()));
    }
}

void TParametros::usuarioExit(Painel& p) {
    const QString nome = p.usuario->text();
    // An empty name leads to the grid, which lets the user pass through the panel without filling
    // it in.
    if (nome.isEmpty()) {
        p.grade->setFocus();
        return;
    }
    bool achou = false;
    try {
        if (!p.tabela->Active()) p.tabela->Open();
        // The name is looked up in the table the grid shows, so a name that is found also becomes
        // the selected row there.
        p.tabela->SetIndexFieldNames(QStringLiteral("NOME"));
        achou = p.tabela->Locate(QStringLiteral("NOME"), {nome});
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
        p.usuario->setFocus();
        return;
    }
    // The later steps read this mode to choose between asking for the old password and going
    // straight to the new one. It is a member of the form and not of the panel, so it tells about
    // the last name left in either panel.
    m_modo = achou ? kAlteracaoParam : kInclusaoParam;
    // An existing user has to go through the password steps again before OK opens.
    if (achou) p.ok->setEnabled(false);
    if (p.privilegiado) {
        p.privilegiado->setChecked(achou && UsuarioEhPrivilegiado(nome));
        p.privilegiado->setEnabled(podePrivilegiar());
    }
    if (p.nivel) {
        p.nivel->setEnabled(true);
        // An existing user's level comes filled in from the row just located and can be kept by
        // simply leaving the field. A new user starts with none.
        p.nivel->setText(achou ? p.tabela->FieldByName(QStringLiteral("NIVEL")).AsString() : QString());
        p.nivel->setFocus();
        return;
    }
    // Administrators have no level: straight to the passwords.
    p.anterior->setEnabled(achou);
    if (achou) {
        foca(p.anterior);
    } else {
        // Enabled before foca, since Qt gives no focus to a disabled widget. A new administrator
        // has no old password to ask for, so this step is skipped.
        p.nova->setEnabled(true);
        foca(p.nova);
    }
}

void TParametros::nivelExit(Painel& p) {
    const QString texto = p.nivel->text();
    // A blank level leads to the grid, leaving the sequence without a message.
    if (texto.trimmed().isEmpty()) {
        p.grade->setFocus();
        return;
    }
    bool ok = false;
    const int nivel = rtl::StrToInt(texto, &ok);
    // Text that is not a number and a number out of range get different messages: "abc" stops
    // here, "7" at the test below. Both return the focus to the field, so the password steps open
    // only for 1 to 5.
    if (!ok) {
        erroParam(QStringLiteral("Nível de Acesso: \"%1\" não é um número de 1 a 5.").arg(texto));
        p.nivel->setFocus();
        return;
    }
    if (nivel < 1 || nivel > 5) {
        avisoParam(QStringLiteral("Nível deve ser 1,2,3,4 ou 5"));
        p.nivel->setFocus();
        return;
    }
    // An existing user must give the old password first. For a new one that field is closed again,
    // in case an earlier name had opened it.
    if (m_modo == kAlteracaoParam) {
        p.anterior->setEnabled(true);
        foca(p.anterior);
    } else {
        p.anterior->setEnabled(false);
        p.nova->setEnabled(true);
        foca(p.nova);
    }
}

void TParametros::anteriorExit(Painel& p) {
    const QString digitada = p.anterior->text();
    if (digitada.isEmpty()) {
        p.grade->setFocus();
        return;
    }
    QVariant hash;
    try {
        hash = p.tabela->Lookup(QStringLiteral("NOME"), {p.usuario->text()}, QStringLiteral("SENHA"));
    } catch (const bde::EDatabaseError& e) {
        erroParam(e.message());
    }
    // Compared in capitals because okClick hashes the password in capitals: "abc1" typed here is
    // checked as "ABC1". Changing one side alone would make stored passwords stop matching.
    if (!ConfereSenha(digitada.toUpper(), hash.toString())) {
        avisoParam(QStringLiteral("Senha Anterior não Confere."));
        p.anterior->clear();
        foca(p.anterior);
        return;
    }
    p.nova->setEnabled(true);
    foca(p.nova);
}

void TParametros::novaExit(Painel& p) {
    // The new password must have at least one character; only then does the confirmation open.
    if (p.nova->text().isEmpty()) {
        avisoParam(QStringLiteral("Senha deve possuir pelo menos 1 dígito"));
        foca(p.nova);
        return;
    }
    p.confirmacao->setEnabled(true);
    foca(p.confirmacao);
}

void TParametros::confirmacaoExit(Painel& p) {
    // Capitals do not count, as the password is stored in capitals: "ab1" confirms "AB1". On a
    // difference the confirmation closes again and foca empties the new password, so both are
    // typed anew.
    if (p.confirmacao->text().toUpper() != p.nova->text().toUpper()) {
        avisoParam(QStringLiteral("Confirmação Incorreta. Repita a Senha"));
        p.confirmacao->clear();
        p.confirmacao->setEnabled(false);
        foca(p.nova);
        return;
    }
    p.ok->setEnabled(true);
    p.ok->setFocus();
}

void TParametros::okClick(Painel& p) {
    // Only a confirmed password reaches the row, whatever enabled the button.
    const QString senha = p.confirmacao->text().toUpper();
    // OK may still be enabled from an earlier confirmation. If the user then goes back to the new
    // password, entering it clears it, so an empty text is compared with "AB1" and nothing is
    // written.
    if (senha.isEmpty() || senha != p.nova->text().toUpper()) return;
    bde::Table* t = p.tabela;
    const QString nome = p.usuario->text().toUpper();
    // Read before limpaPainel unchecks the box. A disabled box counts as no, so the mark takes
    // effect only for someone allowed to set it.
    const bool privilegiar = p.privilegiado && p.privilegiado->isEnabled() && p.privilegiado->isChecked();
    try {
        if (m_modo == kInclusaoParam) {
            t->Append();
        } else {
            // Located again because the grid works on the same table and may have moved to another
            // row since the name was left. A user no longer there goes through the same error path
            // as a failed write.
            if (!t->Locate(QStringLiteral("NOME"), {nome}))
                throw bde::EDatabaseError(QStringLiteral("Usuário não encontrado: %1").arg(nome));
            t->Edit();
        }
        t->FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        if (p.nivel) t->FieldByName(QStringLiteral("NIVEL")).SetAsInteger(rtl::StrToInt(p.nivel->text()));
        // Only the hash of the password in capitals goes into the row, the form anteriorExit
        // compares with.
        t->FieldByName(QStringLiteral("SENHA")).SetAsString(HashSenha(senha));
        t->Post();
    } catch (const bde::EDatabaseError& e) {
        // Takes the table out of edit, so a half-filled row is not left waiting for some later
        // Post. The panel is not cleared, and the user can try again.
        if (emEdicaoParam(t)) t->Cancel();
        erroParam(e.message());
        return;
    } catch (const Exception& e) {
        if (emEdicaoParam(t)) t->Cancel();
        erroParam(e.message());
        return;
    }
    // Comes after the Post, so no privilege is recorded for a user whose row was refused. If
    // recording it fails, the user remains saved without it and the error is shown.
    if (privilegiar && m_modo == kInclusaoParam) {
        if (QString erro; !DefinePrivilegiado(nome, true, &erro)) erroParam(erro);
    }
    limpaPainel(p);
    p.grade->setFocus();
}

void TParametros::cancelaClick(Painel& p) {
    // No row has to be cancelled, as okClick opens and posts it in one go. A privilege changed on
    // an existing user was written by its click and stays.
    limpaPainel(p);
    p.grade->setFocus();
}

// ---- Leaving

void TParametros::FormClose(vcl::TCloseAction& action) {
    TT_Inicial& f = *T_Inicial;
    // gravaParametros runs only if one of the two tables has something pending. If it fails, the
    // form stays open with the changes still in it, and nothing below is done yet.
    if ((emEdicaoParam(f.wwtbl_parametros) || emEdicaoParam(f.CFOP)) && !gravaParametros()) {
        action = vcl::caNone;
        return;
    }
    // Also catches a settings field that still had the focus. A failure is shown but does not hold
    // the form open.
    gravaConfiguracoes();
    // Covers a machine list that was entered but whose row was not posted on leaving it.
    if (emEdicaoParam(f.Maquina)) {
        try {
            f.Maquina->Post();
        } catch (const bde::EDatabaseError& e) {
            erroParam(e.message());
        }
    }
    // Gives back what FormShow took. It stands after the early return above, so a form that stays
    // open keeps its tables in use.
    if (m_usos) {
        FechaUso(f.wwtbl_modulos);
        FechaUso(f.wwtbl_usuarios);
        m_usos = false;
    }
    // The form is freed after closing, so callers must not keep using their pointer to it.
    action = vcl::caFree;
}

} // namespace core
