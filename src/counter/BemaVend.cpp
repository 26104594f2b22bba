#include "BemaVend.h"

#include "Balcao.h"

#include "BemaVendRotinas.h"
#include "BuscarClientes.h"
#include "DialogosVenda.h"
#include "core/Auto0000.h"
#include "core/Liberacao.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "core/ValorPorExtenso.h"
#include "core/VerSenha.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/RowView.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "platform/win/FileStamp.h"
#include "platform/win/Paths.h"
#include "printers/printfast.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFont>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace counter {

namespace telabalcao {

const QString kDicaProduto = QStringLiteral("F2+Inicial para Busca - F6 Consulta por Segmento -  ENTER ou F3 "
                                            "para Fechamento  -  F4 para Cadastrar Produto");
const QString kDicaPreco =
    QStringLiteral("Valor Unitário do Produto, Digite Qualquer valor para alterar o mesmo.");
const QString kDicaCtrl =
    QStringLiteral("<Ctrl+F1> Preço Venda 1      <Ctrl+F2> Preço Venda 2      <Ctrl+F3> Preço Venda 3");
const QString kDicaCliente = QStringLiteral("F2-Busca Completa               F6-Busca por Segmento");

TVenda_balcao::Opcoes comPadroes(TVenda_balcao::Opcoes o) {
    if (o.dicaProduto.isEmpty()) o.dicaProduto = kDicaProduto;
    if (o.dicaCliente.isEmpty()) o.dicaCliente = kDicaCliente;
    return o;
}

QLineEdit* edit(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QString arquivoFiltroCaixa() {
    return win::programFolder() + QStringLiteral("/FiltroCaixa.txt");
}

// The product field's clicks, its long hint (to the status bar) and its keys also while its list is open
// (the list has the keyboard then): a function key closes the list choosing nothing and does what it does
// in the field (F4 the product register, F6 the query, F5 and Ctrl+F1..F3 their screen-wide commands).
class TeclasDoCampoProduto : public QObject {
public:
    explicit TeclasDoCampoProduto(TVenda_balcao* tela) : QObject(tela), m_tela(tela) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        vcl::TwwDBLookupCombo* campo = m_tela->Edit_Produto;
        if (evento->type() == QEvent::MouseButtonRelease && alvo == campo &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
            campo->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
            m_tela->Edit_ProdutoClick();
            return false;
        }
        if (evento->type() == QEvent::StatusTip && alvo == campo) {
            const QString dica = static_cast<QStatusTipEvent*>(evento)->tip();
            if (!dica.isEmpty()) m_tela->Bar->showMessage(dica);
            return true;
        }
        if (evento->type() != QEvent::KeyPress || alvo != campo->Grid() || !campo->DroppedDown())
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int key = tecla->key();
        if (key < Qt::Key_F1 || key > Qt::Key_F12) return false;
        campo->CloseUp(false);
        campo->setFocus(Qt::OtherFocusReason);
        // As the form routes a key of the field: the form first, then the field's own handler.
        m_tela->FormKeyDown(key, tecla->modifiers());
        if (key != 0) m_tela->Edit_ProdutoKeyDown(key);
        return true;
    }

private:
    TVenda_balcao* m_tela;
};

// Shaping off for a text of digits only, on for anything else; an empty text leaves the field as it is, so
// that a field emptied after a name and given a code again switches once, not twice.
void formaDoTextoDoProduto(QLineEdit* campo, const QString& texto) {
    if (texto.isEmpty()) return;
    const bool digitos = std::all_of(texto.cbegin(), texto.cend(),
                                     [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
    QFont fonte = campo->font();
    const int estrategia = fonte.styleStrategy();
    if (digitos == bool(estrategia & QFont::PreferNoShaping)) return;
    fonte.setStyleStrategy(
        QFont::StyleStrategy(digitos ? estrategia | QFont::PreferNoShaping : estrategia & ~QFont::PreferNoShaping));
    campo->setFont(fonte);
}

// The room of a product-name label, kept whether the label is shown or not. The box has no layout: showing
// and hiding the label (on every item) lays out only the label, never the screen around it.
class CaixaDoNome : public QWidget {
public:
    CaixaDoNome(QWidget* rotulo, QWidget* pai) : QWidget(pai), m_rotulo(rotulo) {
        rotulo->setParent(this);
        // Sized by the box from the start: a label never sized is measured again on every show (its
        // text laid out), and a box kept hidden never sizes it.
        rotulo->setGeometry(rect());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {0, m_rotulo->sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override { m_rotulo->setGeometry(rect()); }

private:
    QWidget* m_rotulo;
};

// A box whose label repeats another's: it follows the product's row, and is shown or hidden with the other,
// only while the box itself is seen. Hidden, it costs the item nothing (no text set, no show or hide).
class CaixaDoNomeRepetido : public CaixaDoNome {
public:
    CaixaDoNomeRepetido(vcl::TDBText* rotulo, QWidget* modelo, bde::DataSource* fonte, QWidget* pai)
        : CaixaDoNome(rotulo, pai), m_texto(rotulo), m_modelo(modelo), m_fonte(fonte) {}

protected:
    void showEvent(QShowEvent*) override {
        if (m_modelo) m_modelo->installEventFilter(this);
        copiaModelo();
        m_texto->SetDataSource(m_fonte);
    }
    void hideEvent(QHideEvent*) override {
        if (m_modelo) m_modelo->removeEventFilter(this);
        m_texto->SetDataSource(nullptr);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) copiaModelo();
        return false;
    }

private:
    void copiaModelo() {
        if (m_modelo) m_texto->setVisible(!m_modelo->isHidden());
    }
    vcl::TDBText* m_texto;
    QPointer<QWidget> m_modelo;
    QPointer<bde::DataSource> m_fonte;
};

} // namespace telabalcao

using namespace telabalcao;

TVenda_balcao::TVenda_balcao(QWidget* owner) : TVenda_balcao(owner, QStringLiteral("TVenda_balcao"), {}) {}

TVenda_balcao::TVenda_balcao(QWidget* owner, const QString& classe, Opcoes opcoes)
    : vcl::TForm(owner), m_opcoes(comPadroes(std::move(opcoes))) {
    setObjectName(classe.mid(1));
    SetCaption(m_opcoes.titulo);
    SetKeyPreview(true);

    // Datasets.
    wwtbl_vendas = TabelaNomeada(this, "wwtbl_vendas", "KALMIRO1", "VENDDEVO.DB");
    wwsrc_vendas = new bde::DataSource(this);
    wwsrc_vendas->SetDataSet(wwtbl_vendas);
    wwtbl_venditem = TabelaNomeada(this, "wwtbl_venditem", "KALMIRO1", "VENDITEM.DB");
    wwtbl_venditem->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO"));
    wwtbl_venditem->SetMasterSource(wwsrc_vendas);
    wwtbl_venditem->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_venditem = new bde::DataSource(this);
    wwsrc_venditem->SetDataSet(wwtbl_venditem);
    Tbl_trib = TabelaNomeada(this, "Tbl_trib", "KALMIRO", "APRDTRIB.DB");
    wwtbl_produto = TabelaNomeada(this, "wwtbl_produto", "KALMIRO", "Acadprod.DB");
    src_produto = new bde::DataSource(this);
    // One cursor for the product the screen reads: the product field's table is also the one its labels
    // follow, so a scanned product is read once, not once per cursor.
    TBProd = wwtbl_produto;
    src_produto->SetDataSet(TBProd);
    // Nothing on the screen shows the group: it stays closed, and its product's moves read nothing.
    Grupo = TabelaNomeada(this, "Grupo", "KALMIRO", "Acadgprd.DB");
    Grupo->SetIndexFieldNames(QStringLiteral("CODIGO"));
    Grupo->SetMasterSource(src_produto);
    Grupo->SetMasterFields(QStringLiteral("GRUPO"));
    wwtbl_ctasrec2 = TabelaNomeada(this, "wwtbl_ctasrec2", "KALMIRO1", "CTARECEB.DB");
    m_produtosTotal = TabelaNomeada(this, "m_produtosTotal", "KALMIRO", "Acadprod.DB");
    m_produtosTotal->SetIndexFieldNames(QStringLiteral("CODIGO"));
    wwsrc_parametros = new bde::DataSource(this);
    wwtbl_ctasreceber = TabelaNomeada(this, "wwtbl_ctasreceber", "KALMIRO1", "CTARECEB.DB");
    wwtbl_ctasreceber->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    wwtbl_ctasreceber->SetMasterSource(wwsrc_vendas);
    wwtbl_ctasreceber->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_ctasreceber = new bde::DataSource(this);
    wwsrc_ctasreceber->SetDataSet(wwtbl_ctasreceber);
    wwtbl_parcreceb = TabelaNomeada(this, "wwtbl_parcreceb", "KALMIRO1", "PARCRECE.DB");
    wwtbl_parcreceb->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    wwtbl_parcreceb->SetMasterSource(wwsrc_vendas);
    wwtbl_parcreceb->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_parcreceb = new bde::DataSource(this);
    wwsrc_parcreceb->SetDataSet(wwtbl_parcreceb);
    wwtbl_MvtoProd = TabelaNomeada(this, "wwtbl_MvtoProd", "KALMIRO1", "MVTOPROD.DB");
    wwtbl_precotbl = TabelaNomeada(this, "wwtbl_precotbl", "KALMIRO", "PRECOTBL.DB");
    wwtbl_tblpreco = TabelaNomeada(this, "wwtbl_tblpreco", "KALMIRO", "TBLPRECO.DB");
    T_Prazos = TabelaNomeada(this, "T_Prazos", "KALMIRO", "ACADPRZO.DB");
    TodasVendas = TabelaNomeada(this, "TodasVendas", "KALMIRO1", "VENDDEVO.DB");
    TodasContas = TabelaNomeada(this, "TodasContas", "KALMIRO1", "Ctareceb.DB");

    // Hooks: the workstation on every header and item; the header follows every item.
    LigaGanchosDaVenda(
        {wwtbl_vendas, wwtbl_venditem, TodasVendas, TodasContas},
        {wwtbl_vendas, TodasVendas, TodasContas, wwtbl_MvtoProd, wwtbl_parcreceb, wwtbl_ctasreceber});
    wwtbl_venditem->BeforePost = [this, maquina = wwtbl_venditem->BeforePost](bde::Table& t) {
        m_itemNovo = t.State() == bde::DataSetState::Insert;
        maquina(t);
    };
    wwtbl_venditem->AfterPost = [this](bde::Table&) {
        const bool novo = std::exchange(m_itemNovo, false);
        if (SemTotalizar) {
            // A row changed without a total: the kept sums no longer hold.
            m_somaControle = 0;
            return;
        }
        if (core::T_Inicial) core::T_Inicial->TblCommit(wwtbl_venditem);
        totalizaCabecalho(novo);
    };

    // Layout.
    DBText2 = new vcl::TDBText(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->SetDataSource(wwsrc_parametros);
    DBText2->SetDataField(QStringLiteral("RAZAO_SOCIAL"));
    caderno_balcao = new vcl::TPageControl(this);
    caderno_balcao->setObjectName(QStringLiteral("caderno_balcao"));
    QWidget* pagina0 = caderno_balcao->AddPage(QStringLiteral("Cupom Fiscal"));
    QWidget* pagina1 = caderno_balcao->AddPage(QStringLiteral("Dados Fechamento"));
    caderno_balcao->OnChanging = [this](int nova, bool& permite) { caderno_balcaoChange(nova, permite); };

    lbl_cupom = new QLabel(QStringLiteral("Cupom 000000"), pagina0);
    lbl_cupom->setObjectName(QStringLiteral("lbl_cupom"));
    Bbtn_abrir = BotaoDaTela(pagina0, "Bbtn_abrir", QStringLiteral("F5 - Abrir"));
    Bbtn_cancelacupom = BotaoDaTela(pagina0, "Bbtn_cancelacupom", QStringLiteral("&Cancela Último"));
    bbtn_sair = BotaoDaTela(pagina0, "bbtn_sair", QStringLiteral("&Sair"));
    Bbtn_registra = BotaoDaTela(pagina0, "Bbtn_registra", QStringLiteral("&Registra"));
    BBtn_naoregistra = BotaoDaTela(pagina0, "BBtn_naoregistra", QStringLiteral("&Não Registra"));
    BBtn_cancelaUlt = BotaoDaTela(pagina0, "BBtn_cancelaUlt", QStringLiteral("Cancela &Itens"));
    for (QPushButton* b : {Bbtn_registra, BBtn_naoregistra, BBtn_cancelaUlt})
        b->setEnabled(false);
    Edit_Produto = new vcl::TwwDBLookupCombo(pagina0);
    Edit_Produto->setObjectName(QStringLiteral("Edit_Produto"));
    Edit_Produto->setToolTip(QStringLiteral("Acessa Tabela de Produtos"));
    Edit_Produto->setStatusTip(QStringLiteral("F2 - Busca Automática"));
    Edit_Produto->SetLookupTable(wwtbl_produto);
    Edit_Produto->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Produto->SetSelected({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("REFERENCIA"),
                               QStringLiteral("MESES_GRNT\t\tGar/Tam"), QStringLiteral("PRECO_VEND"),
                               QStringLiteral("SALDO_ATU")});
    // Esc leaves the typed text as it was; only a chosen product fills the field.
    Edit_Produto->OnCloseUp = [this](bool escolhido) {
        if (escolhido) Edit_ProdutoCloseUp();
    };
    EditVlr = edit(pagina0, "EditVlr");
    Edit1 = edit(pagina0, "Edit1");
    DBEdit_vlrunitario = CampoDaTela(pagina0, "DBEdit_vlrunitario", wwsrc_venditem, "VL_UNITARIO");
    DBEdit_vlrunitario->hide();
    LigadoEnquantoVisivel(DBEdit_vlrunitario, DBEdit_vlrunitario, wwsrc_venditem);
    DBText_produto = new vcl::TDBText(pagina0);
    DBText_produto->setObjectName(QStringLiteral("DBText_produto"));
    DBText_produto->SetDataSource(src_produto);
    DBText_produto->SetDataField(QStringLiteral("NOME"));
    DBText_produto1 = new vcl::TDBText(pagina0);
    DBText_produto1->setObjectName(QStringLiteral("DBText_produto1"));
    DBText_produto1->SetDataField(QStringLiteral("NOME"));
    // Shown and hidden on every item: each in a box that keeps its room, so the screen is not laid out
    // again each time. The second label follows the first from its box.
    auto* caixaProduto = new CaixaDoNome(DBText_produto, pagina0);
    auto* caixaProduto1 = new CaixaDoNomeRepetido(DBText_produto1, DBText_produto, src_produto, pagina0);
    wwDBGrid1 = GradeItensCupom(pagina0, wwsrc_venditem);
    DBEdit_total = CampoDaTela(pagina0, "DBEdit_total", wwsrc_vendas, "TOT_NOTA");
    MostraTotalDoCupom(DBEdit_total);
    // Laid out again on every item, and the numbers they hold need no shaping: digits, commas and points
    // are drawn the same without it, at a fraction of the cost. The product's field, laid out again on every
    // key a scanner sends, starts so too, for a code of digits; a name typed there for a search, or a code
    // with letters, gets the shaping back (its kerning) for as long as it holds one.
    for (QWidget* campo : std::initializer_list<QWidget*>{EditVlr, Edit1, DBEdit_total, Edit_Produto}) {
        QFont fonte = campo->font();
        fonte.setStyleStrategy(QFont::PreferNoShaping);
        campo->setFont(fonte);
    }
    connect(Edit_Produto, &QLineEdit::textChanged, this,
            [this](const QString& texto) { formaDoTextoDoProduto(Edit_Produto, texto); });
    Automatico = new QCheckBox(QStringLiteral("  Registro Automático "), pagina0);
    Automatico->setObjectName(QStringLiteral("Automatico"));
    Automatico->setFocusPolicy(Qt::NoFocus);
    Button1 = BotaoDaTela(pagina0, "Button1", QStringLiteral("&P"));
    Button1->setFocusPolicy(Qt::NoFocus);
    Button2 = BotaoDaTela(pagina0, "Button2", QStringLiteral("Abre Cupom"));
    Button2->hide();
    btnota = BotaoDaTela(pagina0, "btnota", QStringLiteral("Nota"));
    btnota->hide();
    CBEscolha = new QComboBox(pagina0);
    CBEscolha->setObjectName(QStringLiteral("CBEscolha"));
    CBEscolha->addItems({QStringLiteral("Nota Fiscal"), QStringLiteral("Bloqueto")});
    // Empty until chosen: it says what it chooses.
    CBEscolha->setPlaceholderText(QStringLiteral("Nota Fiscal ou Bloqueto"));
    CBEscolha->setToolTip(QStringLiteral("O que o botão Nota emite de um cupom: Nota Fiscal ou Bloqueto"));
    CBEscolha->hide();
    PImagem = new QFrame(pagina0);
    PImagem->setObjectName(QStringLiteral("PImagem"));
    PLogo = new QFrame(pagina0);
    PLogo->setObjectName(QStringLiteral("PLogo"));
    PAviso = new QFrame(this);
    PAviso->setObjectName(QStringLiteral("PAviso"));
    auto* aviso = new QVBoxLayout(PAviso);
    aviso->addWidget(new QLabel(QStringLiteral("Problemas ao Carregar as Alíquotas"), PAviso));
    PAviso->hide();
    BitBtn1 = BotaoDaTela(this, "BitBtn1", QStringLiteral("&Sair"));
    BitBtn1->hide();
    SpeedButton3 = BotaoDaTela(pagina0, "SpeedButton3", QStringLiteral("Carne"));
    SpeedButton3->setToolTip(QStringLiteral("Emite Carnê"));
    SpeedButton3->hide();
    SpeedButton8 = BotaoDaTela(pagina0, "SpeedButton8", QStringLiteral("TEF"));
    SpeedButton8->setToolTip(QStringLiteral("TEF - Pagamento"));
    SpeedButton8->hide();

    // Hidden helpers of the printouts.
    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    PrintFast1->PrinterName = printers::pfEpson9pinos;
    PrintFast1->QtLines = 60;
    PrintFast1->PageWidth = 80;
    Label24 = new QLabel(this);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->hide();
    ValorPorExtenso1 = new core::TValorPorExtenso(this);
    ValorPorExtenso1->setObjectName(QStringLiteral("ValorPorExtenso1"));
    ValorPorExtenso1->SetMoedaNoSingular(QStringLiteral("REAL"));
    ValorPorExtenso1->SetMoedaNoPlural(QStringLiteral("REAIS"));
    ValorPorExtenso1->SetTipoDoTexto(core::ttMaiuscula);
    ValorPorExtenso1->SetLabelAssociado(Label24);
    Carne = new QTextEdit(this);
    Carne->setObjectName(QStringLiteral("Carne"));
    Carne->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    for (auto [painel, lista, nome, nomeLista] : {std::tuple{&PTEF, &ListBox1, "PTEF", "ListBox1"},
                                                  std::tuple{&PTEF2, &ListBox2, "PTEF2", "ListBox2"}}) {
        *painel = new QFrame(this);
        (*painel)->setObjectName(QLatin1String(nome));
        auto* lay = new QVBoxLayout(*painel);
        lay->addWidget(new QLabel(QStringLiteral("Imprimindo Comprovante TEF"), *painel));
        *lista = new QListWidget(*painel);
        (*lista)->setObjectName(QLatin1String(nomeLista));
        lay->addWidget(*lista);
        (*painel)->hide();
    }
    PMens = new QFrame(this);
    PMens->setObjectName(QStringLiteral("PMens"));
    {
        auto* lay = new QVBoxLayout(PMens);
        QLabel** rotulos[] = {&LMens1, &LMens2, &LMens3, &LMens4};
        for (int i = 0; i < 4; ++i) {
            *rotulos[i] = new QLabel(PMens);
            (*rotulos[i])->setObjectName(QStringLiteral("LMens%1").arg(i + 1));
            lay->addWidget(*rotulos[i]);
        }
        BtnMensOK = BotaoDaTela(PMens, "BtnMensOK", QStringLiteral("OK"));
        lay->addWidget(BtnMensOK);
        connect(BtnMensOK, &QPushButton::clicked, PMens, &QWidget::hide);
    }
    PMens->hide();

    auto* topo = new QHBoxLayout;
    m_linhaTopo = topo;
    topo->addWidget(lbl_cupom);
    topo->addStretch();
    topo->addWidget(Bbtn_abrir);
    topo->addWidget(Bbtn_cancelacupom);
    topo->addWidget(bbtn_sair);
    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Produto"), pagina0), 0, 0);
    campos->addWidget(Edit_Produto, 1, 0);
    campos->addWidget(Button1, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Vlr. Unitário"), pagina0), 0, 2);
    campos->addWidget(EditVlr, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Quantidade"), pagina0), 0, 3);
    campos->addWidget(Edit1, 1, 3);
    campos->addWidget(caixaProduto, 2, 0, 1, 4);
    campos->addWidget(caixaProduto1, 3, 0, 1, 4);
    // Both labels carry the product's name: the cashier reads it once.
    caixaProduto1->hide();
    auto* acoes = new QHBoxLayout;
    m_linhaAcoes = acoes;
    acoes->addWidget(Bbtn_registra);
    acoes->addWidget(BBtn_naoregistra);
    acoes->addWidget(BBtn_cancelaUlt);
    acoes->addWidget(Automatico);
    acoes->addStretch();
    acoes->addWidget(btnota);
    acoes->addWidget(CBEscolha);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total"), pagina0));
    total->addWidget(DBEdit_total);
    auto* p0 = new QVBoxLayout(pagina0);
    p0->addLayout(topo);
    p0->addLayout(campos);
    p0->addLayout(acoes);
    p0->addWidget(wwDBGrid1, 1);
    p0->addLayout(total);
    p0->addWidget(DBEdit_vlrunitario);
    PImagem->hide();
    PLogo->hide();

    // Page 1: the closing page's fields.
    DBEdit_DescPerc = CampoDaTela(pagina1, "DBEdit_DescPerc", wwsrc_vendas, "PERC_DESC");
    DBEdit_DescVlr = CampoDaTela(pagina1, "DBEdit_DescVlr", wwsrc_vendas, "VL_DESC");
    DBEdit_AcrPerc = CampoDaTela(pagina1, "DBEdit_AcrPerc", wwsrc_vendas, "PERC_ACRE");
    DBEdit_AcrVlr = CampoDaTela(pagina1, "DBEdit_AcrVlr", wwsrc_vendas, "VLR_ACRE");
    DBEdit6 = CampoDaTela(pagina1, "DBEdit6", wwsrc_vendas, "TOT_NOTA");
    MostraTotalDoCupom(DBEdit6);
    LigadoEnquantoVisivel(DBEdit6, pagina1, wwsrc_vendas);
    DBEdit_vlrPago = CampoDaTela(pagina1, "DBEdit_vlrPago", wwsrc_vendas, "VLR_PAGO");
    DBEdit_troco = CampoDaTela(pagina1, "DBEdit_troco", wwsrc_vendas, "TROCO");
    DBEdit_troco->setEnabled(false);
    // Amounts read as amounts: right-aligned, and those the screen works out (the discount of a percent,
    // the change) in dark text while disabled.
    for (QLineEdit* e : {static_cast<QLineEdit*>(DBEdit_DescPerc), static_cast<QLineEdit*>(DBEdit_DescVlr),
                         static_cast<QLineEdit*>(DBEdit_AcrPerc), static_cast<QLineEdit*>(DBEdit_AcrVlr),
                         static_cast<QLineEdit*>(DBEdit_vlrPago), static_cast<QLineEdit*>(DBEdit_troco)}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = e->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        e->setPalette(p);
    }
    auto combo = [pagina1, this](const char* nome, const char* campo) {
        auto* c = new vcl::TwwDBLookupCombo(pagina1);
        c->setObjectName(QLatin1String(nome));
        c->SetDataSource(wwsrc_vendas);
        c->SetDataField(QLatin1String(campo));
        return c;
    };
    wwDBLCD_vendedor = combo("wwDBLCD_vendedor", "VENDEDOR");
    wwDBLCD_formapagto = combo("wwDBLCD_formapagto", "FPAGTO");
    TipoPagamento = combo("TipoPagamento", "TPAGTO");
    Cliente1 = edit(pagina1, "Cliente1");
    Cliente1->setMaxLength(6);
    BitBtn2 = BotaoDaTela(pagina1, "BitBtn2", QStringLiteral("F2"));
    LabelCliente = new QLabel(pagina1);
    LabelCliente->setObjectName(QStringLiteral("LabelCliente"));
    DBText1 = new vcl::TDBText(pagina1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(wwsrc_vendas);
    DBText1->SetDataField(QStringLiteral("NOME_CLI"));
    Label20 = new QLabel(QStringLiteral("&Cliente:"), pagina1);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setToolTip(QStringLiteral("Observações do Cliente"));
    Label20->setBuddy(Cliente1);
    BBtn_geraparc = BotaoDaTela(pagina1, "BBtn_geraparc", QStringLiteral("Alterar &Parcelas"));
    BBtn_fechar2 = BotaoDaTela(pagina1, "BBtn_fechar2", QStringLiteral("&Finalizar Cupom"));
    SpeedButton6 = BotaoDaTela(pagina1, "SpeedButton6", QStringLiteral("Tela Anterior"));
    SpeedButton6->setToolTip(QStringLiteral("Retorna a Tela Anterior - Itens"));
    SpeedButton5 = BotaoDaTela(pagina1, "SpeedButton5", QStringLiteral("Veículo"));
    SpeedButton5->hide(); // no control of this layout shows the vehicle panel
    SpeedButton14 = BotaoDaTela(pagina1, "SpeedButton14", QStringLiteral("Cheques"));
    DBText_vend = new vcl::TDBText(pagina1);
    DBText_vend->setObjectName(QStringLiteral("DBText_vend"));
    DBText_fpagto = new vcl::TDBText(pagina1);
    DBText_fpagto->setObjectName(QStringLiteral("DBText_fpagto"));
    wwDBGrid2 = new vcl::TwwDBGrid(pagina1);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    ValorParcela = new QLineEdit;
    ValorParcela->setObjectName(QStringLiteral("ValorParcela"));
    ValorParcela->hide();
    {
        vcl::GridColumn valor(QStringLiteral("VALOR"), QStringLiteral("Valor"), 12,
                              QStringLiteral("###,##0.00"));
        valor.Editor = vcl::GridEditor::Control;
        valor.Control = ValorParcela;
        std::vector<vcl::GridColumn> colunas{{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 9},
                                       {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 10},
                                       valor,
                                       {QStringLiteral("COD_PARC"), QStringLiteral("Pzo."), 4}};
        if (m_opcoes.tipoPagamento)
            colunas.push_back({QStringLiteral("HIST_BANCO"), QStringLiteral("Tipo de Pagamento"), 50});
        wwDBGrid2->SetColumns(colunas);
    }
    PopupMenu1 = new QMenu(wwDBGrid2);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PVeiculo = new QFrame(pagina1);
    PVeiculo->setObjectName(QStringLiteral("PVeiculo"));
    Placa = new vcl::TMaskEdit(PVeiculo);
    Placa->setObjectName(QStringLiteral("Placa"));
    Placa->SetEditMask(QStringLiteral("AAA-9999;1; "));
    Veiculo = edit(PVeiculo, "Veiculo");
    Veiculo->setMaxLength(18);
    {
        auto* lay = new QHBoxLayout(PVeiculo);
        lay->addWidget(new QLabel(QStringLiteral("Placa"), PVeiculo));
        lay->addWidget(Placa);
        lay->addWidget(new QLabel(QStringLiteral("Veículo"), PVeiculo));
        lay->addWidget(Veiculo);
    }
    PVeiculo->hide();
    auto* p1 = new QGridLayout(pagina1);
    p1->addWidget(wwDBGrid2, 0, 0, 1, 4);
    auto* parcelas = new QHBoxLayout;
    parcelas->addWidget(BBtn_geraparc);
    if (m_opcoes.tipoPagamento) {
        parcelas->addWidget(new QLabel(QStringLiteral("Tipo de Pagamento"), pagina1));
        parcelas->addWidget(TipoPagamento, 1);
    } else {
        TipoPagamento->hide();
        SpeedButton14->hide();
        parcelas->addStretch(1);
    }
    p1->addLayout(parcelas, 1, 0, 1, 4);
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Desconto %", DBEdit_DescPerc},
        {"Desconto R$", DBEdit_DescVlr},
        {"Acréscimo %", DBEdit_AcrPerc},
        {"Acréscimo R$", DBEdit_AcrVlr},
        {"Valor Pago", DBEdit_vlrPago},
        {"Troco", DBEdit_troco},
        {nullptr, Cliente1},
        {"Vendedor", wwDBLCD_vendedor},
        {"Forma de Pagamento", wwDBLCD_formapagto},
        {"Total", DBEdit6},
    };
    int l = 2;
    for (const auto& [rotulo, w] : linhas) {
        if (rotulo)
            p1->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina1), l, 0);
        else
            p1->addWidget(Label20, l, 0);
        p1->addWidget(w, l, 1);
        ++l;
    }
    p1->addWidget(BitBtn2, 8, 2);
    p1->addWidget(LabelCliente, 8, 3);
    p1->addWidget(DBText1, 7, 2, 1, 2);
    // The customer's name shows once, beside the customer's code; clicking it there picks another customer.
    DBText1->hide();
    p1->addWidget(DBText_vend, 9, 2, 1, 2);
    p1->addWidget(DBText_fpagto, 10, 2, 1, 2);
    auto* fim = new QHBoxLayout;
    fim->addWidget(BBtn_fechar2);
    fim->addWidget(SpeedButton14);
    fim->addWidget(SpeedButton5);
    fim->addWidget(SpeedButton6);
    p1->addLayout(fim, l, 0, 1, 4);
    p1->addWidget(PVeiculo, l + 1, 0, 1, 4);
    // The installments take a few rows (a cash sale has none); the fields keep the width of what they
    // hold, the names beside them the rest.
    wwDBGrid2->setMaximumHeight(wwDBGrid2->verticalHeader()->defaultSectionSize() * 7 +
                                wwDBGrid2->horizontalHeader()->sizeHint().height() +
                                2 * wwDBGrid2->frameWidth());
    p1->setRowStretch(l + 2, 1);
    p1->setColumnStretch(3, 1);

    Bar = new QStatusBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setSizeGripEnabled(false);
    Precos1 = new QMenu(QStringLiteral("Precos"), this);
    Precos1->setObjectName(QStringLiteral("Precos1"));
    // Their keys (Ctrl+F1..F3) reach them through FormKeyDown: the menu itself is never shown.
    for (auto [nome, texto, tecla, clique] :
         {std::tuple{"N011", "01", Qt::Key_F1, &TVenda_balcao::N011Click},
          std::tuple{"N021", "02", Qt::Key_F2, &TVenda_balcao::N021Click},
          std::tuple{"N031", "03", Qt::Key_F3, &TVenda_balcao::N031Click}}) {
        QAction* item =
            Precos1->addAction(QLatin1String(texto), this, [this, metodo = clique] { (this->*metodo)(); });
        item->setObjectName(QLatin1String(nome));
        item->setShortcut(QKeySequence(Qt::CTRL | tecla));
        item->setShortcutContext(Qt::WidgetShortcut);
    }

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(DBText2);
    tudo->addWidget(PAviso);
    tudo->addWidget(caderno_balcao, 1);
    tudo->addWidget(BitBtn1);
    tudo->addWidget(Bar);

    // Connections.
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { bbtn_sairClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { bbtn_sairClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Bbtn_abrir, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Bbtn_registra, &QPushButton::clicked, this, [this] { Bbtn_registraClick(); });
    connect(BBtn_naoregistra, &QPushButton::clicked, this, [this] { BBtn_naoregistraClick(); });
    connect(BBtn_cancelaUlt, &QPushButton::clicked, this, [this] { BBtn_cancelaUltClick(); });
    connect(Bbtn_cancelacupom, &QPushButton::clicked, this, [this] { Bbtn_cancelacupomClick(); });
    connect(BBtn_fechar2, &QPushButton::clicked, this, [this] { BBtn_fechar2Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Automatico, &QCheckBox::clicked, this, [this] { AutomaticoExit(); });

    auto* teclasProduto = new TeclasDoCampoProduto(this);
    Edit_Produto->installEventFilter(teclasProduto);
    Edit_Produto->Grid()->installEventFilter(teclasProduto);
    OnEnter(Edit_Produto, [this] { Edit_ProdutoEnter(); });
    OnKeyPress(Edit_Produto, [this](QChar& k) { Edit_ProdutoKeyPress(k); });
    OnKeyDown(Edit_Produto, [this](int& k, Qt::KeyboardModifiers) { Edit_ProdutoKeyDown(k); });
    OnExit(Edit_Produto, [this] { Edit_ProdutoExit(); });
    OnEnter(EditVlr, [this] { EditVlrEnter(); });
    OnKeyPress(EditVlr, [this](QChar& k) { EditVlrKeyPress(k); });
    OnKeyDown(EditVlr, [this](int& k, Qt::KeyboardModifiers) { EditVlrKeyDown(k); });
    OnExit(EditVlr, [this] { EditVlrExit(); });
    SetDecimalComma(EditVlr, true);
    OnEnter(Edit1, [this] { Edit1Enter(); });
    OnKeyPress(Edit1, [this](QChar& k) { Edit1KeyPress(k); });
    OnExit(Edit1, [this] { Edit1Exit(); });
    SetDecimalComma(Edit1, true);
    OnEnter(Cliente1, [this] { Cliente1Enter(); });
    OnExit(Cliente1, [this] { Cliente1Exit(); });
    OnKeyDown(Cliente1, [this](int& k, Qt::KeyboardModifiers) { Cliente1KeyDown(k); });
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_DescPerc, DBEdit_DescVlr, DBEdit_AcrPerc,
                                                      DBEdit_AcrVlr, DBEdit_vlrPago})
        SetDecimalComma(w, true);
    const std::pair<QWidget*, QString> dicas[] = {
        {Bbtn_registra, QStringLiteral("Imprime o Item no Cupom.")},
        {BBtn_naoregistra, QStringLiteral("Não Imprime o Item no Cupom.")},
        {BBtn_cancelaUlt, QStringLiteral("Cancela Itens Aleatóriamente.")},
        {Bbtn_cancelacupom, QStringLiteral("Cancela o Último Cupom Fiscal Impresso.")},
        {BBtn_geraparc, QStringLiteral("Altera o Vencimento e os Valores das Formas de Pagamento.")},
        {BBtn_fechar2, QStringLiteral("Finaliza o Cupom atual.")},
    };
    for (const auto& [w, texto] : dicas)
        OnEnter(w, [this, t = texto] { Bar->showMessage(t); });
    setTabOrder(Edit_Produto, EditVlr);
    setTabOrder(EditVlr, Edit1);
    setTabOrder(Edit1, Bbtn_registra);

    iniciaFechamento();
    iniciaDialogo();
    iniciaCarne();
    iniciaArquivos();
    iniciaTEF();
    iniciaComandos();
}

TVenda_balcao::~TVenda_balcao() = default;

// ---------------------------------------------------------------- settings

bde::Table& TVenda_balcao::param() const {
    return *core::T_Inicial->wwtbl_parametros;
}

bde::Table& TVenda_balcao::ajusteSist() const {
    return *core::T_Inicial->T_AjusteSist;
}

// Asked several times an item: the field is found by its name as written, without making a text of it.
QString TVenda_balcao::parametro(const char* campo) const {
    bde::Table& p = param();
    if (!p.Active()) p.Open();
    return p.FieldByName(campo).AsString();
}

bool TVenda_balcao::ajusteLigado(const char* campo) const {
    bde::Table& a = ajusteSist();
    if (!a.Active()) a.Open();
    return !a.IsEmpty() && a.FieldByName(campo).AsBoolean();
}

QString TVenda_balcao::impressora() const {
    return parametro("IMPRESSORA");
}

bool TVenda_balcao::velmonti() const {
    return m_opcoes.perfisDeFirma && parametro("RAZAO_SOCIAL").startsWith(QLatin1String("VELMONTI"));
}

// ---------------------------------------------------------------- set-up

void TVenda_balcao::FormCreate() {
    core::TT_Inicial& f = *core::T_Inicial;
    f.SelecaoConfirmada = false;
    f.VendaAVista = false;
    RedeTEF = 1;
    if (!f.wwtbl_produto->Active()) f.wwtbl_produto->Open();
    bde::Table& tp = *f.TPagto;
    if (!tp.Active()) tp.Open();
    if (tp.Lookup(QStringLiteral("Tipo"), {QStringLiteral("TEF")}, QStringLiteral("Tipo")).isNull()) {
        tp.Append();
        tp.FieldByName(QStringLiteral("Codigo")).SetAsInteger(99);
        tp.FieldByName(QStringLiteral("Tipo")).SetAsString(QStringLiteral("TEF"));
        tp.Post();
    }
}

void TVenda_balcao::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    SemTotalizar = false;
    EditVlr->setEnabled(false);
    Edit1->setEnabled(false);
    // The cashier works on this screen all day: it takes the whole area, total included.
    SetWindowState(f.PedidoParaCupom ? vcl::wsMinimized : vcl::wsMaximized);
    ContaItens = 0;
    LimpaGravacoesInterrompidas();
    if (m_opcoes.atualizaAoMostrar) Atualiza();

    wwsrc_parametros->SetDataSet(f.wwtbl_parametros);
    for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_Fpagto, f.wwTbl_MovCaixa,
                          f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_forn})
        core::AbreUso(t);
    for (bde::Table* t :
         {wwtbl_produto, Tbl_trib, wwtbl_vendas, wwtbl_venditem, wwtbl_ctasreceber, wwtbl_parcreceb})
        if (!t->Active()) t->Open();
    for (const char* campo : {"TOT_NOTA", "VL_DESC", "VLR_ACRE", "VLR_PAGO", "TROCO"})
        wwtbl_vendas->FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral("###,##0.00");
    wwtbl_venditem->FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = QStringLiteral("###,##0.000");
    wwtbl_venditem->FieldByName(QStringLiteral("VL_UNITARIO")).DisplayFormat = QStringLiteral("###,##0.00");
    wwtbl_venditem->FieldByName(QStringLiteral("VL_TOTAL")).DisplayFormat = QStringLiteral("###,##0.00");

    f.PegaTImpFisc();
    Aliquotas = {};
    InformaLojaAImpressora(param(), arredondaComoALoja());
    const bool pronta = preparaImpressora();

    if (velmonti())
        wwDBGrid1->SetColumnDisplayFormat(QStringLiteral("VL_UNITARIO"), QStringLiteral("###,##0.000"));

    if (pronta) {
        Bbtn_abrir->setEnabled(true);
        Bbtn_cancelacupom->setEnabled(true);
        Bbtn_abrir->setFocus();
        PAviso->hide();
        BitBtn1->hide();
        caderno_balcao->setEnabled(true);
        ErroAliquotas = false;
        if (m_opcoes.cartao) {
            RetomaVinculadoTEF();
            if (MarcadorSistema(QStringLiteral("TEF.qv"))) VerificaTEF_Pendente();
        }
        if (m_opcoes.liberaCancelamento && core::UsuarioCadastrado(QStringLiteral("CANCELA")))
            Bbtn_cancelacupom->setEnabled(false);
    } else {
        ErroAliquotas = true;
        // Once the show is over: a screen that cannot sell goes.
        if (m_opcoes.fechaSemAliquotas) QTimer::singleShot(0, this, [this] { Close(); });
        Bbtn_abrir->setEnabled(false);
        Bbtn_cancelacupom->setEnabled(false);
        bbtn_sair->setFocus();
        PAviso->show();
        BitBtn1->show();
        caderno_balcao->setEnabled(false);
    }
    abreFiltroCaixa(true);
    f.TelaChamadora = QStringLiteral("CUPOM");

    if (!ErroAliquotas) {
        btnota->show();
        CBEscolha->show();
        trocaPagina(0);
        Automatico->setChecked(param().FieldByName(QStringLiteral("REGISTRO")).AsBoolean());
        DBText_produto->hide();
        wwtbl_vendas->Last();
        // The last sale stays current for the commands that reach it, but its items and total are not the
        // next customer's: the screen shows them from the next coupon on.
        mostraVenda(false);
        if (Bbtn_abrir->isEnabled()) {
            Bbtn_abrir->setFocus();
            Bbtn_abrir->setStyleSheet(kBotaoMarrom);
        }
        RetomaFechamentoPendente();
        RetomaCupomInterrompido();
    }
}

bool TVenda_balcao::arredondaComoALoja() const {
    return m_opcoes.totalPelaBalanca && BalancaArredonda(parametro("BALANCA"));
}

bool TVenda_balcao::preparaImpressora() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    // No model chosen, or one this system has no driver for: one message for the screen (shown again, as
    // when the main window maximizes it, it says nothing more), and no rates to read.
    if (m_impressoraSemDriver == impressora()) return false;
    if (AvisaSemImpressoraFiscal(impressora()) || AvisaImpressoraSemDriver(impressora())) {
        m_impressoraSemDriver = impressora();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AbrePortaImpressora(prg, impressora(), param().FieldByName(QStringLiteral("IF_PORTA")).AsInteger());
    prg.LeAliquotas(Aliquotas);
    QApplication::restoreOverrideCursor();
    if (prg.Executed()) return true;
    vcl::MessageDlg(QStringLiteral("Problemas ao Carregar Alíquotas"), vcl::mtWarning, vcl::mbOK);
    return false;
}

void TVenda_balcao::liberaImpressora() {
    FechaPortaImpressora(*core::T_Inicial->PrgFisc1, impressora(),
                         param().FieldByName(QStringLiteral("IF_PORTA")).AsInteger());
}

bool TVenda_balcao::impressoraPronta() const {
    return core::T_Inicial->PrgFisc1->Executed();
}

LeituraImpressora& TVenda_balcao::leituraImpressora() {
    if (!m_leituraPrgFisc) m_leituraPrgFisc = std::make_unique<LeituraPrgFisc>(*core::T_Inicial->PrgFisc1);
    return *m_leituraPrgFisc;
}

bool TVenda_balcao::FormCloseQuery() {
    if (!CupomAberto) return true;
    return vcl::MessageDlg(lbl_cupom->text() +
                               QStringLiteral(" está aberto. Sair assim mesmo? A venda continua quando esta "
                                              "tela for aberta de novo."),
                           vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes;
}

void TVenda_balcao::RetomaCupomInterrompido() {
    using Acao = CupomInterrompido::Acao;
    const CupomInterrompido r =
        AchaCupomInterrompido(leituraImpressora(), m_opcoes.marcaCupom, *wwtbl_vendas, impressora());
    switch (r.acao) {
    case Acao::Nenhuma:
        return;
    case Acao::Danificada:
        AvisaMarcaDanificada(m_opcoes.marcaCupom);
        return;
    case Acao::NovoCabecalho:
        if (!gravaCabecalhoCupom(r.nota)) return;
        continuaCupom(m_controleAberto, r.nota);
        break;
    case Acao::Continua:
        continuaCupom(r.controle, r.nota);
        break;
    case Acao::Cancela:
        // The printer went on to other documents (a reduction Z cancels an open coupon): the sale is
        // cancelled as the coupon was.
        if (estornaVenda(r.controle)) {
            ApagaMarca(m_opcoes.marcaCupom);
            if (m_opcoes.arquivosSempre || ajusteLigado("Estoque")) GeraECF();
            AvisaVendaCanceladaNaRetomada(r.nota);
        }
        wwtbl_vendas->Last();
        return;
    }
    Bar->showMessage(NumeroCupomTexto(r.nota) + QStringLiteral(" retomado: a venda continua."));
}

void TVenda_balcao::mostraVenda(bool sim) {
    wwDBGrid1->SetDataSource(sim ? wwsrc_venditem : nullptr);
    DBEdit_total->SetDataSource(sim ? wwsrc_vendas : nullptr);
}

void TVenda_balcao::continuaCupom(int controle, const QString& nota) {
    mostraVenda(true);
    bde::Table& v = *wwtbl_vendas;
    if (v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle)
        v.Locate(QStringLiteral("CONTROLE"), {controle});
    lbl_cupom->setText(NumeroCupomTexto(nota));
    m_controleAberto = controle;
    MarcaCupomAberto(m_opcoes.marcaCupom, controle, nota);
    if (const int seq = ConfereItemInterrompido(*wwtbl_venditem, controle)) {
        ItemCancelar = QString::number(seq);
        Exclui_aleatorio(false);
    }
    ContaItens = 0;
    bde::Table& it = *wwtbl_venditem;
    for (it.First(); !it.Eof(); it.Next())
        ContaItens = std::max(ContaItens, it.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger());
    // What the closing page had taken before the stop: the customer, and the installments generated for
    // the payment form the header keeps, which go on as they are.
    const QString cliente = v.FieldByName(QStringLiteral("COD_CLIENTE")).AsString().trimmed();
    Cliente1->setText(cliente);
    LabelCliente->setText(v.FieldByName(QStringLiteral("NOME_CLI")).AsString());
    CodigoCliente = cliente;
    const QString forma = v.FieldByName(QStringLiteral("FPAGTO")).AsString().trimmed();
    if (!forma.isEmpty() && !wwtbl_ctasreceber->IsEmpty()) m_formaGerada = {controle, forma};
    // The opening's state, then the one after an item when the coupon has items.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_Produto), static_cast<QWidget*>(EditVlr), static_cast<QWidget*>(Edit1)})
        w->setEnabled(true);
    comp_aposabrir();
    if (ContaItens > 0) comp_aposregistra();
    Bbtn_abrir->setEnabled(false);
    focaProduto();
}

void TVenda_balcao::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
    core::TT_Inicial& f = *core::T_Inicial;
    abreFiltroCaixa(false);
    for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_Fpagto, f.wwTbl_MovCaixa,
                          f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_forn})
        core::FechaUso(t);
    liberaImpressora();
}

