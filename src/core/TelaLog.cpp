/*
 * Shows the change log in a read-only grid and, to privileged users, gives release codes computed
 * from their input and today's date. The constructor builds widgets and events without touching a
 * table; FormShow then binds the tables of T_Inicial, goes to the last log row and decides whether
 * the two panels are seen. Each button passes its panel's fields to SenhaLiberacao and shows the
 * code or the error. The tables are shared through T_Inicial, and the index and row set here are
 * not put back on closing.
 */
#include "TelaLog.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "Liberacao.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

// "42" becomes "000042", a 13-digit code passes unchanged, and an empty text becomes "000000".
QString CodigoSeisDigitos(const QString& codigo) {
    return codigo.rightJustified(6, QLatin1Char('0'));
}

namespace {

// Returns a frame whose layout is already a grid, with the bold title across three columns of row
// 0. Callers cast layout() to QGridLayout, so the layout type must stay, and they fill from row 1
// on.
QFrame* painelLog(QWidget* pai, const char* nome, const QString& titulo) {
    auto* p = new QFrame(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    auto* l = new QLabel(titulo, p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    auto* grade = new QGridLayout(p);
    grade->addWidget(l, 0, 0, 1, 3);
    return p;
}

vcl::TwwDBLookupComboDlg* codigoLog(QWidget* pai, const char* nome) {
    auto* c = new vcl::TwwDBLookupComboDlg(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMaxLength(13);
    c->setMinimumWidth(c->fontMetrics().averageCharWidth() * 10);
    return c;
}

void erroLog(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

} // namespace

TFLog::TFLog(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FLog"));
    SetCaption(QStringLiteral("Log do Sistema"));
    SetPosition(vcl::poScreenCenter);

    DSLog = new bde::DataSource(nullptr, this);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetDataSource(DSLog);
    wwDBGrid1->SetColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 12},
                           {QStringLiteral("HORA"), QStringLiteral("Hora"), 10},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 53},
                           {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 15}});

    auto* voltar = new QToolButton(this);
    voltar->setObjectName(QStringLiteral("Voltar"));
    voltar->setText(QStringLiteral("Voltar"));
    voltar->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    voltar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    voltar->setMinimumWidth(70);
    connect(voltar, &QToolButton::clicked, this, [this] { Close(); });

    PanelPrecos = painelLog(this, "PanelPrecos", QStringLiteral("Senha Liberação - Preços"));
    auto* gp = static_cast<QGridLayout*>(PanelPrecos->layout());
    CodGrupo = codigoLog(PanelPrecos, "CodGrupo");
    CodGrupo->SetCaption(QStringLiteral("Grupos de Produtos"));
    Desc = new QLineEdit(PanelPrecos);
    Desc->setObjectName(QStringLiteral("Desc"));
    Desc->setMaximumWidth(Desc->fontMetrics().averageCharWidth() * 10);
    BtnSenhaPreco = new QPushButton(QStringLiteral("Gerar Senha"), PanelPrecos);
    BtnSenhaPreco->setObjectName(QStringLiteral("BtnSenhaPreco"));
    // In a Qt dialog an auto-default button can answer Enter pressed in a field; turning this off
    // keeps Enter from generating a code.
    BtnSenhaPreco->setAutoDefault(false);
    gp->addWidget(new QLabel(QStringLiteral("Grupo:"), PanelPrecos), 1, 0);
    gp->addWidget(CodGrupo, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Desconto Máx:"), PanelPrecos), 2, 0);
    gp->addWidget(Desc, 2, 1);
    gp->addWidget(BtnSenhaPreco, 3, 1);

    PanelEstoque = painelLog(this, "PanelEstoque", QStringLiteral("Senha Liberação - Estoque"));
    auto* ge = static_cast<QGridLayout*>(PanelEstoque->layout());
    CodProduto = codigoLog(PanelEstoque, "CodProduto");
    CodProduto->SetCaption(QStringLiteral("Produtos"));
    BtnSenhaEstoque = new QPushButton(QStringLiteral("Gerar Senha"), PanelEstoque);
    BtnSenhaEstoque->setObjectName(QStringLiteral("BtnSenhaEstoque"));
    BtnSenhaEstoque->setAutoDefault(false);
    ge->addWidget(new QLabel(QStringLiteral("Produto:"), PanelEstoque), 1, 0);
    ge->addWidget(CodProduto, 1, 1);
    ge->addWidget(BtnSenhaEstoque, 3, 1);
    // The empty row 2 takes the spare height, so the button in row 3 stays at the bottom, as in
    // the price panel, which has a field in row 2.
    ge->setRowStretch(2, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(PanelPrecos);
    baixo->addWidget(PanelEstoque);
    baixo->addStretch();
    baixo->addWidget(voltar, 0, Qt::AlignBottom);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(wwDBGrid1, 1);
    tudo->addLayout(baixo);
    resize(fontMetrics().averageCharWidth() * 104 + 80, 440);
    // Both start hidden, and FormShow reveals them once it has checked the user.
    PanelPrecos->hide();
    PanelEstoque->hide();
    setTabOrder(CodGrupo, Desc);
    setTabOrder(Desc, BtnSenhaPreco);
    setTabOrder(BtnSenhaPreco, CodProduto);
    setTabOrder(CodProduto, BtnSenhaEstoque);

    // The pointer is captured by value because the handler runs long after the loop variable is
    // gone. Padding on exit means a typed "42" reaches the buttons' handlers as "000042"; a field
    // left empty turns into "000000".
    for (vcl::TwwDBLookupComboDlg* c : {CodGrupo, CodProduto})
        OnExit(c, [c] { c->setText(CodigoSeisDigitos(c->text())); });
    // The lookup table is bound in FormShow, hence the null test. The order is set again on each
    // entry, because the shared table keeps whichever index was set last.
    OnEnter(CodGrupo, [this] {
        // The group search lists by description.
        if (CodGrupo->LookupTable()) CodGrupo->LookupTable()->SetIndexFieldNames(QStringLiteral("DESCRICAO"));
    });
    OnEnter(CodProduto, [this] {
        if (CodProduto->LookupTable()) CodProduto->LookupTable()->SetIndexFieldNames(QStringLiteral("NOME"));
    });
    PanelPrecos->installEventFilter(this);
    PanelEstoque->installEventFilter(this);
    connect(BtnSenhaPreco, &QPushButton::clicked, this, &TFLog::BtnSenhaPrecoClick);
    connect(BtnSenhaEstoque, &QPushButton::clicked, this, &TFLog::BtnSenhaEstoqueClick);
}

// A press on a panel moves the focus to its code field. The event is not consumed here: the base
// class still receives it and decides the result.
bool TFLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == PanelPrecos) CodGrupo->setFocus();
        if (watched == PanelEstoque) CodProduto->setFocus();
    }
    return vcl::TForm::eventFilter(watched, event);
}

