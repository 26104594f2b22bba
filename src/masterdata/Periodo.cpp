/*
 * Builds masked date fields, converts their text to dates, and loads a print job's title, page
 * size and preview mode from two settings tables.
 */
#include "Periodo.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "printers/printfast.h"

#include <QDate>

namespace masterdata {

vcl::TMaskEdit* CampoData(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The 1 keeps the typed slashes in Text, so DataDigitada parses strings like 31/12/2024.
    e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    return e;
}

// On failure it shows the rejected text and returns focus to the field; date has been overwritten
// by then, so use it only after true.
bool DataDigitada(vcl::TMaskEdit* campo, QDate* data) {
    bool ok = false;
    *data = rtl::StrToDate(campo->Text(), &ok);
    if (ok) return true;
    vcl::MessageDlg(QStringLiteral("'%1' não é uma data válida").arg(campo->Text()), vcl::mtError, vcl::mbOK);
    campo->setFocus();
    return false;
}

void PreparaRelatorioTexto(printers::TPrintFast& pf, const QString& titulo) {
    core::TT_Inicial& f = *core::T_Inicial;
    core::AbreUso(f.wwtbl_parametros);
    core::AbreUso(f.T_AjusteSist);
    pf.HeaderData.Title1 = f.wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    pf.HeaderData.Title2 = titulo;
    pf.PageWidth = f.T_AjusteSist->FieldByName(QStringLiteral("TLargura")).AsInteger();
    pf.QtLines = f.T_AjusteSist->FieldByName(QStringLiteral("QLinhas")).AsInteger();
    // Adjustments never filled in give the printer's usual page.
    if (pf.PageWidth <= 0) pf.PageWidth = 132;
    if (pf.QtLines <= 0) pf.QtLines = 60;
    pf.Preview = true;
    // Needs wwtbl_parametros still open, so both FechaUso calls come after; an early return above
    // would leave the AbreUso calls unpaired.
    printers::ConfImpr(pf, *f.wwtbl_parametros);
    core::FechaUso(f.T_AjusteSist);
    core::FechaUso(f.wwtbl_parametros);
}

} // namespace masterdata
