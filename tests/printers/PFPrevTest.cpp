// The text report preview as the user works it: the report's text, find, save, print to an output of the
// machine and to a PDF page printer, and the title-keyed choice of the port.
#include "printers/PFPrev.h"
#include "printers/printfast.h"

#include "platform/report/QuickRep.h"

#include "ProgramaDeTeste.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/RichView.h"
#include "platform/win/Settings.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

#include <gtest/gtest.h>

using namespace printers;

namespace {

QByteArray leArquivoPrevia(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the save dialog with one file.
class EscolheArquivo : public vcl::FileDialogHandler {
public:
    explicit EscolheArquivo(QString caminho) : m_caminho(std::move(caminho)) {
        m_anterior = vcl::SetFileDialogHandler(this);
    }
    ~EscolheArquivo() override { vcl::SetFileDialogHandler(m_anterior); }
    std::optional<QString> choose(const vcl::FileDialogRequest& r) override {
        pedidos << r;
        return m_caminho;
    }
    QList<vcl::FileDialogRequest> pedidos;

private:
    QString m_caminho;
    vcl::FileDialogHandler* m_anterior = nullptr;
};

// A short stock report: condensed, two products, a page feed at the end.
void relatorioEstoque(TPrintFast& pf, const QString& titulo) {
    pf.HeaderData.Title1 = QStringLiteral("Loja Modelo");
    pf.HeaderData.Title2 = titulo;
    pf.HeaderData.ColHeader1 = QStringLiteral("Produto,0;Saldo,30");
    pf.DataHora = false;
    pf.PageWidth = 40;
    ASSERT_TRUE(pf.Inicia());
    pf.ImprimeCodigo(Comprimido);
    pf.Imprime(QString(), QStringLiteral("Feijão"), 0, false);
    pf.Imprime(QString(), QStringLiteral("12"), 30, true);
    pf.Imprime(QString(), QStringLiteral("Açúcar cristal"), 0, false);
    pf.Imprime(QString(), QStringLiteral("3"), 30, true);
    pf.SaltaPagina();
    pf.Finaliza();
}

// Runs `acao` on the preview once Finaliza has it up, then closes it.
void naPrevia(TPrintFast& pf, std::function<void(TPFPreview*)> acao) {
    QTimer::singleShot(0, [&pf, acao] {
        TPFPreview* p = pf.PreviewAtual();
        if (!p || !p->isVisible()) {
            ADD_FAILURE() << "a previa nao esta aberta";
            return;
        }
        EXPECT_TRUE(testsupport::showActive(p));
        p->RichEdit1->setFocus();
        acao(p);
        if (p->isVisible()) p->Close();
    });
}

// Runs the report with a preview that should close by itself; true when it did, rather than at the end
// of the test's patience.
bool fechaSozinha(TPrintFast& pf, const QString& titulo) {
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [&pf] {
        if (pf.PreviewAtual() && pf.PreviewAtual()->isVisible()) pf.PreviewAtual()->Close();
    });
    guarda.start(5000);
    relatorioEstoque(pf, titulo);
    return guarda.isActive();
}

// The stock report's raw lines after its first, as a port gets them from the preview.
const QByteArray linhasEstoque = QByteArray("Feija\x08~o") + QByteArray(24, ' ') +
                                 "12\r\nAc\x08,u\x08'car cristal" + QByteArray(16, ' ') + "3\r\n\x0C\r\n";

class PFPreviewTest : public testsupport::RootTest {
protected:
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(PFPreviewTest, ShowsFindsSavesAndPrintsToAnOutputAndToPdf) {
    // The same report straight to LPT2, to compare the preview's print with.
    {
        TPrintFast direto;
        direto.PrinterPort = QStringLiteral("LPT2");
        relatorioEstoque(direto, QStringLiteral("ESTOQUE ATUAL"));
    }
    const QByteArray bytesDaPorta = leArquivoPrevia(root.path() + QStringLiteral("/saidas/LPT2.prn"));
    ASSERT_FALSE(bytesDaPorta.isEmpty());

    const QString salvo = root.path() + QStringLiteral("/c/estoque.txt");
    EscolheArquivo escolha(salvo);
    TPrintFast pf;
    pf.Preview = true;
    bool rodou = false;
    naPrevia(pf, [&](TPFPreview* p) {
        rodou = true;
        EXPECT_EQ(p->TituloRelatorio(), QStringLiteral("ESTOQUE ATUAL"));
        const QString texto = p->RichEdit1->toPlainText();
        EXPECT_TRUE(texto.contains(QStringLiteral("Açúcar cristal                3"))) << texto.toStdString();
        EXPECT_TRUE(texto.startsWith(QLatin1Char('\n')));

        // F1 in the text opens the find dialog; the word found is selected.
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("RichEdit1"));
        QTest::keyClick(p->RichEdit1, Qt::Key_F1);
        ASSERT_TRUE(p->FindDialog1->isVisible());
        EXPECT_FALSE(p->RichEdit1->isReadOnly());
        QTest::keyClicks(p->FindDialog1->Edit_Texto, QStringLiteral("cristal"));
        p->FindDialog1->BT_Proxima->click();
        EXPECT_EQ(p->RichEdit1->textCursor().selectedText(), QStringLiteral("cristal"));

        // Save: the plain text in the Western code page.
        p->SpeedButton7->click();
        ASSERT_EQ(escolha.pedidos.size(), 1);
        EXPECT_EQ(escolha.pedidos[0].filter, QStringLiteral("Arquivo Texto|*.txt|Documento Word|*.doc"));
        const QByteArray gravado = leArquivoPrevia(salvo);
        EXPECT_TRUE(gravado.startsWith("\r\n"));
        EXPECT_TRUE(gravado.contains("A\xE7\xFA"
                                     "car cristal                3\r\n"));

        // F3 with no marker file: the raw text to LPT1, a line end after each raw line. No setting maps
        // LPT1 to a printer: the user is told where the report went instead of paper.
        dialogs.answer(vcl::mrOk);
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/saidas/LPT1.prn")), bytesDaPorta + "\r\n");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].type, vcl::mtInformation);
        EXPECT_TRUE(
            dialogs.texts()[0].startsWith(QStringLiteral("Nenhuma impressora está ligada à saída LPT1: o "
                                                         "relatório foi gravado no arquivo ")))
            << dialogs.texts()[0].toStdString();
        // Where paper is chosen: the screen, never the settings file or its keys.
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("\"Destino da Saída\"")));
        EXPECT_FALSE(dialogs.texts()[0].contains(QStringLiteral("valdora.ini")));
        EXPECT_FALSE(dialogs.texts()[0].contains(QStringLiteral("[Saida")));
        // A file the settings name is where the shop wants it: nothing is said.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Destino"), QStringLiteral("c:\\Fila\\lpt1.txt"));
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/c/Fila/lpt1.txt")), bytesDaPorta + "\r\n");
        EXPECT_EQ(dialogs.shown().size(), 1);

