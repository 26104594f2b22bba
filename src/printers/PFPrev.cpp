/*
 * Runs the preview window of a text report and sends the report on to paper, to a file, to the
 * mail program or into a table printed as a graphic report. The report is held twice, as plain
 * lines for reading, saving and mailing, and as raw bytes for the printer ports. Plain lines
 * gather in m_visiveis until MostraLinhas hands them to the editor, whose text counts from then
 * on. The title also steers the work: its wording picks port, print route, orientation and whether
 * the first line is skipped. Several handlers end by starting Timer1, which closes the form after
 * they return.
 */
#include "PFPrev.h"

#include "platform/report/QuickRep.h"

#include "SaidaPagina.h"
#include "printfast.h"
#include "printfastSaidas.h"

#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace printers {

namespace {

bool existe(const QString& windowsPath) {
    return QFileInfo::exists(win::mapPath(windowsPath));
}

// An outside print program, only when the setting names one that can run.
QString programaConfigurado(const char* chave) {
    const QString valor = win::Settings::value(QString::fromLatin1(chave)).toString().trimmed();
    if (valor.isEmpty()) return {};
    const QString caminho = CaminhoLocal(valor);
    const QFileInfo info(caminho);
    // A relative path, a folder or a file that cannot be run gives the same empty result as a
    // missing setting, so callers simply move on to their next way of printing.
    return info.isAbsolute() && info.isFile() && info.isExecutable() ? caminho : QString();
}

QString programaImprime() {
    return programaConfigurado("Programas/Imprime");
}

// A title of these kinds is printed by the program itself: the outside print program leaves it alone.
bool tituloProprio(const QString& titulo) {
    return titulo.startsWith(QLatin1Char('*')) || titulo.startsWith(QLatin1String("Rel. Lista"));
}

// The fiscal printers' own text printouts: printed as soon as the preview opens, which then closes.
bool tituloDeImpressoraFiscal(const QString& titulo) {
    // The whole title must match, unlike the prefixes tested in tituloProprio.
    return titulo == QStringLiteral("Impressão Urano") || titulo == QStringLiteral("Impressão Bematech");
}

// The last line gets its CR LF too, and an empty list gives no bytes at all.
QByteArray juntaLinhas(const QList<QByteArray>& linhas) {
    QByteArray r;
    for (const QByteArray& l : linhas)
        r += l + "\r\n";
    return r;
}

// The one definition of the work table, shared by CriaTabela and converteParaTabela so that both
// declare the same fields.
bde::TableDef tabelaPF() {
    return {QStringLiteral("PF"),
            {{QStringLiteral("LINHA"), bde::FieldType::Number, 0},
             {QStringLiteral("TEXTO"), bde::FieldType::Alpha, 255}},
            {QStringLiteral("LINHA")},
            {}};
}

// Removes a file the program rewrites; false when it is there and cannot go.
bool apaga(const QString& windowsPath) {
    const QString caminho = win::mapPath(windowsPath);
    // A file that was not there counts as removed.
    return !QFileInfo::exists(caminho) || QFile::remove(caminho);
}

} // namespace

// The length is tested before the character is read, so a short line is simply black. A line of 84
// characters followed by "*" is orange, a second "*" after it makes it red, and a "*" at 86 alone
// leaves it black.
CorLinha CorDaLinha(const QString& linha) {
    // Characters are counted from 1.
    const bool em85 = linha.size() >= 85 && linha.at(84) == QLatin1Char('*');
    const bool em86 = linha.size() >= 86 && linha.at(85) == QLatin1Char('*');
    if (em85 && em86) return CorLinha::Vermelho;
    if (em85) return CorLinha::Laranja;
    return CorLinha::Preto;
}

// Only 2 and 31 are asked for here, by ExecFile and SpeedButton6Click, for a missing file and for
// a file or address that could not be opened. An unlisted code gives an empty text.
QString TextoErroExecFile(int codigo) {
    switch (codigo) {
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("Windows 95 only: The operating system denied access to the specified file.");
    case 8:
        return QStringLiteral("Windows 95 only: There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("The filename association is incomplete or invalid.");
    case 28:
        return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE transactions "
                              "were being processed.");
    case 31:
        return QStringLiteral("Nenhum Aplicativo Associado para a Edição do Arquivo");
    case 32:
        return QStringLiteral("Windows 95 only: The specified dynamic-link library was not found.");
    default:
        return {};
    }
}

