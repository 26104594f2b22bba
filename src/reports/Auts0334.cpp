#include "Auts0334.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace reports {

namespace {

const QString kMascaraEstoque = QStringLiteral("##,##0.000");

const QString kPrecoColunas =
    QStringLiteral("Codigo,5;Produto,20;Referencia,60;Unid.,85;Vlr Vista,91;Vlr Prazo,102;Estoque,115");

QString campo(bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}

double numero(bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

double estoque(bde::Table& t) {
    return numero(t, "SALDO_ATU") + numero(t, "SALDO_ATU3");
}

// A value of a filter, quoted: a quote inside is doubled, so the text never leaves the value.
QString citado(const QString& valor) {
    return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString faixa(const char* campo, const QString& de, const QString& ate) {
    return QStringLiteral("%1>=%2 AND %1<=%3")
        .arg(QLatin1String(campo), citado(de.left(6)), citado(ate.left(6)));
}

QString sqlOrdem(int quebra, int ordem) {
    return OrdemProdutos(quebra, ordem).toLower().replace(QLatin1Char(';'), QLatin1Char(','));
}

// The bound range criteria and selection box of the product band reports.
void criterios(DefinicaoRelatorio& d, const CriteriosProduto& c) {
    d.periodo = false;
    d.filtroMoeda = false;
    d.parametros = {{QStringLiteral("grupoI"), c.grupoI.left(6)},
                    {QStringLiteral("grupoF"), c.grupoF.left(6)},
                    {QStringLiteral("fornI"), c.fornI.left(6)},
                    {QStringLiteral("fornF"), c.fornF.left(6)}};
    d.selecao = {{QStringLiteral("Grupo"), c.grupoI + QStringLiteral(" a ") + c.grupoF},
                 {QStringLiteral("Fornecedor"), c.fornI + QStringLiteral(" a ") + c.fornF},
                 {QStringLiteral("Ordem"), c.textoOrdem}};
}

} // namespace

void QuebrasProduto(DefinicaoRelatorio& d, int quebra, bool novaPagina, const QString& campoGrupo,
                    const QString& campoForn) {
    if (quebra != 1) {
        GrupoRelatorio g = Grupo(campoGrupo, {}, {}, novaPagina);
        g.rodape = false;
        auto descricao =
            TextoPorCodigo(campoGrupo, QStringLiteral("ACADGPRD.DB"), QStringLiteral("DESCRICAO"));
        g.cabecalho = [campoGrupo, descricao](bde::Table& t) {
            return QStringLiteral("Grupo: ") + t.FieldByName(campoGrupo).AsString() + QStringLiteral("  ") +
                   descricao(t);
        };
        d.grupos.push_back(g);
    }
    if (quebra != 0) {
        // Alone, the supplier band starts each supplier on a page with "Nova Página", and its three items
        // (caption, code, name) move left.
        GrupoRelatorio g = Grupo(campoForn, {}, {}, novaPagina && quebra == 1);
        g.rodape = false;
        g.esquerda = 8;
        auto nome = TextoPorCodigo(campoForn, QStringLiteral("ACADFORN.DB"), QStringLiteral("NOME"));
        if (quebra == 1) {
            g.posicoes = {4, 72, 119};
            g.itens = [campoForn, nome](bde::Table& t) {
                return QStringList{QStringLiteral("Fornecedor:"), t.FieldByName(campoForn).AsString(),
                                   nome(t)};
            };
        }
        g.cabecalho = [campoForn, nome](bde::Table& t) {
            return QStringLiteral("Fornecedor: ") + t.FieldByName(campoForn).AsString() +
                   QStringLiteral("  ") + nome(t);
        };
        d.grupos.push_back(g);
    }
}

namespace {

const QString kSqlFaixas =
    QStringLiteral("SELECT * FROM ACADPROD WHERE GRUPO>=:grupoI AND GRUPO<=:grupoF AND "
                   "FORNECEDOR>=:fornI AND FORNECEDOR<=:fornF ORDER BY ");

ColunaRelatorio semTitulo(const QString& campoNome, double esquerda, double largura) {
    return Coluna(QString(), campoNome, {}, 0, esquerda, largura);
}

} // namespace

QString OrdemProdutos(int quebra, int ordem) {
    const QString fim = ordem == 1 ? QStringLiteral("NOME") : QStringLiteral("CODIGO");
    switch (quebra) {
    case 1:
        return QStringLiteral("FORNECEDOR;") + fim;
    case 2:
        return QStringLiteral("GRUPO;FORNECEDOR;") + fim;
    default:
        return QStringLiteral("GRUPO;") + fim;
    }
}

DefinicaoRelatorio DefinicaoPrecoProd(const CriteriosProduto& c) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Lista de Preços");
    d.sql = kSqlFaixas + sqlOrdem(c.quebra, c.ordem);
    criterios(d, c);
    d.totalGeral = false;
    const QString money = QStringLiteral("##,###,##0.00");
    d.colunas = {
        Coluna(QStringLiteral("Codigo"), QStringLiteral("CODIGO"), {}, 0, 0, 22),
        Coluna(QStringLiteral("Produto"), QStringLiteral("NOME"), {}, 0, 23, 62),
        Coluna(QStringLiteral("Referência"), QStringLiteral("REFERENCIA"), {}, 0, 86, 28),
        Coluna(QStringLiteral("Unid."), QStringLiteral("UNIDADE"), {}, 0, 115, 10),
        Coluna(QStringLiteral("Valor Vista"), QStringLiteral("PRECO_VEND"), money, 0, 126, 24),
        Coluna(QStringLiteral("Valor Prazo"), QStringLiteral("PRECO_VEND2"), money, 0, 151, 24),
        semTitulo(QStringLiteral("MESES_GRNT"), 177, 13),
    };
    QuebrasProduto(d, c.quebra, c.novaPagina, QStringLiteral("GRUPO"), QStringLiteral("FORNECEDOR"));
    return d;
}

DefinicaoRelatorio DefinicaoPosEstqMin(const CriteriosProduto& c) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Posição do Estoque");
    d.sql = kSqlFaixas + sqlOrdem(c.quebra, c.ordem);
    criterios(d, c);
    d.totalGeral = false;
    d.colunas = {
        Coluna(QStringLiteral("Código"), QStringLiteral("CODIGO"), {}, 0, 0, 22),
        Coluna(QStringLiteral("Nome"), QStringLiteral("NOME"), {}, 0, 23, 62),
        Coluna(QStringLiteral("P. Custo"), QStringLiteral("PRECO_CUST"), QStringLiteral("##,###,##0.00"), 0,
               86, 24),
        Coluna(QStringLiteral("Estoque Atual"), QStringLiteral("SALDO_ATU"), QStringLiteral("##,###,##0.000"),
               0, 111, 26),
        Coluna(QStringLiteral("Unid."), QStringLiteral("UNIDADE"), {}, 0, 139, 10),
        Coluna(QStringLiteral("P. Venda"), QStringLiteral("PRECO_VEND"), QStringLiteral("##,###,##0.00"), 0,
               150, 24),
        semTitulo(QStringLiteral("MESES_GRNT"), 177, 13),
    };
    QuebrasProduto(d, c.quebra, c.novaPagina, QStringLiteral("GRUPO"), QStringLiteral("FORNECEDOR"));
    return d;
}

