#pragma once
// Fiscal operation codes (CFOP) as screens meet them: typed with or without the points of a mask
// ("2102", "2.10.2", "2.102"), registered either way. A code is the same code by its digits, so every screen
// that has a fiscal code field finds it in the register whatever punctuation either side carries.
#include <QString>

namespace bde {
class Table;
}

namespace core {

// The digits of a code, in order; "" for none.
QString DigitosDoCfop(const QString& codigo);
// Two codes are the same when their digits are (an empty code is no code).
bool MesmoCfop(const QString& a, const QString& b);
// The register's own text of the code (its CODIGO as stored), "" when no row has those digits. The register
// `cfops` (ACADCFOP) is left on that row when found; its other rows are read through a cursor of its own.
QString CfopCadastrado(bde::Table& cfops, const QString& codigo);

// A refusal of a code by the partner's state, with what to do when it came because the firm's own state
// (PARAMETR.UF) was never given.
QString RecusaPeloEstado(const QString& recusa, const QString& ufEmpresa);

} // namespace core
