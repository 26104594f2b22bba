/*
 * Records what each employee produces per day and prints two reports from it. An entry moves
 * through the edit page field by field: employee and product are checked on exit, and leaving the
 * quantity saves a new entry together with its stock movement and history row. Saved entries
 * reopen for editing from the page tab, with a snapshot that lets the same history row be found
 * again. The tables belong to the main form and are shared through it. The reports read the period
 * once, group consecutive rows by product and total in integer ten-thousandths.
 */
#include "Modulo.h"

#include "Indice.h"
#include "Periodo.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "printers/printfast.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace masterdata {

namespace modulo {

// The OBS memo is also written outside this register: TF_Modulo::grava adds a line to it for
// defective pieces.
DescricaoCadastro descricaoFuncionarios() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_func");
    d.titulo = QStringLiteral("Cadastro de Funcionários");
    d.tabela = QStringLiteral("Funcionario");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6},
                 {"NOME", QStringLiteral("Nome"), 30},
                 {"CIDADE", QStringLiteral("Cidade"), 20},
                 {"FONE", QStringLiteral("Fones / Fax"), 20}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Endereço"), "ENDERECO", TipoCampo::Texto, 40},
        {QStringLiteral("Bairro"), "BAIRRO", TipoCampo::Texto, 20},
        {QStringLiteral("Cidade"), "CIDADE", TipoCampo::Texto, 35},
        {QStringLiteral("UF"), "UF", TipoCampo::Texto, 3, {}, 1, true},
        {QStringLiteral("Cep"), "CEP", TipoCampo::Texto, 10},
        {QStringLiteral("Cx.Postal"), "CX_POSTAL", TipoCampo::Texto, 6, {}, 1, true},
        {QStringLiteral("Fones / Fax"), "FONE", TipoCampo::Texto, 30},
        {QStringLiteral("Observações"), "OBS", TipoCampo::Memo},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Funcionário ?");
    d.saidas = {{"OBS", ""}};
    d.setas = true;
    return d;
}

// VALOR_UNI of the product in a fixed price table ("11" standard time, "12" standard mass); 0 when none.
double padrao(const QString& tabela, const QString& produto) {
    // Each call runs its own query, so the reports call it per product group and not per entry. A
    // product missing from the table counts as zero standard, which lowers the total and stops
    // nothing.
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT VALOR_UNI FROM PRECOTBL WHERE CODIGO = :t AND COD_PRODUTO = :p"));
    q.ParamByName(QStringLiteral("t")).SetAsString(tabela);
    q.ParamByName(QStringLiteral("p")).SetAsString(produto);
    q.Open();
    return q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("VALOR_UNI")).AsFloat();
}

struct Entrada {
    QDate data;
    QString funcionario, nome, produto;
    double qtde = 0, preco = 0, massa = 0, tempo = 0;
};

// Both end dates are included. The order is pasted into the SQL text, so it must be a column list
// written in the code, and it has to suit the grouping the caller does next: rows that belong
// together must come out adjacent.
std::vector<Entrada> entradas(const QDate& inicio, const QDate& fim, const QString& ordem) {
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT Data, Funcionario, Produto, Qtde, Preco, Massa, Tempo FROM ModuloProd "
                            "WHERE Data >= :inicio AND Data <= :fim ORDER BY ") +
             ordem);
    q.ParamByName(QStringLiteral("inicio")).SetAsDate(inicio);
    q.ParamByName(QStringLiteral("fim")).SetAsDate(fim);
    q.Open();
    std::vector<Entrada> r;
    for (q.First(); !q.Eof(); q.Next()) {
        Entrada e;
        e.data = q.FieldByName(QStringLiteral("Data")).AsDate();
        e.funcionario = q.FieldByName(QStringLiteral("Funcionario")).AsString();
        e.nome = core::T_Inicial->Funcionario
                     ->Lookup(QStringLiteral("CODIGO"), {e.funcionario}, QStringLiteral("NOME"))
                     .toString();
        e.produto = q.FieldByName(QStringLiteral("Produto")).AsString();
        e.qtde = q.FieldByName(QStringLiteral("Qtde")).AsFloat();
        e.preco = q.FieldByName(QStringLiteral("Preco")).AsFloat();
        e.massa = q.FieldByName(QStringLiteral("Massa")).AsFloat();
        e.tempo = q.FieldByName(QStringLiteral("Tempo")).AsFloat();
        r.push_back(e);
    }
    return r;
}

// A run of consecutive entries of one product: its counts and the price of its last entry.
struct Grupo {
    QString produto;
    qint64 producao = 0, refugo = 0;
    double preco = 0;
};

