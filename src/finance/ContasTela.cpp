// The titles screen: its pages and controls, opening and closing, the timers, the book and currency
// filters and the rules of the page changes.
#include "Contas.h"
#include "Moldura.h"
#include "TelaFinanceira.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace finance {

namespace contastela {

using namespace tela;

// Positions of the two pages in the lower notebook. They must follow the order of the list that
// the constructor gives to montaCadernos: Principal first at 0, then Bancos at 1 and Pagamentos at
// 2. Moving a page in that list without changing these numbers would send the page rules to the
// wrong page.
constexpr int kBancos = 1, kPagamentos = 2;

// The read-only payment state of the title: date, nominal value, interest, discounts and balance.
QGroupBox* situacao(QWidget* pai, bde::DataSource* fonte, const char* nomeGrupo) {
    // Built twice, as Situacao1 on the main page and Situacao2 on the payments page. Both copies
    // take the same data source, so they show the same title, and the different group name keeps
    // their object names apart.
    auto* g = new QGroupBox(QStringLiteral("Situação"), pai);
    g->setObjectName(QLatin1String(nomeGrupo));
    valoresMostrados(g, fonte, QLatin1String(nomeGrupo),
                     {{"Pagamento", "DT_PAGTO"},
                      {"Valor Nominal", "VL_PAGTO"},
                      {"Valor Juros", "VL_JUROS"},
                      {"Valor Descontos", "VL_DESCONTO"},
                      {"Saldo", "VL_SALDO"}});
    return g;
}

// Makes a string literal for a filter expression: inner quotes are doubled, then the whole is
// wrapped in quotes, so a value such as a"b becomes "a""b" and cannot end the literal early. The
// value is copied first because replace changes the string it is called on.
QString entreAspas(const QString& valor) {
    return QLatin1Char('"') + QString(valor).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace contastela

using namespace contastela;

// ---------------------------------------------------------------- the two sides

const LadoDasContas& ContasAReceber() {
    // The lambda runs once, on the first call, and later calls return the same object. The
    // reference stays valid until the program ends, so a screen may hold it for its whole life.
    static const LadoDasContas lado = [] {
        LadoDasContas l;
        l.receber = true;
        l.classe = QStringLiteral("TCtas_receber");
        l.titulo = QStringLiteral("Contas a Receber");
        l.tabela = QStringLiteral("CTARECEB.DB");
        l.parcelas = QStringLiteral("PARCRECE.DB");
        l.nomeTabela = QStringLiteral("wwTbl_ctasreceber");
        l.nomeParcelas = QStringLiteral("wwTbl_parcreceber");
        // Receivables use one column name for the partner in both the titles and the payments
        // table, so the name replacement in the constructor changes nothing on this side.
        l.campoParceiro = l.campoParceiroPg = QStringLiteral("COD_CLIENTE");
        l.campoNome = QStringLiteral("NOM_CLIENTE");
        // The fields that tie a payment to its title. This side starts with CONTROLE, which the
        // payables link does not have; the partner field must appear here exactly as in
        // campoParceiro, since the constructor searches for it by that text.
        l.vinculo = QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO");
        l.rotuloParceiro = QStringLiteral("Cliente");
        l.colunaNome = QStringLiteral("Nome Cliente");
        l.editParceiro = QStringLiteral("DBEdit_cliente");
        l.parceiroNaoCadastrado = QStringLiteral("Cliente não Cadastrado !!");
        l.parceiroObrigatorio = QStringLiteral("Código do Cliente Obrigatório");
        l.caixaPermitido = QStringLiteral("CX_CTARECEB");
        l.operacaoExigida = QStringLiteral("Crédito");
        l.dicaExcluiConta = QStringLiteral("Exclui Conta a Receber");
        l.rotuloValor = QStringLiteral("Valor do Título");
        l.grupoCaixaBanco = QStringLiteral("Lançamento de Saída do Caixa");
        l.grupoCaixaTitulo = QStringLiteral("Lançamento de Entrada no Caixa");
        l.grupoBanco = QStringLiteral("Lançamento de Entrada no Banco");
        l.ajuda = 15;
        return l;
    }();
    return lado;
}

// The same set of values for the payables. Each text or field name that differs between the two
// screens belongs in these two functions; the remaining differences in the code test the receber
// flag.
const LadoDasContas& ContasAPagar() {
    static const LadoDasContas lado = [] {
        LadoDasContas l;
        l.receber = false;
        l.classe = QStringLiteral("TCtas_pagar");
        l.titulo = QStringLiteral("Contas a Pagar");
        l.tabela = QStringLiteral("CTAPAGAR.DB");
        l.parcelas = QStringLiteral("PARCPAGA.DB");
        l.nomeTabela = QStringLiteral("wwTbl_ctaspagar");
        l.nomeParcelas = QStringLiteral("wwTbl_parcpagar");
        l.campoParceiro = QStringLiteral("COD_FORNEC");
        // The payments table names the supplier column COD_FORN while the titles table names it
        // COD_FORNEC. The constructor relies on this pair to build the detail index from the
        // master link.
        l.campoParceiroPg = QStringLiteral("COD_FORN");
        l.campoNome = QStringLiteral("NOM_FORNEC");
        l.vinculo = QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC;DOCUMENTO");
        l.rotuloParceiro = QStringLiteral("Fornecedor");
        l.colunaNome = QStringLiteral("Nome Fornecedor");
        l.editParceiro = QStringLiteral("DBEdit_fornec");
        l.parceiroNaoCadastrado = QStringLiteral("Fornecedor não Cadastrado !!");
        l.parceiroObrigatorio = QStringLiteral("Código do Fornecedor Obrigatório");
        l.caixaPermitido = QStringLiteral("CX_CTAPAGAR");
        l.operacaoExigida = QStringLiteral("Débito");
        l.dicaExcluiConta = QStringLiteral("Exclui Conta a Pagar");
        l.rotuloValor = QStringLiteral("Valor");
        l.grupoCaixaBanco = QStringLiteral("Lançamento de Entrada no Caixa");
        l.grupoCaixaTitulo = QStringLiteral("Lançamento de Saída do Caixa");
        l.grupoBanco = QStringLiteral("Lançamento de Saída do Banco");
        l.ajuda = 14;
        return l;
    }();
    return lado;
}

// ---------------------------------------------------------------- construction

TContas::TContas(QWidget* owner, const LadoDasContas& lado) : TelaDeCadastro(owner), m_lado(lado) {
    // One class serves both screens, so the object name, caption and help number come from the
    // side and not from the class. Tables are created first, then the pages bound to them, and the
    // signals last, because each stage uses the pointers made by the one before.
    setObjectName(lado.classe);
    SetCaption(lado.titulo);
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    HelpContext = lado.ajuda;

    wwTbl_titulos = tabela(this, lado.nomeTabela, lado.tabela);
    wwsrc_titulos = new bde::DataSource(wwTbl_titulos, this);
    wwsrc_titulos->setObjectName(QStringLiteral("wwsrc_titulos"));
    wwTbl_parcelas = tabela(this, lado.nomeParcelas, lado.parcelas);
    // The detail index is the master link with the partner column renamed: for payables
    // NRO_NOTA;SER_NOTA;COD_FORNEC;DOCUMENTO becomes NRO_NOTA;SER_NOTA;COD_FORN;DOCUMENTO. Index
    // and master fields are paired by position, so both lists need the same number of fields in
    // the same order.
    wwTbl_parcelas->SetIndexFieldNames(
        QString(lado.vinculo).replace(lado.campoParceiro, lado.campoParceiroPg));
    wwTbl_parcelas->SetMasterSource(wwsrc_titulos);
    wwTbl_parcelas->SetMasterFields(lado.vinculo);
    wwsrc_parcelas = new bde::DataSource(wwTbl_parcelas, this);
    wwsrc_parcelas->setObjectName(QStringLiteral("wwsrc_parcelas"));

    // The page builders bind their controls to wwsrc_titulos and wwsrc_parcelas, so both sources
    // must exist before this call. The connections further down use buttons that the builders
    // create, such as Btn_ok.
    QWidget* manutencao =
        montaCadernos(this, AbaSuperior, AbaInferior, [this](QWidget* p) { montaAcesso(p); },
                      {{QStringLiteral("&1 Principal"), [this](QWidget* p) { montaPrincipal(p); }},
                       {QStringLiteral("&2 Bancos"), [this](QWidget* p) { montaBancos(p); }},
                       {QStringLiteral("&3 Pagamentos"), [this](QWidget* p) { montaPagamentos(p); }}});

    bbtn_grava = botao(manutencao, "bbtn_grava", QStringLiteral("&Grava"));
    bbtn_cancela = botao(manutencao, "bbtn_cancela", QStringLiteral("&Cancela"));
    bbtn_exclui = botao(manutencao, "bbtn_exclui", QStringLiteral("&Exclui"), lado.dicaExcluiConta);
    Navegador = navegador(manutencao, wwsrc_titulos);
    Recebimento = grupoDeOpcoes(manutencao, "Recebimento", QStringLiteral("Recebimento"));
    Recebimento_caixa = opcao(Recebimento, "Recebimento_caixa", QStringLiteral("Caixa"));
    Recebimento_armazem = opcao(Recebimento, "Recebimento_armazem", QStringLiteral("Armazem"));
    // Caixa is the starting choice, so one of the two options is selected from the beginning, even
    // when FormActivate keeps the group hidden.
    Recebimento_caixa->setChecked(true);
    auto* baixoManutencao = new QHBoxLayout;
    baixoManutencao->addWidget(Navegador);
    baixoManutencao->addWidget(Recebimento);
    baixoManutencao->addStretch();
    baixoManutencao->addWidget(bbtn_grava);
    baixoManutencao->addWidget(bbtn_cancela);
    baixoManutencao->addWidget(bbtn_exclui);
    empilhaManutencao(manutencao, AbaInferior, baixoManutencao);

    emolduraCadastro(this, HelpContext);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    // Fires once, a second after FormShow starts it, so the change of order made by Timer2Timer
    // comes after the screen has been shown.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

    ligaBotoesDoCadastro(this);
    ligaLivros(this, Btn_conta1, Btn_conta2, Btn_todas);
    connect(Btn_ok, &QPushButton::clicked, this, [this] { Btn_okClick(); });
    // The handler ignores which navigator button was pressed: after any of them the labels and the
    // snapshot are taken again from the current title.
    Navegador->OnClick = [this](vcl::TNavigateBtn) { NavegadorClick(); };
    ligaCadernos(this);
    ligaCampos();
}

TContas::~TContas() = default;

// The search page has two parts that work differently. The grid and the search controls are bound
// to the titles table, while the row of key boxes below is free text that gathers the key of a new
// title and writes to no record by itself.
void TContas::montaAcesso(QWidget* pagina) {
    montaBusca(pagina, wwsrc_titulos, wwKeyCombo1, wwIncrS1);
    wwKeyCombo1->setToolTip(QStringLiteral("Selecione a Ordem para Pesquisa"));
    wwIncrS1->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));