void TVenda_balcao::abreFiltroCaixa(bool ligar) {
    if (!m_opcoes.filtroCaixa) return;
    bde::Table& caixa = *core::T_Inicial->wwTbl_MovCaixa;
    if (!ligar) {
        if (m_filtroCaixa) caixa.SetFiltered(false);
        m_filtroCaixa = false;
        return;
    }
    QFile arquivo(arquivoFiltroCaixa());
    if (!arquivo.open(QIODevice::ReadOnly)) return;
    const QString linha = QString::fromLatin1(arquivo.readLine()).trimmed();
    bool ok = false;
    const QDate dia = rtl::StrToDate(linha, &ok);
    // A first line that is no date leaves the cash movements unfiltered.
    if (!ok || !dia.isValid()) return;
    if (!caixa.Active()) caixa.Open();
    caixa.SetFiltered(false);
    caixa.SetFilter(QStringLiteral("DATAMOV>='%1'").arg(rtl::DateToStr(dia)));
    caixa.SetFiltered(true);
    m_filtroCaixa = true;
}

void TVenda_balcao::caderno_balcaoChange(int, bool& permite) {
    permite = !TrocaPaginaBloqueada;
}

void TVenda_balcao::trocaPagina(int pagina) {
    TrocaPaginaBloqueada = false;
    caderno_balcao->SetActivePage(pagina);
    TrocaPaginaBloqueada = true;
    m_paginaAtual = pagina;
}