// Groups es from de up to, but not including, ate. A group ends when the product changes or when
// mesmo says that two neighbours do not belong together. Nothing is sorted here, so a product that
// appears in two separate runs gives two groups.
template <class Pred>
std::vector<Grupo> grupos(const std::vector<Entrada>& es, size_t de, size_t ate, Pred mesmo) {
    std::vector<Grupo> r;
    for (size_t i = de; i < ate; ++i) {
        // es[i - 1] is read only after the first group exists, so i is greater than de and the
        // index cannot fall before the range.
        if (r.empty() || !mesmo(es[i - 1], es[i]) || r.back().produto != es[i].produto)
            r.push_back({es[i].produto});
        const Contagem c = ContaQuantidade(es[i].qtde);
        r.back().producao += c.producao;
        r.back().refugo += c.refugo;
        // The last price is kept for the whole group: 10 pieces at 5.00 followed by 10 at 6.00 are
        // reported as 20 at 6.00, 120.00 in all. Both reports end their order with Data, so this
        // is the price of the latest day.
        r.back().preco = es[i].preco;
    }
    return r;
}

const QString kMoeda = QStringLiteral("###,###,##0.00");

} // namespace modulo

using namespace modulo;

// A negative quantity stands for defective pieces and counts as both produced and scrapped: -2
// gives 2 and 2, so production less scrap adds nothing to the value. Negative amounts drop their
// fraction, -3.7 giving 3, while positive ones round to the nearest whole with halves to the even
// number, 2.5 giving 2 and 3.5 giving 4.
Contagem ContaQuantidade(double quantidade) {
    if (quantidade < 0) {
        const qint64 n = qint64(std::trunc(-quantidade));
        return {n, n};
    }
    return {qint64(std::nearbyint(quantidade)), 0};
}

Tcad_func::Tcad_func(QWidget* owner) : TCadastro(owner, descricaoFuncionarios()) {
    OnExit(Controle(QStringLiteral("UF")), [this] {
        // The check is skipped while the form is hidden or closing, when losing focus does not
        // mean the user has finished the field. Upper case is written only into a row already
        // being edited, so passing through the field does not open one.
        if (auto* e = Edit(QStringLiteral("UF")); e && isVisible() && !m_fechando) {
            if (Editando()) Tabela()->FieldByName(QStringLiteral("UF")).SetAsString(e->Text().toUpper());
            ConfereUF(QStringLiteral("UF"));
        }
    });
}

