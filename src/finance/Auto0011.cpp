// The purchase screen: its pages and controls, opening and closing, the refresh, the book views and the
// rules of the page changes.
#include "Auto0011.h"
#include "Moldura.h"
#include "TelaFinanceira.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QTimer>
#include <QVBoxLayout>

namespace finance {

namespace comprastela {

using namespace tela;

// Positions in the page list that the constructor gives to montaCadernos, counted from 0; changing
// the order there means changing these.
constexpr int kProdutos = 1, kFaturamento = 2;
// The zeros force digits, so 2.5 shows three decimals and a value of zero is not left blank.
const QString kTresCasas = QStringLiteral("##,###,##0.000");
const QString kQuantidade = QStringLiteral("##,##0.000");
const QString kPercentual = QStringLiteral("##0.00");

} // namespace comprastela

namespace ct = comprastela;

// Works in three stages that depend on each other: the tables with their links, then the pages
// whose controls bind to those tables, then the handlers that need the controls. No table is
// opened here; FormShow does that.
TCompras::TCompras(QWidget* owner) : TelaDeCadastro(owner) {
    setObjectName(QStringLiteral("TCompras"));
    SetCaption(QStringLiteral("Compras"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);

    // A note is known by number, series and supplier together, since two suppliers may use the
    // same number. The same three fields link the items and the payables to it.
    const QString chaveNota = QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC");
    wwTbl_compras = ct::tabela(this, "wwTbl_compras", "LCOMPRAS.DB");
    wwsrc_compras = new bde::DataSource(wwTbl_compras, this);
    wwTbl_itens = ct::tabela(this, "wwTbl_itens", "COMPITEM.DB");
    // The index starts with the link fields, as a master-detail link requires, and ends with the
    // product, which orders the items inside a note.
    wwTbl_itens->SetIndexFieldNames(chaveNota + QStringLiteral(";COD_PRODUTO"));
    wwTbl_itens->SetMasterSource(wwsrc_compras);
    wwTbl_itens->SetMasterFields(chaveNota);
    wwsrc_itens = new bde::DataSource(wwTbl_itens, this);
    // Third level of the chain: the serial numbers follow the current item, which in turn follows
    // the current note.
    wwTbl_garantias = ct::tabela(this, "wwTbl_garantias", "COMPGRNT.DB");
    wwTbl_garantias->SetIndexFieldNames(chaveNota + QStringLiteral(";PRODUTO"));
    wwTbl_garantias->SetMasterSource(wwsrc_itens);
    // Link fields pair with the index fields by position, not by name: COD_PRODUTO of the item
    // meets PRODUTO here, so both lists must keep the same order.
    wwTbl_garantias->SetMasterFields(chaveNota + QStringLiteral(";COD_PRODUTO"));
    wwsrc_garantias = new bde::DataSource(wwTbl_garantias, this);
    // Hangs on the note beside the items, so moving among the items does not change the payables
    // shown.
    wwTbl_pagar = ct::tabela(this, "wwTbl_pagar", "CTAPAGAR.DB");
    wwTbl_pagar->SetIndexFieldNames(chaveNota + QStringLiteral(";DOCUMENTO"));
    wwTbl_pagar->SetMasterSource(wwsrc_compras);
    wwTbl_pagar->SetMasterFields(chaveNota);
    wwsrc_pagar = new bde::DataSource(wwTbl_pagar, this);
    // Has no master: it does not follow the current item by itself and has to be positioned by
    // code.
    wwTbl_produto = ct::tabela(this, "wwTbl_produto", "ACADPROD.DB");
    wwsrc_produto = new bde::DataSource(wwTbl_produto, this);

    // Each page is filled by its own lambda, and their order gives the indexes that kProdutos and
    // kFaturamento stand for. The page returned is the parent of the buttons created next.
    QWidget* manutencao =
        montaCadernos(this, AbaSuperior, AbaInferior, [this](QWidget* p) { montaAcesso(p); },
                      {{QStringLiteral("&1 Principal"), [this](QWidget* p) { montaPrincipal(p); }},
                       {QStringLiteral("&2 Produtos"), [this](QWidget* p) { montaProdutos(p); }},
                       {QStringLiteral("&3 Faturamento"), [this](QWidget* p) { montaFaturamento(p); }}});

    bbtn_cancela = ct::botao(manutencao, "bbtn_cancela", QStringLiteral("&Cancela"));
    Navegador = ct::navegador(manutencao, wwsrc_compras);
    bbtn_grava = ct::botao(manutencao, "bbtn_grava", QStringLiteral("&Grava"));
    // One button for two deletions: the page methods change its hint and its enabled state between
    // the note and the current item.
    bbtn_exclui =
        ct::botao(manutencao, "bbtn_exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui Nota Fiscal"));
    auto* baixoManutencao = new QHBoxLayout;
    baixoManutencao->addWidget(bbtn_cancela);
    baixoManutencao->addWidget(Navegador);
    baixoManutencao->addStretch();
    baixoManutencao->addWidget(bbtn_grava);
    baixoManutencao->addWidget(bbtn_exclui);
    empilhaManutencao(manutencao, AbaInferior, baixoManutencao);

    emolduraCadastro(this, 10);

    // The wiring is left to the end because connect and the handlers need buttons and notebooks
    // that already exist.
    ligaBotoesDoCadastro(this);
    connect(bbtn_lancar, &QPushButton::clicked, this, [this] { bbtn_lancarClick(); });
    connect(bbtn_edita, &QPushButton::clicked, this, [this] { bbtn_editaClick(); });
    ligaLivros(this, B1, B2, B3);
    // The names beside the codes are plain labels, not bound to the data, so they are filled again
    // after each click of the navigator.
    Navegador->OnClick = [this](vcl::TNavigateBtn) { preenche_labels(); };
    ligaCadernos(this);
    ligaCampos();
}

TCompras::~TCompras() = default;

// Lays out the page where a note is searched, picked from the grid or begun. The boxes for the key
// of a new note are kept apart from the grid's data.
void TCompras::montaAcesso(QWidget* pagina) {
    montaBusca(pagina, wwsrc_compras, wwKeyCombo1, wwIncrS1);
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("NOTA/SERIE/FORNECEDOR"));
    wwDBGrid1 = ct::grade(pagina, "wwDBGrid1", wwsrc_compras,
                          {{QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 11},
                           {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 6},
                           {QStringLiteral("COD_FORNEC"), QStringLiteral("Fornecedor"), 11},
                           {QStringLiteral("DT_EMISS"), QStringLiteral("Emissão"), 12},
                           {QStringLiteral("CFOP"), QStringLiteral("Cod.Fiscal"), 10},
                           {QStringLiteral("DT_ENTRA"), QStringLiteral("Dt.Entrada"), 12},
                           {QStringLiteral("VL_ICM"), QStringLiteral("Vlr.ICMs"), 12, ct::kFormatoValor},
                           {QStringLiteral("VL_IPI"), QStringLiteral("Vlr.IPI"), 12, ct::kFormatoValor},
                           {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Nota"), 13, ct::kFormatoValor}},
                          true);
    // Opens an existing note. Inclusao is cleared first because aoTrocarSuperior refuses to leave
    // the page while it is set; with an empty list there is nothing to edit.
    wwDBGrid1->OnDblClick = [this] {
        if (wwTbl_compras->IsEmpty()) return;
        Inclusao = false;
        editaCompra();
        abreManutencao();
    };

    Edit_nota = ct::caixaDeTexto(pagina, "Edit_nota", 6, 7);
    Auxiliar = ct::caixaDeTexto(pagina, "Auxiliar", 1, 2);
    MEdit_serie = ct::caixaDeTexto(pagina, "MEdit_serie", 0, 4);
    // The mask takes up to three letters or digits and turns them to upper case, so "a1" is held
    // as "A1".
    MEdit_serie->SetEditMask(QStringLiteral(">aaa;0;_"));
    // Has no data source or field, so choosing a supplier here does not alter the note under the
    // cursor.
    Edit_Fornec = ct::lookup(pagina, "Edit_Fornec", nullptr, "", QStringLiteral("CODIGO"),
                             {{QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                              {QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                              {QStringLiteral("CGC"), QStringLiteral("CGC"), 18}},
                             10);
    Edit_Fornec->setMaxLength(6);
    bbtn_incluir = ct::botao(pagina, "bbtn_incluir", QStringLiteral("&Incluir"),
                             QStringLiteral("Inclui Nova Nt.Fiscal"));
    ct::botoesDeLivro(pagina, {"B1", "B2", "B3"}, B1, B2, B3);
    lbl = new QLabel(QStringLiteral("Estoque Geral"), pagina);
    lbl->setObjectName(QStringLiteral("lbl"));
    // Room for 14 characters, enough for "Estoque Geral" with its 13, so the row does not shift
    // when livro changes the text.
    lbl->setMinimumWidth(ct::largura(lbl, 14));

    QHBoxLayout* topo = ct::linhaDaBusca(pagina, wwKeyCombo1, wwIncrS1);
    auto* chaves = new QHBoxLayout;
    chaves->addWidget(ct::rotulo(pagina, QStringLiteral("Nota Fiscal"), Edit_nota));
    chaves->addWidget(Edit_nota);
    chaves->addWidget(Auxiliar);
    chaves->addWidget(ct::rotulo(pagina, QStringLiteral("Série"), MEdit_serie));
    chaves->addWidget(MEdit_serie);
    chaves->addWidget(ct::rotulo(pagina, QStringLiteral("Fornecedor"), Edit_Fornec));
    chaves->addWidget(Edit_Fornec);
    chaves->addSpacing(8);
    chaves->addWidget(bbtn_incluir);
    chaves->addStretch();
    chaves->addWidget(B1);
    chaves->addWidget(B2);
    chaves->addWidget(B3);
    chaves->addWidget(lbl);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(chaves);
    // The order starts at the include button, where vaiParaAcesso also puts the focus, and then
    // takes the key in its own order: number, series, supplier.
    ct::ordemDeTab(this, {bbtn_incluir, Edit_nota, Auxiliar, MEdit_serie, Edit_Fornec, wwDBGrid1, wwKeyCombo1,
                          wwIncrS1});
}

// Creates all the controls first and lays them out after, because one row mixes fields, name
// labels and calendar buttons that must already exist.
void TCompras::montaPrincipal(QWidget* pagina) {
    bde::DataSource* s = wwsrc_compras;
    // The key stands in its own frame, apart from the fields to fill in, and is left out of the
    // tab order below. The items and payables are linked by these three values.
    auto* chave = new QGroupBox(pagina);
    auto* hChave = new QHBoxLayout(chave);
    hChave->addWidget(ct::rotulo(chave, QStringLiteral("Nota Fiscal")));
    hChave->addWidget(ct::edit(chave, "DBEdit_nota", s, "NRO_NOTA", 7, true));
    hChave->addWidget(ct::rotulo(chave, QStringLiteral("Série")));
    hChave->addWidget(ct::edit(chave, "DBEdit_serie", s, "SER_NOTA", 4, true));
    hChave->addWidget(ct::rotulo(chave, QStringLiteral("Fornecedor")));
    hChave->addWidget(ct::edit(chave, "DBEdit_fornec", s, "COD_FORNEC", 7, true));
    Label_fornec = ct::nome(chave, "Label_fornec", 30);
    hChave->addWidget(Label_fornec, 1);

    DBEdit_dtemiss = ct::edit(pagina, "DBEdit_dtemiss", s, "DT_EMISS", 11);
    QPushButton* calEmiss = ct::botaoCalendario(pagina, "Calendar_emiss");
    DBEdit_cfop = ct::lookup(pagina, "DBEdit_cfop", s, "CFOP", QStringLiteral("CODIGO"),
                             {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 7},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                             9);
    Label_cfop = ct::nome(pagina, "Label_cfop", 26);
    DBEdit_dtentra = ct::edit(pagina, "DBEdit_dtentra", s, "DT_ENTRA", 11);
    QPushButton* calEntra = ct::botaoCalendario(pagina, "Calendar_entra");
    DBEdit_obser = ct::lookup(pagina, "DBEdit_obser", s, "COD_OBSER", QStringLiteral("CODIGO"),
                              {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                              8);
    Label_obser = ct::nome(pagina, "Label_obser", 26);
    DBEdit_conta = ct::lookup(pagina, "DBEdit_conta", s, "CONTA", QStringLiteral("CODIGO"),
                              {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                               {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                               {QStringLiteral("DEB_CRE"), QStringLiteral("Déb/Créd"), 7}},
                              10);
    Label_conta = ct::nome(pagina, "Label_conta", 26);
    // Month and year are two separate fields of the note, typed side by side on the account's row.
    DBEdit_mesfg = ct::edit(pagina, "DBEdit_mesfg", s, "MES_FG", 3);
    DBEdit_mesfg->setToolTip(QStringLiteral("Mês do Fato Gerador da Despesa"));
    DBEdit_anofg = ct::edit(pagina, "DBEdit_anofg", s, "ANO_FG", 5);
    DBEdit_anofg->setToolTip(QStringLiteral("Ano do Fato Gerador da Despesa"));
    DBEdit_totnota = ct::edit(pagina, "DBEdit_totnota", s, "TOT_NOTA", 14);
    DBEdit_vlfrete = ct::edit(pagina, "DBEdit_vlfrete", s, "VLR_FRETE", 14);
    // The radio buttons refuse the focus, so the keyboard answers through the one-letter box
    // Incluso, which is the one in the tab order.
    frete = ct::grupoDeOpcoes(pagina, "frete", QStringLiteral("Frete Incluso na Nota?"));
    frete_sim = ct::opcao(frete, "frete_sim", QStringLiteral("Sim"));
    frete_nao = ct::opcao(frete, "frete_nao", QStringLiteral("Não"));
    for (QRadioButton* r : {frete_sim, frete_nao})
        r->setFocusPolicy(Qt::NoFocus);
    // The one-letter answer stands before the choice it makes.
    Incluso = ct::caixaDeTexto(frete, "Incluso", 1, 2);
    // The cast is not checked: it relies on grupoDeOpcoes giving the group a box layout. Position
    // 0 puts the letter before both choices.
    static_cast<QBoxLayout*>(frete->layout())->insertWidget(0, Incluso);
    // Shows the AUXILIAR field, the one livro filters by, so the clerk sees which stock the note
    // belongs to.
    Ind = ct::edit(pagina, "Ind", s, "AUXILIAR", 2, true);
    // The key of this lookup is the name, so the note stores the currency's name and not a code.
    DBEdit_moeda = ct::lookup(pagina, "DBEdit_moeda", s, "MOEDA", QStringLiteral("NOME"),
                              {{QStringLiteral("NOME"), QStringLiteral("Moeda"), 20}}, 20);

    auto* icms = new QGroupBox(QStringLiteral("ICMS"), pagina);
    DBEdit_icmbcalc = ct::edit(icms, "DBEdit_icmbcalc", s, "ICM_BCALC", 13);
    DBEdit_vlicm = ct::edit(icms, "DBEdit_vlicm", s, "VL_ICM", 13);
    DBEdit_icmisent = ct::edit(icms, "DBEdit_icmisent", s, "ICM_ISENT", 13);
    DBEdit_icmoutra = ct::edit(icms, "DBEdit_icmoutra", s, "ICM_OUTRA", 13);
    auto* ipi = new QGroupBox(QStringLiteral("IPI"), pagina);
    DBEdit_ipibcalc = ct::edit(ipi, "DBEdit_ipibcalc", s, "IPI_BCALC", 13);
    DBEdit_vlipi = ct::edit(ipi, "DBEdit_vlipi", s, "VL_IPI", 13);
    DBEdit_ipiisent = ct::edit(ipi, "DBEdit_ipiisent", s, "IPI_ISENT", 13);
    DBEdit_ipioutra = ct::edit(ipi, "DBEdit_ipioutra", s, "IPI_OUTRA", 13);
    // Captions and fields pair by position, so each call must give base, value, exempt and other
    // in that order. There are four captions; a fifth field would read past the end of the array.
    const auto grupo = [](QGroupBox* g, std::initializer_list<QWidget*> campos) {
        auto* l = new QGridLayout(g);
        const char* textos[] = {"Base de Cálculo", "Valor", "Isentas/Não Trib.", "Outras"};
        int i = 0;
        for (QWidget* w : campos) {
            l->addWidget(ct::rotulo(g, QString::fromUtf8(textos[i]), w), 0, i);
            l->addWidget(w, 1, i);
            ++i;
        }
    };
    grupo(icms, {DBEdit_icmbcalc, DBEdit_vlicm, DBEdit_icmisent, DBEdit_icmoutra});
    grupo(ipi, {DBEdit_ipibcalc, DBEdit_vlipi, DBEdit_ipiisent, DBEdit_ipioutra});

    auto* g = new QGridLayout;
    int l = 0;
    // The first widget of the list is the one the row's label belongs to, so the list must not be
    // empty. The stretch keeps short rows to the left.
    const auto linha = [&](const QString& texto, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        g->addWidget(ct::rotulo(pagina, texto, *ws.begin()), l, 0);
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Emissão"), {DBEdit_dtemiss, calEmiss, ct::rotulo(pagina, QStringLiteral("Entrada")),
                                      DBEdit_dtentra, calEntra});
    linha(QStringLiteral("Cod.Fiscal"), {DBEdit_cfop, Label_cfop});
    linha(QStringLiteral("Observação"), {DBEdit_obser, Label_obser});
    linha(QStringLiteral("Conta"), {DBEdit_conta, Label_conta, ct::rotulo(pagina, QStringLiteral("Mês/Ano")),
                                    DBEdit_mesfg, DBEdit_anofg});
    linha(QStringLiteral("Total da Nota"),
          {DBEdit_totnota, ct::rotulo(pagina, QStringLiteral("Valor do Frete")), DBEdit_vlfrete, frete});
    linha(QStringLiteral("Moeda"), {DBEdit_moeda, ct::rotulo(pagina, QStringLiteral("Estoque")), Ind});
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(chave);
    v->addLayout(g);
    auto* impostos = new QHBoxLayout;
    impostos->addWidget(icms);
    impostos->addWidget(ipi);
    v->addLayout(impostos);
    v->addStretch();

    // The callback puts the note in edit state, which a bound field needs before it can take the
    // date picked.
    vcl::AttachCalendar(calEmiss, DBEdit_dtemiss, [this] { editaCompra(); });
    vcl::AttachCalendar(calEntra, DBEdit_dtentra, [this] { editaCompra(); });
    // Enter goes as the page reads: both dates of the first line, then the fiscal code below them.
    ct::ordemDeTab(this, {DBEdit_dtemiss, DBEdit_dtentra, DBEdit_cfop, DBEdit_obser, DBEdit_conta,
                          DBEdit_mesfg, DBEdit_anofg, DBEdit_totnota, DBEdit_vlfrete, Incluso, DBEdit_moeda,
                          DBEdit_icmbcalc, DBEdit_vlicm, DBEdit_icmisent, DBEdit_icmoutra, DBEdit_ipibcalc,
                          DBEdit_vlipi, DBEdit_ipiisent, DBEdit_ipioutra});
}

// The page edits two records at once: the quantities, rates and values belong to the item, the
// cost and sale prices to the product.
void TCompras::montaProdutos(QWidget* pagina) {
    bde::DataSource* s = wwsrc_itens;
    // Not bound, so a code typed here does not overwrite the product of the current item;
    // paginaProdutos clears it on each visit.
    Edit_Produto = ct::lookup(pagina, "Edit_Produto", nullptr, "", QStringLiteral("CODIGO"),
                              {{QStringLiteral("NOME"), QStringLiteral("Nome"), 34},
                               {QStringLiteral("CODIGO"), QStringLiteral("Código"), 13},
                               {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 12}},
                              15);
    Label_produto = ct::nome(pagina, "Label_produto", 34);
    // A hidden widget normally gives up its space in the layout. Keeping it stops the product box
    // and the edit button from moving when the name is hidden.
    QSizePolicy politica = Label_produto->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Label_produto->setSizePolicy(politica);
    DBEdit_quantidade = ct::edit(pagina, "DBEdit_quantidade", s, "QUANTIDADE", 10);
    DBEdit_vlunitario = ct::edit(pagina, "DBEdit_vlunitario", s, "VL_UNITARIO", 12);
    DBEdit_percdesc = ct::edit(pagina, "DBEdit_percdesc", s, "PERC_DESC", 6);
    DBEdit_vldesc = ct::edit(pagina, "DBEdit_vldesc", s, "VL_DESC", 11, true);
    DBEdit_percacre = ct::edit(pagina, "DBEdit_percacre", s, "PERC_ACRE", 6);
    DBEdit_vlacre = ct::edit(pagina, "DBEdit_vlacre", s, "VL_ACRE", 11, true);
    DBEdit_sittrib = ct::edit(pagina, "DBEdit_sittrib", s, "COD_SITTRIB", 3);
    DBEdit_percicms = ct::edit(pagina, "DBEdit_percicms", s, "PERC_ICMS", 6);
    DBEdit_reduicms = ct::edit(pagina, "DBEdit_reduicms", s, "REDU_ICMS", 6);
    DBEdit_vlicms = ct::edit(pagina, "DBEdit_vlicms", s, "VL_ICMS", 11, true);
    DBEdit_percipi = ct::edit(pagina, "DBEdit_percipi", s, "PERC_IPI", 6);
    DBEdit_vlipiitem = ct::edit(pagina, "DBEdit_vlipiitem", s, "VL_IPI", 11, true);
    DBEdit_vltotal = ct::edit(pagina, "DBEdit_vltotal", s, "VL_TOTAL", 12, true);
    // These four prices are bound to the product file: a change here alters the product itself,
    // not the note.
    DBEdit_prccusto = ct::edit(pagina, "DBEdit_prccusto", wwsrc_produto, "PRECO_CUST", 11);
    DBEdit_prcvenda = ct::edit(pagina, "DBEdit_prcvenda", wwsrc_produto, "PRECO_VEND", 11);
    DBEdit_prcvenda2 = ct::edit(pagina, "DBEdit_prcvenda2", wwsrc_produto, "PRECO_VEND2", 11);
    DBEdit_prcvenda3 = ct::edit(pagina, "DBEdit_prcvenda3", wwsrc_produto, "PRECO_VEND3", 11);
    bbtn_edita = ct::botao(pagina, "bbtn_edita", QStringLiteral("E&dita Item"));

    GridItens =
        ct::grade(pagina, "GridItens", s,
                  {{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 13},
                   {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 11, ct::kQuantidade},
                   {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unitário"), 11, ct::kTresCasas},
                   {QStringLiteral("VL_TOTAL"), QStringLiteral("Vlr.Total"), 12, ct::kTresCasas},
                   {QStringLiteral("PERC_DESC"), QStringLiteral("%Desc"), 6, ct::kPercentual},
                   {QStringLiteral("VL_DESC"), QStringLiteral("Vlr.Desc"), 10, ct::kFormatoValor},
                   {QStringLiteral("COD_SITTRIB"), QStringLiteral("ST"), 3},
                   {QStringLiteral("PERC_ICMS"), QStringLiteral("%ICMS"), 6, ct::kPercentual},
                   {QStringLiteral("REDU_ICMS"), QStringLiteral("%Red"), 6, ct::kPercentual},
                   {QStringLiteral("VL_ICMS"), QStringLiteral("Vlr.ICMS"), 10, ct::kFormatoValor},
                   {QStringLiteral("PERC_IPI"), QStringLiteral("%IPI"), 6, ct::kPercentual},
                   {QStringLiteral("VL_IPI"), QStringLiteral("Vlr.IPI"), 10, ct::kFormatoValor}},
                  true);
    // Lists the serial numbers of the item selected in the grid beside it, through the link
    // between the two tables.
    GridGarantias = ct::grade(pagina, "GridGarantias", wwsrc_garantias,
                              {{QStringLiteral("NRO_SERIE"), QStringLiteral("Número de Série"), 20}}, false);
    GridGarantias->DeleteConfirmation = QStringLiteral("Exclui o Número de Série?");

    auto* totaisNota = new QGroupBox(QStringLiteral("Totais da Nota"), pagina);
    auto* totaisItens = new QGroupBox(QStringLiteral("Totais dos Itens"), pagina);
    // Both boxes read the note's record and not the item rows: the first its own totals, the
    // second the D_ fields captioned as the totals of the items. Side by side they let the clerk
    // compare the two.
    ct::valoresMostrados(totaisNota, wwsrc_compras, QStringLiteral("Total"),
                         {{"ICMS", "VL_ICM"}, {"IPI", "VL_IPI"}, {"Valor Contábil", "TOT_NOTA"}});
    ct::valoresMostrados(totaisItens, wwsrc_compras, QStringLiteral("Total"),
                         {{"ICMS", "D_ICMV"}, {"IPI", "D_IPIV"}, {"Valor Contábil", "D_TOTNT"}});

    auto* linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(ct::rotulo(pagina, QStringLiteral("Produto"), Edit_Produto));
    linhaProduto->addWidget(Edit_Produto);
    linhaProduto->addWidget(Label_produto, 1);
    linhaProduto->addWidget(bbtn_edita);
    auto* campos = new QGridLayout;
    // One caption may head several fields, as with the rate and the value it gives. The label
    // belongs to the first field, so no list may be empty.
    const std::pair<const char*, std::vector<QWidget*>> colunas[] = {
        {"Quantidade", {DBEdit_quantidade}},
        {"Vlr.Unitário", {DBEdit_vlunitario}},
        {"% Desc / Valor", {DBEdit_percdesc, DBEdit_vldesc}},
        {"% Acrésc / Valor", {DBEdit_percacre, DBEdit_vlacre}},
        {"ST", {DBEdit_sittrib}},
        {"% ICMS / % Red / Valor", {DBEdit_percicms, DBEdit_reduicms, DBEdit_vlicms}},
        {"% IPI / Valor", {DBEdit_percipi, DBEdit_vlipiitem}},
        {"Vlr.Total", {DBEdit_vltotal}}};
    int c = 0;
    for (const auto& [texto, ws] : colunas) {
        campos->addWidget(ct::rotulo(pagina, QString::fromUtf8(texto), ws.front()), 0, c);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        campos->addLayout(h, 1, c++);
    }
    // After the loop c is 8, one past the last of the eight columns. That empty column takes the
    // spare width, so the fields keep their size.
    campos->setColumnStretch(c, 1);
    auto* precos = new QHBoxLayout;
    precos->addWidget(ct::rotulo(pagina, QStringLiteral("Preço Custo"), DBEdit_prccusto));
    precos->addWidget(DBEdit_prccusto);
    precos->addSpacing(12);
    precos->addWidget(ct::rotulo(pagina, QStringLiteral("Preços de Venda"), DBEdit_prcvenda));
    precos->addWidget(DBEdit_prcvenda);
    precos->addWidget(DBEdit_prcvenda2);
    precos->addWidget(DBEdit_prcvenda3);
    precos->addStretch();
    auto* itens = new QGroupBox(QStringLiteral("Itens da Nota"), pagina);
    auto* vItens = new QVBoxLayout(itens);
    vItens->addWidget(GridItens);
    auto* garantias = new QGroupBox(QStringLiteral("Garantias"), pagina);
    auto* vGarantias = new QVBoxLayout(garantias);
    vGarantias->addWidget(GridGarantias);
    // With the width of this frame fixed, any extra room goes to the grid of items, which has the
    // stretch.
    garantias->setFixedWidth(ct::largura(garantias, 28));
    auto* meio = new QHBoxLayout;
    meio->addWidget(itens, 1);
    meio->addWidget(garantias);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(totaisNota);
    rodape->addWidget(totaisItens);
    rodape->addStretch();
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(linhaProduto);
    v->addLayout(campos);
    v->addLayout(precos);
    v->addLayout(meio, 1);
    v->addLayout(rodape);
    // The values of discount, surcharge, ICMS, IPI and total are left out, so Enter goes from one
    // rate to the next without stopping at them.
    ct::ordemDeTab(this,
                   {Edit_Produto, DBEdit_quantidade, DBEdit_vlunitario, DBEdit_percdesc, DBEdit_percacre,
                    DBEdit_sittrib, DBEdit_percicms, DBEdit_reduicms, DBEdit_percipi, DBEdit_prccusto,
                    DBEdit_prcvenda, DBEdit_prcvenda2, DBEdit_prcvenda3, GridItens, GridGarantias});
}

// Lays out the payables of the note: the form of payment and its button on top, the instalments
// below, and the payment of one instalment at the side.
void TCompras::montaFaturamento(QWidget* pagina) {
    // Not bound: picking a form of payment changes nothing in the note by itself.
    B_fpgt = ct::lookup(pagina, "B_fpgt", nullptr, "", QStringLiteral("CODIGO"),
                        {{QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                         {QStringLiteral("CODIGO"), QStringLiteral("Código"), 6}},
                        12);
    B_fpgt->setMaxLength(6);
    Label_fpgt = ct::nome(pagina, "Label_fpgt", 30);
    bbtn_lancar = ct::botao(pagina, "bbtn_lancar", QStringLiteral("&Lançar"));
    GridPagar = ct::grade(pagina, "GridPagar", wwsrc_pagar,
                          {{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                           {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 12},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 13, ct::kFormatoValor}},
                          false);
    auto* painel = new QGroupBox(QStringLiteral("Pagamento"), pagina);
    // Reads the same source as the grid, so the panel follows the selected row and shows how that
    // instalment was paid.
    ct::valoresMostrados(painel, wwsrc_pagar, QStringLiteral("Pagamento"),
                         {{"Data", "DT_PAGTO"},
                          {"Valor Nominal", "VL_PAGTO"},
                          {"Valor Juros", "VL_JUROS"},
                          {"Valor Descontos", "VL_DESCONTO"},
                          {"Saldo", "VL_SALDO"}});
    auto* forma = new QHBoxLayout;
    forma->addWidget(ct::rotulo(pagina, QStringLiteral("Forma de Pagamento"), B_fpgt));
    forma->addWidget(B_fpgt);
    forma->addWidget(Label_fpgt);
    forma->addWidget(bbtn_lancar);
    forma->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addWidget(GridPagar, 1);
    // Aligned to the top, the panel keeps its natural height while the grid grows with the window.
    meio->addWidget(painel, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(forma);
    v->addLayout(meio, 1);
    ct::ordemDeTab(this, {B_fpgt, bbtn_lancar, GridPagar});
}

// ---------------------------------------------------------------- opening and closing

// The shared tables this screen counts while it is open.
static std::vector<bde::Table*> contadas() {
    // FormShow counts this list and FormClose discounts it. Both must see the same tables, or the
    // use counts would no longer balance.
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwTbl_forn, f.wwTbl_cfop, f.wwtbl_produto, f.wwTbl_PlanoCta, f.wwtbl_observ, f.wwtbl_mvtoprod};
}

void TCompras::FormCreate() {
    AbaSuperior->SetActivePage(ct::kAcesso);
    AbaInferior->SetActivePage(ct::kPrincipal);
}

// Counts and opens the tables, then sets the formats, then attaches the lookups, and starts the
// timer last. A database error is reported and the screen still comes up.
void TCompras::FormShow() {
    PlaceTopCentered();
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        contaUso(contadas());
        // These shared tables are opened if they are closed but are not in contadas, so FormClose
        // does not discount them.
        for (bde::Table* t :
             {f.wwtbl_parametros, f.T_AjusteSist, f.wwtbl_Histo, f.wwtbl_tblpreco, f.wwTbl_Tpmoeda,
              f.wwTbl_MovCaixa, f.wwTbl_SldCaixa, f.wwtbl_Fpagto, f.tbl_prdtrib, f.wwtbl_clientes})
            if (!t->Active()) t->Open();
        // The order is set before the open, so the list starts by note. The loop that follows
        // opens each master before its details.
        wwTbl_compras->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC"));
        for (bde::Table* t : {wwTbl_compras, wwTbl_itens, wwTbl_garantias, wwTbl_pagar, wwTbl_produto})
            t->Open();
        wwTbl_produto->SetIndexFieldNames(QStringLiteral("CODIGO"));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    // A closed table has no fields to format, so the whole block is skipped when the purchases did
    // not open.
    if (wwTbl_compras->Active()) {
        for (const char* c : {"DT_EMISS", "DT_ENTRA"})
            wwTbl_compras->FieldByName(QLatin1String(c)).EditMask = ct::kMascaraData;
        // Up to six digits, with blanks allowed.
        wwTbl_compras->FieldByName(QStringLiteral("NRO_NOTA")).EditMask = QStringLiteral("999999;0;_");
        // The 1 in the mask stores the dots with the digits: 1102 is kept as "1.10.2". An empty
        // code can therefore still hold dots, which is why aoTrocarInferior removes them before
        // testing it.
        wwTbl_compras->FieldByName(QStringLiteral("CFOP")).EditMask = QStringLiteral("9.99.9;1;_");
        for (const char* c :
             {"ICM_BCALC", "VL_ICM", "ICM_ISENT", "ICM_OUTRA", "IPI_BCALC", "VL_IPI", "IPI_ISENT",
              "IPI_OUTRA", "TOT_NOTA", "D_ICMV", "D_IPIV", "D_TOTNT", "VLR_FRETE"})
            wwTbl_compras->FieldByName(QLatin1String(c)).DisplayFormat = ct::kFormatoValor;
        // Display formats change what is shown and not what is stored, so a value with more
        // decimals keeps them in the table.
        wwTbl_itens->FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = ct::kQuantidade;
        for (const char* c : {"VL_UNITARIO", "VL_TOTAL"})
            wwTbl_itens->FieldByName(QLatin1String(c)).DisplayFormat = ct::kTresCasas;
        for (const char* c : {"VL_DESC", "VL_ACRE", "VL_ICMS", "VL_IPI"})
            wwTbl_itens->FieldByName(QLatin1String(c)).DisplayFormat = ct::kFormatoValor;
        for (const char* c : {"PERC_DESC", "PERC_ACRE", "PERC_ICMS", "REDU_ICMS", "PERC_IPI"})
            wwTbl_itens->FieldByName(QLatin1String(c)).DisplayFormat = ct::kPercentual;
        for (const char* c : {"VALOR", "VL_PAGTO", "VL_JUROS", "VL_DESCONTO", "VL_SALDO"})
            wwTbl_pagar->FieldByName(QLatin1String(c)).DisplayFormat = ct::kFormatoValor;
        wwTbl_pagar->FieldByName(QStringLiteral("VENCTO")).EditMask = ct::kMascaraData;
        for (const char* c : {"PRECO_CUST", "PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"})
            wwTbl_produto->FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("###,###,##0.00");
    }
    // The lookups use the shared tables, so choosing in one of them may move a cursor that other
    // screens share.
    Edit_Fornec->SetLookupTable(f.wwTbl_forn);
    DBEdit_cfop->SetLookupTable(f.wwTbl_cfop);
    DBEdit_obser->SetLookupTable(f.wwtbl_observ);
    DBEdit_conta->SetLookupTable(f.wwTbl_PlanoCta);
    DBEdit_moeda->SetLookupTable(f.wwTbl_Tpmoeda);
    Edit_Produto->SetLookupTable(f.wwtbl_produto);
    B_fpgt->SetLookupTable(f.wwtbl_Fpagto);
    // Comes after the tables are open, and before the loop below, which looks for the index's raw
    // field list and replaces the text shown.
    wwKeyCombo1->RefreshIndexes();
    // The note's own order is shown by its meaning.
    for (int i = 0; i < wwKeyCombo1->count(); ++i)
        if (wwKeyCombo1->itemText(i) == QLatin1String("NRO_NOTA;SER_NOTA;COD_FORNEC"))
            wwKeyCombo1->setItemText(i, QStringLiteral("NOTA/SERIE/FORNECEDOR"));
    // The screen opens for browsing, so the boxes for the key of a new note start disabled.
    for (QWidget* w : {static_cast<QWidget*>(Edit_nota), static_cast<QWidget*>(Auxiliar),
                       static_cast<QWidget*>(MEdit_serie), static_cast<QWidget*>(Edit_Fornec)})
        w->setEnabled(false);
    // Started last, because the first tick already touches the tables opened above.
    Timer1->start();
}

// Runs each time the window comes to the front, not just once, so it also picks up a change of
// user or a currency table closed in the meantime.
void TCompras::FormActivate() {
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        if (!f.wwTbl_Tpmoeda->Active()) f.wwTbl_Tpmoeda->Open();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    // The label pointer is tested first, since it may be null; without it the user counts as not
    // "GERAL".
    const bool geral = f.lbl_usuario && f.lbl_usuario->text() == QLatin1String("GERAL");
    // The controls that switch books show only when there is a second book and the user is not
    // "GERAL", who is held to book 1 below.
    const bool livros = segundoLivro() && !geral;
    for (QWidget* w : std::initializer_list<QWidget*>{B1, B2, B3, lbl})
        w->setVisible(livros);
    // Compared with the exact text that livro builds, so that coming back to the window does not
    // filter again. A change to the wording in livro must be made here too.
    if (geral && wwTbl_compras->Filter() != QLatin1String("Auxiliar = \"1\"")) livro(QStringLiteral("1"));
    // Set on each activation, so it names this screen again after another one has put its own name
    // there.
    f.TelaChamadora = QStringLiteral("COMPRAS");
}

// The timer stops first, so no tick refreshes a table during the closing. Pending edits are
// dropped with the details before their masters, because the details depend on the master's
// current row.
void TCompras::FormClose(vcl::TCloseAction& action) {
    Timer1->stop();
    try {
        for (bde::Table* t : {wwTbl_garantias, wwTbl_pagar, wwTbl_itens, wwTbl_compras, wwTbl_produto})
            t->Cancel();
    } catch (const bde::EDatabaseError&) {
        // Nothing pending is kept once the screen goes.
    }
    // Gives back what FormShow counted, and stands outside the try so that a failed Cancel does
    // not skip it.
    descontaUso(contadas());
    action = vcl::caFree;
}

void TCompras::Timer1Timer() {
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        // Notes and items are refreshed only while the list is showing; on the maintenance pages a
        // refresh could disturb the record being worked on.
        if (AbaSuperior->ActivePageIndex() == ct::kAcesso) {
            renovaParada(wwTbl_compras);
            renovaParada(wwTbl_itens);
        }
        // The payables are left alone on the page where they are edited.
        if (AbaInferior->ActivePageIndex() != ct::kFaturamento) renovaParada(wwTbl_pagar);
        for (bde::Table* t : {f.wwtbl_observ, f.wwTbl_forn, f.wwTbl_cfop, f.wwtbl_mvtoprod, f.wwTbl_PlanoCta,
                              f.wwtbl_produto, f.wwtbl_parametros})
            renovaParada(t);
    } catch (const bde::EDatabaseError&) {
        // A refresh that cannot run now runs at the next tick.
    }
}

// ---------------------------------------------------------------- books

void TCompras::livro(const QString& qual) {
    // An empty qual means all books: it clears the filter and shows "Estoque Geral". With "1" the
    // label reads "Estoque 1" and the filter is Auxiliar = "1".
    lbl->setText(qual.isEmpty() ? QStringLiteral("Estoque Geral") : QStringLiteral("Estoque ") + qual);
    try {
        refiltra(*wwTbl_compras, qual.isEmpty() ? QString() : QStringLiteral("Auxiliar = \"%1\"").arg(qual));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// ---------------------------------------------------------------- pages

void TCompras::vaiParaAcesso() {
    // Sets the page directly, because aoTrocarSuperior refuses the change the user asked for and
    // leaves the move to this method.
    AbaSuperior->SetActivePage(ct::kAcesso);
    bbtn_sair->setEnabled(true);
    bbtn_incluir->setFocus();
}

// Shared by the double click on the grid and the page change, so both start on the first page with
// the same buttons enabled, whatever the last visit left.
void TCompras::abreManutencao() {
    AbaSuperior->SetActivePage(ct::kManutencao);
    AbaInferior->SetActivePage(ct::kPrincipal);
    bbtn_sair->setEnabled(true);
    bbtn_exclui->setEnabled(true);
    Navegador->setEnabled(true);
    bbtn_exclui->setToolTip(QStringLiteral("Exclui Nota Fiscal"));
    preenche_labels();
    // A note with no answer about the freight gets "Sim". Just opening such a note therefore puts
    // it in edit state.
    if (campo("FRETE_NOTA").isEmpty()) {
        editaCompra();
        wwTbl_compras->FieldByName(QStringLiteral("FRETE_NOTA")).SetAsString(QStringLiteral("Sim"));
    }
    // Comes last because a field on a hidden page cannot take the focus.
    DBEdit_dtemiss->setFocus();
}

void TCompras::aoTrocarSuperior(int nova, bool& permite) {
    // The change is refused in every case; when a move is right, the methods called here make it
    // themselves, so that buttons, labels and focus change along with the page.
    permite = false;
    // A new note still pending holds the user here: back to the first page, with the focus on the
    // save button.
    if (Inclusao) {
        avisa(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
        AbaInferior->SetActivePage(ct::kPrincipal);
        bbtn_grava->setFocus();
        return;
    }
    if (nova == ct::kManutencao) {
        // Maintenance needs a current record, so an empty table, or a book whose filter leaves no
        // notes, sends the user back to the list.
        if (wwTbl_compras->IsEmpty()) {
            avisa(QStringLiteral("É necessário que haja registros para executar Manutenção"));
            vaiParaAcesso();
            return;
        }
        abreManutencao();
        return;
    }
    vaiParaAcesso();
}

void TCompras::aoTrocarInferior(int nova, bool& permite) {
    permite = false;
    // The mask may leave dots in an empty code, so they are removed before the test: dots alone
    // count as blank, while "1.10.2" becomes "1102" and passes. Without a code the other two pages
    // stay shut, but the first one can still be opened.
    if (nova != ct::kPrincipal && campo("CFOP").remove(QLatin1Char('.')).trimmed().isEmpty()) {
        AbaInferior->SetActivePage(ct::kPrincipal);
        DBEdit_cfop->setFocus();
        return;
    }
    if (nova == ct::kPrincipal)
        paginaPrincipal();
    else if (nova == ct::kProdutos)
        paginaProdutos();
    else
        paginaFaturamento();
}

// Undoes what the other pages did to the delete button: the billing page disables it and the
// products page changes its hint.
void TCompras::paginaPrincipal() {
    AbaInferior->SetActivePage(ct::kPrincipal);
    bbtn_exclui->setEnabled(true);
    bbtn_exclui->setToolTip(QStringLiteral("Exclui Nota Fiscal"));
    preenche_labels();
    DBEdit_dtemiss->setFocus();
}

// CheckBrowseMode posts a changed note, so the new items have a stored key to link to. If the post
// fails, the error is shown and the page does not change.
void TCompras::paginaProdutos() {
    try {
        // The items hang on the stored note.
        wwTbl_compras->CheckBrowseMode();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    AbaInferior->SetActivePage(ct::kProdutos);
    // On this page the button deletes an item, so it is enabled only when the note has one.
    const bool comItens = !wwTbl_itens->IsEmpty();
    bbtn_exclui->setEnabled(comItens);
    if (comItens) bbtn_exclui->setToolTip(QStringLiteral("Exclui Produto da Nota"));
    Edit_Produto->setEnabled(true);
    // The box is not bound to the item, so the code of the last visit would stay in it.
    Edit_Produto->clear();
    Edit_Produto->setFocus();
}

// The note is settled before its items, master before detail. An error in either keeps the user on
// the page where it can be corrected.
void TCompras::paginaFaturamento() {
    try {
        wwTbl_compras->CheckBrowseMode();
        wwTbl_itens->CheckBrowseMode();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    AbaInferior->SetActivePage(ct::kFaturamento);
    // The delete button serves the note and its items, and neither is deleted from this page;
    // paginaPrincipal and paginaProdutos set it again.
    bbtn_exclui->setEnabled(false);
    B_fpgt->setFocus();
}

} // namespace finance
