#pragma once
// The Yanco printer program over the emulated printer: the lines of Y8000.CMD in, the lines of Y8000.STS out.
//
// Y8000.CMD: line 1 the sequence (four digits, "0001" or "0002"), then the command number, then one field a
// line. Y8000.STS, line 1, the exchange: "00" when the printer got the command, else the program did not
// reach it: "01" no command (no file, an empty one, a bad sequence or port), "02" the port does not open,
// "03" the printer does not answer. After "00" come the data lines, read joined without separators (cut
// here into lines of at most 80 characters): the printer's two-digit error number when it refused the
// command, else the command's data, if any (never two characters long, so it cannot pass for an error).
//
// Commands and their fields (numbers are digits only, zero-filled):
//   13  "0" opens a coupon, "3" a non-fiscal report
//   14  code (13 or more), description 30, price 9 and quantity 7 in thousandths, item total 12 in
//       thousandths (checked against price x quantity), tax code 2 ("01".."13" the slots, "14" substitution,
//       "15" exempt, "16" not levied), price decimals "0" two / "1" three
//   18  discount 12 in cents (or in hundredths of a percent), item 4 ("0000" the last one sold),
//       "0" an amount / "1" a percentage
//   16  closes the document open; a coupon is paid in full in the form of the first two characters of the
//       field ("00" the first form the printer knows) and printed with the rest as its message, in lines
//       of 42; without the field it is paid in the first form and closed without a message
//   1E  cancels the coupon open, or the last one closed
//   22  Z reduction; 24 X reading (one field, any)
//   26  opens the cash drawer
//   08  "0" enters, "1" leaves daylight-saving time
//   28  fiscal-memory reading: ddmmyy ddmmyy + 9 zeros by dates, or 12 zeros + reductions 4 + 4 + "1"
//   25  status: "0"/"1" a coupon open, "0" paper, then "3" ready and idle or "2" ready in a document
//   2E  registers, 763 characters: "0", the 16 rates as 4 digits in hundredths each followed by ","
//       (characters 2-81), the reductions 4 (82-85), zeros, the COO of the document open or else of the
//       last one 4 (760-763)
//   2F  totals in cents, 14 digits each, fields joined by "\": 0 grand total, 1 COO, 2 reductions,
//       3 gross sale, 4 cancellations, 5 discounts, 6 surcharges, 7 net sale, 8 withdrawals, 9 supplies,
//       10 non-fiscal, 11 coupons, 12 coupons cancelled, 13-21 not subject to ICMS "#1".."#9", 22-42 zero,
//       43-55 slots 1-13, 56 substitution, 57 exempt, 58 not levied, 59-61 slots 14-16
//
// The printer's error numbers used: 10 out of paper, 16 command malformed, 20 item total wrong, 30 total
// zero, 31 after totalization, 34 tax code, 35 a field or value out of range, 39 empty description,
// 40 no such command, 41 no coupon open, 42 no non-fiscal document open, 43 during a document, 45 table
// full, 49 day closed by its Z, 50 Z pending, 51 date, 53 not after the last command, 63 fiscal memory
// write; a refusal asked for by a test or the settings answers with its own number (1 to 99).
#include <QString>
#include <QStringList>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;
enum class Documento;

class EmuladoYanco {
public:
    explicit EmuladoYanco(ImpressoraEmulada& ecf); // not owned

    // The first line of Y8000.STS.
    static inline const QString Executado = QStringLiteral("00");
    static inline const QString SemComando = QStringLiteral("01");
    static inline const QString PortaFechada = QStringLiteral("02");
    static inline const QString SemResposta = QStringLiteral("03");

    // Carries out the command of a Y8000.CMD and gives the lines of its Y8000.STS.
    QStringList executa(const QStringList& comando);

private:
    struct Resposta;
    Resposta carrega(const QString& numero, const QStringList& campos);
    Resposta item(const QString& campo);
    Resposta desconto(const QStringList& campos);
    Resposta fecha(const QStringList& campos);
    Resposta memoria(const QString& campo);
    QString registradores() const;
    QString totais() const;
    QString status() const;
    // The printer's number for a refusal of the core, from the command and the state it found.
    static QString codigoDe(const Resultado& r, const QString& numero, bool comCampos, Documento doc);

    ImpressoraEmulada& ecf_;
};

} // namespace ecf