TPFPreview::TPFPreview(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("PFPreview"));
    SetBorderStyle(vcl::bsNone);
    SetWindowState(vcl::wsMaximized);
    // The form sees the keys before the focused control does, which lets F3, F4 and F5 work while
    // the cursor is in the text.
    SetKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    const auto botao = [this, topo](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // The buttons never take the focus from the text, so the keyboard keeps working there
        // after a click.
        b->setFocusPolicy(Qt::NoFocus);
        topo->addWidget(b);
        return b;
    };
    SpeedButton5 = botao("SpeedButton5", QStringLiteral("&Imprimir (F3)"));
    SpeedButton7 = botao("SpeedButton7", QStringLiteral("S&alvar"));
    SpeedButton6 = botao("SpeedButton6", QStringLiteral("Enviar por E-Mail"));
    SpeedButton9 = botao("SpeedButton9", QStringLiteral("Enviar por E-Mail"));
    SpeedButton10 = botao("SpeedButton10", QStringLiteral("Modo Gráfico"));
    SpeedButton8 = botao("SpeedButton8", QStringLiteral("&Sair (F4)"));
    SpeedButton6->hide();
    SpeedButton9->hide();
    Titulo = new QLabel(this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setFrameShape(QFrame::Panel);
    Titulo->setAlignment(Qt::AlignCenter);
    // The buttons are already in the row, so the title is inserted at position 0 to stand left of
    // them, and its stretch of 1 gives it the spare width.
    topo->insertWidget(0, Titulo, 1);
    layout->addLayout(topo);

    RichEdit1 = new vcl::TRichView(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    layout->addWidget(RichEdit1, 1);

    auto* rodape = new QHBoxLayout;
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Imprime = new QProgressBar(this);
    Imprime->setObjectName(QStringLiteral("Imprime"));
    // Shown only while the report is converted for the graphic print.
    Imprime->hide();
    rodape->addWidget(Panel2, 1);
    rodape->addWidget(Imprime);
    layout->addLayout(rodape);

    // Made without an owner, unlike the widgets around it, so the destructor has to delete it.
    Salvar = new vcl::TSaveDialog;
    Salvar->Filter = QStringLiteral("Arquivo Texto|*.txt|Documento Word|*.doc");
    Salvar->DefaultExt = QStringLiteral("*.txt");
    Salvar->InitialDir = QStringLiteral("c:\\");
    FindDialog1 = new vcl::TFindDialog(RichEdit1, this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));

    PrintFast1 = new TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    PrintFast1->PageHeader = false;
    PrintFast1->QtLines = 66;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One millisecond and a single shot: the close happens once control is back in the event loop,
    // not inside the handler that asked for it. FormShow relies on this, as it can print and ask
    // to close while the form is still being shown.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    OnKeyDown(RichEdit1, [this](int& key, Qt::KeyboardModifiers shift) { RichEdit1KeyDown(key, shift); });
}

TPFPreview::~TPFPreview() {
    delete Salvar;
}

QString TPFPreview::TituloRelatorio() const {
    return Titulo->text();
}

// Set the title before the form is shown: FormShow reads it to decide whether to print at once,
// and the print methods read it again to choose port, layout and first line.
void TPFPreview::SetTituloRelatorio(const QString& titulo) {
    Titulo->setText(titulo);
    SetCaption(titulo);
}

// A non-empty m_visiveis means lines are still waiting for MostraLinhas and count instead of the
// screen. Once it is empty the editor's text is used, so changes made by the user reach saving,
// mailing and the graphic print. Either way there is at least one entry, as splitting an empty
// text gives one empty line.
QStringList TPFPreview::LinhasVisiveis() const {
    if (m_visiveis.isEmpty()) return RichEdit1->toPlainText().split(QLatin1Char('\n'));
    return m_visiveis;
}

void TPFPreview::AdicionaLinhaVisivel(const QString& linha) {
    // After MostraLinhas the list is empty, so it is filled again from the editor first; otherwise
    // the new line would replace the report instead of following it.
    if (m_visiveis.isEmpty()) m_visiveis = LinhasVisiveis();
    m_visiveis << linha;
}

void TPFPreview::MostraLinhas() {
    // With nothing waiting the editor is left alone, so a second call does not wipe its text.
    if (m_visiveis.isEmpty()) return;
    RichEdit1->setPlainText(m_visiveis.join(QLatin1Char('\n')));
    // From here on the text is the one on the screen, which F1 lets the user change.
    m_visiveis.clear();
    RichEdit1->moveCursor(QTextCursor::Start);
}

