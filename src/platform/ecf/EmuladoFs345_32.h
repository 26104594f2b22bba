#pragma once
// fs345_32 (the older Daruma library) over the emulated printer.
//
// Every command returns 1 when the printer carried it out and -1 otherwise; DAR_Erro then gives the
// printer's error number with the library's flag bit 0x20000000 added (0 after a command carried out).
// The "espera" argument of each command (wait for the reply) is taken as given: the emulation always waits.
//
// The reply to the last command stays in the library until the next command; DAR_Resposta copies it into
// the caller's buffer, at most `tamanho` bytes, and returns how many it copied (-1 when the printer did not
// answer: the buffer is then left as it was). Layouts:
//   every command  ":" + outcome ("0" carried out, "1" refused) + the COO of the document open, else of the
//                  last one (6 digits) + the document state: "0" none, "1" coupon taking items, "2" coupon
//                  totalled or being paid, "3" linked receipt or management report   e.g. ":00001231"
//   DAR_LeAliquotas ":0" + the 16 slots, each its letter ("A".."P") and the rate in hundredths (4 digits,
//                  "////" for an empty slot)                      e.g. ":0A1800B1200C////D////..."
// Texts sent: tax codes "TA".."TP" (slot by letter), "T01".."T16", "T1", "I", "F", "N", "T0"; prices and
// amounts in cents as plain digits; quantities with a decimal comma or point; the item discount kind "0"
// (the discount in cents) or "1" (in hundredths of a percent); payment forms by letter,
// "A" the printer's first form, "B" its second... (an unprogrammed letter takes the form "Forma <letter>").
// DAR_Totaliza kinds: "0" none, "1" discount in cents, "2" discount in hundredths of a percent, "5"
// surcharge in cents, "6" surcharge in hundredths of a percent. DAR_LinhaX prints on the linked receipt
// or management report open (opening a management report when none is); DAR_FechaCupom closes the coupon
// being paid or that report.
#include "Fs345_32.h"

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoFs345_32 : public Fs345_32 {
public:
    static constexpr int BitErro = 0x20000000;

    explicit EmuladoFs345_32(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int DAR_AbreSerial(const QByteArray& configuracao) override;
    int DAR_Resposta(QByteArray& resposta, int tamanho) override;
    int DAR_Erro() override;
    int DAR_AbreCupomFiscal(const QByteArray& espera) override;
    int DAR_Desc2Lin13Dig(const QByteArray& aliquota, const QByteArray& codigo,
                          const QByteArray& tipoDesconto, const QByteArray& desconto,
                          const QByteArray& precoUnitario, const QByteArray& quantidade,
                          const QByteArray& separador, const QByteArray& descricao,
                          const QByteArray& espera) override;
    int DAR_CancelaItem(const QByteArray& numeroItem, const QByteArray& espera) override;
    int DAR_CancelaDoc(const QByteArray& espera) override;
    int DAR_Subtotal(const QByteArray& espera) override;
    int DAR_Totaliza(const QByteArray& tipo, const QByteArray& valor, const QByteArray& espera) override;
    int DAR_DescFormPag(const QByteArray& forma, const QByteArray& valor, const QByteArray& texto,
                        const QByteArray& espera) override;
    int DAR_FechaCupom(const QByteArray& mensagem, const QByteArray& espera) override;
    int DAR_LeAliquotas(const QByteArray& espera) override;
    int DAR_LinhaX(const QByteArray& texto, const QByteArray& espera) override;
    int DAR_AbreGaveta() override;
    int DAR_ReducaoZ(const QByteArray& dataHora, const QByteArray& espera) override;
    int DAR_LeituraX(const QByteArray& espera) override;

private:
    // Keeps the reply and the error of a command; `corpo` replaces the usual reply of one carried out.
    int responde(const Resultado& r, const QByteArray& corpo = {});
    // Totals the coupon taking items; accepted without change once it is totalled.
    Resultado totaliza();

    ImpressoraEmulada& ecf_;
    QByteArray resposta_;
    int erro_ = 0;
};

} // namespace ecf
