#pragma once
// Fields as the shop's staff call them. A grid column or an order that would show a field's internal name
// ("COD_CLIENTE", "NRO_NOTA;SER_NOTA") shows these words instead.
#include <QString>
#include <QStringList>

namespace vcl {

// "COD_CLIENTE" -> "Cliente", "VLR_TOTAL" -> "Valor Total", "NOME" -> "Nome"; a short name that is no
// word ("UF", "CFOP") stays as it is.
QString RotuloDoCampo(const QString& campo);
// Several fields, each once, joined by " / " ("Nº da Nota / Série / Cliente").
QString RotuloDosCampos(const QStringList& campos);
// True for a text that is a field's internal name: capitals, digits and underscores only.
bool EhNomeDeCampo(const QString& texto);

} // namespace vcl
