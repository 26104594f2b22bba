/*
 * Lists the products of ACADPROD and hands the chosen code back to the screen that asked for it.
 * Showing the form loads the list by name, and activating it only readies the search box. The
 * result is delivered in FormClose, which reads the main form's TelaChamadora and turns it into
 * candidate screens and a field name through the two static functions. The caller therefore has to
 * set that key before this form closes.
 */
#include "ConsultaProdutos.h"

#include "Chamadores.h"
#include "PesquisaNome.h"
#include "core/Auto0000.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

TConsProduto::TConsProduto(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TConsProduto"));
    SetCaption(QStringLiteral("Consulta de Produtos"));
    SetPosition(vcl::poScreenCenter);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    Lista = new PesquisaNome(QStringLiteral("ACADPROD"), this);

    auto* grupo = new QGroupBox(QStringLiteral("Produtos Cadastrados"), this);
    Localizar1 = new QLineEdit(grupo);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    DigitaMaiusculas(Localizar1);
    auto* rotulo = new QLabel(QStringLiteral("&Localizar:"), grupo);
    rotulo->setBuddy(Localizar1);
    wwDBGrid1 = new vcl::TwwDBGrid(grupo);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns(
        {{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 14},
         {QStringLiteral("NOME"), QStringLiteral("NOME"), 40},
         {QStringLiteral("PRECO_VEND"), QStringLiteral("PREÇO"), 10, QStringLiteral("###,##0.00")},
         {QStringLiteral("SALDO_ATU"), QStringLiteral("SALDO"), 10, QStringLiteral("###,##0.00")},
         {QStringLiteral("REFERENCIA"), QStringLiteral("REFERÊNCIA"), 15}});
    wwDBGrid1->SetDataSource(Lista->Fonte);
    BTOK = new QPushButton(QStringLiteral("&OK"), this);
    BTOK->setObjectName(QStringLiteral("BTOK"));
    BTOK->setAutoDefault(false);
    // The button has no click handler of its own: it sets the modal result, and the code is
    // written in FormClose.
    SetButtonModalResult(BTOK, vcl::mrOk);

    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(Localizar1, 1);
    auto* g = new QVBoxLayout(grupo);
    g->addLayout(linha);
    g->addWidget(wwDBGrid1, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BTOK);
    v->addLayout(baixo);
    resize(760, 420);

    // The order here is fixed, and the confirming action presses OK, so keyboard and mouse take
    // the same path.
    Lista->Liga(
        this, Localizar1, [] { return QStringLiteral("NOME"); }, [this] { BTOK->click(); }, false);
}

// Loading belongs here and not in FormActivate, so coming back from another window doesn't reload
// the list.
void TConsProduto::FormShow() {
    Lista->Todos(QStringLiteral("NOME"));
}

void TConsProduto::FormActivate() {
    if (!isVisible()) return;
    Lista->Pesquisou = false;
    Localizar1->setFocus();
}

// VENDAS yields two candidates, since either screen may be the one that asked. An unknown key
// yields an empty list, which FormClose takes as nothing to write.
QStringList TConsProduto::TelasDaChave(const QString& chave) {
    if (chave == QLatin1String("CUPOM")) return {QStringLiteral("TVenda_balcao")};
    if (chave == QLatin1String("VENDAS")) return {QStringLiteral("TVenda_devol"), QStringLiteral("TReemite")};
    if (chave == QLatin1String("COMPRAS")) return {QStringLiteral("TCompras")};
    if (chave == QLatin1String("RELCOMPRAS")) return {QStringLiteral("TSelR_ComprasProd")};
    return {};
}

// Falls back to Edit_Produto even for an unknown key, so the list from TelasDaChave has to be
// tested first.
QString TConsProduto::CampoDaChave(const QString& chave) {
    return chave == QLatin1String("RELCOMPRAS") ? QStringLiteral("Edit_CodigoI")
                                                : QStringLiteral("Edit_Produto");
}

void TConsProduto::FormClose(vcl::TCloseAction& action) {
    // Hiding keeps the form and its Lista alive, so the current row can still be read below.
    action = vcl::caHide;
    if (!core::T_Inicial) return;
    const QString chave = core::T_Inicial->TelaChamadora;
    const QStringList telas = TelasDaChave(chave);
    if (telas.isEmpty()) return;
    EscreveNoChamador(parentWidget(), telas, CampoDaChave(chave), Lista->Valor(QStringLiteral("CODIGO")));
}

} // namespace masterdata
