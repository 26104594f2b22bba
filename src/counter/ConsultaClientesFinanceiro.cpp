/*
 * Shows a customer's file, open titles, purchases and products sold, and decides whether a sale to
 * him may go on. The constructor opens the form's own tables and builds the pages; MostraCliente
 * then limits the tables to the customer under the cursor of the main form's shared table. The
 * picker, reached through m_busca, computes the overdue and coming totals and fills the month
 * summary before calling MostraTotais and ShowModal. Selecionar weighs the overdue total and the
 * customer's flags, and may ask for a password. The answer is left in SelecaoConfirmada of
 * core::T_Inicial.
 */
#include "ConsultaClientesFinanceiro.h"

#include "Balcao.h"
#include "BuscarClientes.h"
#include "core/Auto0000.h"
#include "core/VerSenha.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

namespace {

const QString kDinheiro = QStringLiteral("###,###,##0.00");

// The data source is made a child of the grid, so the two are freed together and the caller has
// only the grid to place. The columns are moved in, and the grid is set read-only because these
// lists are for viewing.
vcl::TwwDBGrid* grade(QWidget* pai, bde::Table* t, const char* nome, std::vector<vcl::GridColumn> colunas) {
    auto* g = new vcl::TwwDBGrid(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetDataSource(new bde::DataSource(t, g));
    g->SetColumns(std::move(colunas));
    g->SetReadOnly(true);
    return g;
}

// The label is bound to a field of the source's current row, so it needs no filling in
// MostraCliente. The field name doubles as the object name.
QLabel* campoDoCliente(QWidget* pai, bde::DataSource* fonte, const char* campo) {
    auto* l = new vcl::TDBText(pai);
    l->setObjectName(QLatin1String(campo));
    l->SetDataSource(fonte);
    l->SetDataField(QLatin1String(campo));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 30);
    return l;
}

} // namespace

// Describes the customer's supplementary record. Its key is Codigo, which is what lets
// FindKey({codigo}) fetch the single row of a customer. The flags and several yes/no style entries
// are text fields, not logical ones.
void DeclaraComplementos() {
    using enum bde::FieldType;
    QList<bde::FieldDef> campos = {
        {"Codigo", Alpha, 6},
        {"End_Anterior", Alpha, 40},
        {"Local_Trab", Alpha, 40},
        {"Empr_Anterior", Alpha, 40},
        {"Aut_Compras", Alpha, 10},
        {"Compr_Resid", Alpha, 10},
        {"Orgao", Alpha, 10},
        {"Tip_Casa", Alpha, 10},
        {"Serie_CPT", Alpha, 8},
        {"Dta_Admis", Date},
        {"Dta_Endereco", Date},
        {"Cart_Trabalho", LongInt},
        {"Profissao", Alpha, 6},
        {"Tem_Emprego_Ant", LongInt},
        {"Renda", Number},
        {"Vlr_Aluguel", Number},
        {"Vlr_Outras", Number},
        {"Conj_Loc_Trabalho", Alpha, 40},
        {"Conj_Dta_Admissao", Date},
        {"Conj_Profissao", Alpha, 6},
        {"Conj_Renda", Number},
        {"SPC_Dta_Baixa", Date},
        {"SPC_Dta_Envio", Date},
        {"SPC_Vlr_Compra", Number},
        {"CER_Dta_Baixa", Date},
        {"CER_Dta_Envio", Date},
        {"CER_Vlr_Compra", Number},
        {"Out_Dta_Baixa", Date},
        {"Out_Dta_Envio", Date},
        {"Out_Vlr_Compra", Number},
        {"Fiador", Alpha, 50},
        {"Fiador_End_Comerc", Alpha, 40},
        {"Fiador_End_Residen", Alpha, 40},
        {"Fiador_Cidade", Alpha, 40},
        {"Fiador_CGC_CPF", Alpha, 18},
        {"Fiador_ICM_CI", Alpha, 15},
        {"Fiador_Dta_Nascmto", Date},
        {"Ref_Conhecido_1", Alpha, 40},
        {"Ref_Conhecido_2", Alpha, 40},
        {"Ref_Empresa_1", Alpha, 40},
        {"Ref_Empresa_2", Alpha, 40},
        {"Ref_Empresa_3", Alpha, 40},
        {"Ref_Banco_1", Alpha, 15},
        {"Ref_Banco_2", Alpha, 15},
        {"Ref_Cta_Banco_1", Alpha, 15},
        {"Ref_Cta_Banco_2", Alpha, 15},
        {"Ref_Comp_Empresa_1", Number},
        {"Ref_Comp_Empresa_2", Number},
        {"Ref_Comp_Empresa_3", Number},
        {"Fone_Trab", Alpha, 20},
        {"Pontualidade", Alpha, 20},
        {"Conj_Fone_Comer", Alpha, 20},
        {"Fiador_Telefone", Alpha, 20},
        {"Ref_Fon_Empresa_1", Alpha, 20},
        {"Ref_Fon_Empresa_2", Alpha, 20},
        {"Ref_Fon_Empresa_3", Alpha, 20},
        {"Ref_Pont_Empresa_1", Alpha, 10},
        {"Ref_Pont_Empresa_2", Alpha, 10},
        {"Ref_Pont_Empresa_3", Alpha, 10},
    };
    // Adds IND1 to IND10 as text of ten characters; indicador() counts one as set when it holds
    // "True".
    for (int i = 1; i <= 10; ++i)
        campos.append({QStringLiteral("IND%1").arg(i), Alpha, 10});
    bde::Session::instance().declare(
        {QStringLiteral("Complementos"), campos, {QStringLiteral("Codigo")}, {}});
}

