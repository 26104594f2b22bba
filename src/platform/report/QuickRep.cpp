/*
 * Lays a banded report out as a list of placed items and hands that list to the preview, the
 * printer or a PDF file. Prepare empties the model, parses the expressions and walks the main
 * dataset; bands pass through printBand, which finds their place and breaks pages, and their
 * controls through emitControl, which turns them into items. A Run carries the state of one such
 * pass: the vertical position, the current column, the groups and the summing controls. Around
 * this stand the replaceable hooks for the preview and the print dialog, and the folder, file name
 * and printer proposed to the user.
 */
#include "QuickRep.h"

#include "Expression.h"
#include "Preview.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace report {

namespace {

// Text widths are measured at a fine resolution, so that the layout does not depend on the screen.
double textWidthMm(const QFont& font, const QString& text) {
    // The one-pixel image serves only as a device with a known resolution: 1200 dots per inch, or
    // 1200 / 0.0254 = 47244 dots per metre. It is built once and kept.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(1200 / 0.0254));
        img.setDotsPerMeterY(int(1200 / 0.0254));
        return img;
    }();
    QFontMetricsF fm(font, &device);
    // Dots become millimetres with 0.2 mm of slack: 600 dots give 12.7 + 0.2 = 12.9 mm.
    return fm.horizontalAdvance(text) * 25.4 / 1200.0 + 0.2;
}

// Held in a function rather than a global, so that it exists at first use whatever the order in
// which other files initialize their statics.
PrintDialogHook& printDialogHook() {
    static PrintDialogHook hook;
    return hook;
}

// Body bands may break the page and share rows of columns. The four kinds excluded are printed by
// startPage and endPage themselves; if they could break a page, starting one would start another.
bool isBody(BandType t) {
    return t != BandType::PageHeader && t != BandType::PageFooter && t != BandType::Title &&
           t != BandType::ColumnHeader;
}

} // namespace

PreviewHook& previewHook() {
    static PreviewHook hook;
    return hook;
}

// Returns the hook it replaces, so the caller can put it back afterwards; an empty hook brings
// back the built-in preview window.
PreviewHook SetPreviewHook(PreviewHook hook) {
    PreviewHook previous = std::move(previewHook());
    previewHook() = std::move(hook);
    return previous;
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    PrintDialogHook previous = std::move(printDialogHook());
    printDialogHook() = std::move(hook);
    return previous;
}

namespace {
const QString kChavePastaPdf = QStringLiteral("Impressao/PastaPdf");
} // namespace

QString PastaDosPdf() {
    const QString lembrada = win::Settings::value(kChavePastaPdf).toString().trimmed();
    // A remembered folder that no longer exists is passed over but not erased, so it is proposed
    // again once it is back.
    if (!lembrada.isEmpty() && QFileInfo(lembrada).isDir()) return lembrada;
    return win::outputsFolder();
}

void LembraPastaDosPdf(const QString& arquivo) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // The folder already proposed is not stored. While nothing else has been remembered, saving to
    // the outputs' folder thus leaves the proposal following that folder.
    if (pasta == PastaDosPdf()) return;
    // A folder that cannot be remembered is proposed again from the outputs: nothing else is lost.
    win::Settings::setValue(kChavePastaPdf, pasta);
}

// Characters that file names cannot hold become dashes, so "Pedido 12/A" gives "Pedido 12-A.pdf".
// The fixed name is used when nothing is left after trimming.
QString ArquivoPdfDoDocumento(const QString& documento) {
    QString nome = documento.trimmed();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        nome.replace(c, QLatin1Char('-'));
    if (nome.isEmpty()) nome = QStringLiteral("Relatório");
    return QDir(PastaDosPdf()).filePath(nome + QStringLiteral(".pdf"));
}

