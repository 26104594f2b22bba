/*
 * Shows a prepared report in a window, one page at a time, each page drawn as a picture. The
 * window stores a page number and a zoom but no pages: it reads the report's page model whenever
 * it draws, so the report must be prepared before the window is built and must outlive it. Paging
 * and zooming, by button or by key, pass through SetPage and SetZoom, which bring the value into
 * range and call refresh to update labels, buttons and picture together. Printing goes back to the
 * report, while saving writes the page model itself.
 */
#include "Preview.h"

#include "PageModel.h"
#include "QuickRep.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/win/Paths.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

TQRPreview::TQRPreview(QWidget* owner, TQuickRep* report) : vcl::TForm(owner), m_report(report) {
    setObjectName(QStringLiteral("QRPreview"));
    SetCaption(report->ReportTitle.isEmpty() ? QStringLiteral("Visualização") : report->ReportTitle);
    SetKeyPreview(true);
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, const QString& hint, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        // Without focus on the buttons, a click does not take the keyboard away from the paging
        // keys.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    BtnPagina = button("BtnPagina", QStringLiteral("Página inteira"), QStringLiteral("Página inteira"),
                       [this] { ZoomToFit(); });
    // The slots read the page and zoom at the moment of the click and may step past either end,
    // because the setters clamp.
    BtnMenos =
        button("BtnMenos", QStringLiteral("-"), QStringLiteral("Diminuir"), [this] { SetZoom(m_zoom - 10); });
    BtnMais =
        button("BtnMais", QStringLiteral("+"), QStringLiteral("Aumentar"), [this] { SetZoom(m_zoom + 10); });
    LblZoom = new QLabel(this);
    bar->addWidget(LblZoom);
    BtnPrimeira = button("BtnPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"),
                         [this] { SetPage(1); });
    BtnAnterior = button("BtnAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"),
                         [this] { SetPage(m_page - 1); });
    BtnProxima = button("BtnProxima", QStringLiteral(">"), QStringLiteral("Próxima página"),
                        [this] { SetPage(m_page + 1); });
    BtnUltima = button("BtnUltima", QStringLiteral(">|"), QStringLiteral("Última página"),
                       [this] { SetPage(PageCount()); });
    LblPagina = new QLabel(this);
    bar->addWidget(LblPagina);
    BtnImprimir = button("BtnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
                         [this] { PrintReport(); });
    BtnSalvar = button("BtnSalvar", QStringLiteral("Salvar PDF"), QStringLiteral("Salvar como PDF"),
                       [this] { SavePdf(); });
    BtnFechar = button("BtnFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar"), [this] { Close(); });
    bar->addStretch();
    layout->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    Imagem = new QLabel;
    Imagem->setObjectName(QStringLiteral("Imagem"));
    m_scroll->setWidget(Imagem);
    layout->addWidget(m_scroll, 1);
    // Set directly rather than through SetZoom, so the page is drawn once; refresh comes last
    // because it needs every widget made above.
    m_zoom = std::clamp(report->Zoom, 10, 400);
    refresh();
}

const PageModel& TQRPreview::model() const {
    return m_report->Pages();
}

int TQRPreview::PageCount() const {
    return model().pageCount;
}

void TQRPreview::SetPage(int page) {
    // The inner max keeps the range valid for a report without pages: std::clamp requires the
    // upper bound not to be below the lower one.
    m_page = std::clamp(page, 1, std::max(1, PageCount()));
    refresh();
}

void TQRPreview::SetZoom(int percent) {
    m_zoom = std::clamp(percent, 10, 400);
    refresh();
}

void TQRPreview::ZoomToFit() {
    const QSize view = m_scroll->viewport()->size();
    // Pixels per millimetre at 100%, the same 96 dots per inch as pageImage. An A4 page is about
    // 794 by 1123 pixels, so a view of 880 by 640 gives the smaller of 1.10 and 0.57, a zoom of
    // 57.
    const double k = 96.0 / 25.4;
    const QSizeF page = model().pageSize * k;
    SetZoom(int(std::min(view.width() / page.width(), view.height() / page.height()) * 100));
}

void TQRPreview::refresh() {
    const int count = PageCount();
    LblZoom->setText(QStringLiteral("%1%").arg(m_zoom));
    LblPagina->setText(count ? QStringLiteral("Página %1 de %2").arg(m_page).arg(count)
                             : QStringLiteral("Nenhuma página"));
    BtnPrimeira->setEnabled(m_page > 1);
    BtnAnterior->setEnabled(m_page > 1);
    BtnProxima->setEnabled(m_page < count);
    BtnUltima->setEnabled(m_page < count);
    BtnImprimir->setEnabled(count > 0);
    BtnSalvar->setEnabled(count > 0);
    if (count) {
        Imagem->setPixmap(QPixmap::fromImage(model().pageImage(m_page, m_zoom)));
    } else {
        Imagem->clear();
    }
    // The scroll area does not resize its widget by default, so the label must take the new
    // picture's size itself.
    Imagem->adjustSize();
}

bool TQRPreview::PrintReport() {
    // With no pages the dialog is not opened. False can also mean that the user cancelled or that
    // painting failed.
    return PageCount() > 0 && m_report->Print();
}

bool TQRPreview::SavePdf() {
    vcl::TSaveDialog dialog;
    dialog.Title = QStringLiteral("Salvar como PDF");
    dialog.Filter = QStringLiteral("Documento PDF|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    // The outputs' folder of the workstation or the folder saved to last, the document's name proposed.
    dialog.InitialDir = PastaDosPdf();
    dialog.FileName = ArquivoPdfDoDocumento(m_report->NomeDoDocumento());
    if (!dialog.Execute()) return false;
    win::ensureFolder(QFileInfo(dialog.FileName).absolutePath());
    if (model().savePdf(dialog.FileName)) {
        // Remembered only after a successful write, so a folder that failed is not the next
        // proposal.
        LembraPastaDosPdf(dialog.FileName);
        return true;
    }
    vcl::MessageDlg(QStringLiteral("Não foi possível gravar o arquivo %1").arg(dialog.FileName), vcl::mtError,
                    vcl::mbOK);
    return false;
}

void TQRPreview::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    switch (key) {
    case Qt::Key_PageDown:
        SetPage(m_page + 1);
        break;
    case Qt::Key_PageUp:
        SetPage(m_page - 1);
        break;
    case Qt::Key_Home:
        SetPage(1);
        break;
    case Qt::Key_End:
        SetPage(PageCount());
        break;
    case Qt::Key_Escape:
        Close();
        break;
    default:
        return;
    }
    // Zero marks the key as handled, even when the page was already the last; other keys returned
    // earlier and stay untouched.
    key = 0;
}

} // namespace report