TF_Modulo::TF_Modulo(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TF_Modulo"));
    SetCaption(QStringLiteral("Módulo de Produção"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Two sources are needed: one follows the production entries, the other the employee row whose
    // OBS is bound to the hidden memo. Both stay without a table until FormShow.
    m_fonte = new bde::DataSource(this);
    m_fonteFunc = new bde::DataSource(this);

    PageControl1 = new vcl::TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* acesso = PageControl1->AddPage(QStringLiteral("&Acesso"));
    QWidget* manut = PageControl1->AddPage(QStringLiteral("&Manutenção"));
    // Only a page change made by the user goes through aoTrocarPagina; vaiPara raises the flag
    // around its own changes.
    PageControl1->OnChange = [this] {
        if (!m_pelaTela) aoTrocarPagina();
    };

    wwDBGrid1 = new vcl::TwwDBGrid(acesso);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{"Data", QStringLiteral("Data"), 10},
                           {"Funcionario", QStringLiteral("Funcionário"), 8},
                           {"Produto", QStringLiteral("Produto"), 8},
                           {"Qtde", QStringLiteral("Qtde"), 8},
                           {"Total", QStringLiteral("Total"), 12}});
    wwDBGrid1->SetDataSource(m_fonte);
    Bbtn_incluir = new QPushButton(QStringLiteral("&Incluir"), acesso);
    Bbtn_incluir->setObjectName(QStringLiteral("Bbtn_incluir"));
    connect(Bbtn_incluir, &QPushButton::clicked, this, [this] { Bbtn_incluirClick(); });
    auto* va = new QVBoxLayout(acesso);
    va->addWidget(wwDBGrid1, 1);
    va->addWidget(Bbtn_incluir, 0, Qt::AlignRight);

    auto edit = [this, manut](const char* nome, const char* campo, int largura) {
        auto* e = new vcl::TDBEdit(manut);
        e->setObjectName(QLatin1String(nome));
        e->SetDataSource(m_fonte);
        e->SetDataField(QLatin1String(campo));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * largura + 12);
        return e;
    };
    // Despite its name, DBEdit_nome edits the entry's date.
    DBEdit_nome = edit("DBEdit_nome", "Data", 10);
    wwDBLookupComboDlg1 = new vcl::TwwDBLookupComboDlg(manut);
    wwDBLookupComboDlg1->setObjectName(QStringLiteral("wwDBLookupComboDlg1"));
    wwDBLookupComboDlg1->SetCaption(QStringLiteral("Funcionários"));
    wwDBLookupComboDlg1->SetColumns(
        {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 30}});
    wwDBLookupComboDlg1->SetDataSource(m_fonte);
    wwDBLookupComboDlg1->SetDataField(QStringLiteral("Funcionario"));
    Produto = new vcl::TwwDBLookupComboDlg(manut);
    Produto->setObjectName(QStringLiteral("Produto"));
    Produto->SetCaption(QStringLiteral("Produtos"));
    Produto->SetColumns({{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}});
    Produto->SetDataSource(m_fonte);
    Produto->SetDataField(QStringLiteral("Produto"));
    NomeProduto = new QLabel(manut);
    // DBEdit_cxpostal edits the quantity. Its text matters as well as its value: a leading minus
    // marks defective pieces in grava.
    DBEdit_cxpostal = edit("DBEdit_cxpostal", "Qtde", 10);
    Tabela = new vcl::TDBComboBox(manut);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->SetDataSource(m_fonte);
    Tabela->SetDataField(QStringLiteral("Tabela"));
    Preco = edit("Preco", "Preco", 12);
    // The price is filled in by produtoExit from the price table, and Total by grava.
    Preco->SetReadOnly(true);
    Total = edit("Total", "Total", 12);
    Total->SetReadOnly(true);
    Massa = edit("Massa", "Massa", 10);
    Tempo = edit("Tempo", "Tempo", 10);
    Memo1 = new vcl::TDBMemo(manut);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetDataSource(m_fonteFunc);
    Memo1->SetDataField(QStringLiteral("OBS"));
    Memo1->hide();

    auto* g = new QGridLayout;
    int linha = 0;
    auto poe = [&](const QString& rotulo, QWidget* w, QWidget* ao_lado = nullptr) {
        auto* l = new QLabel(rotulo, manut);
        l->setBuddy(w);
        g->addWidget(l, linha, 0, Qt::AlignRight);
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        if (ao_lado) h->addWidget(ao_lado, 1);
        h->addStretch();
        g->addLayout(h, linha++, 1);
    };
    poe(QStringLiteral("Data"), DBEdit_nome);
    poe(QStringLiteral("Func."), wwDBLookupComboDlg1);
    poe(QStringLiteral("Produto"), Produto, NomeProduto);
    poe(QStringLiteral("Quantidade"), DBEdit_cxpostal);
    poe(QStringLiteral("Tabela"), Tabela);
    poe(QStringLiteral("Preço por Peça"), Preco);
    poe(QStringLiteral("Total á Receber"), Total);
    poe(QStringLiteral("Vol. Massa"), Massa);
    poe(QStringLiteral("Tempo"), Tempo);

    navegador = new vcl::TDBNavigator(manut);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(m_fonte);
    auto botao = [manut](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, manut);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    Bbtn_grava = botao("Bbtn_grava", QStringLiteral("&Grava"));
    Bbtn_cancela = botao("Bbtn_cancela", QStringLiteral("&Cancela"));
    Bbtn_exclui = botao("Bbtn_exclui", QStringLiteral("&Exclui"));
    connect(Bbtn_grava, &QPushButton::clicked, this, [this] { Bbtn_gravaClick(); });
    connect(Bbtn_cancela, &QPushButton::clicked, this, [this] { Bbtn_cancelaClick(); });
    connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });

    auto* rel = new QGroupBox(manut);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Relatório"), rel);
    Funcionario = new QRadioButton(QStringLiteral("Funcionário"), tipo);
    Funcionario->setObjectName(QStringLiteral("Funcionario"));
    ProdGeral = new QRadioButton(QStringLiteral("Prod. Geral"), tipo);
    ProdGeral->setObjectName(QStringLiteral("ProdGeral"));
    Funcionario->setChecked(true);
    auto* vt = new QVBoxLayout(tipo);
    vt->addWidget(Funcionario);
    vt->addWidget(ProdGeral);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), rel);
    DataI = CampoData(periodo, "DataI");
    DataF = CampoData(periodo, "DataF");
    auto* hp = new QHBoxLayout(periodo);
    hp->addWidget(DataI);
    hp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    hp->addWidget(DataF);
    Bbtn_imprime = new QPushButton(QStringLiteral("Imprime"), rel);
    Bbtn_imprime->setObjectName(QStringLiteral("Bbtn_imprime"));
    connect(Bbtn_imprime, &QPushButton::clicked, this, [this] { Bbtn_imprimeClick(); });
    auto* hr = new QHBoxLayout(rel);
    hr->addWidget(tipo);
    hr->addWidget(periodo);
    hr->addWidget(Bbtn_imprime);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(navegador);
    botoes->addStretch();
    botoes->addWidget(Bbtn_grava);
    botoes->addWidget(Bbtn_cancela);
    botoes->addWidget(Bbtn_exclui);
    auto* vm = new QVBoxLayout(manut);
    vm->addLayout(g);
    vm->addLayout(botoes);
    vm->addWidget(rel);
    vm->addWidget(Memo1);

    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    SetCancelButton(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addWidget(Bbtn_sair, 0, Qt::AlignRight);

    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit_nome), static_cast<QWidget*>(wwDBLookupComboDlg1),
          static_cast<QWidget*>(Produto), static_cast<QWidget*>(DBEdit_cxpostal),
          static_cast<QWidget*>(Tabela), static_cast<QWidget*>(Preco), static_cast<QWidget*>(Total),
          static_cast<QWidget*>(Massa), static_cast<QWidget*>(Tempo)})
        SetEnterMovesNext(w, true);
    QWidget* ordem[] = {
        DBEdit_nome, wwDBLookupComboDlg1, Produto, DBEdit_cxpostal, Tabela, Preco, Total, Massa,
        Tempo,       Bbtn_grava};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    OnKeyDown(DataI, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            DataF->setFocus();
        }
    });
    OnKeyDown(DataF, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            Bbtn_imprime->setFocus();
        }
    });
    OnExit(Total, [this] { Bbtn_grava->setFocus(); });
    // These three handlers carry the entry forward: the employee is checked, then the product
    // brings in its price, then leaving the quantity saves the record.
    OnExit(wwDBLookupComboDlg1, [this] { funcionarioExit(); });
    OnExit(Produto, [this] { produtoExit(); });
    OnExit(DBEdit_cxpostal, [this] { quantidadeExit(); });
}

