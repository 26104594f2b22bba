/*
 * Supplies the pieces that several reports build on: a cached register lookup, a writer that
 * frames and fills a text report, item totals, and helpers that add columns, groups and hooks to
 * graphic reports. Text reports call SaidaTexto::Inicia, write columns from left to right with the
 * last one ending the line, and finish with Fecha. Amounts are summed as whole ten-thousandths and
 * turned back into decimals only when printed, so totals do not collect floating-point drift. The
 * graphic helpers store closures that run later, while the report prints, and keep their lookups
 * alive by shared ownership.
 */
#include "RelVendas.h"

#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QLineEdit>

#include <utility>

namespace reports {

// Each reader has a table object of its own, so its searches do not move the cursor of another
// table object open on the same register.
LeitorCadastro::LeitorCadastro(const QString& tabela, const QString& resultado, const QString& chave)
    : m_tabela(std::make_unique<bde::Table>()), m_resultado(resultado), m_chave(chave) {
    core::openSharedTable(*m_tabela, tabela);
}

LeitorCadastro::~LeitorCadastro() = default;

// Misses are remembered as well as hits: a code not found is stored as nullopt and is not searched
// again. An empty code gives nullopt without a search. Since nothing is refreshed, a reader shows
// the register as it was when each code was first asked for.
std::optional<QString> LeitorCadastro::Le(const QString& codigo) {
    auto it = m_lidos.constFind(codigo);
    if (it != m_lidos.constEnd()) return *it;
    std::optional<QString> valor;
    if (!codigo.isEmpty() && m_tabela->Locate(m_chave, {codigo}))
        valor = m_tabela->FieldByName(m_resultado).AsString();
    m_lidos.insert(codigo, valor);
    return valor;
}

namespace {
// The default covers an empty table, a field that does not exist and a null value. A stored 0 is a
// real value and is returned as 0.
int inteiroDe(bde::Table* t, const QString& campo, int padrao) {
    if (!t->Active()) t->Open();
    if (t->IsEmpty()) return padrao;
    bde::Field* f = t->FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : padrao;
}
} // namespace

SaidaTexto::SaidaTexto(TSelR_Base& tela)
    : SaidaTexto(tela.PrintFast1.get(), tela.wwtbl_parametros, tela.Table1) {}

// The three pointers are borrowed, not owned, so the screen that holds them must outlive this
// object.
SaidaTexto::SaidaTexto(ImpressoraTexto* impressora, bde::Table* parametros, bde::Table* ajuste)
    : m_pf(impressora), m_parametros(parametros), m_ajuste(ajuste) {}

bool SaidaTexto::Inicia(CabecalhoTexto cabecalho, int largura) {
    if (!Inicia(std::move(cabecalho), largura, CodigoTexto::Comprimido)) return false;
    // At 160 columns the second code follows the first one, already sent by the other overload;
    // 132 columns gets only Comprimido.
    if (largura == 160) m_pf->ImprimeCodigo(CodigoTexto::Comprimido20);
    return true;
}

// Everything about the page is set before the printer's own Inicia, and the condensed code is sent
// only after it succeeds. Without a printer, or when it cannot start, the result is false and the
// caller must not write or close.
bool SaidaTexto::Inicia(CabecalhoTexto cabecalho, int largura, CodigoTexto condensado) {
    if (!m_pf) return false;
    if (!m_parametros->Active()) m_parametros->Open();
    // With no row in the parameter table, the caller's own Title1 stays.
    if (!m_parametros->IsEmpty())
        cabecalho.Title1 = m_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    m_pf->SetHeaderData(cabecalho);
    // A width of 0 or less falls back to the TLargura setting, and to 132 when that is missing
    // too.
    m_pf->SetPageWidth(largura > 0 ? largura : inteiroDe(m_ajuste, QStringLiteral("TLargura"), 132));
    m_pf->SetQtLines(inteiroDe(m_ajuste, QStringLiteral("QLinhas"), 60));
    m_pf->SetPreview(true);
    m_pf->SetPageHeader(true);
    m_pf->ConfImpr();
    if (!m_pf->Inicia()) return false;
    if (condensado != CodigoTexto::Nenhum) m_pf->ImprimeCodigo(condensado);
    return true;
}

void SaidaTexto::Texto(const QString& texto, int coluna, bool fim) {
    m_pf->Imprime(CodigoTexto::Nenhum, texto, coluna, fim);
}

// The count is scaled back here: 1234500 becomes 123.45 before the mask is applied.
void SaidaTexto::Valor(const QString& mascara, qint64 dezMilesimos, int coluna, bool fim) {
    Texto(FormataNumero(mascara, double(dezMilesimos) * 0.0001), coluna, fim);
}

// The bold text ends its own line, and bold is switched off right after it so the next line prints
// normally.
void SaidaTexto::Negrito(const QString& texto) {
    m_pf->Imprime(CodigoTexto::Negrito, texto, 0, true);
    m_pf->ImprimeCodigo(CodigoTexto::FimNegrito);
}

void SaidaTexto::Codigo(CodigoTexto codigo) {
    m_pf->ImprimeCodigo(codigo);
}

void SaidaTexto::Regra(QChar caractere, int quantidade, int coluna) {
    Texto(RepeteCaractere(caractere, quantidade), coluna, true);
}

void SaidaTexto::Branca() {
    Texto(QString(), 0, true);
}

void SaidaTexto::SoCabecalho() {
    // An empty text that ends no line: the text printer puts its page header before it.
    Texto(QString(), 0);
}

void SaidaTexto::Fecha() {
    Fecha(CodigoTexto::FimComprimido);
}

// The code goes out before the page break, and Finaliza comes last because it closes the job that
// Inicia opened.
void SaidaTexto::Fecha(CodigoTexto fim) {
    m_pf->ImprimeCodigo(fim);
    m_pf->SaltaPagina();
    m_pf->Finaliza();
}

// The first figure is not passed in but added here, so it always agrees with the cash and term
// sums printed beside it.
void TotalVendedorComissao(SaidaTexto& s, qint64 vista, qint64 prazo, qint64 comissao) {
    s.Branca();
    s.Texto(QStringLiteral("Total do Vendedor...................."), 0);
    s.Valor(kMascaraValor, vista + prazo, 40);
    s.Valor(kMascaraValor, vista, 62);
    s.Valor(kMascaraValor, prazo, 72);
    s.Valor(kMascaraValor, comissao, 91, true);
    s.Branca();
    s.Regra(QLatin1Char('-'), 101, 0);
}

void TotalGeralComissao(SaidaTexto& s, qint64 vendas, qint64 comissao) {
    s.Branca();
    s.Texto(QStringLiteral("Total Geral......................."), 0);
    s.Valor(kMascaraValor, vendas, 40);
    s.Valor(kMascaraValor, comissao, 91, true);
    s.Branca();
}

void SomasItens::Soma(const SomasItens& o) {
    qtd += o.qtd, icms += o.icms, desc += o.desc, ipi += o.ipi, total += o.total;
}

// The members are references into the dataset's fields. They follow the current row as the cursor
// moves, and the dataset must stay alive and keep its fields while this object is in use.
CamposItem::CamposItem(bde::Table& q)
    : codProduto(q.FieldByName(QStringLiteral("COD_PRODUTO"))),
      quantidade(q.FieldByName(QStringLiteral("QUANTIDADE"))),
      unitario(q.FieldByName(QStringLiteral("VL_UNITARIO"))), icms(q.FieldByName(QStringLiteral("VL_ICMS"))),
      desconto(q.FieldByName(QStringLiteral("VL_DESC"))), ipi(q.FieldByName(QStringLiteral("VL_IPI"))),
      total(q.FieldByName(QStringLiteral("VL_TOTAL"))) {}

// Each figure is rounded to ten-thousandths by itself, before it is added to any total. The order
// of the values must match the order of the members in SomasItens.
SomasItens CamposItem::Linha() const {
    return {DezMilesimos(quantidade.AsFloat()), DezMilesimos(icms.AsFloat()),
            DezMilesimos(desconto.AsFloat()), DezMilesimos(ipi.AsFloat()), DezMilesimos(total.AsFloat())};
}

// Control break on the product code: the outer loop handles one product, the inner one its rows.
// Rows must arrive ordered by code, or a product would get several headers and partial totals.
// With no rows, only the closing rule and a grand total of zeros are printed.
void ItensPorProduto(SaidaTexto& s, bde::Table& q, const std::function<QString(bde::Table&)>& parte) {
    LeitorCadastro produto(QStringLiteral("ACADPROD"), QStringLiteral("NOME"));
    const CamposItem c(q);
    SomasItens grupo, geral;
    auto totais = [&](const QString& rotulo, const SomasItens& t) {
        s.Texto(rotulo, 10);
        s.Valor(kMascaraQuantidade, t.qtd, 60);
        s.Valor(kMascaraValor, t.icms, 81);
        s.Valor(kMascaraValor, t.desc, 90);
        s.Valor(kMascaraValor, t.ipi, 100);
        s.Valor(kMascaraValor, t.total, 110, true);
    };
    q.First();
    while (!q.Eof()) {
        const QString codigo = c.codProduto.AsString();
        const std::optional<QString> nome = produto.Le(codigo);
        // The register's code: an item of a product not registered shows none.
        s.Negrito(QStringLiteral("Produto.: ") + (nome ? codigo : QString()) + QStringLiteral(" - ") +
                  nome.value_or(QString()));
        // Next runs inside this loop, so the end is tested before the code is read again. The
        // outer loop must not advance as well, or the first row of the following product would be
        // skipped.
        for (; !q.Eof() && c.codProduto.AsString() == codigo; q.Next()) {
            grupo.Soma(c.Linha());
            s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).DisplayText(), 0);
            s.Texto(q.FieldByName(QStringLiteral("SER_NOTA")).DisplayText(), 10);
            s.Texto(q.FieldByName(QStringLiteral("DT_NOTA")).DisplayText(), 14);
            // Cut to 32 characters, the name fills columns 25 to 56 and stays clear of the
            // quantity at 60.
            s.Texto(parte(q).left(32), 25);
            s.Texto(FormataNumero(kMascaraQuantidade, c.quantidade.AsFloat()), 60);
            s.Texto(FormataNumero(kMascaraValor, c.unitario.AsFloat()), 70);
            s.Texto(FormataNumero(kMascaraValor, c.icms.AsFloat()), 80);
            s.Texto(FormataNumero(kMascaraValor, c.desconto.AsFloat()), 90);
            s.Texto(FormataNumero(kMascaraValor, c.ipi.AsFloat()), 100);
            s.Texto(FormataNumero(kMascaraValor, c.total.AsFloat()), 110, true);
        }
        // Starting at 58 with 63 characters, this rule ends at the same column as the
        // 121-character one that closes the report.
        s.Regra(QLatin1Char('='), 63, 58);
        totais(QStringLiteral("Total Produto................................"), grupo);
        s.Branca();
        geral.Soma(grupo);
        // Cleared after it has been added to the grand total, so the next product starts from
        // zero.
        grupo = {};
    }
    s.Regra(QLatin1Char('='), 121, 0);
    totais(QStringLiteral("Total Geral.................................."), geral);
}