bool ExecPrintDialog(QPrinter& printer, QWidget* parent, const QString& documento) {
    // Left alone, the dialog's print to a file proposes "print.pdf" in the home folder.
    if (!documento.isEmpty()) printer.setDocName(documento);
    if (printer.outputFileName().isEmpty()) {
        // Read before the file name is set, because a name ending in .pdf makes QPrinter switch to
        // PDF output. When the system has printers, the native format and this name are then put
        // back; without any, PDF output stays.
        const QString impressora = printer.printerName();
        printer.setOutputFileName(ArquivoPdfDoDocumento(printer.docName()));
        // The file is only proposed: a printer of the system stays the one chosen.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            if (!impressora.isEmpty()) printer.setPrinterName(impressora);
        }
    }
    bool aceito = false;
    // A hook answers in place of the system's dialog, and its result is treated just like the
    // user's.
    if (printDialogHook()) {
        aceito = printDialogHook()(printer, parent);
    } else {
        QPrintDialog dialog(&printer, parent);
        aceito = dialog.exec() == QDialog::Accepted;
    }
    // A cancelled dialog or a real printer leaves the remembered folder alone, since the file name
    // may then be nothing but the proposal made above.
    if (aceito && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        LembraPastaDosPdf(printer.outputFileName());
    return aceito;
}

// The printer chosen for this run of the program, empty while there is none. It lives in memory
// only; the function below hands out a copy, so outside callers cannot change it through that.
QString& impressoraDaSessao() {
    static QString nome;
    return nome;
}

QString ImpressoraDaSessao() {
    return impressoraDaSessao();
}

// The QPrinter exists only to feed the dialog: just the chosen name is kept. Cancelling leaves the
// earlier choice as it was, while accepting a PDF file clears it.
bool ConfiguraImpressora(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!impressoraDaSessao().isEmpty()) printer.setPrinterName(impressoraDaSessao());
    if (!ExecPrintDialog(printer, parent)) return false;
    // A file chosen in the dialog is no printer: the reports keep asking as before.
    impressoraDaSessao() =
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    return true;
}

// ---- controls and bands

TQRControl::TQRControl(TQRBand* band, ControlKind kind, const QString& name)
    : Name(name), Kind(kind), m_band(band) {
    Font = QFont(QStringLiteral("Arial"), 9);
}

TQRControl::~TQRControl() = default;

TQRBand::TQRBand(TQuickRep* report, BandType type, const QString& name)
    : Name(name), Type(type), m_report(report) {}
TQRBand::~TQRBand() = default;

TQRControl& TQRBand::add(ControlKind kind, const QString& name, double left, double top, double width,
                         double height) {
    // Each control is allocated on its own, so the reference returned stays valid when the vector
    // grows.
    m_controls.push_back(std::make_unique<TQRControl>(this, kind, name));
    TQRControl& c = *m_controls.back();
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    // A sub-detail's controls read its table by default. The pointer is copied now, so changing
    // the band's DataSet later does not reach controls already added. Controls left without one
    // use the report's main dataset when printed.
    if (auto* sub = dynamic_cast<TQRSubDetail*>(this)) c.DataSet = sub->DataSet;
    return c;
}

// Text controls start 5 mm high, which the caller can change through the returned reference. A
// width of 0 makes emitControl measure the text instead.
TQRControl& TQRBand::Label(const QString& name, const QString& caption, double left, double top,
                           double width) {
    TQRControl& c = add(ControlKind::Label, name, left, top, width, 5);
    c.Caption = caption;
    return c;
}

TQRControl& TQRBand::DBText(const QString& name, const QString& field, double left, double top, double width,
                            const QString& mask, Qt::Alignment align) {
    TQRControl& c = add(ControlKind::DBText, name, left, top, width, 5);
    c.DataField = field;
    c.Mask = mask;
    c.Alignment = align;
    return c;
}

TQRControl& TQRBand::Expr(const QString& name, const QString& expression, double left, double top,
                          double width, const QString& mask, Qt::Alignment align) {
    TQRControl& c = add(ControlKind::Expr, name, left, top, width, 5);
    c.Expression = expression;
    c.Mask = mask;
    c.Alignment = align;
    return c;
}