DefinicaoRelatorio DefinicaoInventario(const CriteriosProduto& c) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Relatório do Inventário");
    d.sql = QStringLiteral("SELECT * FROM ACADPROD ORDER BY ") +
            (c.ordem == 1 ? QStringLiteral("nome") : QStringLiteral("codigo"));
    criterios(d, c);
    d.parametros.clear(); // every product: the ranges only show in the selection box
    d.rotuloGeralGrafico = QStringLiteral("Total Geral") + QString(116, QLatin1Char('.'));
    ColunaRelatorio valor =
        Coluna(QStringLiteral("Valor Total"), {}, QStringLiteral("###,###,##0.00"), 0, 150, 26, true);
    valor.expressao = QStringLiteral("SALDO_ATU*PRECO_CUST");
    d.colunas = {
        Coluna(QStringLiteral("Código"), QStringLiteral("CODIGO"), {}, 0, 0, 22),
        Coluna(QStringLiteral("Nome"), QStringLiteral("NOME"), {}, 0, 23, 55),
        Coluna(QStringLiteral("Custo Médio"), QStringLiteral("PRECO_CUST"), QStringLiteral("##,###,##0.0000"),
               0, 79, 24),
        Coluna(QStringLiteral("Estoque Atual"), QStringLiteral("SALDO_ATU"), QStringLiteral("##,###,##0.000"),
               0, 104, 26),
        Coluna(QStringLiteral("Unid."), QStringLiteral("UNIDADE"), {}, 0, 138, 10),
        valor,
        semTitulo(QStringLiteral("MESES_GRNT"), 178, 12),
    };
    return d;
}