// Undoes what juntaLinhas does. "A\r\nB\r\n" splits into "A\r", "B\r" and an empty part; the CRs
// are cut and the empty part dropped, which leaves "A" and "B". A last line without a line end is
// kept, and empty input gives one empty line.
void TPFPreview::CarregaBruto(const QByteArray& bytes) {
    RichEdit2.Lines = bytes.split('\n');
    for (QByteArray& l : RichEdit2.Lines)
        if (l.endsWith('\r')) l.chop(1);
    if (!RichEdit2.Lines.isEmpty() && RichEdit2.Lines.last().isEmpty() && bytes.endsWith('\n'))
        RichEdit2.Lines.removeLast();
}

// The plain lines as bytes in the Western code page, with a CR LF after each, for files and for
// the outside print programs.
QByteArray TPFPreview::textoVisivel() const {
    QByteArray r;
    for (const QString& l : LinhasVisiveis())
        r += win::toWestern(l) + "\r\n";
    return r;
}

QByteArray TPFPreview::textoBruto() const {
    return juntaLinhas(RichEdit2.Lines);
}

void TPFPreview::mostraErro(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// Tells the user about a failure itself, so callers only have to stop when it returns false.
bool TPFPreview::salva(const QByteArray& bytes, const QString& arquivo) {
    const QString caminho = CaminhoLocal(arquivo);
    const auto falha = [&](const QString& motivo) {
        mostraErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo));
        return false;
    };
    if (!win::ensureFolder(QFileInfo(caminho).absolutePath()))
        return falha(QStringLiteral("a pasta não pode ser criada"));
    // Written aside and put in place whole: a failure leaves the old file as it was.
    QString porque;
    // falha returns false, so the right side of the || both shows the reason and makes the result
    // false.
    return win::writeFileDurably(caminho, bytes, &porque) || falha(porque);
}

void TPFPreview::FormShow() {
    const QStringList fonte = win::readTextLines(win::programFolder() + QStringLiteral("/Fonte.txt"));
    bool ok = false;
    const int tamanho = fonte.isEmpty() ? 0 : fonte.first().trimmed().toInt(&ok);
    // A missing file, a first line that is not a number, or a size of zero or less leaves the
    // editor's font as it is.
    if (ok && tamanho > 0) {
        QFont f = RichEdit1->font();
        f.setPointSize(tamanho);
        RichEdit1->setFont(f);
    }

    // For this mail kind without a Print program, the report is mailed and nothing further is
    // done. With one, the table is filled before the program starts, and the title checks below
    // still run afterwards.
    if (PrintFast1->E_Mail == QLatin1String("Pedido")) {
        const QString print = programaConfigurado("Programas/Print");
        if (print.isEmpty()) {
            SpeedButton6Click();
            return;
        }
        converteParaTabela();
        Panel2->setText(QStringLiteral("Relatório Convertido. Clique em imprimir..."));
        const win::StartResult r = win::startProgram(print, {}, win::mapPath(QStringLiteral("c:\\")));
        if (!r.ok) mostraErro(r.message);
        Timer1->start();
    }

    Imprime->setValue(0);
    const QString titulo = TituloRelatorio();
    if (tituloDeImpressoraFiscal(titulo)) {
        SpeedButton2Click();
        // Leaving here keeps the report from printing twice: these titles are not among those
        // tituloProprio excludes, so with an Imprime program set the test below would match as
        // well.
        return;
    }
    if (!programaImprime().isEmpty() && !tituloProprio(titulo)) SpeedButton2Click();
}

void TPFPreview::FormClose(vcl::TCloseAction& action) {
    // The report's component keeps its preview until the next report: its text is still exported from it.
    action = vcl::caHide;
    // The search window is separate from the form and would otherwise stay on the screen after it.
    FindDialog1->hide();
}

