#pragma once
// Edits of the small dialogs: typed text kept in upper case, and password edits masked with a chosen
// character whatever the style's own.
class QLineEdit;
class QChar;

namespace core {

// Letters typed or pasted are turned to upper case; at most `tamanho` characters (0: no limit).
void Maiusculas(QLineEdit* edit, int tamanho = 0);
// A password edit masked with `mascara`.
void CampoSenha(QLineEdit* edit, QChar mascara);

} // namespace core
