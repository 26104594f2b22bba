#pragma once
// What the date fields and the text reports of these screens share.
class QDate;
class QString;
class QWidget;

namespace printers {
class TPrintFast;
} // namespace printers

namespace vcl {
class TMaskEdit;
} // namespace vcl

namespace masterdata {

// A date field with its "99/99/9999" mask.
vcl::TMaskEdit* CampoData(QWidget* pai, const char* nome);
// The date typed in the field; false after the message, with the focus back in the field.
bool DataDigitada(vcl::TMaskEdit* campo, QDate* data);
// The page of a text report: the firm's name, the title, the adjustments' width and lines, the preview,
// and the printer of the parameters.
void PreparaRelatorioTexto(printers::TPrintFast& pf, const QString& titulo);

} // namespace masterdata
