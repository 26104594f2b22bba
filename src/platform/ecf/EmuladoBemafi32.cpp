/*
 * Plays the driver functions named Bematech_FI_ against an emulated printer instead of hardware. A
 * call converts its byte arrays with helpers from namespace emulado, lets ecf_ carry out the
 * operation and turns the Resultado into the driver's int with retornoFI. The open document, the
 * phase of the sale and the amount still to pay live in ecf_, so the calls influence one another
 * through it. Several methods check the kind of open document first and answer EstadoInvalido on a
 * mismatch, and sequences of steps stop at the first failing Resultado.
 */
#include "EmuladoBemafi32.h"

#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;

int EmuladoBemafi32::Bematech_FI_AbreCupom(const QByteArray& cpf) {
    return retornoFI(ecf_.abreCupom(texto(cpf)));
}

int EmuladoBemafi32::Bematech_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                                           const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                                           const QByteArray& quantidade, int casasDecimais,
                                           const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                                           const QByteArray& desconto) {
    return retornoFI(vendeItem(ecf_, codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais,
                               valorUnitario, tipoDesconto, desconto));
}

int EmuladoBemafi32::Bematech_FI_CancelaItemGenerico(const QByteArray& numeroItem) {
    return retornoFI(cancelaItem(ecf_, numeroItem));
}

int EmuladoBemafi32::Bematech_FI_CancelaCupom() {
    return retornoFI(ecf_.cancelaCupom());
}

int EmuladoBemafi32::Bematech_FI_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                                       const QByteArray& tipoAcrescimoDesconto,
                                                       const QByteArray& valor) {
    // The emulado:: prefix is required, since the parameter acrescimoDesconto hides the helper of
    // the same name.
    return retornoFI(emulado::acrescimoDesconto(ecf_, acrescimoDesconto, tipoAcrescimoDesconto, valor));
}

int EmuladoBemafi32::Bematech_FI_EfetuaFormaPagamento(const QByteArray& formaPagamento,
                                                      const QByteArray& valor) {
    return retornoFI(pagamento(ecf_, formaPagamento, valor));
}

int EmuladoBemafi32::Bematech_FI_TerminaFechamentoCupom(const QByteArray& mensagem) {
    return retornoFI(ecf_.terminaFechamento(texto(mensagem)));
}

int EmuladoBemafi32::Bematech_FI_FechaCupom(const QByteArray& formaPagamento,
                                            const QByteArray& acrescimoDesconto,
                                            const QByteArray& tipoAcrescimoDesconto,
                                            const QByteArray& valorAcrescimoDesconto,
                                            const QByteArray& valorPago, const QByteArray& mensagem) {
    // Adjustment, payment and final message go to the helper in a single call, where the other way
    // of closing takes IniciaFechamentoCupom, EfetuaFormaPagamento and TerminaFechamentoCupom in
    // turn.
    return retornoFI(fechaCupom(ecf_, formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto,
                                valorAcrescimoDesconto, valorPago, mensagem));
}

int EmuladoBemafi32::Bematech_FI_RetornoAliquotas(QByteArray& aliquotas) {
    const Resultado r = ecf_.consulta();
    // The output is filled after a successful consulta; on failure aliquotas keeps what the caller
    // put in.
    if (r.ok()) preenche(aliquotas, tabelaAliquotas(ecf_.aliquotas()));
    return retornoFI(r);
}

int EmuladoBemafi32::Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento,
                                                                   const QByteArray& valor,
                                                                   const QByteArray& numeroCupom) {
    return retornoFI(abreVinculado(ecf_, formaPagamento, valor, numeroCupom));
}

int EmuladoBemafi32::Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) {
    // imprimeLinha prints for linked receipts and management reports alike, so an open report is
    // turned away here. In any other state imprimeLinha itself decides the result.
    if (ecf_.documento() == Documento::Gerencial) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    return retornoFI(ecf_.imprimeLinha(emulado::texto(texto)));
}

