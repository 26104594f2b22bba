/*
 * Turns Daruma calls into operations on the shared printer ecf_ and their results into the
 * library's integer codes. Nearly every call returns through responde, which keeps the Resultado
 * in ultimo_ before converting it. The two status queries at the end go to retornoFI directly, so
 * they can describe the previous call without taking its place. Document state is checked here
 * only around the reports, whose lines and closing share the same printer functions; the other
 * calls leave that to the printer or to the emulado helpers.
 */
#include "EmuladoDaruma32.h"

#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;

int EmuladoDaruma32::Daruma_FI_AbrePortaSerial() {
    return responde(ecf_.abrePorta());
}

int EmuladoDaruma32::Daruma_FI_AbreCupom(const QByteArray& cpf) {
    return responde(ecf_.abreCupom(texto(cpf)));
}

int EmuladoDaruma32::Daruma_FI_NumeroCupom(QByteArray& numeroCupom) {
    const Resultado r = ecf_.consulta();
    // The parameter hides the helper of the same name, so the call has to be qualified. When the
    // query fails the caller's buffer stays as it was.
    if (r.ok()) preenche(numeroCupom, emulado::numeroCupom(ecf_.cooDocumento()));
    return responde(r);
}

int EmuladoDaruma32::Daruma_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                                         const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                                         const QByteArray& quantidade, int casasDecimais,
                                         const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                                         const QByteArray& desconto) {
    // The tax text is resolved against the printer's table first, so vendeItem receives the
    // outcome of that lookup and not the caller's raw text.
    return responde(vendeItem(ecf_, codigo, descricao, aliquotaDaTaxa(ecf_, aliquota), tipoQuantidade,
                              quantidade, casasDecimais, valorUnitario, tipoDesconto, desconto));
}

int EmuladoDaruma32::Daruma_FI_CancelaItemGenerico(const QByteArray& numeroItem) {
    return responde(cancelaItem(ecf_, numeroItem));
}

int EmuladoDaruma32::Daruma_FI_CancelaCupom() {
    return responde(ecf_.cancelaCupom());
}

int EmuladoDaruma32::Daruma_FI_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                                     const QByteArray& tipoAcrescimoDesconto,
                                                     const QByteArray& valor) {
    // Qualified because the first parameter hides the helper's name.
    return responde(emulado::acrescimoDesconto(ecf_, acrescimoDesconto, tipoAcrescimoDesconto, valor));
}

int EmuladoDaruma32::Daruma_FI_EfetuaFormaPagamento(const QByteArray& formaPagamento,
                                                    const QByteArray& valor) {
    return responde(pagamento(ecf_, formaPagamento, valor));
}

int EmuladoDaruma32::Daruma_FI_FechaCupom(const QByteArray& formaPagamento,
                                          const QByteArray& acrescimoDesconto,
                                          const QByteArray& tipoAcrescimoDesconto,
                                          const QByteArray& valorAcrescimoDesconto,
                                          const QByteArray& valorPago, const QByteArray& mensagem) {
    return responde(fechaCupom(ecf_, formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto,
                               valorAcrescimoDesconto, valorPago, mensagem));
}

int EmuladoDaruma32::Daruma_FI_RetornoAliquotas(QByteArray& aliquotas) {
    // Reading the table gives no result of its own, so the query decides whether the printer
    // answers before the buffer is touched.
    const Resultado r = ecf_.consulta();
    if (r.ok()) preenche(aliquotas, tabelaAliquotas(ecf_.aliquotas()));
    return responde(r);
}

// Opens the management report with its first line, or adds to the one open.
int EmuladoDaruma32::Daruma_FI_RelatorioGerencial(const QByteArray& texto) {
    // Only the first line opens the report; a refused opening returns before anything is printed.
    // If the opening succeeds and the line then fails, a repeated call finds the report open and
    // sends just the line.
    if (ecf_.documento() != Documento::Gerencial) {
        if (Resultado r = ecf_.abreGerencial({}); !r.ok()) return responde(r);
    }
    return responde(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoDaruma32::Daruma_FI_FechaRelatorioGerencial() {
    // fechaRelatorio also closes the linked receipt, so without this test the call could end the
    // wrong document. The refusal passes through responde and becomes the last result like any
    // other.
    if (ecf_.documento() != Documento::Gerencial) return responde(resultadoDe(Erro::EstadoInvalido));
    return responde(ecf_.fechaRelatorio());
}

int EmuladoDaruma32::Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento,
                                                                 const QByteArray& valor,
                                                                 const QByteArray& numeroCupom) {
    return responde(abreVinculado(ecf_, formaPagamento, valor, numeroCupom));
}

int EmuladoDaruma32::Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) {
    // Unlike the management report, this text never opens its document:
    // AbreComprovanteNaoFiscalVinculado must have succeeded before.
    if (ecf_.documento() != Documento::Vinculado) return responde(resultadoDe(Erro::EstadoInvalido));
    return responde(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoDaruma32::Daruma_FI_FechaComprovanteNaoFiscalVinculado() {
    // The mirror of the test in FechaRelatorioGerencial: an open management report is refused
    // here, not closed.
    if (ecf_.documento() != Documento::Vinculado) return responde(resultadoDe(Erro::EstadoInvalido));
    return responde(ecf_.fechaRelatorio());
}

int EmuladoDaruma32::Daruma_FI_AcionaGaveta() {
    return responde(ecf_.acionaGaveta());
}

int EmuladoDaruma32::Daruma_FI_Sangria(const QByteArray& valor) {
    return responde(sangria(ecf_, valor));
}

int EmuladoDaruma32::Daruma_FI_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) {
    return responde(suprimento(ecf_, valor, formaPagamento));
}

// Date and time would set the printer's clock; this printer runs on the program's clock.
int EmuladoDaruma32::Daruma_FI_ReducaoZ(const QByteArray&, const QByteArray&) {
    return responde(ecf_.reducaoZ());
}

int EmuladoDaruma32::Daruma_FI_LeituraX() {
    return responde(ecf_.leituraX());
}

int EmuladoDaruma32::Daruma_FI_RetornoImpressora(int& ack, int& st1, int& st2) {
    const Resultado r = ecf_.consulta();
    // The status is worked out from ultimo_, while the return code tells only whether this query
    // was answered. After a refused sale, a query that succeeds returns the success code and the
    // three numbers still describe the sale. If the query fails they come from a default Status.
    const Status s = r.ok() ? statusFI(ecf_, ultimo_) : Status{};
    ack = s.ack;
    st1 = s.st1;
    st2 = s.st2;
    return retornoFI(r);
}

int EmuladoDaruma32::Daruma_FI_RetornaErroExtendido(QByteArray& erroExtendido) {
    const Resultado r = ecf_.consulta();
    // Padded on the left with zeros to four digits: 7 becomes "0007". A longer number would not be
    // cut.
    if (r.ok()) preenche(erroExtendido, QByteArray::number(ultimo_.codigo).rightJustified(4, '0'));
    return retornoFI(r);
}

// The library keeps the answer to the last call it made: the status and the extended error describe it, a
// query included, never a refusal of some earlier call.
int EmuladoDaruma32::responde(const Resultado& r) {
    // A new command must return through here too; otherwise the status queries would go on
    // describing the call before it.
    ultimo_ = r;
    return retornoFI(r);
}

} // namespace ecf
