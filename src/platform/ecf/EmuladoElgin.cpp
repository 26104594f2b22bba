/*
 * Translates the Elgin calls into operations of the emulated printer and its results into the
 * library's return codes. Most calls convert their byte arguments to text, or leave that to the
 * shared helpers, then pass the printer's result through retorno. Calls that return data first
 * query the printer and fill the caller's buffer only when it answers. The Wind_ calls do not
 * touch that printer: their text goes through ticket to a file.
 */
#include "EmuladoElgin.h"

#include "EmuladoComum.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

namespace ecf {

using namespace emulado;

// Errors without a case of their own, such as a wrong document state, all become 0; the caller
// learns which one it was from Elgin_RetornoImpressora. A new error kind also falls to 0 unless it
// gets a case here.
int EmuladoElgin::retorno(const Resultado& r) {
    switch (r.erro) {
    case Erro::Nenhum:
        return 1;
    case Erro::ParametroInvalido:
        return -2;
    case Erro::PortaNaoAbre:
        return -5;
    case Erro::SemPapel:
        return -27;
    default:
        return 0;
    }
}

int EmuladoElgin::Elgin_RetornoImpressora(int& codigo, QByteArray& texto) {
    const Resultado r = ecf_.consulta();
    // On failure both output arguments keep what the caller had in them.
    if (!r.ok()) return 0;
    const Resultado& ultimo = ecf_.ultimoResultado();
    codigo = ultimo.codigo;
    // The result's own text is used only for an error; a good result gets the fixed wording, so
    // the text is filled in either case.
    preenche(texto, win::toWestern(ultimo.ok() ? QStringLiteral("Sem erro") : ultimo.texto));
    return 1;
}

int EmuladoElgin::Elgin_AbreCupom(const QByteArray& cpf) {
    return retorno(ecf_.abreCupom(emulado::texto(cpf)));
}

int EmuladoElgin::Elgin_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                                  const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                                  const QByteArray& quantidade, int casasDecimais,
                                  const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                                  const QByteArray& desconto) {
    return retorno(vendeItem(ecf_, codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais,
                             valorUnitario, tipoDesconto, desconto));
}

int EmuladoElgin::Elgin_CancelaItemGenerico(const QByteArray& numeroItem) {
    return retorno(cancelaItem(ecf_, numeroItem));
}

int EmuladoElgin::Elgin_CancelaCupom() {
    return retorno(ecf_.cancelaCupom());
}

int EmuladoElgin::Elgin_AcrescimoDescontoSubtotalMFD(const QByteArray& acrescimoDesconto,
                                                     const QByteArray& tipoAcrescimoDesconto,
                                                     const QByteArray& valor) {
    // The namespace is spelled out because the parameter acrescimoDesconto hides the helper of the
    // same name.
    return retorno(emulado::acrescimoDesconto(ecf_, acrescimoDesconto, tipoAcrescimoDesconto, valor));
}

int EmuladoElgin::Elgin_EfetuaFormaPagamento(const QByteArray& formaPagamento, const QByteArray& valor) {
    return retorno(pagamento(ecf_, formaPagamento, valor));
}

int EmuladoElgin::Elgin_TerminaFechamentoCupom(const QByteArray& mensagem) {
    return retorno(ecf_.terminaFechamento(emulado::texto(mensagem)));
}

// Entries of 4 digits after a 4-digit count of programmed rates: "0005,1800,1200,...", cut to the buffer.
int EmuladoElgin::Elgin_RetornoAliquotas(QByteArray& aliquotas) {
    const Resultado r = ecf_.consulta();
    if (!r.ok()) return retorno(r);
    int programadas = 0;
    // Only slots that hold a rate are counted, though the whole table goes to tabelaAliquotas: 16
    // slots with 5 filled give a reply that starts "0005,".
    for (const Aliquota& a : ecf_.aliquotas())
        if (!a.vazia()) ++programadas;
    preenche(aliquotas, QByteArray::number(programadas).rightJustified(4, '0') + ',' +
                            tabelaAliquotas(ecf_.aliquotas()));
    return 1;
}

int EmuladoElgin::Elgin_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento,
                                                          const QByteArray& valor,
                                                          const QByteArray& numeroCupom) {
    return retorno(abreVinculado(ecf_, formaPagamento, valor, numeroCupom));
}