void TFLog::FormShow() {
    MostraFoco(this);
    TT_Inicial& f = *T_Inicial;
    // A database error ends the binding where it happened and is reported, but the code after the
    // catch still runs, so the panels and the focus are set either way.
    try {
        for (bde::Table* t : {f.wwTbl_grpprods, f.wwtbl_produto})
            if (!t->Active()) t->Open();
        CodGrupo->SetLookupTable(f.wwTbl_grpprods);
        CodGrupo->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 39}});
        CodGrupo->SetLookupField(QStringLiteral("CODIGO"));
        CodProduto->SetLookupTable(f.wwtbl_produto);
        CodProduto->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 43}});
        CodProduto->SetLookupField(QStringLiteral("CODIGO"));
        DSLog->SetDataSet(f.Log);
        if (!f.Log->Active()) f.Log->Open();
        // The order must be set before Last: by DATA, then HORA, the last row is the newest, while
        // under another index Last could stop on an older one.
        f.Log->SetIndexFieldNames(QStringLiteral("DATA;HORA"));
        f.Log->Last();
    } catch (const bde::EDatabaseError& e) {
        erroLog(e.message());
    }
    // The release panels are for the users who may release.
    const bool libera = UsuarioPrivilegiado();
    // Decided on each show, since closing only hides the form and the same object comes back
    // later.
    PanelPrecos->setVisible(libera);
    PanelEstoque->setVisible(libera);
    wwDBGrid1->setFocus();
}

void TFLog::FormClose(vcl::TCloseAction& action) {
    // Kept by the main form for the next time.
    action = vcl::caHide;
}

void TFLog::BtnSenhaPrecoClick() {
    bool ok = false;
    const double desconto = rtl::StrToFloat(Desc->text(), &ok);
    // A text that does not convert stops here, before a code is computed, and the message quotes
    // it as typed.
    if (!ok) {
        erroLog(QStringLiteral("'%1' is not a valid floating point value.").arg(Desc->text()));
        return;
    }
    try {
        // The discount goes in as text fixed to two decimals, so 5 typed with or without trailing
        // zeros asks for the same code. The group goes in as the text of its field, already padded
        // on exit.
        const QString codigo = SenhaLiberacao(
            QStringLiteral("PRECO"), {CodGrupo->text(), rtl::FormatFloat(QStringLiteral("0.00"), desconto)},
            win::Clock::today());
        vcl::ShowMessage(QStringLiteral("Senha do Dia: ") + codigo);
    } catch (const Exception& e) {
        erroLog(e.message());
    }
}

void TFLog::BtnSenhaEstoqueClick() {
    try {
        // The same scheme as for prices, but with its own tag and the product code as the single
        // value.
        const QString codigo =
            SenhaLiberacao(QStringLiteral("ESTOQUE"), {CodProduto->text()}, win::Clock::today());
        vcl::ShowMessage(QStringLiteral("Senha do Dia: ") + codigo);
    } catch (const Exception& e) {
        erroLog(e.message());
    }
}

} // namespace core
