// The band-report engine over a small sales table: nested groups with running and group sums, page
// numbers and breaks, the page options, per-row hooks, sub-details, label sheets, landscape pages, and the
// PDF file read back as text.
#include "ReportFixture.h"

#include "platform/bde/DataSource.h"
#include "platform/report/Expression.h"
#include "platform/report/QuickRep.h"

#include <QTemporaryDir>

using namespace report;
using reporttest::ReportFixture;

namespace {

// Builds reports in code, lays them out with Prepare() and checks the resulting PageModel, either
// as lines of text or as single items found by control name and page, with places in millimetres.
// GroupedReport holds the layout that many of the tests share; they change its options or hooks
// before preparing it. kPagina1 and kPagina2 are the pages it should give, and serve both the
// model and the text read back from the PDF. The smaller tests build their own reports over the
// same sales table, and the last one runs expressions without a report.
const QString kMoney = QStringLiteral("###,##0.00");

// Seller and customer groups, the seller group starting each on a new page.
class GroupedReport {
public:
    // Groups nest in the order they are added, seller outside and customer inside. Footers are
    // plain bands until they are linked to a group through FooterBand. Control names matter, as
    // the tests look up controls and printed items by them.
    explicit GroupedReport(bde::Table* ds) {
        r.DataSet = ds;
        r.ReportTitle = QStringLiteral("Vendas por Vendedor");
        TQRBand& cab = r.AddBand(BandType::PageHeader, QStringLiteral("Cab"));
        cab.Height = 10;
        cab.SysData(QStringLiteral("Titulo"), SysDataKind::ReportTitle, 0, 0);
        cab.SysData(QStringLiteral("Pagina"), SysDataKind::PageNumber, 150, 0).Caption =
            QStringLiteral("Página: ");
        // No Height is set, so the default of 6 mm holds, as it does for the page footer; the
        // tests' sums of heights count on both.
        TQRBand& col = r.AddBand(BandType::ColumnHeader, QStringLiteral("Colunas"));
        col.Label(QStringLiteral("LblData"), QStringLiteral("Data"), 20, 0);
        col.Label(QStringLiteral("LblValor"), QStringLiteral("Valor"), 60, 0);
        col.Label(QStringLiteral("LblAcumulado"), QStringLiteral("Acumulado"), 100, 0);
        vendedor = &r.AddGroup(QStringLiteral("GrupoVendedor"), QStringLiteral("VENDEDOR"));
        // The break comes between sellers and not before the first one: two sellers make two
        // pages, with no page of bare headers in front.
        vendedor->ForceNewPage = true;
        vendedor->DBText(QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), 0, 0).Caption =
            QStringLiteral("Vendedor: ");
        // The field is qualified by the table's object name here and bare in the seller group;
        // both forms must resolve to the same dataset.
        cliente = &r.AddGroup(QStringLiteral("GrupoCliente"), QStringLiteral("tbl_vendas.CLIENTE"));
        cliente->DBText(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 5, 0).Caption =
            QStringLiteral("Cliente: ");
        detalhe = &r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
        detalhe->Height = 5;
        detalhe->DBText(QStringLiteral("Data"), QStringLiteral("DATA"), 20, 0);
        detalhe->DBText(QStringLiteral("Valor"), QStringLiteral("VALOR"), 60, 0, 30, kMoney, Qt::AlignRight);
        // The running sum restarts with a new seller but carries on across customers: after 150,50
        // for the first customer it goes on to 150,51 in the second, then starts at 200,00 for the
        // next seller.
        detalhe
            ->Expr(QStringLiteral("Acumulado"), QStringLiteral("SUM(VALOR)"), 100, 0, 30, kMoney,
                   Qt::AlignRight)
            .ResetGroup = vendedor;
        TQRBand& rodCli = r.AddBand(BandType::GroupFooter, QStringLiteral("RodapeCliente"));
        rodCli.Label(QStringLiteral("LblTotCli"), QStringLiteral("Total do Cliente"), 5, 0);
        // Cleared once printed, so that the next customer's total starts from zero. Without this
        // the second customer would show 150,51 in place of 0,01.
        rodCli
            .Expr(QStringLiteral("SomaCliente"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, kMoney,
                  Qt::AlignRight)
            .ResetAfterPrint = true;
        cliente->FooterBand = &rodCli;
        TQRBand& rodVen = r.AddBand(BandType::GroupFooter, QStringLiteral("RodapeVendedor"));
        rodVen.Label(QStringLiteral("LblTotVen"), QStringLiteral("Total do Vendedor"), 0, 0);
        rodVen
            .Expr(QStringLiteral("SomaVendedor"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, kMoney,
                  Qt::AlignRight)
            .ResetAfterPrint = true;
        // COUNT without a field counts detail rows: 4 for the first seller, 2 for the second.
        rodVen.Expr(QStringLiteral("ContaVendedor"), QStringLiteral("COUNT"), 140, 0).ResetAfterPrint = true;
        vendedor->FooterBand = &rodVen;
        TQRBand& sum = r.AddBand(BandType::Summary, QStringLiteral("SummaryBand1"));
        sum.Label(QStringLiteral("LblGeral"), QStringLiteral("TOTAL GERAL"), 0, 0);
        // Has no reset of any kind, so it runs over the whole report: 150,51 + 1.434,56 =
        // 1.585,07.
        sum.Expr(QStringLiteral("SomaGeral"), QStringLiteral("SUM(VALOR)"), 60, 0, 30, kMoney,
                 Qt::AlignRight);
        sum.Expr(QStringLiteral("ContaGeral"), QStringLiteral("COUNT"), 140, 0);
        TQRBand& rod = r.AddBand(BandType::PageFooter, QStringLiteral("Rodape"));
        rod.SysData(QStringLiteral("Folha"), SysDataKind::PageNumber, 0, 0).Caption =
            QStringLiteral("Folha ");
    }
    TQuickRep r;
    // These point at bands made by r, so they hold for as long as this object does.
    TQRGroup* vendedor;
    TQRGroup* cliente;
    TQRBand* detalhe;
};

// The two rows of customer 000020 are worth 0,005 each. Either one prints as 0,01, yet their total
// is also 0,01, because sums add the unrounded values and round when printed. The running sum
// likewise goes 150,505 and then 150,51, both shown as 150,51.
const QStringList kPagina1 = {
    "Vendas por Vendedor Página: 1",
    "Data Valor Acumulado",
    "Vendedor: ANA",
    "Cliente: 000010",
    "02/03/2026 100,00 100,00",
    "03/03/2026 50,50 150,50",
    "Total do Cliente 150,50",
    "Cliente: 000020",
    "04/03/2026 0,01 150,51",
    "05/03/2026 0,01 150,51",
    "Total do Cliente 0,01",
    "Total do Vendedor 150,51 4",
    "Folha 1",
};
// The summary follows the last seller's total on the same page, above the page footer.
const QStringList kPagina2 = {
    "Vendas por Vendedor Página: 2",
    "Data Valor Acumulado",
    "Vendedor: BIA",
    "Cliente: 000010",
    "06/03/2026 200,00 200,00",
    "Total do Cliente 200,00",
    "Cliente: 000030",
    "07/03/2026 1.234,56 1.434,56",
    "Total do Cliente 1.234,56",
    "Total do Vendedor 1.434,56 2",
    "TOTAL GERAL 1.585,07 6",
    "Folha 2",
};

TEST_F(ReportFixture, NestedGroupsRunningSumsTotalsAndPageNumbers) {
    GroupedReport g(&vendasTbl);
    const PageModel& m = g.r.Prepare();
    ASSERT_EQ(m.pageCount, 2);
    EXPECT_EQ(m.lines(1).join('\n'), kPagina1.join('\n'));
    EXPECT_EQ(m.lines(2).join('\n'), kPagina2.join('\n'));
    // The page footer sits at the foot of the page, whatever the body holds.
    const PrintedItem* folha = m.find(QStringLiteral("Folha 1"));
    ASSERT_TRUE(folha);
    // 281 mm: paper height less the 10 mm bottom margin and the footer's own 6 mm.
    EXPECT_DOUBLE_EQ(folha->rect.top(), 297 - 10 - 6);
    // A right-aligned amount ends at the right edge of its box.
    const auto valores = m.itemsOf(QStringLiteral("Valor"), 2);
    ASSERT_EQ(valores.size(), 2u);
    // Left margin, the control's Left and its width: 100 mm. Places in the model count from the
    // paper's edge, while a control's Left counts from the margin.
    EXPECT_DOUBLE_EQ(valores[1]->rect.right(), 10 + 60 + 30);
    EXPECT_TRUE(valores[1]->alignment & Qt::AlignRight);

    // A second run prints the same: sums and group keys start again.
    EXPECT_EQ(g.r.Prepare().lines(2).join('\n'), kPagina2.join('\n'));
}

TEST_F(ReportFixture, ThePdfReadsBackAsTheSameLines) {
    GroupedReport g(&vendasTbl);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    // No Prepare() comes before this, so the export has to lay out the report itself.
    ASSERT_TRUE(g.r.ExportToPdf(pdf));
    const auto pages = reporttest::pdfLines(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].join('\n'), kPagina1.join('\n'));
    EXPECT_EQ(pages[1].join('\n'), kPagina2.join('\n'));
}

TEST_F(ReportFixture, AFullPageBreaksAndRepeatsTheHeadersWithTheNextPageNumber) {
    GroupedReport g(&vendasTbl);
    // With forced breaks off, a page ends only when the next band does not fit.
    g.vendedor->ForceNewPage = false;
    g.r.PaperSize = QSizeF(150, 100);
    g.r.Page.top = g.r.Page.bottom = 20; // 100 - 40 margins - 6 footer - 16 headers: 38 mm of body a page
    const PageModel& m = g.r.Prepare();
    ASSERT_GT(m.pageCount, 2);
    QStringList body;
    for (int p = 1; p <= m.pageCount; ++p) {
        const QStringList lines = m.lines(p);
        EXPECT_EQ(lines.first(), QStringLiteral("Vendas por Vendedor Página: %1").arg(p));
        EXPECT_EQ(lines.last(), QStringLiteral("Folha %1").arg(p));
        // Drops the title line, the column headings and the page footer. If the headings were not
        // repeated on a page, this would cut off a body line and the comparison below would fail.
        body += lines.mid(2, lines.size() - 3);
    }
    for (const PrintedItem& it : m.items) {
        // The footer band is left out because it sits below the body's limit of 74 mm. The tiny
        // tolerance allows for error in adding up heights as doubles.
        if (it.band != QLatin1String("Rodape")) {
            EXPECT_LE(it.rect.bottom(), 100 - 20 - 6 + 1e-9) << it.text.toStdString();
        }
    }
    // The same cut on the expected pages keeps 10 of 13 lines and 9 of 12. Joined, they must equal
    // the body whatever the page breaks, so no line is lost, doubled or out of order.
    QStringList expected = kPagina1.mid(2, kPagina1.size() - 3) + kPagina2.mid(2, kPagina2.size() - 3);
    EXPECT_EQ(body.join('\n'), expected.join('\n'));
}

TEST_F(ReportFixture, FirstPageHeaderAndLastPageFooterCanBeLeftOut) {
    GroupedReport g(&vendasTbl);
    g.r.FirstPageHeader = false;
    g.r.LastPageFooter = false;
    const PageModel& m = g.r.Prepare();
    ASSERT_EQ(m.pageCount, 2);
    // Each option touches one page: the header is missing on page 1 but back on page 2, and the
    // footer the other way round.
    EXPECT_TRUE(m.itemsOf(QStringLiteral("Pagina"), 1).empty());
    EXPECT_EQ(m.itemsOf(QStringLiteral("Pagina"), 2).size(), 1u);
    EXPECT_EQ(m.itemsOf(QStringLiteral("Folha"), 1).size(), 1u);
    EXPECT_TRUE(m.itemsOf(QStringLiteral("Folha"), 2).empty());
}

TEST_F(ReportFixture, AGroupSwitchedOffNeitherBreaksNorTotals) {
    GroupedReport g(&vendasTbl);
    // Switching the group off also silences the footer linked to it, while the seller's total and
    // count stay as they were.
    g.cliente->Enabled = false;
    const QStringList p1 = g.r.Prepare().lines(1);
    EXPECT_FALSE(p1.contains(QStringLiteral("Cliente: 000010")));
    EXPECT_FALSE(p1.join(QLatin1Char('|')).contains(QStringLiteral("Total do Cliente")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Total do Vendedor 150,51 4")));
}

TEST_F(ReportFixture, AnEmptyDatasetMakesNoPagesUnlessPrintIfEmpty) {
    vendasTbl.SetFilter(QStringLiteral("VENDEDOR = 'NINGUEM'"));
    vendasTbl.SetFiltered(true);
    GroupedReport g(&vendasTbl);
    g.r.PrintIfEmpty = false;
    EXPECT_EQ(g.r.Prepare().pageCount, 0);
    QTemporaryDir dir;
    // Pages() gives the result of the last Prepare(), here an empty one.
    EXPECT_EQ(g.r.Pages().items.size(), 0u);

    g.r.PrintIfEmpty = true;
    const PageModel& m = g.r.Prepare();
    ASSERT_EQ(m.pageCount, 1);
    // Group headers and footers need a row to print, so they are missing. The summary still
    // prints, with its sum and count at zero.
    EXPECT_EQ(m.lines(1), (QStringList{"Vendas por Vendedor Página: 1", "Data Valor Acumulado",
                                       "TOTAL GERAL 0,00 0", "Folha 1"}));
}

TEST_F(ReportFixture, BeforePrintHooksChangeTextVisibilityColourAndPlacePerRow) {
    GroupedReport g(&vendasTbl);
    TQRControl* valor = g.r.Control(QStringLiteral("Valor"));
    TQRControl* data = g.r.Control(QStringLiteral("Data"));
    // Runs before each detail band with the table on that band's row, so the fields read here
    // belong to the row about to print. What it sets on a control stays set for later rows, which
    // is why both outcomes are assigned each time: without the black branch, rows after a red one
    // would be red too.
    g.detalhe->BeforePrint = [&](TQRBand&, bool& print) {
        const double v = vendasTbl.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const QString cli = vendasTbl.FieldByName(QStringLiteral("CLIENTE")).AsString();
        valor->FontColor = v > 1000 ? QColor(Qt::red) : QColor(Qt::black);
        data->Enabled = cli != QLatin1String("000020");
        valor->Left =
            vendasTbl.FieldByName(QStringLiteral("VENDEDOR")).AsString() == QLatin1String("BIA") ? 70 : 60;
        // Setting print to false leaves out the band for this row alone.
        print = vendasTbl.FieldByName(QStringLiteral("CONTROLE")).AsString() != QLatin1String("0002");
    };
    // Gets the text already formatted, so it compares with "200,00" and not with a number. What it
    // adds goes to the printed item, not to the data.
    valor->OnPrint = [](TQRControl&, QString& text) {
        if (text == QLatin1String("200,00")) text += QStringLiteral(" *");
    };
    const PageModel& m = g.r.Prepare();
    const auto valores = m.itemsOf(QStringLiteral("Valor"));
    ASSERT_EQ(valores.size(), 5u); // row 0002 skipped
    QStringList texts;
    for (const PrintedItem* it : valores)
        texts << it->text;
    EXPECT_EQ(texts, (QStringList{"100,00", "0,01", "0,01", "200,00 *", "1.234,56"}));
    EXPECT_EQ(valores[4]->color, QColor(Qt::red));
    EXPECT_EQ(valores[3]->color, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(valores[0]->rect.right(), 10 + 60 + 30);
    // The row belongs to BIA, whose amounts the hook moved 10 mm to the right: 110 mm against 100
    // for ANA.
    EXPECT_DOUBLE_EQ(valores[3]->rect.right(), 10 + 70 + 30);
    // Of six rows, one is skipped and two belong to customer 000020, which leaves three dates.
    EXPECT_EQ(m.itemsOf(QStringLiteral("Data")).size(), 3u); // customer 000020 rows without a date
    // A skipped band still counts in the sums: the data was read.
    EXPECT_TRUE(m.lines(1).contains(QStringLiteral("Total do Cliente 150,50")));
}

// Master rows 0001 and 0005 have items and the others have none, so the expected lines show both a
// master with its heading and items and a master standing alone.
TEST_F(ReportFixture, SubDetailLinesFollowTheMasterRow) {
    bde::Table itens;
    itens.SetTableName(QStringLiteral("ITENS.DB"));
    itens.setObjectName(QStringLiteral("tbl_itens"));
    itens.Open();
    const struct {
        const char* controle;
        int seq;
        const char* produto;
    } linhas[] = {{"0001", 1, "ADUBO"}, {"0001", 2, "SEMENTE"}, {"0005", 1, "ENXADA"}};
    for (const auto& l : linhas) {
        itens.Append();
        itens.FieldByName(QStringLiteral("CONTROLE")).SetAsString(QLatin1String(l.controle));
        itens.FieldByName(QStringLiteral("SEQ")).SetAsInteger(l.seq);
        itens.FieldByName(QStringLiteral("PRODUTO")).SetAsString(QLatin1String(l.produto));
        itens.Post();
    }
    // The rows were added without a master link, so their keys could be set freely. The link is
    // made while the table is closed; once reopened, it shows the items whose CONTROLE equals that
    // of the current sale.
    itens.Close();
    bde::DataSource src(&vendasTbl);
    itens.SetMasterSource(&src);
    itens.SetMasterFields(QStringLiteral("CONTROLE"));
    itens.Open();

    TQuickRep r;
    r.DataSet = &vendasTbl;
    TQRBand& det = r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
    det.DBText(QStringLiteral("Controle"), QStringLiteral("CONTROLE"), 0, 0);
    TQRSubDetail& sub = r.AddSubDetail(QStringLiteral("Itens"), &itens);
    // Keeps the "Itens:" heading from printing under a sale without items, such as 0002.
    sub.PrintIfEmpty = false;
    sub.DBText(QStringLiteral("Produto"), QStringLiteral("PRODUTO"), 10, 0);
    TQRBand& subHead = r.AddBand(BandType::GroupHeader, QStringLiteral("CabItens"));
    subHead.Label(QStringLiteral("LblItens"), QStringLiteral("Itens:"), 5, 0);
    // Ties the heading to the sub-detail, so that it prints once before a sale's first item and
    // not once per item.
    sub.HeaderBand = &subHead;
    TQRBand& sum = r.AddBand(BandType::Summary, QStringLiteral("Resumo"));
    // The qualified name makes the count follow the items table: 2 for sale 0001 and 1 for 0005
    // give 3, not the 6 sales.
    sum.Expr(QStringLiteral("Linhas"), QStringLiteral("COUNT(tbl_itens.PRODUTO)"), 0, 0).Caption =
        QStringLiteral("Itens: ");
    EXPECT_EQ(r.Prepare().lines(1), (QStringList{"0001", "Itens:", "ADUBO", "SEMENTE", "0002", "0003", "0004",
                                                 "0005", "Itens:", "ENXADA", "0006", "Itens: 3"}));
}

TEST_F(ReportFixture, ATwoColumnLabelSheetFillsAcrossThenDown) {
    TQuickRep r;
    r.DataSet = &vendasTbl;
    r.Columns = 2;
    r.ColumnSpace = 4;
    // 70 mm less two 10 mm margins leaves 50 mm, two labels of 25 mm.
    r.PaperSize = QSizeF(210, 70); // two rows of labels a sheet
    TQRBand& etiqueta = r.AddBand(BandType::Detail, QStringLiteral("Etiqueta"));
    etiqueta.Height = 25;
    etiqueta.DBText(QStringLiteral("Nome"), QStringLiteral("CONTROLE"), 2, 2);
    etiqueta.DBText(QStringLiteral("Cidade"), QStringLiteral("VENDEDOR"), 2, 8);
    etiqueta.Shape(QStringLiteral("Borda"), ShapeKind::Rectangle, 0, 0, 93, 25);
    const PageModel& m = r.Prepare();
    ASSERT_EQ(m.pageCount, 2);
    const auto nomes = m.itemsOf(QStringLiteral("Nome"));
    ASSERT_EQ(nomes.size(), 6u);
    // 93 mm: the 190 mm between the margins, less the 4 mm gap, shared by two columns.
    const double colWidth = (190 - 4) / 2.0;
    for (int i = 0; i < 6; ++i) {
        // For the sixth label, i = 5: slot 1 on page 2, so second column and first row, with left
        // at 10 + 97 + 2 = 109 and top at 12.
        const int slot = i % 4; // four labels a sheet
        SCOPED_TRACE(i);
        EXPECT_EQ(nomes[i]->text, QStringLiteral("000%1").arg(i + 1));
        EXPECT_EQ(nomes[i]->page, i / 4 + 1);
        EXPECT_DOUBLE_EQ(nomes[i]->rect.left(), 10 + (slot % 2) * (colWidth + 4) + 2);
        EXPECT_DOUBLE_EQ(nomes[i]->rect.top(), 10 + (slot / 2) * 25 + 2);
    }
    const auto bordas = m.itemsOf(QStringLiteral("Borda"));
    ASSERT_EQ(bordas.size(), 6u);
    EXPECT_EQ(bordas[1]->kind, ItemKind::Rectangle);
    // The second label's border starts at 107 mm, one column and one gap in from the margin;
    // control places count from the label's own column.
    EXPECT_DOUBLE_EQ(bordas[1]->rect.left(), 10 + colWidth + 4);
}

TEST_F(ReportFixture, ALandscapeReportTurnsThePageAndUsesItsWidth) {
    TQuickRep r;
    r.DataSet = &vendasTbl;
    r.Orientation = PageOrientation::Landscape;
    TQRBand& det = r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
    det.Height = 20;
    det.DBText(QStringLiteral("Controle"), QStringLiteral("CONTROLE"), 0, 0);
    // 240 + 37 = 277 mm, the full width between the margins of a page 297 mm wide, so the amount
    // ends at 287.
    det.DBText(QStringLiteral("Valor"), QStringLiteral("VALOR"), 240, 0, 37, kMoney, Qt::AlignRight);
    TQRBand& rod = r.AddBand(BandType::PageFooter, QStringLiteral("Rodape"));
    rod.SysData(QStringLiteral("Pag"), SysDataKind::PageNumber, 270, 0, 7);
    const PageModel& m = r.Prepare();
    EXPECT_EQ(m.pageSize, QSizeF(297, 210));
    // 210 - 20 margins - 6 footer: 184 mm, nine rows of 20 mm a page.
    EXPECT_EQ(m.pageCount, 1);
    const auto valores = m.itemsOf(QStringLiteral("Valor"));
    ASSERT_EQ(valores.size(), 6u);
    EXPECT_DOUBLE_EQ(valores[0]->rect.right(), 287);
    EXPECT_DOUBLE_EQ(m.itemsOf(QStringLiteral("Pag"))[0]->rect.top(), 210 - 10 - 6);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paisagem.pdf"));
    ASSERT_TRUE(r.ExportToPdf(pdf));
    // Needs the pdfinfo program on the machine; if it cannot start, waitForFinished gives false
    // and the test stops here.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // pdfinfo gives the size in points, 72 to the inch: 297 / 25.4 * 72 = 841.9 and 210 / 25.4 *
    // 72 = 595.3.
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), 841.9, 1); // 297 mm wide
    EXPECT_NEAR(size.captured(2).toDouble(), 595.3, 1);
}

// A report laid out wider than its paper (its last column past the page's edge) is drawn smaller to fit
// between the left edge and the right margin: in the PDF every column is on paper (the last one used to be
// cut off), while the laid-out places stay as they were.
TEST_F(ReportFixture, AReportWiderThanItsPaperIsDrawnWhole) {
    TQuickRep r;
    r.DataSet = &vendasTbl;
    TQRBand& det = r.AddBand(BandType::Detail, QStringLiteral("Detalhe"));
    det.DBText(QStringLiteral("Controle"), QStringLiteral("CONTROLE"), 0, 0);
    // Ends at 10 + 230 + 40 = 280 mm on paper 210 mm wide.
    det.DBText(QStringLiteral("Valor"), QStringLiteral("VALOR"), 230, 0, 40, kMoney, Qt::AlignRight);
    const PageModel& m = r.Prepare();
    EXPECT_DOUBLE_EQ(m.itemsOf(QStringLiteral("Valor"))[0]->rect.right(), 280);
    // 200 mm is the paper's width less the right margin. The scale applies when drawing: 280 mm in
    // the model lands at 200 on paper.
    EXPECT_NEAR(m.scale, 200.0 / 280.0, 1e-9);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("larga.pdf"));
    ASSERT_TRUE(r.ExportToPdf(pdf));
    const std::vector<QStringList> paginas = reporttest::pdfLines(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].join(' ').contains(QStringLiteral("1.234,56")))
        << paginas[0].join('|').toStdString();