// ---- screen

TSelR_produtos::TSelR_produtos(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Cadastro de Produtos"), EstiloFaixa::Cadastro) {
    setObjectName(QStringLiteral("TSelR_produtos"));
    SetPeriodo(false);
    SetFaixa(QString());
    QVBoxLayout* layout = Layout();
    int pos = 0;
    FaixasProduto(pos, Edit_grupoI, Edit_GrupoF, Edit_FornI, Edit_FornF, ComboBox2);

    CheckBox1 = new QCheckBox(QStringLiteral("Nova Página"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Nova Página na Quebra por Grupo ?"));
    CheckBox2 = new QCheckBox(QStringLiteral("Quebra por Grupo"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    QFont negrito = CheckBox2->font();
    negrito.setBold(true);
    CheckBox2->setFont(negrito);
    Saldo = new QCheckBox(QStringLiteral("Com Saldo Zerado"), this);
    Saldo->setObjectName(QStringLiteral("Saldo"));
    InsereLinha(pos, {CheckBox1, CheckBox2, Saldo});

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    InsereLinha(pos, {new QLabel(QStringLiteral("Nome Prod."), this), Edit1});
    Edit1->setMinimumWidth(260);

    RadioGroup1->setTitle(QStringLiteral("Relatórios"));
    RadioGroup1->SetItems({QStringLiteral("Lista de Preços"), QStringLiteral("Posição do Estoque"),
                           QStringLiteral("Estoque Mínimo"), QStringLiteral("Inventário"),
                           QStringLiteral("Listagem de Produtos"), QStringLiteral("Por Nome do Produto")},
                          2);
    RadioGroup1->SetItemIndex(0);

    RadioGroup3 = new TRadioGroup(QStringLiteral("Preço"), this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->SetItems({QStringLiteral("C"), QStringLiteral("V")}, 2);
    RadioGroup3->SetItemIndex(0);
    RadioGroup3->setEnabled(false);
    Data = new vcl::TMaskEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    Data->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    Pagina = new QLineEdit(QStringLiteral("1"), this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    Pagina->setFixedWidth(60);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QHBoxLayout(Panel1);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(new QLabel(QStringLiteral("Data:"), Panel1));
    painel->addWidget(Data);
    painel->addWidget(new QLabel(QStringLiteral("Página:"), Panel1));
    painel->addWidget(Pagina);
    painel->addStretch();
    Panel1->hide();
    const int depoisDoRadio = layout->indexOf(RadioGroup1) + 1;
    layout->insertWidget(depoisDoRadio, RadioGroup3);
    layout->insertWidget(depoisDoRadio + 1, Panel1);

    tbl_produtos = new bde::Table(this);
    tbl_produtos->setObjectName(QStringLiteral("tbl_produtos"));
    tbl_produtos->SetTableName(QStringLiteral("ACADPROD.DB"));
    tbl_grupos = new bde::Table(this);
    tbl_grupos->SetTableName(QStringLiteral("ACADGPRD.DB"));
    tbl_trib = new bde::Table(this);
    tbl_trib->SetTableName(QStringLiteral("APRDTRIB.DB"));

    for (auto [i, f] : {std::pair{Edit_grupoI, Edit_GrupoF}, std::pair{Edit_FornI, Edit_FornF}}) {
        LigaFaixa(i, f);
        for (QLineEdit* e : {i, f})
            OnEnter(e, [e] { e->selectAll(); });
    }
    connect(RadioGroup1, &TRadioGroup::clicked, this, [this] { mostraInventario(); });
}

TSelR_produtos::~TSelR_produtos() = default;

void TSelR_produtos::mostraInventario() {
    const bool inventario = RadioGroup1->ItemIndex() == 3;
    Panel1->setVisible(inventario);
    RadioGroup3->setEnabled(inventario);
    if (inventario) Data->SetText(rtl::DateToStr(win::Clock::today()));
}

void TSelR_produtos::FormActivate() {
    TSelR_Base::FormActivate();
    GroupBox1->hide(); // no currency box on this screen
    if (tbl_trib->Active()) tbl_trib->Refresh();
    vcl::SetStatusText(StatusBar1, QString());
}

CriteriosProduto TSelR_produtos::Criterios() const {
    CriteriosProduto c;
    c.grupoI = Edit_grupoI->text();
    c.grupoF = Edit_GrupoF->text();
    c.fornI = Edit_FornI->text();
    c.fornF = Edit_FornF->text();
    c.ordem = std::max(0, ComboBox1->currentIndex());
    c.textoOrdem = ComboBox1->currentText();
    c.quebra = std::max(0, ComboBox2->currentIndex());
    c.novaPagina = CheckBox1->isChecked();
    return c;
}

DefinicaoRelatorio TSelR_produtos::Definicao(int tipo, int) const {
    switch (tipo) {
    case 1:
        return DefinicaoPosEstqMin(Criterios());
    case 3:
        return DefinicaoInventario(Criterios());
    default:
        return DefinicaoPrecoProd(Criterios());
    }
}

void TSelR_produtos::Gera() {
    if (PrintFast1) PrintFast1->SetFirstPage(1);
    const int tipo = std::max(0, RadioGroup1->ItemIndex());
    if (RadioGroup2->ItemIndex() == 1) {
        std::unique_ptr<TRel_Base> rel;
        if (tipo == 0) rel = std::make_unique<TRel_PrecoProd>(this, Criterios());
        if (tipo == 1) rel = std::make_unique<TRel_PosEstq_Min>(this, Criterios());
        if (tipo == 3) rel = std::make_unique<TRel_Inventario>(this, Criterios());
        if (rel) rel->Executa(); // the other kinds have no band report
        return;
    }
    if (tipo == 5) {
        RelReferencia();
        return;
    }
    if (tipo == 3) {
        // A date or page that is not one stops the run before anything prints.
        if (!core::ValidaData(Data->Text())) {
            Aviso(QStringLiteral("Data Inválida"));
            Data->setFocus();
            return;
        }
        if (!core::ValidaInteiro(Pagina->text().trimmed())) {
            Aviso(QStringLiteral("Página Inicial deve ser Numérica"));
            Pagina->setFocus();
            return;
        }
    }
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    abreProdutos(tipo);
    switch (tipo) {
    case 0:
        CheckBox2->isChecked() ? RelListaPreco1() : RelListaPreco();
        break;
    case 1:
        RelPosEstoque();
        break;
    case 2:
        RelMinimo();
        break;
    case 3:
        RelInventario();
        break;
    default:
        RelListagem();
        break;
    }
}

void TSelR_produtos::abreProdutos(int tipo) {
    // The register is walked in its index order, never read whole. Where the order starts with the
    // ranged fields the ranges are a filter of bound values; in code or name order (minimum stock,
    // inventory) a filter on other fields would make the database sort the register for every window,
    // so the ranges are checked on each row as it is read.
    const CriteriosProduto c = Criterios();
    m_faixas = c;
    QString filtro;
    QString ordem = c.ordem == 1 ? QStringLiteral("NOME") : QStringLiteral("CODIGO");
    if (tipo != 2 && tipo != 3) {
        filtro = faixa("GRUPO", c.grupoI, c.grupoF) + QStringLiteral(" AND ") +
                 faixa("FORNECEDOR", c.fornI, c.fornF) + QStringLiteral(" AND MESES_GRNT<>'I'");
        ordem = OrdemProdutos(c.quebra, c.ordem);
    }
    tbl_produtos->Close();
    tbl_produtos->CancelRange();
    tbl_produtos->SetIndexFieldNames(ordem);
    tbl_produtos->SetFilter(filtro);
    tbl_produtos->SetFiltered(!filtro.isEmpty());
    tbl_produtos->Open();
    m_camposPreco.reset();
}

bool TSelR_produtos::naFaixa(bool comGrupo) const {
    // As the SQL compares: a blank code is in no range.
    const auto dentro = [this](const char* nome, const QString& de, const QString& ate) {
        const QString v = campo(*tbl_produtos, nome);
        return !v.isEmpty() && v >= de.left(6) && v <= ate.left(6);
    };
    return dentro("FORNECEDOR", m_faixas.fornI, m_faixas.fornF) &&
           (!comGrupo || dentro("GRUPO", m_faixas.grupoI, m_faixas.grupoF));
}

int TSelR_produtos::linhasPorPagina() {
    if (!Table1->Active()) Table1->Open();
    bde::Field* f = Table1->IsEmpty() ? nullptr : Table1->FindField(QStringLiteral("QLinhas"));
    return f && !f->IsNull() ? int(std::lround(f->AsFloat())) : 60;
}

bool TSelR_produtos::iniciaTexto(const QString& titulo, const QString& colunas, int largura) {
    CabecalhoTexto cab;
    if (!wwtbl_parametros->Active()) wwtbl_parametros->Open();
    if (!wwtbl_parametros->IsEmpty())
        cab.Title1 = wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    cab.Title2 = titulo;
    cab.ColHeader1 = colunas;
    if (largura == 0) {
        if (!Table1->Active()) Table1->Open();
        bde::Field* f = Table1->IsEmpty() ? nullptr : Table1->FindField(QStringLiteral("TLargura"));
        largura = f && !f->IsNull() ? int(std::lround(f->AsFloat())) : 132;
    }
    PrintFast1->SetHeaderData(cab);
    PrintFast1->SetPageWidth(largura);
    PrintFast1->SetQtLines(linhasPorPagina());
    PrintFast1->SetPreview(true);
    PrintFast1->SetPageHeader(true);
    PrintFast1->ConfImpr();
    if (!PrintFast1->Inicia()) {
        vcl::SetStatusText(StatusBar1, QString());
        return false;
    }
    PrintFast1->ImprimeCodigo(CodigoTexto::Comprimido);
    return true;
}

void TSelR_produtos::terminaTexto() {
    PrintFast1->ImprimeCodigo(CodigoTexto::FimComprimido);
    PrintFast1->SaltaPagina();
    PrintFast1->Finaliza();
    vcl::SetStatusText(StatusBar1, QString());
    vcl::ProcessMessages();
}

void TSelR_produtos::listaPorGrupo(const std::function<void()>& linhaProduto, bool familias) {
    ImpressoraTexto& pf = *PrintFast1;
    const int qtLinhas = linhasPorPagina();
    if (!tbl_grupos->Active()) tbl_grupos->Open();
    // The page header takes 8 lines; a line that reaches the page's length ends the page.
    int cont = 8;
    auto conta = [&] {
        if (++cont >= qtLinhas) cont = 8;
    };
    bool primeiro = true;
    QString grupo;
    bde::Table& t = *tbl_produtos;
    bde::Field& campoGrupo = t.FieldByName(QStringLiteral("GRUPO"));
    for (t.First(); !t.Eof(); t.Next()) {
        const QString g = campoGrupo.AsString();
        if (primeiro || g != grupo) {
            if (!primeiro && cont != 8) {
                if (familias) {
                    if (g.mid(2, 2) != grupo.mid(2, 2)) {
                        pf.SaltaPagina();
                        cont = 8;
                    }
                } else if (CheckBox1->isChecked()) {
                    while (cont != 8) {
                        pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
                        conta();
                    }
                }
            }
            primeiro = false;
            grupo = g;
            // One search for both: a group missing from the register gives neither.
            const QVariantList achado =
                tbl_grupos->Lookup(QStringLiteral("CODIGO"), {g}, QStringLiteral("CODIGO;DESCRICAO"))
                    .toList();
            const QString descricao = achado.size() == 2 ? achado[1].toString() : QString();
            const QString codigo = !GrupoDoCadastro     ? g
                                   : achado.size() == 2 ? achado[0].toString()
                                                        : QString();
            pf.Imprime(CodigoTexto::Negrito,
                       QStringLiteral("Grupo.: ") + codigo + QStringLiteral(" - ") + descricao, 0, true);
            pf.ImprimeCodigo(CodigoTexto::FimNegrito);
            conta();
        }
        linhaProduto();
        conta();
    }
}

void TSelR_produtos::linhaPreco() {
    bde::Table& t = *tbl_produtos;
    if (!m_camposPreco) {
        auto f = [&t](const char* nome) { return &t.FieldByName(QLatin1String(nome)); };
        m_camposPreco = CamposPreco{f("CODIGO"),     f("NOME"),        f("REFERENCIA"), f("UNIDADE"),
                                    f("PRECO_VEND"), f("PRECO_VEND2"), f("SALDO_ATU"),  f("SALDO_ATU3"), {}};
    }
    CamposPreco& c = *m_camposPreco;
    LinhaTexto& linha = c.linha;
    linha.Texto(c.codigo->AsString(), 5).Texto(QStringView(c.nome->AsString()).left(38), 20);
    linha.Texto(c.referencia->AsString(), 60).Texto(c.unidade->AsString(), 85);
    linha.Numero(kMascaraValor, c.vista->AsFloat(), 90).Numero(kMascaraValor, c.prazo->AsFloat(), 100);
    const double saldo = SoSaldoAtual ? c.saldo->AsFloat() : c.saldo->AsFloat() + c.saldo3->AsFloat();
    linha.Numero(kMascaraEstoque, saldo, 112).Envia(*PrintFast1);
}

void TSelR_produtos::RelListaPreco() {
    if (!iniciaTexto(QStringLiteral("Rel. Lista de Preços"), kPrecoColunas, 0)) return;
    listaPorGrupo([this] { linhaPreco(); }, false);
    terminaTexto();
}

void TSelR_produtos::RelListaPreco1() {
    // The whole run in the memory mode, whose counter advances before the first header: pages from 1.
    PrintFast1->SetModoMemoria(true);
    PrintFast1->SetFirstPage(0);
    if (!iniciaTexto(QStringLiteral("Rel. Lista de Preços"), kPrecoColunas, 0)) return;
    listaPorGrupo([this] { linhaPreco(); }, true);
    terminaTexto();
}

void TSelR_produtos::RelPosEstoque() {
    if (!iniciaTexto(QStringLiteral("Rel. Posição do Estoque"),
                     QStringLiteral("Codigo,5;Produto,20;Unidade,60;Preço Custo,70;Preço Venda,85;Estoque "
                                    "Atual,100"),
                     0))
        return;
    ImpressoraTexto& pf = *PrintFast1;
    bde::Table& t = *tbl_produtos;
    listaPorGrupo(
        [&] {
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "CODIGO"), 5, false);
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "NOME").left(38), 20, false);
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "UNIDADE"), 60, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, numero(t, "PRECO_CUST")), 71, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, numero(t, "PRECO_VEND")), 86, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraQuantidade, estoque(t)), 102, true);
        },
        false);
    terminaTexto();
}