TQRControl& TQRBand::SysData(const QString& name, SysDataKind data, double left, double top, double width) {
    TQRControl& c = add(ControlKind::SysData, name, left, top, width, 5);
    c.Data = data;
    return c;
}

TQRControl& TQRBand::Shape(const QString& name, ShapeKind shape, double left, double top, double width,
                           double height) {
    TQRControl& c = add(ControlKind::Shape, name, left, top, width, height);
    c.Shape = shape;
    return c;
}

TQRControl& TQRBand::Image(const QString& name, const QImage& picture, double left, double top, double width,
                           double height) {
    TQRControl& c = add(ControlKind::Image, name, left, top, width, height);
    c.Picture = picture;
    return c;
}

// Only the field's name is kept here; the picture is decoded from the row that is current when the
// band prints.
TQRControl& TQRBand::DBImage(const QString& name, const QString& field, double left, double top, double width,
                             double height) {
    TQRControl& c = add(ControlKind::DBImage, name, left, top, width, height);
    c.DataField = field;
    return c;
}

TQRControl* TQRBand::Control(const QString& name) const {
    // Names are compared without regard to case, and the first control added wins when two share a
    // name.
    for (const auto& c : m_controls)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

TQRGroup::TQRGroup(TQuickRep* report, const QString& name) : TQRBand(report, BandType::GroupHeader, name) {}
TQRGroup::~TQRGroup() = default;

// The table is only pointed to. Its rows are walked from first to last for each main row with no
// filter applied here, so any link to the main row has to come from the table itself.
TQRSubDetail::TQRSubDetail(TQuickRep* report, const QString& name, bde::Table* dataSet)
    : TQRBand(report, BandType::SubDetail, name), DataSet(dataSet) {}

// ---- the report

struct TQuickRep::Run {
    // Its page number is refreshed before each evaluation, since a page break may have come in
    // between.
    ExprContext ctx;
    std::vector<TQRGroup*> groups; // the enabled ones, outermost first
    std::vector<TQRControl*> sums; // controls whose expression adds rows up
    // In millimetres from the paper's top: y is where the next full-width band goes, bottom is
    // where the page footers begin.
    double y = 0, bottom = 0, bodyTop = 0;
    bool pageOpen = false;
    // Set once a body band has been placed on the page. Breaks depend on it, so a band taller than
    // the page is printed anyway instead of opening new pages without end.
    bool bodyUsed = false;
    int column = 0; // columnar bands: the next column of the current row
    // The top of the current row of columns and the height of its tallest band so far.
    double rowTop = 0, rowHeight = 0;
    int detailNo = 0;
};

TQuickRep::TQuickRep(QObject* parent) : QObject(parent) {}
TQuickRep::~TQuickRep() = default;

TQRBand& TQuickRep::AddBand(BandType type, const QString& name) {
    m_bands.push_back(std::make_unique<TQRBand>(this, type, name));
    return *m_bands.back();
}

// The order of adding is the order of nesting: the first group added is the outermost.
TQRGroup& TQuickRep::AddGroup(const QString& name, const QString& expression) {
    auto g = std::make_unique<TQRGroup>(this, name);
    g->Expression = expression;
    TQRGroup& ref = *g;
    m_bands.push_back(std::move(g));
    return ref;
}

TQRSubDetail& TQuickRep::AddSubDetail(const QString& name, bde::Table* dataSet) {
    auto s = std::make_unique<TQRSubDetail>(this, name, dataSet);
    TQRSubDetail& ref = *s;
    m_bands.push_back(std::move(s));
    return ref;
}

void TQuickRep::AddDataSet(bde::Table* dataSet) {
    m_extraDataSets.push_back(dataSet);
}

TQRBand* TQuickRep::Band(const QString& name) const {
    for (const auto& b : m_bands)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0) return b.get();
    return nullptr;
}

TQRControl* TQuickRep::Control(const QString& name) const {
    for (const auto& b : m_bands)
        if (TQRControl* c = b->Control(name)) return c;
    return nullptr;
}