void TVenda_balcao::bbtn_sairClick() {
    Close();
}

void TVenda_balcao::Button1Click() {
    focaProduto();
}

void TVenda_balcao::Timer1Timer() {
    core::TT_Inicial& f = *core::T_Inicial;
    // The header is read again only while none of its detail rows is being typed: moving the header
    // would take the pending item with it.
    const bool detalhesParados = std::ranges::all_of(
        std::initializer_list<bde::Table*>{wwtbl_venditem, wwtbl_ctasreceber, wwtbl_parcreceb},
        [](bde::Table* t) { return !t->Active() || t->State() == bde::DataSetState::Browse; });
    if (detalhesParados && wwtbl_vendas->Active() && wwtbl_vendas->State() == bde::DataSetState::Browse)
        wwtbl_vendas->Refresh();
    for (bde::Table* t :
         {wwtbl_venditem, wwtbl_MvtoProd, wwtbl_precotbl, Tbl_trib, wwtbl_ctasreceber, wwtbl_parcreceb,
          T_Prazos, wwtbl_tblpreco, f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_Fpagto, f.wwTbl_MovCaixa,
          f.wwtbl_parametros, f.wwtbl_produto, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_forn})
        // A row being typed stays as it is; a table the screen has not opened is left closed.
        if (t && t->Active() && t->State() == bde::DataSetState::Browse) t->Refresh();
}