// Takes the first route that applies: the ImpressaoUSB program whatever the title, then the
// Imprime program unless the title is excluded, then the page printer if a marker file exists, and
// last the port. A failed route ends the print with a message; the next one is not tried.
void TPFPreview::SpeedButton2Click() {
    const QString titulo = TituloRelatorio();
    const QString usb = programaConfigurado("Programas/ImpressaoUSB");
    if (!usb.isEmpty()) {
        // salva leaves the old file in place when it fails, so removing it first makes sure no
        // earlier report stays under this name.
        if (!apaga(QStringLiteral("c:\\RelTemp.Txt"))) {
            mostraErro(QStringLiteral("Não foi possível apagar c:\\RelTemp.Txt"));
            return;
        }
        if (!salva(textoVisivel(), QStringLiteral("c:\\RelTemp.Txt"))) return;
        const win::StartResult r = win::startProgram(usb, {}, win::mapPath(QStringLiteral("c:\\")));
        // The preview stays open when the program cannot start, so the user can try another way.
        if (!r.ok) return mostraErro(r.message);
        Timer1->start();
        return;
    }
    const QString imprime = programaImprime();
    if (!imprime.isEmpty() && !tituloProprio(titulo)) {
        if (!apaga(QStringLiteral("c:\\RelTemp1.Txt")) || !apaga(QStringLiteral("c:\\RelTemp2.Txt"))) {
            mostraErro(QStringLiteral("Não foi possível apagar os arquivos de trabalho da impressão"));
            return;
        }
        // The program finds the plain text in the first file and the raw bytes with the printer
        // codes in the second; both must be written before it is started.
        if (!salva(textoVisivel(), QStringLiteral("c:\\RelTemp1.Txt")) ||
            !salva(textoBruto(), QStringLiteral("c:\\RelTemp2.txt")))
            return;
        const win::StartResult r = win::startProgram(imprime, {}, win::mapPath(QStringLiteral("c:\\")));
        if (!r.ok) return mostraErro(r.message);
        Timer1->start();
        return;
    }
    // Only the presence of either file counts; the contents are not read.
    if (existe(QStringLiteral("c:\\LX300.QV")) ||
        existe(QStringLiteral("c:\\Sistema\\NaoFiscalUranoWindows.qv"))) {
        imprimeNaPagina();
        return;
    }
    if (!imprimeNaPorta()) return;
    // The fiscal printouts close the preview without the notice about a missing printer; other
    // reports stay open.
    if (tituloDeImpressoraFiscal(titulo)) {
        Timer1->start();
        return;
    }
    avisaSemImpressora();
}

void TPFPreview::avisaSemImpressora() {
    // A port no setting maps goes to a file: the user who asked for paper is told where it went instead.
    DestinoSaida d;
    // m_ultimaPorta is set by imprimeNaPorta, so this has to be called after it. Nothing is shown
    // when the name has no destination or the destination is not the default one.
    if (!DestinoDaSaida(m_ultimaPorta, &d, nullptr) || !d.padrao) return;
    vcl::MessageDlg(
        QStringLiteral("Nenhuma impressora está ligada à saída %1: o relatório foi gravado no arquivo "
                       "%2.\n\nPara imprimir em papel, escolha a impressora da saída em Utilitários, "
                       "Parâmetros, página \"Parâmetros do Sistema\", \"Página 2\", quadro \"Destino "
                       "da Saída\".")
            .arg(d.nome, QDir::toNativeSeparators(d.destino)),
        vcl::mtInformation, vcl::mbOK);
}

