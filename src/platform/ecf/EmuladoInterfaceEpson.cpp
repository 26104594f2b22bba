/*
 * Carries out the InterfaceEpson calls on an ImpressoraEmulada and translates its errors into
 * Epson command-result codes. Commands end in responde, which records the return value and the
 * result code; the state query reports that pair and does not record itself, so it still describes
 * the command before it. The closing message is also kept between calls: it is accepted once the
 * coupon is fully paid, printed by the closing, and dropped when a coupon is opened or cancelled
 * or a Z reduction is asked for.
 */
#include "EmuladoInterfaceEpson.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;
using rtl::Currency;

namespace {

// The same number as the 0x0001 that codigoComando gives for its last group of errors, so a return
// of 1 covers both.
constexpr int kSemResposta = 1;

// The switch has no default, which lets compilers warn when an Erro value is added without a code;
// the return after it serves values outside the enumeration.
int codigoComando(const Resultado& r) {
    switch (r.erro) {
    case Erro::Nenhum:
        return 0x0000;
    case Erro::SemPapel:
        return 0x0304;
    case Erro::Recusado:
        // The refusal brings its own number, which goes out unchanged.
        return r.codigo;
    case Erro::EstadoInvalido:
        return 0x0101;
    case Erro::ParametroInvalido:
        return 0x0202;
    case Erro::AliquotaNaoProgramada:
        return 0x0520;
    case Erro::FormaNaoProgramada:
        return 0x0908;
    case Erro::ReducaoZPendente:
        return 0x0804;
    case Erro::DiaEncerrado:
        return 0x0801;
    case Erro::TabelaCheia:
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
    case Erro::ForaDeLinha:
    case Erro::PortaNaoAbre:
    case Erro::TempoEsgotado:
        return 0x0001;
    }
    return 0x0001;
}

QByteArray hexa(int n) {
    // The mask and the padding keep each field at exactly four characters, which the fixed
    // positions of the state text depend on: 0x0304 gives "0304".
    return QByteArray::number(n & 0xffff, 16).toUpper().rightJustified(4, '0');
}

std::optional<Currency> comCasas(const QByteArray& digitos, int casas) {
    return deDigitos(texto(digitos), casas);
}

} // namespace

EmuladoInterfaceEpson::EmuladoInterfaceEpson(ImpressoraEmulada& ecf) : ecf_(ecf) {}

EmuladoInterfaceEpson::~EmuladoInterfaceEpson() = default;

// Keeps both codes for EPSON_Obter_Estado_Impressora. A payment form not programmed gives result
// 0x0908 and the same number, 2312 in decimal, as the return value; a printer that does not answer
// returns kSemResposta whatever the result code is.
int EmuladoInterfaceEpson::responde(const Resultado& r) {
    ultimoResultado_ = codigoComando(r);
    ultimoRetorno_ = r.ok() ? 0 : r.semResposta() ? kSemResposta : ultimoResultado_;
    return ultimoRetorno_;
}