    wwDBGrid1 = grade(pagina, "wwDBGrid1", wwsrc_titulos,
                      {{QStringLiteral("NRO_NOTA"), QStringLiteral("Nota"), 8},
                       {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                       {m_lado.campoNome, m_lado.colunaNome, 32},
                       {QStringLiteral("DAT_NOTA"), QStringLiteral("Dt.Nota"), 11},
                       {QStringLiteral("VENCTO"), QStringLiteral("Vencto."), 11},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor"), 13, kFormatoValor},
                       {QStringLiteral("VL_SALDO"), QStringLiteral("Vlr.Saldo"), 13, kFormatoValor}},
                      true);
    wwDBGrid1->setMinimumHeight(200);
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    // Overdue titles with a balance in red, settled ones in teal.
    wwDBGrid1->OnCalcRowColors = [this](const bde::RowView& linha, QColor& fundo, QColor& letra) {
        // The field objects serve only to find the column positions. The values come from the row
        // handed in, because the grid paints many rows while the table has just one current
        // record.
        const bde::Field* saldo = wwTbl_titulos->FindField(QStringLiteral("VL_SALDO"));
        const bde::Field* vencto = wwTbl_titulos->FindField(QStringLiteral("VENCTO"));
        if (!saldo || !vencto || saldo->column() >= linha.values.size()) return;
        const QVariant s = linha.values.value(saldo->column());
        // A null balance counts as 0 here, which keeps it out of the red case, and the isNull test
        // below also keeps it out of the teal one, so such a row has the normal colours.
        const double valor = s.isNull() ? 0.0 : s.toDouble();
        const QDate v = QDate::fromString(linha.values.value(vencto->column()).toString(), Qt::ISODate);
        // The comparison is strict: a title with a balance of 150.00 that was due yesterday is
        // red, one due today is not. A missing or unreadable date gives an invalid QDate and
        // leaves the row uncoloured.
        if (valor > 0 && v.isValid() && v < win::Clock::today()) {
            fundo = Qt::red;
            letra = Qt::white;
        } else if (!s.isNull() && valor == 0) {
            fundo = QColor(0, 128, 128);
            letra = Qt::white;
        }
    };

    DBEdit_ntfiscal = caixaDeTexto(pagina, "DBEdit_ntfiscal", 6, 7);
    // The mask set below turns letters into capitals and accepts up to three letters or digits,
    // none of them required, so a blank series is possible.
    DBEdit_serie = caixaDeTexto(pagina, "DBEdit_serie", 0, 4);
    // Letters or digits: a supplier's nota of series "1" is typed as it is printed.
    DBEdit_serie->SetEditMask(QStringLiteral(">aaa;0;_"));
    // It has no data source and no field, so choosing a partner here does not touch the current
    // title. The code becomes part of the key of the title being included.
    DBEdit_cliente = lookup(pagina, "DBEdit_cliente", nullptr, "", QStringLiteral("CODIGO"),
                            {{QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                             {QStringLiteral("CODIGO"), QStringLiteral("Código"), 6}},
                            7);
    // Replaces the name given at creation with that of the side, so the payables screen has a
    // DBEdit_fornec although the member is called DBEdit_cliente on both.
    DBEdit_cliente->setObjectName(m_lado.editParceiro);
    DBEdit_cliente->setMaxLength(6);
    Label_parceiro = nome(pagina, "Label_parceiro", 24);
    DBEdit_documento = caixaDeTexto(pagina, "DBEdit_documento", 10, 11);
    Edit_auxiliar = caixaDeTexto(pagina, "Edit_auxiliar", 1, 2);
    // New titles go to book 1 unless the user types another. LimpaVars disables this box without
    // clearing it, so the last book typed remains for the next inclusion.
    Edit_auxiliar->SetText(QStringLiteral("1"));
    bbtn_incluir =
        botao(pagina, "bbtn_incluir", QStringLiteral("&Incluir"), QStringLiteral("Inclui Nova Conta"));

    botoesDeLivro(pagina, {"Btn_conta1", "Btn_conta2", "Btn_todas"}, Btn_conta1, Btn_conta2, Btn_todas);
    Label_geral = new QLabel(QStringLiteral("Geral"), pagina);
    Label_geral->setObjectName(QStringLiteral("Label_geral"));
    Label_geral->setMinimumWidth(largura(Label_geral, 8));
    Combo_moeda = new QComboBox(pagina);
    Combo_moeda->setObjectName(QStringLiteral("Combo_moeda"));
    Combo_moeda->setMinimumWidth(largura(Combo_moeda, 18));
    Btn_ok = botao(pagina, "Btn_ok", QStringLiteral("&OK"));

    QHBoxLayout* topo = linhaDaBusca(pagina, wwKeyCombo1, wwIncrS1);
    auto* livros = new QHBoxLayout;
    livros->addWidget(Btn_conta1);
    livros->addWidget(Btn_conta2);
    livros->addWidget(Btn_todas);
    livros->addWidget(Label_geral);
    livros->addSpacing(12);
    livros->addWidget(Combo_moeda);
    livros->addWidget(Btn_ok);
    livros->addStretch();
    auto* chaves = new QHBoxLayout;
    chaves->addWidget(rotulo(pagina, QStringLiteral("Nota Fiscal"), DBEdit_ntfiscal));
    chaves->addWidget(DBEdit_ntfiscal);
    chaves->addWidget(rotulo(pagina, QStringLiteral("Série"), DBEdit_serie));
    chaves->addWidget(DBEdit_serie);
    chaves->addWidget(rotulo(pagina, m_lado.rotuloParceiro, DBEdit_cliente));
    chaves->addWidget(DBEdit_cliente);
    chaves->addWidget(Label_parceiro, 1);
    // The book is chosen before the document, whose leaving creates the title.
    Label_auxiliar = rotulo(pagina, QStringLiteral("Conta"), Edit_auxiliar);
    chaves->addWidget(Label_auxiliar);
    chaves->addWidget(Edit_auxiliar);
    chaves->addWidget(rotulo(pagina, QStringLiteral("Documento"), DBEdit_documento));
    chaves->addWidget(DBEdit_documento);
    chaves->addSpacing(8);
    chaves->addWidget(bbtn_incluir);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(topo);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(livros);
    v->addLayout(chaves);

    // The book box comes before the document box here as it does in the layout. Were the two
    // swapped, the title would be created on leaving the document, before the user had reached the
    // book.
    ordemDeTab(this, {bbtn_incluir, wwDBGrid1, DBEdit_ntfiscal, DBEdit_serie, DBEdit_cliente, Edit_auxiliar,
                      DBEdit_documento, wwKeyCombo1, wwIncrS1});
}

// Builds the page where the title itself is edited. The group at the top shows the key of the
// title, and the fields below it are bound to the same source, so a move in the titles table
// changes the whole page at once.
void TContas::montaPrincipal(QWidget* pagina) {
    bde::DataSource* s = wwsrc_titulos;
    DBEdit_dtnota = edit(pagina, "DBEdit_dtnota", s, "DAT_NOTA", 11);
    Calendar_dtnota = botaoCalendario(pagina, "Calendar_dtnota");
    DBEdit_vencto = edit(pagina, "DBEdit_vencto", s, "VENCTO", 11);
    Calendar_dtvencto = botaoCalendario(pagina, "Calendar_dtvencto");
    DBEdit_valor = edit(pagina, "DBEdit_valor", s, "VALOR", 14);
    wwDBLookupCombo_fpagto =
        lookup(pagina, "wwDBLookupCombo_fpagto", s, "FORMA_PAGTO", QStringLiteral("CODIGO"),
               {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                {QStringLiteral("NOME"), QStringLiteral("Nome"), 30}},
               8);
    Label_fpagto = nome(pagina, "Label_fpagto");
    DBMemo_observacao = new vcl::TDBMemo(pagina);
    DBMemo_observacao->setObjectName(QStringLiteral("DBMemo_observacao"));
    DBMemo_observacao->SetDataSource(s);
    DBMemo_observacao->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo_observacao->setFixedHeight(DBMemo_observacao->fontMetrics().height() * 3 + 12);
    // Only receivables have this combo, and for payables the pointer stays null, which is why the
    // layout, the tab order and FormShow test it. It is bound to HIST_BANCO, the same field as
    // DBEdit_histbanco on the bank page, so a choice here also appears there.
    if (m_lado.receber)
        wwDBLookupCombo_tpagto =
            lookup(pagina, "wwDBLookupCombo_tpagto", s, "HIST_BANCO", QStringLiteral("Tipo"),
                   {{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 30}}, 24);
    wwDBLookupCombo_moeda = lookup(pagina, "wwDBLookupCombo_moeda", s, "MOEDA", QStringLiteral("NOME"),
                                   {{QStringLiteral("NOME"), QStringLiteral("Moeda"), 20}}, 20);
    DBEdit_vlmoeda = edit(pagina, "DBEdit_vlmoeda", s, "VL_MOEDA", 14);
    // The last argument is true for payables and false for receivables. It is the same flag that
    // the key boxes further down are given.
    DBEdit_auxiliar = edit(pagina, "DBEdit_auxiliar", s, "AUXILIAR", 2, !m_lado.receber);
    Label_nomeparceiro = nome(pagina, "Label_nomeparceiro", 30);

    auto* chave = new QGroupBox(pagina);
    auto* hChave = new QHBoxLayout(chave);
    hChave->addWidget(rotulo(chave, QStringLiteral("Nota")));
    hChave->addWidget(edit(chave, "DBEdit_nota", s, "NRO_NOTA", 7, true));
    hChave->addWidget(rotulo(chave, QStringLiteral("Série")));
    hChave->addWidget(edit(chave, "DBEdit_sernota", s, "SER_NOTA", 4, true));
    hChave->addWidget(rotulo(chave, m_lado.rotuloParceiro));
    // The field depends on the side, COD_CLIENTE or COD_FORNEC. It is read-only and takes no focus
    // because it is part of the key that links the payments to the title: changing it here would
    // part the title from its payments.
    auto* parceiro = new vcl::TDBEdit(chave);
    parceiro->setObjectName(QStringLiteral("DBEdit_parceiro"));
    parceiro->SetDataSource(s);
    parceiro->SetDataField(m_lado.campoParceiro);
    parceiro->SetReadOnly(true);
    parceiro->setFocusPolicy(Qt::NoFocus);
    parceiro->setFixedWidth(largura(parceiro, 7));
    hChave->addWidget(parceiro);
    hChave->addWidget(Label_nomeparceiro, 1);
    hChave->addWidget(rotulo(chave, QStringLiteral("Documento")));
    hChave->addWidget(edit(chave, "DBEdit_doc", s, "DOCUMENTO", 11, true));

    auto* g = new QGridLayout;
    // Row counter for the grid. A label uses l and the control beside it uses l++, so the pair
    // shares a row and the next pair moves down. Because the payment type row is optional, Moeda
    // lands on row 4 for receivables and on row 3 for payables.
    int l = 0;
    auto* datas = new QHBoxLayout;
    datas->addWidget(DBEdit_dtnota);
    datas->addWidget(Calendar_dtnota);
    datas->addSpacing(12);
    datas->addWidget(rotulo(pagina, QStringLiteral("Vencimento"), DBEdit_vencto));
    datas->addWidget(DBEdit_vencto);
    datas->addWidget(Calendar_dtvencto);
    datas->addStretch();
    g->addWidget(rotulo(pagina, QStringLiteral("Data"), DBEdit_dtnota), l, 0);
    g->addLayout(datas, l++, 1);
    g->addWidget(rotulo(pagina, m_lado.rotuloValor, DBEdit_valor), l, 0);
    g->addWidget(DBEdit_valor, l++, 1);
    auto* forma = new QHBoxLayout;
    forma->addWidget(wwDBLookupCombo_fpagto);
    forma->addWidget(Label_fpagto, 1);
    g->addWidget(rotulo(pagina, QStringLiteral("Forma Pagto"), wwDBLookupCombo_fpagto), l, 0);
    g->addLayout(forma, l++, 1);
    if (wwDBLookupCombo_tpagto) {
        g->addWidget(rotulo(pagina, QStringLiteral("Tipo Pagamento"), wwDBLookupCombo_tpagto), l, 0);
        g->addWidget(wwDBLookupCombo_tpagto, l++, 1);
    }
    auto* moeda = new QHBoxLayout;
    moeda->addWidget(wwDBLookupCombo_moeda);
    moeda->addSpacing(12);
    moeda->addWidget(rotulo(pagina, QStringLiteral("Valor em R$"), DBEdit_vlmoeda));
    moeda->addWidget(DBEdit_vlmoeda);
    moeda->addSpacing(12);
    moeda->addWidget(rotulo(pagina, QStringLiteral("Conta"), DBEdit_auxiliar));
    moeda->addWidget(DBEdit_auxiliar);
    moeda->addStretch();
    g->addWidget(rotulo(pagina, QStringLiteral("Moeda"), wwDBLookupCombo_moeda), l, 0);
    g->addLayout(moeda, l++, 1);
    g->addWidget(rotulo(pagina, QStringLiteral("Observação"), DBMemo_observacao), l, 0, Qt::AlignTop);
    g->addWidget(DBMemo_observacao, l++, 1);
    // By now l is one past the last used row, 6 for receivables and 5 for payables. Stretching
    // that empty row takes up the spare height and keeps the fields together at the top.
    g->setRowStretch(l, 1);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(g, 1);
    corpo->addWidget(situacao(pagina, s, "Situacao1"), 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(chave);
    v->addLayout(corpo, 1);

    vcl::AttachCalendar(Calendar_dtnota, DBEdit_dtnota);
    vcl::AttachCalendar(Calendar_dtvencto, DBEdit_vencto);
    // The tab order is gathered in a vector because the payment type combo may not exist. It has
    // to go in between the payment form and the currency, and a null pointer must not reach
    // ordemDeTab.
    std::vector<QWidget*> ordem = {DBEdit_dtnota, DBEdit_vencto, DBEdit_valor, wwDBLookupCombo_fpagto};
    if (wwDBLookupCombo_tpagto) ordem.push_back(wwDBLookupCombo_tpagto);
    // The casts give the elements one common type, without which the compiler could not deduce the
    // list.
    for (QWidget* w : {static_cast<QWidget*>(wwDBLookupCombo_moeda), static_cast<QWidget*>(DBEdit_vlmoeda),
                       static_cast<QWidget*>(DBEdit_auxiliar), static_cast<QWidget*>(DBMemo_observacao)})
        ordem.push_back(w);
    ordemDeTab(this, ordem);
}

// Builds the page for settling a title through the bank: the payment amounts on top, the bank
// entry on the left and two cash entries on the right. All of it is bound to the title record, not
// to the payments table, so a title holds a single bank settlement.
void TContas::montaBancos(QWidget* pagina) {
    bde::DataSource* s = wwsrc_titulos;
    auto* pagamento = new QGroupBox(QStringLiteral("Pagamento"), pagina);
    DBEdit_dtpagto = edit(pagamento, "DBEdit_dtpagto", s, "DT_PAGTO", 11);
    DBEdit_vlpagto = edit(pagamento, "DBEdit_vlpagto", s, "VL_PAGTO", 13, true);
    DBEdit_vljuros = edit(pagamento, "DBEdit_vljuros", s, "VL_JUROS", 13);
    DBEdit_vldesconto = edit(pagamento, "DBEdit_vldesconto", s, "VL_DESCONTO", 13);
    DBEdit_vlsaldo = edit(pagamento, "DBEdit_vlsaldo", s, "VL_SALDO", 13, true);
    auto* hp = new QGridLayout(pagamento);
    const std::pair<const char*, QWidget*> campos[] = {{"Data", DBEdit_dtpagto},
                                                       {"Valor Nominal", DBEdit_vlpagto},
                                                       {"Juros", DBEdit_vljuros},
                                                       {"Descontos", DBEdit_vldesconto},
                                                       {"Saldo", DBEdit_vlsaldo}};
    // Each field fills one column, with the label in row 0 and the box in row 1. The increment
    // sits in the second call so that both use the same column, and after five fields c is 5, the
    // empty column that takes the spare width.
    int c = 0;
    for (const auto& [texto, w] : campos) {
        hp->addWidget(rotulo(pagamento, QString::fromUtf8(texto), w), 0, c);
        hp->addWidget(w, 1, c++);
    }
    hp->setColumnStretch(c, 1);

    auto* banco = new QGroupBox(m_lado.grupoBanco, pagina);
    banco->setObjectName(QStringLiteral("GroupBanco"));
    DBEdit_nossonro = edit(banco, "DBEdit_nossonro", s, "NOSSO_NRO", 11);
    wwDBLookupCombo_ctacorr =
        lookup(banco, "wwDBLookupCombo_ctacorr", s, "CTA_CORR", QStringLiteral("CTA_CORR"),
               {{QStringLiteral("CTA_CORR"), QStringLiteral("Conta"), 15},
                {QStringLiteral("BANCO"), QStringLiteral("Banco"), 4},
                {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 7},
                {QStringLiteral("NOME_COR"), QStringLiteral("Titular"), 30}},
               16);
    // Bank and agency pass the same true flag as the nominal value and the balance above, and they
    // are left out of the tab order below; the account is chosen in the combo before them.
    DBEdit_banco = edit(banco, "DBEdit_banco", s, "BANCO", 4, true);
    DBEdit_agencia = edit(banco, "DBEdit_agencia", s, "AGENCIA", 7, true);
    Label_banco = nome(banco, "Label_banco", 20);
    wwDBLookupCombo_operacao =
        lookup(banco, "wwDBLookupCombo_operacao", s, "OPERACAO", QStringLiteral("CODIGO"),
               {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30},
                {QStringLiteral("DEBI_CRED"), QStringLiteral("Déb/Créd"), 7}},
               8);
    Label_operacao = nome(banco, "Label_operacao", 20);
    DBEdit_histbanco = edit(banco, "DBEdit_histbanco", s, "HIST_BANCO", 30);
    auto* gb = new QGridLayout(banco);
    gb->addWidget(rotulo(banco, QStringLiteral("Nosso Número"), DBEdit_nossonro), 0, 0);
    gb->addWidget(DBEdit_nossonro, 0, 1);
    gb->addWidget(rotulo(banco, QStringLiteral("Conta Corrente"), wwDBLookupCombo_ctacorr), 1, 0);
    gb->addWidget(wwDBLookupCombo_ctacorr, 1, 1);
    auto* bancoAgencia = new QHBoxLayout;
    bancoAgencia->addWidget(DBEdit_banco);
    bancoAgencia->addWidget(DBEdit_agencia);
    bancoAgencia->addWidget(Label_banco, 1);
    gb->addWidget(rotulo(banco, QStringLiteral("Banco/Agência")), 2, 0);
    gb->addLayout(bancoAgencia, 2, 1);
    auto* operacao = new QHBoxLayout;
    operacao->addWidget(wwDBLookupCombo_operacao);
    operacao->addWidget(Label_operacao, 1);
    gb->addWidget(rotulo(banco, QStringLiteral("Operação"), wwDBLookupCombo_operacao), 3, 0);
    gb->addLayout(operacao, 3, 1);
    gb->addWidget(rotulo(banco, QStringLiteral("Histórico"), DBEdit_histbanco), 4, 0);
    gb->addWidget(DBEdit_histbanco, 4, 1);

    // The cash side of the bank movement, in CONTA_CX, HISTO_CX and COMPH_CX. It is separate from
    // the cash entry of the title built below, and the two run in opposite directions: for
    // receivables this one is money leaving the cash and the other money entering it, and for
    // payables the reverse.
    auto* caixaBanco = new QGroupBox(m_lado.grupoCaixaBanco, pagina);
    caixaBanco->setObjectName(QStringLiteral("GroupCaixaBanco"));
    const std::vector<vcl::GridColumn> colunasConta = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
        {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
        {QStringLiteral("DEB_CRE"), QStringLiteral("Déb/Créd"), 7}};
    const std::vector<vcl::GridColumn> colunasHistorico = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}};
    wwDBLookupCombo_contacx = lookup(caixaBanco, "wwDBLookupCombo_contacx", s, "CONTA_CX",
                                     QStringLiteral("CODIGO"), colunasConta, 8);
    Label_contacx = nome(caixaBanco, "Label_contacx", 18);
    wwDBLookupCombo_histocx = lookup(caixaBanco, "wwDBLookupCombo_histocx", s, "HISTO_CX",
                                     QStringLiteral("CODIGO"), colunasHistorico, 8);
    Label_histocx = nome(caixaBanco, "Label_histocx", 18);
    DBEdit_comphcx = edit(caixaBanco, "DBEdit_comphcx", s, "COMPH_CX", 24);
    auto* gc = new QGridLayout(caixaBanco);
    gc->addWidget(rotulo(caixaBanco, QStringLiteral("Conta"), wwDBLookupCombo_contacx), 0, 0);
    gc->addWidget(wwDBLookupCombo_contacx, 0, 1);
    gc->addWidget(Label_contacx, 0, 2);
    gc->addWidget(rotulo(caixaBanco, QStringLiteral("Histórico"), wwDBLookupCombo_histocx), 1, 0);
    gc->addWidget(wwDBLookupCombo_histocx, 1, 1);
    gc->addWidget(Label_histocx, 1, 2);
    gc->addWidget(rotulo(caixaBanco, QStringLiteral("Complemento"), DBEdit_comphcx), 2, 0);
    gc->addWidget(DBEdit_comphcx, 2, 1, 1, 2);