void EscolheCodigo(QWidget* tela, bde::Table* tabela, const QString& caption, const QString& descricao,
                   const QString& tituloDescricao, int larguraDescricao, QLineEdit* edit) {
    if (!tabela) return;
    if (!tabela->Active()) tabela->Open();
    vcl::TwwLookupDialog dialogo;
    dialogo.SetCaption(caption);
    dialogo.SetLookupTable(tabela);
    dialogo.SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 13},
                        {descricao, tituloDescricao, larguraDescricao}});
    // A cancelled search leaves the edit and the focus as they were.
    if (!dialogo.Execute(tela)) return;
    // The code is read from the table itself, so this depends on the dialog leaving the cursor on
    // the chosen row.
    const QString codigo = tabela->FieldByName(QStringLiteral("CODIGO")).AsString();
    // A mask edit gets the code through its own SetText; any other line edit takes the plain
    // setText.
    if (auto* m = qobject_cast<vcl::TMaskEdit*>(edit))
        m->SetText(codigo);
    else
        edit->setText(codigo);
    edit->setFocus();
}

void ColunaCalculada(TRel_Base& rel, const QString& nome, const QString& titulo, double esquerda,
                     double largura, std::function<QString(bde::Table&)> texto) {
    report::TQRControl& cap =
        rel.Cabecalho->Label(QStringLiteral("Cap") + nome, titulo, esquerda, 0, largura);
    cap.Font = QFont(QStringLiteral("Arial"), 7, QFont::Bold);
    report::TQRControl& campo = rel.Datalhes->Label(nome, QString(), esquerda, 0, largura);
    campo.Font = QFont(QStringLiteral("Arial"), 8);
    // Chained after what the band already does before each row.
    auto antes = rel.Datalhes->BeforePrint;
    // The query pointer is taken now but read only when the band prints, so the text is worked out
    // from the row current at that moment.
    bde::Query* q = rel.Query;
    rel.Datalhes->BeforePrint = [antes, q, &campo, texto](report::TQRBand& banda, bool& imprime) {
        if (antes) antes(banda, imprime);
        campo.Caption = texto(*q);
    };
}