        // With the marker for the page printer, the plain text goes to the PDF file of the settings.
        root.touch(QStringLiteral("c/LX300.QV"));
        win::Settings::setValue(QStringLiteral("SaidaPagina/Destino"),
                                QStringLiteral("c:\\Relatorios\\estoque.pdf"));
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        const QByteArray pdf = leArquivoPrevia(root.path() + QStringLiteral("/c/Relatorios/estoque.pdf"));
        EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
        EXPECT_FALSE(p->RichEdit1->toPlainText().startsWith(QLatin1Char('\n'))); // its first line went

        QTest::keyClick(p->RichEdit1, Qt::Key_F4);
        EXPECT_FALSE(p->isVisible());
    });
    relatorioEstoque(pf, QStringLiteral("ESTOQUE ATUAL"));
    EXPECT_TRUE(rodou);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// A wide report (a line of 137 columns) on paper: the page printer turns the page and fits the type so
// the last column is in the PDF (it used to print upright and lose the right side: "Pagina: 000",
// "a 16/12/202"); the graphic mode keeps every item on its page.
TEST_F(PFPreviewTest, AWideReportPrintsTurnedWithEveryColumn) {
    std::optional<report::PageModel> paginas;
    const auto anterior =
        report::SetPreviewHook([&](report::TQuickRep& rep, QWidget*) { paginas = rep.Pages(); });
    root.touch(QStringLiteral("c/LX300.QV"));
    win::Settings::setValue(QStringLiteral("SaidaPagina/Destino"),
                            QStringLiteral("c:\\Relatorios\\largo.pdf"));
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    naPrevia(pf, [&](TPFPreview* p) {
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        p->SpeedButton10->click();
    });
    pf.HeaderData.Title2 = QStringLiteral("ESTOQUE ATUAL");
    pf.PageWidth = 137;
    ASSERT_TRUE(pf.Inicia());
    pf.Imprime(QString(), QString(124, QLatin1Char('-')), 0, false);
    pf.Imprime(QString(), QStringLiteral("Pagina: 0001"), 125, true);
    pf.Finaliza();
    report::SetPreviewHook(anterior);

    const QString pdf = root.path() + QStringLiteral("/c/Relatorios/largo.pdf");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const auto tamanho = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                             .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(tamanho.hasMatch());
    EXPECT_GT(tamanho.captured(1).toDouble(), tamanho.captured(2).toDouble()) << "landscape";
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("Pagina: 0001"))) << lido.toStdString();

    ASSERT_TRUE(paginas.has_value());
    for (const report::PrintedItem& it : paginas->items)
        EXPECT_LE(it.rect.right() * paginas->scale, paginas->pageSize.width()) << it.text.toStdString();
}