// indice goes on as text, not as a number: ImpressaoCarne passes the name CARNE to the same
// abreGerencial.
int EmuladoBemafi32::Bematech_FI_AbreRelatorioGerencialMFD(const QByteArray& indice) {
    return retornoFI(ecf_.abreGerencial(texto(indice)));
}

int EmuladoBemafi32::Bematech_FI_UsaRelatorioGerencialMFD(const QByteArray& texto) {
    // The counterpart of the check in UsaComprovanteNaoFiscalVinculado: report text must not land
    // in an open linked receipt.
    if (ecf_.documento() == Documento::Vinculado) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    return retornoFI(ecf_.imprimeLinha(emulado::texto(texto)));
}

// Closes a management report or a linked receipt, whichever is open.
int EmuladoBemafi32::Bematech_FI_FechaRelatorioGerencial() {
    return retornoFI(ecf_.fechaRelatorio());
}

int EmuladoBemafi32::Bematech_FI_AbreRecebimentoNaoFiscalMFD(const QByteArray& cpf, const QByteArray& nome,
                                                             const QByteArray& endereco) {
    return retornoFI(abreRecebimento(ecf_, cpf, nome, endereco));
}

int EmuladoBemafi32::Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(const QByteArray& indiceTotalizador,
                                                               const QByteArray& valor) {
    return retornoFI(registraRecebimento(ecf_, indiceTotalizador, valor));
}

int EmuladoBemafi32::Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD(
    const QByteArray& acrescimoDesconto, const QByteArray& tipoAcrescimoDesconto,
    const QByteArray& valorAcrescimo, const QByteArray& valorDesconto) {
    // The helper below also serves IniciaFechamentoCupom, so this check keeps the call from
    // adjusting a sales receipt.
    if (ecf_.documento() != Documento::Recebimento) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    // Just "A", in either case and with blanks around it, selects valorAcrescimo; any other text
    // selects valorDesconto. With "D", "1,00" and "2,50" the helper receives "2,50".
    const bool acrescimo = acrescimoDesconto.trimmed().toUpper() == "A";
    return retornoFI(emulado::acrescimoDesconto(ecf_, acrescimoDesconto, tipoAcrescimoDesconto,
                                                acrescimo ? valorAcrescimo : valorDesconto));
}

// The receipt is closed even when no payment was made: what is left is taken in cash (the first form).
int EmuladoBemafi32::Bematech_FI_FechaRecebimentoNaoFiscalMFD(const QByteArray& mensagem) {
    if (ecf_.documento() != Documento::Recebimento) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    // A payment is made if the paying phase has not begun, even with nothing owing, or if an
    // amount is left. With 50.00 due and 20.00 paid, 30.00 is paid here; once fully paid, the step
    // is skipped.
    if (ecf_.fase() != Fase::Pagando || !ecf_.faltaPagar().isZero()) {
        const rtl::Currency falta = ecf_.faltaPagar();
        if (Resultado r = ecf_.efetuaPagamento(ecf_.formas().value(0), falta); !r.ok()) return retornoFI(r);
    }
    return retornoFI(ecf_.terminaFechamento(texto(mensagem)));
}

int EmuladoBemafi32::Bematech_FI_NumeroCupom(QByteArray& numeroCupom) {
    const Resultado r = ecf_.consulta();
    // The prefix picks the formatting helper, which the output parameter numeroCupom would
    // otherwise hide.
    if (r.ok()) preenche(numeroCupom, emulado::numeroCupom(ecf_.cooDocumento()));
    return retornoFI(r);
}

int EmuladoBemafi32::Bematech_FI_AcionaGaveta() {
    return retornoFI(ecf_.acionaGaveta());
}

int EmuladoBemafi32::Bematech_FI_Sangria(const QByteArray& valor) {
    return retornoFI(sangria(ecf_, valor));
}

int EmuladoBemafi32::Bematech_FI_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) {
    return retornoFI(suprimento(ecf_, valor, formaPagamento));
}