// The reader sits behind a shared_ptr because std::function needs a copyable closure and the
// reader, which owns its table, cannot be copied. All copies of the closure then share one table
// and one cache.
void ColunaNome(TRel_Base& rel, const QString& nome, const QString& titulo, double esquerda, double largura,
                const QString& tabela, const QString& campoCodigo) {
    auto leitor = std::make_shared<LeitorCadastro>(tabela, QStringLiteral("NOME"));
    ColunaCalculada(rel, nome, titulo, esquerda, largura, [leitor, campoCodigo](bde::Table& q) {
        return (*leitor)(q.FieldByName(campoCodigo).AsString());
    });
}

GrupoRelatorio GrupoComNome(const QString& campo, const QString& rotulo, const QString& tabela,
                            const QString& rotuloTotal) {
    // The label given to Grupo is empty because the closure below builds the whole header, such as
    // label + "000012" + two spaces + name.
    GrupoRelatorio g = Grupo(campo, {}, rotuloTotal);
    auto nome = std::make_shared<LeitorCadastro>(tabela, QStringLiteral("NOME"));
    g.cabecalho = [nome, campo, rotulo](bde::Table& q) {
        const QString codigo = q.FieldByName(campo).AsString();
        return rotulo + codigo + QStringLiteral("  ") + (*nome)(codigo);
    };
    return g;
}

