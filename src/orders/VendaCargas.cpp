#include "VendaCargas.h"

#include "core/Auto0000.h"
#include "core/controls/Feedback.h"
#include "counter/Balcao.h"
#include "notas/Auto0021Rotinas.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/PageControl.h"
#include "reports/SelecaoRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace orders {

namespace vd = notas::vendadevol;

namespace {

QLabel* rotuloVc(const QString& texto, QWidget* campo, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    if (campo) l->setBuddy(campo);
    return l;
}

QLabel* descricaoVc(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 20);
    return l;
}

void larguraVc(QWidget* w, int caracteres) {
    w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 18);
}

vcl::TwwDBLookupComboDlg* escolhaVc(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo,
                                    const QString& titulo, const QStringList& colunas, int caracteres = 7) {
    auto* c = new vcl::TwwDBLookupComboDlg(pai);
    c->setObjectName(QLatin1String(nome));
    c->SetDataSource(fonte);
    c->SetDataField(QLatin1String(campo));
    c->SetCaption(titulo);
    c->SetSelected(colunas);
    c->SetLookupField(QStringLiteral("CODIGO"));
    // Room for the code and the search button beside it.
    larguraVc(c, caracteres + 5);
    return c;
}

vcl::TDBEdit* campoVc(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado,
                      int caracteres, bool somenteLeitura = false) {
    vcl::TDBEdit* e = counter::CampoDaTela(pai, nome, fonte, dado);
    if (caracteres > 0) larguraVc(e, caracteres);
    if (somenteLeitura) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QLineEdit* linhaVc(QWidget* pai, const char* nome, int caracteres) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    larguraVc(e, caracteres);
    return e;
}

QGroupBox* totaisVc(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                    std::initializer_list<std::pair<const char*, const char*>> campos, int colunas) {
    auto* g = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(g);
    int i = 0;
    for (auto [texto, dado] : campos) {
        vcl::TDBEdit* e = campoVc(g, "", fonte, dado, 13, true);
        e->setAlignment(Qt::AlignRight);
        grade->addWidget(rotuloVc(QString::fromUtf8(texto), nullptr, g), i / colunas, (i % colunas) * 2);
        grade->addWidget(e, i / colunas, (i % colunas) * 2 + 1);
        ++i;
    }
    return g;
}

// The main form's registers whose use the screen counts, in the order it takes them.
std::array<bde::Table*, 12> usadas(const core::TT_Inicial& f) {
    return {f.wwTbl_forn,     f.wwtbl_clientes, f.wwTbl_vendedor, f.wwTbl_trans,
            f.wwTbl_cfop,     f.wwtbl_observ,   f.wwtbl_produto,  f.wwtbl_Fpagto,
            f.wwtbl_tblpreco, f.wwTbl_PlanoCta, f.wwTbl_MovCaixa, f.wwTbl_SldCaixa};
}

} // namespace

