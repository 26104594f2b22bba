#pragma once
// The layout printer: a nota, a bloqueto or a duplicata printed on its pre-printed form as its layout
// places it (a NOTACAPA.DB header, NOTAITEM.DB field rows). Positions are printer dots at one fixed
// resolution, so a layout prints alike on every machine; each form is laid out into a page model in
// millimetres, which the page printer prints, a PDF file keeps, and tests read.
#include "platform/report/PageModel.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPrinter;

namespace bde {
class Table;
}

namespace notas {

// The dots of a layout: 120 across and 144 down to the inch, the resolution at which the default
// layouts place their fields across the forms.
constexpr double PontosPorPolegadaX = 120;
constexpr double PontosPorPolegadaY = 144;

// The printers' condensed "Draft 17cpi" font, which the nota layouts print in, and the font that measures
// the services text on the sale screen: one fixed font (DejaVu Sans Mono), so widths are alike everywhere.
QFont FonteDraft(double pontos);

// The services text as the sale screen's memo shows it that many pixels wide (in that font at 8 points):
// its paragraphs wrapped at blanks, a word wider than the memo cut at its edge.
QStringList LinhasDoMemo(const QString& texto, double larguraPixels);

// One field row of a layout (NOTAITEM.DB), numbers as whole numbers.
struct LinhaLayout {
    QString chave, descricao, tabela, campo, tpcampo, fonte, imprimir;
    double tamanho = 0, linha = 0, coluna = 0, tmfonte = 0;
};

// A layout's header (NOTACAPA.DB), the fields the printer goes by.
struct CapaLayout {
    QString tipo, nome, descricao, datrsCob;
    int qtdeFat = 0, qtdeFatL = 0, largForm = 0, compForm = 0, qtLinServ = 0, larguServ = 0;
    int dlinhExt = 0, dlargExt = 0;
};

// Where a form's values come from: each source's row, positioned on the form's document.
class FontesLayout {
public:
    virtual ~FontesLayout();
    // The row a source names ("VENDAS", "CLIENTE", "PRODUTO"...); nullptr when the document has none, and
    // the rows on it print nothing.
    virtual bde::Table* Fonte(const QString& tabela) = 0;
    // The nota's items and receivables, walked from the first by the item and fatura rows.
    virtual bde::Table* Itens() { return nullptr; }
    virtual bde::Table* Receber() { return nullptr; }
    // Runs on each item of an item run, so that the product, its tax row and its serial follow it.
    virtual void NoItem() {}
};

// The sources of one nota, by its CONTROLE, in tables of their own: the header, its CFOP, its customer (or
// supplier), carrier, observation, seller, the parameters, the items with their product, tax row and
// first serial, and the receivables. A row that is not found prints nothing, never another one's data.
class FontesNota : public FontesLayout {
public:
    // The items in that order of VENDITEM.DB (the edition screens list them by product).
    explicit FontesNota(int controle, const QString& ordemDosItens = QStringLiteral("CONTROLE;SEQ_PRODUTO"));
    ~FontesNota() override;
    bde::Table* Fonte(const QString& tabela) override;
    bde::Table* Itens() override;
    bde::Table* Receber() override;
    void NoItem() override;
    bool Encontrada() const; // the nota exists
    int Controle() const;

private:
    struct Tabelas;
    std::unique_ptr<Tabelas> d_;
};

// The sources of one receivable (a bloqueto or a duplicata): the receivable, its customer by
// COD_CLIENTE and its nota by NRO_NOTA and SER_NOTA; every other source reads the nota.
class FontesTitulo : public FontesLayout {
public:
    // The receivable is the current row of `receber`.
    explicit FontesTitulo(bde::Table& receber);
    ~FontesTitulo() override;
    bde::Table* Fonte(const QString& tabela) override;

private:
    struct Tabelas;
    std::unique_ptr<Tabelas> d_;
};

// The rules of the readers: a nota's, or a bloqueto's and a duplicata's (a receivable per form).
enum class ModoLayout { Nota, Titulo };

// A text a reader places on the form by rules of its own, in dots, in the fixed font at `tmfonte` points;
// `chave` names it among the printed items.
struct TextoAvulso {
    QString chave, texto;
    double linha = 0, coluna = 0, tmfonte = 8;
};

// The height of the fixed font at that size, in dots: a printed line is this plus 5.
double AlturaFonte(double pontos);

struct OpcoesLayout {
    ModoLayout modo = ModoLayout::Nota;
    // Forms of receivables: a text equal to the receivable's DOCUMENTO prints the next document number,
    // which this gives (PARAMETR.DB PROX_S1 taken at once by default); with `documentoComoEsta` (the
    // edition "Cupom Quilta") it prints the document itself.
    std::function<QString()> proximoDocumento;
    bool documentoComoEsta = false;
    QDate hoje; // invalid: the program's today

