// The preview window as a user pages through it, zooms, saves the report as PDF and prints it.
#include "ReportFixture.h"

#include "platform/report/Preview.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/win/Paths.h"
#include "support/FormDriver.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace report;
using reporttest::ReportFixture;

namespace {

// Drives a preview window through clicks and keys, and checks the labels, buttons and files that
// result. PreviewTest lays out a small report and shows the window on it before each of its tests.
// SaveAs takes the place of the file dialog while it is in scope: it records the request it gets
// and gives back a fixed answer, so a test sees what was proposed as well as what was saved.
// Printing is caught in a similar way by a print dialog hook, which TearDown clears.
class SaveAs : public vcl::FileDialogHandler {
public:
    explicit SaveAs(std::optional<QString> answer)
        : m_answer(std::move(answer)), m_previous(vcl::SetFileDialogHandler(this)) {}
    // Puts back the handler that was there before, so two of these must end in the reverse order
    // of their making; block scopes in the tests see to that.
    ~SaveAs() override { vcl::SetFileDialogHandler(m_previous); }
    std::optional<QString> choose(const vcl::FileDialogRequest& r) override {
        requests << r;
        return m_answer;
    }
    QList<vcl::FileDialogRequest> requests;

private:
    // An empty optional plays the user who cancels.
    std::optional<QString> m_answer;
    vcl::FileDialogHandler* m_previous;
};

// One detail line a row on short pages: six rows make three pages.
class PreviewTest : public ReportFixture {
protected:
    // The paper is 40 mm high; less 10 mm margins at top and bottom, 20 mm are left. Two 8 mm rows
    // take 16 mm and a third would need 24, hence two rows a page. Prepare() comes before the
    // window is made, as the window shows the pages already laid out.
    void SetUp() override {
        ReportFixture::SetUp();
        r.DataSet = &vendasTbl;
        r.ReportTitle = QStringLiteral("Vendas");
        r.PaperSize = QSizeF(100, 40);
        r.Zoom = 80;
        TQRBand& d = r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
        d.Height = 8;
        d.DBText(QStringLiteral("Controle"), QStringLiteral("CONTROLE"), 0, 0);
        r.Prepare();
        preview = std::make_unique<TQRPreview>(nullptr, &r);
        ASSERT_TRUE(testsupport::showActive(preview.get()));
    }
    // The window goes first because it was given a pointer to r. The hook is cleared because the
    // tests' lambdas capture their local variables by reference, and those are gone by now.
    void TearDown() override {
        preview.reset();
        SetPrintDialogHook({});
        ReportFixture::TearDown();
    }
    // Declared before preview, so that it is also destroyed after it.
    TQuickRep r;
    std::unique_ptr<TQRPreview> preview;
};

TEST_F(PreviewTest, PagesThroughAndZooms) {
    ASSERT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(preview->LblPagina->text(), "Página 1 de 3");
    EXPECT_EQ(preview->Zoom(), 80); // the report's own zoom
    EXPECT_FALSE(preview->BtnAnterior->isEnabled());
    QTest::mouseClick(preview->BtnProxima, Qt::LeftButton);
    EXPECT_EQ(preview->LblPagina->text(), "Página 2 de 3");
    QTest::mouseClick(preview->BtnUltima, Qt::LeftButton);
    EXPECT_EQ(preview->CurrentPage(), 3);
    EXPECT_FALSE(preview->BtnProxima->isEnabled());
    testsupport::typeKeys(preview.get(), QStringLiteral("{Home}"));
    EXPECT_EQ(preview->CurrentPage(), 1);

    const int width80 = preview->Imagem->pixmap().width();
    // Two clicks lead from 80% to 100%, ten points a click.
    QTest::mouseClick(preview->BtnMais, Qt::LeftButton);
    QTest::mouseClick(preview->BtnMais, Qt::LeftButton);
    EXPECT_EQ(preview->LblZoom->text(), "100%");
    // The picture grows with the zoom: 100 mm at 96 dots an inch is about 378 pixels at 100% and
    // about 302 at 80%. The 2 pixels of slack take up rounding.
    EXPECT_NEAR(preview->Imagem->pixmap().width(), width80 * 100 / 80, 2);
    EXPECT_NEAR(preview->Imagem->pixmap().width(), 100 * 96 / 25.4, 2); // 100 mm at 96 dots an inch
    // A zoom beyond the range is held at its upper limit, not refused.
    preview->SetZoom(1000);
    EXPECT_EQ(preview->Zoom(), 400);
}

TEST_F(PreviewTest, SavesThePagesAsPdfWhereTheUserChooses) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    {
        // The block ends this handler's life before the next one is installed.
        SaveAs cancel(std::nullopt);
        QTest::mouseClick(preview->BtnSalvar, Qt::LeftButton);
        ASSERT_EQ(cancel.requests.size(), 1);
        EXPECT_EQ(cancel.requests[0].filter, "Documento PDF|*.pdf");
        EXPECT_FALSE(QFile::exists(pdf));
    }
    SaveAs save(pdf);
    QTest::mouseClick(preview->BtnSalvar, Qt::LeftButton);
    // The dialog opens in the workstation's outputs folder, which is there to be chosen.
    ASSERT_EQ(save.requests.size(), 1);
    EXPECT_EQ(save.requests[0].initialDir, win::rootFolder() + QStringLiteral("/saidas"));
    EXPECT_TRUE(QFileInfo(save.requests[0].initialDir).isDir());
    // Read back from the file, so this covers the saved pages and not just the click: rows 1 and 2
    // on the first page, 5 and 6 on the third.
    const auto pages = reporttest::pdfLines(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (QStringList{"0001", "0002"}));
    EXPECT_EQ(pages[2], (QStringList{"0005", "0006"}));
}

