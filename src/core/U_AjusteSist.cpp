/*
 * Builds the settings screen from a list of adjustments: the constructor turns each entry of
 * kAjustesSist into a control bound to one field, and FormShow then connects them all to the main
 * form's T_AjusteSist table through the shared DataSource1. The product description setting goes
 * another way: its two buttons write straight into a row of Nota. Closing the screen puts the
 * company name back in the main form's caption and, for some editions, activates the main form
 * again. T_Inicial must therefore exist before the screen is shown or closed.
 */
#include "U_AjusteSist.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Usuario: user names, kept in capitals as the users table keeps them.
enum class TipoAjuste { SimNao, Texto, Lista, Auxiliar, Usuario };

// One adjustment of the screen. The campo text serves twice, as the table field the control is
// bound to and as the control's object name, which is how Controle finds it. It is read as
// Latin-1, while rotulo is read as UTF-8 and may carry accents.
struct AjusteSist {
    const char* rotulo;
    const char* campo;
    TipoAjuste tipo;
};

// In the order the screen shows them.
const AjusteSist kAjustesSist[] = {
    {"C/ Cadastro Clientes", "CadastroCli", TipoAjuste::SimNao},
    {"C/ Acesso Estoque", "Estoque", TipoAjuste::SimNao},
    {"Cupom P/ Mercado", "Mercado", TipoAjuste::SimNao},
    {"C/ 8 e 16 Digitos", "8e16Digitos", TipoAjuste::SimNao},
    {"Cupom 1", "Cupom1ou2", TipoAjuste::SimNao},
    {"Quantidade de Linhas:", "QLinhas", TipoAjuste::Texto},
    {"Largura da Página:", "TLargura", TipoAjuste::Texto},
    {"Entrar com Nº de Série", "NroSerie", TipoAjuste::SimNao},
    {"Emitir Nota Após Cupom", "CupomNota", TipoAjuste::SimNao},
    {"Emite Parcelas?", "EmiteParc", TipoAjuste::SimNao},
    {"Emite Recibo?", "EmiteRec", TipoAjuste::SimNao},
    {"Avisar Débito Cliente", "DebitoCli", TipoAjuste::SimNao},
    {"Calcular Preço Custo ?", "Calcula_Custo", TipoAjuste::SimNao},
    {"Passa 2º Tela c/ Enter?", "Enter_F3", TipoAjuste::SimNao},
    {"Mapa?", "Mapa", TipoAjuste::SimNao},
    {"Masc. Quant. Nota", "QuantNota", TipoAjuste::Texto},
    {"Dados Adic. Começo?", "DadosComeco", TipoAjuste::SimNao},
    {"Espaço entre Parcelas", "EspacoFat", TipoAjuste::Texto},
    {"Calcular Menor Custo?", "MenorCusto", TipoAjuste::SimNao},
    {"Posição do Totalizador", "PosicaoTotalizador", TipoAjuste::Texto},
    {"Letras do Preço Custo", "LetrasCusto", TipoAjuste::Texto},
    {"Consulta Saldos 1?", "ConsSaldos", TipoAjuste::SimNao},
    {"Versões", "Versoes", TipoAjuste::Lista},
    {"C/ Balança", "Balanca", TipoAjuste::SimNao},
    {"Qtde de Items na Nota", "Items", TipoAjuste::Texto},
    {"Dados Adicionais?", "Adicionais", TipoAjuste::SimNao},
    {"Estoque 2 ?", "Auxiliar", TipoAjuste::Auxiliar},
    {"Usuários Supervisores", "UsuariosSupervisores", TipoAjuste::Usuario},
    {"Usuário Aprova Desconto", "UsuarioAprovaDesconto", TipoAjuste::Usuario},
    {"Usuário Aprova Desc. Alto", "UsuarioAprovaDescontoAlto", TipoAjuste::Usuario},
    {"Usuário Libera Preço", "UsuarioLiberaPreco", TipoAjuste::Usuario},
};

// Cells fill row by row: the entry at index 5 goes to row 1, column 1 (5 / 4 and 5 % 4).
constexpr int kColunasAjuste = 4;

} // namespace