// Fills in only what these listings have in common; the sql field stays empty for the caller to
// set. With xQuantidade at 100, the quantity spans 100 to 117 and the unit price 118 to 135, so
// the extra columns need positions that avoid both.
DefinicaoRelatorio ItensDeCompra(const QString& titulo, double xQuantidade,
                                 std::vector<ColunaRelatorio> outras, GrupoRelatorio grupo) {
    DefinicaoRelatorio d;
    d.titulo = titulo;
    d.filtroMoeda = false;
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 13),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 14, 7),
        Coluna(QStringLiteral("Data"), QStringLiteral("DT_NOTA"), {}, 0, 22, 16),
        Coluna(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), QStringLiteral("##,##0.000"), 0,
               xQuantidade, 17, true),
        Coluna(QStringLiteral("Vlr.Unitário"), QStringLiteral("VL_UNITARIO"), QStringLiteral("##,##0.00"), 0,
               xQuantidade + 18, 17),
    };
    for (ColunaRelatorio& c : outras)
        d.colunas.push_back(std::move(c));
    d.grupos = {std::move(grupo)};
    return d;
}

QString TextoPeriodo(const TSelR_Base& tela) {
    return QStringLiteral("Período: ") + tela.Data1() + QStringLiteral(" a ") + tela.Data2();
}

// Wraps the hook already on the report, which runs first so that the captions it may set are the
// ones changed. Only the part before the colon is raised: "Moeda: Real" becomes "MOEDA: Real". A
// caption without a colon, or starting with one, is left alone.
void MoedaEmMaiusculas(TRel_Base& rel) {
    auto antes = rel.QuickRep1->BeforePrint;
    rel.QuickRep1->BeforePrint = [antes, &rel](report::TQuickRep& r, bool& imprime) {
        if (antes) antes(r, imprime);
        for (int i : {3, 4}) {
            QString& texto = rel.Sel(i)->Caption;
            const int dois = int(texto.indexOf(QLatin1Char(':')));
            if (dois > 0) texto = texto.left(dois).toUpper() + texto.mid(dois);
        }
    };
}

} // namespace reports
