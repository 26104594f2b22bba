#pragma once
// The text report printer: a report fills the page header, starts, writes texts at columns with the
// printer's control codes between them and finishes. The output is an output name of this machine
// (printfastSaidas.h) written as raw bytes in the Western code page, or the preview window.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

class QTemporaryFile;

namespace bde {
class Table;
}

namespace printers {

class SaidaImpressora;
class TPFPreview;

enum TPrinterName : int {
    pfPadraoIBM,
    pfDeskjet500,
    pfDeskjet600,
    pfRima,
    pfEpson9pinos,
    pfEmiliaPS,
    pfEpsonStylusC2,
    pfCanonBJC4000,
    pfEpson24pinos,
};

// The port status check's refusal; the message is the one shown to the user.
class EDirectError : public std::runtime_error {
public:
    explicit EDirectError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class THeaderData {
public:
    int FirstPage = 1;
    QString Title1;
    QString Title2;
    QString Right2;
    QString Left2;
    QString Right3;
    QString Left3;
    QString Right4;
    QString Left4;
    QString ColHeader1;
    QString ColHeader2;
    QString ColHeader3;
};

// The control codes of the printer type of the last report started, shared by every report.
extern QString Comprimido;
extern QString FimComprimido;
extern QString Comprimido20;
extern QString FimComprimido20;
extern QString Elite12;
extern QString FimElite12;
extern QString Negrito;
extern QString FimNegrito;
extern QString Expandido;
extern QString FimExpandido;
extern QString OitoLinhas;
extern QString SeisLinhas;
extern QString SaltoPagina;
extern QString TamanhoPagina;

// a mod b (b must not be 0).
int Resto(quint8 a, quint8 b);
// The digits of Valor in Base (2..36), most significant first; throws std::invalid_argument outside.
QString ConverteBase(quint8 Valor, int Base);
QString ConverteBinario(quint8 Valor);
// Throws EDirectError with the state a parallel port's status byte reports, unless it is ready.
void VerificaStatusPorta(int Status);

// The text a printer type's IMPRES_PADRAO carries ("Epson9pinos"), and back; false for any other text.
bool PrinterNamePorTexto(const QString& texto, TPrinterName* tipo);

class TPrintFast : public QObject {
    Q_OBJECT
public:
    explicit TPrintFast(QObject* owner = nullptr);
    ~TPrintFast() override;

    bool PageHeader = true;
    TPrinterName PrinterName = pfEpson9pinos;
    THeaderData HeaderData;
    bool Preview = false;
    bool DataHora = true;
    bool Paginas = true;
    int QtLines = 60;
    int Fonte = 7;
    int PageWidth = 80;
    QString PrinterPort;
    QString E_Mail;
    bool Passar_Email = false;
    int Pagina_Atual = 0;
    // For one run, from Inicia to Finaliza (Finaliza restores the defaults): the date the page header
    // prints in place of today's, and the memory mode, in which the lines go straight into the preview's
    // text, each code a line of its own, and the page counter advances as each page header starts, the
    // first one's too (FirstPage 0 numbers the pages from 1).
    QDate DataRelatorio;
    bool ModoMemoria = false;

    // Opens the output and starts the report. False, after telling the user why, when the printer is not
    // ready or the output cannot be opened; nothing has been written then.
    bool Inicia();
    // A report was started and has not been finished yet.
    bool Iniciado() const { return m_iniciado; }
    void CarregaCodigos();
    void ImprimeCodigo(const QString& Codigo);
    void Imprime(const QString& Codigo, const QString& Texto, int Coluna, bool NovaLinha);
    QString FormataNumero(const QString& Mascara, double Valor) const;
    QString RepeteCaractere(QChar Caractere, int Quantidade) const;
    void SaltaPagina();
    void ImprimeCabecalho();
    void Finaliza();
    // Saves the preview's text to the file; false (the user told why) when it could not be written.
    bool Exporta(const QString& Arquivo);
    // Throws EDirectError when a parallel port's printer is not ready; 0 otherwise.
    int StatusImpressora();
    void PegaImpressoraPadrao();
    QString ConverteAcentos(const QString& Texto) const;

    // The preview of the running (or last) report with Preview; null before the first.
    TPFPreview* PreviewAtual() const;
    // The output name the running report writes to ("PRN" for the default printer).
    QString NomeDaSaida() const { return m_saida; }
    QString UltimoExportado() const { return m_ultimoExportado; }

private:
    enum class Modo { Porta, Previa, PreviaDireta };
    void escreve(const QString& texto);
    void escreveBytes(const QByteArray& bytes);
    void imprimeExportado(const QString& Texto, int Coluna, bool NovaLinha);
    // The captions of a column header line ("caption,column;..."), as the header prints them.
    struct LegendasCabecalho {
        QString fonte;
        struct Legenda {
            QString texto;
            int coluna;
            bool fimDaLinha;
        };
        std::vector<Legenda> itens;
    };
    static LegendasCabecalho separaLegendas(const QString& colunas);
    std::array<LegendasCabecalho, 3> m_legendas;
    void gravaBloco();
    // An export's room for `n` more bytes at the end of its block.
    char* espacoExportado(qsizetype n);
    // The page header's date and time texts, the clock asked again only once the second shown may have
    // passed.
    void horaDoCabecalho(QString* data, QString* hora);
    static constexpr qsizetype kBlocoTrabalho = 64 * 1024;
    void falhaDeEscrita(const QString& mensagem);

    Modo m_modo = Modo::Porta;
    QString m_saida;
    std::unique_ptr<SaidaImpressora> m_porta;
    std::unique_ptr<QTemporaryFile> m_trabalho;
    bool m_falhou = false;
    bool m_iniciado = false;
    int m_linhas = 0;
    int m_coluna = 0;
    bool m_primeiraPagina = true;
    bool m_noCabecalho = false;
    bool m_memoria = false;
    QString m_linhaTexto;
    QString m_pendente;
    QByteArray m_pedaco; // the piece Imprime sends, its room kept from piece to piece
    QByteArray m_bloco; // the work file's text not written yet
    qsizetype m_usado = 0;            // an export's bytes in m_bloco (its size is its room)
    qsizetype m_fimDaUltimaLinha = 0; // in m_bloco, where the last ended line ends
    bool m_exportando = false;        // an export's run: only the visible text is made
    QString m_ultimoExportado;
    QDateTime m_hora; // the clock when the header last asked it, invalid at each start
    QElapsedTimer m_desdeHora;
    QString m_textoData, m_textoHora;
    QPointer<TPFPreview> m_preview;
};

// Sets the report's printer type and output from the parameters row (IMPRES_PADRAO, SAIDA_PADRAO); texts
// it does not know leave them as they are.
void ConfImpr(TPrintFast& PrintFast1, const QString& IMPRES_PADRAO, const QString& SAIDA_PADRAO);
void ConfImpr(TPrintFast& PrintFast1, const bde::Table& parametros);

} // namespace printers
