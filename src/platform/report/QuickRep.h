#pragma once
// Band reports built in code: a report over a dataset, its bands (title, page header, column header,
// detail, sub-details over linked datasets, nested groups with their footers, summary, page footer) and
// the controls on them. Preparing a report lays it out into a PageModel, which the preview shows, the
// printer prints and the PDF writer saves. Positions and sizes are in millimetres.
#include "PageModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace bde {
class Table;
}

class QPrinter;
class QWidget;

namespace report {

class Expression;
class TQuickRep;
class TQRBand;
class TQRGroup;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    Detail,
    SubDetail,
    GroupHeader,
    GroupFooter,
    Summary,
    PageFooter
};
enum class ControlKind { Label, DBText, Expr, SysData, Shape, Image, DBImage };
enum class SysDataKind { PageNumber, Date, Time, DateTime, ReportTitle, DetailNo };
enum class ShapeKind { HorLine, VertLine, Rectangle, Circle };
enum class PageOrientation { Portrait, Landscape };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

class TQRControl {
public:
    TQRControl(TQRBand* band, ControlKind kind, const QString& name);
    ~TQRControl();

    QString Name;
    ControlKind Kind;
    double Left = 0, Top = 0, Width = 0, Height = 5; // a text's width 0: as wide as its text
    bool Enabled = true;                             // false: not printed
    QString Caption;                                 // a label's text, or a text put before the value
    bde::Table* DataSet = nullptr;                   // DBText/DBImage (nullptr: the report's dataset)
    QString DataField;
    QString Expression; // Expr
    QString Mask;       // display mask of numbers and dates
    SysDataKind Data = SysDataKind::PageNumber;
    ShapeKind Shape = ShapeKind::HorLine;
    double PenWidth = 0.3; // mm
    QImage Picture;        // Image
    bool Stretch = false;  // pictures fill the control's box; otherwise they keep their proportions
    QFont Font;
    QColor FontColor = Qt::black; // text, or the pen of a shape
    QColor Color;                 // fill; invalid is transparent
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Frame = false; // a box around the control
    bool WordWrap = false;
    // Sums: reset after the control prints (group footers), or whenever the group starts (running sums).
    bool ResetAfterPrint = false;
    TQRGroup* ResetGroup = nullptr;
    // Runs before the control prints, with the text it is about to print.
    std::function<void(TQRControl&, QString& value)> OnPrint;

    TQRBand* Band() const { return m_band; }
    QString Text() const { return m_text; } // what it printed last

private:
    friend class TQuickRep;
    TQRBand* m_band;
    std::unique_ptr<report::Expression> m_expr;
    QString m_text;
};

class TQRBand {
public:
    TQRBand(TQuickRep* report, BandType type, const QString& name);
    virtual ~TQRBand();

    QString Name;
    BandType Type;
    double Height = 6;
    bool Enabled = true;
    bool ForceNewPage = false; // group headers and details: start on a new page
    QColor Color;
    bool Frame = false;
    // Runs before the band prints on each row: controls may be changed (text, visibility, colour,
    // position); PrintBand false skips the band this time.
    std::function<void(TQRBand&, bool& PrintBand)> BeforePrint;
    std::function<void(TQRBand&, bool BandPrinted)> AfterPrint;

    TQRControl& Label(const QString& name, const QString& caption, double left, double top, double width = 0);
    TQRControl& DBText(const QString& name, const QString& field, double left, double top, double width = 0,
                       const QString& mask = {}, Qt::Alignment align = Qt::AlignLeft);
    TQRControl& Expr(const QString& name, const QString& expression, double left, double top,
                     double width = 0, const QString& mask = {}, Qt::Alignment align = Qt::AlignLeft);
    TQRControl& SysData(const QString& name, SysDataKind data, double left, double top, double width = 0);
    TQRControl& Shape(const QString& name, ShapeKind shape, double left, double top, double width,
                      double height);
    TQRControl& Image(const QString& name, const QImage& picture, double left, double top, double width,
                      double height);
    TQRControl& DBImage(const QString& name, const QString& field, double left, double top, double width,
                        double height);

    TQRControl* Control(const QString& name) const;
    const std::vector<std::unique_ptr<TQRControl>>& Controls() const { return m_controls; }
    TQuickRep* Report() const { return m_report; }

private:
    TQRControl& add(ControlKind kind, const QString& name, double left, double top, double width,
                    double height);
    TQuickRep* m_report;
    std::vector<std::unique_ptr<TQRControl>> m_controls;
};

// A group: its header prints when the expression's value changes (and for the first row), its footer
// after the last row of the group. Groups nest in the order they were added, the first outermost.
class TQRGroup : public TQRBand {
public:
    TQRGroup(TQuickRep* report, const QString& name);
    ~TQRGroup() override;
    QString Expression; // a field ("VENCTO", "Query1.VENCTO") or any expression
    TQRBand* FooterBand = nullptr;

private:
    friend class TQuickRep;
    std::unique_ptr<report::Expression> m_key;
    QString m_lastKey;
};