// Refusals made here also pass through responde, so the state query shows 0202 for them as it
// would for the printer's own.
int EmuladoInterfaceEpson::parametroInvalido() {
    return responde(resultadoDe(Erro::ParametroInvalido));
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Abrir_Cupom(const QByteArray& cnpjCpf, const QByteArray&,
                                                    const QByteArray&, const QByteArray&, int) {
    mensagem_.clear();
    return responde(ecf_.abreCupom(texto(cnpjCpf)));
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Vender_Item(const QByteArray& codigo, const QByteArray& descricao,
                                                    const QByteArray& quantidade, int casasQuantidade,
                                                    const QByteArray&, const QByteArray& precoUnitario,
                                                    int casasPreco, const QByteArray& aliquota, int) {
    // The caller names the decimals of each number: "2000" with 3 and "1250" with 2 sell 2.000
    // units at 12.50.
    const auto q = comCasas(quantidade, casasQuantidade);
    const auto p = comCasas(precoUnitario, casasPreco);
    if (!q || !p) return parametroInvalido();
    ImpressoraEmulada::Item item;
    item.codigo = texto(codigo);
    item.descricao = texto(descricao);
    item.aliquota = texto(aliquota);
    item.quantidade = *q;
    item.preco = *p;
    return responde(ecf_.vendeItem(item));
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Cancelar_Item(const QByteArray& numeroItem) {
    return responde(cancelaItem(ecf_, numeroItem));
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Cancelar_Cupom() {
    mensagem_.clear();
    return responde(ecf_.cancelaCupom());
}

// desconto 1 is a discount, 0 a surcharge; cancelling one already given is not offered.
int EmuladoInterfaceEpson::EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const QByteArray& valor,
                                                                    int casasDecimais, int desconto,
                                                                    int cancelamento) {
    const auto v = comCasas(valor, casasDecimais);
    if (!v || (desconto != 0 && desconto != 1) || cancelamento != 0) return parametroInvalido();
    // The printer's first argument asks for a surcharge, the reverse of `desconto`, hence the
    // comparison with 0. The false after it makes the value an amount, not a percentage.
    return responde(ecf_.acrescimoDesconto(desconto == 0, false, *v));
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Pagamento(const QByteArray& meioPagamento, const QByteArray& valor,
                                                  int casasDecimais, const QByteArray&, const QByteArray&) {
    const auto v = comCasas(valor, casasDecimais);
    bool numero = false;
    const int indice = meioPagamento.trimmed().toInt(&numero);
    if (!v || !numero || indice < 1) return parametroInvalido();
    // A well-formed number past the end of the list is a missing form (0908), not a bad parameter
    // (0202). With three forms, "3" takes formas()[2], "4" gives 0908, and "0" or "abc" gives
    // 0202.
    if (indice > ecf_.formas().size()) return responde(resultadoDe(Erro::FormaNaoProgramada));
    return responde(ecf_.efetuaPagamento(ecf_.formas()[indice - 1], *v));
}

// The message waits for the closing; it is taken only once the coupon is paid.
int EmuladoInterfaceEpson::EPSON_Fiscal_Imprimir_Mensagem(const QByteArray& linha1, const QByteArray& linha2,
                                                          const QByteArray& linha3, const QByteArray& linha4,
                                                          const QByteArray& linha5, const QByteArray& linha6,
                                                          const QByteArray& linha7,
                                                          const QByteArray& linha8) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return responde(r);
    // All three conditions are needed: a coupon is open, its payment has begun, and nothing is
    // left to pay.
    if (ecf_.documento() != Documento::Cupom || ecf_.fase() != Fase::Pagando || !ecf_.faltaPagar().isZero())
        return responde(resultadoDe(Erro::EstadoInvalido));
    // A new message replaces the earlier one whole. Blank lines are dropped, so the lines that
    // remain close up when printed.
    mensagem_.clear();
    for (const QByteArray* l : {&linha1, &linha2, &linha3, &linha4, &linha5, &linha6, &linha7, &linha8})
        if (!l->trimmed().isEmpty()) mensagem_ << texto(*l);
    return responde({});
}

int EmuladoInterfaceEpson::EPSON_Fiscal_Fechar_Cupom(int, int) {
    const int r = responde(ecf_.terminaFechamento(mensagem_.join(QLatin1Char('\n'))));
    // A refused closing keeps the message for the next attempt.
    if (r == 0) mensagem_.clear();
    return r;
}

// One group per slot: "T" (ICMS) or "t" (service), a blank, the rate in hundredths: "T 1800t 0500...".
int EmuladoInterfaceEpson::EPSON_Obter_Tabela_Aliquotas(QByteArray& aliquotas) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return responde(r);
    QByteArray tabela;
    for (const Aliquota& a : ecf_.aliquotas())
        tabela += (a.tipo == QLatin1Char('S') ? "t " : "T ") +
                  QByteArray::number(a.vazia() ? 0 : a.taxa.tenThousandths() / 100).rightJustified(4, '0');
    preenche(aliquotas, tabela);
    return responde({});
}

// COO (6 digits), then CRZ (4).
int EmuladoInterfaceEpson::EPSON_Obter_Contadores(QByteArray& contadores) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return responde(r);
    // COO 123 and CRZ 45 give "0001230045". EPSON_RelatorioFiscal_RZ puts the same two kinds of
    // number in the opposite order.
    preenche(contadores,
             numeroCupom(ecf_.cooDocumento()) + QByteArray::number(ecf_.crz()).rightJustified(4, '0'));
    return responde({});
}

int EmuladoInterfaceEpson::EPSON_Impressora_Abrir_Gaveta() {
    return responde(ecf_.acionaGaveta());
}

// The reduction's number (CRZ, 4 digits) and its COO (6) go back in `reducao`.
int EmuladoInterfaceEpson::EPSON_RelatorioFiscal_RZ(const QByteArray&, const QByteArray&, int,
                                                    QByteArray& reducao) {
    mensagem_.clear();
    const int r = responde(ecf_.reducaoZ());
    if (r == 0)
        preenche(reducao, QByteArray::number(ecf_.crz()).rightJustified(4, '0') + numeroCupom(ecf_.coo()));
    return r;
}

int EmuladoInterfaceEpson::EPSON_RelatorioFiscal_LeituraX() {
    return responde(ecf_.leituraX());
}

int EmuladoInterfaceEpson::EPSON_Obter_Estado_Impressora(QByteArray& estado) {
    // Returns without responde, so the codes of the last command survive and a later query can
    // still report them.
    if (!ecf_.consulta().ok()) return kSemResposta;
    // The paper bit comes from the last command's result, the coupon bit from the document open
    // now. After a payment refused for a missing form, with the coupon still open, the text is
    // "00000908000000010908".
    const int impressora = ultimoResultado_ == 0x0304 ? 0x0001 : 0;
    const int fiscal = ecf_.documento() == Documento::Cupom ? 0x0001 : 0;
    preenche(estado,
             "0000" + hexa(ultimoRetorno_) + hexa(impressora) + hexa(fiscal) + hexa(ultimoResultado_));
    return 0;
}

int EmuladoInterfaceEpson::EPSON_Vinculado_Abrir(const QByteArray& meioPagamento, const QByteArray& valor,
                                                 int casasDecimais, const QByteArray& coo) {
    const auto v = comCasas(valor, casasDecimais);
    bool numero = false;
    const int indice = meioPagamento.trimmed().toInt(&numero);
    if (!v || !numero || indice < 1) return parametroInvalido();
    if (indice > ecf_.formas().size()) return responde(resultadoDe(Erro::FormaNaoProgramada));
    return responde(ecf_.abreVinculado(ecf_.formas()[indice - 1], *v, texto(coo)));
}

int EmuladoInterfaceEpson::EPSON_Vinculado_Linha(const QByteArray& linha) {
    // imprimeLinha also prints on a management report, so the kind of document is checked here
    // first.
    if (ecf_.documento() != Documento::Vinculado) return responde(resultadoDe(Erro::EstadoInvalido));
    return responde(ecf_.imprimeLinha(texto(linha)));
}

int EmuladoInterfaceEpson::EPSON_Vinculado_Fechar() {
    // fechaRelatorio would close a management report too; this call may end only a linked receipt.
    if (ecf_.documento() != Documento::Vinculado) return responde(resultadoDe(Erro::EstadoInvalido));
    return responde(ecf_.fechaRelatorio());
}

} // namespace ecf
