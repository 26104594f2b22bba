#pragma once
// Shared routines of the screens: input checks and text helpers, code and register numbering, module
// access, interest on late titles, the cost price in code letters and the program's clock.
#include <QString>
#include <QStringList>

namespace bde {
class Table;
}

namespace core {

// ---- input checks and text helpers; the checks never raise for a text that does not convert

// The program's clock as "hh:mm:ss".
QString HoraAtual();
// True when the text is a 32-bit signed integer.
bool ValidaInteiro(const QString& texto);
// True when the text is a number with the decimal comma.
bool ValidaReal(const QString& texto);
// True for a real day written ddmmyy or ddmmyyyy, with or without "/" (two-digit years are 19yy).
bool ValidaData(const QString& texto);
// True for an empty text or one of the 28 state codes, in any case.
bool ValidaUF(const QString& texto);
// The 28 state codes ValidaUF accepts, in alphabetical order, as a list offers them.
const QStringList& UnidadesFederativas();
// CNPJ: empty, or 14 digits whose last two are the check digits.
bool ValidaCGC(const QString& texto);
// CPF: empty, or 11 digits whose last two are the check digits.
bool ValidaCPF(const QString& texto);

// Checks a code field that must hold a registered code. An empty code is accepted when `opcional`,
// otherwise warned about. With `largura` above 0 a code of another length is zero-padded or cut to it and
// written back to `campoDado` of `dados` (put into edit unless already editing or inserting). The code is
// then searched in `consulta` ordered by `camposIndice`; a missing one is warned about. The field names
// are the program's own: an unknown one throws core::Exception before anything is shown or written.
bool ValidaCadastro(bde::Table& consulta, bde::Table& dados, int largura, const QString& camposIndice,
                    const QString& rotulo, const QString& codigo, const QString& campoDado,
                    bool opcional = false);

QString TiraBrancos(const QString& texto);        // every blank removed
QString TiraBrancosDireita(const QString& texto); // trailing blanks removed
// The value with `decimais` decimals and a decimal point ".", left-padded with "0" to `largura`
// (-12.5, 9, 2 gives "000-12.50"); a longer text is returned whole.
QString PreencheZeros(double valor, int largura, int decimais);
// Every occurrence of the one-character text `caracter` removed.
QString TiraCaracter(const QString& texto, const QString& caracter);

// ---- numbering; each number is taken in one transaction, so two workstations never get the same one

// The next free code of a register: MST_PROX of the key's row in `sequencia` (ACADMEST), zero-padded to
// `largura`, skipping codes already in `destino`'s CODIGO; MST_PROX is left at the number after the one
// returned and `sequencia` in browse state on the key's row. `destino` is only read, so a register row
// being filled in stays as it is. A key with no row throws core::Exception (no row is made).
QString ProximoCodigo(const QString& cadastro, bde::Table& sequencia, bde::Table& destino, int largura);
// The control number of a cash or bank movement. CONTROLE (selector "0") and CONTROL1 (any other) hand
// out one series: the number is the higher of the two (never below 1, 0 meaning "no number yet") and both
// are left one above it, so a movement's number is never one another movement carries, whichever counter
// gave it. Every number that identifies a movement comes from here.
int ProximoControle(bde::Table& parametros, const QString& seletor);
// The control number of a new receivable title from the sequence "CTR" of `sequencia` (ACADMEST): from
// MST_PROX, past every CONTROLE already in CTARECEB, then the next number no title or nota holds; MST_PROX
// is left at the number given. The sales take their numbers from the same row (core::TomaControle).
int ProximoControleTitulo(bde::Table& sequencia);
// The first REG from "000001" up that `movimento` does not hold for the day (dd/mm/yyyy); gaps are
// reused. Leaves the table ordered by DATAMOV;REG. It only reads: to keep two workstations from taking
// one number, call it and post the new row inside one bde::Transaction on the table's database (its
// write lock is taken when the transaction begins, so another workstation's posting waits for it).
QString ProximoReg(bde::Table& movimento, const QString& dia);
// True when the serial number is not yet registered: for the kind "Venda" in VENDGRNT by product and
// serial, for any other kind in COMPGRNT by product, serial and nota.
bool VerificaNroSerie(const QString& produto, const QString& nroSerie, const QString& nroNota,
                      const QString& tipo);

// True when a user of the given level may open the module; otherwise shows why and gives false.
bool VerificaNivel(const QString& modulo, int nivel);

// ---- interest, cost letters and clock

// Simple interest for the days from (due date + grace days) to the payment date; dates as the screens
// show them (dd/mm/yyyy), the amount with a decimal comma. Result "########0.00".
QString CalculaJuros(const QString& vencimento, const QString& pagamento, const QString& valor,
                     double taxaDia, int carencia);
// Interest compounded day by day from the due date to the payment date. Both interest routines throw
// core::Exception when the interest grows past what the Currency type holds.
QString CalculaJurosCompostos(const QString& vencimento, const QString& pagamento, const QString& valor,
                              double taxaDia);
// The same interests in ten-thousandths, from an amount in ten-thousandths and a count of days (the grace
// days already taken off), before the rounding to cents; none for no day or fewer. The reports that add
// the interest of many titles use these, so no title's amount or dates go through text.
qint64 JurosSimplesDezMilesimos(qint64 valor, qint64 dias, double taxaDia);
qint64 JurosCompostosDezMilesimos(qint64 valor, qint64 dias, double taxaDia);
// The cost price with each digit replaced by a letter of the code word ("0" by the tenth).
QString CodificaCusto(const QString& custo, const QString& palavra);
// Sets the program's own clock (never the system's) to the given day and minute, keeping the seconds.
bool AcertaRelogio(int ano, int mes, int dia, int hora, int minuto);

} // namespace core