int EmuladoElgin::Elgin_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) {
    // imprimeLinha and fechaRelatorio serve linked receipts and managerial reports alike, so the
    // kind of document is checked here. Without the check this call could write on an open
    // managerial report.
    if (ecf_.documento() != Documento::Vinculado) return retorno(resultadoDe(Erro::EstadoInvalido));
    return retorno(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoElgin::Elgin_FechaComprovanteNaoFiscalVinculado() {
    // Keeps this call from ending a managerial report, which fechaRelatorio would otherwise close
    // just as well.
    if (ecf_.documento() != Documento::Vinculado) return retorno(resultadoDe(Erro::EstadoInvalido));
    return retorno(ecf_.fechaRelatorio());
}

int EmuladoElgin::Elgin_AbreRecebimentoNaoFiscalMFD(const QByteArray& cpf, const QByteArray& nome,
                                                    const QByteArray& endereco) {
    return retorno(abreRecebimento(ecf_, cpf, nome, endereco));
}

int EmuladoElgin::Elgin_EfetuaRecebimentoNaoFiscalMFD(const QByteArray& indiceTotalizador,
                                                      const QByteArray& valor) {
    return retorno(registraRecebimento(ecf_, indiceTotalizador, valor));
}

int EmuladoElgin::Elgin_AbreRelatorioGerencialMFD(const QByteArray& indice) {
    return retorno(ecf_.abreGerencial(emulado::texto(indice)));
}

int EmuladoElgin::Elgin_UsaRelatorioGerencialMFD(const QByteArray& texto) {
    // The counterpart of the check for linked receipts: a line meant for a report is refused while
    // any other document, or none, is open.
    if (ecf_.documento() != Documento::Gerencial) return retorno(resultadoDe(Erro::EstadoInvalido));
    return retorno(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoElgin::Elgin_FechaRelatorioGerencial() {
    if (ecf_.documento() != Documento::Gerencial) return retorno(resultadoDe(Erro::EstadoInvalido));
    return retorno(ecf_.fechaRelatorio());
}

int EmuladoElgin::Elgin_NumeroCupom(QByteArray& numeroCupom) {
    const Resultado r = ecf_.consulta();
    // The buffer is filled only when the printer answers, so on a refusal the caller must go by
    // the return code and not by the buffer. The namespace is needed because the parameter hides
    // the helper.
    if (r.ok()) preenche(numeroCupom, emulado::numeroCupom(ecf_.cooDocumento()));
    return retorno(r);
}

int EmuladoElgin::Elgin_AcionaGaveta() {
    return retorno(ecf_.acionaGaveta());
}

int EmuladoElgin::Elgin_Sangria(const QByteArray& valor) {
    return retorno(sangria(ecf_, valor));
}

int EmuladoElgin::Elgin_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) {
    return retorno(suprimento(ecf_, valor, formaPagamento));
}

// Date and time would set the printer's clock; this printer runs on the program's clock.
int EmuladoElgin::Elgin_ReducaoZ(const QByteArray&, const QByteArray&) {
    return retorno(ecf_.reducaoZ());
}

int EmuladoElgin::Elgin_LeituraX() {
    return retorno(ecf_.leituraX());
}

QString EmuladoElgin::arquivoTicket() {
    // ticket makes the folder of this path before writing, so the two must change together.
    return win::programFolder() + QStringLiteral("/ecf/ticket.txt");
}

// Writes the lines to the ticket file and answers 1, or 0 when the write fails. The result of
// making the folder is not looked at; only the write decides the answer.
int EmuladoElgin::ticket(const QStringList& linhas) {
    win::ensureFolder(win::programFolder() + QStringLiteral("/ecf"));
    return win::writeTextFile(arquivoTicket(), linhas, nullptr, true) ? 1 : 0;
}

// Set-up and cut commands move no paper worth keeping; a length that does not fit the command is refused.
int EmuladoElgin::Wind_EnviaComando(const QByteArray& comando, int tamanho) {
    // Bytes are not interpreted. For a command of 3 bytes, lengths 0 to 3 give 1, while 4 or -1
    // gives -2.
    return tamanho < 0 || tamanho > comando.size() ? -2 : 1;
}

int EmuladoElgin::Wind_EnviaBuffer(const QByteArray& texto) {
    QString t = emulado::texto(texto);
    // Line ends are brought to one form before the split, or each line would keep a carriage
    // return at its end. A closing line end yields one more, empty line: "A\r\nB\r\n" becomes "A",
    // "B" and "".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ticket(t.split(QLatin1Char('\n')));
}

int EmuladoElgin::Wind_ImprimeCodigoBarrasCODABAR(const QByteArray& codigo) {
    // A blank code is refused before anything is written. Otherwise the bars are represented by a
    // line of text, so 12345 leaves "[CODABAR 12345]" in the file.
    if (codigo.trimmed().isEmpty()) return -2;
    return ticket({QStringLiteral("[CODABAR ") + emulado::texto(codigo.trimmed()) + QLatin1Char(']')});
}

} // namespace ecf
