#pragma once
// Daruma32 over the emulated printer. Return codes as emulado::retornoFI; the status of the last command in
// Daruma_FI_RetornoImpressora (ACK, ST1, ST2, see emulado::statusFI) and its error number, four digits, in
// Daruma_FI_RetornaErroExtendido ("0000" when it was carried out). An item's tax code is a slot ("01", "T01",
// "II"...) or a rate as text ("18,00"), which stands for the slot programmed with it.
#include "Daruma32.h"
#include "Emulador.h"

namespace ecf {

class EmuladoDaruma32 : public Daruma32 {
public:
    explicit EmuladoDaruma32(ImpressoraEmulada& ecf) : ecf_(ecf) {}

    int Daruma_FI_AbrePortaSerial() override;
    int Daruma_FI_AbreCupom(const QByteArray& cpf) override;
    int Daruma_FI_NumeroCupom(QByteArray& numeroCupom) override;
    int Daruma_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao, const QByteArray& aliquota,
                            const QByteArray& tipoQuantidade, const QByteArray& quantidade, int casasDecimais,
                            const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                            const QByteArray& desconto) override;
    int Daruma_FI_CancelaItemGenerico(const QByteArray& numeroItem) override;
    int Daruma_FI_CancelaCupom() override;
    int Daruma_FI_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                        const QByteArray& tipoAcrescimoDesconto,
                                        const QByteArray& valor) override;
    int Daruma_FI_EfetuaFormaPagamento(const QByteArray& formaPagamento, const QByteArray& valor) override;
    int Daruma_FI_FechaCupom(const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,
                             const QByteArray& tipoAcrescimoDesconto,
                             const QByteArray& valorAcrescimoDesconto, const QByteArray& valorPago,
                             const QByteArray& mensagem) override;
    int Daruma_FI_RetornoAliquotas(QByteArray& aliquotas) override;
    int Daruma_FI_RelatorioGerencial(const QByteArray& texto) override;
    int Daruma_FI_FechaRelatorioGerencial() override;
    int Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QByteArray& formaPagamento, const QByteArray& valor,
                                                    const QByteArray& numeroCupom) override;
    int Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QByteArray& texto) override;
    int Daruma_FI_FechaComprovanteNaoFiscalVinculado() override;
    int Daruma_FI_AcionaGaveta() override;
    int Daruma_FI_Sangria(const QByteArray& valor) override;
    int Daruma_FI_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) override;
    int Daruma_FI_ReducaoZ(const QByteArray& data, const QByteArray& hora) override;
    int Daruma_FI_LeituraX() override;
    int Daruma_FI_RetornoImpressora(int& ack, int& st1, int& st2) override;
    int Daruma_FI_RetornaErroExtendido(QByteArray& erroExtendido) override;

private:
    int responde(const Resultado& r);

    ImpressoraEmulada& ecf_;
    Resultado ultimo_;
};

} // namespace ecf