// Finds the output name, then sends the raw lines as one job. If c:\XP.QV holds "LPT2" and "LPT3",
// a title beginning with "#" goes to LPT3 and other titles to LPT2.
bool TPFPreview::imprimeNaPorta() {
    const QString titulo = TituloRelatorio();
    const QString xp = win::mapPath(QStringLiteral("c:\\XP.QV"));
    const QStringList linhasXP = QFileInfo::exists(xp) ? win::readTextLines(xp) : QStringList();
    QString porta = QStringLiteral("LPT1");
    if (titulo.startsWith(QLatin1Char('#'))) {
        const QString segunda = linhasXP.size() > 1 ? linhasXP.at(1).trimmed() : QString();
        // A missing or blank second line leaves LPT1 in place.
        if (!segunda.isEmpty()) porta = segunda;
    } else if (QFileInfo::exists(xp)) {
        // LPT1 stands only when the file does not exist; an empty file gives an empty name, which
        // is passed to Abre as it is.
        porta = linhasXP.isEmpty() ? QString() : linhasXP.first();
    }
    // This title takes its port from Nota.ini and overrides the choice made above.
    if (titulo == QLatin1String("QUILTA - NOTA FISCAL")) {
        const QStringList nota = win::readTextLines(win::mapPath(QStringLiteral("c:\\Sistema\\Nota.ini")));
        porta = nota.isEmpty() ? QString() : nota.first();
    }

    // Kept before the output is opened, for avisaSemImpressora to look up after the print.
    m_ultimaPorta = porta;
    // The name is one of this machine's outputs; anything else is refused, never opened as a path.
    SaidaImpressora saida;
    QString erro;
    if (!saida.Abre(porta, &erro)) {
        mostraErro(erro);
        return false;
    }
    // Titles with "*", "#" or "Rel. Lista" in front leave out the first raw line. "##" is the
    // exception: it still takes the port from the second line of XP.QV, but its first line is
    // printed.
    const bool semPrimeira = (titulo.startsWith(QLatin1Char('*')) || titulo.startsWith(QLatin1Char('#')) ||
                              titulo.startsWith(QLatin1String("Rel. Lista"))) &&
                             !titulo.startsWith(QLatin1String("##"));
    m_parar = false;
    for (int i = semPrimeira ? 1 : 0; i < RichEdit2.Lines.size() && !m_parar; ++i) {
        if (!saida.Escreve(RichEdit2.Lines.at(i) + "\r\n", &erro)) {
            // Closed without asking for an error, so that the message shows why the write failed
            // and not a later problem with closing.
            saida.Fecha(nullptr);
            mostraErro(erro);
            return false;
        }
    }
    // The job counts as printed only when closing succeeds too.
    if (!saida.Fecha(&erro)) {
        mostraErro(erro);
        return false;
    }
    return true;
}

bool TPFPreview::imprimeNaPagina() {
    QTextCursor primeira(RichEdit1->document()->firstBlock());
    primeira.select(QTextCursor::BlockUnderCursor);
    primeira.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    primeira.removeSelectedText();

    QPrinter printer(QPrinter::HighResolution);
    SaidaPagina saida;
    QString erro;
    if (!saida.Prepara(printer, TituloRelatorio(), QStringLiteral("o relatório"), &erro)) {
        mostraErro(erro);
        return false;
    }
    // Every column on paper: the page turned when the report is too wide to print upright at the text's
    // size, and the type made smaller when even then it is. The document prints within 2 cm of each edge.
    std::unique_ptr<QTextDocument> documento(RichEdit1->document()->clone());
    // The changes from here on are made to the copy, so the text on the screen keeps its look.
    // Wrapping is off because a long line is to be made smaller, not broken in two.
    QTextOption opcao = documento->defaultTextOption();
    opcao.setWrapMode(QTextOption::NoWrap);
    documento->setDefaultTextOption(opcao);
    QFont fonte = RichEdit1->font();
    // A font set in pixels reports no point size; 0.75 converts at 96 pixels to the inch, so 12
    // pixels become 9 points.
    double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : fonte.pixelSize() * 0.75;
    fonte.setPointSizeF(pontos);
    const QStringList linhas = LinhasVisiveis();
    // The paper's width less 20 mm on either side, asked of the printer anew at each call because
    // turning the page changes it: A4 gives 170 mm upright and 257 mm on its side.
    const auto util = [&printer] {
        return printer.pageLayout().fullRect(QPageLayout::Millimeter).width() - 40;
    };
    if (TamanhoQueCabe(fonte, linhas, pontos, util()) < pontos)
        printer.setPageOrientation(QPageLayout::Landscape);
    // Measured again, since the page may have been turned. If the text fitted upright, the size
    // comes out unchanged.
    pontos = TamanhoQueCabe(fonte, linhas, pontos, util());
    fonte.setPointSizeF(pontos);
    documento->setDefaultFont(fonte);
    // A size set on the characters themselves wins over the document's default font, so the new
    // size is merged into the blocks as well. Merging leaves their other formatting alone.
    for (QTextBlock b = documento->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat formato;
        formato.setFontPointSize(pontos);
        c.mergeCharFormat(formato);
    }
    documento->print(&printer);
    if (!saida.Conclui(printer, &erro)) {
        mostraErro(erro);
        return false;
    }
    return true;
}

void TPFPreview::SpeedButton4Click() {
    if (!Salvar->Execute()) return;
    // The same plain text is written whichever file type is chosen in the dialog.
    salva(textoVisivel(), Salvar->FileName);
}

void TPFPreview::SalvaBruto() {
    if (!Salvar->Execute()) return;
    salva(textoBruto(), Salvar->FileName);
}