namespace {
// The whole text selected as selectAll leaves it (cursor at the end), without laying the text out again:
// nothing to do on an empty field or one already wholly selected.
void selecionaTextoTodo(QLineEdit* campo) {
    const int n = int(campo->text().size());
    if (n == 0 ||
        (campo->selectionStart() == 0 && campo->selectionLength() == n && campo->cursorPosition() == n))
        return;
    campo->setSelection(0, n);
}

// A field emptied only when it holds something: emptying lays the text out again. Set empty, not cleared:
// a clear selects the whole text first (its own round of selection notices) and keeps it for an undo, where
// the field's next text replaces it anyway.
void esvaziaCampo(QLineEdit* campo) {
    if (!campo->text().isEmpty()) campo->setText(QString());
}

// Shown or hidden only when it is not already: showing asks the platform how windows open, every time.
void mostra(QWidget* w, bool sim) {
    if (w->isHidden() != sim) return;
    if (sim)
        w->show();
    else
        w->hide();
}
} // namespace

void TVenda_balcao::amarelo(QWidget* w, bool entrou) {
    // The focus crosses several fields within one keystroke (a scanned item passes the price and the
    // quantity at once), and only each field's last colour is ever drawn: the colours are set once the
    // keystroke's handlers are done, before the window is painted again, and only where they changed.
    for (auto& [campo, estado] : m_amareloPendente)
        if (campo == w) {
            estado = entrou;
            return;
        }
    m_amareloPendente.emplace_back(w, entrou);
    noProximoTurno();
}

void TVenda_balcao::noProximoTurno() {
    if (std::exchange(m_turnoPedido, true)) return;
    QMetaObject::invokeMethod(this, [this] { fimDoTurno(); }, Qt::QueuedConnection);
}

void TVenda_balcao::fimDoTurno() {
    m_turnoPedido = false;
    m_produtoRecemLido = false;
    aplicaAmarelo();
}

void TVenda_balcao::aplicaAmarelo() {
    // The palette, not a style sheet: a new style sheet lays the whole screen out again (and the item
    // grid reads its rows again) on every field the cashier passes.
    const std::array<QColor, 2> cores{QColor(0xFF, 0xFF, 0xEA), m_opcoes.corEntrada};
    std::vector<std::pair<QWidget*, bool>> pendentes;
    pendentes.swap(m_amareloPendente);
    for (const auto& [w, entrou] : pendentes) {
        if (w->palette().color(QPalette::Base) == cores[entrou]) continue;
        // The field's two palettes, which differ only in Base, are made at its first change and then
        // swapped.
        auto it = m_paletasAmarelo.find(w);
        if (it == m_paletasAmarelo.end()) {
            std::array<QPalette, 2> paletas{w->palette(), w->palette()};
            // A disabled field (an amount the screen works out) keeps the disabled look, not the yellow.
            for (int i : {0, 1})
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
                    paletas[i].setColor(g, QPalette::Base, cores[i]);
            it = m_paletasAmarelo.emplace(w, std::move(paletas)).first;
        }
        w->setPalette(it->second[entrou]);
    }
    // The list keeps its room for the next turn's fields rather than growing anew on every item.
    pendentes.clear();
    if (m_amareloPendente.empty()) m_amareloPendente.swap(pendentes);
}

void TVenda_balcao::focaProduto() {
    if (Edit_Produto->isEnabled() && Edit_Produto->isVisible()) Edit_Produto->setFocus();
}

void TVenda_balcao::focaPreco() {
    if (EditVlr->isEnabled() && EditVlr->isVisible()) {
        EditVlr->setFocus();
        selecionaTextoTodo(EditVlr);
    }
}

bool TVenda_balcao::confirma(const QString& pergunta, const QString& valor) {
    ValorConfirmado = false;
    QPointer<TFConfirma> dlg = new TFConfirma(this);
    dlg->Label1->setText(pergunta);
    dlg->Valor->setText(valor);
    dlg->ShowModal();
    if (dlg) {
        ValorConfirmado = dlg->ValorConfirmado;
        dlg->deleteLater();
    }
    // Back to this screen before the field's own moves: the focus they set must be the cashier's.
    QApplication::setActiveWindow(window());
    return ValorConfirmado;
}

// ---------------------------------------------------------------- states

void TVenda_balcao::comp_aposabrir() {
    bbtn_sair->setEnabled(false);
    Edit_Produto->setEnabled(true);
    Bbtn_registra->setEnabled(false);
    BBtn_naoregistra->setEnabled(false);
    BBtn_cancelaUlt->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_vlrPago, DBEdit_DescPerc, DBEdit_DescVlr,
                                                      DBEdit_AcrPerc, DBEdit_AcrVlr, DBEdit_troco})
        w->setEnabled(true);
    if (m_opcoes.cancelaVendaAberta)
        Bbtn_cancelacupom->setText(QStringLiteral("&Cancela Venda"));
    else
        Bbtn_cancelacupom->setEnabled(false);
    CupomAberto = true;
}

void TVenda_balcao::comp_aposProd() {
    Bbtn_registra->setEnabled(true);
    BBtn_naoregistra->setEnabled(true);
}

void TVenda_balcao::comp_aposregistra() {
    bbtn_sair->setEnabled(false);
    Edit_Produto->setEnabled(true);
    Bbtn_registra->setEnabled(false);
    BBtn_naoregistra->setEnabled(false);
    BBtn_cancelaUlt->setEnabled(true);
    DBEdit_vlrPago->setEnabled(false);
    DBText_produto->hide();
}

void TVenda_balcao::comp_aposNRegistra() {
    Edit_Produto->setEnabled(true);
    Bbtn_registra->setEnabled(false);
    BBtn_naoregistra->setEnabled(false);
    BBtn_cancelaUlt->setEnabled(false);
}

void TVenda_balcao::comp_aposfechar1() {
    mostraVenda(true);
    bbtn_sair->setEnabled(false);
    Bbtn_abrir->setEnabled(false);
    Bbtn_registra->setEnabled(false);
    BBtn_naoregistra->setEnabled(false);
    BBtn_cancelaUlt->setEnabled(false);
    DBEdit_vlrPago->setEnabled(true);
    if (m_opcoes.cancelaVendaAberta)
        Bbtn_cancelacupom->setText(QStringLiteral("&Cancela Venda"));
    else
        Bbtn_cancelacupom->setEnabled(false);
    CupomAberto = true;
}

void TVenda_balcao::comp_aposfechar2() {
    bbtn_sair->setEnabled(true);
    Bbtn_abrir->setEnabled(true);
    Bbtn_registra->setEnabled(false);
    BBtn_naoregistra->setEnabled(false);
    BBtn_cancelaUlt->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_vlrPago, DBEdit_DescPerc, DBEdit_DescVlr,
                                                      DBEdit_AcrPerc, DBEdit_AcrVlr, BBtn_geraparc})
        w->setEnabled(false);
    DBText_vend->hide();
    DBText_fpagto->hide();
    if (m_opcoes.cancelaVendaAberta)
        Bbtn_cancelacupom->setText(QStringLiteral("&Cancela Ultimo"));
    else
        Bbtn_cancelacupom->setEnabled(true);
    CupomAberto = false;
}

// ---------------------------------------------------------------- keys

void TVenda_balcao::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (m_opcoes.precosPorCtrl && key == Qt::Key_Control) {
        Bar->showMessage(kDicaCtrl);
        return;
    }
    if (m_opcoes.precosPorCtrl && (shift & Qt::ControlModifier)) {
        if (key == Qt::Key_F1) N011Click();
        if (key == Qt::Key_F2) N021Click();
        if (key == Qt::Key_F3) N031Click();
        if (key == Qt::Key_F1 || key == Qt::Key_F2 || key == Qt::Key_F3) key = 0;
        return;
    }
    if (m_opcoes.abrePorF5 && key == Qt::Key_F5) {
        key = 0;
        if (impressoraPronta() && Bbtn_abrir->isEnabled()) Button2Click();
        return;
    }
    if (m_opcoes.liberaCancelamento && key == Qt::Key_F12) {
        key = 0;
        if (!core::UsuarioCadastrado(QStringLiteral("CANCELA"))) return;
        if (Bbtn_cancelacupom->isEnabled()) {
            Bbtn_cancelacupom->setEnabled(false);
            return;
        }
        if (core::PedeSenhaDoUsuario(this, QStringLiteral("CANCELA"), QStringLiteral("Cancela Ultimo"),
                                     QStringLiteral("Entre com a Senha para a Liberação:")))
            Bbtn_cancelacupom->setEnabled(true);
        else
            vcl::MessageDlg(QStringLiteral("Senha Inválida!"), vcl::mtWarning, vcl::mbOK);
    }
}

void TVenda_balcao::N011Click() {
    escolhePreco(QStringLiteral("1"));
}
void TVenda_balcao::N021Click() {
    escolhePreco(QStringLiteral("2"));
}
void TVenda_balcao::N031Click() {
    escolhePreco(QStringLiteral("3"));
}

void TVenda_balcao::escolhePreco(const QString& tabela) {
    bde::Table& a = ajusteSist();
    if (!a.Active()) a.Open();
    if (a.IsEmpty())
        a.Append();
    else
        a.Edit();
    a.FieldByName(QStringLiteral("DoisPreco")).SetAsString(tabela);
    a.Post();
}

void TVenda_balcao::AutomaticoExit() {
    // The parameters row is held in edit only while it is written.
    bde::Table& p = param();
    if (p.IsEmpty()) return;
    p.Edit();
    p.FieldByName(QStringLiteral("REGISTRO")).SetAsBoolean(Automatico->isChecked());
    p.Post();
}