    // One that fits is drawn as laid out.
    TQuickRep estreito;
    estreito.DataSet = &vendasTbl;
    // Ends at 10 + 150 + 40 = 200 mm, exactly on the right margin: touching the limit must not
    // shrink the report.
    estreito.AddBand(BandType::Detail, QStringLiteral("Detalhe"))
        .DBText(QStringLiteral("Valor"), QStringLiteral("VALOR"), 150, 0, 40, kMoney, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(estreito.Prepare().scale, 1.0);
}

// Runs the expression parser by itself, with a context made by hand in place of a report. The
// cases cover precedence, a leading minus, joined strings, a doubled quote inside a string,
// fields, and the page number taken from the context.
TEST_F(ReportFixture, ExpressionsComputeAndRefuseBadText) {
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {{"1 + 2 * 3", 7.0},
                 {"(1 + 2) * 3", 9.0},
                 {"-4 / 2", -2.0},
                 {"'a' + 'b'", QStringLiteral("ab")},
                 {"'O''Brien'", QStringLiteral("O'Brien")},
                 {"VALOR * 2", 200.0},
                 {"PAGENUMBER", 3.0},
                 {"tbl_vendas.CLIENTE", QStringLiteral("000010")}};
    ExprContext ctx;
    ctx.page = 3;
    // An empty name stands for an unqualified field, which belongs to the report's own dataset. An
    // unknown name gives null. Values come from the table's current row, so VALOR * 2 is 200 while
    // it stands on the first sale.
    ctx.dataSet = [&](const QString& n) -> bde::Table* {
        return n.isEmpty() || n == QLatin1String("tbl_vendas") ? &vendasTbl : nullptr;
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expression::Parse(QLatin1String(c.expr)).Evaluate(ctx), c.expected) << c.expr;
    // Texts that must fail while being parsed, before any data is looked at.
    for (const char* bad : {"SUM(", "1 +", "'open", "SUM()", "a..b", "3 $ 4"})
        EXPECT_THROW(Expression::Parse(QLatin1String(bad)), ReportError) << bad;
    // Parse gets no context and so cannot tell which fields exist; the unknown name is evaluated
    // too.
    EXPECT_THROW(Expression::Parse(QStringLiteral("NAOHA")).Evaluate(ctx), ReportError);
    // Half-cents add up exactly: two rows of 0,005 make 0,01.
    Expression sum = Expression::Parse(QStringLiteral("SUM(VALOR)"));
    // Accumulate adds the value of the current row, so the table is moved by hand to 0003 and then
    // to 0004.
    vendasTbl.Locate(QStringLiteral("CONTROLE"), {QStringLiteral("0003")});
    sum.Accumulate(ctx);
    vendasTbl.Next();
    sum.Accumulate(ctx);
    // Rounding each row to cents before adding would give 0,02.
    EXPECT_EQ(FormatValue(sum.Evaluate(ctx), kMoney), QStringLiteral("0,01"));
    // Evaluate leaves the sum in place, so asking a second time gives the same amount.
    EXPECT_DOUBLE_EQ(sum.Evaluate(ctx).toDouble(), 0.01);
}

} // namespace