    // The empty suffix leaves the control names as they are. The call fills the member pointers
    // passed by reference, so it has to come before the tab order that uses them.
    QGroupBox* caixaTitulo =
        entradaNoCaixa(pagina, "GroupCaixaTitulo", "", wwDBLookupCombo_conta, Label_conta, DBEdit_mesfg,
                       DBEdit_anofg, wwDBLookupCombo_historico, Label_historico);

    auto* direita = new QVBoxLayout;
    direita->addWidget(caixaBanco);
    direita->addWidget(caixaTitulo);
    auto* meio = new QHBoxLayout;
    meio->addWidget(banco, 1);
    meio->addLayout(direita, 1);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(pagamento);
    v->addLayout(meio);
    v->addStretch();

    // The tab order begins with the bank and cash entries and reaches the payment date, interest
    // and discount last, although those stand at the top of the page.
    ordemDeTab(this, {DBEdit_nossonro, wwDBLookupCombo_ctacorr, wwDBLookupCombo_operacao, DBEdit_histbanco,
                      wwDBLookupCombo_contacx, wwDBLookupCombo_histocx, DBEdit_comphcx, wwDBLookupCombo_conta,
                      DBEdit_mesfg, DBEdit_anofg, wwDBLookupCombo_historico, DBEdit_dtpagto, DBEdit_vljuros,
                      DBEdit_vldesconto});
}