void TPFPreview::SpeedButton1Click() {
    Close();
}

// Writes the plain text to C:\Mail.qv, then opens a new message with the title as subject and the
// report as body. If either step fails the preview stays open.
void TPFPreview::SpeedButton6Click() {
    if (!salva(textoVisivel(), QStringLiteral("C:\\Mail.qv"))) return;
    // Every character but the unreserved ones escaped, so that a "+" or "&" of the report stays one.
    const QUrl url =
        QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(TituloRelatorio()) +
                          "&body=" + QUrl::toPercentEncoding(LinhasVisiveis().join(QStringLiteral("\r\n"))));
    if (!QDesktopServices::openUrl(url)) {
        mostraErro(TextoErroExecFile(31));
        return;
    }
    Timer1->start();
}

// Fills the PF table first, because the program's own graphic report reads its lines from there.
// The size, the orientation and the heading matter only for that report; a Print program is
// started without them.
void TPFPreview::SpeedButton3Click() {
    const QString titulo = TituloRelatorio();
    const int tamanho = titulo == QLatin1String("Boleto Kolp") ? 10 : 7;
    converteParaTabela();
    const bool deitado = titulo.startsWith(QLatin1String("Acompanhamento Mensal")) ||
                         titulo.startsWith(QLatin1String("Ficha do Cliente")) ||
                         titulo == QLatin1String("Relatório Vendas por Cliente") ||
                         titulo == QLatin1String("Controle de Faturamento");
    const QString print = programaConfigurado("Programas/Print");
    if (!print.isEmpty()) {
        const win::StartResult r = win::startProgram(print, {}, win::mapPath(QStringLiteral("c:\\")));
        if (!r.ok) mostraErro(r.message);
    } else {
        const bool comCabecalho = titulo == QLatin1String("LISTA DE PRECOS - NORMAL") ||
                                  titulo == QLatin1String("LISTA DE PRECOS - PROMOCOES");
        relatorioGrafico(tamanho, deitado, comCabecalho, false);
    }
    Close();
}

void TPFPreview::BCanonClick() {
    SpeedButton3Click();
}

void TPFPreview::SpeedButton5Click() {
    if (!salva(textoBruto(), QStringLiteral("c:\\RelTemp.txt"))) return;
    ExecFile(win::mapPath(QStringLiteral("c:\\RelTemp.txt")));
}

// Takes a path already mapped to this machine, as SpeedButton5Click passes it; a "c:\" name would
// not be translated here.
bool TPFPreview::ExecFile(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) {
        mostraErro(TextoErroExecFile(2));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo))) {
        mostraErro(TextoErroExecFile(31));
        return false;
    }
    Timer1->start();
    return true;
}

void TPFPreview::Timer1Timer() {
    Timer1->stop();
    Close();
}

void TPFPreview::CriaTabela() {
    auto& sessao = bde::Session::instance();
    sessao.declare(tabelaPF());
    bde::Database& banco = sessao.database(QStringLiteral("c:\\"));
    // Dropped rather than emptied, so that the new table has the fields tabelaPF describes,
    // whatever the old one looked like.
    if (banco.tableExists(QStringLiteral("PF"))) banco.dropTable(QStringLiteral("PF"));
    banco.ensureTable(tabelaPF());
}

void TPFPreview::GeraTRA() {
    // Must come first: relatorioGrafico prints what is in the table and does not fill it.
    converteParaTabela();
    relatorioGrafico(10, false, false, true);
    Close();
}