void TSelR_produtos::RelMinimo() {
    if (!iniciaTexto(QStringLiteral("Relação de Produtos/Estoque Mínimo"),
                     QStringLiteral("Codigo,5;Produto,20;Unid,80;Saldo Atual,91;Est.Minimo,112"), 0))
        return;
    ImpressoraTexto& pf = *PrintFast1;
    bde::Table& t = *tbl_produtos;
    for (t.First(); !t.Eof(); t.Next()) {
        if (!naFaixa(true)) continue;
        const double saldo = estoque(t), minimo = numero(t, "EST_MINIMO");
        // Compared as counts of ten-thousandths: a stock equal to its minimum is listed.
        if (DezMilesimos(saldo) > DezMilesimos(minimo)) continue;
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "CODIGO"), 5, false);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "NOME").left(38), 20, false);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "REFERENCIA"), 60, false);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "UNIDADE"), 80, false);
        pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, saldo), 92, false);
        pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, minimo), 112, true);
    }
    terminaTexto();
}

bool TSelR_produtos::primeiraTributacao(bool emOrdem) {
    if (!tbl_trib->Active()) {
        tbl_trib->SetIndexFieldNames(QStringLiteral("COD_PROD;UF"));
        tbl_trib->Open();
    }
    const QString codigo = campo(*tbl_produtos, "CODIGO");
    if (!emOrdem) return tbl_trib->FindKey({codigo});
    // Products walked in code order: the tax rows are walked alongside in the same order, one pass over
    // both, instead of a search per product.
    while (!tbl_trib->Eof() && campo(*tbl_trib, "COD_PROD") < codigo)
        tbl_trib->Next();
    return !tbl_trib->Eof() && campo(*tbl_trib, "COD_PROD") == codigo;
}

