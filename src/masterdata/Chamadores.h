#pragma once
// How a lookup hands its choice back: the screen that asked for it is found by its class, the screen that
// owns the lookup first, and the choice is written into that screen's field as if it had been typed.
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace bde {
class Table;
}

namespace masterdata {

// The open screen of one of these classes, the owner's chain first; nullptr when none is open.
QWidget* TelaChamadoraAberta(QWidget* dono, const QStringList& classes);
// Writes a text into the field (by its name, any case) of such a screen and gives it the focus. False
// when the screen or its field is not there: a caller that is not in the program receives nothing.
bool EscreveNoChamador(QWidget* dono, const QStringList& classes, const QString& campo, const QString& valor);
// The dataset behind a screen's data source (by its name); nullptr when the screen has none.
bde::Table* TabelaDaTela(QWidget* tela, const QString& fonte);
// Upper-cases what is typed into a line edit.
void DigitaMaiusculas(QLineEdit* edit);

} // namespace masterdata