Tfvendascargas::Tfvendascargas(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("Tfvendascargas"));
    SetCaption(QStringLiteral("Vendas e Devoluções"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    iniciaDados();
    monta();
    liga();
    FormCreate();
}

Tfvendascargas::~Tfvendascargas() {
    // The bound controls go before the data sources they are bound to.
    delete AbaSuperior;
}

// ---------------------------------------------------------------- datasets

void Tfvendascargas::iniciaDados() {
    using counter::TabelaNomeada;
    wwtbl_venddevol = TabelaNomeada(this, "wwtbl_venddevol", "KALMIRO", "VENDDEVO.DB");
    wwtbl_venddevol->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    wwsrc_venddevol = new bde::DataSource(wwtbl_venddevol, this);
    wwsrc_venddevol->setObjectName(QStringLiteral("wwsrc_venddevol"));

    wwTbl_venditem = TabelaNomeada(this, "wwTbl_venditem", "KALMIRO", "VENDITEM.DB");
    wwTbl_venditem->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO;COD_PRODUTO"));
    wwTbl_venditem->SetMasterSource(wwsrc_venddevol);
    wwTbl_venditem->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_venditem = new bde::DataSource(wwTbl_venditem, this);
    wwsrc_venditem->setObjectName(QStringLiteral("wwsrc_venditem"));

    wwtbl_grntvenda = TabelaNomeada(this, "wwtbl_grntvenda", "KALMIRO", "VENDGRNT.DB");
    wwtbl_grntvenda->SetIndexFieldNames(QStringLiteral("CONTROLE;COD_PRODUTO"));
    wwtbl_grntvenda->SetMasterSource(wwsrc_venditem);
    wwtbl_grntvenda->SetMasterFields(QStringLiteral("CONTROLE;COD_PRODUTO"));

    wwTbl_ctasreceber = TabelaNomeada(this, "wwTbl_ctasreceber", "KALMIRO", "CTARECEB.DB");
    wwTbl_ctasreceber->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    wwTbl_ctasreceber->SetMasterSource(wwsrc_venddevol);
    wwTbl_ctasreceber->SetMasterFields(QStringLiteral("CONTROLE"));
    wwsrc_ctasreceber = new bde::DataSource(wwTbl_ctasreceber, this);
    wwsrc_ctasreceber->setObjectName(QStringLiteral("wwsrc_ctasreceber"));
    auto* srcParcelas = new bde::DataSource(wwTbl_ctasreceber, this);
    wwtbl_parcreceb = TabelaNomeada(this, "wwtbl_parcreceb", "KALMIRO", "PARCRECE.DB");
    wwtbl_parcreceb->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    wwtbl_parcreceb->SetMasterSource(srcParcelas);
    wwtbl_parcreceb->SetMasterFields(QStringLiteral("CONTROLE"));

    wwTbl_prazos = TabelaNomeada(this, "wwTbl_prazos", "KALMIRO", "ACADPRZO.DB");
    wwtbl_pedidos = TabelaNomeada(this, "wwtbl_pedidos", "KALMIRO", "ACADPEDD.DB");
    auto* srcPedidos = new bde::DataSource(wwtbl_pedidos, this);
    wwtbl_pedditem = TabelaNomeada(this, "wwtbl_pedditem", "KALMIRO", "PEDDITEM.DB");
    wwtbl_pedditem->SetIndexName(QStringLiteral("PEDIDO;CARGA"));
    wwtbl_pedditem->SetMasterSource(srcPedidos);
    wwtbl_pedditem->SetMasterFields(QStringLiteral("CODIGO;CARGA"));
    wwtbl_parcelas = TabelaNomeada(this, "wwtbl_parcelas", "KALMIRO", "Parcelas.db");
    wwtbl_precotbl = TabelaNomeada(this, "wwtbl_precotbl", "KALMIRO", "PRECOTBL.DB");
    wwtbl_trib = TabelaNomeada(this, "wwtbl_trib", "KALMIRO", "APRDTRIB.DB");
    wwtbl_MvtoProd = TabelaNomeada(this, "wwtbl_MvtoProd", "KALMIRO", "MVTOPROD.DB");

    wwsrc_clientes = new bde::DataSource(this);
    wwsrc_clientes->setObjectName(QStringLiteral("wwsrc_clientes"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(15000);
}

// ---------------------------------------------------------------- layout

void Tfvendascargas::monta() {
    AbaSuperior = new vcl::TPageControl(this);
    AbaSuperior->setObjectName(QStringLiteral("AbaSuperior"));
    auto* a = new QVBoxLayout(AbaSuperior->AddPage(QStringLiteral("&Acesso")));
    a->setContentsMargins(4, 4, 4, 4);
    a->addWidget(montaAcesso());
    auto* m = new QVBoxLayout(AbaSuperior->AddPage(QStringLiteral("&Manutenção")));
    m->setContentsMargins(4, 4, 4, 4);
    m->addWidget(montaManutencao());

    bbtn_ajuda = counter::BotaoDaTela(this, "bbtn_ajuda", QStringLiteral("Aj&uda"));
    bbtn_ajuda->setFocusPolicy(Qt::NoFocus);
    bbtn_sair = counter::BotaoDaTela(this, "bbtn_sair", QStringLiteral("&Sair"));
    bbtn_sair->setToolTip(QStringLiteral("Retorna ao Menu Principal"));
    bbtn_sair->setFocusPolicy(Qt::NoFocus);
    auto* topo = new QHBoxLayout;
    topo->addStretch();
    topo->addWidget(bbtn_ajuda);
    topo->addWidget(bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(6, 6, 6, 6);
    tudo->setSpacing(4);
    tudo->addLayout(topo);
    tudo->addWidget(AbaSuperior, 1);
}

QWidget* Tfvendascargas::montaAcesso() {
    auto* pagina = new QWidget(this);
    wwKeyCombo1 = new vcl::TwwKeyCombo(pagina);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->SetDataSource(wwsrc_venddevol);
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CONTROLE"));
    wwIncrS1 = new vcl::TwwIncrementalSearch(pagina);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    wwIncrS1->SetDataSource(wwsrc_venddevol);
    wwIncrS1->SetCharCase(vcl::ecUpperCase);
    wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{QStringLiteral("CONTROLE"), QStringLiteral("Controle"), 9},
                           {QStringLiteral("CARGA"), QStringLiteral("Carga"), 7},
                           {QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 12},
                           {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 6},
                           {QStringLiteral("DT_EMISS"), QStringLiteral("Emissão"), 10},
                           {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 8},
                           {QStringLiteral("CFOP"), QStringLiteral("Cod.Fiscal"), 11},
                           {QStringLiteral("ENTREGA"), QStringLiteral("Entregar ?"), 11},
                           {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 9},
                           {QStringLiteral("DT_SAIDA"), QStringLiteral("Dt.Saída"), 10},
                           {QStringLiteral("HR_SAIDA"), QStringLiteral("Hora"), 5},
                           {QStringLiteral("VL_FRETE"), QStringLiteral("Vlr.Frete"), 10},
                           {QStringLiteral("ICM_FRETE"), QStringLiteral("ICM Frete"), 10},
                           {QStringLiteral("ENC_FIN"), QStringLiteral("Enc.Financeiros"), 16},
                           {QStringLiteral("ICM_ENC"), QStringLiteral("ICM Encargos"), 13},
                           {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 30},
                           {QStringLiteral("TIPO_NOTA"), QStringLiteral("Tipo"), 11},
                           {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Nota"), 12},
                           {QStringLiteral("FPAGTO"), QStringLiteral("Forma Pagto"), 12},
                           {QStringLiteral("PEDD_IMP"), QStringLiteral("Pedido"), 7}});
    wwDBGrid1->SetDataSource(wwsrc_venddevol);
    // The list scrolls sideways; its columns never make the window wider than a 1024-pixel screen.
    wwDBGrid1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    wwDBGrid1->setMinimumWidth(320);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloVc(QStringLiteral("&Ordem"), wwKeyCombo1, pagina));
    topo->addWidget(wwKeyCombo1, 1);
    topo->addWidget(rotuloVc(QStringLiteral("&Consulta"), wwIncrS1, pagina));
    topo->addWidget(wwIncrS1, 2);

    auto* importar = new QGroupBox(QStringLiteral("Importar Carga"), pagina);
    Carga = linhaVc(importar, "Carga", 8);
    Carga->setAlignment(Qt::AlignRight);
    bbtn_incluir = counter::BotaoDaTela(importar, "bbtn_incluir", QStringLiteral("&Importar"));
    bbtn_incluir->setToolTip(QStringLiteral("Inclui Nova Nt.Fiscal"));
    Percexec = new core::TNeatoMeter(importar);
    Percexec->setObjectName(QStringLiteral("Percexec"));
    Percexec->SetCompleted(0);
    Percexec->setFixedHeight(18);
    auto* i = new QVBoxLayout(importar);
    auto* linhaCarga = new QHBoxLayout;
    linhaCarga->addWidget(rotuloVc(QStringLiteral("Carga"), Carga, importar));
    linhaCarga->addWidget(Carga);
    linhaCarga->addStretch();
    i->addLayout(linhaCarga);
    i->addWidget(bbtn_incluir);
    i->addWidget(Percexec);
    RG_Processo = new reports::TRadioGroup(QStringLiteral("&Processo"), pagina);
    RG_Processo->setObjectName(QStringLiteral("RG_Processo"));
    RG_Processo->SetItems({QStringLiteral("Nota Fiscal"), QStringLiteral("Contra Nota"),
                           QStringLiteral("Importação Pedido/O.S.")});
    RG_Processo->SetItemIndex(ImportacaoPedido);
    auto* lado = new QVBoxLayout;
    lado->addWidget(importar);
    lado->addWidget(RG_Processo);
    lado->addStretch();

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(wwDBGrid1, 1);
    corpo->addLayout(lado);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(topo);
    v->addLayout(corpo, 1);
    setTabOrder(wwDBGrid1, wwKeyCombo1);
    setTabOrder(wwKeyCombo1, wwIncrS1);
    setTabOrder(wwIncrS1, Carga);
    setTabOrder(Carga, bbtn_incluir);
    return pagina;
}

QWidget* Tfvendascargas::montaManutencao() {
    auto* pagina = new QWidget(this);
    AbaInferior = new QTabBar(pagina);
    AbaInferior->setObjectName(QStringLiteral("AbaInferior"));
    AbaInferior->setFocusPolicy(Qt::NoFocus);
    for (const char* aba : {"&1 Principal", "&2 Dados Complementares", "&3 Produtos", "&4 Faturamento"})
        AbaInferior->addTab(QString::fromUtf8(aba));
    Paginas = new QStackedWidget(pagina);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    Paginas->addWidget(montaPrincipal());
    Paginas->addWidget(montaComplementares());
    Paginas->addWidget(montaProdutos());
    Paginas->addWidget(montaFaturamento());

    navegador = new vcl::TDBNavigator(pagina);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(wwsrc_venddevol);
    const std::pair<vcl::TNavigateBtn, const char*> dicas[] = {{vcl::nbFirst, "Início do Arquivo"},
                                                               {vcl::nbPrior, "Registro Anterior"},
                                                               {vcl::nbNext, "Próximo Registro"},
                                                               {vcl::nbLast, "Final do Arquivo"}};
    for (auto [botao, dica] : dicas)
        navegador->Buttons(botao)->setToolTip(QString::fromUtf8(dica));
    bbtn_grava = counter::BotaoDaTela(pagina, "bbtn_grava", QStringLiteral("&Grava"));
    bbtn_grava->setToolTip(QStringLiteral("Grava os Dados Digitados"));
    bbtn_exclui = counter::BotaoDaTela(pagina, "bbtn_exclui", QStringLiteral("&Exclui"));
    bbtn_exclui->setToolTip(QStringLiteral("Exclui Nota Fiscal"));
    BBtn_ImpNF = counter::BotaoDaTela(pagina, "BBtn_ImpNF", QStringLiteral("&Imprime "));
    BBtn_ImpNF->setToolTip(QStringLiteral("Imprime Nota Fiscal"));
    BitBtn1 = counter::BotaoDaTela(pagina, "BitBtn1", QStringLiteral("&Receita"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(navegador);
    botoes->addStretch();
    for (QPushButton* b : {bbtn_grava, bbtn_exclui, BBtn_ImpNF, BitBtn1})
        botoes->addWidget(b);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(AbaInferior);
    v->addWidget(Paginas, 1);
    v->addLayout(botoes);
    return pagina;
}

QWidget* Tfvendascargas::montaPrincipal() {
    auto* pagina = new QWidget(this);
    bde::DataSource* fonte = wwsrc_venddevol;
    const QStringList codigoNome = {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t30\tNome")};
    DBEdit10 = campoVc(pagina, "DBEdit10", fonte, "NRO_NOTA", 7, true);
    DBEdit11 = campoVc(pagina, "DBEdit11", fonte, "SER_NOTA", 4, true);
    DBEdit12 = campoVc(pagina, "DBEdit12", fonte, "DT_EMISS", 10, true);
    DBEdit_carga = campoVc(pagina, "DBEdit_carga", fonte, "CARGA", 7, true);
    DBRG_CliForn = new vcl::TDBRadioGroup(pagina);
    DBRG_CliForn->setObjectName(QStringLiteral("DBRG_CliForn"));
    DBRG_CliForn->SetItems({QStringLiteral("Cliente"), QStringLiteral("Fornecedor")});
    DBRG_CliForn->SetValues({QStringLiteral("Cliente"), QStringLiteral("Fornec")});
    DBRG_CliForn->SetColumns(2);
    DBRG_CliForn->SetDataSource(fonte);
    DBRG_CliForn->SetDataField(QStringLiteral("CLI_FORN"));
    wwDBLCD_cliente = escolhaVc(pagina, "wwDBLCD_cliente", fonte, "COD_CLIENTE", QStringLiteral("Clientes"),
                                {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t40\tNome"),
                                 QStringLiteral("CIDADE\t20\tCidade")});
    lbl_cliforn = new QLabel(QStringLiteral("Cliente"), pagina);
    lbl_cliforn->setObjectName(QStringLiteral("lbl_cliforn"));
    lbl_cliforn->setBuddy(wwDBLCD_cliente);
    DBEdit_nomecli = campoVc(pagina, "DBEdit_nomecli", fonte, "NOME_CLI", 44);
    DBEdit_nomecli->SetMaxLength(50);
    DBEdit15 = campoVc(pagina, "DBEdit15", wwsrc_clientes, "OBS_GERAL", 50, true);
    PanelConceito = new QWidget(pagina);
    PanelConceito->setObjectName(QStringLiteral("PanelConceito"));
    DBEdit8 = campoVc(PanelConceito, "DBEdit8", wwsrc_clientes, "COMPLEMENTO", 30, true);
    auto* conceito = new QHBoxLayout(PanelConceito);
    conceito->setContentsMargins(0, 0, 0, 0);
    conceito->addWidget(rotuloVc(QStringLiteral("Conceito do Cliente"), nullptr, PanelConceito));
    conceito->addWidget(DBEdit8);
    conceito->addStretch();
    wwDBLCD_vendedor =
        escolhaVc(pagina, "wwDBLCD_vendedor", fonte, "VENDEDOR", QStringLiteral("Vendedores"), codigoNome);
    lbl_vendedor = descricaoVc(pagina, "lbl_vendedor");
    wwDBLCD_cfop =
        escolhaVc(pagina, "wwDBLCD_cfop", fonte, "CFOP", QStringLiteral("Códigos Fiscais"),
                  {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t30\tDescrição")});
    lbl_cfop = descricaoVc(pagina, "lbl_cfop");
    wwDBLCD_formapagto = escolhaVc(pagina, "wwDBLCD_formapagto", fonte, "FPAGTO",
                                   QStringLiteral("Formas de Pagamento"), codigoNome);
    lbl_formapagto = descricaoVc(pagina, "lbl_formapagto");
    TipoPagamento = new vcl::TwwDBLookupCombo(pagina);
    TipoPagamento->setObjectName(QStringLiteral("TipoPagamento"));
    TipoPagamento->SetDataSource(fonte);
    TipoPagamento->SetDataField(QStringLiteral("TPAGTO"));
    TipoPagamento->SetSelected({QStringLiteral("Tipo\t30\tTipo")});
    TipoPagamento->SetLookupField(QStringLiteral("Tipo"));
    larguraVc(TipoPagamento, 24);
    DBEdit_servico = campoVc(pagina, "DBEdit_servico", fonte, "TOT_SERV", 12);
    btn_descricao = counter::BotaoDaTela(pagina, "btn_descricao", QStringLiteral("&Descrição"));
    wwDBLCD_CtaCx = escolhaVc(pagina, "wwDBLCD_CtaCx", fonte, "CONTA", QStringLiteral("Plano de Contas"),
                              {QStringLiteral("CODIGO\t9\tCódigo"), QStringLiteral("NOME\t30\tNome")}, 9);
    lbl_conta = descricaoVc(pagina, "lbl_conta");

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int l = 0;
    auto fila = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        g->addWidget(buddy == wwDBLCD_cliente ? lbl_cliforn : rotuloVc(texto, buddy, pagina), l, 0);
        g->addLayout(h, l++, 1);
    };
    fila(QStringLiteral("Nota Fiscal"), nullptr,
         {DBEdit10, DBEdit11, rotuloVc(QStringLiteral("Emissão"), nullptr, pagina), DBEdit12,
          rotuloVc(QStringLiteral("Número da Carga"), nullptr, pagina), DBEdit_carga, DBRG_CliForn});
    fila(QString(), wwDBLCD_cliente, {wwDBLCD_cliente, DBEdit_nomecli});
    fila(QStringLiteral("Observações"), nullptr, {DBEdit15});
    g->addWidget(PanelConceito, l++, 1);
    fila(QStringLiteral("Vendedor"), wwDBLCD_vendedor, {wwDBLCD_vendedor, lbl_vendedor});
    fila(QStringLiteral("Cód.Fiscal"), wwDBLCD_cfop, {wwDBLCD_cfop, lbl_cfop});
    fila(QStringLiteral("Forma Pagto"), wwDBLCD_formapagto,
         {wwDBLCD_formapagto, lbl_formapagto, rotuloVc(QStringLiteral("Tipo Pagto"), TipoPagamento, pagina),
          TipoPagamento});
    fila(QStringLiteral("Vlr.Serviço"), DBEdit_servico, {DBEdit_servico, btn_descricao});
    fila(QStringLiteral("Conta Caixa"), wwDBLCD_CtaCx, {wwDBLCD_CtaCx, lbl_conta});
    g->setColumnStretch(1, 1);
    QGroupBox* t = totaisVc(pagina, fonte, QStringLiteral("Totais da Nota"),
                            {{"Descontos", "VL_DESC"},
                             {"Total IPI", "VL_IPI"},
                             {"Total ICMs", "VL_ICM"},
                             {"Total da Nota", "TOT_NOTA"},
                             {"Total Produtos", "TOT_PROD"},
                             {"Comissões", "VL_COMISS"},
                             {"Total ISS", "TOT_ISS"},
                             {"Total Serviço", "TOT_SERV"},
                             {"Funrural", "VLR_FUNR"}},
                            5);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(g);
    v->addStretch();
    v->addWidget(t);
    setTabOrder(wwDBLCD_cliente, DBEdit_nomecli);
    setTabOrder(DBEdit_nomecli, wwDBLCD_vendedor);
    setTabOrder(wwDBLCD_vendedor, wwDBLCD_cfop);
    setTabOrder(wwDBLCD_cfop, wwDBLCD_formapagto);
    setTabOrder(wwDBLCD_formapagto, TipoPagamento);
    setTabOrder(TipoPagamento, DBEdit_servico);
    setTabOrder(DBEdit_servico, btn_descricao);
    setTabOrder(btn_descricao, wwDBLCD_CtaCx);
    return pagina;
}

QWidget* Tfvendascargas::montaComplementares() {
    auto* pagina = new QWidget(this);
    bde::DataSource* fonte = wwsrc_venddevol;
    DBEdit_dtsaida = campoVc(pagina, "DBEdit_dtsaida", fonte, "DT_SAIDA", 10);
    Calendar_dtsaida = counter::BotaoDaTela(pagina, "Calendar_dtsaida", QStringLiteral("..."));
    Calendar_dtsaida->setFocusPolicy(Qt::NoFocus);
    Calendar_dtsaida->setFixedWidth(Calendar_dtsaida->fontMetrics().averageCharWidth() * 3 + 16);
    DBEdit_hsaida = campoVc(pagina, "DBEdit_hsaida", fonte, "HR_SAIDA", 5);
    DBEdit_frete = campoVc(pagina, "DBEdit_frete", fonte, "VL_FRETE", 12);
    DBEdit_financ = campoVc(pagina, "DBEdit_financ", fonte, "ENC_FIN", 12);
    wwDBLCD_observ =
        escolhaVc(pagina, "wwDBLCD_observ", fonte, "OBSERV1", QStringLiteral("Observações"),
                  {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t40\tDescrição")});
    lbl_observ = descricaoVc(pagina, "lbl_observ");
    DBEdit_obser = campoVc(pagina, "DBEdit_obser", fonte, "OBSERV2", 0);
    DBEdit_obser->SetMaxLength(120);
    DBEdit16 = campoVc(pagina, "DBEdit16", fonte, "OBSERV3", 0);
    DBEdit16->SetMaxLength(120);
    DBEdit7 = campoVc(pagina, "DBEdit7", fonte, "NTQUANTID", 12);
    DBEdit9 = campoVc(pagina, "DBEdit9", fonte, "NTESPECIE", 20);
    DBEdit9->SetMaxLength(20);
    DBEdit13 = campoVc(pagina, "DBEdit13", fonte, "NTMARCA", 20);
    DBEdit13->SetMaxLength(20);
    EditFrete = linhaVc(pagina, "EditFrete", 1);
    EditFrete->setMaxLength(1);
    DBRG_fretecta = new vcl::TDBRadioGroup(pagina);
    DBRG_fretecta->setObjectName(QStringLiteral("DBRG_fretecta"));
    DBRG_fretecta->SetItems({QStringLiteral("Emitente"), QStringLiteral("Destinatário")});
    DBRG_fretecta->SetValues({QStringLiteral("Emitente"), QStringLiteral("Destinatário")});
    DBRG_fretecta->SetColumns(2);
    DBRG_fretecta->SetDataSource(fonte);
    DBRG_fretecta->SetDataField(QStringLiteral("CTA_FRETE"));
    DBRG_fretecta->setFocusPolicy(Qt::NoFocus);
    EditEntregar = linhaVc(pagina, "EditEntregar", 1);
    EditEntregar->setMaxLength(1);
    DBRG_entrega = new vcl::TDBRadioGroup(pagina);
    DBRG_entrega->setObjectName(QStringLiteral("DBRG_entrega"));
    DBRG_entrega->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    DBRG_entrega->SetValues({QStringLiteral("Sim"), QStringLiteral("Não")});
    DBRG_entrega->SetColumns(2);
    DBRG_entrega->SetDataSource(fonte);
    DBRG_entrega->SetDataField(QStringLiteral("ENTREGA"));
    DBRG_entrega->setFocusPolicy(Qt::NoFocus);
    DBEdit17 = campoVc(pagina, "DBEdit17", fonte, "PEDD_IMP", 7);
    auto* transportador = new QGroupBox(QStringLiteral(" Transportador "), pagina);
    wwDBLCD_transp =
        escolhaVc(transportador, "wwDBLCD_transp", fonte, "COD_TRANS", QStringLiteral("Transportador"),
                  {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t40\tNome")});
    lbl_transp = descricaoVc(transportador, "lbl_transp");
    DBEdit_placa = campoVc(transportador, "DBEdit_placa", fonte, "PLACA", 9);
    DBEdit_placa->SetMaxLength(8);
    auto* t = new QHBoxLayout(transportador);
    t->addWidget(wwDBLCD_transp);
    t->addWidget(lbl_transp);
    t->addWidget(rotuloVc(QStringLiteral("Placa"), DBEdit_placa, transportador));
    t->addWidget(DBEdit_placa);
    t->addStretch();

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int l = 0;
    auto fila = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        g->addWidget(rotuloVc(texto, buddy, pagina), l, 0);
        g->addLayout(h, l++, 1);
    };
    fila(QStringLiteral("Data da Saída"), DBEdit_dtsaida,
         {DBEdit_dtsaida, Calendar_dtsaida, rotuloVc(QStringLiteral("Hora da Saída"), DBEdit_hsaida, pagina),
          DBEdit_hsaida});
    fila(QStringLiteral("Frete"), DBEdit_frete,
         {DBEdit_frete, rotuloVc(QStringLiteral("Financeiro"), DBEdit_financ, pagina), DBEdit_financ});
    fila(QStringLiteral("Obs. Padrão"), wwDBLCD_observ, {wwDBLCD_observ, lbl_observ});
    g->addWidget(rotuloVc(QStringLiteral("Observação"), DBEdit_obser, pagina), l, 0);
    g->addWidget(DBEdit_obser, l++, 1);
    g->addWidget(rotuloVc(QStringLiteral("Observação 2"), DBEdit16, pagina), l, 0);
    g->addWidget(DBEdit16, l++, 1);
    fila(QStringLiteral("Quantidade"), DBEdit7,
         {DBEdit7, rotuloVc(QStringLiteral("Espécie"), DBEdit9, pagina), DBEdit9,
          rotuloVc(QStringLiteral("Marca"), DBEdit13, pagina), DBEdit13});
    fila(QStringLiteral("Frete por Conta do:"), EditFrete, {EditFrete, DBRG_fretecta});
    fila(QStringLiteral("Entregar ?:"), EditEntregar, {EditEntregar, DBRG_entrega});
    fila(QStringLiteral("Pedido"), DBEdit17, {DBEdit17});
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(g);
    v->addWidget(transportador);
    v->addStretch();
    setTabOrder(DBEdit_dtsaida, DBEdit_hsaida);
    setTabOrder(DBEdit_hsaida, DBEdit_frete);
    setTabOrder(DBEdit_frete, DBEdit_financ);
    setTabOrder(DBEdit_financ, wwDBLCD_observ);
    setTabOrder(wwDBLCD_observ, DBEdit_obser);
    setTabOrder(DBEdit_obser, DBEdit16);
    setTabOrder(DBEdit16, DBEdit7);
    setTabOrder(DBEdit7, DBEdit9);
    setTabOrder(DBEdit9, DBEdit13);
    setTabOrder(DBEdit13, EditFrete);
    setTabOrder(EditFrete, EditEntregar);
    setTabOrder(EditEntregar, DBEdit17);
    setTabOrder(DBEdit17, wwDBLCD_transp);
    setTabOrder(wwDBLCD_transp, DBEdit_placa);
    return pagina;
}

QWidget* Tfvendascargas::montaProdutos() {
    auto* pagina = new QWidget(this);
    bde::DataSource* itens = wwsrc_venditem;
    wwDBGrid2 = new vcl::TwwDBGrid(pagina);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    wwDBGrid2->SetReadOnly(true);
    wwDBGrid2->SetColumns({{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 14},
                           {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantid."), 10},
                           {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unitário"), 13},
                           {QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total"), 12},
                           {QStringLiteral("PERC_DESC"), QStringLiteral("% Desc."), 8},
                           {QStringLiteral("VL_DESC"), QStringLiteral("Valor Desconto"), 15},
                           {QStringLiteral("COD_SITTRIB"), QStringLiteral("Sit.Trib."), 10},
                           {QStringLiteral("PERC_ICMS"), QStringLiteral("% ICMs"), 7},
                           {QStringLiteral("REDU_ICMS"), QStringLiteral("% Redução ICMs"), 15},
                           {QStringLiteral("VL_ICMS"), QStringLiteral("Vlr.ICMs"), 10},
                           {QStringLiteral("PERC_IPI"), QStringLiteral("% IPI"), 6},
                           {QStringLiteral("VL_IPI"), QStringLiteral("Vlr.IPI"), 10}});
    wwDBGrid2->SetDataSource(itens);
    wwDBGrid2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    wwDBGrid2->setMinimumWidth(320);
    // The item's fields show the nota as imported: what is typed into them is not kept.
    DBEdit_quantidade = campoVc(pagina, "DBEdit_quantidade", itens, "QUANTIDADE", 11);
    DBEdit_vlrunitario = campoVc(pagina, "DBEdit_vlrunitario", itens, "VL_UNITARIO", 11);
    DBEdit_percdesc = campoVc(pagina, "DBEdit_percdesc", itens, "PERC_DESC", 6);
    DBEdit_vlrdesconto = campoVc(pagina, "DBEdit_vlrdesconto", itens, "VL_DESC", 11);
    DBEdit_tabela = campoVc(pagina, "DBEdit_tabela", itens, "TBL_PRECO", 3);
    DBEdit_produto = campoVc(pagina, "DBEdit_produto", itens, "DESPROD", 40, true);
    for (vcl::TDBEdit* e :
         {DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc, DBEdit_vlrdesconto, DBEdit_tabela})
        e->SetReadOnly(true);

    auto* valores = new QHBoxLayout;
    valores->addWidget(rotuloVc(QStringLiteral("Quantidade"), DBEdit_quantidade, pagina));
    valores->addWidget(DBEdit_quantidade);
    valores->addWidget(rotuloVc(QStringLiteral("Vlr.Unitário"), DBEdit_vlrunitario, pagina));
    valores->addWidget(DBEdit_vlrunitario);
    valores->addWidget(rotuloVc(QStringLiteral("Perc. Desc."), DBEdit_percdesc, pagina));
    valores->addWidget(DBEdit_percdesc);
    valores->addWidget(rotuloVc(QStringLiteral("Vlr.Desconto"), DBEdit_vlrdesconto, pagina));
    valores->addWidget(DBEdit_vlrdesconto);
    valores->addWidget(rotuloVc(QStringLiteral("Tbl. Preço"), DBEdit_tabela, pagina));
    valores->addWidget(DBEdit_tabela);
    valores->addStretch();
    auto* produto = new QHBoxLayout;
    produto->addWidget(rotuloVc(QStringLiteral("Produto"), nullptr, pagina));
    produto->addWidget(DBEdit_produto);
    produto->addStretch();
    QGroupBox* t = totaisVc(pagina, wwsrc_venddevol, QString(),
                            {{"Descontos", "VL_DESC"},
                             {"Total IPI", "VL_IPI"},
                             {"Total ICMs", "VL_ICM"},
                             {"Total Nota", "TOT_NOTA"},
                             {"Total Produtos", "TOT_PROD"},
                             {"Comissões", "VL_COMISS"},
                             {"Total ISS", "TOT_ISS"},
                             {"Total Serviço", "TOT_SERV"},
                             {"Funrural", "VLR_FUNR"}},
                            5);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addWidget(wwDBGrid2, 1);
    v->addLayout(valores);
    v->addLayout(produto);
    v->addWidget(t);
    setTabOrder(wwDBGrid2, DBEdit_quantidade);
    setTabOrder(DBEdit_quantidade, DBEdit_vlrunitario);
    setTabOrder(DBEdit_vlrunitario, DBEdit_percdesc);
    setTabOrder(DBEdit_percdesc, DBEdit_vlrdesconto);
    setTabOrder(DBEdit_vlrdesconto, DBEdit_tabela);
    return pagina;
}

QWidget* Tfvendascargas::montaFaturamento() {
    auto* pagina = new QWidget(this);
    wwDBGrid3 = new vcl::TwwDBGrid(pagina);
    wwDBGrid3->setObjectName(QStringLiteral("wwDBGrid3"));
    wwDBGrid3->SetReadOnly(true);
    wwDBGrid3->SetColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 12},
                           {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 11},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
                           {QStringLiteral("COD_PARC"), QStringLiteral("Pzo."), 5}});
    wwDBGrid3->SetDataSource(wwsrc_ctasreceber);
    auto* situacao = new QGroupBox(QStringLiteral("Situação"), pagina);
    auto* p = new QGridLayout(situacao);
    int l = 0;
    for (auto [texto, dado] : {std::pair{"Data", "DT_PAGTO"},
                               {"Valor Nominal", "VL_PAGTO"},
                               {"Valor Juros", "VL_JUROS"},
                               {"Valor Descontos", "VL_DESCONTO"},
                               {"Saldo", "VL_SALDO"}}) {
        p->addWidget(rotuloVc(QString::fromUtf8(texto), nullptr, situacao), l, 0);
        p->addWidget(campoVc(situacao, "", wwsrc_ctasreceber, dado, 12, true), l++, 1);
    }
    btn_geraparc = counter::BotaoDaTela(pagina, "btn_geraparc", QStringLiteral("Gerar &Parcelas"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(situacao);
    direita->addWidget(btn_geraparc);
    direita->addStretch();
    auto* h = new QHBoxLayout(pagina);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(wwDBGrid3, 1);
    h->addLayout(direita);
    return pagina;
}

// ---------------------------------------------------------------- creation, showing, closing

void Tfvendascargas::FormCreate() {
    for (bde::Table* t : {wwtbl_venddevol, wwTbl_venditem})
        vd::abre(*t);
    bde::Table& v = *wwtbl_venddevol;
    for (const char* c : {"DT_EMISS", "DT_SAIDA"})
        v.FieldByName(QLatin1String(c)).EditMask = QStringLiteral("!99/99/0000;1;_");
    v.FieldByName(QStringLiteral("HR_SAIDA")).EditMask = QStringLiteral("99:99;1;_");
    for (const char* c : {"VL_FRETE", "ENC_FIN", "VL_DESC", "VL_IPI", "VL_ICM", "TOT_NOTA", "TOT_PROD",
                          "VL_COMISS", "TOT_ISS", "TOT_SERV", "VLR_FUNR"})
        v.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("###,###,##0.00");
    for (const char* c : {"ICM_FRETE", "ICM_ENC"})
        v.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##0.00");
    v.FieldByName(QStringLiteral("NTQUANTID")).DisplayFormat = QStringLiteral("#,###,##0.000");
    bde::Table& i = *wwTbl_venditem;
    i.FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = QStringLiteral("##,##0.000");
    for (const char* c : {"VL_UNITARIO", "VL_TOTAL", "VL_DESC", "VL_ICMS", "VL_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##,###,##0.00");
    for (const char* c : {"PERC_DESC", "PERC_ICMS", "REDU_ICMS", "PERC_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##0.00");

    AbaSuperior->SetActivePage(0);
    vaiParaAba(0);
    TotalizaItens = true;
    for (QWidget* w : std::initializer_list<QWidget*>{navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(true);
}

void Tfvendascargas::FormShow() {
    PlaceTopCentered();
    core::TT_Inicial& f = *core::T_Inicial;
    // The twelve counted uses; FormClose gives each back.
    for (bde::Table* t : usadas(f))
        core::AbreUso(t);
    m_usoAberto = true;
    wwsrc_clientes->SetDataSet(f.wwtbl_clientes);
    ligaParceiro(true);
    wwDBLCD_vendedor->SetLookupTable(f.wwTbl_vendedor);
    wwDBLCD_transp->SetLookupTable(f.wwTbl_trans);
    wwDBLCD_cfop->SetLookupTable(f.wwTbl_cfop);
    wwDBLCD_observ->SetLookupTable(f.wwtbl_observ);
    wwDBLCD_formapagto->SetLookupTable(f.wwtbl_Fpagto);
    wwDBLCD_CtaCx->SetLookupTable(f.wwTbl_PlanoCta);
    vd::abre(*f.wwtbl_parametros);
    vd::abre(*f.wwtbl_mestre);
    vd::abre(*f.TPagto);
    TipoPagamento->SetLookupTable(f.TPagto);
    Timer1->start();
}

void Tfvendascargas::FormActivate() {
    if (m_fechando) return;
    wwtbl_pedidos->SetFiltered(false);
    wwtbl_pedidos->SetFilter(QString());
    vd::abre(*core::T_Inicial->wwtbl_Histo);
    if (AbaSuperior->ActivePageIndex() == 0) foca(bbtn_incluir);
}

void Tfvendascargas::FormClose(vcl::TCloseAction& action) {
    m_fechando = true;
    Timer1->stop();
    wwtbl_pedidos->SetFiltered(false);
    wwtbl_pedidos->SetFilter(QString());
    if (m_usoAberto) {
        for (bde::Table* t : usadas(*core::T_Inicial))
            core::FechaUso(t);
        m_usoAberto = false;
    }
    action = vcl::caFree;
}

void Tfvendascargas::Timer1Timer() {
    vd::abre(*wwtbl_venddevol);
    vd::abre(*wwTbl_venditem);
    if (AbaSuperior->ActivePageIndex() == 0) {
        vd::refresca(wwtbl_venddevol);
        vd::refresca(wwTbl_venditem);
    }
    for (bde::Table* t : {wwtbl_MvtoProd, wwtbl_trib, wwTbl_ctasreceber, wwTbl_prazos, wwtbl_pedidos,
                          wwtbl_pedditem, wwtbl_parcreceb, wwtbl_precotbl})
        vd::refresca(t);
    if (AbaInferior->currentIndex() != 2) vd::refresca(wwtbl_grntvenda);
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_forn, f.wwTbl_vendedor, f.wwTbl_trans, f.wwTbl_cfop,
                          f.wwtbl_observ, f.wwtbl_produto, f.wwtbl_Fpagto, f.wwtbl_parametros, f.wwtbl_mestre,
                          f.wwtbl_tblpreco, f.wwTbl_PlanoCta})
        vd::refresca(t);
}

// ---------------------------------------------------------------- commands that come with the import

void Tfvendascargas::naoDisponivel() {
    vcl::MessageDlg(QStringLiteral("Não disponível nesta versão."), vcl::mtInformation, vcl::mbOK);
}

void Tfvendascargas::bbtn_incluirClick() {
    if (Carga->text().trimmed().isEmpty()) {
        foca(Carga);
        return;
    }
    naoDisponivel();
}

void Tfvendascargas::bbtn_gravaClick() {
    naoDisponivel();
}

void Tfvendascargas::bbtn_excluiClick() {
    naoDisponivel();
}

void Tfvendascargas::BBtn_ImpNFClick() {
    naoDisponivel();
}

void Tfvendascargas::BitBtn1Click() {
    naoDisponivel();
}

void Tfvendascargas::btn_geraparcClick() {
    naoDisponivel();
}

void Tfvendascargas::bbtn_sairClick() {
    // The header as completed is kept; the rest of saving comes with the import.
    try {
        if (vd::editando(*wwtbl_venddevol)) wwtbl_venddevol->Post();
    } catch (const std::exception& e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
        return;
    }
    Close();
}

// ---------------------------------------------------------------- pages and navigation

int Tfvendascargas::processo() const {
    return RG_Processo->ItemIndex();
}

void Tfvendascargas::vaiParaAba(int aba) {
    m_noAba = true;
    AbaInferior->setCurrentIndex(aba);
    m_noAba = false;
    Paginas->setCurrentIndex(aba);
}

void Tfvendascargas::vaiParaAcesso(QWidget* alvo) {
    AbaSuperior->SetActivePage(0);
    foca(alvo);
}

void Tfvendascargas::foca(QWidget* controle) {
    if (!controle || !controle->isEnabled() || !controle->isVisibleTo(this)) return;
    controle->setFocus(Qt::TabFocusReason);
}

void Tfvendascargas::controlesDeManutencao() {
    // In the inclusion state (an imported nota being completed) the nota cannot be left by the navigator.
    for (QWidget* w : std::initializer_list<QWidget*>{navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(!m_inclusao);
    DBRG_CliForn->setEnabled(m_inclusao && processo() == ContraNota);
}

void Tfvendascargas::mostraNomes() {
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Table& v = *wwtbl_venddevol;
    auto mostra = [&](QLabel* rotulo, bde::Table* cadastro, const char* campo, const char* nome) {
        const QString codigo = v.IsEmpty() ? QString() : vd::texto(v, campo);
        const QVariant achado =
            codigo.isEmpty() || !cadastro
                ? QVariant()
                : cadastro->Lookup(QStringLiteral("CODIGO"), {codigo}, QLatin1String(nome));
        rotulo->setText(achado.toString());
        rotulo->setVisible(achado.isValid());
    };
    mostra(lbl_cfop, f.wwTbl_cfop, "CFOP", "DESCRICAO");
    mostra(lbl_vendedor, f.wwTbl_vendedor, "VENDEDOR", "NOME");
    mostra(lbl_formapagto, f.wwtbl_Fpagto, "FPAGTO", "NOME");
    mostra(lbl_observ, f.wwtbl_observ, "OBSERV1", "DESCRICAO");
    mostra(lbl_transp, f.wwTbl_trans, "COD_TRANS", "NOME");
    mostra(lbl_conta, f.wwTbl_PlanoCta, "CONTA", "NOME");
    // The customer's concept and observation follow the nota's customer.
    if (!v.IsEmpty() && vd::texto(v, "CLI_FORN") != QLatin1String("Fornec"))
        f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {vd::texto(v, "COD_CLIENTE")});
}

void Tfvendascargas::wwDBGrid1DblClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty()) return;
    if (vd::texto(v, "SER_NOTA") == QLatin1String("CF")) {
        vcl::MessageDlg(QStringLiteral("Cupom Fiscal não pode ser alterado !!!"), vcl::mtWarning, vcl::mbOK);
        foca(wwDBGrid1);
        return;
    }
    m_inclusao = false;
    AbaSuperior->SetActivePage(1);
    vaiParaAba(0);
    navegadorClick();
    foca(wwDBLCD_cliente);
}

void Tfvendascargas::AbaSuperiorChanging(int nova, bool& permite) {
    if (nova == 1) {
        permite = false;
        if (wwtbl_venddevol->IsEmpty()) {
            vcl::MessageDlg(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mtWarning,
                            vcl::mbOK);
            foca(bbtn_incluir);
            return;
        }
        bbtn_exclui->setToolTip(QStringLiteral("Exclui Contra Nota Fiscal"));
        wwDBGrid1DblClick();
        return;
    }
    if (nova == 0 && vd::editando(*wwtbl_venddevol)) {
        permite = false;
        vcl::MessageDlg(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mtWarning,
                        vcl::mbOK);
        vaiParaAba(0);
    }
}

void Tfvendascargas::navegadorClick() {
    controlesDeManutencao();
    mostraNomes();
    const bool contraNota = vd::texto(*wwtbl_venddevol, "TIPO_NOTA") == QLatin1String("Contra Nota");
    ligaParceiro(!contraNota);
    PanelConceito->setVisible(!contraNota);
    DBRG_CliForn->setEnabled(!contraNota && m_inclusao && processo() == ContraNota);
    DBEdit_nomecli->setEnabled(!contraNota);
}

void Tfvendascargas::AbaInferiorChange(int aba) {
    if (aba == 3 && vd::texto(*wwtbl_venddevol, "CLI_FORN") == QLatin1String("Fornec")) {
        vaiParaAba(0);
        foca(wwDBLCD_cliente);
        return;
    }
    Paginas->setCurrentIndex(aba);
    bbtn_exclui->setEnabled(aba != 3 && !m_inclusao);
    bbtn_exclui->setToolTip(aba == 3 ? QString() : QStringLiteral("Exclui Nota Fiscal"));
    QWidget* primeiro[] = {wwDBLCD_cliente, DBEdit_dtsaida, wwDBGrid2, btn_geraparc};
    foca(primeiro[aba]);
}

// ---------------------------------------------------------------- wiring

void Tfvendascargas::liga() {
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { bbtn_sairClick(); });
    connect(bbtn_ajuda, &QPushButton::clicked, this, [this] { setProperty("HelpContext", 11); });
    connect(bbtn_incluir, &QPushButton::clicked, this, [this] { bbtn_incluirClick(); });
    OnKeyDown(Carga, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        bbtn_incluirClick();
    });
    connect(RG_Processo, &reports::TRadioGroup::clicked, this, [this](int) { foca(bbtn_incluir); });
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { bbtn_gravaClick(); });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(BBtn_ImpNF, &QPushButton::clicked, this, [this] { BBtn_ImpNFClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btn_geraparc, &QPushButton::clicked, this, [this] { btn_geraparcClick(); });
    connect(btn_descricao, &QPushButton::clicked, this, [this] { btn_descricaoClick(); });
    connect(Calendar_dtsaida, &QPushButton::clicked, this, [this] { Calendar_dtsaidaClick(); });
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    wwKeyCombo1->OnChange = [this] { foca(wwIncrS1); };
    AbaSuperior->OnChanging = [this](int nova, bool& permite) { AbaSuperiorChanging(nova, permite); };
    connect(AbaInferior, &QTabBar::currentChanged, this, [this](int aba) {
        if (!m_noAba) AbaInferiorChange(aba);
    });
    navegador->OnClick = [this](vcl::TNavigateBtn) { navegadorClick(); };

    core::TT_Inicial* f = core::T_Inicial;
    wwtbl_venddevol->AfterPost = [f](bde::Table& t) { f->TblCommit(&t); };
    // Every item posted or deleted sums the nota again (unless a numbering is under way).
    wwTbl_venditem->AfterPost = [this, f](bde::Table& t) {
        f->TblCommit(&t);
        if (TotalizaItens) totalizaNota();
    };
    wwTbl_venditem->AfterDelete = [this](bde::Table&) { totalizaNota(); };
    for (bde::Table* t : {wwTbl_ctasreceber, wwtbl_parcreceb, wwtbl_grntvenda, wwtbl_MvtoProd})
        t->AfterPost = [f](bde::Table& tabela) { f->TblCommit(&tabela); };

    // Header fields.
    OnEnter(wwDBLCD_cliente, [this] { wwDBLCD_clienteEnter(); });
    OnExit(wwDBLCD_cliente, [this] { wwDBLCD_clienteExit(); });
    OnKeyDown(wwDBLCD_cliente, [this](int& key, Qt::KeyboardModifiers) { wwDBLCD_clienteKeyDown(key); });
    for (int i = 0; i < 2; ++i)
        OnEnter(DBRG_CliForn->Buttons(i), [this] { DBRG_CliFornEnter(); });
    connect(DBRG_CliForn, &vcl::TDBRadioGroup::clicked, this, [this](int) { DBRG_CliFornClick(); });
    OnExit(DBEdit_nomecli, [this] { DBEdit_nomecliExit(); });
    OnExit(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    OnEnter(wwDBLCD_cfop, [this] { wwDBLCD_cfopEnter(); });
    OnExit(wwDBLCD_cfop, [this] { wwDBLCD_cfopExit(); });
    OnExit(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoExit(); });
    OnExit(DBEdit_servico, [this] { DBEdit_servicoExit(); });
    OnEnter(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxEnter(); });
    OnExit(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxExit(); });
    OnExit(DBEdit_frete, [this] { DBEdit_freteExit(); });
    OnExit(DBEdit_financ, [this] { DBEdit_financExit(); });
    OnExit(wwDBLCD_observ, [this] { wwDBLCD_observExit(); });
    connect(DBEdit_obser, &QLineEdit::textEdited, this, [this] { DBEdit_obserChange(); });
    OnKeyDown(DBEdit16, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        foca(wwDBLCD_transp);
    });
    OnKeyPress(EditFrete, [this](QChar& key) { EditFreteKeyPress(key); });
    OnExit(EditFrete, [this] { EditFreteExit(); });
    OnKeyPress(EditEntregar, [this](QChar& key) { EditEntregarKeyPress(key); });
    OnExit(EditEntregar, [this] { EditEntregarExit(); });
    OnExit(DBEdit17, [this] { DBEdit17Exit(); });
    OnExit(wwDBLCD_transp, [this] { wwDBLCD_transpExit(); });
    OnExit(DBEdit_placa, [this] { DBEdit_placaExit(); });
    OnExit(DBEdit_vlrunitario, [this] { DBEdit_vlrunitarioExit(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{wwDBLCD_cliente, wwDBLCD_vendedor, wwDBLCD_cfop, wwDBLCD_formapagto,
                                         TipoPagamento, wwDBLCD_CtaCx, wwDBLCD_observ, wwDBLCD_transp})
        SetArrowsMove(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_servico, DBEdit_frete, DBEdit_financ, DBEdit7,
                                                      DBEdit_quantidade, DBEdit_vlrunitario, DBEdit_percdesc,
                                                      DBEdit_vlrdesconto})
        SetDecimalComma(w, true);
}

} // namespace orders