// Names the user whose password releases a restricted sale. "GERAL" applies when the setting is
// absent.
QString UsuarioLiberacaoVenda() {
    return win::Settings::value(QStringLiteral("Liberacao/UsuarioVenda"), QStringLiteral("GERAL")).toString();
}

// Needs core::T_Inicial to exist, since its customer, product and seller tables are used without a
// test. The tables are still unrestricted when the constructor ends; MostraCliente has to be
// called before the form shows one customer.
TConsulta_Clientes::TConsulta_Clientes(TFBuscaCliente* busca, QWidget* owner)
    : vcl::TForm(owner), m_busca(busca) {
    setObjectName(QStringLiteral("Consulta_Clientes"));
    SetCaption(QStringLiteral("Consulta Clientes"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    // Both structures are declared before RelGrupos and Complementos are opened below.
    DeclaraResumoMensal();
    DeclaraComplementos();
    core::TT_Inicial* f = core::T_Inicial;
    auto* fonteCliente = new bde::DataSource(f->wwtbl_clientes, this);

    // Opened from the local c:\Sistema directory and not from the KALMIRO1 database, so that
    // checks on other workstations do not write into the same summary.
    RelGrupos = TabelaDaTela(this, QStringLiteral("RelGrupos.db"), QStringLiteral("c:\\Sistema\\"));
    RelGrupos->Open();
    Complementos = TabelaDaTela(this, QStringLiteral("Complementos.DB"));
    Complementos->Open();
    Titulos = TabelaDaTela(this, QStringLiteral("CTARECEB.DB"), QStringLiteral("KALMIRO1"));
    Titulos->Open();
    // The customer code leads the index, so a range on that one value picks his titles, and within
    // it they run from the earliest due date on.
    Titulos->SetIndexFieldNames(QStringLiteral("COD_CLIENTE;VENCTO"));
    // Settled titles and card titles stay out of the list, and therefore also out of the totals
    // and the month summary that the picker computes by walking this table.
    Titulos->SetFilter(QStringLiteral("VL_SALDO>0 AND HIST_BANCO<>'CARTAO'"));
    Titulos->SetFiltered(true);
    Compras = TabelaDaTela(this, QStringLiteral("VENDDEVO.DB"), QStringLiteral("KALMIRO1"));
    Compras->Open();
    // Within one customer the purchases are ordered by note number, so Last() goes to the highest
    // one.
    Compras->SetIndexFieldNames(QStringLiteral("COD_CLIENTE;NRO_NOTA;SER_NOTA"));
    // Leaves out supplier documents and cancelled sales. BBtn_ExecConsClick writes these two
    // conditions again when it adds a period, so a change here belongs there too.
    Compras->SetFilter(QStringLiteral("CLI_FORN<>'Fornec' and OBSERV1<>'Canc.'"));
    Compras->SetFiltered(true);
    ItensCompra = TabelaDaTela(this, QStringLiteral("VENDITEM.DB"), QStringLiteral("KALMIRO1"));
    ItensCompra->Open();
    ItensCompra->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    // Links the items to the current purchase: when the cursor of Compras moves, ItensCompra shows
    // the rows with the same CONTROLE. The index set just above has to be on that field for the
    // link.
    ItensCompra->SetMasterSource(new bde::DataSource(Compras, this));
    ItensCompra->SetMasterFields(QStringLiteral("CONTROLE"));
    // A second cursor on the same VENDITEM.DB, because this list runs by customer and product and
    // must not follow the purchase selected on the other page.
    ProdutosVendidos = TabelaDaTela(this, QStringLiteral("VENDITEM.DB"), QStringLiteral("KALMIRO1"));
    ProdutosVendidos->Open();
    // The two-part index serves both ranges of BitBtn2Click: customer alone, or customer and
    // product.
    ProdutosVendidos->SetIndexFieldNames(QStringLiteral("COD_CLIENTE;COD_PRODUTO"));
    // The seller names come from this table through the lookup fields below, so it has to be open
    // first.
    if (!f->wwTbl_vendedor->Active()) f->wwTbl_vendedor->Open();
    // For a row's VENDEDOR the lookup finds the seller with that CODIGO and returns his NOME,
    // which the grids show as NOME_VENDEDOR.
    for (bde::Table* t : {Compras, ProdutosVendidos})
        t->AddLookupField(QStringLiteral("NOME_VENDEDOR"), bde::FieldType::Alpha, 40, f->wwTbl_vendedor,
                          QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), QStringLiteral("NOME"));

    PageControl1 = new vcl::TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Customer data.
    QWidget* dados = PageControl1->AddPage(QStringLiteral("&Dados do Cliente"));
    auto* ficha = new QFormLayout;
    ficha->addRow(QStringLiteral("Código:"), campoDoCliente(dados, fonteCliente, "CODIGO"));
    ficha->addRow(QStringLiteral("Nome / Razão:"), campoDoCliente(dados, fonteCliente, "NOME"));
    ficha->addRow(QStringLiteral("Endereço:"), campoDoCliente(dados, fonteCliente, "ENDERECO"));
    ficha->addRow(QStringLiteral("Cidade:"), campoDoCliente(dados, fonteCliente, "CIDADE"));
    ficha->addRow(QStringLiteral("Data Cadastro:"), campoDoCliente(dados, fonteCliente, "DATA_FICHA"));
    // Limit and income are plain labels and not bound to a field, because MostraCliente formats
    // them as money and leaves the income blank when there is no supplementary record.
    lbl_limite = new QLabel(dados);
    lbl_limite->setObjectName(QStringLiteral("lbl_limite"));
    ficha->addRow(QStringLiteral("Limite Crédito:"), lbl_limite);
    lbl_renda = new QLabel(dados);
    lbl_renda->setObjectName(QStringLiteral("lbl_renda"));
    ficha->addRow(QStringLiteral("Renda Mensal:"), lbl_renda);
    ficha->addRow(QStringLiteral("Conceito:"), campoDoCliente(dados, fonteCliente, "COMPLEMENTO"));
    ficha->addRow(QStringLiteral("Telefone:"), campoDoCliente(dados, fonteCliente, "FONE"));
    ficha->addRow(QStringLiteral("Ativo:"), campoDoCliente(dados, fonteCliente, "ATIVO"));
    // The boxes only display. Ignoring mouse and focus keeps the user from changing them without
    // the greyed look of a disabled control.
    auto marca = [dados](const QString& texto, const char* nome) {
        auto* c = new QCheckBox(texto, dados);
        c->setObjectName(QLatin1String(nome));
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    // Not each flag has a box: IND9, for one, is not shown here although BitBtn3Click tests it.
    IND1 = marca(QStringLiteral("Não Receber Cheques"), "IND1");
    IND3 = marca(QStringLiteral("Vendas somente com cheque"), "IND3");
    IND4 = marca(QStringLiteral("Cliente com cheque devolvido"), "IND4");
    IND5 = marca(QStringLiteral("Registrado no SPC"), "IND5");
    IND6 = marca(QStringLiteral("Registrado no CERASA"), "IND6");
    IND7 = marca(QStringLiteral("Registrado em Outras Centrais"), "IND7");
    auto* marcas = new QVBoxLayout;
    for (QCheckBox* c : {IND1, IND3, IND4, IND5, IND6, IND7})
        marcas->addWidget(c);
    marcas->addStretch();
    auto* titulosBox = new QGroupBox(QStringLiteral("Títulos em Aberto"), dados);
    GridTitulos = grade(titulosBox, Titulos, "GridTitulos",
                        {{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                         {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 12},
                         {QStringLiteral("VL_SALDO"), QStringLiteral("Saldo"), 12, kDinheiro}});
    GridResumo = grade(titulosBox, RelGrupos, "GridResumo",
                       {{QStringLiteral("CIDADE"), QStringLiteral("Mês/Ano"), 10},
                        {QStringLiteral("QTDE"), QStringLiteral("Nro"), 5, QStringLiteral("0")},
                        {QStringLiteral("TOTAL"), QStringLiteral("Total R$"), 12, kDinheiro}});
    // Every column in view: dates and amounts are read whole.
    GridTitulos->setMinimumWidth(GridTitulos->fontMetrics().averageCharWidth() * 46);
    GridResumo->setMinimumWidth(GridResumo->fontMetrics().averageCharWidth() * 37);
    auto* titulosLado = new QHBoxLayout(titulosBox);
    titulosLado->addWidget(GridTitulos, 3);
    titulosLado->addWidget(GridResumo, 2);
    auto* totaisBox = new QGroupBox(QStringLiteral("Vencidos / Vencer"), dados);
    lbl_vencidos = new QLabel(totaisBox);
    lbl_vencidos->setObjectName(QStringLiteral("lbl_vencidos"));
    lbl_avencer = new QLabel(totaisBox);
    lbl_avencer->setObjectName(QStringLiteral("lbl_avencer"));
    for (QLabel* l : {lbl_vencidos, lbl_avencer})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totais = new QFormLayout(totaisBox);
    totais->addRow(QStringLiteral("Vencidos:"), lbl_vencidos);
    totais->addRow(QStringLiteral("A Vencer:"), lbl_avencer);
    auto* cima = new QHBoxLayout;
    cima->addLayout(ficha, 3);
    cima->addLayout(marcas, 2);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(titulosBox, 3);
    baixo->addWidget(totaisBox, 1, Qt::AlignTop);
    auto* pagDados = new QVBoxLayout(dados);
    pagDados->addLayout(cima);
    pagDados->addLayout(baixo, 1);

    // Remarks.
    QWidget* obs = PageControl1->AddPage(QStringLiteral("Observações"));
    auto* obsGeral = new vcl::TDBMemo(obs);
    obsGeral->SetDataSource(fonteCliente);
    obsGeral->SetDataField(QStringLiteral("OBS_GERAL"));
    // Read-only because the memo is bound to the main form's own customer table, where an edit
    // would change the customer's record.
    obsGeral->SetReadOnly(true);
    auto* spcBox = new QGroupBox(QStringLiteral("Observações SPC:"), obs);
    auto* spc = new QVBoxLayout(spcBox);
    for (const char* c : {"REF_BANC", "REF_COML", "OBS_SPC"})
        spc->addWidget(campoDoCliente(spcBox, fonteCliente, c));
    auto* pagObs = new QVBoxLayout(obs);
    pagObs->addWidget(obsGeral, 1);
    pagObs->addWidget(spcBox);

    // Purchases.
    QWidget* compras = PageControl1->AddPage(QStringLiteral("&Compras"));
    GridCompras = grade(compras, Compras, "GridCompras",
                        {{QStringLiteral("NRO_NOTA"), QStringLiteral("Nota"), 8},
                         {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 5},
                         {QStringLiteral("DT_EMISS"), QStringLiteral("Data"), 12},
                         {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 9},
                         {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Nome do Vendedor"), 20},
                         {QStringLiteral("VL_DESC"), QStringLiteral("Desc."), 9, kDinheiro},
                         {QStringLiteral("VLR_ACRE"), QStringLiteral("Acrés."), 9, kDinheiro},
                         {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Venda"), 11, kDinheiro}});
    GridItens =
        grade(compras, ItensCompra, "GridItens",
              {{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 14},
               {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Nome do Produto"), 25},
               {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 8, QStringLiteral("###,##0.000")},
               {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unit."), 10, kDinheiro},
               {QStringLiteral("VL_TOTAL"), QStringLiteral("Total"), 10, kDinheiro}});
    auto* periodo = new QGroupBox(QStringLiteral("&Período"), compras);
    DataInicial = new vcl::TMaskEdit(periodo);
    DataInicial->setObjectName(QStringLiteral("DataInicial"));
    DataFinal = new vcl::TMaskEdit(periodo);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    // The 1 in the mask keeps the slashes in the text, which is the form StrToDate has to read
    // later; the underscore marks a position not yet filled.
    for (vcl::TMaskEdit* e : {DataInicial, DataFinal})
        e->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    BBtn_ExecCons = new QPushButton(QStringLiteral("Filtrar"), periodo);
    BBtn_ExecCons->setObjectName(QStringLiteral("BBtn_ExecCons"));
    BBtn_ExecCons->setAutoDefault(false);
    auto* per = new QHBoxLayout(periodo);
    per->addWidget(DataInicial);
    per->addWidget(new QLabel(QStringLiteral("a"), periodo));
    per->addWidget(DataFinal);
    per->addWidget(BBtn_ExecCons);
    per->addStretch();
    auto* pagCompras = new QVBoxLayout(compras);
    pagCompras->addWidget(GridCompras, 3);
    pagCompras->addWidget(GridItens, 2);
    pagCompras->addWidget(periodo);

    // Products sold.
    QWidget* produtos = PageControl1->AddPage(QStringLiteral("Produtos Vendidos"));
    GridProdutos =
        grade(produtos, ProdutosVendidos, "GridProdutos",
              {{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 14},
               {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Nome do Produto"), 25},
               {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 8, QStringLiteral("###,##0.000")},
               {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unit."), 10, kDinheiro},
               {QStringLiteral("VL_TOTAL"), QStringLiteral("Total"), 10, kDinheiro},
               {QStringLiteral("NRO_NOTA"), QStringLiteral("Nro.Nota"), 9},
               {QStringLiteral("DT_NOTA"), QStringLiteral("Data Venda"), 12},
               {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 9},
               {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Nome do Vendedor"), 20}});
    auto* escolha = new QGroupBox(QStringLiteral("Produtos"), produtos);
    // This grid works directly on the main form's product table, so moving in it moves that
    // table's cursor as well.
    GridEscolhaProduto = grade(escolha, f->wwtbl_produto, "GridEscolhaProduto",
                               {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 14},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                                {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 12}});
    BitBtn2 = new QPushButton(QStringLiteral("Filtrar"), escolha);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto* esc = new QHBoxLayout(escolha);
    esc->addWidget(GridEscolhaProduto, 1);
    esc->addWidget(BitBtn2, 0, Qt::AlignBottom);
    auto* pagProdutos = new QVBoxLayout(produtos);
    pagProdutos->addWidget(GridProdutos, 2);
    pagProdutos->addWidget(escolha, 1);
    // Remembers the product of the current row for BitBtn2Click. It runs on a click or double
    // click, so walking the grid with the arrows does not change the choice. An empty product list
    // clears it, which stands for no product filter.
    auto escolhe = [this] {
        bde::Table* p = GridEscolhaProduto->DataSet();
        m_produtoEscolhido =
            p && !p->IsEmpty() ? p->FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    };
    GridEscolhaProduto->OnDblClick = escolhe;
    connect(GridEscolhaProduto, &QAbstractItemView::clicked, this, escolhe);

    BitBtn3 = new QPushButton(QStringLiteral("&Selecionar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {BitBtn3, BitBtn1})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(PageControl1, 1);
    tudo->addLayout(botoes);
    resize(fontMetrics().averageCharWidth() * 128, fontMetrics().height() * 38);
    // Ties the window's minimum size to what the layout needs, so the user cannot shrink it until
    // the pages are cut off.
    tudo->setSizeConstraint(QLayout::SetMinimumSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TConsulta_Clientes::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConsulta_Clientes::BitBtn3Click);
    connect(BBtn_ExecCons, &QPushButton::clicked, this, &TConsulta_Clientes::BBtn_ExecConsClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TConsulta_Clientes::BitBtn2Click);
    // Escape therefore does the same as Sair, including the refusal of the selection.
    SetCancelButton(BitBtn1);
}

TConsulta_Clientes::~TConsulta_Clientes() = default;

// The customer is not stored in this form: the code is read from the shared table's current row at
// each call, so that cursor has to stay on the customer while the form is open.
QString TConsulta_Clientes::codigoCliente() const {
    return core::T_Inicial->wwtbl_clientes->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
}

// Reads the row Complementos stands on, so the caller must have found the customer with FindKey
// first; both callers test that result before asking. The comparison is exact after trimming:
// "True" counts as set, while "TRUE" or an empty field does not.
bool TConsulta_Clientes::indicador(const char* nome) const {
    return !Complementos->IsEmpty() && !Complementos->Eof() &&
           Complementos->FieldByName(QLatin1String(nome)).AsString().trimmed() == QLatin1String("True");
}

// Loads the customer the shared table stands on. The picker calls it after locating him and before
// adding up the titles, since the ranges set here decide which titles are counted.
void TConsulta_Clientes::MostraCliente() {
    const QString codigo = codigoCliente();
    // A customer without a supplementary record is a normal case: the boxes are then cleared and
    // the income is left blank, so nothing remains of a customer shown before.
    const bool tem = Complementos->FindKey({codigo});
    // The credit limit is taken from the customer's VAL_ALUGUEL field.
    lbl_limite->setText(rtl::FormatFloat(
        kDinheiro, core::T_Inicial->wwtbl_clientes->FieldByName(QStringLiteral("VAL_ALUGUEL")).AsFloat()));
    lbl_renda->setText(
        tem ? rtl::FormatFloat(kDinheiro, Complementos->FieldByName(QStringLiteral("Conj_Renda")).AsFloat())
            : QString());
    IND1->setChecked(tem && indicador("IND1"));
    IND3->setChecked(tem && indicador("IND3"));
    IND4->setChecked(tem && indicador("IND4"));
    IND5->setChecked(tem && indicador("IND5"));
    IND6->setChecked(tem && indicador("IND6"));
    IND7->setChecked(tem && indicador("IND7"));
    // Equal lower and upper bounds keep just this customer's rows, by the leading column of each
    // index. The filters set in the constructor go on working inside the range.
    Titulos->SetRange({codigo}, {codigo});
    Compras->SetRange({codigo}, {codigo});
    ProdutosVendidos->SetRange({codigo}, {codigo});
    Titulos->First();
    // The purchases open at the highest note number, while titles and products open at their first
    // row.
    Compras->Last();
    ProdutosVendidos->First();
}

// Reads the totals from the picker without testing m_busca, so the form has to be created with
// one, and the picker must have finished adding up.
void TConsulta_Clientes::MostraTotais() {
    lbl_vencidos->setText(rtl::FormatFloat(kDinheiro, m_busca->TotalVencido.toDouble()));
    lbl_avencer->setText(rtl::FormatFloat(kDinheiro, m_busca->TotalAVencer.toDouble()));
}

void TConsulta_Clientes::FormShow() {
    PageControl1->SetActivePage(0);
    // Outside the coupon search there is no sale to confirm, so Selecionar is hidden and the focus
    // goes to Sair; focusing a hidden button would have no effect.
    const bool doCupom = core::T_Inicial->BuscaDoCupom;
    BitBtn3->setVisible(doCupom);
    if (doCupom)
        BitBtn3->setFocus();
    else
        BitBtn1->setFocus();
}

// Closing just hides the form. BTOKClick of the picker deletes it once ShowModal has returned.
void TConsulta_Clientes::FormClose(vcl::TCloseAction& action) {
    action = vcl::caHide;
}

// Refuses the selection and closes the picker too, so the user does not return to the customer
// list.
void TConsulta_Clientes::BitBtn1Click() {
    core::T_Inicial->SelecaoConfirmada = false;
    Close();
    if (m_busca) m_busca->Close();
}

// Gives the warnings one after another and notes whether any of them restricts the sale. A
// customer with only IND1 set sees one message and is confirmed at once; one with an overdue title
// sees the message, is asked whether to sell, and then needs the password. Needs m_busca, because
// the overdue total comes from there.
void TConsulta_Clientes::BitBtn3Click() {
    core::TT_Inicial* f = core::T_Inicial;
    bool restringe = false;
    auto aviso = [](const QString& texto) { vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK); };
    // Any amount above zero restricts the sale; titles not yet due play no part in the decision.
    if (m_busca->TotalVencido > rtl::Currency()) {
        aviso(QStringLiteral("ATENÇÃO: Cliente com Títulos Vencidos!\rR$ ") +
              rtl::FormatFloat(kDinheiro, m_busca->TotalVencido.toDouble()));
        restringe = true;
    }
    // Looks the record up again so that indicador() reads this customer's row. When there is none,
    // the flag warnings are skipped and the overdue total alone decides.
    const bool tem = Complementos->FindKey({codigoCliente()});
    // IND1 and IND3 concern the means of payment: they warn but do not restrict the sale.
    if (tem && indicador("IND1")) aviso(QStringLiteral("ATENÇÃO: Não Receber Cheques do Cliente!"));
    if (tem && indicador("IND3")) aviso(QStringLiteral("ATENÇÃO: Vendas Somente com Cheque para o Cliente!"));
    if (tem && indicador("IND4")) {
        aviso(QStringLiteral("ATENÇÃO: Cliente com Cheque Devolvido!"));
        restringe = true;
    }
    // IND9 cancels this warning: with IND5 and IND9 both set, neither the message nor the
    // restriction applies.
    if (tem && indicador("IND5") && !indicador("IND9")) {
        aviso(QStringLiteral("ATENÇÃO: Cliente Registrado no SPC!"));
        restringe = true;
    }
    if (tem && indicador("IND6")) {
        aviso(QStringLiteral("ATENÇÃO: Cliente Registrado no SERASA!"));
        restringe = true;
    }
    if (tem && indicador("IND7")) {
        aviso(QStringLiteral("ATENÇÃO: Cliente Registrado no Em Outras Centrais!"));
        restringe = true;
    }
    if (restringe) {
        // Any answer but Yes refuses the sale. Only this form is closed here, as the picker closes
        // itself after ShowModal returns.
        if (vcl::MessageDlg(QStringLiteral("Deseja Efetuar Venda para o Cliente?"), vcl::mtConfirmation,
                            vcl::mbYesNo) != vcl::mrYes) {
            f->SelecaoConfirmada = false;
            Close();
            return;
        }
        // A wrong or cancelled password leaves the form open and SelecaoConfirmada untouched, so
        // the user may press Selecionar again or leave by Sair.
        if (!core::PedeSenhaDoUsuario(this, UsuarioLiberacaoVenda(), QStringLiteral("Senha para Liberação"),
                                      QStringLiteral("Senha para Liberar a Venda:"))) {
            aviso(QStringLiteral("Senha Inválida!"));
            return;
        }
    }
    // Reached either with no restriction found or after the password was accepted.
    f->SelecaoConfirmada = true;
    Close();
}

// Narrows the purchases to a period. The customer's range on Compras stays in force, since only
// the filter is replaced. With either date blank nothing happens and the list keeps its present
// filter.
void TConsulta_Clientes::BBtn_ExecConsClick() {
    if (DataInicial->IsBlank() || DataFinal->IsBlank()) return;
    bool ok1 = false, ok2 = false;
    const QDate de = rtl::StrToDate(DataInicial->Text(), &ok1);
    const QDate ate = rtl::StrToDate(DataFinal->Text(), &ok2);
    // Both dates are parsed before this test, so one message covers a mistake in either, and the
    // old filter stays.
    if (!ok1 || !ok2) {
        vcl::MessageDlg(QStringLiteral("Data inválida!"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // The dates go in as read back from the calendar, so the condition holds nothing the user typed.
    const QString d1 = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), de);
    const QString d2 = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), ate);
    // The new text replaces the whole filter, which is why the two base conditions are repeated.
    // Both ends count: from 01/03/2024 to 31/03/2024, sales of the first and of the last day are
    // kept. A start after the end matches no row.
    Compras->SetFilter(
        QStringLiteral("CLI_FORN<>'Fornec' and OBSERV1<>'Canc.' and DT_EMISS>='%1' and DT_EMISS<='%2'")
            .arg(d1, d2));
    Compras->Last();
}

// Without a chosen product the range goes back to all of the customer's items; with one, both
// index columns are fixed and just his purchases of that product remain. The choice is kept after
// filtering, so pressing the button again gives the same list until another product is clicked.
void TConsulta_Clientes::BitBtn2Click() {
    const QString codigo = codigoCliente();
    if (m_produtoEscolhido.isEmpty())
        ProdutosVendidos->SetRange({codigo}, {codigo});
    else
        ProdutosVendidos->SetRange({codigo, m_produtoEscolhido}, {codigo, m_produtoEscolhido});
    ProdutosVendidos->First();
}

} // namespace counter