QSizeF TQuickRep::PageSize() const {
    // PaperSize is kept upright, so 210 by 297 becomes 297 by 210 in landscape.
    return Orientation == PageOrientation::Landscape ? PaperSize.transposed() : PaperSize;
}

// Disabled bands are included; printBand skips them, and startPage tests them itself when it adds
// up the footers.
std::vector<TQRBand*> TQuickRep::bandsOf(BandType type) const {
    std::vector<TQRBand*> out;
    for (const auto& b : m_bands)
        if (b->Type == type) out.push_back(b.get());
    return out;
}

bde::Table* TQuickRep::dataSetNamed(const QString& name) const {
    // An empty name means the main dataset, which may be null. Other names are looked for in the
    // main dataset, then the sub-details, then the extra tables, and the first match wins.
    if (name.isEmpty()) return DataSet;
    auto matches = [&](bde::Table* t) {
        return t && t->objectName().compare(name, Qt::CaseInsensitive) == 0;
    };
    if (matches(DataSet)) return DataSet;
    for (const auto& b : m_bands)
        if (auto* s = dynamic_cast<TQRSubDetail*>(b.get()); s && matches(s->DataSet)) return s->DataSet;
    for (bde::Table* t : m_extraDataSets)
        if (matches(t)) return t;
    return nullptr;
}

const PageModel& TQuickRep::Prepare() {
    // Nothing is carried over from an earlier run: the model, page number, expressions and last
    // group keys all start afresh. The reference returned is to the report's own model, which the
    // next call overwrites.
    m_model = PageModel();
    m_model.pageSize = PageSize();
    m_page = 0;
    Run run;
    run.ctx.dataSet = [this](const QString& name) { return dataSetNamed(name); };
    for (const auto& b : m_bands) {
        for (const auto& c : b->Controls()) {
            c->m_text.clear();
            c->m_expr.reset();
            if (c->Kind != ControlKind::Expr) continue;
            c->m_expr = std::make_unique<report::Expression>(Expression::Parse(c->Expression));
            if (c->m_expr->HasAggregate()) run.sums.push_back(c.get());
        }
        if (auto* g = dynamic_cast<TQRGroup*>(b.get())) {
            g->m_key = std::make_unique<report::Expression>(Expression::Parse(g->Expression));
            g->m_lastKey.clear();
            if (g->Enabled) run.groups.push_back(g);
        }
    }
    bool go = true;
    // Called after expressions are parsed and groups collected, so changing an expression's text
    // or enabling a group here comes too late for this run. Refusing leaves a model without pages.
    if (BeforePrint) BeforePrint(*this, go);
    if (!go) return m_model;

    const bool hasRows = DataSet && DataSet->Active() && !DataSet->IsEmpty();
    // With PrintIfEmpty a report without rows still gets its page headers, title, summary and
    // footers.
    if (!hasRows && !PrintIfEmpty) return m_model;
    startPage(run);
    if (hasRows) runDetailRows(run);
    for (TQRBand* b : bandsOf(BandType::Summary))
        printBand(run, *b);
    endPage(run, true);
    // Must follow the last item, because the rightmost edge of all pages decides one scale for the
    // whole report.
    ajustaLargura();
    return m_model;
}

// A report wider than its paper (a text report of many columns, controls placed past the edge) is drawn
// smaller to fit between the left edge and the right margin, every column on paper.
void TQuickRep::ajustaLargura() {
    double direita = 0;
    for (const PrintedItem& it : m_model.items)
        direita = std::max(direita, it.rect.right());
    const double largura = m_model.pageSize.width();
    // The 0.01 mm absorbs rounding. Items reaching 300 mm on 210 mm paper with a right margin of
    // 10 give (210 - 10) / 300 = 0.667. Items that enter the margin but stay on the paper leave
    // the scale at 1.
    if (direita > largura + 0.01) m_model.scale = (largura - Page.right) / direita;
}