TF_AjusteSist::TF_AjusteSist(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("F_AjusteSist"));
    SetCaption(QStringLiteral("Ajustes do Sistema"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsSingle);
    // Starts without a dataset. The controls below are bound to it by field name, and the table
    // comes only in FormShow.
    DataSource1 = new bde::DataSource(nullptr, this);
    Nota = new bde::Table(this);
    Nota->setObjectName(QStringLiteral("Nota"));
    Nota->SetDatabaseName(QStringLiteral("KALMIRO"));
    Nota->SetTableName(QStringLiteral("Notaitem.db"));

    GroupBox1 = new QGroupBox(QStringLiteral("Ajustes Gerais"), this);
    auto* grade = new QGridLayout(GroupBox1);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(4);
    QWidget* anterior = nullptr;
    int n = 0;
    // The entry order decides both the grid position and the tab order. After the loop, anterior
    // holds the last control, and the tab chain goes on from it to the buttons below.
    for (const AjusteSist& a : kAjustesSist) {
        const QString rotulo = QString::fromUtf8(a.rotulo);
        const QString campo = QLatin1String(a.campo);
        QWidget* celula = nullptr;
        QWidget* foco = nullptr;
        if (a.tipo == TipoAjuste::SimNao || a.tipo == TipoAjuste::Auxiliar) {
            auto* r = new vcl::TDBRadioGroup(GroupBox1);
            r->setTitle(rotulo);
            r->SetColumns(2);
            r->SetItems(a.tipo == TipoAjuste::SimNao
                            ? QStringList{QStringLiteral("Verdadeiro"), QStringLiteral("Falso")}
                            : QStringList{QStringLiteral("Sim"), QStringLiteral("Não")});
            if (campo == QLatin1String("Cupom1ou2")) {
                // The caption alone reads as if "Verdadeiro" opened the 1.0 screen: each choice says the
                // screen the "Cupom" button then opens.
                r->SetColumns(1);
                // These captions are longer than the texts meant for the field, so SetValues gives
                // those texts apart. Both lists must keep the same order, since an item and its
                // value are paired by position.
                r->SetItems({QStringLiteral("Verdadeiro: Cupom Fiscal"),
                             QStringLiteral("Falso: Frente de Caixa 1.0")});
                r->SetValues({QStringLiteral("Verdadeiro"), QStringLiteral("Falso")});
            }
            r->SetDataSource(DataSource1);
            r->SetDataField(campo);
            r->setObjectName(campo);
            celula = r;
            // A radio group enters the tab chain by its first button, so the items must be set
            // before this point.
            foco = r->Buttons(0);
        } else {
            auto* caixa = new QWidget(GroupBox1);
            auto* v = new QVBoxLayout(caixa);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            auto* l = new QLabel(rotulo, caixa);
            v->addWidget(l);
            if (a.tipo == TipoAjuste::Lista) {
                auto* c = new vcl::TDBComboBox(caixa);
                // The blank entry is the standard edition, with the full menu.
                c->SetItems({QString(), QStringLiteral("Cupom Quilta"), QStringLiteral("Grupo Lirna"),
                             QStringLiteral("Brisca"), QStringLiteral("Narvok"), QStringLiteral("Quenor"),
                             QStringLiteral("Kord"), QStringLiteral("Pelt"), QStringLiteral("Brunal"),
                             QStringLiteral("Trebuco")});
                c->SetDataSource(DataSource1);
                c->SetDataField(campo);
                c->setObjectName(campo);
                // The list has a single Lista entry. With a second one, this pointer would end on
                // the later combo box.
                Versoes = c;
                foco = c;
            } else {
                auto* e = new vcl::TDBEdit(caixa);
                e->SetDataSource(DataSource1);
                e->SetDataField(campo);
                e->setObjectName(campo);
                // The exit check after the loop uses this pointer, so the LetrasCusto entry must
                // stay in the list with a type that creates an edit box.
                if (campo == QLatin1String("LetrasCusto")) LetrasCusto = e;
                if (a.tipo == TipoAjuste::Usuario) e->SetCharCase(vcl::ecUpperCase);
                foco = e;
            }
            l->setBuddy(foco);
            v->addWidget(foco);
            v->addStretch();
            celula = caixa;
        }
        grade->addWidget(celula, n / kColunasAjuste, n % kColunasAjuste);
        if (anterior) setTabOrder(anterior, foco);
        anterior = foco;
        ++n;
    }
    // Warns about 1 to 9 letters. An empty word passes, as does one longer than ten, and the typed
    // text is kept after the warning. Ten is also what CodificaCusto needs to have a letter for
    // each digit from 0 to 9.
    OnExit(LetrasCusto, [this] {
        const QString letras = LetrasCusto->text();
        if (!letras.isEmpty() && letras.size() < 10)
            vcl::MessageDlg(QStringLiteral("Deve ser Digitado 10 Letras para Fazer o Calculo..."),
                            vcl::mtWarning, vcl::mbOK);
    });

    PanelNota = new QFrame(this);
    PanelNota->setObjectName(QStringLiteral("PanelNota"));
    PanelNota->setFrameShape(QFrame::StyledPanel);
    auto* titulo = new QLabel(QStringLiteral("Configuração da Nota"), PanelNota);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    BtnComMedidas = new QPushButton(QStringLiteral("C/ Medidas"), PanelNota);
    BtnComMedidas->setObjectName(QStringLiteral("BtnComMedidas"));
    BtnComMedidas->setToolTip(QStringLiteral("A descrição sai na nota com as medidas dadas no pedido"));
    BtnSemMedidas = new QPushButton(QStringLiteral("S/ Medidas"), PanelNota);
    BtnSemMedidas->setObjectName(QStringLiteral("BtnSemMedidas"));
    BtnSemMedidas->setToolTip(QStringLiteral("A descrição sai na nota como no cadastro do produto"));
    auto* nota = new QHBoxLayout(PanelNota);
    nota->addWidget(titulo);
    nota->addWidget(new QLabel(QStringLiteral(">>> Descrição do Produto <<"), PanelNota));
    nota->addWidget(BtnComMedidas);
    nota->addWidget(BtnSemMedidas);
    nota->addStretch();

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(PanelNota, 1);
    baixo->addWidget(BtnOK, 0, Qt::AlignBottom);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(GroupBox1);
    tudo->addLayout(baixo);
    setTabOrder(anterior, BtnComMedidas);
    setTabOrder(BtnComMedidas, BtnSemMedidas);
    setTabOrder(BtnSemMedidas, BtnOK);
    // In a Qt dialog an autoDefault button can answer an Enter typed in another field, which here
    // could change the nota setting or close the screen.
    for (QPushButton* b : {BtnComMedidas, BtnSemMedidas, BtnOK})
        b->setAutoDefault(false);

    connect(BtnComMedidas, &QPushButton::clicked, this, &TF_AjusteSist::BtnComMedidasClick);
    connect(BtnSemMedidas, &QPushButton::clicked, this, &TF_AjusteSist::BtnSemMedidasClick);
    connect(BtnOK, &QPushButton::clicked, this, [this] { Close(); });
}