// The title's cash entry (account, month and year of the fact, history), on the bank page and again on the
// payments page; `sufixo` tells the second set of controls apart.
QGroupBox* TContas::entradaNoCaixa(QWidget* pagina, const char* nomeGrupo, const char* sufixo,
                                   vcl::TwwDBLookupCombo*& conta, QLabel*& nomeConta, vcl::TDBEdit*& mes,
                                   vcl::TDBEdit*& ano, vcl::TwwDBLookupCombo*& historico,
                                   QLabel*& descricao) {
    bde::DataSource* s = wwsrc_titulos;
    // Joins the base name and the suffix, so wwDBLookupCombo_conta with "2" gives
    // wwDBLookupCombo_conta2. The result is a temporary QByteArray: the pointer from constData
    // lives only until the end of the statement, so it must be used inside the call and not stored
    // in a variable.
    const auto nomeDe = [sufixo](const char* base) { return QByteArray(base) + sufixo; };
    auto* caixa = new QGroupBox(m_lado.grupoCaixaTitulo, pagina);
    caixa->setObjectName(QLatin1String(nomeGrupo));
    // The parameters are references to member pointers, so each assignment sets a member of the
    // screen. Both sets of controls are bound to the same CONTA, MES_FG, ANO_FG and HISTORICO
    // fields of the title; they are two views of one entry and not two entries.
    conta = lookup(caixa, nomeDe("wwDBLookupCombo_conta").constData(), s, "CONTA", QStringLiteral("CODIGO"),
                   {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                    {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                    {QStringLiteral("DEB_CRE"), QStringLiteral("Déb/Créd"), 7}},
                   8);
    nomeConta = nome(caixa, nomeDe("Label_conta").constData(), 18);
    mes = edit(caixa, nomeDe("DBEdit_mesfg").constData(), s, "MES_FG", 3);
    ano = edit(caixa, nomeDe("DBEdit_anofg").constData(), s, "ANO_FG", 5);
    historico = lookup(caixa, nomeDe("wwDBLookupCombo_historico").constData(), s, "HISTORICO",
                       QStringLiteral("CODIGO"),
                       {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}},
                       8);
    descricao = nome(caixa, nomeDe("Label_historico").constData(), 18);
    auto* g = new QGridLayout(caixa);
    g->addWidget(rotulo(caixa, QStringLiteral("Conta"), conta), 0, 0);
    g->addWidget(conta, 0, 1);
    g->addWidget(nomeConta, 0, 2);
    auto* mesAno = new QHBoxLayout;
    mesAno->addWidget(mes);
    mesAno->addWidget(rotulo(caixa, QStringLiteral("/")));
    mesAno->addWidget(ano);
    mesAno->addStretch();
    g->addWidget(rotulo(caixa, QStringLiteral("Mês/Ano"), mes), 1, 0);
    g->addLayout(mesAno, 1, 1, 1, 2);
    g->addWidget(rotulo(caixa, QStringLiteral("Histórico"), historico), 2, 0);
    g->addWidget(historico, 2, 1);
    g->addWidget(descricao, 2, 2);
    return caixa;
}

