/*
 * Prints the nota on which Vendas stands, as text at fixed columns and line counts. The
 * constructor opens the tables and links items and installments to that row; the other registers
 * are looked up by code while printing. A print request ends in imprime, which sets up the printer
 * and then runs header, items and footer in that order. FazItens closes a full page and starts the
 * next by itself, and leaves its line count in m_linhasItens for the footer to pad from. The
 * footer calls DadosAdic, whose sums it prints. Differences between editions come from m_variante
 * and from overrides of the virtual blocks.
 */
#include "EmitirNota.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/win/Paths.h"
#include "printers/printfast.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace notas {

// A QPointer turns null when the form is destroyed, so test it before use.
QPointer<TFImprimir> FImprimir;

namespace textonota {

// Returns a closed table owned by `dono`. The database set here is only a default: a caller that
// needs another must set it before opening, as the sales and item tables do.
bde::Table* tabelaDaNota(QObject* dono, const char* objeto, const char* tabela) {
    auto* t = new bde::Table(dono);
    t->setObjectName(QLatin1String(objeto));
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(tabela));
    return t;
}

// Reads the row on which the table stands at that moment, so the result depends on the last Locate
// or Next.
QString txt(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

double num(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

// Opens the table on first use. An empty code gives false without moving the cursor, so the row of
// an earlier lookup stays current; the result must therefore be kept and passed to `de`.
bool acha(bde::Table& t, const char* chave, const QString& codigo) {
    if (!t.Active()) t.Open();
    return !codigo.isEmpty() && t.Locate(QLatin1String(chave), {codigo});
}

// `achou` must come from the last `acha` on this same table. When it is false the leftover row is
// not read, so one customer's or product's data cannot appear on another's line.
QString de(const bde::Table& t, bool achou, const char* campo) {
    return achou ? txt(t, campo) : QString();
}

} // namespace textonota

namespace {

// Both the page break in FazItens and the padding in FazRodape use this height, so the two change
// together.
constexpr int kLinhasDeItens = 27;

} // namespace

using namespace textonota;

TFImprimir::TFImprimir(QWidget* owner) : TFImprimir(owner, QStringLiteral("TFImprimir"), VarianteNota{}) {}

// The order matters: Vendas and its data source must exist before the detail tables that link to
// them, and the tables before monta, which binds the grid and the search to dsVendas.
TFImprimir::TFImprimir(QWidget* owner, const QString& classe, const VarianteNota& variante)
    : vcl::TForm(owner), m_variante(variante) {
    setObjectName(classe);
    SetCaption(QStringLiteral("Emissão de Nota Fiscal"));
    SetPosition(vcl::poScreenCenter);

    Vendas = tabelaDaNota(this, "Vendas", "VENDDEVO.DB");
    // Replaces the database that tabelaDaNota has set; the detail tables below do the same.
    Vendas->SetDatabaseName(QStringLiteral("KALMIRO1"));
    Vendas->SetFilter(QStringLiteral("Ser_Nota='M10'"));
    Vendas->SetFiltered(true);
    dsVendas = new bde::DataSource(Vendas, this);
    // Builds a detail table that follows Vendas: moving the sales cursor changes which rows it
    // shows. The link is on CONTROLE, which is why the index passed in has to begin with that
    // field.
    const auto detalhe = [this](const char* objeto, const char* tabela, const char* indice) {
        bde::Table* t = tabelaDaNota(this, objeto, tabela);
        t->SetDatabaseName(QStringLiteral("KALMIRO1"));
        t->SetIndexFieldNames(QLatin1String(indice));
        t->SetMasterSource(dsVendas);
        t->SetMasterFields(QStringLiteral("CONTROLE"));
        return t;
    };
    // Two cursors on the same items. Itens feeds the printed lines and can be filtered for a
    // reprint; Itens1 feeds the totals in DadosAdic and is never filtered here, so the sums still
    // cover the whole nota.
    Itens = detalhe("Itens", "VENDITEM.DB", "CONTROLE;SEQ_PRODUTO");
    Itens1 = detalhe("Itens1", "VENDITEM.DB", "CONTROLE;SEQ_PRODUTO");
    Contas = detalhe("Contas", "CTARECEB.DB", "CONTROLE");
    Clientes = tabelaDaNota(this, "Clientes", "ACADCLIE.DB");
    CFOP = tabelaDaNota(this, "CFOP", "ACADCFOP.DB");
    Trans = tabelaDaNota(this, "Trans", "ACADTRAN.DB");
    Produtos = tabelaDaNota(this, "Produtos", "ACADPROD.DB");
    Situacao = tabelaDaNota(this, "Situacao", "APRDTRIB.DB");
    // The tax rows are looked up by product code and not by a code of their own.
    Situacao->SetIndexFieldNames(QStringLiteral("COD_PROD"));
    Pedidos = tabelaDaNota(this, "Pedidos", "ACADPEDD.DB");
    for (bde::Table* t : {Vendas, Itens, Itens1, Contas, Clientes, CFOP, Trans, Produtos, Situacao, Pedidos})
        t->Open();

    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    monta();
}

// The data source is created before the grid, so leaving both to the form's own cleanup of its
// children could destroy the source while the grid still refers to it.
TFImprimir::~TFImprimir() {
    // The grid goes before the data source it shows.
    delete wwDBGrid1;
}

void TFImprimir::monta() {
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->SetColumns({{QStringLiteral("CONTROLE"), QStringLiteral("Controle"), 8},
                           {QStringLiteral("CARGA"), QStringLiteral("Carga"), 6},
                           {QStringLiteral("NRO_NOTA"), QStringLiteral("Nota Fiscal"), 9},
                           {QStringLiteral("SER_NOTA"), QStringLiteral("Série"), 4},
                           {QStringLiteral("DT_EMISS"), QStringLiteral("Emissão"), 10},
                           {QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente"), 6},
                           {QStringLiteral("CFOP"), QStringLiteral("Cod.Fiscal"), 9},
                           {QStringLiteral("ENTREGA"), QStringLiteral("Entregar ?"), 10},
                           {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 8},
                           {QStringLiteral("DT_SAIDA"), QStringLiteral("Dt.Saída"), 10},
                           {QStringLiteral("HR_SAIDA"), QStringLiteral("Hora"), 5},
                           {QStringLiteral("VL_FRETE"), QStringLiteral("Vlr.Frete"), 10},
                           {QStringLiteral("ICM_FRETE"), QStringLiteral("ICM Frete"), 10},
                           {QStringLiteral("ENC_FIN"), QStringLiteral("Enc.Financeiros"), 13},
                           {QStringLiteral("ICM_ENC"), QStringLiteral("ICM Encargos"), 11},
                           {QStringLiteral("VL_DESC"), QStringLiteral("Desconto"), 10},
                           {QStringLiteral("VL_IPI"), QStringLiteral("IPI"), 10},
                           {QStringLiteral("TOT_PROD"), QStringLiteral("Total Produtos"), 12},
                           {QStringLiteral("TOT_NOTA"), QStringLiteral("Total Nota"), 10},
                           {QStringLiteral("OBSERV1"), QStringLiteral("Cod.Observ."), 10},
                           {QStringLiteral("OBSERV2"), QStringLiteral("Observação"), 40},
                           {QStringLiteral("COD_TRANS"), QStringLiteral("Transportador"), 12},
                           {QStringLiteral("PLACA"), QStringLiteral("Placa"), 8}});
    wwDBGrid1->SetDataSource(dsVendas);
    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 110, 260);

    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->setToolTip(QStringLiteral("Selecione a Ordem para pesquisa"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CONTROLE"));
    wwKeyCombo1->SetDataSource(dsVendas);
    wwIncrementalSearch1 = new vcl::TwwIncrementalSearch(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->setToolTip(QStringLiteral("Digite o Dado a Pesquisar"));
    wwIncrementalSearch1->SetCharCase(vcl::ecUpperCase);
    wwIncrementalSearch1->SetDataSource(dsVendas);
    // Choosing an order moves the focus to the search box, so the user can type the value at once.
    wwKeyCombo1->OnChange = [this] { wwIncrementalSearch1->setFocus(); };
    Carga = new QLineEdit(this);
    Carga->setObjectName(QStringLiteral("Carga"));
    Carga->setMaximumWidth(Carga->fontMetrics().averageCharWidth() * 12);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // In a dialog, Enter presses an auto-default button; with this off, Enter in the search or
    // load field does not start a print.
    BitBtn1->setAutoDefault(false);
    // The call is virtual, so on a derived form such as TEmiteNota a click runs that form's own
    // BitBtn1Click.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto* consulta = new QGroupBox(QStringLiteral("Consulta de Dados"), this);
    auto* lOrdem = new QLabel(QStringLiteral("&Ordem"), consulta);
    lOrdem->setBuddy(wwKeyCombo1);
    auto* lConsulta = new QLabel(QStringLiteral("&Consulta"), consulta);
    lConsulta->setBuddy(wwIncrementalSearch1);
    auto* c = new QHBoxLayout(consulta);
    c->addWidget(lOrdem);
    c->addWidget(wwKeyCombo1, 1);
    c->addSpacing(12);
    c->addWidget(lConsulta);
    c->addWidget(wwIncrementalSearch1, 2);
    auto* cargas = new QGroupBox(QStringLiteral("Emissão de Cargas"), this);
    auto* lCarga = new QLabel(QStringLiteral("C&arga"), cargas);
    lCarga->setBuddy(Carga);
    auto* g = new QHBoxLayout(cargas);
    g->addWidget(lCarga);
    g->addWidget(Carga);
    g->addStretch();

    auto* base = new QHBoxLayout;
    base->addWidget(cargas, 1);
    base->addWidget(BitBtn1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(consulta);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(base);
}

// Reopens the sales so that rows written since the last activation appear, then goes to the last
// one and proposes its load. Each activation moves the cursor and replaces whatever was typed in
// Carga; an empty list clears it.
void TFImprimir::FormActivate() {
    Vendas->Close();
    Vendas->Open();
    Vendas->Last();
    Carga->setText(Vendas->IsEmpty() ? QString() : txt(*Vendas, "CARGA"));
}

// Applies the parameter row to the printer. Without the main form or without a row it returns
// quietly, and PrintFast1 keeps the settings it already had.
void TFImprimir::ConfImpr() {
    bde::Table* p = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (!p) return;
    if (!p->Active()) p->Open();
    if (!p->IsEmpty()) printers::ConfImpr(*PrintFast1, *p);
}

// Sets the page up again before each print, because PrintFast1 lives as long as the form.
// `doParametro` is true for a reprint, which takes its printer from the parameter row; a direct
// print uses the fixed 9-pin printer on LPT1.
void TFImprimir::configura(bool doParametro) {
    PrintFast1->PageHeader = false;
    // Only the existence of the file counts here; its content is not read.
    if (m_variante.tituloDoArquivo &&
        QFileInfo::exists(win::mapPath(QStringLiteral("c:\\Sistema\\Nota.Ini")))) {
        PrintFast1->HeaderData.Title1 = QStringLiteral("QUILTA - NOTA FISCAL");
        PrintFast1->HeaderData.Title2 = QStringLiteral("QUILTA - NOTA FISCAL");
    }
    PrintFast1->Preview = true;
    PrintFast1->PageWidth = 138;
    PrintFast1->QtLines = 60;
    // Runs after the fixed settings, so anything the parameter row sets replaces them.
    if (doParametro) {
        ConfImpr();
    } else {
        PrintFast1->PrinterName = printers::pfEpson9pinos;
        PrintFast1->PrinterPort = QStringLiteral("LPT1");
    }
}

// Contas is reopened to pick up installments written since it was last read. Vendas is left alone,
// because its cursor names the nota to print and ImprimeNota may just have placed it.
void TFImprimir::BitBtn1Click() {
    if (Vendas->IsEmpty()) return;
    Contas->Close();
    Contas->Open();
    imprime(false);
}

void TFImprimir::wwDBGrid1DblClick() {
    if (Vendas->IsEmpty()) return;
    if (vcl::MessageDlg(QStringLiteral("Confirma reemissão da Nota ?"), vcl::mtWarning,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return;
    // Trade-in items are left out of the reprint's lines (not out of its totals).
    Itens->SetFilter(QStringLiteral("TBL_PRECO <> '09'"));
    // Closing and opening after the change makes Itens read its rows again under the filter.
    Itens->SetFiltered(true);
    Itens->Close();
    Itens->Open();
    imprime(true);
    // Switched off again once the print is over, so that the next direct print shows the trade-in
    // items too.
    Itens->SetFiltered(false);
    Itens->Close();
    Itens->Open();
}

// The result tells whether the nota was found, not whether the printer started. The filter state
// is saved first and put back on both ways out, so the list on the screen stays as it was.
bool TFImprimir::ImprimeNota(int controle) {
    // The list holds the "M10" notas; the nota named is printed whatever its series.
    const bool filtrado = Vendas->Filtered();
    Vendas->SetFiltered(false);
    if (!Vendas->Locate(QStringLiteral("CONTROLE"), {controle})) {
        Vendas->SetFiltered(filtrado);
        vcl::MessageDlg(QStringLiteral("Nota Fiscal não encontrada (controle %1).").arg(controle),
                        vcl::mtWarning, vcl::mbOK);
        return false;
    }
    // Prints through the virtual method, after the Locate above has put Vendas on the nota.
    BitBtn1Click();
    Vendas->SetFiltered(filtrado);
    return true;
}

// `reimpressao` decides two things: where the printer settings come from, and whether SeisLinhas
// is sent before OitoLinhas. The three blocks print under OitoLinhas, and SeisLinhas is sent last
// so that the setting does not stay on after the nota.
void TFImprimir::imprime(bool reimpressao) {
    configura(reimpressao);
    printers::TPrintFast& pf = *PrintFast1;
    if (pf.Inicia()) {
        if (!reimpressao) pf.ImprimeCodigo(printers::SeisLinhas);
        pf.ImprimeCodigo(printers::OitoLinhas);
        FazCabecalho();
        FazItens();
        FazRodape();
        pf.ImprimeCodigo(printers::SeisLinhas);
    }
    // Runs even when Inicia has returned false, so that call must not be moved inside the block.
    pf.Finaliza();
}

// Calls without `fim` add pieces to the same printed line, left to right; the last piece must pass
// true. The first argument of Imprime, used elsewhere for a printer code, stays empty.
void TFImprimir::texto(const QString& t, int coluna, bool fim) {
    PrintFast1->Imprime(QString(), t, coluna, fim);
}

// Writes this many ended lines; zero or less writes nothing. The vertical position of each block
// rests on these counts, so adding or dropping one shifts all that follows on the form.
void TFImprimir::vazia(int linhas) {
    for (int i = 0; i < linhas; ++i)
        PrintFast1->Imprime(QString(), QString(), 1, true);
}

// Takes up three lines: two of totals with an empty one between them. The cells without a value go
// through the same format as zeros. With the columns the footer passes, freight lands at 8 in the
// customer edition and at 38 in the standard form.
void TFImprimir::linhasDeTotais(const int (&x)[5], bool freteNaPrimeira) {
    bde::Table& v = *Vendas;
    const auto total = [this](double valor) {
        return PrintFast1->FormataNumero(QStringLiteral("###,###,###,##0.00"), valor);
    };
    const double frete = num(v, "VL_FRETE");
    const double linhas[2][5] = {
        {num(v, "BASE_ICMS"), num(v, "VL_ICM"), 0, 0, num(v, "TOT_PROD")},
        {freteNaPrimeira ? frete : 0, freteNaPrimeira ? 0 : frete, 0, num(v, "VL_IPI"), num(v, "TOT_NOTA")}};
    for (int l = 0; l < 2; ++l) {
        if (l > 0) vazia();
        for (int c = 0; c < 5; ++c)
            texto(total(linhas[l][c]), x[c], c == 4);
    }
}

// Looks the carrier up once for both lines. When there is none, its cells are empty but both lines
// still end, so the block keeps its three lines. The plate comes from the nota and prints either
// way.
void TFImprimir::linhasDoTransportador(int xNome, const QString& frete, int xFrete, int xPlaca, int xUf) {
    bde::Table& v = *Vendas;
    const bool trans = achaTransportador();
    texto(de(*Trans, trans, "NOME"), xNome);
    texto(frete, xFrete);
    texto(txt(v, "PLACA"), xPlaca);
    texto(de(*Trans, trans, "UF"), xUf);
    const QString cgc = de(*Trans, trans, "CGC");
    // The CPF stands in for an empty CGC; this last cell also ends the line.
    texto(cgc.isEmpty() ? de(*Trans, trans, "CPF") : cgc, 107, true);
    vazia();
    texto(de(*Trans, trans, "ENDERECO"), xNome);
    texto(de(*Trans, trans, "CIDADE"), 68);
    texto(de(*Trans, trans, "UF"), xUf);
    texto(de(*Trans, trans, "INSCRICAO"), 107, true);
}

// The amounts stay in Currency until here and become double only for formatting. The fixed columns
// 3, 19, 31 and 47 line up the five rows of the footer.
void TFImprimir::linhaDeImposto(const QString& rotulo, rtl::Currency valor, const QString& rotulo2,
                                rtl::Currency valor2) {
    const auto adicional = [this](rtl::Currency v) {
        return PrintFast1->FormataNumero(QStringLiteral("###,##0.00"), v.toDouble());
    };
    texto(rotulo, 3);
    texto(adicional(valor), 19);
    texto(rotulo2, 31);
    texto(adicional(valor2), 47, true);
}

bool TFImprimir::achaCliente() {
    return acha(*Clientes, "CODIGO", txt(*Vendas, "COD_CLIENTE"));
}

bool TFImprimir::achaTransportador() {
    return acha(*Trans, "CODIGO", txt(*Vendas, "COD_TRANS"));
}

// Leaves Produtos on the row found. FazItens reads name, reference and unit from it later, so no
// other product may be looked up before the item's line is finished.
bool TFImprimir::achaProduto(const QString& codigo) {
    return acha(*Produtos, "CODIGO", codigo);
}

// ---------------------------------------------------------------- header

void TFImprimir::FazCabecalho() {
    // Works from the current row of Vendas and is called again for each further page, so it must
    // not move that cursor.
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table& v = *Vendas;
    vazia(m_variante.linhasDoTopo);
    const QString cfop = txt(v, "CFOP");
    const bool temCfop = acha(*CFOP, "CODIGO", cfop);
    // Marks one of two boxes: column 104 when the fiscal code's row says "Entrada", column 88
    // otherwise, which includes a code that is not in the register.
    texto(QStringLiteral("X"), de(*CFOP, temCfop, "CONTROLE") == QLatin1String("Entrada") ? 104 : 88);
    pf.Imprime(printers::OitoLinhas, txt(v, "NRO_NOTA"), 127, true);
    vazia(6);
    texto(de(*CFOP, temCfop, "DESCRICAO"), 1);
    // The lookup used the whole code, but only its first five characters are printed: "5.102-1"
    // would come out as "5.102".
    texto(cfop.left(5), 48, true);
    vazia(2);
    const bool cliente = achaCliente();
    // Name and code are copied from the nota itself and print even when the customer is missing
    // from the register; document and address need the register row.
    texto(txt(v, "NOME_CLI"), 1);
    texto(txt(v, "COD_CLIENTE"), 75);
    const QString cgc = de(*Clientes, cliente, "CGC");
    // The two forms recognise a missing CGC differently. An empty field leads to the CPF only in
    // the customer edition; the standard form expects the blank mask exactly. The isEmpty test
    // must come first, because front() needs at least one character.
    const bool usaCpf = m_variante.cpfSemCgc ? (cgc.isEmpty() || cgc.front() == QLatin1Char(' '))
                                             : cgc == QLatin1String("  .   .   /    -");
    texto(usaCpf ? de(*Clientes, cliente, "CPF") : cgc, 92);
    texto(txt(v, "DT_EMISS"), 125, true);
    vazia();
    texto(de(*Clientes, cliente, "ENDERECO"), 1);
    texto(de(*Clientes, cliente, "BAIRRO"), 71);
    texto(de(*Clientes, cliente, "CEP"), 101, true);
    vazia();
    texto(de(*Clientes, cliente, "CIDADE"), 1);
    texto(de(*Clientes, cliente, "UF"), 81);
    texto(de(*Clientes, cliente, "INSCRICAO"), 95, true);
    vazia(3);
    // The installments, 60 columns each; the fifth starts a second line, which takes all the others.
    bde::Table& c = *Contas;
    int parcelas = 0;
    int coluna = 6;
    // Contas is linked to Vendas, so the loop meets only this nota's installments.
    for (c.First(); !c.Eof(); c.Next()) {
        if (parcelas == 4) {
            vazia();
            coluna = 6;
        }
        // Each installment takes three cells counted from its own start: the second starts at 66,
        // with the due date at 85 and the value at 108.
        texto(txt(c, "DOCUMENTO"), coluna);
        texto(txt(c, "VENCTO"), coluna + 19);
        texto(pf.FormataNumero(QStringLiteral("##,##0.00"), num(c, "VALOR")), coluna + 42);
        coluna += 60;
        ++parcelas;
    }
    vazia();
    if (parcelas > 0) vazia();
    vazia(3);
}

// ---------------------------------------------------------------- items

void TFImprimir::FazItens() {
    // The page is checked before an item prints and not after, so a strike block appears only when
    // another item really follows: 27 items stay on one page, and the 28th closes it and opens the
    // next.
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table& v = *Vendas;
    bde::Table& i = *Itens;
    const QString cfop = txt(v, "CFOP").left(5);
    m_linhasItens = 0;
    for (i.First(); !i.Eof(); i.Next()) {
        if (m_linhasItens == kLinhasDeItens) {
            // FazRiscos fills the place of the footer on the full page, and only then may the
            // header of the next page print. Both are virtual, so a derived form supplies its own.
            FazRiscos();
            FazCabecalho();
            m_linhasItens = 0;
        }
        const QString codigo = txt(i, "COD_PRODUTO");
        const bool produto = achaProduto(codigo);
        // The tax row is searched only for a product that is in the register; otherwise the tax
        // cells stay empty.
        const bool tributo = produto && acha(*Situacao, "COD_PROD", codigo);
        const QString classe = de(*Situacao, tributo, "TRIBUTO");
        const QString aliquota = txt(i, "PERC_ICMS");
        texto(codigo, 2);
        if (m_variante.descricaoDoItem) {
            texto(txt(i, "DESPROD").left(43), 21);
        } else {
            texto(de(*Produtos, produto, "NOME").left(28), 21);
            texto(de(*Produtos, produto, "REFERENCIA").left(15), 50);
        }
        // An item under substitution prints 5.403 whatever the nota's own fiscal code is.
        texto(classe.startsWith(QLatin1String("Subst")) ? QStringLiteral("5.403") : cfop, 66);
        // A 12 percent item prints 020 in place of the register's code. The rate is compared as
        // text, so the field must read exactly "12".
        texto(aliquota == QLatin1String("12") ? QStringLiteral("020") : de(*Situacao, tributo, "COD_STRIB"),
              73);
        texto(de(*Produtos, produto, "UNIDADE").left(3), 79);
        texto(pf.FormataNumero(QStringLiteral("#,##0.000"), num(i, "QUANTIDADE")), 86);
        texto(pf.FormataNumero(QStringLiteral("###,##0.00"), num(i, "VL_UNITARIO")), 98);
        texto(pf.FormataNumero(QStringLiteral("###,###,##0.00"), num(i, "VL_TOTAL")), 107);
        // The item's own rate prints for the customer edition and for 7 and 12 percent. On the
        // standard form an item at 17 prints the rate of the product's tax row, one column further
        // right.
        if (m_variante.aliquotaDoItem || aliquota == QLatin1String("12") || num(i, "PERC_ICMS") == 7)
            texto(aliquota, 124);
        else
            texto(de(*Situacao, tributo, "PERC_ICM"), 125);
        texto(txt(i, "PERC_IPI"), 130);
        texto(pf.FormataNumero(QStringLiteral("#0.0"), num(i, "VL_IPI")), 132, true);
        ++m_linhasItens;
    }
    // The discount or surcharge line, or an empty one, counted in the area.
    if (num(v, "VL_DESC") > 0) {
        // The percentage shows only when the nota's order is found and has a discount of its own.
        // A discount of 50,00 on a nota without such an order prints with a zero percentage, but
        // the amount still prints.
        const bool pedido = acha(*Pedidos, "CODIGO", txt(v, "PEDD_IMP"));
        const double perc = pedido && num(*Pedidos, "PER_DESC") > 0 ? num(v, "PERC_DESC") : 0;
        texto(QStringLiteral("DESCONTO..........(") + pf.FormataNumero(QStringLiteral("###0.00"), perc) +
                  QStringLiteral(")"),
              10);
        texto(pf.FormataNumero(QStringLiteral("###,###,##0.00"), num(v, "VL_DESC")), 117, true);
    } else if (num(v, "VLR_ACRE") > 0) {
        texto(QStringLiteral("ACRESCIMO"), 10);
        texto(pf.FormataNumero(QStringLiteral("###,###,##0.00"), num(v, "VLR_ACRE")), 117, true);
    } else {
        vazia();
    }
    // All three branches end one line, so it is counted once: after 10 items the count is 11 and
    // the footer pads 16 lines to reach 27.
    ++m_linhasItens;
}

// ---------------------------------------------------------------- footer and strike block

void TFImprimir::FazRodape() {
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table& v = *Vendas;
    if (m_linhasItens < kLinhasDeItens) vazia(kLinhasDeItens - m_linhasItens);
    vazia();
    texto(txt(v, "OBSERV2"), 10, true);
    vazia(m_variante.rodapeDoCliente ? 3 : 2);
    linhasDeTotais({8, 38, 68, 96, 119}, m_variante.rodapeDoCliente);
    vazia(2);
    // Prints "2" when the recipient pays the freight and "1" for anything else, an empty field
    // included.
    linhasDoTransportador(
        1, txt(v, "CTA_FRETE") == QStringLiteral("Destinatário") ? QStringLiteral("2") : QStringLiteral("1"),
        81, 87, 101);
    vazia();
    texto(pf.FormataNumero(QStringLiteral("###,##0.00"), num(v, "NTQUANTID")), 10);
    texto(txt(v, "NTESPECIE"), 24);
    texto(txt(v, "NTMARCA"), 46);
    // Called in the middle of a printed line. That works because it only fills m_totais and prints
    // nothing; an override must do the same. It has to run before the tax lines below, which read
    // those sums.
    DadosAdic();
    texto(pf.FormataNumero(QStringLiteral("##,##0.000"), num(v, "TT_PBRUTO")), 101);
    texto(pf.FormataNumero(QStringLiteral("##,##0.000"), num(v, "TT_PLIQUI")), 126, true);
    vazia(2);
    linhaDeImposto(QStringLiteral("ISENTAS..........:"), m_totais.isentas, QStringLiteral("SUBSTIT....:"),
                   m_totais.substituicao);
    // The order must match the rates in DadosAdic, because both index the same arrays: position 0
    // is 7 percent and position 3 is 25.
    const char* bases[] = {
        "BASE 07%.........:", "BASE 12%.........:", "BASE 17%.........:", "BASE 25%.........:"};
    for (int r = 0; r < 4; ++r)
        linhaDeImposto(QLatin1String(bases[r]), m_totais.base[r], QStringLiteral("VLR.IMPOSTO:"),
                       m_totais.imposto[r]);
    // Either branch ends exactly one line, so the choice does not move the lines below it.
    if (m_variante.rodapeDoCliente)
        vazia();
    else
        texto(txt(v, "OBSERV3"), 3, true);
    vazia(7);
    texto(QStringLiteral("____/____/_______"), 0);
    texto(txt(v, "NRO_NOTA"), 114, true);
    vazia(5);
}

void TFImprimir::FazRiscos() {
    // Must be as tall as the part of FazRodape that follows its padding, or the next form starts
    // out of place. In the customer edition that is 5+1+1+1+28 = 36 lines, in the standard form
    // 35; the footer comes to the same figures. A change in one needs the same change in the
    // other.
    const QString ponto = QStringLiteral("***.***.***.***,**");
    const QString virgula = QStringLiteral("***,***.***.***,**");
    vazia(m_variante.rodapeDoCliente ? 5 : 4);
    for (int c : {8, 35, 58, 84})
        texto(ponto, c);
    texto(ponto, 114, true);
    vazia();
    texto(virgula, 8);
    texto(virgula, 35);
    for (int c : {58, 84})
        texto(ponto, c);
    texto(ponto, 114, true);
    vazia(28);
}

// ---------------------------------------------------------------- additional data

void TFImprimir::DadosAdic() {
    // Starts from zero, since the form can print many notas and the sums would otherwise add up
    // across them.
    m_totais = Totais{};
    bde::Table& v = *Vendas;
    bde::Table& i = *Itens1;
    const double d = num(v, "PERC_DESC");
    const auto soma = [](rtl::Currency& acumulador, double valor) {
        // Each item's share is converted to Currency before it is added, so the sum is made of
        // converted amounts and not of one long double.
        acumulador += rtl::Currency::fromDouble(valor);
    };
    for (i.First(); !i.Eof(); i.Next()) {
        const double t = num(i, "VL_TOTAL");
        const double b = num(i, "BASE_ICMS");
        const double imposto = num(i, "VL_ICMS");
        const QString codigo = txt(i, "COD_PRODUTO");
        const bool tributo = achaProduto(codigo) && acha(*Situacao, "COD_PROD", codigo);
        const QString classe = de(*Situacao, tributo, "TRIBUTO");
        const QString aliquota = txt(i, "PERC_ICMS");
        // At a zero rate, surcharge items, known by a description starting with "ACR", count in
        // full, while exempt ones lose the nota's discount: 200 at 10 percent adds 180.
        if (num(i, "PERC_ICMS") == 0) {
            if (txt(i, "DESPROD").startsWith(QLatin1String("ACR")))
                soma(m_totais.isentas, t);
            else if (classe == QLatin1String("Isento") || txt(i, "COD_SITTRIB") == QLatin1String("040"))
                soma(m_totais.isentas, t - t * d / 100);
            // Tested apart from the exempt branch, and against the full class name, whereas
            // FazItens accepts any class that begins with "Subst".
            if (classe == QStringLiteral("Subst. Tributária")) soma(m_totais.substituicao, t - t * d / 100);
        }
        static const char* const taxas[] = {"7", "12", "17", "25"};
        for (int r = 0; r < 4; ++r) {
            if (aliquota != QLatin1String(taxas[r])) continue;
            // Price table 09 marks trade-in items, whose amounts are subtracted from the totals.
            const double s = txt(i, "TBL_PRECO") == QLatin1String("09") ? -1 : 1;
            // The part of the item outside the tax base counts as exempt, and each figure is
            // reduced by the nota's discount. An item of 1000 with base 700 and tax 84 at 12
            // percent, under a 10 percent discount, adds 270 exempt, 630 base and 75,60 tax.
            soma(m_totais.isentas, s * ((t - b) - (t - b) * d / 100));
            soma(m_totais.base[r], s * (b - b * d / 100));
            soma(m_totais.imposto[r], s * (imposto - imposto * d / 100));
        }
    }
}

} // namespace notas