// ---------------------------------------------------------------- coupon opening

void TVenda_balcao::Atualiza() {
    ImportaArquivosContabeis();
}

void TVenda_balcao::ImportaArquivosContabeis() {
    // The import is a screen of a later subsystem, reached by its class name; without it nothing is read
    // and the files stay where they are.
    struct Arquivo {
        QString caminho;
        std::optional<win::FileStamp> marca;
        QByteArray resumo; // of the bytes, when the stamp alone cannot tell a change made just now
    };
    const qint64 visto = win::FileStamp::nowNs();
    std::vector<Arquivo> arquivos;
    for (const char* nome : {"\\Zga\\Clit.txt", "\\Zga\\Prot.txt", "\\Zga\\Trit.txt", "\\Zga\\Fort.txt"}) {
        Arquivo a{win::mapPath(QLatin1String(nome)), {}, {}};
        a.marca = win::FileStamp::of(a.caminho);
        if (a.marca && a.marca->folder) a.marca.reset();
        arquivos.push_back(a);
    }
    const auto resumo = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    };
    if (std::none_of(arquivos.begin(), arquivos.end(), [](const Arquivo& a) { return a.marca.has_value(); }))
        return;
    const QString classe = QStringLiteral("TImportar_TXT");
    if (!core::HasRoutine(classe, core::Rotina::Principal)) return;
    for (Arquivo& a : arquivos)
        if (a.marca && !a.marca->settledAt(visto)) a.resumo = resumo(a.caminho);
    QPointer<vcl::TForm> tela = core::CreateRegisteredForm(classe, core::T_Inicial);
    if (!tela) return;
    QStringList importados;
    try {
        core::RunRoutine(*tela, classe, core::Rotina::Principal);
        if (tela) importados = tela->property(core::kArquivosImportados).toStringList();
    } catch (const bde::EDatabaseError& e) {
        // The import words every failure, naming the file and the line; every file stays for the next run.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // Only what was read whole goes: a file the accounting program wrote meanwhile is imported next time.
    for (const Arquivo& a : arquivos) {
        if (!a.marca || !importados.contains(a.caminho)) continue;
        if (win::FileStamp::of(a.caminho) != a.marca) continue;
        if (!a.resumo.isEmpty() && resumo(a.caminho) != a.resumo) continue;
        QFile::remove(a.caminho);
    }
}

void TVenda_balcao::Button2Click() {
    core::TT_Inicial& f = *core::T_Inicial;
    // "Abrir" left enabled during a coupon: a second opening would clear the open sale's customer and marks,
    // so the sale goes on as it is.
    if (m_opcoes.abrirDuranteCupom && CupomAberto && m_controleAberto != 0) {
        vcl::MessageDlg(lbl_cupom->text() + QStringLiteral(" já está aberto."), vcl::mtWarning, vcl::mbOK);
        focaProduto();
        return;
    }
    // A sale whose closing is still pending is finished before another one starts.
    if (!semFechamentoPendente()) return;
    if (m_opcoes.clienteNaAbertura && MarcadorSistema(QStringLiteral("CupomCliente.qv")) &&
        !f.PedidoParaCupom) {
        f.VendaAVista = false;
        f.BuscaDoCupom = true;
        f.SelecaoConfirmada = false;
        QPointer<TFBuscaCliente> pick = new TFBuscaCliente(this);
        pick->ShowModal();
        if (pick) pick->deleteLater();
        if (!f.SelecaoConfirmada) return;
        if (f.VendaAVista) f.SelecaoConfirmada = false;
    }
    m_ultimasVendas.codigos.clear();
    Cliente1->clear();
    // A new coupon has no customer yet: the last sale's must not reach this one's day record.
    CodigoCliente.clear();
    LabelCliente->clear();
    TipoPagamento->clear();
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_Produto), static_cast<QWidget*>(EditVlr), static_cast<QWidget*>(Edit1)})
        w->setEnabled(true);
    LinhasCupom.clear();
    if (!m_opcoes.atualizaAoMostrar && ajusteLigado("Estoque")) Atualiza();
    Bbtn_abrir->setStyleSheet(kBotaoMarrom);
    comp_aposabrir();
    m_controleAberto = 0;

    const AberturaNaImpressora aberta = abreCupomNaImpressora();
    switch (aberta.resultado) {
    case AberturaNaImpressora::Aberto:
        if (!aberta.coo.isNull()) {
            if (!gravaCabecalhoCupom(aberta.coo)) {
                Bbtn_abrir->setEnabled(false);
                return;
            }
            AvisaArredondamentoDiferente(arredondaComoALoja(), parametro("BALANCA"), m_arredondamentoAvisado);
            focaProduto();
            if (m_opcoes.abrirDuranteCupom) return;
        }
        break;
    case AberturaNaImpressora::JaAberto:
        recuperaCupomAberto();
        break;
    case AberturaNaImpressora::Recusada:
        ApagaMarca(m_opcoes.marcaCupom);
        recusaAbertura(aberta.motivo);
        return;
    }
    Bbtn_abrir->setEnabled(false);
}

TVenda_balcao::AberturaNaImpressora TVenda_balcao::abreCupomNaImpressora() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    AberturaNaImpressora r;
    // The mark goes down before the printer opens the coupon, with the printer's number before it: a
    // program stopped before the sale's header is written finds at the next start that the printer went on
    // by one coupon, and writes the header of that coupon then.
    MarcaAberturaCupom(prg, m_opcoes.marcaCupom);
    core::UltimoErroECF = 0;
    prg.AbreCupom();
    if (prg.Executed()) {
        r.resultado = AberturaNaImpressora::Aberto;
        QString coo;
        prg.NumeroCupom(coo);
        // A number not read: the coupon is open, and no header is written.
        if (prg.Executed()) r.coo = coo.isNull() ? QString(QLatin1String("")) : coo;
    } else if (m_opcoes.retomaCupomDaImpressora &&
               (core::UltimoErroECF == 10 ||
                prg.MotivoRecusa() == printers::TPrgFisc::TextoErroEstendido(kInvalidoParaOEstado))) {
        // A coupon already open: the MP-2100 says so only in its status, the others through the error.
        r.resultado = AberturaNaImpressora::JaAberto;
    } else {
        r.motivo = prg.MotivoRecusa();
    }
    return r;
}

// The header of the coupon the printer opened with number `coo`, and the mark that lets the next start
// resume it. False after an error (reported).
bool TVenda_balcao::gravaCabecalhoCupom(const QString& coo) {
    core::TT_Inicial& f = *core::T_Inicial;
    printers::TPrgFisc& prg = *f.PrgFisc1;
    int controle = 0;
    try {
        controle = TomaControleCupom(*f.wwtbl_mestre, m_opcoes.controleSemSalto);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    const QString numero = coo.trimmed().rightJustified(6, QLatin1Char('0'));
    lbl_cupom->setText(NumeroCupomTexto(numero));
    bde::Table& v = *wwtbl_vendas;
    NovoCabecalhoCupom(v, controle, numero, parametro("CTACX_VB"));
    mostraVenda(true);
    if (!m_opcoes.cfopPelaForma || wwDBLCD_formapagto->text().trimmed().isEmpty()) {
        v.FieldByName(QStringLiteral("CFOP")).SetAsString(parametro("IMPF_CFOP"));
    } else {
        bde::Table& cfop = *f.CFOP;
        if (!cfop.Active()) cfop.Open();
        v.FieldByName(QStringLiteral("CFOP"))
            .SetAsString(cfop.FieldByName(QStringLiteral("AprazoRS")).AsString());
    }
    const bool st120 = impressora() == QLatin1String("Sweda ST120");
    if (!f.PedidoParaCupom && st120) {
        printers::TNomesST120 nomes;
        prg.LeNomesST120(nomes);
        bde::Table& tp = *f.TPagto;
        for (tp.First(); !tp.IsEmpty();)
            tp.Delete();
        for (int i = 1; i <= 20; ++i) {
            // "01-Dinheiro": the closing pays with the form number the type begins with.
            const QString nome = nomes[i].trimmed();
            if (nome.isEmpty()) continue;
            tp.Append();
            tp.FieldByName(QStringLiteral("Codigo")).SetAsInteger(i);
            tp.FieldByName(QStringLiteral("Tipo")).SetAsString(nome);
            tp.Post();
        }
        tp.First();
        if (!tp.IsEmpty())
            v.FieldByName(QStringLiteral("TPAGTO"))
                .SetAsString(tp.FieldByName(QStringLiteral("Tipo")).AsString());
    }
    if (m_opcoes.clienteNaAbertura && !f.PedidoParaCupom && f.SelecaoConfirmada) {
        bde::Table& c = *f.wwtbl_clientes;
        v.FieldByName(QStringLiteral("COD_CLIENTE"))
            .SetAsString(c.FieldByName(QStringLiteral("CODIGO")).AsString());
        v.FieldByName(QStringLiteral("NOME_CLI"))
            .SetAsString(c.FieldByName(QStringLiteral("NOME")).AsString());
        Cliente1->setText(c.FieldByName(QStringLiteral("CODIGO")).AsString());
        LabelCliente->setText(c.FieldByName(QStringLiteral("NOME")).AsString());
    }
    v.Post();
    m_controleAberto = controle;
    if (QString porque; !MarcaCupomAberto(m_opcoes.marcaCupom, controle, numero, &porque))
        vcl::MessageDlg(QStringLiteral("Não foi possível gravar ") + ArquivoMarca(m_opcoes.marcaCupom) +
                            QStringLiteral(" (") + porque +
                            QStringLiteral("): se o programa parar, esta venda não será retomada."),
                        vcl::mtWarning, vcl::mbOK);
    return true;
}

void TVenda_balcao::recusaAbertura(const QString& motivo) {
    // The printer opened nothing: the reason, in the printer's words where its library gives them only as
    // a status, and the screen idle as before, "F5 - Abrir" ready and "Sair" free.
    if (!motivo.isEmpty())
        vcl::MessageDlg(QStringLiteral("O cupom não foi aberto: ") + motivo, vcl::mtWarning, vcl::mbOK);
    comp_aposfechar2();
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_Produto), static_cast<QWidget*>(EditVlr), static_cast<QWidget*>(Edit1)})
        w->setEnabled(false);
    Bbtn_abrir->setStyleSheet(kBotaoMarrom);
    Bbtn_abrir->setFocus();
}

void TVenda_balcao::recuperaCupomAberto() {
    // Only a coupon this workstation left open is resumed; another one's coupon of the same number is not
    // ours.
    const CupomRetomado r = RetomaCupomAberto(*core::T_Inicial->PrgFisc1, *wwtbl_vendas, *wwtbl_venditem);
    lbl_cupom->setText(NumeroCupomTexto(r.numero));
    if (r.controle == 0) {
        ApagaMarca(m_opcoes.marcaCupom);
        return;
    }
    continuaCupom(r.controle, r.numero);
    focaProduto();
}

// ---------------------------------------------------------------- customer

void TVenda_balcao::Cliente1Enter() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    if (!v.IsEmpty() && !v.FieldByName(QStringLiteral("COD_CLIENTE")).AsString().isEmpty()) {
        Cliente1->setText(v.FieldByName(QStringLiteral("COD_CLIENTE")).AsString());
        LabelCliente->setText(v.FieldByName(QStringLiteral("NOME_CLI")).AsString());
    }
    if (Cliente1->text().isEmpty() && !f.ClienteEscolhido.isEmpty()) {
        Cliente1->setText(f.ClienteEscolhido);
        f.ClienteEscolhido.clear();
    }
    Bar->showMessage(m_opcoes.dicaCliente);
}

void TVenda_balcao::Cliente1KeyDown(int& key) {
    core::TT_Inicial& f = *core::T_Inicial;
    if (key == Qt::Key_F1) {
        key = 0;
        // The remarks of a registered customer; the walk-in code has none.
        const QString codigo = Cliente1->text().trimmed().rightJustified(6, QLatin1Char('0'));
        if (Cliente1->text().trimmed().isEmpty() || codigo == QLatin1String("999999")) return;
        bde::Table& c = *f.wwtbl_clientes;
        if (!c.Active()) c.Open();
        c.SetIndexFieldNames(QStringLiteral("CODIGO"));
        if (!c.FindKey({codigo})) return;
        QPointer<TFObservacoesCliente> obs = new TFObservacoesCliente(this);
        obs->ShowModal();
        if (obs) obs->deleteLater();
    } else if (key == Qt::Key_F2 || (m_opcoes.consultasPorSegmento && key == Qt::Key_F6)) {
        const QString classe =
            key == Qt::Key_F2 ? m_opcoes.consultaClientes : QStringLiteral("TConsClientes");
        key = 0;
        f.ChamadoPorPedido = false;
        // The lookup stays, hidden, until the next one: the customer step reads a walk-in customer's name
        // and address from its fields when the field is left.
        for (vcl::TForm* anterior : findChildren<vcl::TForm*>(QString(), Qt::FindDirectChildrenOnly))
            if (anterior->property("consultaDoCupom").toBool()) anterior->deleteLater();
        if (vcl::TForm* tela = core::CreateRegisteredForm(classe, this)) {
            tela->setProperty("consultaDoCupom", true);
            tela->ShowModal();
        }
    }
}

void TVenda_balcao::BitBtn2Click() {
    bde::Table& c = *core::T_Inicial->wwtbl_clientes;
    c.SetIndexFieldNames(QStringLiteral("NOME"));
    int f2 = Qt::Key_F2;
    Cliente1KeyDown(f2);
    c.SetIndexFieldNames(QStringLiteral("CODIGO"));
}

void TVenda_balcao::montaLinhasCliente(bool cadastrado) {
    DadosClienteCupom d;
    const bool schalter =
        impressora() == QLatin1String("Schalter") || impressora() == QLatin1String("Schalter30");
    if (cadastrado) {
        bde::Table& c = *core::T_Inicial->wwtbl_clientes;
        auto campo = [&c](const char* n) { return c.FieldByName(QLatin1String(n)).AsString(); };
        d = {campo("NOME"),
             campo("ENDERECO"),
             campo("FONE"),
             campo("CIDADE"),
             campo("UF"),
             campo("CEP"),
             {},
             campo("INSCRICAO")};
        const QString cgc = campo("CGC");
        d.documento = !cgc.isEmpty() && cgc[0] != QLatin1Char(' ') ? cgc : campo("CPF");
        if (schalter) d.inscricao = core::TiraCaracter(d.inscricao, QStringLiteral("/"));
    } else {
        // The walk-in customer typed in the lookup dialog's fields.
        auto texto = [this](const char* nome) {
            for (QLineEdit* e : window()->findChildren<QLineEdit*>(QLatin1String(nome)))
                return e->text();
            return QString();
        };
        d = {texto("Nome1"),
             texto("Endereco1"),
             texto("Telefone1"),
             texto("Cidade1"),
             texto("Uf1"),
             texto("Cep1"),
             {},
             texto("IE1")};
        const QString cpf = texto("Cpf1");
        d.documento = !cpf.isEmpty() && cpf[0] != QLatin1Char(' ') ? cpf : texto("Cnpj1");
    }
    const QStringList linhas =
        LinhasClienteCupom(d, cadastrado, impressora(), wwDBLCD_formapagto->text().trimmed().isEmpty());
    while (LinhasCupom.size() < 7)
        LinhasCupom << QString();
    for (int i = 0; i < 6; ++i)
        LinhasCupom[i] = linhas[i];
}