QString TQuickRep::groupKey(Run& run, TQRGroup& group) {
    run.ctx.page = m_page;
    // Keys are compared as formatted text, so values that format alike fall into one group. The
    // key belongs to the row under the cursor, which is why callers move the cursor first.
    return FormatValue(group.m_key->Evaluate(run.ctx), QString());
}

void TQuickRep::accumulate(Run& run, bde::Table* rowsOf) {
    run.ctx.page = m_page;
    // Only sums over the table that has just reached a row take it in, so a total of sub-detail
    // rows does not grow with the main rows.
    for (TQRControl* c : run.sums)
        if (dataSetNamed(c->m_expr->AggregateDataSet()) == rowsOf) c->m_expr->Accumulate(run.ctx);
}

void TQuickRep::resetGroupSums(TQRGroup& group) {
    // All bands are searched, because a group's total may stand in any of them, usually its
    // footer.
    for (const auto& b : m_bands)
        for (const auto& c : b->Controls())
            if (c->ResetGroup == &group && c->m_expr) c->m_expr->Reset();
}

void TQuickRep::runDetailRows(Run& run) {
    bde::Table* ds = DataSet;
    const std::vector<TQRBand*> details = bandsOf(BandType::Detail);
    std::vector<TQRSubDetail*> subs;
    for (TQRBand* b : bandsOf(BandType::SubDetail))
        subs.push_back(static_cast<TQRSubDetail*>(b));
    const size_t n = run.groups.size();
    bool first = true;
    ds->First();
    while (!ds->Eof()) {
        // Headers from the outermost group whose value changed.
        size_t changed = n;
        std::vector<QString> keys(n);
        for (size_t i = 0; i < n; ++i) {
            keys[i] = groupKey(run, *run.groups[i]);
            if (changed == n && (first || keys[i] != run.groups[i]->m_lastKey)) changed = i;
        }
        for (size_t i = changed; i < n; ++i) {
            run.groups[i]->m_lastKey = keys[i];
            // Reset when the next group opens rather than when the last one closes, so the footers
            // could still read their totals.
            resetGroupSums(*run.groups[i]);
            printBand(run, *run.groups[i]);
        }
        ++run.detailNo;
        // The row is added after the group headers and before the details, so a running total on a
        // detail line includes its own row.
        accumulate(run, ds);
        for (TQRBand* d : details)
            printBand(run, *d);
        for (TQRSubDetail* s : subs) {
            if (!s->Enabled || !s->DataSet || !s->DataSet->Active()) continue;
            bde::Table* sds = s->DataSet;
            sds->First();
            // A sub-detail without rows also loses its header and footer bands, unless
            // PrintIfEmpty is set.
            if (sds->Eof() && !s->PrintIfEmpty) continue;
            if (s->HeaderBand) printBand(run, *s->HeaderBand);
            for (; !sds->Eof(); sds->Next()) {
                accumulate(run, sds);
                printBand(run, *s);
            }
            if (s->FooterBand) printBand(run, *s->FooterBand);
        }
        // Footers, innermost first, while the cursor is still on the group's last row.
        ds->Next();
        // At the end of the table every group closes. Otherwise the cursor already stands on the
        // next row, and the outermost group whose key differs there decides: if only the city
        // changes, closeFrom is 1 and the state stays open.
        size_t closeFrom = 0;
        if (!ds->Eof()) {
            closeFrom = n;
            for (size_t i = 0; i < n && closeFrom == n; ++i)
                if (groupKey(run, *run.groups[i]) != run.groups[i]->m_lastKey) closeFrom = i;
        }
        if (closeFrom < n) {
            const bool moved = !ds->Eof();
            // Steps back so that the footers read the group's last row; the Next after them
            // returns to the row looked at, so none is skipped or repeated.
            if (moved) ds->Prior();
            // Counts down without letting the unsigned index pass zero: with n = 2 and closeFrom =
            // 0, i takes 1 and then 0.
            for (size_t i = n; i-- > closeFrom;)
                if (TQRBand* f = run.groups[i]->FooterBand) printBand(run, *f);
            if (moved) ds->Next();
        }
        first = false;
    }
}