// Lines of a linked dataset under each detail line (the dataset follows the report's through its master
// link). With PrintIfEmpty false a master row without lines prints neither header nor footer.
class TQRSubDetail : public TQRBand {
public:
    TQRSubDetail(TQuickRep* report, const QString& name, bde::Table* dataSet);
    bde::Table* DataSet;
    TQRBand* HeaderBand = nullptr;
    TQRBand* FooterBand = nullptr;
    bool PrintIfEmpty = true;
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject* parent = nullptr);
    ~TQuickRep() override;

    QString ReportTitle;
    // The document and its number ("Recibo 000123"), which names its PDF file; empty: the report's title.
    QString Documento;
    bde::Table* DataSet = nullptr;
    PageOrientation Orientation = PageOrientation::Portrait;
    QSizeF PaperSize{210, 297}; // as held upright (A4); landscape turns it
    Margins Page;
    int Columns = 1;          // detail bands side by side (label sheets), filled across then down
    double ColumnSpace = 0;   // gap between columns
    int Zoom = 100;           // the preview's starting zoom, in percent
    bool PrintIfEmpty = true; // false: an empty dataset makes no pages
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    QString PrinterName; // chosen in the print dialog
    // Runs before the report is laid out; PrintReport false cancels it.
    std::function<void(TQuickRep&, bool& PrintReport)> BeforePrint;

    TQRBand& AddBand(BandType type, const QString& name);
    TQRGroup& AddGroup(const QString& name, const QString& expression);
    TQRSubDetail& AddSubDetail(const QString& name, bde::Table* dataSet);
    // Datasets expressions may name besides the report's and the sub-details' (by objectName).
    void AddDataSet(bde::Table* dataSet);

    TQRBand* Band(const QString& name) const;
    TQRControl* Control(const QString& name) const; // in any band

    // Lays the report out. Throws ReportError on a field or dataset that is not there.
    const PageModel& Prepare();
    const PageModel& Pages() const { return m_model; }
    int PageNumber() const { return m_page; } // the page being laid out
    QSizeF PageSize() const;

    // The preview (modal), the print dialog (its hook), the printer and the PDF file.
    void Preview(QWidget* owner = nullptr);
    bool PrinterSetup(QPrinter& printer);
    bool Print();
    bool Print(QPrinter& printer);
    bool ExportToPdf(const QString& path);
    // Documento, else the title.
    QString NomeDoDocumento() const;

private:
    void ajustaLargura();
    struct Run;
    void runDetailRows(Run& run);
    bool printBand(Run& run, TQRBand& band);
    void emitControl(Run& run, TQRControl& control, double x, double y);
    void startPage(Run& run);
    void endPage(Run& run, bool last);
    QString groupKey(Run& run, TQRGroup& group);
    void accumulate(Run& run, bde::Table* rowsOf);
    void resetGroupSums(TQRGroup& group);
    bde::Table* dataSetNamed(const QString& name) const;
    std::vector<TQRBand*> bandsOf(BandType type) const;

    std::vector<std::unique_ptr<TQRBand>> m_bands;
    std::vector<bde::Table*> m_extraDataSets;
    PageModel m_model;
    int m_page = 0;
};

// The longest beginning of the text that fits the width in millimetres, measured as the layout measures: a
// text that does not grow with its content is cut at its control's width.
QString FitToWidth(const QFont& font, const QString& text, double widthMm);

// The print dialog the forms' Configurar opens; tests install their own. True when the user confirms.
using PrintDialogHook = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
// A print to a file is proposed as the document's PDF in PastaDosPdf(); the folder a print to a file went
// to is remembered.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent = nullptr, const QString& documento = {});
// Where a document's PDF is proposed: the folder last saved to (remembered in the settings), else the
// workstation's outputs folder.
QString PastaDosPdf();
void LembraPastaDosPdf(const QString& arquivo);
// The PDF file proposed for a document: PastaDosPdf() and its name, without the characters a file name
// cannot hold.
QString ArquivoPdfDoDocumento(const QString& documento);
// The printer set-up of the program ("Configurar Impressora"): the print dialog chooses the printer the
// page reports of this session start with. False when the user gives up.
bool ConfiguraImpressora(QWidget* parent = nullptr);
// The printer it chose (empty: the system's default printer).
QString ImpressoraDaSessao();
// Shows a prepared report; tests install their own in place of the modal preview window.
using PreviewHook = std::function<void(TQuickRep& report, QWidget* owner)>;
PreviewHook SetPreviewHook(PreviewHook hook);

} // namespace report
