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

#include <functional>
#include <memory>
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
    explicit FontesNota(int controle);
    ~FontesNota() override;
    bde::Table* Fonte(const QString& tabela) override;
    bde::Table* Itens() override;
    bde::Table* Receber() override;
    void NoItem() override;
    bool Encontrada() const; // the nota exists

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
    // an OBSERV3 cut to TAMANHO goes on with its next TAMANHO characters 20 dots lower;
    bool observ3EmDuasLinhas = false;
    // a fatura's VALOR prints "VALOR: R$ " and the amount from the fatura's place (edition "Trebuco");
    bool valorFaturaComRotulo = false;
    // texts of the reader's own, laid out before the layout's rows or after them;
    std::function<std::vector<TextoAvulso>(FontesLayout&)> avulsos;
    bool avulsosAntes = false;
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
// Prints the nota of that CONTROLE with its series' layout on the page printer; false with the message
// (no such nota, no such layout, a field its source lacks), and then nothing prints.
bool ImprimeNota(int controle, QString* erro);

// A receivable's amount in words, upper case, over two lines of `largura` characters filled with "*";
// false with the message for amounts of one thousand million or more, which the words cannot hold.
bool ExtensoTitulo(double valor, int largura, QStringList* linhas, QString* erro);

} // namespace notas
