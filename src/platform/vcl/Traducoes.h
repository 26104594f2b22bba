#pragma once
// Qt's own texts (the file, print and colour dialogs, the standard buttons, the edits' context menus) in
// Brazilian Portuguese, as every other text of the program.
class QString;

namespace vcl {

// Loads Qt's Portuguese translations from Qt's translations folder into the application; false when they
// are not installed there (the standard dialogs then speak English).
bool InstalaTraducoes();
// The folder the translations are read from.
QString PastaDasTraducoes();

} // namespace vcl