// Builds the payments page. The grid on the left edits the payments of the current title, while
// the state, the cash entry and the small grid below are bound to the title itself.
void TContas::montaPagamentos(QWidget* pagina) {
    wwDBGrid2 = new vcl::TwwDBGrid(pagina);
    wwDBGrid2->setObjectName(QStringLiteral("wwDBGrid2"));
    // As wide as what they hold (a receipt of 8, a date, amounts to the thousands), so that all of them
    // are in view on the page at 1024x768.
    wwDBGrid2->SetColumns({{QStringLiteral("RECIBO"), QStringLiteral("Recibo"), 8},
                           {QStringLiteral("DT_PAGTO"), QStringLiteral("Dt.pagto"), 10},
                           {QStringLiteral("VL_JUROS"), QStringLiteral("Vlr.Juros"), 9, kFormatoValor},
                           {QStringLiteral("VL_DESCONTO"), QStringLiteral("Descontos"), 9, kFormatoValor},
                           {QStringLiteral("VL_PARC"), QStringLiteral("Vlr.Parcela"), 10, kFormatoValor}});
    // The payments source follows the titles table through the master link set in the constructor,
    // so the grid lists just the payments of the current title.
    wwDBGrid2->SetDataSource(wwsrc_parcelas);
    // A payment goes through "&Exclui", which asks for the supervisor.
    wwDBGrid2->AllowDelete = false;
    wwDBGrid2->setMinimumHeight(150);
    // Every column the user types in is in view, "Vlr.Parcela" last, at 1024x768 too: the grid is as wide
    // as its columns. A new payment is the grid's own: Enter past "Vlr.Parcela" of the last row, or the
    // arrow down there, starts one.
    {
        // Starts from what surrounds the columns: the frame on both sides, the row header and the
        // scroll bar. The local name hides the function largura used elsewhere in these builders,
        // and the enclosing braces limit that to this block.
        int largura = 2 * wwDBGrid2->frameWidth() + wwDBGrid2->verticalHeader()->sizeHint().width() +
                      wwDBGrid2->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // These widths and captions repeat the SetColumns call above and must change together with
        // it. If a column grew there and not here, the minimum width would be too small and the
        // last column could slide out of view.
        const std::pair<int, const char*> colunas[] = {
            {8, "Recibo"}, {10, "Dt.pagto"}, {9, "Vlr.Juros"}, {9, "Descontos"}, {10, "Vlr.Parcela"}};
        for (const auto& [caracteres, legenda] : colunas)
            largura += vcl::LarguraDaColuna(*wwDBGrid2, caracteres, QString::fromUtf8(legenda));
        wwDBGrid2->setMinimumWidth(largura);
        wwDBGrid2->setToolTip(QStringLiteral("Enter na última coluna da última linha inclui um Pagamento"));
    }

    bde::DataSource* s = wwsrc_titulos;
    // Second set of controls for the same cash entry, with the suffix "2" in their names.
    // habilitaCaixa has to enable or disable both sets, since either one can write the fields.
    QGroupBox* caixa =
        entradaNoCaixa(pagina, "GroupCaixaPagamentos", "2", wwDBLookupCombo_conta2, Label_conta2,
                       DBEdit_mesfg2, DBEdit_anofg2, wwDBLookupCombo_historico2, Label_historico2);

    // Bound to the titles and not to the payments: its current row is the title whose payments the
    // grid above lists. It takes no focus, so the keyboard stays with the payments, and its height
    // is fixed at four lines of text.
    wwDBGrid3 = grade(pagina, "wwDBGrid3", s,
                      {{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 9},
                       {QStringLiteral("VENCTO"), QStringLiteral("Vencto."), 10},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor"), 9, kFormatoValor},
                       {QStringLiteral("VL_PAGTO"), QStringLiteral("Vlr.Pagto."), 9, kFormatoValor},
                       {QStringLiteral("VL_SALDO"), QStringLiteral("Vlr.Saldo"), 9, kFormatoValor}},
                      true);
    wwDBGrid3->setFocusPolicy(Qt::NoFocus);
    wwDBGrid3->setFixedHeight(wwDBGrid3->fontMetrics().height() * 4);

    auto* direita = new QVBoxLayout;
    direita->addWidget(situacao(pagina, s, "Situacao2"));
    direita->addWidget(caixa);
    // Receipts exist only for money received. On the payables screen these buttons are not
    // created, so code that uses them must stay on the receivables side.
    if (m_lado.receber) {
        SpeedButton1 = botao(pagina, "SpeedButton1", QStringLiteral("Emitir Recibo"));
        SpeedButton2 = botao(pagina, "SpeedButton2", QString());
        SpeedButton2->setFlat(true);
        // No caption: a flat button shows only its picture, so it has one.
        SpeedButton2->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                               style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
        SpeedButton2->setToolTip(QStringLiteral("Recibo na impressora de texto"));
        SpeedButton2->setFixedWidth(largura(SpeedButton2, 3));
        auto* recibos = new QHBoxLayout;
        recibos->addWidget(SpeedButton1);
        recibos->addWidget(SpeedButton2);
        recibos->addStretch();
        direita->addLayout(recibos);
        connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
        connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
        montaRecibos(pagina);
    }
    direita->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(wwDBGrid2, 1);
    esquerda->addWidget(wwDBGrid3);
    auto* h = new QHBoxLayout(pagina);
    h->addLayout(esquerda, 3);
    h->addLayout(direita, 2);
    // The tab order ends in the payments grid, where Enter goes on from cell to cell. The small
    // grid and the receipt buttons are left out.
    ordemDeTab(this,
               {wwDBLookupCombo_conta2, DBEdit_mesfg2, DBEdit_anofg2, wwDBLookupCombo_historico2, wwDBGrid2});
}