// F5 saves the raw text, control codes and overstruck accents as the printer gets them.
TEST_F(PFPreviewTest, F5SavesTheRawText) {
    const QString salvo = root.path() + QStringLiteral("/c/bruto.txt");
    EscolheArquivo escolha(salvo);
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    naPrevia(pf, [](TPFPreview* p) { QTest::keyClick(p->RichEdit1, Qt::Key_F5); });
    relatorioEstoque(pf, QStringLiteral("ESTOQUE"));
    EXPECT_EQ(leArquivoPrevia(salvo), QByteArray("\x0F") + linhasEstoque);
}

struct PortaCasoPrevia {
    const char* nome;
    const char* titulo;
    const char* xp; // contents of c:\XP.QV
    const char* saida;
    QByteArray bytes;
    const char* aviso;
};

class PortaDaPrevia : public PFPreviewTest, public ::testing::WithParamInterface<PortaCasoPrevia> {};

// The port comes from c:\XP.QV (second line for a title with "#"); "#", "*" and "Rel. Lista" titles leave
// out the first raw line, "##" keeps it; a name that is no output is refused and nothing is written.
// XP.QV puts the report in direct preview mode: each code sent alone is a raw line of its own.
TEST_P(PortaDaPrevia, TitleAndMarkerChooseThePort) {
    const PortaCasoPrevia& c = GetParam();
    root.touch(QStringLiteral("c/XP.QV"), c.xp);
    if (*c.aviso) dialogs.answer(QString::fromUtf8(c.aviso), vcl::mrOk);
    // No setting maps the port: the user is told which file got the report.
    if (*c.saida) dialogs.answer(vcl::mrOk);
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    naPrevia(pf, [](TPFPreview* p) { QTest::keyClick(p->RichEdit1, Qt::Key_F3); });
    relatorioEstoque(pf, QString::fromUtf8(c.titulo));
    if (*c.saida) {
        EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/saidas/") + QLatin1String(c.saida) +
                                  QStringLiteral(".prn")),
                  c.bytes);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("saída ") + QLatin1String(c.saida) + ":"));
    } else
        EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/saidas")));
}