void TQuickRep::startPage(Run& run) {
    ++m_page;
    m_model.pageCount = m_page;
    run.pageOpen = true;
    run.bodyUsed = false;
    run.column = 0;
    run.rowHeight = 0;
    run.y = Page.top;
    // Footer space is set aside before anything is printed. A page 297 mm high with a bottom
    // margin of 10 and 8 mm of footers has its body end at 279.
    double footer = 0;
    for (TQRBand* b : bandsOf(BandType::PageFooter))
        if (b->Enabled) footer += b->Height;
    run.bottom = m_model.pageSize.height() - Page.bottom - footer;
    if (m_page > 1 || FirstPageHeader)
        for (TQRBand* b : bandsOf(BandType::PageHeader))
            printBand(run, *b);
    if (m_page == 1)
        for (TQRBand* b : bandsOf(BandType::Title))
            printBand(run, *b);
    for (TQRBand* b : bandsOf(BandType::ColumnHeader))
        printBand(run, *b);
    run.bodyTop = run.y;
}

void TQuickRep::endPage(Run& run, bool last) {
    // Jumps to the reserved strip, so the footers stand at the same height however full the page
    // is.
    run.y = run.bottom;
    if (!last || LastPageFooter)
        for (TQRBand* b : bandsOf(BandType::PageFooter))
            printBand(run, *b);
    run.pageOpen = false;
}

bool TQuickRep::printBand(Run& run, TQRBand& band) {
    if (!band.Enabled) return false;
    bool print = true;
    // Runs before any measuring, so the handler may still change the band's height or colour. A
    // refused band takes no space and breaks no page, yet AfterPrint is told; a disabled band
    // calls neither handler.
    if (band.BeforePrint) band.BeforePrint(band, print);
    if (!print) {
        if (band.AfterPrint) band.AfterPrint(band, false);
        return false;
    }
    const double pageWidth = m_model.pageSize.width() - Page.left - Page.right;
    double x = Page.left, width = pageWidth;
    const bool columnar = Columns > 1 && (band.Type == BandType::Detail || band.Type == BandType::SubDetail);
    if (isBody(band.Type)) {
        auto newPage = [&] {
            endPage(run, false);
            startPage(run);
        };
        if (!columnar && run.column > 0) { // a full-width band ends the row of columns
            run.y = run.rowTop + run.rowHeight;
            run.column = 0;
            run.rowHeight = 0;
        }
        // Breaks are decided only at the start of a row, so bands side by side stay on one page. A
        // forced break is ignored on a page with no body band yet, which would otherwise be left
        // empty.
        if (run.column == 0) {
            if (band.ForceNewPage && run.bodyUsed) newPage();
            // The tiny tolerance keeps rounding errors from pushing out a band that exactly fills
            // the page.
            if (run.y + band.Height > run.bottom + 1e-9 && run.bodyUsed) newPage();
            run.rowTop = run.y;
        }
        if (columnar) {
            // With 190 mm between the margins, 3 columns and a space of 5, each is (190 - 10) / 3
            // = 60 mm wide; from a left margin of 10 they start at 10, 75 and 140.
            width = (pageWidth - ColumnSpace * (Columns - 1)) / Columns;
            x = Page.left + run.column * (width + ColumnSpace);
            run.rowHeight = std::max(run.rowHeight, band.Height);
            // y moves on only when the row is full; a row left incomplete is closed by the next
            // full-width band.
            if (++run.column == Columns) {
                run.y = run.rowTop + run.rowHeight;
                run.column = 0;
                run.rowHeight = 0;
            }
        }
        run.bodyUsed = true;
    }
    // A band in the last column has already moved y to the next row, so columnar bands take the
    // row's top instead.
    const double top = columnar ? run.rowTop : run.y;
    // Added before the controls, so that it is drawn behind them. Without a frame the pen takes
    // the fill's colour and no outline shows.
    if (band.Color.isValid() || band.Frame) {
        PrintedItem frame;
        frame.kind = ItemKind::Rectangle;
        frame.page = m_page;
        frame.rect = QRectF(x, top, width, band.Height);
        frame.band = band.Name;
        frame.fill = band.Color;
        frame.color = band.Frame ? QColor(Qt::black) : band.Color;
        m_model.items.push_back(frame);
    }
    for (const auto& c : band.Controls())
        emitControl(run, *c, x, top);
    if (!columnar) run.y += band.Height;
    if (band.AfterPrint) band.AfterPrint(band, true);
    return true;
}