// ---------------------------------------------------------------- opening and closing

void TContas::FormCreate() {
    AbaSuperior->SetActivePage(kAcesso);
    AbaInferior->SetActivePage(kPrincipal);
    // OK means that no operation waits to be saved or cancelled. aoTrocarSuperior lets the user
    // leave the maintenance page only in this mode, and aoTrocarInferior looks for INCLUSAO.
    Modo = QStringLiteral("OK");
}

// The shared tables this screen counts while it is open.
static std::vector<bde::Table*> contadas(const LadoDasContas& lado) {
    // FormShow and FormClose both take their list from here, so each table counted on opening is
    // given back on closing. A table added here is therefore handled at both ends. The main form
    // must exist, as its pointer is used without a test.
    core::TT_Inicial& f = *core::T_Inicial;
    std::vector<bde::Table*> t = {lado.receber ? f.wwtbl_clientes : f.wwTbl_forn,
                                  f.wwtbl_Fpagto,
                                  f.wwtbl_historicos,
                                  f.wwtbl_opbanc,
                                  f.wwtbl_ctacorr,
                                  f.wwtbl_bancos,
                                  f.wwtbl_movbanc,
                                  f.wwtbl_saldocta,
                                  f.wwTbl_PlanoCta};
    // The cash tables stay open after the receivables close; the payables give the balances back.
    if (!lado.receber) t.push_back(f.wwTbl_SldCaixa);
    return t;
}

// Prepares the screen in a fixed order: tables opened, then formats set on their fields, then
// lookup tables given to the combos, and the timers started last. A database error in the opening
// is shown and the rest of the setup still runs.
void TContas::FormShow() {
    PlaceTopCentered();
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        contaUso(contadas(m_lado));
        // These are opened if closed but, apart from the cash balances of the payables, they are
        // not in the counted list, so FormClose gives back no use of them.
        for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_SldCaixa, f.wwtbl_parametros, f.wwtbl_mestre,
                              f.T_AjusteSist, f.wwTbl_Tpmoeda, f.Indice, f.TPagto, f.Administradores})
            if (!t->Active()) t->Open();
        // The titles open before the payments because they are the master: the payments are
        // selected by the key of the current title.
        wwTbl_titulos->Open();
        wwTbl_parcelas->Open();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    // Masks and formats belong to the field objects, so controls bound to a field share them.
    // FindField gives null when the field is not there, for instance after a failed opening, and
    // the test then skips it.
    for (const char* c : {"DAT_NOTA", "VENCTO", "DT_PAGTO"})
        if (bde::Field* campo = wwTbl_titulos->FindField(QLatin1String(c))) campo->EditMask = kMascaraData;
    for (const char* c : {"VALOR", "VL_PAGTO", "VL_JUROS", "VL_DESCONTO", "VL_SALDO", "VL_MOEDA"})
        if (bde::Field* campo = wwTbl_titulos->FindField(QLatin1String(c)))
            campo->DisplayFormat = kFormatoValor;
    if (bde::Field* campo = wwTbl_parcelas->FindField(QStringLiteral("DT_PAGTO")))
        campo->EditMask = kMascaraData;
    for (const char* c : {"VL_PARC", "VL_JUROS", "VL_DESCONTO"})
        if (bde::Field* campo = wwTbl_parcelas->FindField(QLatin1String(c)))
            campo->DisplayFormat = kFormatoValor;

    // The page builders leave the combos without a list. They receive the shared tables here,
    // after the attempt to open them.
    DBEdit_cliente->SetLookupTable(m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn);
    wwDBLookupCombo_fpagto->SetLookupTable(f.wwtbl_Fpagto);
    if (wwDBLookupCombo_tpagto) wwDBLookupCombo_tpagto->SetLookupTable(f.TPagto);
    wwDBLookupCombo_moeda->SetLookupTable(f.wwTbl_Tpmoeda);
    // Three combos share the chart of accounts and the three below share the histories: the cash
    // side of the bank entry and the two views of the cash entry of the title.
    for (vcl::TwwDBLookupCombo* c : {wwDBLookupCombo_contacx, wwDBLookupCombo_conta, wwDBLookupCombo_conta2})
        c->SetLookupTable(f.wwTbl_PlanoCta);
    for (vcl::TwwDBLookupCombo* c :
         {wwDBLookupCombo_histocx, wwDBLookupCombo_historico, wwDBLookupCombo_historico2})
        c->SetLookupTable(f.wwtbl_historicos);
    wwDBLookupCombo_ctacorr->SetLookupTable(f.wwtbl_ctacorr);
    wwDBLookupCombo_operacao->SetLookupTable(f.wwtbl_opbanc);
    wwKeyCombo1->RefreshIndexes();
    LimpaVars();
    // Receivables begin ordered by nota and series. A second later Timer2Timer moves them to the
    // order by client name, if the screen is still idle on the search page.
    try {
        if (m_lado.receber) wwTbl_titulos->SetIndexName(QStringLiteral("NRO_NOTA;SER_NOTA"));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    Timer1->start();
    Timer2->start();
}

// Either refuses to close or lets everything go in order: timers, pending edits, table counts, and
// last the return to the screen that asked for this one. Returning early in the refused case
// matters, since timers and tables must stay in use while the screen remains open.
void TContas::FormClose(vcl::TCloseAction& action) {
    if (m_excedido) {
        // The payments went past the title's value: they are corrected first.
        avisaExcesso();
        action = vcl::caNone;
        return;
    }
    // Raised before anything is undone, so that handlers called by the steps below can tell that
    // the screen is closing.
    m_fechando = true;
    // The timers stop before the edits are cancelled and the tables given back, so no tick tries
    // to refresh a table that this screen has already released.
    Timer1->stop();
    Timer2->stop();
    try {
        // Payments are cancelled before the title they hang on, the detail before its master.
        wwTbl_parcelas->Cancel();
        wwTbl_titulos->Cancel();
    } catch (const bde::EDatabaseError&) {
        // Nothing pending can be kept once the screen goes.
    }
    descontaUso(contadas(m_lado));
    action = vcl::caFree;
    // Only the receivables answer this flag. It is cleared at once, so a later opening from the
    // menu does not bring the order screen forward when it closes.
    if (m_lado.receber && core::T_Inicial && core::T_Inicial->ReceberDoPedido) {
        core::T_Inicial->ReceberDoPedido = false;
        // The order-to-coupon screen that opened this one comes back to the front.
        if (QMdiArea* area = core::T_Inicial->MdiArea())
            for (QMdiSubWindow* w : area->subWindowList())
                if (w->widget() && w->widget()->objectName() == QLatin1String("F_ImpPed")) {
                    area->setActiveSubWindow(w);
                    break;
                }
    }
}

