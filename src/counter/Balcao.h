#pragma once
// The counter sale's screens, registered by their class names at start, and what their lists share.
#include <QString>

class QObject;

namespace bde {
class Table;
}

namespace counter {

void RegistraBalcao();

// A table component of a screen's own, on a database alias or a workstation folder.
bde::Table* TabelaDaTela(QObject* dono, const QString& tabela,
                         const QString& banco = QStringLiteral("KALMIRO"));

// Limits the table to the keys of its order that begin with the typed text (the whole table for an empty
// text) and goes to the first of them. The text is a bound value of the range, never a condition's text.
void LimitaAoInicio(bde::Table& tabela, const QString& texto);

} // namespace counter