TF_Modulo::~TF_Modulo() = default;

bde::Table* TF_Modulo::Modulo() const {
    return core::T_Inicial->HostedDataSet(QStringLiteral("Modulo"));
}

void TF_Modulo::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    DataI->SetText(rtl::DateToStr(win::Clock::today()));
    DataF->SetText(rtl::DateToStr(win::Clock::today()));
    // The tables are shared with the rest of the program, so they are taken through AbreUso;
    // m_aberta records that this happened, for FormClose.
    for (bde::Table* t : {Modulo(), f.Funcionario, f.wwtbl_produto, f.wwtbl_tblpreco, f.wwtbl_precotbl,
                          f.wwtbl_mvtoprod, f.wwtbl_Histo})
        core::AbreUso(t);
    m_aberta = true;
    m_fonte->SetDataSet(Modulo());
    m_fonteFunc->SetDataSet(f.Funcionario);
    wwDBLookupComboDlg1->SetLookupTable(f.Funcionario);
    Produto->SetLookupTable(f.wwtbl_produto);
    // The combo offers table names, and the entry stores the name; produtoExit turns it back into
    // the table's code to find a price.
    QStringList tabelas;
    for (f.wwtbl_tblpreco->First(); !f.wwtbl_tblpreco->Eof(); f.wwtbl_tblpreco->Next())
        tabelas << f.wwtbl_tblpreco->FieldByName(QStringLiteral("NOME")).AsString();
    Tabela->SetItems(tabelas);
    vaiPara(0);
    Bbtn_incluir->setFocus();
}

void TF_Modulo::FormClose(vcl::TCloseAction& action) {
    // The flag keeps the release from running for a window that was never shown, and from running
    // twice.
    if (m_aberta) {
        core::TT_Inicial& f = *core::T_Inicial;
        m_fonte->SetDataSet(nullptr);
        m_fonteFunc->SetDataSet(nullptr);
        if (Modulo()->State() != bde::DataSetState::Browse) Modulo()->Cancel();
        for (bde::Table* t : {f.Funcionario, f.wwtbl_produto, f.wwtbl_tblpreco, f.wwtbl_precotbl,
                              f.wwtbl_mvtoprod, f.wwtbl_Histo})
            core::FechaUso(t);
        m_aberta = false;
    }
    action = vcl::caFree;
}

// Changes the page without the checks of aoTrocarPagina. Callers must bring the table into the
// right state themselves.
void TF_Modulo::vaiPara(int pagina) {
    m_pelaTela = true;
    PageControl1->SetActivePage(pagina);
    m_pelaTela = false;
}

void TF_Modulo::Bbtn_incluirClick() {
    bde::Table* m = Modulo();
    m->CheckBrowseMode();
    // The page changes before the row is added, and silently: through aoTrocarPagina the current
    // row would be opened for editing instead.
    vaiPara(1);
    // A new entry has no earlier history row to look for.
    m_anterior = {};
    m->Append();
    m->FieldByName(QStringLiteral("Data")).SetAsDate(win::Clock::today());
    // quantidadeExit saves only while this field is enabled, and opening a saved entry may have
    // disabled it.
    DBEdit_cxpostal->setEnabled(true);
    DBEdit_nome->setFocus();
}

// Cancelling or leaving the window is not leaving the field to go on typing.
bool TF_Modulo::desistindo() const {
    // The exit handlers run when the focus has already moved, so the focused control tells where
    // the user is going.
    QWidget* foco = QApplication::focusWidget();
    return foco == Bbtn_cancela || foco == Bbtn_sair || !isVisible();
}

// Writes the code back in the form CodigoPreenchido gives it, so the field and the search use the
// same text. An unknown code is reported and the focus returns to the combo; the code stays in the
// entry until it is replaced. A successful Locate also moves the employee table to that row.
void TF_Modulo::funcionarioExit() {
    bde::Table* m = Modulo();
    if (m->State() == bde::DataSetState::Browse || desistindo()) return;
    const QString codigo = CodigoPreenchido(wwDBLookupComboDlg1->text().trimmed(), 6);
    m->FieldByName(QStringLiteral("Funcionario")).SetAsString(codigo);
    if (!core::T_Inicial->Funcionario->Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::ShowMessage(QStringLiteral("Funcionário não Cadastrado !!!"));
        wwDBLookupComboDlg1->setFocus();
    }
}