void TVenda_balcao::Cliente1Exit() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    if (Cliente1->text().trimmed().isEmpty()) {
        // The cashier cleared the customer: the coupon, the sale and its postings go without one.
        if (v.FieldByName(QStringLiteral("COD_CLIENTE")).AsString().trimmed().isEmpty() &&
            v.FieldByName(QStringLiteral("NOME_CLI")).AsString().trimmed().isEmpty())
            return;
        CodigoCliente.clear();
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        for (const char* campo : {"COD_CLIENTE", "NOME_CLI", "PRACA_CLI"})
            v.FieldByName(QLatin1String(campo)).SetAsString(QString());
        LabelCliente->clear();
        LabelCliente->hide();
        for (int i = 0; i < 6 && i < LinhasCupom.size(); ++i)
            LinhasCupom[i].clear();
    } else if (f.ClienteCadastrado) {
        const QString codigo = Cliente1->text().trimmed().rightJustified(6, QLatin1Char('0'));
        Cliente1->setText(codigo);
        bde::Table& c = *f.wwtbl_clientes;
        if (!c.Active()) c.Open();
        c.SetIndexFieldNames(QStringLiteral("CODIGO"));
        if (!c.FindKey({codigo})) {
            CodigoCliente.clear();
            vcl::MessageDlg(QStringLiteral("Cliente não Cadastrado !!"), vcl::mtWarning, vcl::mbOK);
            LabelCliente->hide();
            Cliente1->setFocus();
            return;
        }
        if (ajusteLigado("DebitoCli")) VerificaDebitoCli();
        CodigoCliente = c.FieldByName(QStringLiteral("CODIGO")).AsString();
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(CodigoCliente);
        v.FieldByName(QStringLiteral("NOME_CLI"))
            .SetAsString(c.FieldByName(QStringLiteral("NOME")).AsString());
        v.FieldByName(QStringLiteral("PRACA_CLI"))
            .SetAsString(c.FieldByName(QStringLiteral("PRACA")).AsString());
        const QString vendedor = c.FieldByName(QStringLiteral("VENDEDOR")).AsString();
        if (m_opcoes.vendedorDoCliente && !vendedor.isEmpty())
            v.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(vendedor);
        LabelCliente->setText(c.FieldByName(QStringLiteral("NOME")).AsString());
        LabelCliente->show();
        montaLinhasCliente(true);
    } else {
        CodigoCliente.clear(); // a customer out of the register has no day record
        QString nome;
        for (QLineEdit* e : window()->findChildren<QLineEdit*>(QStringLiteral("Nome1")))
            nome = e->text();
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(Cliente1->text());
        v.FieldByName(QStringLiteral("NOME_CLI")).SetAsString(nome);
        LabelCliente->setText(nome);
        montaLinhasCliente(false);
    }
    const double total = v.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
    const double desconto = v.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
    v.Post();
    bde::Table& it = *wwtbl_venditem;
    const QString cliente = v.FieldByName(QStringLiteral("COD_CLIENTE")).AsString();
    {
        bde::Transaction t(*it.database());
        // The totals are put back below, so the rows are not re-totalled one by one (which would also
        // move the rows under the loop).
        struct Religa {
            bool& flag;
            bool antes;
            ~Religa() { flag = antes; }
        } religa{SemTotalizar, SemTotalizar};
        SemTotalizar = true;
        for (it.First(); !it.Eof(); it.Next()) {
            it.Edit();
            it.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(cliente);
            it.Post();
        }
        v.Edit();
        v.FieldByName(QStringLiteral("TOT_NOTA")).SetAsFloat(total);
        v.FieldByName(QStringLiteral("VL_DESC")).SetAsFloat(desconto);
        v.Post();
        t.commit();
    }
}

void TVenda_balcao::VerificaDebitoCli() {
    bde::Table& r = *wwtbl_ctasrec2;
    const QString cliente = core::T_Inicial->wwtbl_clientes->FieldByName(QStringLiteral("CODIGO")).AsString();
    r.Close();
    r.SetIndexFieldNames(QStringLiteral("COD_CLIENTE"));
    r.SetFilter(QStringLiteral("vl_saldo<>0"));
    r.SetFiltered(true);
    r.Open();
    r.SetRange({cliente}, {cliente});
    r.Refresh();
    const QDate hoje = win::Clock::today();
    rtl::Currency soma;
    for (r.First(); !r.Eof(); r.Next())
        if (r.FieldByName(QStringLiteral("VENCTO")).AsDate() < hoje)
            soma += rtl::Currency::fromDouble(r.FieldByName(QStringLiteral("VALOR")).AsFloat());
    if (soma > rtl::Currency())
        vcl::MessageDlg(QStringLiteral("O Cliente está com o Débito Negativo de R$ ") +
                            rtl::FormatFloat(QStringLiteral("###,###,##0.00"), soma.toDouble()),
                        vcl::mtWarning, vcl::mbOK);
}

// ---------------------------------------------------------------- product field

void TVenda_balcao::Edit_ProdutoEnter() {
    mostra(PImagem, false);
    mostra(PLogo, true);
    RegistroMercado = true;
    Bar->showMessage(m_opcoes.dicaProduto);
    selecionaTextoTodo(Edit_Produto);
    DBText_produto->hide();
    amarelo(Edit_Produto, true);
}

void TVenda_balcao::Edit_ProdutoClick() {
    Edit_Produto->clear();
}

void TVenda_balcao::Edit_ProdutoKeyPress(QChar& key) {
    if (key != QLatin1Char('\r')) return;
    if (!m_opcoes.ajustesDaEntrada) {
        // Enter goes to the price field, which closes the coupon when no product was typed.
        key = QChar();
        if (EditVlr->isEnabled()) focaPreco();
        return;
    }
    if (m_opcoes.etiquetasDeBalanca && ajusteLigado("Balanca")) {
        const QString balanca = parametro("BALANCA");
        if (balanca == QLatin1String("Filizola") || balanca == QLatin1String("Toledo"))
            Filizola();
        else if (balanca == QLatin1String("Urano"))
            Urano();
    }
    key = QChar();
    if (ajusteLigado("Enter_F3"))
        EditVlr->isEnabled() ? focaPreco() : SelectNext(Edit_Produto);
    else if (!Edit_Produto->text().isEmpty())
        SelectNext(Edit_Produto);
}

void TVenda_balcao::Edit_ProdutoKeyDown(int& key) {
    core::TT_Inicial& f = *core::T_Inicial;
    switch (key) {
    case Qt::Key_F1:
        RegistroMercado = false;
        break;
    case Qt::Key_F2:
        Edit_Produto->SetAutoDropDown(true);
        wwtbl_produto->SetIndexFieldNames(m_opcoes.perfisDeFirma &&
                                                  parametro("RAZAO_SOCIAL").toUpper().left(6) ==
                                                      QLatin1String("SELTRO")
                                              ? QStringLiteral("CODIGO")
                                              : QStringLiteral("NOME"));
        break;
    case Qt::Key_F3:
        SelectNext(Edit_Produto);
        break;
    case Qt::Key_F4:
        f.CadastroDoCupom = true;
        if (vcl::TForm* tela = core::CreateRegisteredForm(QStringLiteral("Tcad_produto"), this))
            tela->Show();
        else
            f.CadastroDoCupom = false;
        break;
    case Qt::Key_F6:
        if (!m_opcoes.consultasPorSegmento) return;
        if (vcl::TForm* tela = core::CreateRegisteredForm(QStringLiteral("TConsProduto"), this)) {
            tela->ShowModal();
            tela->deleteLater();
        }
        break;
    case Qt::Key_F9:
    case Qt::Key_F11:
    case Qt::Key_F12:
        // The price column offered from now on, for every workstation.
        if (m_opcoes.precosPorCtrl || !m_opcoes.ajustesDaEntrada) return;
        escolhePreco(key == Qt::Key_F9    ? QStringLiteral("3")
                     : key == Qt::Key_F11 ? QStringLiteral("1")
                                          : QStringLiteral("2"));
        break;
    default:
        return;
    }
    key = 0;
}

void TVenda_balcao::Edit_ProdutoCloseUp() {
    Edit_Produto->setText(wwtbl_produto->FieldByName(QStringLiteral("CODIGO")).AsString());
    Edit_Produto->SetAutoDropDown(false);
    DBText_produto->show();
    Edit_Produto->setFocus();
}

bool TVenda_balcao::localizaProduto(const QString& codigo) {
    bde::Table& principal = *core::T_Inicial->wwtbl_produto;
    if (!principal.Active()) principal.Open();
    if (!wwtbl_produto->Active()) wwtbl_produto->Open();
    // The product is read once: the main form's table takes the row the screen's just read.
    const bool achado = wwtbl_produto->Locate(QStringLiteral("CODIGO"), {codigo});
    if (!achado || !principal.TakeRowOf(*wwtbl_produto)) principal.Locate(QStringLiteral("CODIGO"), {codigo});
    return achado;
}

void TVenda_balcao::localizaTBProd(const QString& codigo) {
    bde::Table& p = *TBProd;
    if (!p.Active()) p.Open();
    // Already on it (the product field's exit found it): read again only what changed since, unless it
    // was read a moment ago, in this same turn of the event loop.
    if (!p.IsEmpty() && p.State() == bde::DataSetState::Browse &&
        p.FieldByName(QStringLiteral("CODIGO")).AsString() == codigo) {
        if (std::exchange(m_produtoRecemLido, false)) return;
        p.Refresh();
        if (!p.IsEmpty() && p.FieldByName(QStringLiteral("CODIGO")).AsString() == codigo) return;
    }
    p.Locate(QStringLiteral("CODIGO"), {codigo});
}

void TVenda_balcao::Edit_ProdutoExit() {
    amarelo(Edit_Produto, false);
    if (Edit_Produto->text().isEmpty()) return;
    const bool ajustes = m_opcoes.ajustesDaEntrada;
    CodigoDigitado = CodigoProdutoDigitado(
        Edit_Produto->text(),
        ajustes && m_opcoes.zerosNoProduto && param().FieldByName(QStringLiteral("ZERO")).AsBoolean(),
        ajustes && ajusteLigado("8e16Digitos"), parametro("CODF_PROD") == QLatin1String("Sequenc"));
    // Text set again is laid out again: only a code the rules changed is.
    if (Edit_Produto->text() != CodigoDigitado) Edit_Produto->setText(CodigoDigitado);
    if (!localizaProduto(CodigoDigitado)) {
        vcl::MessageDlg(QStringLiteral("Produto não Cadastrado !!!"), vcl::mtWarning, vcl::mbOK);
        Edit_Produto->setEnabled(true);
        Edit_Produto->setFocus();
        return;
    }
    if (m_opcoes.produtoDescrito && CodigoDigitado == QLatin1String("099999")) {
        DescricaoProduto = wwtbl_produto->FieldByName(QStringLiteral("NOME")).AsString();
        DescricaoProduto =
            vcl::InputBox(QStringLiteral("Descrição do Produto"),
                          QStringLiteral("Entre com a descrição do Produto:"), DescricaoProduto);
        wwtbl_produto->Edit();
        wwtbl_produto->FieldByName(QStringLiteral("NOME")).SetAsString(DescricaoProduto);
        wwtbl_produto->Post();
    }
    // TBProd is the screen's product table, found on the code above.
    m_produtoRecemLido = true;
    noProximoTurno();
    DBText_produto->show();
    if (ajustes && ajusteLigado("Mercado") && RegistroMercado) {
        EditVlrEnter();
        if (rtl::StrToFloat(EditVlr->text()) != 0) {
            EditVlrExit();
            Edit1Enter();
            Edit1Exit();
        } else {
            vcl::MessageDlg(QStringLiteral("Informe o Valor Unitário!"), vcl::mtWarning, vcl::mbOK);
            focaPreco();
        }
    } else {
        focaPreco();
    }
}

void TVenda_balcao::Filizola() {
    const CodigoBalanca r =
        LeCodigoFilizola(Edit_Produto->text(), [this](const QString& codigo, QString& un) {
            if (!wwtbl_produto->Locate(QStringLiteral("CODIGO"), {codigo})) return false;
            un = wwtbl_produto->FieldByName(QStringLiteral("UNIDADE")).AsString();
            return true;
        });
    if (!r.lido) return;
    if (!r.quantidade.isEmpty()) Edit1->setText(r.quantidade);
    Edit_Produto->setText(r.produto);
}

void TVenda_balcao::Urano() {
    const CodigoBalanca r = LeCodigoUrano(Edit_Produto->text(), [this](const QString& codigo, double& preco) {
        if (!wwtbl_produto->Locate(QStringLiteral("CODIGO"), {codigo})) return false;
        preco = wwtbl_produto->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat();
        return true;
    });
    if (!r.lido) return;
    if (!r.erro.isEmpty()) vcl::MessageDlg(r.erro, vcl::mtWarning, vcl::mbOK);
    if (!r.quantidade.isEmpty()) Edit1->setText(r.quantidade);
    Edit_Produto->setText(r.produto);
}

// ---------------------------------------------------------------- price field