void TSelR_produtos::RelListagem() {
    if (!iniciaTexto(
            QStringLiteral("Relação de Produtos"),
            QStringLiteral("Codigo,5;Produto,20;Unid,75;Prc Custo,80;Prc Venda,90;ICMS,100;Situacao,105"), 0))
        return;
    ImpressoraTexto& pf = *PrintFast1;
    bde::Table& t = *tbl_produtos;
    listaPorGrupo(
        [&] {
            const bool trib = primeiraTributacao(false);
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "CODIGO"), 5, false);
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "NOME").left(38), 20, false);
            pf.Imprime(CodigoTexto::Nenhum, campo(t, "UNIDADE"), 74, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, numero(t, "PRECO_CUST")), 79, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, numero(t, "PRECO_VEND")), 89, false);
            pf.Imprime(CodigoTexto::Nenhum,
                       FormataNumero(QStringLiteral("##0"), trib ? numero(*tbl_trib, "PERC_ICM") : 0), 101,
                       false);
            pf.Imprime(CodigoTexto::Nenhum, trib ? campo(*tbl_trib, "TRIBUTO") : QString(), 105, true);
        },
        false);
    terminaTexto();
}

void TSelR_produtos::RelInventario() {
    const bool venda = RadioGroup3->ItemIndex() == 1;
    PrintFast1->SetDataRelatorio(rtl::StrToDate(Data->Text()));
    PrintFast1->SetFirstPage(Pagina->text().trimmed().toInt());
    if (!iniciaTexto(venda ? QStringLiteral("Relatório do Inventário p/ Preço de Venda")
                           : QStringLiteral("Relatório do Inventário p/ Preço de Custo"),
                     QStringLiteral("Codigo,0;Descrição,20;ST,72;Unid.,76;Saldo Atual,83;") +
                         (venda ? QStringLiteral("Preço Venda,98") : QStringLiteral("Preço Custo,98")) +
                         QStringLiteral(";Valor Total,115"),
                     126))
        return;
    ImpressoraTexto& pf = *PrintFast1;
    bde::Table& t = *tbl_produtos;
    const QString mascara3 = QStringLiteral("###,##0.000");
    qint64 total = 0;
    const bool emOrdem = ComboBox1->currentIndex() != 1;
    if (emOrdem) {
        primeiraTributacao(false); // opens the tax rows
        tbl_trib->First();
    }
    for (t.First(); !t.Eof(); t.Next()) {
        if (!naFaixa(false)) continue;
        const double saldo = estoque(t);
        if (!Saldo->isChecked() && DezMilesimos(saldo) == 0) continue;
        const double preco = numero(t, venda ? "PRECO_VEND" : "PRECO_CUST");
        const qint64 valor = DezMilesimos(saldo * preco);
        total += valor;
        const bool trib = primeiraTributacao(emOrdem);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "CODIGO"), 0, false);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "NOME").left(50), 20, false);
        pf.Imprime(CodigoTexto::Nenhum, trib ? campo(*tbl_trib, "COD_STRIB") : QString(), 72, false);
        pf.Imprime(CodigoTexto::Nenhum, campo(t, "UNIDADE"), 76, false);
        pf.Imprime(CodigoTexto::Nenhum, FormataNumero(mascara3, saldo), 83, false);
        pf.Imprime(CodigoTexto::Nenhum, FormataNumero(mascara3, preco), 98, false);
        pf.Imprime(CodigoTexto::Nenhum, FormataNumero(kMascaraValor, double(valor) * 0.0001), 116, true);
    }
    pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
    pf.Imprime(CodigoTexto::Nenhum, QStringLiteral("TOTAL GERAL") + QString(79, QLatin1Char('.')), 0, false);
    pf.Imprime(CodigoTexto::Nenhum, FormataNumero(QStringLiteral("###,###,##0.00"), double(total) * 0.0001),
               112, true);
    terminaTexto();
}

void TSelR_produtos::RelReferencia() {
    // Every product whose name starts with the text, in name order: a key range, never a pattern.
    bde::Table& t = *tbl_produtos;
    t.Close();
    t.SetFiltered(false);
    t.SetFilter(QString());
    t.SetIndexFieldNames(QStringLiteral("NOME"));
    t.Open();
    m_camposPreco.reset();
    const QString prefixo = Edit1->text();
    if (!prefixo.isEmpty()) t.SetRange({prefixo}, {prefixo + QChar(0xFF)});
    if (iniciaTexto(QStringLiteral("Rel. Produtos por Referência"), kPrecoColunas, 0)) {
        listaPorGrupo([this] { linhaPreco(); }, false);
        terminaTexto();
    }
    t.CancelRange();
    t.SetIndexFieldNames(QStringLiteral("CODIGO"));
}

} // namespace reports