// Leaving the product empty sends the focus back to the employee. Otherwise the code is stored and
// its price is looked up in two steps: the table name gives the table code, then table and product
// together give VALOR_UNI.
void TF_Modulo::produtoExit() {
    bde::Table* m = Modulo();
    if (m->State() == bde::DataSetState::Browse || desistindo()) return;
    const QString texto = Produto->text().trimmed();
    if (texto.isEmpty()) {
        wwDBLookupComboDlg1->setFocus();
        return;
    }
    const QString codigo = CodigoPreenchido(texto, 6);
    m->FieldByName(QStringLiteral("Produto")).SetAsString(codigo);
    core::TT_Inicial& f = *core::T_Inicial;
    NomeProduto->setText(
        f.wwtbl_produto->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString());
    const QString tabela =
        f.wwtbl_tblpreco
            ->Lookup(QStringLiteral("NOME"), {m->FieldByName(QStringLiteral("Tabela")).AsString()},
                     QStringLiteral("CODIGO"))
            .toString();
    const QVariant valor = f.wwtbl_precotbl->Lookup(QStringLiteral("CODIGO;COD_PRODUTO"), {tabela, codigo},
                                                    QStringLiteral("VALOR_UNI"));
    // The test is for a missing price, so a product that exists but has no row in the chosen table
    // gets the warning too. A price of zero passes.
    if (valor.isNull()) {
        vcl::MessageDlg(QStringLiteral("Produto não Cadastrado"), vcl::mtWarning, vcl::mbOK);
        Produto->setFocus();
        return;
    }
    m->FieldByName(QStringLiteral("Preco")).SetAsFloat(valor.toDouble());
}

// Only a new entry is saved this way. An entry being edited goes through Bbtn_gravaClick, which
// leaves the stock alone.
void TF_Modulo::quantidadeExit() {
    bde::Table* m = Modulo();
    if (m->State() != bde::DataSetState::Insert || !DBEdit_cxpostal->isEnabled() || desistindo()) return;
    // Going back to the fields above is not leaving the entry.
    QWidget* foco = QApplication::focusWidget();
    if (foco == DBEdit_nome || foco == wwDBLookupComboDlg1 || foco == Produto) return;
    grava(true);
}

void TF_Modulo::Bbtn_gravaClick() {
    // Moving to this button from the quantity can already have saved the entry through
    // quantidadeExit; with nothing pending only the page has to change.
    if (Modulo()->State() == bde::DataSetState::Browse) {
        vaiPara(0);
        return;
    }
    grava(false);
}

// Copies the current production row into the product history, so it must run while the table still
// stands on that row: after Post when saving, before Delete when excluding. Callers pass "1" for a
// saved entry and "2" for a deleted one.
void TF_Modulo::fazHistorico(const QString& tipo) {
    bde::Table* m = Modulo();
    bde::Table* h = core::T_Inicial->wwtbl_Histo;
    // This text is part of the search key below, so it must be built exactly as in aoTrocarPagina,
    // or an edited entry would get a second history row.
    const QString nome =
        QStringLiteral("Funcionário: ") +
        core::T_Inicial->Funcionario
            ->Lookup(QStringLiteral("CODIGO"), {m->FieldByName(QStringLiteral("Funcionario")).AsString()},
                     QStringLiteral("NOME"))
            .toString();
    h->CheckBrowseMode();
    // An edited entry keeps one history row: the one written when it was saved before.
    if (tipo == QLatin1String("1") && m_anterior.tem &&
        h->Locate(QStringLiteral("COD_PRODUTO;TIPO;DATA_NOTA;NOME_CLI;QUANTIDADE"),
                  {m_anterior.produto, QStringLiteral("1"), m_anterior.data, m_anterior.nome,
                   m_anterior.quantidade}))
        h->Edit();
    else
        h->Append();
    // The fields are written in full for a reused row as well, because the date, product or
    // employee of the entry may have changed.
    h->FieldByName(QStringLiteral("COD_PRODUTO"))
        .SetAsString(m->FieldByName(QStringLiteral("Produto")).AsString());
    h->FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
    h->FieldByName(QStringLiteral("DATA_NOTA"))
        .SetAsString(m->FieldByName(QStringLiteral("Data")).AsString());
    h->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(m->FieldByName(QStringLiteral("Qtde")).AsFloat());
    h->FieldByName(QStringLiteral("VL_UNITARIO"))
        .SetAsFloat(m->FieldByName(QStringLiteral("Preco")).AsFloat());
    h->FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(m->FieldByName(QStringLiteral("Total")).AsFloat());
    h->FieldByName(QStringLiteral("NOME_CLI")).SetAsString(nome);
    h->Post();
}

