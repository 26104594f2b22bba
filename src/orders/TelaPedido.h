#pragma once
// What the order screens share of their screens: the controls they build the same way, the typed amount,
// the error box, the customer's debt warning, the shared tables they count in the main form's use counters
// and the registers they refresh every 15 seconds.
#include <QString>

#include <exception>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace orders {

// A button that Enter does not press as the dialog's default, with its hint.
QPushButton* BotaoPedido(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
// The width of an edit for that many digits.
int LarguraPedido(const QWidget* w, int caracteres);
vcl::TDBEdit* CampoPedido(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado,
                          int caracteres);
QLineEdit* EditPedido(QWidget* pai, const char* nome, int caracteres, bool direita = true);
vcl::TwwDBLookupCombo* LookupPedido(QWidget* pai, const char* nome, int caracteres);
QLabel* RotuloPedido(const QString& texto, QWidget* pai, QWidget* amigo = nullptr);
QHBoxLayout* FilaPedido(std::initializer_list<QWidget*> ws);

// An amount typed: thousands points dropped, the decimal comma read; no number is 0.
double ValorDigitado(QString texto);

// The customer's state for the IPI rate: its register's, or the order's own for a walk-in customer.
QString UfDoPedido(bde::Table& pedido);

// The database's or the routine's message in an error box.
void MostraErroPedido(const std::exception& e);

// With the switch DebitoCli on, "O Cliente está com o Débito Negativo de R$ ..." for a customer with titles
// overdue; nothing is blocked or written.
void AvisaDebitoDoCliente(const QString& cliente);

// The shared tables an order screen binds, counted in the main form's use counters when it is shown and
// released when it closes.
void AbreTabelasDosPedidos();
void FechaTabelasDosPedidos();
// The registers the order screens refresh every 15 seconds (those not being edited).
void RenovaCadastrosDosPedidos();

} // namespace orders
