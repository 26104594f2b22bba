#pragma once
// A shop's books checked against the movements they are made of, to the cent: the books of a root folder
// (the program need not run, and should not write meanwhile) and the text reports it printed of them.
//
// - Cash book (main book): each day row of SLDCAIXA holds in ENTRADA (CREDITO) the movements of TBLCAIXA of
//   that day that enter the cash and in SAÍDA (DEBITO) those that leave it, by the one rule of the books
//   (a movement's DEB_CRE under the parameters CAIX_DEBI and CAIX_CRED); its SALDO is the day before's plus
//   the entries less the exits; no movement's day is without its row.
// - Bank book: the same for SALDOCTA against ACADMOVB per bank, agency and account, by each operation's
//   DEBI_CRED under OPER_DEBI and OPER_CRED.
// - Receivables and payables: a title's payments (PARCRECE, PARCPAGA) add up to its VL_PAGTO, VL_JUROS and
//   VL_DESCONTO, and VL_SALDO is VALOR less what was paid; a title paid from the cash has one movement in
//   the cash book holding the net of its payments, entering it for a receivable and leaving it for a
//   payable.
// - Notas: a nota's VL_DESC is its items' discounts and TOT_NOTA its items' totals less the discounts plus
//   freight, charges and services; its receivables add up to TOT_NOTA.
// - Stock: every product's balance is its opening balance plus the entries less the exits of its movement
//   rows of the main book, and each row's running balance agrees.
// - No amount of these tables goes beyond cents.
// - Reports: the cash-flow text report ("Rel. Fluxo de Caixa") lists each day's movements under "Entrada"
//   or "Saída" as the book counted them, with the day's totals and its opening and closing balances.
#include <QString>
#include <QStringList>

namespace conferencia {

struct Relatorios {
    QByteArray fluxoCaixa; // the text report as printed (Western code page, CR LF), empty: not checked
};

// The differences found, in words; none means the books agree.
QStringList ConfereLivros(const QString& raiz, const Relatorios& relatorios = {});

} // namespace conferencia
