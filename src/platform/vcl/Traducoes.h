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

// A message as the user reads it: the data layer's own texts ("Key violation.", "Record locked by another
// user.", "Table does not exist: X.", ...) in Portuguese, with what the user can do; the rest as it stands.
// Every message box goes through it.
QString TextoParaUsuario(const QString& text);

} // namespace vcl
