#pragma once
// Edits of the small dialogs: typed text kept in upper case, and password edits masked with a chosen
// character whatever the style's own.
#include <QString>

class QLineEdit;
class QChar;
class QWidget;

namespace core {

// Letters typed or pasted are turned to upper case; at most `tamanho` characters (0: no limit).
void Maiusculas(QLineEdit* edit, int tamanho = 0);
// A password edit masked with `mascara`.
void CampoSenha(QLineEdit* edit, QChar mascara);
// Users' names and passwords, wherever they are typed (first start, user register, login, confirmations):
// letters taken as capitals and the same length everywhere, so what the owner typed at the first start is
// what the login takes, in whichever case it is typed again.
constexpr int kTamanhoNomeUsuario = 15;
constexpr int kTamanhoSenhaUsuario = 15;
void NomeDeUsuario(QLineEdit* edit);
void SenhaDeUsuario(QLineEdit* edit, QChar mascara);
// The rule as the dialogs state it beside their password fields.
QString RegraDaSenha();
// The style draws the focus of buttons and lists only after a keyboard move; these screens are worked
// from the keyboard, and their handlers move the focus themselves, so it is drawn from the start.
void MostraFoco(QWidget* janela);

} // namespace core