void TQuickRep::emitControl(Run& run, TQRControl& c, double x, double y) {
    if (!c.Enabled) return;
    run.ctx.page = m_page;
    PrintedItem it;
    it.page = m_page;
    it.control = c.Name;
    it.band = c.m_band->Name;
    it.color = c.FontColor;
    it.fill = c.Color;
    it.font = c.Font;
    it.alignment = c.Alignment;
    it.frame = c.Frame;
    it.wordWrap = c.WordWrap;
    it.penWidth = c.PenWidth;
    it.rect = QRectF(x + c.Left, y + c.Top, c.Width, c.Height);
    bde::Table* ds = c.DataSet ? c.DataSet : DataSet;
    auto field = [&]() -> bde::Field& {
        // A missing dataset or a wrong field name ends the preparation with an exception instead
        // of printing a blank.
        if (!ds) throw ReportError(QStringLiteral("Control '%1' has no dataset.").arg(c.Name));
        bde::Field* f = ds->FindField(c.DataField);
        if (!f) throw ReportError(QStringLiteral("Field '%1' not found.").arg(c.DataField));
        return *f;
    };
    switch (c.Kind) {
    case ControlKind::Shape:
        it.kind = c.Shape == ShapeKind::Rectangle ? ItemKind::Rectangle
                  : c.Shape == ShapeKind::Circle  ? ItemKind::Ellipse
                                                  : ItemKind::Line;
        // Line shapes shrink to the top or left edge of their box.
        if (c.Shape == ShapeKind::HorLine) it.rect.setHeight(0);
        if (c.Shape == ShapeKind::VertLine) it.rect.setWidth(0);
        m_model.items.push_back(std::move(it));
        return;
    case ControlKind::Image:
    case ControlKind::DBImage: {
        it.kind = ItemKind::Picture;
        it.stretch = c.Stretch;
        it.picture = c.Kind == ControlKind::Image           ? c.Picture
                     : ds && ds->Active() && !ds->IsEmpty() ? QImage::fromData(field().AsBytes())
                                                            : QImage();
        // A missing or undecodable picture adds no item. Shapes and pictures return before the
        // OnPrint call, which is for text controls only.
        if (!it.picture.isNull()) m_model.items.push_back(std::move(it));
        return;
    }
    default:
        break;
    }
    QString text;
    switch (c.Kind) {
    case ControlKind::Label:
        text = c.Caption;
        break;
    case ControlKind::DBText: {
        bde::Field& f = field();
        const bool empty = !ds->Active() || ds->IsEmpty();
        // The caption acts as a prefix and is printed even when there is no row. Without a mask
        // the field's own display text is used.
        text = c.Caption + (empty              ? QString()
                            : c.Mask.isEmpty() ? f.DisplayText()
                                               : FormatValue(f.Value(), c.Mask));
        break;
    }
    case ControlKind::Expr:
        text = c.Caption + FormatValue(c.m_expr->Evaluate(run.ctx), c.Mask);
        break;
    case ControlKind::SysData: {
        const QDateTime now = win::Clock::now();
        switch (c.Data) {
        case SysDataKind::PageNumber:
            text = QString::number(m_page);
            break;
        case SysDataKind::Date:
            text = rtl::DateToStr(now.date());
            break;
        case SysDataKind::Time:
            text = rtl::TimeToStr(now.time());
            break;
        case SysDataKind::DateTime:
            text = rtl::DateToStr(now.date()) + QLatin1Char(' ') + rtl::TimeToStr(now.time());
            break;
        case SysDataKind::ReportTitle:
            text = ReportTitle;
            break;
        case SysDataKind::DetailNo:
            text = QString::number(run.detailNo);
            break;
        }
        text = c.Caption + text;
        break;
    }
    default:
        break;
    }
    // What the handler sets stays on the control for later rows, so one that colours a row red
    // must also set the colour back for the others. Place, colours and font are read again below;
    // frame, word wrap and pen width keep the values read before the call.
    if (c.OnPrint) c.OnPrint(c, text);
    if (!c.Enabled) return; // the handler may hide it for this row
    // The handler may also have moved or recoloured it.
    it.rect = QRectF(x + c.Left, y + c.Top, c.Width, c.Height);
    it.color = c.FontColor;
    it.fill = c.Color;
    it.font = c.Font;
    if (it.rect.width() <= 0) {
        const double w = textWidthMm(c.Font, text);
        // A text without a width grows away from the side it is aligned to.
        const double left = (c.Alignment & Qt::AlignRight) ? it.rect.left() - w : it.rect.left();
        it.rect = QRectF(left, it.rect.top(), w, it.rect.height());
    }
    it.text = text;
    c.m_text = text;
    m_model.items.push_back(std::move(it));
    // Reset only after the item is stored, so the printed total is complete and the next one
    // starts anew.
    if (c.ResetAfterPrint && c.m_expr) c.m_expr->Reset();
}

