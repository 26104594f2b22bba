#pragma once
// Users' passwords are kept only as salted, slow hashes: the stored text carries the algorithm, its cost
// and the salt, so a password is checked without ever being stored or compared in clear.
#include <QString>

namespace core {

// A new salted hash of the password, as the text stored in SENHA (TBLUSUAR.DB, Admin.db). Each call
// draws a fresh salt, so the same password never gives the same text twice. Throws core::Exception when
// the hash cannot be computed (out of memory).
QString HashSenha(const QString& senha);

// Whether the typed password is the one the stored hash was made from. An empty password never matches,
// nor does a stored value that is not such a hash (a password kept in clear, a blank field).
bool ConfereSenha(const QString& digitada, const QString& hash);

}  // namespace core
