#pragma once
// The system's error texts in the user's words: the C library and Qt give a code or the library's English
// text, and every message of the program is in Portuguese.
#include <QString>

namespace win {

// What the error number means, in Portuguese ("sem permissão de gravação", "disco cheio"...).
QString TextoDoErroDoSistema(int erro);
// A text that is, or ends with, the C library's wording of an error number (as Qt's errorString() of a file
// or device is) in Portuguese; any other text as it was.
QString TraduzErroDoSistema(const QString& texto);

} // namespace win