INSTANTIATE_TEST_SUITE_P(
    Titulos, PortaDaPrevia,
    ::testing::Values(PortaCasoPrevia{"PrimeiraLinhaDoXP", "Estoque", "lpt2\r\nLPT3\r\n", "LPT2",
                                      "\x0F\r\n" + linhasEstoque, ""},
                      PortaCasoPrevia{"SegundaLinhaSemAPrimeira", "#Etiquetas", "LPT2\r\nCOM3\r\n", "COM3",
                                      linhasEstoque, ""},
                      PortaCasoPrevia{"DuasCerquilhasImprimemTudo", "##Etiquetas", "LPT2\r\nLPT3\r\n", "LPT3",
                                      "\x0F\r\n" + linhasEstoque, ""},
                      PortaCasoPrevia{"RelListaSemAPrimeira", "Rel. Lista de Precos", "LPT4\r\n", "LPT4",
                                      linhasEstoque, ""},
                      PortaCasoPrevia{"CerquilhaSemSegundaLinha", "#Etiquetas", "LPT2\r\n", "LPT1",
                                      linhasEstoque, ""},
                      PortaCasoPrevia{"CaminhoRecusado", "Estoque", "c:\\Windows\\win.ini\r\n", "",
                                      QByteArray(), "Saída de impressão desconhecida: c:\\Windows\\win.ini"}),
    [](const ::testing::TestParamInfo<PortaCasoPrevia>& i) { return std::string(i.param.nome); });

// The outside print program runs only when the settings name it; it gets the plain and the raw text in
// its work files and the preview closes.
TEST_F(PFPreviewTest, OutsidePrintProgramFromTheSettings) {
    const QString programa =
        testsupport::programaDeTeste(root, QStringLiteral("imprime"), "touch \"$0.rodou\"\n");
    win::Settings::setValue(QStringLiteral("Programas/Imprime"), programa);
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    // FormShow prints at once and closes the preview; nothing is left for the user to do.
    EXPECT_TRUE(fechaSozinha(pf, QStringLiteral("Estoque")));
    EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/c/RelTemp2.txt")),
              QByteArray("\x0F") + linhasEstoque);
    EXPECT_TRUE(leArquivoPrevia(root.path() + QStringLiteral("/c/RelTemp1.Txt")).contains("Feij\xE3o"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(programa + QStringLiteral(".rodou")); }, 5000));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/saidas/LPT1.prn")));
}

// Takes the mail links the desktop would hand to its mail client.
class ClienteDeEmail : public QObject {
    Q_OBJECT
public:
    ClienteDeEmail() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "abre"); }
    ~ClienteDeEmail() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> recebidos;
public slots:
    void abre(const QUrl& url) { recebidos << url; }
};

// An order report ("Pedido") with no outside print program goes by mail at once: the text in c:\Mail.qv
// and a new message in the desktop's mail client with the title as subject and the report as body.
TEST_F(PFPreviewTest, OrderReportGoesByMail) {
    ClienteDeEmail cliente;
    TPrintFast pf;
    pf.Preview = true;
    pf.E_Mail = QStringLiteral("Pedido");
    EXPECT_TRUE(fechaSozinha(pf, QStringLiteral("Pedido 000123 + brinde & frete")));
    ASSERT_EQ(cliente.recebidos.size(), 1);
    const QUrlQuery consulta(cliente.recebidos.first());
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Pedido 000123 + brinde & frete"));
    EXPECT_TRUE(consulta.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .contains(QStringLiteral("Açúcar cristal")));
    EXPECT_TRUE(leArquivoPrevia(root.path() + QStringLiteral("/c/Mail.qv"))
                    .contains("A\xE7\xFA"
                              "car cristal"));
}

// An order report with the outside print program set: the plain lines after the first go to the work
// table PF of c:\, numbered by line, and the program is started.
TEST_F(PFPreviewTest, OrderReportToTheWorkTableForThePrintProgram) {
    const QString programa =
        testsupport::programaDeTeste(root, QStringLiteral("print"), "touch \"$0.rodou\"\n");
    win::Settings::setValue(QStringLiteral("Programas/Print"), programa);
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    pf.E_Mail = QStringLiteral("Pedido");
    QString status;
    QTimer::singleShot(0, [&pf, &status] {
        if (pf.PreviewAtual()) status = pf.PreviewAtual()->Panel2->text();
    });
    relatorioEstoque(pf, QStringLiteral("Pedido 000124"));
    EXPECT_EQ(status, QStringLiteral("Relatório Convertido. Clique em imprimir..."));
    bde::Table tabela;
    tabela.SetDatabaseName(QStringLiteral("c:\\"));
    tabela.SetTableName(QStringLiteral("PF.db"));
    tabela.Open();
    QStringList linhas;
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        linhas << tabela.FieldByName(QStringLiteral("LINHA")).AsString() + QLatin1Char('|') +
                      tabela.FieldByName(QStringLiteral("TEXTO")).AsString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|Feijão                        12"),
                                   QStringLiteral("2|Açúcar cristal                3")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(programa + QStringLiteral(".rodou")); }, 5000));
}