// Runs at each activation and not just at the first, so currencies added in another screen appear
// on return. Clearing the list also takes the combo back to its first item, Todas Moedas.
void TContas::FormActivate() {
    core::TT_Inicial& f = *core::T_Inicial;
    Combo_moeda->clear();
    Combo_moeda->addItem(QStringLiteral("Todas Moedas"));
    try {
        // The loop moves the cursor of a table that other screens and the currency combo share, so
        // it goes back to the first record at the end.
        if (!f.wwTbl_Tpmoeda->Active()) f.wwTbl_Tpmoeda->Open();
        bde::Table& moedas = *f.wwTbl_Tpmoeda;
        for (moedas.First(); !moedas.Eof(); moedas.Next())
            Combo_moeda->addItem(moedas.FieldByName(QStringLiteral("NOME")).AsString());
        moedas.First();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    // The book buttons, the currency filter and the receipt group appear only when there is a
    // second book and the user is not the general one. The box for the book of a new title depends
    // on the second book alone, so the general user sees it too.
    const bool livros = segundoLivro() && !usuarioGeral();
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_conta1, Btn_conta2, Btn_todas, Label_geral, Btn_ok,
                                                      Combo_moeda, Recebimento})
        w->setVisible(livros);
    Edit_auxiliar->setVisible(segundoLivro());
    Label_auxiliar->setVisible(segundoLivro());
    // The general user is held to book 1. The text compared must be the same that filtra builds
    // for that book, quotes included; the test spares a new filtering at each activation when the
    // filter is already in place.
    if (usuarioGeral() && wwTbl_titulos->Filter() != QStringLiteral("Auxiliar = \"1\""))
        filtra(QStringLiteral("1"), QString());
    habilitaCaixa();
}

// Allows or blocks the cash entries according to the parameter of this side, CX_CTARECEB or
// CX_CTAPAGAR. If the parameter cannot be read the entries are blocked, so an error does not open
// the cash to typing.
void TContas::habilitaCaixa() {
    bool permitido = true;
    try {
        permitido = core::T_Inicial->wwtbl_parametros->FieldByName(m_lado.caixaPermitido).AsBoolean();
    } catch (const bde::EDatabaseError&) {
        permitido = false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             wwDBLookupCombo_contacx, wwDBLookupCombo_histocx, DBEdit_comphcx, wwDBLookupCombo_conta,
             DBEdit_mesfg, DBEdit_anofg, wwDBLookupCombo_historico, wwDBLookupCombo_conta2, DBEdit_mesfg2,
             DBEdit_anofg2, wwDBLookupCombo_historico2})
        w->setEnabled(permitido);
}

// ---------------------------------------------------------------- timers

void TContas::Timer1Timer() {
    // Keeps the screen in step with what other stations write. An error ends the round for the
    // tables that come after it in the list, and the next tick starts again from the first.
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        // Titles and payments are refreshed only from the search page. On the maintenance page the
        // user may be halfway through an edit, and a refresh there could disturb the current
        // record.
        if (AbaSuperior->ActivePageIndex() == kAcesso) {
            renovaParada(wwTbl_titulos);
            renovaParada(wwTbl_parcelas);
        }
        for (bde::Table* t :
             {f.wwtbl_Fpagto, m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn, f.wwtbl_historicos,
              f.wwtbl_ctacorr, f.wwtbl_opbanc, f.wwtbl_bancos, f.wwtbl_movbanc, f.wwtbl_saldocta,
              f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwTbl_MovCaixa})
            renovaParada(t);
        // The master and parameter tables are renewed only by the receivables screen; the payables
        // use them as they were last read.
        if (m_lado.receber) {
            renovaParada(f.wwtbl_mestre);
            renovaParada(f.wwtbl_parametros);
        }
    } catch (const bde::EDatabaseError&) {
        // A refresh that cannot run now runs at the next tick.
    }
}

