/*
 * Builds the supplier information dialog in two stages. The constructor creates the widgets and
 * leaves the five supplier labels empty; FormShow then fills them from the installation's settings
 * on each showing and hides those left without text. Closing only hides the form, so the next
 * showing refills the same labels. From here the user can start a mail or open the
 * representative's form on top.
 */
#include "Auto0025.h"

#include "AltRepre.h"
#include "CampoSenha.h"
#include "core/controls/ButtonComps.h"
#include "platform/win/Settings.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace core {

namespace {

// The key is joined to its group, so "Nome" reads the setting "Fornecedor/Nome".
QString textoFornecedor(const char* chave) {
    return TextoDaInstalacao(QStringLiteral("Fornecedor/") + QLatin1String(chave));
}

} // namespace

TInforma::TInforma(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Informa"));
    SetCaption(QStringLiteral("Informações da Empresa"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);

    ProductName = new QLabel(QStringLiteral("Sistema de Valdora"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont grande = ProductName->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    ProductName->setFont(grande);
    ProductName->setAlignment(Qt::AlignCenter);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto* painel = new QVBoxLayout(Panel1);
    // The lines stack in the panel in the order of the calls below, and each label's object name
    // is the text passed in.
    const auto linha = [&](const char* nome) {
        auto* l = new QLabel(Panel1);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignCenter);
        painel->addWidget(l);
        return l;
    };
    Fornecedor = linha("Fornecedor");
    Endereco = linha("Endereco");
    Cidade = linha("Cidade");
    Telefone = linha("Telefone");
    Email = linha("Email");
    Email->setToolTip(QStringLiteral("Maiores Informações"));
    Email->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would open the address itself and never emit linkActivated,
    // leaving the handler below without a call.
    Email->setOpenExternalLinks(false);
    // A new mail to the supplier, through the desktop's mail program: only a mailto address is handed on.
    connect(Email, &QLabel::linkActivated, this, [](const QString& endereco) {
        // The setting's text goes in as the path only, so it cannot change the scheme:
        // vendas@exemplo becomes mailto:vendas@exemplo.
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(endereco);
        QDesktopServices::openUrl(url);
    });

    Voltar = new TAOLButton(this);
    Voltar->setObjectName(QStringLiteral("Voltar"));
    Voltar->SetCaption(QStringLiteral("Voltar"));
    QFont negrito = Voltar->font();
    negrito.setBold(true);
    Voltar->setFont(negrito);
    Voltar->setMinimumSize(90, 28);
    connect(Voltar, &TAOLButton::OnClick, this, [this] { Close(); });
    BtnRepresentante = new QPushButton(QStringLiteral("&Representante"), this);
    BtnRepresentante->setObjectName(QStringLiteral("BtnRepresentante"));
    BtnRepresentante->setAutoDefault(false);
    connect(BtnRepresentante, &QPushButton::clicked, this, &TInforma::BtnRepresentanteClick);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnRepresentante);
    botoes->addStretch();
    botoes->addWidget(Voltar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(ProductName);
    tudo->addWidget(Panel1);
    tudo->addLayout(botoes);
    // The window follows the layout's size hint, so it shrinks when FormShow hides lines; the
    // panel's minimum width below keeps short texts from narrowing it too far.
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    Panel1->setMinimumWidth(fontMetrics().averageCharWidth() * 64);
}

void TInforma::FormShow() {
    MostraFoco(this);
    Fornecedor->setText(textoFornecedor("Nome"));
    Endereco->setText(textoFornecedor("Endereco"));
    Cidade->setText(textoFornecedor("Cidade"));
    Telefone->setText(textoFornecedor("Telefone"));
    const QString email = textoFornecedor("Email");
    // An empty address must give empty text and not an empty anchor, or the loop below would keep
    // the line visible. The address is escaped because the label shows it as rich text.
    Email->setText(email.isEmpty() ? QString()
                                   : QStringLiteral("<a href=\"%1\">%1</a>").arg(email.toHtmlEscaped()));
    // Runs after all five texts are set, since visibility is decided by the text; a line hidden at
    // one showing comes back once its setting has a value.
    for (QLabel* l : {Fornecedor, Endereco, Cidade, Telefone, Email})
        l->setVisible(!l->text().isEmpty());
    BtnRepresentante->setFocus();
}

void TInforma::FormClose(vcl::TCloseAction& action) {
    // Kept by the main form for the next time.
    action = vcl::caHide;
}

void TInforma::BtnRepresentanteClick() {
    // A new form is made at each click, with this dialog as its owner, and ShowModal holds the
    // handler until it is closed.
    QPointer<TAlteraRepres> dados = vcl::CreateForm<TAlteraRepres>(this);
    dados->ShowModal();
}

} // namespace core
