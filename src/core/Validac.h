#pragma once
// Shared routines of the screens: interest on late titles, the cost price in code letters and the
// program's clock.
#include <QString>

namespace core {

// Simple interest for the days from (due date + grace days) to the payment date; dates as the screens
// show them (dd/mm/yyyy), the amount with a decimal comma. Result "########0.00".
QString CalculaJuros(const QString& vencimento, const QString& pagamento, const QString& valor, double taxaDia,
                     int carencia);
// Interest compounded day by day from the due date to the payment date.
QString CalculaJurosCompostos(const QString& vencimento, const QString& pagamento, const QString& valor,
                              double taxaDia);
// The cost price with each digit replaced by a letter of the code word ("0" by the tenth).
QString CodificaCusto(const QString& custo, const QString& palavra);
// Sets the program's own clock (never the system's) to the given day and minute, keeping the seconds.
bool AcertaRelogio(int ano, int mes, int dia, int hora, int minuto);

// True when a user of the given level may open the module; otherwise shows why and gives false.
bool VerificaNivel(const QString& modulo, int nivel);

}  // namespace core