// Date and time would set the printer's clock; this printer runs on the program's clock.
int EmuladoBemafi32::Bematech_FI_ReducaoZ(const QByteArray&, const QByteArray&) {
    return retornoFI(ecf_.reducaoZ());
}

int EmuladoBemafi32::Bematech_FI_LeituraX() {
    return retornoFI(ecf_.leituraX());
}

// The carnê is printed as a management report: per copy the title, the customer and one line per
// installment from the values and dates, each list separated by ";".
int EmuladoBemafi32::Bematech_FI_ImpressaoCarne(const QByteArray& titulo, const QByteArray& valores,
                                                const QByteArray& datas, int quantidadeParcelas,
                                                const QByteArray& texto, const QByteArray& cliente,
                                                const QByteArray& cpf, const QByteArray& numeroCupom,
                                                int vias, int assinatura) {
    // split keeps empty pieces, so "10;20;" gives three values and is refused for two
    // installments, and an empty list still counts as one piece.
    const QList<QByteArray> vs = valores.split(';');
    const QList<QByteArray> ds = datas.split(';');
    if (quantidadeParcelas < 1 || vs.size() != quantidadeParcelas || ds.size() != quantidadeParcelas ||
        vias < 1 || vias > 9)
        return retornoFI(resultadoDe(Erro::ParametroInvalido));
    QStringList linhas{emulado::texto(titulo), QStringLiteral("Cliente: ") + emulado::texto(cliente),
                       QStringLiteral("CPF: ") + emulado::texto(cpf),
                       QStringLiteral("Cupom: ") + emulado::texto(numeroCupom)};
    // The lines are built completely before a report is opened, so a bad amount is refused with
    // nothing printed. v serves just to check that the amount can be read; the caller's own text
    // is what gets printed.
    for (int k = 0; k < quantidadeParcelas; ++k) {
        rtl::Currency v;
        if (!quantia(vs[k], &v)) return retornoFI(resultadoDe(Erro::ParametroInvalido));
        // The second of three installments prints as "2/3  date  value". Date and value go in
        // through one arg call, so a percent sign with a digit inside the date is not taken for a
        // placeholder.
        linhas << QStringLiteral("%1/%2  %3  %4")
                      .arg(k + 1)
                      .arg(quantidadeParcelas)
                      .arg(emulado::texto(ds[k].trimmed()), emulado::texto(vs[k].trimmed()));
    }
    linhas << emulado::texto(texto);
    // Any nonzero assinatura adds a blank line and a signature line to each copy.
    if (assinatura) linhas << QString() << QStringLiteral("Ass.: ________________________________");
    // Each copy is a management report of its own, opened and closed before the next begins. The
    // first failing step ends the method with that step's result, and no further copies are
    // started.
    for (int via = 0; via < vias; ++via) {
        if (Resultado r = ecf_.abreGerencial(QStringLiteral("CARNE")); !r.ok()) return retornoFI(r);
        for (const QString& l : linhas)
            if (Resultado r = ecf_.imprimeLinha(l); !r.ok()) return retornoFI(r);
        if (Resultado r = ecf_.fechaRelatorio(); !r.ok()) return retornoFI(r);
    }
    return 1;
}

// The status of the printer's answer to the last command; ST3 its error number.
int EmuladoBemafi32::Bematech_FI_RetornoImpressoraMFD(int& ack, int& st1, int& st2, int& st3) {
    // Read before consulta, so that the status describes the caller's last command and not this
    // query.
    const Resultado ultimo = ecf_.ultimoResultado();
    const Resultado r = ecf_.consulta();
    // If the query itself fails, a default Status is handed out and st3 becomes 0, so the four
    // outputs are written in either case. After a command that ended with codigo 7, a successful
    // query sets st3 to 7.
    const Status s = r.ok() ? statusFI(ecf_, ultimo) : Status{};
    ack = s.ack;
    st1 = s.st1;
    st2 = s.st2;
    st3 = r.ok() ? ultimo.codigo : 0;
    return retornoFI(r);
}

} // namespace ecf
