#include "EmuladoDaruma32.h"

#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;

namespace {

// The counter sale names a taxed item's rate itself ("18,00", "07,00"): the slot programmed with that rate,
// an ICMS one first. A rate no slot holds, and every other code, goes to the printer as it came.
QByteArray aliquotaDaTaxa(const ImpressoraEmulada& ecf, const QByteArray& aliquota) {
    rtl::Currency taxa;
    if (!aliquota.contains(',') || !quantia(aliquota, &taxa)) return aliquota;
    const QList<Aliquota>& tabela = ecf.aliquotas();
    int achada = -1;
    for (int k = 0; k < tabela.size(); ++k) {
        if (tabela[k].vazia() || tabela[k].taxa != taxa) continue;
        if (achada < 0 || (tabela[k].tipo == QLatin1Char('T') && tabela[achada].tipo != QLatin1Char('T')))
            achada = k;
    }
    if (achada < 0) return aliquota;
    return QString(tabela[achada].tipo).toLatin1() + QByteArray::number(achada + 1).rightJustified(2, '0');
}

} // namespace

int EmuladoDaruma32::Daruma_FI_AbrePortaSerial() {
    return retornoFI(ecf_.abrePorta());
}

int EmuladoDaruma32::Daruma_FI_AbreCupom(const QByteArray& cpf) {
    return retornoFI(ecf_.abreCupom(texto(cpf)));
}

int EmuladoDaruma32::Daruma_FI_NumeroCupom(QByteArray& numeroCupom) {
    const Resultado r = ecf_.consulta();
    if (r.ok()) preenche(numeroCupom, emulado::numeroCupom(ecf_.cooDocumento()));
    return retornoFI(r);
}

int EmuladoDaruma32::Daruma_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                                         const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                                         const QByteArray& quantidade, int casasDecimais,
                                         const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                                         const QByteArray& desconto) {
    return retornoFI(vendeItem(ecf_, codigo, descricao, aliquotaDaTaxa(ecf_, aliquota), tipoQuantidade,
                               quantidade, casasDecimais, valorUnitario, tipoDesconto, desconto));
}

int EmuladoDaruma32::Daruma_FI_CancelaItemGenerico(const QByteArray& numeroItem) {
    return retornoFI(cancelaItem(ecf_, numeroItem));
}

int EmuladoDaruma32::Daruma_FI_CancelaCupom() {
    return retornoFI(ecf_.cancelaCupom());
}

int EmuladoDaruma32::Daruma_FI_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                                     const QByteArray& tipoAcrescimoDesconto,
                                                     const QByteArray& valor) {
    return retornoFI(emulado::acrescimoDesconto(ecf_, acrescimoDesconto, tipoAcrescimoDesconto, valor));
}

int EmuladoDaruma32::Daruma_FI_EfetuaFormaPagamento(const QByteArray& formaPagamento,
                                                    const QByteArray& valor) {
    return retornoFI(pagamento(ecf_, formaPagamento, valor));
}

int EmuladoDaruma32::Daruma_FI_FechaCupom(const QByteArray& formaPagamento,
                                          const QByteArray& acrescimoDesconto,
                                          const QByteArray& tipoAcrescimoDesconto,
                                          const QByteArray& valorAcrescimoDesconto,
                                          const QByteArray& valorPago, const QByteArray& mensagem) {
    return retornoFI(fechaCupom(ecf_, formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto,
                                valorAcrescimoDesconto, valorPago, mensagem));
}

int EmuladoDaruma32::Daruma_FI_RetornoAliquotas(QByteArray& aliquotas) {
    const Resultado r = ecf_.consulta();
    if (r.ok()) preenche(aliquotas, tabelaAliquotas(ecf_.aliquotas()));
    return retornoFI(r);
}

// Opens the management report with its first line, or adds to the one open.
int EmuladoDaruma32::Daruma_FI_RelatorioGerencial(const QByteArray& texto) {
    if (ecf_.documento() != Documento::Gerencial) {
        if (Resultado r = ecf_.abreGerencial({}); !r.ok()) return retornoFI(r);
    }
    return retornoFI(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoDaruma32::Daruma_FI_FechaRelatorioGerencial() {
    if (ecf_.documento() != Documento::Gerencial) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    return retornoFI(ecf_.fechaRelatorio());
}

int EmuladoDaruma32::Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento,
                                                                 const QByteArray& valor,
                                                                 const QByteArray& numeroCupom) {
    return retornoFI(abreVinculado(ecf_, formaPagamento, valor, numeroCupom));
}

int EmuladoDaruma32::Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) {
    if (ecf_.documento() != Documento::Vinculado) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    return retornoFI(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoDaruma32::Daruma_FI_FechaComprovanteNaoFiscalVinculado() {
    if (ecf_.documento() != Documento::Vinculado) return retornoFI(resultadoDe(Erro::EstadoInvalido));
    return retornoFI(ecf_.fechaRelatorio());
}

int EmuladoDaruma32::Daruma_FI_AcionaGaveta() {
    return retornoFI(ecf_.acionaGaveta());
}

int EmuladoDaruma32::Daruma_FI_Sangria(const QByteArray& valor) {
    return retornoFI(sangria(ecf_, valor));
}

int EmuladoDaruma32::Daruma_FI_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) {
    return retornoFI(suprimento(ecf_, valor, formaPagamento));
}

// Date and time would set the printer's clock; this printer runs on the program's clock.
int EmuladoDaruma32::Daruma_FI_ReducaoZ(const QByteArray&, const QByteArray&) {
    return retornoFI(ecf_.reducaoZ());
}

int EmuladoDaruma32::Daruma_FI_LeituraX() {
    return retornoFI(ecf_.leituraX());
}

int EmuladoDaruma32::Daruma_FI_RetornoImpressora(int& ack, int& st1, int& st2) {
    const Resultado r = ecf_.consulta();
    const Status s = r.ok() ? statusFI(ecf_) : Status{};
    ack = s.ack;
    st1 = s.st1;
    st2 = s.st2;
    return retornoFI(r);
}

int EmuladoDaruma32::Daruma_FI_RetornaErroExtendido(QByteArray& erroExtendido) {
    const Resultado r = ecf_.consulta();
    if (r.ok())
        preenche(erroExtendido, QByteArray::number(ecf_.ultimoResultado().codigo).rightJustified(4, '0'));
    return retornoFI(r);
}

} // namespace ecf
