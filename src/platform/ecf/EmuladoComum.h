#pragma once
// What the emulated driver libraries share: reading the texts they are handed, writing the replies into
// the caller's buffers, and the calls the libraries of one family take with the same arguments.
#include "Emulador.h"

#include <QByteArray>

namespace ecf::emulado {

QString texto(const QByteArray& bytes); // Western code page

// An amount as the libraries get it: "1.234,56", "12,5", "0,00", "12.5", blanks around; empty is 0.
// False for anything else.
bool quantia(const QByteArray& texto, rtl::Currency* valor);

// A reply written into the caller's buffer: a buffer handed with a size takes at most that many bytes,
// as a library writing into the caller's memory would; an empty one takes the whole reply.
void preenche(QByteArray& buffer, const QByteArray& resposta);

QByteArray numeroCupom(int coo); // "000123"
// The 16 slots as 4-digit rates in hundredths joined by commas ("1800,1200,...,0000"): 79 characters.
QByteArray tabelaAliquotas(const QList<Aliquota>& aliquotas);

// A taxed item's rate as the counter sale names it ("18,00"): the slot programmed with that rate, an ICMS
// one first ("T01"). A rate no slot holds, and every other code, come back as they came.
QByteArray aliquotaDaTaxa(const ImpressoraEmulada& ecf, const QByteArray& aliquota);

// The calls of the family whose libraries take the same arguments (BEMAFI32, Daruma32, Elgin).
Resultado vendeItem(ImpressoraEmulada& ecf, const QByteArray& codigo, const QByteArray& descricao,
                    const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                    const QByteArray& quantidade, int casasDecimais, const QByteArray& valorUnitario,
                    const QByteArray& tipoDesconto, const QByteArray& desconto);
Resultado cancelaItem(ImpressoraEmulada& ecf, const QByteArray& numeroItem);
// acrescimoDesconto "A"/"a" or "D"/"d"; tipo "$" (amount) or "%" (percentage).
Resultado acrescimoDesconto(ImpressoraEmulada& ecf, const QByteArray& acrescimoDesconto,
                            const QByteArray& tipo, const QByteArray& valor);
Resultado pagamento(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& valor);
// The whole closing in one call: surcharge or discount (while items are still being registered), the
// payment, the message.
Resultado fechaCupom(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& acrescimoDesconto,
                     const QByteArray& tipo, const QByteArray& valor, const QByteArray& valorPago,
                     const QByteArray& mensagem);
Resultado abreVinculado(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& valor,
                        const QByteArray& coo);
Resultado sangria(ImpressoraEmulada& ecf, const QByteArray& valor);
Resultado suprimento(ImpressoraEmulada& ecf, const QByteArray& valor, const QByteArray& forma);
Resultado abreRecebimento(ImpressoraEmulada& ecf, const QByteArray& cpf, const QByteArray& nome,
                          const QByteArray& endereco);
Resultado registraRecebimento(ImpressoraEmulada& ecf, const QByteArray& indice, const QByteArray& valor);

// Return codes of the BEMAFI32 and Daruma32 libraries: 1 done, 0 no answer, -1 refused, -2 bad
// parameter, -3 tax rate not programmed, -5 port, -6 printer off, -24 payment form, -27 status not 6,0,0.
int retornoFI(const Resultado& r);

// Return codes of the Urano libraries (DllG2, DLL2EFC3, IMP32): 0 done, the printer's error number when it
// refused, -1 when it did not answer.
int retornoUrano(const Resultado& r);

// The Urano register reply: "REGISTRADOR nn=" and six digits, so that characters 16-21 hold the number.
// "18": the COO of the current document; "40": the COO of the last document finished. False for others.
bool registradorUrano(const ImpressoraEmulada& ecf, const QByteArray& registrador, QByteArray* resposta);

// The status of the last command in the family's bytes: ACK 6; ST1 bit 7 out of paper, bit 4 printer in
// error, bit 1 coupon open; ST2 bit 7 bad parameter, bit 4 tax rate not programmed, bit 3 rate table full,
// bit 0 command not executed.
struct Status {
    int ack = 0;
    int st1 = 0;
    int st2 = 0;
};
// `ultimo`: the answer to the last command the library sent, whose status this is.
Status statusFI(const ImpressoraEmulada& ecf, const Resultado& ultimo);

} // namespace ecf::emulado
