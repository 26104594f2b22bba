#pragma once
// The preview of a text report: the plain text the user reads and searches, and the raw text with the
// printer's control codes that goes to the printer. From here the report is printed (to an output of this
// machine, through an outside print program, or on a page printer), saved or mailed.
#include "platform/vcl/Form.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vcl {
class TFindDialog;
class TRichView;
class TSaveDialog;
} // namespace vcl
namespace bde {
class Table;
}
namespace report {
class TQRControl;
}

namespace printers {

class TPrintFast;

// The raw text: one entry per output line, the bytes as they go to the printer.
struct TTextoBruto {
    QList<QByteArray> Lines;
};

// The colour of a line in graphic print: black, red when its characters 85 and 86 are "**", orange
// ($005EAEFF) when character 85 alone is "*".
enum class CorLinha { Preto, Vermelho, Laranja };
CorLinha CorDaLinha(const QString& linha);

// The shell's texts for its error codes when a file cannot be opened with its program.
QString TextoErroExecFile(int codigo);

// The point size, at most `tamanho`, at which the widest of `linhas` in `fonte` fits `larguraMm`.
double TamanhoQueCabe(QFont fonte, const QStringList& linhas, double tamanho, double larguraMm);

class TPFPreview : public vcl::TForm {
    Q_OBJECT
public:
    explicit TPFPreview(QWidget* owner = nullptr);
    ~TPFPreview() override;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QChar& key) override;
    void RichEdit1KeyDown(int& key, Qt::KeyboardModifiers shift);

    void SpeedButton2Click(); // print
    void SpeedButton4Click(); // save the plain text
    void SpeedButton1Click(); // close
    void SpeedButton6Click(); // mail
    void SpeedButton3Click(); // graphic print
    void SpeedButton5Click(); // open the raw text with its program
    void BCanonClick();
    void BPDFClick() {}
    void Timer1Timer();
    // Opens a file with its program; the preview closes when it could.
    bool ExecFile(const QString& arquivo);
    // Saves the raw text (F5).
    void SalvaBruto();
    // Makes the work table PF of c:\ anew, empty.
    void CriaTabela();
    // Converts the report and prints it in graphic mode, font size 10, portrait.
    void GeraTRA();
    // The graphic print's line colour: red for "**" at characters 85-86, orange for "*" at 85 alone.
    static void QRBand1BeforePrint(bde::Table& tabela, report::TQRControl& texto);
    // The plain lines after the first, one job each, to the output named by the first line of c:\XP.QV.
    void GeraTRA2();
    // One text and a line end as one job to an output; false after telling the user why it failed.
    bool ImpressaoMatricial(const QString& porta, const QString& texto);

    // The report's title as shown in the caption panel.
    QString TituloRelatorio() const;
    void SetTituloRelatorio(const QString& titulo);
    // The plain lines of the report (the first is the empty line before the report).
    QStringList LinhasVisiveis() const;
    void AdicionaLinhaVisivel(const QString& linha);
    // Shows the lines added so far, the cursor at the start.
    void MostraLinhas();
    // Loads a raw file's bytes as the raw text, a line per CR LF.
    void CarregaBruto(const QByteArray& bytes);
    bool Parado() const { return m_parar; }

    vcl::TRichView* RichEdit1;
    TTextoBruto RichEdit2;
    QLabel* Titulo;
    QLabel* Panel2;
    QProgressBar* Imprime;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton8;
    QPushButton* SpeedButton6;
    QPushButton* SpeedButton9;
    QPushButton* SpeedButton10;
    vcl::TSaveDialog* Salvar;
    vcl::TFindDialog* FindDialog1;
    TPrintFast* PrintFast1;
    QTimer* Timer1;
    int Fonte = 7;

private:
    bool imprimeNaPorta();
    bool imprimeNaPagina();
    bool salva(const QByteArray& bytes, const QString& arquivo);
    void mostraErro(const QString& texto);
    QByteArray textoVisivel() const;
    QByteArray textoBruto() const;
    void converteParaTabela();
    // The work table as a band report: previewed, or printed through the print dialog.
    bool relatorioGrafico(int tamanho, bool deitado, bool comCabecalho, bool imprime);
    // After a print to a port that no setting maps: where the report went instead of paper.
    void avisaSemImpressora();

    QStringList m_visiveis{QString()};
    bool m_parar = false;
    QString m_ultimaPorta;
};

} // namespace printers
