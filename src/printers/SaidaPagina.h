#pragma once
// The page printer of this workstation, as the settings name it (SaidaPagina/Tipo, SaidaPagina/Destino):
// a PDF file (the default, <root>/saidas/pagina.pdf), written aside and renamed into place so that a
// failed job keeps the last one, or a printer through Qt's print support (Destino names it; empty: the
// default printer).
#include <QString>

class QPrinter;

namespace printers {

class SaidaPagina {
public:
    // Points the printer at the output before the job; false, with the message, when the settings name a
    // printer and none is available. `oQue` completes the message ("o relatório", "a nota").
    bool Prepara(QPrinter& printer, const QString& documento, const QString& oQue, QString* erro);
    // After the job: the PDF takes its place.
    bool Conclui(QPrinter& printer, QString* erro);
    // The file a PDF job goes to (empty for a printer).
    QString ArquivoPdf() const { return m_pdf; }

private:
    QString m_pdf;
};

} // namespace printers