void TVenda_balcao::EditVlrEnter() {
    localizaTBProd(Edit_Produto->text());
    mostra(PImagem, false);
    mostra(PLogo, true);
    DescricaoProduto = TBProd->FieldByName(QStringLiteral("NOME")).AsString();
    amarelo(EditVlr, true);
    if (ErroAliquotas) return;
    Bar->showMessage(kDicaPreco);
    if (!Edit_Produto->text().isEmpty()) {
        mostra(DBText_produto, true);
        bde::Table& a = ajusteSist();
        const QString tabela = !m_opcoes.ajustesDaEntrada ? QStringLiteral("1")
                               : a.IsEmpty()              ? QString()
                                             : a.FieldByName(QStringLiteral("DoisPreco")).AsString();
        const char* campo = tabela == QLatin1String("1")   ? "PRECO_VEND"
                            : tabela == QLatin1String("2") ? "PRECO_VEND2"
                            : tabela == QLatin1String("3") ? "PRECO_VEND3"
                                                           : nullptr;
        if (campo)
            EditVlr->setText(
                rtl::FormatFloat(velmonti() ? QStringLiteral("#####.000") : QStringLiteral("#####.00"),
                                 TBProd->FieldByName(campo).AsFloat()));
        selecionaTextoTodo(EditVlr);
    } else if (temItens()) {
        // The price is not typed: the closing page takes over, and the field is no longer the one typed in.
        amarelo(EditVlr, false);
        BBtn_fecharClick();
    } else {
        amarelo(EditVlr, false);
        vcl::MessageDlg(
            QStringLiteral("Não pode ser feito o Fechamento do Cupom,Pois não foi Digitado nenhum "
                           "Produto..."),
            vcl::mtWarning, vcl::mbOK);
        focaProduto();
    }
}

bool TVenda_balcao::temItens() {
    return wwtbl_venditem->Active() && !wwtbl_venditem->IsEmpty() && !wwtbl_vendas->IsEmpty() &&
           !wwtbl_venditem->FieldByName(QStringLiteral("COD_PRODUTO")).AsString().isEmpty();
}

void TVenda_balcao::EditVlrKeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        if (Edit1->isEnabled() && Edit1->isVisible()) Edit1->setFocus();
    } else if (key == QLatin1Char('.')) {
        key = QLatin1Char(',');
    }
}

void TVenda_balcao::EditVlrKeyDown(int& key) {
    if (m_opcoes.quantidadePeloTotal && key == Qt::Key_F1) {
        key = 0;
        const QString texto =
            vcl::InputBox(QStringLiteral("Total do Produto"), QStringLiteral("Informe o Total do Produto"),
                          QStringLiteral("0,00"));
        bool ok = false;
        const double totalItem = rtl::StrToFloat(texto, &ok);
        const double preco = rtl::StrToFloat(EditVlr->text());
        if (!ok) {
            vcl::MessageDlg(QStringLiteral("Valor Inválido. Verifique"), vcl::mtWarning, vcl::mbOK);
            return;
        }
        if (totalItem > 0 && preco > 0)
            Edit1->setText(rtl::FormatFloat(QStringLiteral("###0.000"), totalItem / preco));
    } else if (key == Qt::Key_F2) {
        key = 0;
        // One measures dialog per screen, made the first time it is asked for.
        vcl::TForm* tela = m_opcoes.medidasNovas ? nullptr
                                                 : findChild<vcl::TForm*>(QStringLiteral("FMedidaCupom"),
                                                                          Qt::FindDirectChildrenOnly);
        if (!tela) tela = core::CreateRegisteredForm(QStringLiteral("TFMedidaCupom"), this);
        if (tela) tela->Show();
    }
}

void TVenda_balcao::EditVlrExit() {
    amarelo(EditVlr, false);
    if (Edit_Produto->text().isEmpty()) return;
    double preco = 0;
    if (!EditVlr->text().isEmpty()) {
        bool ok = false;
        preco = rtl::StrToFloat(EditVlr->text(), &ok);
        if (!ok) {
            // Text that is no number keeps the focus on the price instead of ending the handler.
            vcl::MessageDlg(QStringLiteral("Informe o Valor Unitário!"), vcl::mtWarning, vcl::mbOK);
            focaPreco();
            return;
        }
        const QString formatado =
            rtl::FormatFloat(velmonti() ? QStringLiteral("#####0.000") : QStringLiteral("#####0.00"), preco);
        if (EditVlr->text() != formatado) EditVlr->setText(formatado);
        // Out of sight it shows nothing: set, it would be laid out again on every item for no one.
        if (DBEdit_vlrunitario->isVisible() && DBEdit_vlrunitario->text() != formatado)
            DBEdit_vlrunitario->setText(formatado);
    }
    if (preco == 0) {
        vcl::MessageDlg(QStringLiteral("Informe o Valor Unitário!"), vcl::mtWarning, vcl::mbOK);
        focaPreco();
        return;
    }
    if (m_opcoes.confirmaValoresAltos && preco > 99999) {
        if (!confirma(QStringLiteral("Confirma o Valor do Produto?"),
                      QStringLiteral("R$ ") + EditVlr->text())) {
            focaPreco();
            return;
        }
    }
    if (m_opcoes.ajustesDaEntrada && ajusteLigado("MenorCusto")) {
        const rtl::Currency custo =
            rtl::Currency::fromDouble(TBProd->FieldByName(QStringLiteral("PRECO_CUST")).AsFloat() * 1.20);
        if (rtl::Currency::fromDouble(preco) < custo) {
            vcl::MessageDlg(QStringLiteral("Valor de Venda menor que Preço de Custo!!!"), vcl::mtWarning,
                            vcl::mbOK);
            if (vcl::MessageDlg(QStringLiteral("Deseja liberar item para Venda?"), vcl::mtInformation,
                                vcl::mbYesNo) == vcl::mrYes) {
                const QString senha = vcl::InputBox(QStringLiteral("Senha para Liberação"),
                                                    QStringLiteral("Digite a Senha:"), {});
                bool liberado = false;
                try {
                    liberado = core::ConfereLiberacao(QStringLiteral("ESTOQUE"), {CodigoDigitado}, senha,
                                                      win::Clock::today());
                } catch (const core::Exception& e) {
                    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
                }
                if (liberado) {
                    Edit1->setFocus();
                    return;
                }
            }
            focaPreco();
            return;
        }
        return;
    }
    if (Edit1->isEnabled() && Edit1->isVisible()) Edit1->setFocus();
}

// ---------------------------------------------------------------- quantity field

void TVenda_balcao::Edit1Enter() {
    amarelo(Edit1, true);
    Bar->showMessage(QStringLiteral("Quantidade do Produto."));
    if (m_opcoes.quantidadeUrano)
        Edit1->setText(QStringLiteral("1"));
    else if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("1,000"));
    selecionaTextoTodo(Edit1);
}

namespace {
// The bound controls of the item rows and the header wait until the item is done: the grid is read and
// drawn once instead of after every step. The header stays on the coupon's row, so its detail tables (the
// items, the installments) are not read again because the header was written: its source tells nothing
// meanwhile, and then only the controls of the fields that changed are told (the new totals), unless the
// header went to another row or was left in another state.
struct ControlesDesligados {
    bde::Table& itens;
    bde::DataSource& cabecalho;
    bool avisava;
    bde::DataSetState estado;
    bde::RowView linha;
    ControlesDesligados(bde::Table& it, bde::DataSource& fonte)
        : itens(it), cabecalho(fonte), avisava(fonte.Enabled), estado(fonte.State()), linha(linhaDe(fonte)) {
        itens.DisableControls();
        cabecalho.Enabled = false;
    }
    ~ControlesDesligados() {
        cabecalho.Enabled = avisava;
        if (avisava) avisaCabecalho();
        itens.EnableControls();
    }
    void avisaCabecalho() {
        const bde::DataSetState agora = cabecalho.State();
        if (agora != estado) emit cabecalho.stateChanged();
        const bde::RowView nova = linhaDe(cabecalho);
        const int controle = colunaDoControle();
        if (!mesmoCupom(nova, linha, controle)) {
            emit cabecalho.dataChanged(bde::DataEvent::DataSetChange, -1);
            emit cabecalho.dataSetScrolled();
            return;
        }
        // A row being typed, or one read again whole: every control of the header shows it again.
        if (agora != bde::DataSetState::Browse || estado != bde::DataSetState::Browse ||
            nova.id != linha.id || nova.values.isEmpty() || nova.values.size() != linha.values.size()) {
            cabecalho.Tell(bde::DataEvent::RecordChange, -1);
            return;
        }
        // Read whole once (a row written here is held as its values already), then compared in place.
        const QVector<QVariant> antes = linha.values, depois = nova.values;
        for (int c = 0; c < int(depois.size()); ++c)
            if (!iguais(depois[c], antes[c])) cabecalho.Tell(bde::DataEvent::FieldChange, c);
    }
    static bool iguais(const QVariant& a, const QVariant& b) {
        // A column the item left as it was holds a copy of the value it had: the same bits, equal unless
        // the number is not one.
        if (std::memcmp(&a.data_ptr(), &b.data_ptr(), sizeof(QVariant::DataPtr)) == 0) {
            const int tipo = a.typeId();
            if (tipo == QMetaType::Double) {
                const double x = *static_cast<const double*>(a.constData());
                return x == x;
            }
            if (tipo == QMetaType::Float) {
                const float x = *static_cast<const float*>(a.constData());
                return x == x;
            }
            return true;
        }
        if (a.isNull() != b.isNull()) return false;
        const int tipo = a.typeId();
        if (tipo != b.typeId()) return false;
        // The header's numbers and texts compared as QVariant compares them (exactly), without its dispatch.
        if (tipo == QMetaType::Double)
            return *static_cast<const double*>(a.constData()) == *static_cast<const double*>(b.constData());
        if (tipo == QMetaType::QString)
            return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
        return a == b;
    }
    static bde::RowView linhaDe(const bde::DataSource& s) {
        const bde::Table* t = s.DataSet();
        return t && t->Active() && !t->IsEmpty() ? t->CurrentRow() : bde::RowView{};
    }
    // The column of the coupon's number in the header's dataset, -1 without one.
    int colunaDoControle() const {
        const bde::Table* t = cabecalho.DataSet();
        if (!t || !t->Active()) return -1;
        const bde::Field* f = t->FindField(QStringLiteral("CONTROLE"));
        return f ? f->column() : -1;
    }
    // The coupon the row stands on, -1 without a row.
    static int controleDe(const bde::RowView& r, int coluna) {
        return coluna >= 0 && coluna < r.values.size() ? r.values[coluna].toInt() : -1;
    }
    // Whether both rows stand on the same coupon. The header an item wrote holds a copy of the number it had:
    // the same bits are the same number, and only other bits are read as numbers.
    static bool mesmoCupom(const bde::RowView& a, const bde::RowView& b, int coluna) {
        if (coluna >= 0 && coluna < a.values.size() && coluna < b.values.size()) {
            const QVariant x = a.values[coluna], y = b.values[coluna];
            if (std::memcmp(&x.data_ptr(), &y.data_ptr(), sizeof(QVariant::DataPtr)) == 0) return true;
        }
        return controleDe(a, coluna) == controleDe(b, coluna);
    }
    ControlesDesligados(const ControlesDesligados&) = delete;
    ControlesDesligados& operator=(const ControlesDesligados&) = delete;
};
} // namespace

void TVenda_balcao::Edit1KeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        if (m_opcoes.estoqueNoItem && m_opcoes.ajustesDaEntrada && !Edit_Produto->text().isEmpty() &&
            core::ValidaReal(Edit1->text()) &&
            estoqueAbaixo(Edit_Produto->text(), rtl::StrToFloat(Edit1->text()), true))
            vcl::MessageDlg(QStringLiteral("Produto Atingiu Estoque Mínimo"), vcl::mtWarning, vcl::mbOK);
        SelectNext(Edit1);
    } else if (key == QLatin1Char('.')) {
        key = QLatin1Char(',');
    }
}

void TVenda_balcao::Edit1Click() {
    selecionaTextoTodo(Edit1);
}

void TVenda_balcao::DBEdit_vlrunitarioExit() {
    if (Edit1->isEnabled() && Edit1->isVisible()) Edit1->setFocus();
}

void TVenda_balcao::voltaAQuantidade() {
    // Left for the next control and sent back after a box: the focus goes back once the box has given the
    // window back (the window's own focus, restored then, is the control it was leaving for).
    Edit1->setFocus();
    selecionaTextoTodo(Edit1);
    QTimer::singleShot(0, this, [this] {
        if (!Edit1->isEnabled() || !Edit1->isVisibleTo(this)) return;
        Edit1->setFocus();
        selecionaTextoTodo(Edit1);
    });
}

void TVenda_balcao::Edit1Exit() {
    amarelo(Edit1, false);
    if (Edit_Produto->text().isEmpty()) return;
    if (m_opcoes.quantidadeUrano && core::ValidaReal(Edit1->text()))
        Edit1->setText(QuantidadeUrano(rtl::StrToFloat(Edit1->text())));
    // The same price check as the price field: a pending item is never made with a bad or zero price.
    bool precoOk = false;
    const double preco = rtl::StrToFloat(EditVlr->text(), &precoOk);
    if (!precoOk || preco == 0) return;
    // A quantity of nothing is no item: refused here, before the printer would refuse it.
    bool quantidadeOk = false;
    const double quantidade = rtl::StrToFloat(Edit1->text(), &quantidadeOk);
    if (!quantidadeOk || quantidade <= 0) {
        vcl::MessageDlg(QStringLiteral("Quantidade Inválida. Verifique"), vcl::mtWarning, vcl::mbOK);
        voltaAQuantidade();
        return;
    }
    if (m_opcoes.confirmaValoresAltos && quantidade > 9999) {
        if (!confirma(QStringLiteral("Confirma a Quantidade do Produto?"), Edit1->text())) {
            voltaAQuantidade();
            return;
        }
    }
    bde::Table& it = *wwtbl_venditem;
    // Run again by a focus change after a direct call: the item is already pending.
    if (it.State() != bde::DataSetState::Browse) return;
    if (m_opcoes.estoqueNoItem && estoqueAbaixo(Edit_Produto->text(), quantidade, false)) {
        vcl::MessageDlg(QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda"),
                        vcl::mtWarning, vcl::mbOK);
        voltaAQuantidade();
        return;
    }
    // The price table's price, looked for before the item takes a number: a product missing from the
    // table gives none away.
    double precoItem = preco;
    if (m_opcoes.precoDaTabela && parametro("LOCL_PRECO") == QLatin1String("Tabela")) {
        bde::Table& tabelas = *wwtbl_tblpreco;
        if (!tabelas.Active()) tabelas.Open();
        const QString tabela = tabelas.IsEmpty() ? QString() : tabelas.FieldByName(QStringLiteral("CODIGO")).AsString();
        const std::optional<double> daTabela = PrecoDaTabela(*wwtbl_precotbl, tabela, CodigoDigitado);
        if (!daTabela) {
            vcl::MessageDlg(QStringLiteral("Produto não Cadastrado na Tabela Selecionada"), vcl::mtWarning,
                            vcl::mbOK);
            Edit_Produto->setEnabled(true);
            focaProduto();
            return;
        }
        precoItem = *daTabela;
    }
    // Items go only under the header of the coupon this screen opened, never under whatever sale the
    // header table stands on (after a refused opening there is none).
    const bool noCabecalho =
        !wwtbl_vendas->IsEmpty() &&
        wwtbl_vendas->FieldByName(QStringLiteral("CONTROLE")).AsInteger() == m_controleAberto;
    if (!CupomAberto || m_controleAberto == 0 ||
        (!noCabecalho && !wwtbl_vendas->Locate(QStringLiteral("CONTROLE"), {m_controleAberto}))) {
        vcl::MessageDlg(QStringLiteral("Não há cupom aberto. Abra o cupom com F5."), vcl::mtWarning,
                        vcl::mbOK);
        focaProduto();
        return;
    }
    QuantidadeItem = quantidade;
    std::optional<ControlesDesligados> controles(std::in_place, it, *wwsrc_vendas);
    std::vector<qint64> postadas;
    // Registered at once, the new row is never shown pending: the first row need not be read again while
    // it is known to carry a product and nothing but this screen's total touched the items since.
    m_itemSemPrimeira = Automatico->isChecked() && m_primeiraComProduto == m_controleAberto &&
                        !it.IsEmpty() && postadasDesdeASoma(postadas) && postadas.empty();
    if (!m_itemSemPrimeira) it.First();
    if (m_itemSemPrimeira || it.IsEmpty() ||
        !it.FieldByName(QStringLiteral("COD_PRODUTO")).AsString().isEmpty()) {
        it.Append();
        // Appended after a first row with a product, or as the first row: the first row carries one.
        m_primeiraComProduto = m_controleAberto;
    } else {
        it.Edit();
        m_primeiraComProduto = 0;
    }
    ++ContaItens;
    PreencheItemCupom(it, *wwtbl_vendas, Edit_Produto->text(), ContaItens, DescricaoProduto, precoItem,
                      QuantidadeItem);
    it.FieldByName(QStringLiteral("COD_SITTRIB"))
        .SetAsString(Tbl_trib->IsEmpty() ? QString()
                                         : Tbl_trib->FieldByName(QStringLiteral("COD_STRIB")).AsString());
    if (Automatico->isChecked()) {
        // Registered at once: the buttons of a pending item would be enabled and disabled again unseen.
        Bbtn_registraClick();
    } else {
        comp_aposProd();
        controles.reset(); // the pending row is shown
        if (Bbtn_registra->isVisible()) Bbtn_registra->setFocus();
        Bbtn_registra->setStyleSheet(QStringLiteral("color: red"));
    }
}