    // Rules of the nota readers that add their own:
    // a text field cut to TAMANHO goes on with its next TAMANHO characters that many dots lower (the load
    // notas' OBSERV3 at 20, the Kord notas' OBSERV2 at 15);
    struct SegundaLinha {
        QString campo;
        double abaixo = 0;
    };
    std::optional<SegundaLinha> segundaLinha;
    // a fatura's VALOR prints "VALOR: R$ " and the amount from the fatura's place (edition "Trebuco");
    bool valorFaturaComRotulo = false;
    // texts of the reader's own, laid out before the layout's rows or after them, told the font size they
    // print in (8 before the rows, the last printed row's after them);
    std::function<std::vector<TextoAvulso>(FontesLayout&, double tmfonte)> avulsos;
    bool avulsosAntes = false;
    // an item run whose first item has no product prints nothing (otherwise it starts from the last item);
    bool corridaVaziaSemProduto = false;
    // item rows whose CHAVE begins with "4" list the items this filter of VENDITEM.DB keeps, and the other
    // item rows those of `filtroOutrosItens`; after any run the items keep the second filter, so what walks
    // them after the rows (the additional data) leaves the first block out;
    QString filtroItensBloco4, filtroOutrosItens;
    // a "9SERIE" row of a TABELA other than "ITEMS" also prints once as a single value before its run;
    bool serieAntesDaCorrida = false;
    // the value a single-value row prints for a field, where the reader gives one: the stored row is never
    // touched for a print;
    std::function<std::optional<QVariant>(const QString& tabela, const QString& campo)> valorDoCampo;
    // told after each layout row with the rows walked and their number.
    std::function<void(int feitas, int total)> progresso;
};

// A failure that stops a form before anything of it prints, with the text for the user.
class ErroLayout : public std::runtime_error {
public:
    explicit ErroLayout(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class ImpressoraLayout {
public:
    explicit ImpressoraLayout(OpcoesLayout opcoes = {});
    ~ImpressoraLayout();
    ImpressoraLayout(const ImpressoraLayout&) = delete;
    ImpressoraLayout& operator=(const ImpressoraLayout&) = delete;

    // Reads the layout of that name; false, with a message naming it, when there is none.
    bool Abre(const QString& nome, QString* erro);
    const CapaLayout& Capa() const;
    const std::vector<LinhaLayout>& Linhas() const;

    // Lays one form out on a page of its own. A field its source lacks raises the engine's error and a
    // refused amount ErroLayout; either way nothing of this form is kept.
    void Imprime(FontesLayout& fontes);
    const report::PageModel& Paginas() const;

    // The job's paper: the layout's width by its length, portrait, on this job alone; the printer's own
    // setting is never changed, so nothing is written back after the job. With no printer nothing changes
    // (false).
    bool AltConfI(QPrinter& printer) const;
    // The pages to the workstation's page printer; false with the message.
    bool Envia(QString* erro) const;
    bool SalvaPdf(const QString& caminho) const;

private:
    struct Estado;
    std::unique_ptr<Estado> d_;
};

// The nota layout of a series: PATHNTCONS for the parameters' SERIE1, PATHNTA1 for any other.
QString LayoutDaNota(const QString& serie);
// Lays the nota out with the layout of its series and sends it to the page printer; false with the message
// (no such nota, no such layout, a field its source lacks, the printer's failure), and then nothing prints.
bool ImprimeComLayout(ImpressoraLayout& impressora, FontesNota& fontes, QString* erro);
// Prints the nota of that CONTROLE with its series' layout on the page printer; false with the message
// (no such nota, no such layout, a field its source lacks), and then nothing prints.
bool ImprimeNota(int controle, QString* erro);

// The additional tax data of a nota print: at the place of the layout row "9z4" a note for each reduced
// base, at "9z1" the exempt (I), deferred (D) and substituted (S) totals, at "9z2" and "9z3" the bases and
// tax at 7 and 12 %, 17 and 25 %. The prints differ in what goes into each total:
struct RegrasDadosAdic {
    // "ICMs Red.Base Calculo em " and the rate, once for each of the first five rates met;
    bool notasDeReducao = true;
    // a reduced line's untaxed part (VL_TOTAL - BASE_ICMS) counted in I;
    bool reducaoIsenta = false;
    // the COD_SITTRIB of an exempt, a deferred and a substituted item;
    QString situacaoIsenta, situacaoDiferida, situacaoSubstituida;
    // the exempt and substituted codes counted only for a product that has a tax row;
    bool situacaoComTributo = false;
    // the product's first tax row (APRDTRIB.DB by COD_PROD): TRIBUTO "Isento" counts in I, "Subst.
    // Tributária" in S (an item counts once in a total, by its code or by its tax row);
    bool pelaTributacao = false;
    // the nota's discount taken off each rate's bases and tax, as its share of this products total.
    std::optional<double> descontoSobre;
    // the bases and tax of the rates the block has no line for, as "Outras: " under the four.
    bool outrasAliquotas = false;
};
// The texts at the places of the layout rows (found by CHAVE whatever IMPRIMIR says; a place the layout
// lacks leaves its texts out), over the items `fontes` walks, in the font size given.
std::vector<TextoAvulso> DadosAdic(const std::vector<LinhaLayout>& linhas, FontesLayout& fontes,
                                   const RegrasDadosAdic& regras, double tmfonte);

// A receivable's amount in words, upper case, over two lines of `largura` characters filled with "*";
// false with the message for amounts of one thousand million or more, which the words cannot hold.
bool ExtensoTitulo(double valor, int largura, QStringList* linhas, QString* erro);

} // namespace notas