void TF_Modulo::grava(bool comEstoque) {
    bde::Table* m = Modulo();
    core::TT_Inicial& f = *core::T_Inicial;
    // The question comes before the transaction opens, so none is kept open while the dialog
    // waits. The answer decides only what happens afterwards: No still saves this entry.
    const bool continua = vcl::MessageDlg(QStringLiteral("Continuar Inclusão ?"), vcl::mtWarning,
                                          vcl::mbYes | vcl::mbNo) == vcl::mrYes;
    // The typed text and the fields to carry over are copied now, before Post and Append take the
    // row away.
    const QString texto = DBEdit_cxpostal->Text().trimmed();
    const double qtde = m->FieldByName(QStringLiteral("Qtde")).AsFloat();
    const QString funcionario = m->FieldByName(QStringLiteral("Funcionario")).AsString();
    const QString tabela = m->FieldByName(QStringLiteral("Tabela")).AsString();
    const QVariant massa = m->FieldByName(QStringLiteral("Massa")).Value();
    const QVariant data = m->FieldByName(QStringLiteral("Data")).Value();
    const QVariant tempo = m->FieldByName(QStringLiteral("Tempo")).Value();
    try {
        // Employee note, stock, entry and history belong together. The handlers below return
        // before the commit, so an error in one of them commits none.
        bde::Transaction tx(*m->database());
        if (comEstoque) {
            const bool defeito = texto.startsWith(QLatin1Char('-'));
            if (defeito && f.Funcionario->Locate(QStringLiteral("CODIGO"), {funcionario})) {
                bde::Field& obs = f.Funcionario->FieldByName(QStringLiteral("OBS"));
                const QString atual = obs.AsString();
                f.Funcionario->Edit();
                // Typing -3 adds a line that begins with 3 and the words for defective pieces,
                // followed by the entry's date. Earlier notes are kept and a line break goes
                // between them, but not before the first.
                obs.SetAsString((atual.isEmpty() ? QString() : atual + QLatin1Char('\n')) + texto.mid(1) +
                                QStringLiteral(" Peça(s) com defeito no dia: ") +
                                m->FieldByName(QStringLiteral("Data")).AsString());
                f.Funcionario->Post();
            }
            // The stock movement is dated today even when the entry bears another date. The
            // quantity goes in with its sign, and "2" in place of "1" marks defective pieces.
            core::AtualizaEstoque(QStringLiteral("+"), defeito ? QStringLiteral("2") : QStringLiteral("1"),
                                  m->FieldByName(QStringLiteral("Produto")).AsString(), win::Clock::today(),
                                  qtde, *f.wwtbl_mvtoprod, *f.wwtbl_produto);
            // The quantity is rounded to whole pieces before it is priced: 3.6 pieces at 2.50
            // become 4 and give 10.00. It has to be set before Post, and an entry saved without
            // stock keeps the total it had.
            m->FieldByName(QStringLiteral("Total"))
                .SetAsFloat(m->FieldByName(QStringLiteral("Preco")).AsFloat() * std::nearbyint(qtde));
        }
        m->Post();
        fazHistorico(QStringLiteral("1"));
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // The snapshot belongs to the entry just saved; kept any longer, it could lead the next save
    // to that entry's history row.
    m_anterior = {};
    if (!continua) {
        vaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    // The next entry starts with the employee, price table, mass, date and time of the last one.
    // Product, quantity, price and total are left for the user and the handlers to fill, so the
    // focus goes to the product.
    m->Append();
    m->FieldByName(QStringLiteral("Funcionario")).SetAsString(funcionario);
    m->FieldByName(QStringLiteral("Tabela")).SetAsString(tabela);
    m->FieldByName(QStringLiteral("Massa")).SetValue(massa);
    m->FieldByName(QStringLiteral("Data")).SetValue(data);
    m->FieldByName(QStringLiteral("Tempo")).SetValue(tempo);
    DBEdit_cxpostal->setEnabled(true);
    Produto->setFocus();
}

void TF_Modulo::Bbtn_excluiClick() {
    bde::Table* m = Modulo();
    // A row not yet posted has moved no stock and has no history, so it is only cancelled.
    if (m->State() == bde::DataSetState::Insert) {
        m->Cancel();
        vaiPara(0);
        return;
    }
    if (m->IsEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        bde::Transaction tx(*m->database());
        // The entry is in edit from the moment its page opened, so it is settled before its fields
        // are used.
        m->CheckBrowseMode();
        // Stock and history read the product and quantity from the row, so both come before
        // Delete; all three share one transaction.
        core::AtualizaEstoque(QStringLiteral("-"), QStringLiteral("2"),
                              m->FieldByName(QStringLiteral("Produto")).AsString(), win::Clock::today(),
                              m->FieldByName(QStringLiteral("Qtde")).AsFloat(), *f.wwtbl_mvtoprod,
                              *f.wwtbl_produto);
        m_anterior = {};
        fazHistorico(QStringLiteral("2"));
        m->Delete();
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    vaiPara(0);
}

// The page may go back before the entry is cancelled because vaiPara does not run the
// pending-entry check.
void TF_Modulo::Bbtn_cancelaClick() {
    vaiPara(0);
    Modulo()->Cancel();
    m_anterior = {};
}

void TF_Modulo::aoTrocarPagina() {
    bde::Table* m = Modulo();
    if (PageControl1->ActivePageIndex() == 1) {
        if (m->IsEmpty() && m->State() != bde::DataSetState::Insert) {
            vcl::MessageDlg(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mtWarning,
                            vcl::mbOK);
            vaiPara(0);
            Bbtn_incluir->setFocus();
            return;
        }
        if (m->State() == bde::DataSetState::Browse) {
            // The snapshot is taken before Edit, while the fields hold the stored values;
            // fazHistorico searches with them after the user has changed the row.
            m_anterior.tem = true;
            m_anterior.produto = m->FieldByName(QStringLiteral("Produto")).AsString();
            m_anterior.data = m->FieldByName(QStringLiteral("Data")).AsString();
            m_anterior.quantidade = m->FieldByName(QStringLiteral("Qtde")).AsFloat();
            m_anterior.nome = QStringLiteral("Funcionário: ") +
                              core::T_Inicial->Funcionario
                                  ->Lookup(QStringLiteral("CODIGO"),
                                           {m->FieldByName(QStringLiteral("Funcionario")).AsString()},
                                           QStringLiteral("NOME"))
                                  .toString();
            // Opening the page puts the row in edit at once, so going back to the list asks for
            // Grava or Cancela even when nothing was typed.
            m->Edit();
        }
        // Saving an edited entry does not touch the stock, so its quantity is closed when the page
        // is opened.
        DBEdit_cxpostal->setEnabled(false);
        DBEdit_nome->setFocus();
    } else if (m->State() != bde::DataSetState::Browse) {
        vcl::MessageDlg(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mtWarning,
                        vcl::mbOK);
        vaiPara(1);
        DBEdit_cxpostal->setEnabled(true);
        DBEdit_nome->setFocus();
    }
}

void TF_Modulo::Bbtn_imprimeClick() {
    QDate inicio, fim;
    if (!DataDigitada(DataI, &inicio) || !DataDigitada(DataF, &fim)) return;
    printers::TPrintFast pf;
    PreparaRelatorioTexto(pf, QStringLiteral("MÓDULO DE PRODUÇÃO - RELATÓRIO ANALÍTICO"));
    pf.HeaderData.Left2 = QStringLiteral("PERIODO: ") + DataI->Text() + QStringLiteral(" a ") + DataF->Text();
    if (Funcionario->isChecked())
        RelAnalitico(pf, inicio, fim);
    else
        RelGeral(pf, inicio, fim);
    vaiPara(0);
}

void TF_Modulo::RelAnalitico(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim) {
    pf.HeaderData.ColHeader1 = QStringLiteral(
        "FUNCIONÁRIO,0;PRODUTO,30;PRODUÇÃO,40;REFUGO,51;VLR PEÇA,71;TOTAL,91;TEMPO PADRÃO,110");
    // Grouping below needs all rows of an employee together and, within them, those of a product.
    const std::vector<Entrada> es = entradas(inicio, fim, QStringLiteral("Funcionario, Produto, Data"));
    if (!pf.Inicia()) return;
    pf.ImprimeCodigo(printers::Comprimido);
    const QString igual = pf.RepeteCaractere(QLatin1Char('='), pf.PageWidth);
    const QString traco = pf.RepeteCaractere(QLatin1Char('-'), pf.PageWidth);
    size_t i = 0;
    while (i < es.size()) {
        // fimFunc ends one past the employee's last row, so i to fimFunc is the employee's block;
        // the loop starts with i itself and therefore moves on at least one row.
        size_t fimFunc = i;
        while (fimFunc < es.size() && es[fimFunc].funcionario == es[i].funcionario)
            ++fimFunc;
        if (i > 0) {
            pf.Imprime(QString(), QStringLiteral(" "), 0, true);
            pf.Imprime(QString(), traco, 0, true);
        }
        pf.Imprime(QString(), es[i].nome, 0, false);
        qint64 prod = 0, ref = 0, valor = 0, padraoT = 0;
        for (const Grupo& g : grupos(es, i, fimFunc, [](const Entrada&a, const Entrada&b) {
                 return a.funcionario == b.funcionario;
             })) {
            // Entries of 10 and -2 at 5.00 count as 12 produced and 2 scrapped, so the value is
            // 5.00 x 10 = 50.00. The standard time is taken on all 12, scrap included.
            const double v = g.preco * double(g.producao - g.refugo);
            const double t = double(g.producao) * padrao(QStringLiteral("11"), g.produto);
            pf.Imprime(QString(), g.produto, 30, false);
            pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("######0"), double(g.producao)), 41, false);
            pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("########0"), double(g.refugo)), 47, false);
            pf.Imprime(QString(), pf.FormataNumero(kMoeda, g.preco), 64, false);
            pf.Imprime(QString(), pf.FormataNumero(kMoeda, v), 81, false);
            pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("###,###,##0"), t), 110, true);
            prod += g.producao;
            ref += g.refugo;
            // Each line is rounded to ten-thousandths before it is added, so the total is an exact
            // sum of rounded lines.
            valor += EmDezMilesimos(v);
            padraoT += EmDezMilesimos(t);
        }
        // One time worked per employee and day: the first entry's of the day.
        std::vector<Entrada> doFunc(es.begin() + qint64(i), es.begin() + qint64(fimFunc));
        // The block is ordered by product, so it is sorted again by day on a copy. A stable sort
        // keeps the product order within a day, which fixes which entry is the first.
        std::stable_sort(doFunc.begin(), doFunc.end(),
                         [](const Entrada& a, const Entrada& b) { return a.data < b.data; });
        qint64 tempo = 0;
        // Entries of 480 and 480 on one day and 450 on the next add up to 480 + 450 = 930.
        for (size_t k = 0; k < doFunc.size(); ++k)
            if (k == 0 || doFunc[k].data != doFunc[k - 1].data) tempo += EmDezMilesimos(doFunc[k].tempo);
        pf.Imprime(QString(), igual, 0, true);
        pf.Imprime(QString(), QStringLiteral("TOTAL:"), 0, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("######0"), double(prod)), 41, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("########0"), double(ref)), 47, false);
        pf.Imprime(QString(), pf.FormataNumero(kMoeda, DeDezMilesimos(valor)), 81, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("###,###,##0"), DeDezMilesimos(padraoT)), 110,
                   true);
        pf.Imprime(QString(), traco, 0, true);
        pf.Imprime(QString(), QStringLiteral("Tempo Trabalhado...............:"), 0, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("###,###,##0"), DeDezMilesimos(tempo)), 111,
                   true);
        pf.Imprime(QString(), QStringLiteral("Produtividade Positiva/Negativa:"), 0, false);
        // Standard time less time worked: 1000 against 930 prints 70, and a slower period prints a
        // negative figure.
        pf.Imprime(QString(),
                   pf.FormataNumero(QStringLiteral("###,###,##0"), DeDezMilesimos(padraoT - tempo)), 111,
                   true);
        i = fimFunc;
    }
    pf.SaltaPagina();
    pf.Finaliza();
}