// Line by line to the output of c:\XP.QV, one job per line, from the line after the empty first one.
TEST_F(PFPreviewTest, PlainLinesOneJobEach) {
    root.touch(QStringLiteral("c/XP.QV"), "LPT5\r\n");
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    naPrevia(pf, [](TPFPreview* p) { p->GeraTRA2(); });
    relatorioEstoque(pf, QStringLiteral("Estoque"));
    EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/saidas/LPT5.prn")),
              QByteArray("Feij\xE3o") + QByteArray(24, ' ') +
                  "12\r\nA\xE7\xFA"
                  "car cristal" +
                  QByteArray(16, ' ') + "3\r\n");
}

// Graphic mode: the converted lines on a band report in bold Courier, the title choosing the
// orientation and the first-page header, each line coloured by its marks at characters 85-86.
struct CasoGrafico {
    const char* nome;
    const char* titulo;
    bool deitado;
    bool cabecalho;
    double tamanho;
};

class PFPreviewGraficoTest : public PFPreviewTest, public ::testing::WithParamInterface<CasoGrafico> {};

TEST_P(PFPreviewGraficoTest, PrintsTheLinesOnABandReport) {
    const CasoGrafico c = GetParam();
    std::optional<report::PageModel> paginas;
    report::PageOrientation orientacao{};
    TPrintFast pf;
    // Behind the report the text preview's gauge stands full and its status says the conversion ended.
    bool gaugeCheio = false;
    QString situacao;
    const auto anterior = report::SetPreviewHook([&](report::TQuickRep& rep, QWidget*) {
        paginas = rep.Pages();
        orientacao = rep.Orientation;
        gaugeCheio = pf.PreviewAtual()->Imprime->value() == pf.PreviewAtual()->Imprime->maximum();
        situacao = pf.PreviewAtual()->Panel2->text();
    });
    pf.Preview = true;
    pf.PageHeader = false;
    const QString marcado = QString(84, QLatin1Char('-'));
    naPrevia(pf, [&](TPFPreview* p) {
        // Nothing is converted yet: no gauge shows.
        EXPECT_FALSE(p->Imprime->isVisible());
        p->AdicionaLinhaVisivel(marcado + QStringLiteral("**"));
        p->AdicionaLinhaVisivel(marcado + QStringLiteral("* "));
        p->SpeedButton10->click();
    });
    relatorioEstoque(pf, QString::fromUtf8(c.titulo));
    report::SetPreviewHook(anterior);
    ASSERT_TRUE(paginas.has_value());
    EXPECT_EQ(orientacao, c.deitado ? report::PageOrientation::Landscape : report::PageOrientation::Portrait);
    const auto linhas = paginas->itemsOf(QStringLiteral("QRDBText1"));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0]->text, QStringLiteral("Feijão                        12"));
    EXPECT_EQ(linhas[1]->text, QStringLiteral("Açúcar cristal                3"));
    EXPECT_EQ(linhas[0]->color, QColor(Qt::black));
    EXPECT_EQ(linhas[2]->color, QColor(Qt::red));
    EXPECT_EQ(linhas[3]->color, QColor(0xFF, 0xAE, 0x5E));
    EXPECT_TRUE(linhas[0]->font.bold());
    EXPECT_EQ(linhas[0]->font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(linhas[0]->font.pointSizeF(), c.tamanho);
    EXPECT_EQ(paginas->itemsOf(QStringLiteral("QRSysData2")).size(), c.cabecalho ? 1u : 0u);
    EXPECT_TRUE(gaugeCheio);
    EXPECT_EQ(situacao, QStringLiteral("Relatório Convertido."));
}