TEST_F(PreviewTest, PrintsThroughThePrintDialogOnlyWhenConfirmed) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("impresso.pdf"));
    int asked = 0;
    bool confirm = false;
    // The hook acts as the dialog: it points the printer at a PDF file, and its result says
    // whether the user confirmed. As confirm is captured by reference, the same hook declines
    // first and accepts later.
    SetPrintDialogHook([&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return confirm;
    });
    QTest::mouseClick(preview->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // The output file was already set on the printer, so its absence shows that a declined dialog
    // prints nothing.
    EXPECT_FALSE(QFile::exists(out));
    confirm = true;
    QTest::mouseClick(preview->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(reporttest::pdfLines(out).size(), 3u);
}

// Saving and printing to a file propose the document's own name ("Recibo 000123.pdf") in the outputs'
// folder, never "print.pdf" in the home folder; a folder the user went to is where both open next time,
// also after the program starts again.
TEST_F(PreviewTest, PdfIsProposedByTheDocumentsNameInTheFolderUsedLast) {
    r.Documento = QStringLiteral("Recibo 000123");
    const QString saidas = win::rootFolder() + QStringLiteral("/saidas");
    QTemporaryDir outra;
    {
        // The user picks another folder and another name. The folder is kept for the next dialog,
        // but the name is not: the next proposal is the document's own again.
        SaveAs save(outra.filePath(QStringLiteral("meu recibo.pdf")));
        QTest::mouseClick(preview->BtnSalvar, Qt::LeftButton);
        ASSERT_EQ(save.requests.size(), 1);
        EXPECT_EQ(save.requests[0].initialDir, saidas);
        EXPECT_EQ(save.requests[0].fileName, saidas + QStringLiteral("/Recibo 000123.pdf"));
    }
    {
        SaveAs cancel(std::nullopt);
        QTest::mouseClick(preview->BtnSalvar, Qt::LeftButton);
        ASSERT_EQ(cancel.requests.size(), 1);
        EXPECT_EQ(cancel.requests[0].initialDir, outra.path());
        EXPECT_EQ(cancel.requests[0].fileName, outra.filePath(QStringLiteral("Recibo 000123.pdf")));
    }
    QString proposto;
    SetPrintDialogHook([&](QPrinter& printer, QWidget*) {
        proposto = printer.outputFileName();
        // Declining is enough here, as the proposed name is on the printer before the hook runs.
        return false;
    });
    // The cancelled save before this did not change the remembered folder, and printing shares it
    // with saving.
    QTest::mouseClick(preview->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(proposto, outra.filePath(QStringLiteral("Recibo 000123.pdf")));
    // A title with characters no file name takes, and no document name: the title, made a file name.
    r.Documento.clear();
    // Each slash becomes a hyphen, so 01/12 turns into 01-12; left in, it would read as a folder
    // separator.
    r.ReportTitle = QStringLiteral("Vendas 01/12 a 31/12");
    QTest::mouseClick(preview->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(proposto, outra.filePath(QStringLiteral("Vendas 01-12 a 31-12.pdf")));
}

// The filter matches no seller, so with PrintIfEmpty off the report has no pages. The window must
// still open on it, with its label saying so.
TEST_F(ReportFixture, APreviewOfNoPagesOffersNeitherPrintNorSave) {
    vendasTbl.SetFilter(QStringLiteral("VENDEDOR = 'NINGUEM'"));
    vendasTbl.SetFiltered(true);
    TQuickRep r;
    r.DataSet = &vendasTbl;
    r.PrintIfEmpty = false;
    r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
    r.Prepare();
    TQRPreview preview(nullptr, &r);
    EXPECT_EQ(preview.LblPagina->text(), "Nenhuma página");
    EXPECT_FALSE(preview.BtnImprimir->isEnabled());
    EXPECT_FALSE(preview.BtnSalvar->isEnabled());
}

} // namespace