// Expects PF to have been filled by converteParaTabela. The result is false only when printing
// fails or an exception was reported; a preview that opens counts as success.
bool TPFPreview::relatorioGrafico(int tamanho, bool deitado, bool comCabecalho, bool imprime) {
    // Keeps the size asked for, not the smaller one that may be used to fit the width.
    Fonte = tamanho;
    bde::Table Tabela;
    Tabela.SetDatabaseName(QStringLiteral("c:\\"));
    Tabela.SetTableName(QStringLiteral("PF.db"));
    Tabela.Open();
    report::TQuickRep rep;
    rep.ReportTitle = TituloRelatorio();
    // The report holds a pointer to the table, so Tabela is declared before rep and outlives it.
    rep.DataSet = &Tabela;
    rep.Orientation = deitado ? report::PageOrientation::Landscape : report::PageOrientation::Portrait;
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setBold(true);
    // The whole width of the report on the page: a line wider than the size asked for (a nota's 137
    // columns) brings the size down until the widest line fits between the margins.
    const QSizeF papel = deitado ? rep.PaperSize.transposed() : rep.PaperSize;
    const double pontos =
        TamanhoQueCabe(fonte, LinhasVisiveis(), tamanho, papel.width() - rep.Page.left - rep.Page.right);
    fonte.setPointSizeF(pontos);
    // A 10 point line takes about 4.06 mm and a 7 point one about 2.84 mm. The band and its text
    // share this height, so the rows follow one another without gaps.
    const double altura = pontos * 0.3528 * 1.15; // points to millimetres, with the line's leading
    if (comCabecalho) {
        report::TQRBand& cabecalho = rep.AddBand(report::BandType::Title, QStringLiteral("QRBand2"));
        cabecalho.Height = 8;
        report::TQRControl& t =
            cabecalho.SysData(QStringLiteral("QRSysData2"), report::SysDataKind::ReportTitle, 0, 1);
        t.Font = fonte;
    }
    report::TQRBand& detalhe = rep.AddBand(report::BandType::Detail, QStringLiteral("QRBand1"));
    detalhe.Height = altura;
    report::TQRControl& texto = detalhe.DBText(QStringLiteral("QRDBText1"), QStringLiteral("TEXTO"), 0, 0);
    texto.Font = fonte;
    texto.Height = altura;
    // The table and the control are captured by reference, so the handler may run only while this
    // function is active.
    detalhe.BeforePrint = [&Tabela, &texto](report::TQRBand&, bool&) { QRBand1BeforePrint(Tabela, texto); };
    report::TQRBand& rodape = rep.AddBand(report::BandType::PageFooter, QStringLiteral("QRBand3"));
    rodape.Height = 6;
    rodape.SysData(QStringLiteral("QRSysData1"), report::SysDataKind::PageNumber, 0, 1).Caption =
        QStringLiteral("Página: ");
    bool ok = true;
    // An exception becomes a message and a false result, and the table is still closed below.
    try {
        rep.Prepare();
        if (imprime)
            ok = rep.Print();
        else
            rep.Preview(this);
    } catch (const std::exception& e) {
        mostraErro(QString::fromUtf8(e.what()));
        ok = false;
    }
    Tabela.Close();
    return ok;
}

// The widest line is measured as a row of "M", which is exact for a fixed-width font. With
// characters 0.6 of the size wide, 137 columns in 190 mm fit at 6.55 points, which gives 6.4; if 7
// was asked for, 6.4 is returned. At 80 columns 11.1 would fit, so the 7 stays.
double TamanhoQueCabe(QFont fonte, const QStringList& linhas, double tamanho, double larguraMm) {
    int colunas = 0;
    for (const QString& l : linhas)
        colunas = std::max(colunas, int(l.size()));
    // Without text or without room there is nothing to fit, and the division below would be by
    // zero for empty lines.
    if (colunas == 0 || larguraMm <= 0) return tamanho;
    // The advance of a character as a share of the font's size, measured large so hinting does not count.
    fonte.setPixelSize(1000);
    const double porEm = QFontMetricsF(fonte).horizontalAdvance(QString(colunas, QLatin1Char('M'))) / 1000.0;
    const double cabe = larguraMm / 0.3528 / porEm; // millimetres to points
    // A tenth of a point below what fits, so that rounding in the page's units never cuts the last column.
    return std::min(tamanho, std::floor(cabe * 10.0 - 1.0) / 10.0);
}

void TPFPreview::QRBand1BeforePrint(bde::Table& tabela, report::TQRControl& texto) {
    switch (CorDaLinha(tabela.FieldByName(QStringLiteral("TEXTO")).AsString())) {
    case CorLinha::Vermelho:
        texto.FontColor = Qt::red;
        break;
    case CorLinha::Laranja:
        texto.FontColor = QColor(0xFF, 0xAE, 0x5E); // $005EAEFF, blue-green-red
        break;
    // Black has to be set as well: the same control prints row after row and would keep the red or
    // orange of an earlier line.
    case CorLinha::Preto:
        texto.FontColor = Qt::black;
        break;
    }
}