INSTANTIATE_TEST_SUITE_P(
    Titulos, PFPreviewGraficoTest,
    ::testing::Values(CasoGrafico{"Comum", "Estoque", false, false, 7},
                      CasoGrafico{"BoletoKolp", "Boleto Kolp", false, false, 10},
                      CasoGrafico{"FichaDoCliente", "Ficha do Cliente 000012", true, false, 7},
                      CasoGrafico{"ControleDeFaturamento", "Controle de Faturamento", true, false, 7},
                      CasoGrafico{"ListaDePrecos", "LISTA DE PRECOS - NORMAL", false, true, 7}),
    [](const ::testing::TestParamInfo<CasoGrafico>& i) { return std::string(i.param.nome); });

// A nota printed in text is 137 columns wide: in graphic mode (and its PDF) the whole line fits between the
// page's margins, the font brought down to the widest line, so the total at the right edge prints whole.
TEST_F(PFPreviewTest, GraphicPrintFitsTheWidestLine) {
    std::optional<report::PageModel> paginas;
    const auto anterior =
        report::SetPreviewHook([&](report::TQuickRep& rep, QWidget*) { paginas = rep.Pages(); });
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    const QString linha = QString(126, QLatin1Char(' ')) + QStringLiteral("297,20  FIM");
    naPrevia(pf, [&](TPFPreview* p) {
        p->AdicionaLinhaVisivel(linha);
        p->SpeedButton10->click();
    });
    relatorioEstoque(pf, QStringLiteral("Nota Fiscal"));
    report::SetPreviewHook(anterior);
    ASSERT_TRUE(paginas.has_value());
    bool achou = false;
    for (const auto* item : paginas->itemsOf(QStringLiteral("QRDBText1"))) {
        if (!item->text.endsWith(QLatin1String("297,20  FIM"))) continue;
        achou = true;
        EXPECT_LT(item->font.pointSizeF(), 7.0);
        EXPECT_LE(item->rect.right(), 200.0) << "a linha vai até " << item->rect.right() << " mm";
    }
    EXPECT_TRUE(achou);
    // As wide as the line's own columns, at the size asked for, it fits as it is.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    EXPECT_EQ(TamanhoQueCabe(courier, {QString(40, QLatin1Char('x'))}, 7, 190), 7);
}

// With the outside print program set, graphic mode hands it the work table instead of showing a report.
TEST_F(PFPreviewTest, GraphicPrintHandsTheTableToTheOutsidePrintProgram) {
    bool mostrou = false;
    const auto anterior = report::SetPreviewHook([&](report::TQuickRep&, QWidget*) { mostrou = true; });
    const QString programa =
        testsupport::programaDeTeste(root, QStringLiteral("print"), "touch \"$0.rodou\"\n");
    win::Settings::setValue(QStringLiteral("Programas/Print"), programa);
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    naPrevia(pf, [](TPFPreview* p) { p->SpeedButton10->click(); });
    relatorioEstoque(pf, QStringLiteral("Estoque"));
    report::SetPreviewHook(anterior);
    EXPECT_FALSE(mostrou);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(programa + QStringLiteral(".rodou")); }, 5000));
}

// The fiscal printers' own text printouts print as soon as the preview opens, which then closes itself.
TEST_F(PFPreviewTest, FiscalPrinterTitlesPrintAtOnce) {
    TPrintFast pf;
    pf.Preview = true;
    pf.PageHeader = false;
    EXPECT_TRUE(fechaSozinha(pf, QStringLiteral("Impressão Urano")));
    EXPECT_EQ(leArquivoPrevia(root.path() + QStringLiteral("/saidas/LPT1.prn")),
              QByteArray("\x0F") + linhasEstoque);
}

TEST(PFPreviewCores, GraphicLineColours) {
    const QString base(84, QLatin1Char(' '));
    EXPECT_EQ(CorDaLinha(base + QStringLiteral("**")), CorLinha::Vermelho);
    EXPECT_EQ(CorDaLinha(base + QStringLiteral("* ")), CorLinha::Laranja);
    EXPECT_EQ(CorDaLinha(base + QStringLiteral(" *")), CorLinha::Preto);
    EXPECT_EQ(CorDaLinha(QStringLiteral("**")), CorLinha::Preto);
}

} // namespace

#include "PFPrevTest.moc"
