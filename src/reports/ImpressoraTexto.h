#pragma once
// What the text path of the reports needs from the text printer: the page header texts, the page size, the
// preview switch, the printer set-up, and the start, write, page and finish operations, in the order the
// reports call them. The text printer component is wrapped by one implementation; tests use their own.
#include <QDate>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <memory>

class QWidget;

namespace reports {

// The control codes a report sends; the printer turns each into its own bytes.
enum class CodigoTexto {
    Nenhum,
    Comprimido,
    Comprimido20,
    FimComprimido,
    Negrito,
    FimNegrito,
    FimComprimido20
};

struct CabecalhoTexto {
    QString Title1; // firm name
    QString Title2; // report title
    QString Right2; // "Período: ..." at the right of the second line
    QString Left2;  // the left of lines 2 to 4 (reports with their own header lines)
    QString Left3;
    QString Left4;
    QString ColHeader1; // "caption,column;caption,column..."
    QString ColHeader2; // a second line of column captions
    QString Right3;     // the right of the third line
};

class ImpressoraTexto {
public:
    virtual ~ImpressoraTexto() = default;
    virtual void SetHeaderData(const CabecalhoTexto& header) = 0;
    virtual void SetPageWidth(int columns) = 0;
    virtual void SetQtLines(int lines) = 0;
    virtual void SetPreview(bool on) = 0;
    virtual void SetPageHeader(bool on) = 0;
    // For the next run only: the first page's number (1 unless set), the date the page header shows in
    // place of today's (invalid: today), and the memory mode of the text printer.
    virtual void SetFirstPage(int) {}
    virtual void SetDataRelatorio(const QDate&) {}
    virtual void SetModoMemoria(bool) {}
    // The printer type and port from the parameters.
    virtual void ConfImpr() = 0;
    // False when the printer cannot print (off, out of paper, port error): nothing is printed then.
    virtual bool Inicia() = 0;
    virtual void ImprimeCodigo(CodigoTexto codigo) = 0;
    virtual void Imprime(CodigoTexto codigo, const QString& texto, int coluna, bool novaLinha) = 0;
    virtual void SaltaPagina() = 0;
    // Closes the output; with the preview on, shows it (not in an export mode).
    virtual void Finaliza() = 0;
    // The export mode of the next runs: "EXPORTA" or "EXPORTAR" fill the preview without showing it, for
    // Exporta; "" shows it again.
    virtual void SetExporta(const QString&) {}
    // Saves the text of the last report, finished into the preview, to the file (a Windows path), written
    // aside and renamed into place; "Arquivo Salvo em " + the name is shown except under "EXPORTAR". False,
    // the file left as it was, when that report never started or the file could not be written (the user
    // was told why).
    virtual bool Exporta(const QString&) { return false; }
};

// Makes the text printer of a selection screen; set once by the program (and by tests).
using FabricaImpressoraTexto = std::function<std::unique_ptr<ImpressoraTexto>(QWidget* owner)>;
void SetFabricaImpressoraTexto(FabricaImpressoraTexto fabrica);
std::unique_ptr<ImpressoraTexto> CriaImpressoraTexto(QWidget* owner);

// The number by its float mask, blanks in front up to the mask's length (a longer text stays whole).
QString FormataNumero(const QString& mascara, double valor);

// A report's line laid out as the text printer lays a line's pieces (each at its column, or just after the
// piece before when that one reaches past it), then sent to the printer whole: one call a line, the same
// text. Numbers are written straight into the line, which keeps its room from one line to the next.
class LinhaTexto {
public:
    LinhaTexto& Texto(QStringView texto, int coluna);
    // The number by its float mask, as FormataNumero writes it.
    LinhaTexto& Numero(const QString& mascara, double valor, int coluna);
    // An amount counted in ten-thousandths, as FormataNumero writes it.
    LinhaTexto& Valor(const QString& mascara, qint64 dezMilesimos, int coluna);
    // The line at column 0, then a new line; the next line starts empty.
    void Envia(ImpressoraTexto& pf);

private:
    // Room for `n` more characters after the line's; the text keeps its room from line to line.
    void garante(qsizetype n) {
        if (m_tamanho + n > m_texto.size()) m_texto.resize(std::max(m_tamanho + n, m_texto.capacity()));
    }
    // Blanks up to `coluna`.
    void ate(int coluna);
    // A number written by `escreve(destino, espaco)`, which answers its length (more than the room: call
    // again with that much).
    template <class Escreve> LinhaTexto& numero(int coluna, Escreve escreve);

    // The line is the first m_tamanho characters; the rest is room.
    QString m_texto;
    qsizetype m_tamanho = 0;
    // The column after the last piece, as the printer counts it: where that piece started plus its length.
    int m_coluna = 0;
};
// `quantidade` copies of the character; empty for 0 or less.
QString RepeteCaractere(QChar caractere, int quantidade);

} // namespace reports