void TPFPreview::GeraTRA2() {
    const QStringList xp = win::readTextLines(win::mapPath(QStringLiteral("c:\\XP.QV")));
    // Unlike imprimeNaPorta there is no LPT1 to fall back on; without a first line the name stays
    // empty.
    const QString porta = xp.isEmpty() ? QString() : xp.first();
    // A copy taken before the loop, since ProcessMessages lets the user act on the form while the
    // lines go out.
    const QStringList linhas = LinhasVisiveis();
    m_parar = false;
    for (int i = 1; i < linhas.size() && !m_parar; ++i) {
        // The first line that fails ends the run with the preview still open; lines already sent
        // stay sent.
        if (!ImpressaoMatricial(porta, linhas.at(i))) return;
        // Lets a press of Esc reach FormKeyDown between two lines, which is what sets m_parar and
        // ends the loop.
        vcl::ProcessMessages();
    }
    Close();
}

bool TPFPreview::ImpressaoMatricial(const QString& porta, const QString& texto) {
    SaidaImpressora saida;
    QString erro;
    // The steps stop at the first failure, so erro holds the reason of the one that failed.
    if (!saida.Abre(porta, &erro) || !saida.Escreve(win::toWestern(texto) + "\r\n", &erro) ||
        !saida.Fecha(&erro)) {
        mostraErro(erro);
        return false;
    }
    return true;
}

// Refills the PF table from the plain lines, replacing the previous report. The graphic report and
// the Print program are started only after it.
void TPFPreview::converteParaTabela() {
    Panel2->setText(QStringLiteral("Convertendo relatório.... Aguarde..."));
    auto& sessao = bde::Session::instance();
    sessao.declare(tabelaPF());
    bde::Database& banco = sessao.database(QStringLiteral("c:\\"));
    // The table is created only when missing; an existing one is kept and emptied below.
    if (!banco.tableExists(QStringLiteral("PF"))) CriaTabela();
    bde::Table Tabela;
    Tabela.SetDatabaseName(QStringLiteral("c:\\"));
    Tabela.SetTableName(QStringLiteral("PF.db"));
    Tabela.Open();
    Tabela.EmptyTable();
    const QStringList linhas = LinhasVisiveis();
    // The lines from the second on are converted: the gauge runs over those and ends full.
    Imprime->setRange(0, int(std::max<qsizetype>(linhas.size() - 1, 1)));
    // Five lines give a range of 0 to 4, matching the last index of the loop. The upper end is
    // never below 1, because a QProgressBar with the range 0 to 0 shows a busy indicator instead
    // of a value.
    Imprime->setValue(0);
    Imprime->show();
    m_parar = false;
    // The rows are added in one transaction and committed together after the loop, including when
    // it ends early.
    bde::Transaction transacao(banco);
    for (int i = 1; i < linhas.size() && !m_parar; ++i) {
        Tabela.Append();
        // The number is the index in the list, so the second line of the text becomes record 1 and
        // the first is not stored.
        Tabela.FieldByName(QStringLiteral("LINHA")).SetValue(i);
        Tabela.FieldByName(QStringLiteral("TEXTO")).SetAsString(linhas.at(i));
        Tabela.Post();
        Imprime->setValue(i);
    }
    transacao.commit();
    Tabela.Close();
    Imprime->setValue(Imprime->maximum());
    Panel2->setText(m_parar ? QStringLiteral("Conversão interrompida.")
                            : QStringLiteral("Relatório Convertido."));
}

void TPFPreview::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_F3:
        // Cleared before the action, so the key is already used up when the print or close begins.
        key = 0;
        SpeedButton2Click();
        break;
    case Qt::Key_F4:
        key = 0;
        SpeedButton1Click();
        break;
    case Qt::Key_F5:
        key = 0;
        SalvaBruto();
        break;
    case Qt::Key_F1:
        // The key is not cleared here, unlike the others: it goes on to RichEdit1KeyDown, so F1
        // both unlocks the text and opens the search.
        RichEdit1->SetReadOnly(false);
        break;
    case Qt::Key_Escape:
        // Only raises the flag. The loops that send or convert lines test it before the next line
        // and clear it when they start.
        m_parar = true;
        break;
    default:
        break;
    }
}

void TPFPreview::FormKeyPress(QChar& key) {
    if (key == QChar(0x1B)) m_parar = true;
}

void TPFPreview::RichEdit1KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F1) return;
    // Marks F1 as used, so the editor does nothing more with it.
    key = 0;
    FindDialog1->Execute();
}

} // namespace printers