void TContas::Timer2Timer() {
    Timer2->stop();
    // A clerk who has already opened a title or begun an edit keeps the present order: changing
    // the index and going to the first record would pull the current title away. The timer is
    // single-shot, so the change is then skipped and not retried.
    if (AbaSuperior->ActivePageIndex() != kAcesso || wwTbl_titulos->State() != bde::DataSetState::Browse)
        return;
    try {
        // The order changes as the clerk's choice would, without taking the focus.
        wwTbl_titulos->SetIndexName(m_lado.receber ? QStringLiteral("NOM_CLIENTE")
                                                   : QStringLiteral("DOCUMENTO"));
        // Goes to the top so that the list starts at the beginning of the new order.
        wwTbl_titulos->First();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// ---------------------------------------------------------------- books and currencies

void TContas::filtra(const QString& livro, const QString& moeda) {
    // Builds the filter from the parts that are given: book 2 and currency REAL make Auxiliar =
    // "2" and Moeda = "REAL", one part alone stands without the "and", and two empty arguments
    // give an empty filter, which shows all titles. FormActivate compares with this wording, so a
    // change here must be made there too.
    QStringList partes;
    if (!livro.isEmpty()) partes << QStringLiteral("Auxiliar = ") + entreAspas(livro);
    if (!moeda.isEmpty()) partes << QStringLiteral("Moeda = ") + entreAspas(moeda);
    try {
        refiltra(*wwTbl_titulos, partes.join(QStringLiteral(" and ")));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// Chooses a book, or all of them when the argument is empty, and drops any currency filter. The
// label is more than decoration: Btn_okClick reads the chosen book back from it.
void TContas::livro(const QString& qual) {
    Label_geral->setText(qual.isEmpty() ? QStringLiteral("Geral") : QStringLiteral("Conta ") + qual);
    filtra(qual, QString());
}

void TContas::Btn_okClick() {
    const QString moeda = Combo_moeda->currentText().trimmed();
    // The text must match the first item that FormActivate puts in the combo. Choosing all
    // currencies also gives up the chosen book, since livro is called with an empty one and the
    // label returns to Geral.
    if (moeda.isEmpty() || moeda == QLatin1String("Todas Moedas")) {
        livro(QString());
        return;
    }
    // Recovers the book from the label written by livro. "Conta " has six characters, so "Conta 2"
    // gives "2", and "Geral" gives an empty book. Changing the wording of the label in livro means
    // changing the prefix and the 6 here.
    const QString rotuloLivro = Label_geral->text();
    const QString qual = rotuloLivro.startsWith(QLatin1String("Conta ")) ? rotuloLivro.mid(6) : QString();
    // Calls filtra directly, because livro would filter by the book alone and lose the currency.
    filtra(qual, moeda);
}

// ---------------------------------------------------------------- pages

void TContas::vaiParaAcesso() {
    // Switches without asking: the rules on unsaved work are in aoTrocarSuperior, so a caller
    // coming from elsewhere must have settled them first.
    AbaSuperior->SetActivePage(kAcesso);
    AbaSuperiorEnter();
}

void TContas::AbaSuperiorEnter() {
    try {
        // Leaves edit mode before the order changes: a modified record is posted and an untouched
        // one is released. If the post fails, the error is shown and the index stays as it was.
        wwTbl_titulos->CheckBrowseMode();
        // Returns to the order of the full key, nota, series, partner and document. This takes the
        // place of an index chosen by name, such as the one set by Timer2Timer.
        wwTbl_titulos->SetIndexFieldNames(
            QStringLiteral("NRO_NOTA;SER_NOTA;%1;DOCUMENTO").arg(m_lado.campoParceiro));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    Navegador->setEnabled(true);
    bbtn_sair->setEnabled(true);
    bbtn_exclui->setEnabled(true);
    bbtn_incluir->setFocus();
}

// Common way into the maintenance page for the double click and the upper tab. Both check first
// that there is a title, because the labels and the snapshot read the current record.
void TContas::abreManutencao() {
    AbaSuperior->SetActivePage(kManutencao);
    mostraInferior(kPrincipal);
    for (QPushButton* b : {bbtn_grava, bbtn_cancela, bbtn_exclui})
        b->setEnabled(true);
    bbtn_exclui->setToolTip(m_lado.dicaExcluiConta);
    Navegador->setEnabled(true);
    // Taken before the user can type, so Anterior holds the title as it was when the page opened.
    Anterior = Instantaneo_();
    preenche_labels();
    DBEdit_dtnota->setFocus();
}

void TContas::wwDBGrid1DblClick() {
    // With no titles there is nothing to open. The double click is simply ignored, while the same
    // case on the tab gives a warning.
    if (wwTbl_titulos->IsEmpty()) return;
    abreManutencao();
}

// Decides on a click on the upper tabs. The click itself is always refused and, when the rules
// allow it, the page is changed from here in code, so that the preparation and the focus go with
// the change.
void TContas::aoTrocarSuperior(int nova, bool& permite) {
    permite = false;
    if (nova == kManutencao) {
        if (wwTbl_titulos->IsEmpty()) {
            avisa(QStringLiteral("É necessário que haja registros para Manutenção"));
            bbtn_incluir->setFocus();
            return;
        }
        abreManutencao();
        return;
    }
    // The checks on the way back go from the most to the least specific: payments above the value
    // of the title, then a new title not yet saved, then any other operation in course. Each keeps
    // the user on the maintenance page, and the last two also move to the page where the work can
    // be finished.
    if (m_excedido) {
        avisaExcesso();
        return;
    }
    if (NovoTitulo) {
        avisa(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
        mostraInferior(kPrincipal);
        DBEdit_dtnota->setFocus();
        return;
    }
    // An operation other than a new title is finished on the bank page, so the user is taken there
    // with the focus on the save button.
    if (Modo != QLatin1String("OK")) {
        avisa(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
        mostraInferior(kBancos);
        bbtn_grava->setFocus();
        return;
    }
    vaiParaAcesso();
}

// Changes the lower page and nothing else. The rules and the preparation of each page are in
// aoTrocarInferior and in the methods it calls, so a direct call here skips them.
void TContas::mostraInferior(int pagina) {
    AbaInferior->SetActivePage(pagina);
}

// As with the upper tabs, the click is refused and the chosen method shows the page itself. This
// matters because the bank and payments methods may show the other page instead of the one
// clicked.
void TContas::aoTrocarInferior(int nova, bool& permite) {
    permite = false;
    // Payments are linked to the title by its key, so the title must be saved before either
    // settlement page can be used.
    if (nova != kPrincipal && Modo == QLatin1String("INCLUSAO")) {
        avisa(QStringLiteral("É necessário GRAVAR a conta para executar pagamentos"));
        mostraInferior(kPrincipal);
        bbtn_grava->setFocus();
        return;
    }
    if (nova == kPrincipal)
        paginaPrincipal();
    else if (nova == kBancos)
        paginaBancos();
    else
        paginaPagamentos();
}

// Returns to the title without touching Modo or Anterior, unlike paginaBancos, which renews both.
void TContas::paginaPrincipal() {
    mostraInferior(kPrincipal);
    bbtn_grava->setEnabled(true);
    bbtn_exclui->setToolTip(m_lado.dicaExcluiConta);
    preenche_labels();
    DBEdit_dtnota->setFocus();
}

// Shows the bank page, or hands over to the payments when the balance is 0 and account and
// operation are both empty. paginaPagamentos hands over in the other direction only when both are
// filled, so the two conditions cannot hold together and the calls cannot go round in a loop. Keep
// them exclusive when changing either one.
void TContas::paginaBancos() {
    Anterior = Instantaneo_();
    // With a balance of 120.00 the bank page opens whatever the other fields hold. With a balance
    // of 0 it opens only if the account or the operation is filled.
    const bool comSaldo = wwTbl_titulos->FieldByName(QStringLiteral("VL_SALDO")).AsFloat() != 0;
    if (!comSaldo && campo("CTA_CORR").isEmpty() && campo("OPERACAO").isEmpty()) {
        // Paid off through its payments: those are kept on their own page.
        paginaPagamentos();
        return;
    }
    mostraInferior(kBancos);
    Modo = QStringLiteral("OK");
    bbtn_exclui->setToolTip(QStringLiteral("Elimina Lançamento na Conta Corrente"));
    for (QWidget* w : {static_cast<QWidget*>(DBEdit_dtpagto), static_cast<QWidget*>(DBEdit_vljuros),
                       static_cast<QWidget*>(DBEdit_vldesconto)})
        w->setEnabled(true);
    preenche_labels();
    DBEdit_nossonro->setFocus();
}

// A title with both account and operation filled is shown on the bank page. If just one of them is
// filled, the payments page opens as asked.
void TContas::paginaPagamentos() {
    if (!campo("CTA_CORR").isEmpty() && !campo("OPERACAO").isEmpty()) {
        // Settled through the bank: its page holds the settlement.
        paginaBancos();
        return;
    }
    mostraInferior(kPagamentos);
    bbtn_exclui->setToolTip(QStringLiteral("Exclui Pagamento"));
    preenche_labels();
    // habilitaCaixa may have disabled the cash entry, and a disabled combo cannot take the focus,
    // so it goes to the payments grid.
    if (wwDBLookupCombo_conta2->isEnabled())
        wwDBLookupCombo_conta2->setFocus();
    else
        wwDBGrid2->setFocus();
}

// Locks or frees the ways out while the payments exceed the value of the title. The exit button,
// the navigator and the lower tabs are disabled here, while the upper tabs and the closing of the
// window are stopped by aoTrocarSuperior and FormClose, which read the flag. Flag and controls
// change together, so use this method and do not set m_excedido alone.
void TContas::travaPorExcesso(bool travar) {
    m_excedido = travar;
    bbtn_sair->setEnabled(!travar);
    Navegador->setEnabled(!travar);
    AbaInferior->tabBar()->setEnabled(!travar);
}

// The navigator may have moved to another title, so the snapshot and the descriptive labels are
// renewed; otherwise they would still describe the title that was left.
void TContas::NavegadorClick() {
    Anterior = Instantaneo_();
    preenche_labels();
}

// Puts the key boxes at rest, empty and disabled, until bbtn_incluirClick opens them again. The
// book box is disabled but keeps its text.
void TContas::LimpaVars() {
    for (vcl::TMaskEdit* e : {DBEdit_ntfiscal, DBEdit_serie, DBEdit_documento}) {
        e->SetText(QString());
        e->setEnabled(false);
    }
    DBEdit_cliente->clear();
    DBEdit_cliente->setEnabled(false);
    Label_parceiro->clear();
    Edit_auxiliar->setEnabled(false);
}

// Begins an inclusion by opening the key boxes for typing. No record is created at this point;
// that happens when the document box is left.
void TContas::bbtn_incluirClick() {
    // The click that left the document box has just created the title (and opened it): the same click
    // must not start another inclusion over it.
    if (NovoTitulo || AbaSuperior->ActivePageIndex() != kAcesso) return;
    // Removes the book and currency filter, so neither an existing title with the same key nor the
    // one about to be created is hidden while the key is typed.
    livro(QString());
    for (vcl::TMaskEdit* e : {DBEdit_ntfiscal, DBEdit_serie, DBEdit_documento}) {
        e->setEnabled(true);
        e->SetText(QString());
    }
    DBEdit_cliente->setEnabled(true);
    DBEdit_cliente->clear();
    Label_parceiro->clear();
    Edit_auxiliar->setEnabled(true);
    // The focus can go to the nota only after the loop above has enabled the box.
    DBEdit_ntfiscal->setFocus();
}

} // namespace finance
