/*
 * Shows the customers of ACADCLIE in a searchable grid and sends the chosen one where the main
 * form's state asks. PesquisaNome owns the list and the search, and this form gives it the sort
 * order and the action that confirms. Each activation reloads the list, and OK closes the form and
 * then branches on TelaChamadora, CampoChamador and ClienteParaNota. Those fields are shared with
 * the screens that call this one, so they must be set before OK is pressed.
 */
#include "ConsultaClientes1.h"

#include "Chamadores.h"
#include "PesquisaNome.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

TConsClientes1::TConsClientes1(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TConsClientes1"));
    SetCaption(QStringLiteral("Consulta a Clientes - Por Segmento"));
    SetPosition(vcl::poScreenCenter);
    // Created before the grid, which takes its data source from Lista->Fonte below.
    Lista = new PesquisaNome(QStringLiteral("ACADCLIE"), this);

    auto* grupo = new QGroupBox(this);
    wwDBGrid1 = new vcl::TwwDBGrid(grupo);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{QStringLiteral("NOME"), QStringLiteral("NOME"), 34},
                           {QStringLiteral("INSCRICAO"), QStringLiteral("INSCRIÇÃO"), 15},
                           {QStringLiteral("ENDERECO"), QStringLiteral("ENDEREÇO"), 28},
                           {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 20}});
    wwDBGrid1->SetDataSource(Lista->Fonte);
    Localizar1 = new QLineEdit(grupo);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    DigitaMaiusculas(Localizar1);
    auto* rotulo = new QLabel(QStringLiteral("&Localizar:"), grupo);
    rotulo->setBuddy(Localizar1);
    BTOK = new QPushButton(QStringLiteral("&OK"), this);
    BTOK->setObjectName(QStringLiteral("BTOK"));
    // Qt lets an auto-default button answer Enter in a dialog; with it off, Enter stays with the
    // search box.
    BTOK->setAutoDefault(false);
    BTCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BTCancelar->setObjectName(QStringLiteral("BTCancelar"));
    BTCancelar->setAutoDefault(false);
    connect(BTOK, &QPushButton::clicked, this, [this] { BTOKClick(); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { Close(); });

    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(Localizar1, 1);
    auto* g = new QVBoxLayout(grupo);
    g->addWidget(wwDBGrid1, 1);
    g->addLayout(linha);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BTOK);
    baixo->addWidget(BTCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo, 1);
    v->addLayout(baixo);
    resize(820, 420);

    // The order goes in as a function, because the caller key can differ from one opening to the
    // next.
    Lista->Liga(
        this, Localizar1, [this] { return ordem(); }, [this] { BTOK->click(); }, true);
}

// With the key RELATORIO the list runs by CODIGO; with another key, or with no main form, it runs
// by NOME.
QString TConsClientes1::ordem() const {
    return core::T_Inicial && core::T_Inicial->TelaChamadora == QLatin1String("RELATORIO")
               ? QStringLiteral("CODIGO")
               : QStringLiteral("NOME");
}

void TConsClientes1::FormActivate() {
    if (!isVisible()) return;
    const QString o = ordem();
    Lista->Todos(o == QLatin1String("CODIGO") ? QString() : o);
    Lista->Pesquisou = false;
    if (core::T_Inicial) core::T_Inicial->ClienteCadastrado = true;
    Localizar1->clear();
    Localizar1->setFocus();
}

void TConsClientes1::FormClose(vcl::TCloseAction& action) {
    action = vcl::caHide;
}

// Closing first is possible because FormClose only hides the form: Lista still stands on the
// chosen row when its values are read afterwards.
void TConsClientes1::BTOKClick() {
    Close();
    core::TT_Inicial* f = core::T_Inicial;
    if (!f) return;
    const QString codigo = Lista->Valor(QStringLiteral("CODIGO"));
    const QString chave = f->TelaChamadora;
    QWidget* dono = parentWidget();
    if (chave == QLatin1String("CONTAS")) {
        EscreveNoChamador(dono, {QStringLiteral("TCtas_receber")}, QStringLiteral("DBEdit_cliente"), codigo);
        // The key is used up here; the other branches leave it set.
        f->TelaChamadora.clear();
    } else if (chave == QLatin1String("RELVENDAS") || chave == QLatin1String("RELATORIO")) {
        const QString tela = chave == QLatin1String("RELVENDAS") ? QStringLiteral("TSelR_VendasCli")
                                                                 : QStringLiteral("TSelR_Clientes");
        // "1" fills Edit_CodigoI and "2" fills Edit_CodigoF; with another value nothing is
        // written.
        if (f->CampoChamador == QLatin1String("1"))
            EscreveNoChamador(dono, {tela}, QStringLiteral("Edit_CodigoI"), codigo);
        else if (f->CampoChamador == QLatin1String("2"))
            EscreveNoChamador(dono, {tela}, QStringLiteral("Edit_CodigoF"), codigo);
    } else if (f->ClienteParaNota) {
        const QStringList notas = {QStringLiteral("TVenda_devol"), QStringLiteral("TReemite"),
                                   QStringLiteral("Tfvendascargas")};
        EscreveNoChamador(dono, notas, QStringLiteral("DBEdit_nomecli"),
                          Lista->Valor(QStringLiteral("NOME")));
        EscreveNoChamador(dono, notas, QStringLiteral("wwDBLCD_cliente"), codigo);
    } else {
        // Stored before the sale form is created, so the code is already there when that form
        // starts.
        f->ClienteEscolhido = codigo;
        // A registration made only of spaces counts as none: "   " trims to an empty text and
        // leads to TVenda_balcao.
        const bool comInscricao = !Lista->Valor(QStringLiteral("INSCRICAO")).trimmed().isEmpty();
        vcl::TForm* venda = core::CreateRegisteredForm(
            comInscricao ? QStringLiteral("TVenda_devol") : QStringLiteral("TVenda_balcao"), f);
        if (!venda) return;
        if (!comInscricao)
            if (auto* itens = venda->findChild<bde::Table*>(QStringLiteral("wwtbl_venditem"))) itens->Open();
        venda->Show();
    }
}

} // namespace masterdata
