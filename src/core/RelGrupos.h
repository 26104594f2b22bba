#pragma once
// The work table RelGrupos: each workstation keeps its own, in the database of its c:\Sistema\ folder.
// The customer check writes its month summary there (CIDADE, QTDE, TOTAL); the sales per seller and group
// report its seller and group rows (VENDEDOR ... QUANTIDADE, TOTAL).
#include <QString>

namespace core {

inline const QString kBaseRelGrupos = QStringLiteral("c:\\Sistema\\");

// Declares the table with the session; repeating it is harmless.
void DeclaraRelGrupos();

} // namespace core
