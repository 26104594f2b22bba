#pragma once
// The counter sale's screens, registered by their class names at start, and what their lists share.
#include <QString>

class QObject;
class QPushButton;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBEdit;
}

namespace counter {

void RegistraBalcao();

// A table component of a screen's own, on a database alias or a workstation folder.
bde::Table* TabelaDaTela(QObject* dono, const QString& tabela,
                         const QString& banco = QStringLiteral("KALMIRO"));

// The same table component with the name the screen's code knows it by.
bde::Table* TabelaNomeada(QObject* dono, const char* nome, const char* base, const char* arquivo);
// A screen's button that Enter never presses by default, and a data edit on one field.
QPushButton* BotaoDaTela(QWidget* pai, const char* nome, const QString& texto);
vcl::TDBEdit* CampoDaTela(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo);
// The coupon's total as the screens show it.
void MostraTotalDoCupom(vcl::TDBEdit* total);
// The field follows its source only while `quem` (its page, or the field itself) shows: a field out of
// sight is not laid out again on every item, and takes the value it shows when it is shown again.
void LigadoEnquantoVisivel(vcl::TDBEdit* campo, QWidget* quem, bde::DataSource* fonte);

// Limits the table to the keys of its order that begin with the typed text (the whole table for an empty
// text) and goes to the first of them. The text is a bound value of the range, never a condition's text.
void LimitaAoInicio(bde::Table& tabela, const QString& texto);

} // namespace counter
