/*
 * Each job reads the settings afresh, and m_pdf alone carries the choice from Prepara to Conclui:
 * a path for a PDF, empty for a printer. Call Prepara, finish painting, then call Conclui with the
 * same QPrinter, since the temporary file's name is read back from it. Both report failure by
 * returning false and filling erro when it is not null.
 */
#include "SaidaPagina.h"

#include "printfastSaidas.h"

#include "platform/report/QuickRep.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <cstdio>

namespace printers {

bool SaidaPagina::Prepara(QPrinter& printer, const QString& documento, const QString& oQue, QString* erro) {
    const QString tipo = win::Settings::value(QStringLiteral("SaidaPagina/Tipo")).toString().trimmed();
    const QString destino = win::Settings::value(QStringLiteral("SaidaPagina/Destino")).toString().trimmed();
    // Cleared before the branch, so a path left by an earlier PDF job cannot make Conclui rename a
    // file after a printer job.
    m_pdf.clear();
    printer.setDocName(documento);
    if (tipo.compare(QLatin1String("Impressora"), Qt::CaseInsensitive) == 0) {
        // The printer of the settings, else the one "Configurar Impressora" chose for the session.
        const QString nome = destino.isEmpty() ? report::ImpressoraDaSessao() : destino;
        if (!nome.isEmpty()) printer.setPrinterName(nome);
        if (!printer.isValid()) {
            if (erro) *erro = QStringLiteral("Nenhuma impressora disponível para imprimir %1").arg(oQue);
            return false;
        }
        return true;
    }
    // Any Tipo but "Impressora", an empty or misspelt one included, ends up here.
    m_pdf = destino.isEmpty() ? win::outputsFolder() + QStringLiteral("/pagina.pdf") : CaminhoLocal(destino);
    win::ensureFolder(QFileInfo(m_pdf).absolutePath());
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The suffix keeps the temporary in the destination's own folder, as pagina.pdf.novo beside
    // pagina.pdf, so the rename stays within one file system.
    printer.setOutputFileName(m_pdf + QStringLiteral(".novo"));
    return true;
}

bool SaidaPagina::Conclui(QPrinter& printer, QString* erro) {
    if (m_pdf.isEmpty()) return true;
    const QString novo = printer.outputFileName();
    if (!QFileInfo::exists(novo) ||
        std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(m_pdf).constData()) != 0) {
        QFile::remove(novo);
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(m_pdf);
        return false;
    }
    return true;
}

} // namespace printers
