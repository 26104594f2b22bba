#pragma once
// InterfaceEpson over the emulated printer. Every function gives 0 when the printer carried the command out;
// a refusal gives the command-result code below, a printer that does not answer gives 1 (and so does the
// state query then). EPSON_Obter_Estado_Impressora describes the last command in 20 characters:
//   1-2 field-error code "00"; 3-4 field number "00"; 5-8 the last return code, 9-12 the printer state
//   (bit 0 out of paper), 13-16 the fiscal state (bit 0 coupon open), all hexadecimal; 17-20 the command
//   result: 0000 done, 0001 internal error, 0101 not valid in this state, 0202 bad command or parameter,
//   0304 out of paper, 0520 tax rate not programmed, 0801 fiscal day closed, 0804 fiscal day must be
//   closed, 0908 payment form not found; a refusal asked for gives its own number in hexadecimal.
// Amounts come as digits with the decimals the call names ("2000" with 3 is 2,000); payment forms by their
// number, 1 being the first form (cash). A linked receipt of a coupon (the card's voucher) opens on the
// coupon's payment form and number (empty: the last coupon), takes its lines one by one and is closed.
#include "InterfaceEpson.h"

#include <QStringList>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoInterfaceEpson : public InterfaceEpson {
public:
    explicit EmuladoInterfaceEpson(ImpressoraEmulada& ecf);
    ~EmuladoInterfaceEpson() override;

    int EPSON_Fiscal_Abrir_Cupom(const QByteArray& cnpjCpf, const QByteArray& razaoSocial,
                                 const QByteArray& endereco1, const QByteArray& endereco2,
                                 int posicao) override;
    int EPSON_Fiscal_Vender_Item(const QByteArray& codigo, const QByteArray& descricao,
                                 const QByteArray& quantidade, int casasQuantidade, const QByteArray& unidade,
                                 const QByteArray& precoUnitario, int casasPreco, const QByteArray& aliquota,
                                 int linhas) override;
    int EPSON_Fiscal_Cancelar_Item(const QByteArray& numeroItem) override;
    int EPSON_Fiscal_Cancelar_Cupom() override;
    int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const QByteArray& valor, int casasDecimais, int desconto,
                                                 int cancelamento) override;
    int EPSON_Fiscal_Pagamento(const QByteArray& meioPagamento, const QByteArray& valor, int casasDecimais,
                               const QByteArray& descricao1, const QByteArray& descricao2) override;
    int EPSON_Fiscal_Imprimir_Mensagem(const QByteArray& linha1, const QByteArray& linha2,
                                       const QByteArray& linha3, const QByteArray& linha4,
                                       const QByteArray& linha5, const QByteArray& linha6,
                                       const QByteArray& linha7, const QByteArray& linha8) override;
    int EPSON_Fiscal_Fechar_Cupom(int cortarPapel, int adicional) override;
    int EPSON_Obter_Tabela_Aliquotas(QByteArray& aliquotas) override;
    int EPSON_Obter_Contadores(QByteArray& contadores) override;
    int EPSON_Impressora_Abrir_Gaveta() override;
    int EPSON_RelatorioFiscal_RZ(const QByteArray& data, const QByteArray& hora, int casasDecimais,
                                 QByteArray& reducao) override;
    int EPSON_RelatorioFiscal_LeituraX() override;
    int EPSON_Obter_Estado_Impressora(QByteArray& estado) override;
    int EPSON_Vinculado_Abrir(const QByteArray& meioPagamento, const QByteArray& valor, int casasDecimais,
                              const QByteArray& coo) override;
    int EPSON_Vinculado_Linha(const QByteArray& texto) override;
    int EPSON_Vinculado_Fechar() override;

private:
    int responde(const Resultado& r);
    int parametroInvalido();

    ImpressoraEmulada& ecf_;
    int ultimoRetorno_ = 0;
    int ultimoResultado_ = 0; // command-result code of the last command
    QStringList mensagem_;    // the closing message, printed with the closing
};

} // namespace ecf