QString FitToWidth(const QFont& font, const QString& text, double widthMm) {
    qsizetype n = text.size();
    // Drops one character at a time from the end and measures again, the 0.2 mm of slack included.
    // The result is empty when not even one character fits.
    while (n > 0 && textWidthMm(font, text.left(n)) > widthMm)
        --n;
    return text.left(n);
}

// ---- output

void TQuickRep::Preview(QWidget* owner) {
    // Lays the report out again each time, so the preview shows the current data; a hook receives
    // the report already prepared.
    Prepare();
    if (previewHook()) {
        previewHook()(*this, owner);
        return;
    }
    auto* preview = new TQRPreview(owner, this);
    preview->ShowModal();
    delete preview;
}

bool TQuickRep::PrinterSetup(QPrinter& printer) {
    // The size is already turned for landscape, so no separate orientation is set. This comes
    // before the dialog, which then opens with the report's paper.
    printer.setPageSize(QPageSize(PageSize(), QPageSize::Millimeter));
    // The one chosen last time for this report, else the one the printer set-up chose for the session.
    const QString escolhida = PrinterName.isEmpty() ? impressoraDaSessao() : PrinterName;
    if (!escolhida.isEmpty()) printer.setPrinterName(escolhida);
    if (!ExecPrintDialog(printer, nullptr, NomeDoDocumento())) return false;
    PrinterName = printer.printerName();
    return true;
}

bool TQuickRep::Print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!PrinterSetup(printer)) return false;
    return Print(printer);
}

bool TQuickRep::Print(QPrinter& printer) {
    // Pages already laid out are printed as they are, so printing from the preview gives the pages
    // seen there. A report without pages counts as success and does not touch the printer.
    if (m_page == 0) Prepare();
    if (m_model.pageCount == 0) return true;
    return m_model.paint(printer);
}

QString TQuickRep::NomeDoDocumento() const {
    // The document's own name comes first, then the title, then a fixed word, so the result is
    // never empty.
    if (!Documento.trimmed().isEmpty()) return Documento.trimmed();
    return ReportTitle.trimmed().isEmpty() ? QStringLiteral("Relatório") : ReportTitle.trimmed();
}

bool TQuickRep::ExportToPdf(const QString& path) {
    if (m_page == 0) Prepare();
    return m_model.savePdf(path);
}

} // namespace report