// Searches the form's children at any depth by object name, and gives null when no widget has that
// name. It works for the adjustments because the constructor names each bound control after its
// field.
QWidget* TF_AjusteSist::Controle(const QString& campo) const {
    return findChild<QWidget*>(campo);
}

// Runs at each showing, so the data source is pointed at the main form's table again. If Nota does
// not open, the error is shown and the other adjustments stay usable; the description buttons try
// to open it once more.
void TF_AjusteSist::FormShow() {
    MostraFoco(this);
    DataSource1->SetDataSet(T_Inicial->T_AjusteSist);
    try {
        if (!Nota->Active()) Nota->Open();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    if (auto* primeiro = Controle(QStringLiteral("CadastroCli")))
        if (auto* r = qobject_cast<vcl::TDBRadioGroup*>(primeiro)) {
            // A negative index means the field's value matches neither choice; the focus then goes
            // to the first button.
            const int i = r->ItemIndex();
            r->Buttons(i < 0 ? 0 : i)->setFocus();
        }
}

// Finds the row of Nota that describes the product description and stores in it the table and
// field the text is taken from. When that row does not exist, the method returns without a message
// and nothing changes.
void TF_AjusteSist::descricaoDoProduto(const QString& tabela, const QString& campo) {
    try {
        if (!Nota->Active()) Nota->Open();
        Nota->First();
        if (!Nota->Locate(QStringLiteral("DESCRICAO"), {QStringLiteral("Descrição do Produto")})) return;
        Nota->Edit();
        Nota->FieldByName(QStringLiteral("TABELA")).SetAsString(tabela);
        Nota->FieldByName(QStringLiteral("CAMPO")).SetAsString(campo);
        Nota->Post();
    } catch (const bde::EDatabaseError& e) {
        // Only a failure between Edit and Post leaves the row in edit state. Dropping that edit
        // before the message keeps a half-made change from staying pending for the next click.
        if (Nota->State() == bde::DataSetState::Edit) Nota->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Points the description at field DESPROD of ITEMS, the order's own text.
void TF_AjusteSist::BtnComMedidasClick() {
    descricaoDoProduto(QStringLiteral("ITEMS"), QStringLiteral("DESPROD"));
}

// Points the description at field NOME of PRODUTO, the text of the product register.
void TF_AjusteSist::BtnSemMedidasClick() {
    descricaoDoProduto(QStringLiteral("PRODUTO"), QStringLiteral("NOME"));
}

void TF_AjusteSist::FormClose(vcl::TCloseAction& action) {
    TT_Inicial& f = *T_Inicial;
    f.PanelQuilta->hide();
    // The name is read only from an open table that has a row; otherwise the caption simply ends
    // after the dash.
    const QString razao = f.wwtbl_parametros->Active() && !f.wwtbl_parametros->IsEmpty()
                              ? f.wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()
                              : QString();
    f.SetCaption(QStringLiteral("Sistema de Valdora - ") + razao);
    // The editions with a menu of their own show it at once; another value waits for the next activation.
    const QString versoes = f.Versoes();
    // The four texts differ from one another, so FormActivate is called at most once here.
    for (const char* conhecida : {"Zanfi", "", "Grupo Lirna", "Cupom Quilta"})
        if (versoes == QLatin1String(conhecida)) f.FormActivate();
    // Kept by the main form for the next time.
    action = vcl::caHide;
}

} // namespace core