// ---------------------------------------------------------------- registration

void TVenda_balcao::totalizaCabecalho(bool linhaNova) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    if (!f.wwtbl_precotbl->Active()) f.wwtbl_precotbl->Open();
    // A cursor of its own for the last-sale marks, so the shared product table keeps its order.
    if (!m_produtosTotal->Active()) m_produtosTotal->Open();
    // The product the item's search read tells whether its last sale is marked already.
    m_ultimasVendas.produtoLido = wwtbl_produto;
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    // The rows the sums left plus the one this cursor just posted: no count needed. The mark taken for it
    // is the next total's: the line's total writes the header and the products, never the items.
    std::optional<bde::Table::RowsMark> marca;
    const auto soEstaLinhaPostada = [&] {
        bde::Table& it = *wwtbl_venditem;
        std::vector<qint64> postadas;
        return postadasDesdeASoma(postadas, &marca) && postadas.size() == 1 && !it.IsEmpty() &&
               postadas.front() == it.CurrentRow().id;
    };
    // A new item adds itself to the sums kept since the last full total, while the rows on disk are those
    // sums' rows and this one; anything else (a row deleted or changed here or elsewhere, another coupon)
    // totals every item again.
    const bool comLinha = linhaNova && controle != 0 && m_somaControle == controle;
    const bool soEsta = comLinha && soEstaLinhaPostada();
    // A coupon's first item: with no other row under the header, the sums are this line's alone, so the
    // items are not walked and read again for one row: the kept sums start as an empty coupon's.
    const bool primeira = linhaNova && controle != 0 && !comLinha && !wwtbl_venditem->IsEmpty() &&
                          wwtbl_venditem->RecordCount() == 1;
    if (primeira) {
        m_somaControle = 0;
        m_somaCupom = {};
    }
    if (primeira || soEsta || (comLinha && wwtbl_venditem->RecordCount() == m_somaCupom.linhas + 1)) {
        core::TotalizaNotaComLinha(*wwtbl_venditem, *f.wwtbl_parametros, *f.wwtbl_precotbl, *m_produtosTotal,
                                   *f.wwTbl_vendedor, v, m_somaCupom, m_opcoes.regrasTotal, &m_ultimasVendas);
        m_somaControle = controle;
    } else {
        m_somaControle = 0;
        core::TotalizaNota(*wwtbl_venditem, *f.wwtbl_parametros, *f.wwtbl_precotbl, *m_produtosTotal,
                           *f.wwTbl_vendedor, v, m_opcoes.regrasTotal, &m_ultimasVendas, &m_somaCupom);
        m_somaControle = controle;
    }
    if (v.State() != bde::DataSetState::Browse) v.Post();
    m_marcaSoma = soEsta ? std::move(*marca) : wwtbl_venditem->MarkRows();
}

bool TVenda_balcao::postadasDesdeASoma(std::vector<qint64>& postadas,
                                       std::optional<bde::Table::RowsMark>* tomada) {
    // Only this cursor's posts since the last total, and no other write to the coupon's items by anyone
    // (another station, another cursor, a rollback).
    bde::Table& it = *wwtbl_venditem;
    if (!m_marcaSoma.valid) return false;
    bde::Table::RowsMark agora = it.MarkRows();
    const bool so = it.OwnPostsBetween(m_marcaSoma, agora, &postadas);
    if (tomada) *tomada = std::move(agora);
    return so;
}

void TVenda_balcao::cancelaItemPendente() {
    bde::Table& it = *wwtbl_venditem;
    if (it.State() == bde::DataSetState::Browse) return;
    it.Cancel();
    // Back on the first row, where the item was begun from.
    if (std::exchange(m_itemSemPrimeira, false) && it.Active()) it.First();
}

void TVenda_balcao::Bbtn_registraClick() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& it = *wwtbl_venditem;
    bde::Table& v = *wwtbl_vendas;
    if (it.State() == bde::DataSetState::Browse) return;
    if (!Bbtn_registra->styleSheet().isEmpty()) Bbtn_registra->setStyleSheet({});
    // The grid and the total are drawn once, when the item is done.
    ControlesDesligados controles(it, *wwsrc_vendas);
    const QString codigo = it.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    const int seq = it.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger();
    if (m_opcoes.estoqueNoItem &&
        estoqueAbaixo(codigo, it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), false)) {
        // Sold meanwhile by another workstation: the item is dropped and its number goes to the next one.
        vcl::MessageDlg(QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda"),
                        vcl::mtWarning, vcl::mbOK);
        cancelaItemPendente();
        --ContaItens;
        comp_aposNRegistra();
        esvaziaCampo(EditVlr);
        esvaziaCampo(Edit1);
        focaProduto();
        return;
    }
    // The line leaves the tax rows on the product's first when it is the line's own: the printer's rate code
    // comes from that row, read no second time.
    bool tributoDoProduto = false;
    try {
        // Tables are opened before the transaction, which only reads and writes rows.
        for (bde::Table* t : {f.wwTbl_forn, f.Clientes, Tbl_trib, wwtbl_MvtoProd, m_produtosTotal})
            if (!t->Active()) t->Open();
        // The row and the header totals are on disk before the printer is asked: an item the printer took
        // is never missing from the sale.
        // The header is written by the item's after-post hook, in the same transaction: posting it first
        // would move the item rows under a pending new row. The line's tax row is read in it too, under
        // the lock the transaction holds anyway.
        bde::Transaction t(*it.database());
        // The stock with the row, before the line and the total; the product's last sale goes in the
        // stock's write of the product, so the total does not write that row again. Any failure undoes the
        // whole item, so the posting takes no savepoint of its own.
        if (m_opcoes.estoqueNoItem)
            LancaVendaDoItem(it, *wwtbl_MvtoProd, *m_produtosTotal,
                             v.FieldByName(QStringLiteral("DT_EMISS")).AsDate(), m_ultimasVendas,
                             wwtbl_produto, &m_estoqueDaTela);
        calculaLinha(&tributoDoProduto);
        ValoresComoAImpressora(it, m_opcoes.totalPelaBalanca ? parametro("BALANCA") : QString());
        it.Post();
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        // The marks and the header's sums made inside the transaction were rolled back with it.
        m_ultimasVendas.codigos.clear();
        m_somaControle = 0;
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        cancelaItemPendente();
        --ContaItens;
        comp_aposNRegistra();
        focaProduto();
        return;
    }
    // The post leaves the cursor on the row it wrote; it is looked for only when it stands elsewhere.
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    if (it.IsEmpty() || it.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle ||
        it.FieldByName(QStringLiteral("COD_PRODUTO")).AsString() != codigo ||
        it.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger() != seq)
        it.Locate(QStringLiteral("CONTROLE;COD_PRODUTO;SEQ_PRODUTO"), {controle, codigo, seq});

    const QString aliquota = codigoAliquota(codigo, tributoDoProduto);
    if (!aliquota.isEmpty()) {
        const bool vendido = vendeItemNaImpressora(codigo, aliquota);
        if (vendido) AnotaItemImpresso(controle, seq);
        // An item the printer did not take is not on the coupon: its row goes, and the next item takes its
        // number, as on the printer, so that an item is cancelled by the same number on both.
        if (!vendido) {
            ItemCancelar = QString::number(seq);
            Exclui_aleatorio();
            --ContaItens;
        }
    } else {
        vcl::MessageDlg(QStringLiteral("Alíquota deste Produto não Cadastrada na Impressora"), vcl::mtWarning,
                        vcl::mbOK);
        ItemCancelar = QString::number(seq);
        Exclui_aleatorio();
        --ContaItens;
    }
    comp_aposregistra();
    esvaziaCampo(EditVlr);
    esvaziaCampo(Edit1);
    Edit_Produto->setEnabled(true);
    esvaziaCampo(Edit_Produto);
    focaProduto();
}

bool TVenda_balcao::vendeItemNaImpressora(const QString& codigo, const QString& aliquota) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    // The firm's profile is read once: it asks the parameters row by name.
    const bool tresCasas = velmonti();
    printers::TItemCupom item =
        MontaItemCupom(*wwtbl_venditem, codigo, DescricaoProduto, aliquota, tresCasas);
    try {
        prg.VendeItem(std::move(item), printers::fdvalor, tresCasas ? 3 : 2);
        return prg.Executed();
    } catch (const printers::EInvalidEntry& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
}

void TVenda_balcao::calculaLinha(bool* tributo) {
    core::TT_Inicial& f = *core::T_Inicial;
    CalculaLinhaCupom(*wwtbl_venditem, *Tbl_trib, *f.Clientes, *f.wwtbl_parametros, *f.wwTbl_forn, tributo);
}

QString TVenda_balcao::codigoAliquota(const QString& codigo, bool tributoDoProduto) {
    bde::Table& trib = *Tbl_trib;
    const double percIcms = wwtbl_venditem->FieldByName(QStringLiteral("PERC_ICMS")).AsFloat();
    if (m_opcoes.aliquotaPorEstado) {
        const QString uf = EstadoDoTributoCupom(*wwtbl_vendas, *core::T_Inicial->wwtbl_clientes, param());
        // The row the line read for the product is not searched again when it is the state's.
        const bool lido = tributoDoProduto && !trib.IsEmpty() &&
                          trib.FieldByName(QStringLiteral("COD_PROD")).AsString() == codigo &&
                          trib.FieldByName(QStringLiteral("UF")).AsString() == uf;
        if (!lido && !trib.Locate(QStringLiteral("COD_PROD;UF"), {codigo, uf})) return {};
        const double taxa =
            m_opcoes.aliquotaSemReducao
                ? percIcms
                : AliquotaReduzidaCupom(percIcms, trib.FieldByName(QStringLiteral("REDU_ICM")).AsFloat());
        return CodigoAliquotaCupom(trib.FieldByName(QStringLiteral("TRIBUTO")).AsString(), taxa, Aliquotas,
                                   impressora(), false);
    }
    if (!tributoDoProduto && !trib.Locate(QStringLiteral("COD_PROD"), {codigo})) return {};
    return CodigoAliquotaCupom(trib.FieldByName(QStringLiteral("TRIBUTO")).AsString(), percIcms, Aliquotas,
                               impressora());
}

bool TVenda_balcao::estoqueAbaixo(const QString& codigo, double quantidade, bool minimo) {
    if (parametro("ESTQ_NEGAT") != QStringLiteral("Não")) return false;
    bde::Table& p = *m_produtosTotal;
    if (!p.Active()) p.Open();
    if (!p.FindKey({codigo})) return false;
    // Another workstation may have sold it since the row was read.
    p.Refresh();
    if (p.IsEmpty() || p.FieldByName(QStringLiteral("CODIGO")).AsString() != codigo) return false;
    const rtl::Currency resto = rtl::Currency::fromDouble(p.FieldByName(QStringLiteral("SALDO_ATU")).AsFloat()) -
                                rtl::Currency::fromDouble(quantidade);
    return minimo ? resto <= rtl::Currency::fromDouble(p.FieldByName(QStringLiteral("EST_MINIMO")).AsFloat())
                  : resto < rtl::Currency();
}

QLineEdit* TVenda_balcao::CampoPrecoMedidas() {
    return EditVlr;
}

QString TVenda_balcao::NomeItemMedidas() const {
    return DescricaoProduto;
}

void TVenda_balcao::DefineNomeItemMedidas(const QString& nome) {
    DescricaoProduto = nome;
}

void TVenda_balcao::BBtn_naoregistraClick() {
    cancelaItemPendente();
    --ContaItens;
    if (!Bbtn_registra->styleSheet().isEmpty()) Bbtn_registra->setStyleSheet({});
    comp_aposNRegistra();
    esvaziaCampo(EditVlr);
    esvaziaCampo(Edit1);
    focaProduto();
}

void TVenda_balcao::SpeedButton6Click() {
    // The focus let go first: the switch would hand it to the price field last typed in, whose entry with an
    // empty product opens the closing page again.
    if (QWidget* foco = focusWidget()) foco->clearFocus();
    trocaPagina(0);
    comp_aposregistra();
    focaProduto();
}

void RegistraVendaBalcao() {
    core::RegisterForm(QStringLiteral("TVenda_balcao"),
                       [](QWidget* owner) { return new TVenda_balcao(owner); });
    // The main form's "&Cadastros" reads the accounting program's files through it.
    core::RegisterRoutine(QStringLiteral("TVenda_balcao"), core::Rotina::Atualiza, &TVenda_balcao::Atualiza);
}

} // namespace counter
