#pragma once
// The preview of a prepared report: one page at a time at a chosen zoom, paging, printing through the
// print dialog and saving as PDF.
#include "platform/vcl/Form.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PageModel;
class TQuickRep;

class TQRPreview : public vcl::TForm {
    Q_OBJECT
public:
    TQRPreview(QWidget* owner, TQuickRep* report);

    int CurrentPage() const { return m_page; }
    int PageCount() const;
    int Zoom() const { return m_zoom; }
    void SetPage(int page);
    void SetZoom(int percent); // 10 to 400
    void ZoomToFit();          // the whole page in the window
    bool PrintReport();        // the print dialog, then the printer
    bool SavePdf();            // asks for the file name

    QToolButton* BtnPrimeira = nullptr;
    QToolButton* BtnAnterior = nullptr;
    QToolButton* BtnProxima = nullptr;
    QToolButton* BtnUltima = nullptr;
    QToolButton* BtnMenos = nullptr;
    QToolButton* BtnMais = nullptr;
    QToolButton* BtnPagina = nullptr; // zoom to fit
    QToolButton* BtnImprimir = nullptr;
    QToolButton* BtnSalvar = nullptr;
    QToolButton* BtnFechar = nullptr;
    QLabel* LblPagina = nullptr; // "Página 1 de 3"
    QLabel* LblZoom = nullptr;   // "80%"
    QLabel* Imagem = nullptr;    // the page

    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void refresh();
    const PageModel& model() const;
    TQuickRep* m_report;
    QScrollArea* m_scroll = nullptr;
    int m_page = 1;
    int m_zoom = 100;
};

} // namespace report