void TF_Modulo::RelGeral(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim) {
    pf.HeaderData.ColHeader1 = QStringLiteral(
        "PRODUTO,0;PRODUÇÃO,10;REFUGO,21;VLR PEÇA,41;TOTAL,61;TEMPO PADRÃO,80;MASSA PADRÃO,100");
    const std::vector<Entrada> es = entradas(inicio, fim, QStringLiteral("Produto, Data"));
    if (!pf.Inicia()) return;
    pf.ImprimeCodigo(printers::Comprimido);
    const QString mascara = QStringLiteral(",###,##0.00");
    qint64 prod = 0, ref = 0, valor = 0, padraoT = 0, padraoM = 0;
    // The predicate accepts any neighbours, so only a change of product ends a group.
    for (const Grupo& g : grupos(es, 0, es.size(), [](const Entrada&, const Entrada&) { return true; })) {
        const double v = g.preco * double(g.producao - g.refugo);
        const double t = double(g.producao) * padrao(QStringLiteral("11"), g.produto);
        const double ms = double(g.producao) * padrao(QStringLiteral("12"), g.produto);
        pf.Imprime(QString(), g.produto, 0, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("######0"), double(g.producao)), 11, false);
        pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("########0"), double(g.refugo)), 17, false);
        pf.Imprime(QString(), pf.FormataNumero(kMoeda, g.preco), 34, false);
        pf.Imprime(QString(), pf.FormataNumero(kMoeda, v), 51, false);
        pf.Imprime(QString(), pf.FormataNumero(mascara, t), 80, false);
        pf.Imprime(QString(), pf.FormataNumero(mascara, ms), 100, true);
        prod += g.producao;
        ref += g.refugo;
        valor += EmDezMilesimos(v);
        padraoT += EmDezMilesimos(t);
        padraoM += EmDezMilesimos(ms);
    }
    std::vector<Entrada> porData = es;
    std::stable_sort(porData.begin(), porData.end(),
                     [](const Entrada& a, const Entrada& b) { return a.data < b.data; });
    qint64 tempo = 0, massa = 0;
    for (size_t k = 0; k < porData.size(); ++k) {
        const bool outroDia = k == 0 || porData[k].data != porData[k - 1].data;
        if (outroDia || porData[k].funcionario != porData[k - 1].funcionario)
            tempo += EmDezMilesimos(porData[k].tempo);
        // Mass is counted once a day for all employees together, from the first entry of that day:
        // 50 and 50 on one day and 40 on the next give 90.
        if (outroDia) massa += EmDezMilesimos(porData[k].massa);
    }
    pf.Imprime(QString(), pf.RepeteCaractere(QLatin1Char('='), pf.PageWidth), 0, true);
    pf.Imprime(QString(), QStringLiteral("TOTAL:"), 0, false);
    pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("######0"), double(prod)), 11, false);
    pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("########0"), double(ref)), 17, false);
    pf.Imprime(QString(), pf.FormataNumero(kMoeda, DeDezMilesimos(valor)), 51, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(padraoT)), 80, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(padraoM)), 100, true);
    pf.Imprime(QString(), pf.RepeteCaractere(QLatin1Char('-'), pf.PageWidth), 0, true);
    pf.Imprime(QString(), QString(), 0, true);
    pf.Imprime(QString(), QStringLiteral("Tempo Trabalhado/Consumo Massa:"), 0, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(tempo)), 81, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(massa)), 101, true);
    pf.Imprime(QString(), QStringLiteral("Resultado.....................:"), 0, false);
    // Both results are standard less actual, so a negative figure means more time or mass was used
    // than the standard allows.
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(padraoT - tempo)), 81, false);
    pf.Imprime(QString(), pf.FormataNumero(mascara, DeDezMilesimos(padraoM - massa)), 101, true);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace masterdata
