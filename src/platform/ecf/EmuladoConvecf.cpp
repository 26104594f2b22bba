/*
 * Answers the Convecf calls from the emulated printer, with the return codes of retornoFI. Sales,
 * cash movements and the one-call closing go through the shared decoders of EmuladoComum, while
 * the step-by-step closing reads its amounts as plain digits in hundredths. The reading calls
 * build their whole reply from the printer's tables and day totals, then pass it to one writer
 * that queries the printer before it touches the caller's buffer.
 */
#include "EmuladoConvecf.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"

#include "platform/win/CodePage.h"

#include <algorithm>

namespace ecf {

using namespace emulado;
using rtl::Currency;

namespace {

// Rounding comes before the division, which would otherwise just drop what lies below a cent.
// 1234.50 in 14 places gives "00000000123450"; a larger number widens the field instead of being
// cut.
QByteArray centavos(Currency v, int largura) {
    return zeros(v.roundToCents().tenThousandths() / 100, largura).toLatin1();
}

} // namespace

// The code returned is that of the query, and a failed query leaves the buffer as it was.
int EmuladoConvecf::bloco(QByteArray& dados, const QByteArray& conteudo) {
    const Resultado r = ecf_.consulta();
    // The component hands one buffer to every block read: the reply goes over its start, ended by a zero,
    // and the buffer keeps its size, or a longer block read after a shorter one would come back cut.
    if (!r.ok()) return retornoFI(r);
    if (dados.isEmpty()) {
        dados = conteudo;
    } else {
        // The smaller size bounds the copy: "000123" into five bytes leaves "00012", with no
        // closing zero. In ten bytes the zero goes to index 6 and the last three keep what they
        // held.
        const qsizetype n = qMin(dados.size(), conteudo.size());
        std::copy_n(conteudo.constData(), n, dados.data());
        if (n < dados.size()) dados[n] = '\0';
    }
    return retornoFI(r);
}

int EmuladoConvecf::ECF_AbrePortaSerial() {
    return retornoFI(ecf_.abrePorta());
}

int EmuladoConvecf::ECF_FechaPortaSerial() {
    return retornoFI(ecf_.fechaPorta());
}

int EmuladoConvecf::ECF_AbreCupom(int) {
    return retornoFI(ecf_.abreCupom());
}

int EmuladoConvecf::ECF_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                                  const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                                  const QByteArray& quantidade, int casasDecimais,
                                  const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                                  const QByteArray& desconto) {
    // "D" is this library's letter for an amount discount.
    const QByteArray tipo = tipoDesconto.trimmed().toUpper() == "D" ? QByteArray("$") : tipoDesconto;
    return retornoFI(vendeItem(ecf_, codigo, descricao, aliquota, tipoQuantidade, quantidade, casasDecimais,
                               valorUnitario, tipo, desconto));
}

int EmuladoConvecf::ECF_CancelaItemGenerico(const QByteArray& numeroItem) {
    return retornoFI(cancelaItem(ecf_, numeroItem));
}

int EmuladoConvecf::ECF_CancelaCupom() {
    return retornoFI(ecf_.cancelaCupom());
}

int EmuladoConvecf::ECF_IniciaFechamentoCupom(const QByteArray& acrescimoDesconto,
                                              const QByteArray& tipoAcrescimoDesconto,
                                              const QByteArray& valor) {
    const QByteArray ad = acrescimoDesconto.trimmed().toUpper();
    // The value is a run of digits in hundredths: "1250" is 12.50, while "12,50" is refused.
    // ECF_Sangria and ECF_Suprimento read their amounts through quantia and do take the comma.
    const auto v = deDigitos(texto(valor), 2);
    // Only amounts pass here, so the percentage flag below is fixed at false.
    if ((ad != "A" && ad != "D") || tipoAcrescimoDesconto.trimmed() != "$" || !v)
        return retornoFI(resultadoDe(Erro::ParametroInvalido));
    return retornoFI(ecf_.acrescimoDesconto(ad == "A", false, *v));
}

int EmuladoConvecf::ECF_EfetuaFormaPagamentoDescricaoForma(const QByteArray& formaPagamento,
                                                           const QByteArray& valor, int) {
    // An empty value is a bad parameter here, not zero as it is where quantia does the reading.
    // The last argument has no effect.
    const auto v = deDigitos(texto(valor), 2);
    if (!v) return retornoFI(resultadoDe(Erro::ParametroInvalido));
    return retornoFI(ecf_.efetuaPagamento(texto(formaPagamento), *v));
}

int EmuladoConvecf::ECF_TerminaFechamentoCupom(const QByteArray& mensagem) {
    return retornoFI(ecf_.terminaFechamento(texto(mensagem)));
}

int EmuladoConvecf::ECF_FechaCupom(const QByteArray& formaPagamento, const QByteArray& acrescimoDesconto,
                                   const QByteArray& tipoAcrescimoDesconto,
                                   const QByteArray& valorAcrescimoDesconto, const QByteArray& valorPago,
                                   const QByteArray& mensagem) {
    return retornoFI(fechaCupom(ecf_, formaPagamento, acrescimoDesconto, tipoAcrescimoDesconto,
                                valorAcrescimoDesconto, valorPago, mensagem));
}

int EmuladoConvecf::ECF_RetornaCOO(QByteArray& numeroCupom) {
    // The parameter hides the function of the same name, hence the full qualification.
    return bloco(numeroCupom, emulado::numeroCupom(ecf_.cooDocumento()));
}

int EmuladoConvecf::ECF_AcionaGaveta() {
    return retornoFI(ecf_.acionaGaveta());
}

int EmuladoConvecf::ECF_Sangria(const QByteArray& valor) {
    return retornoFI(sangria(ecf_, valor));
}

int EmuladoConvecf::ECF_Suprimento(const QByteArray& valor, const QByteArray& formaPagamento) {
    return retornoFI(suprimento(ecf_, valor, formaPagamento));
}

// Date and time would set the printer's clock; this printer runs on the program's clock.
int EmuladoConvecf::ECF_ReducaoZ(const QByteArray&, const QByteArray&) {
    return retornoFI(ecf_.reducaoZ());
}

int EmuladoConvecf::ECF_LeituraX() {
    return retornoFI(ecf_.leituraX());
}

int EmuladoConvecf::ECF_RetornoAliquotas(QByteArray& dados) {
    return bloco(dados, tabelaAliquotas(ecf_.aliquotas()));
}

int EmuladoConvecf::ECF_LerAliquotasComIndice(QByteArray& dados) {
    QByteArray b;
    // Seven characters a slot with nothing between them: slot 1 at 18.00 gives "011800T". Any type
    // other than S is written as T, and empty slots keep their place with a zero rate.
    for (int k = 0; k < ecf_.aliquotas().size(); ++k) {
        const Aliquota& a = ecf_.aliquotas()[k];
        b += zeros(k + 1, 2).toLatin1() + centavos(a.vazia() ? Currency() : a.taxa, 4) +
             (a.tipo == QLatin1Char('S') ? 'S' : 'T');
    }
    return bloco(dados, b);
}

int EmuladoConvecf::ECF_VerificaDescricaoFormasPagamento(QByteArray& dados) {
    // Names are cut or padded to 16 and joined by a comma, so entry k, counted from zero, starts
    // at 17 * k.
    QByteArrayList nomes;
    for (const QString& f : ecf_.formas())
        nomes << win::toWestern(f.left(16)).leftJustified(16, ' ');
    return bloco(dados, nomes.join(','));
}

int EmuladoConvecf::ECF_VerificaFormasPagamento(QByteArray& dados) {
    // Each form takes 32 characters: 16 of name, a comma, 14 of amount and a comma, which stays
    // after the last one too. The total is looked up by the full name, not the cut one, and a form
    // without an entry shows zero.
    QByteArray b;
    for (const QString& f : ecf_.formas())
        b += win::toWestern(f.left(16)).leftJustified(16, ' ') + ',' +
             centavos(ecf_.totaisDia().porForma.value(f), 14) + ',';
    return bloco(dados, b);
}

int EmuladoConvecf::ECF_VerificaTotalizadoresNaoFiscaisEx(QByteArray& dados) {
    // Three 14-digit fields and two commas make 44 characters, in the fixed order of withdrawals,
    // supplies and non-fiscal receipts.
    const TotaisDia& t = ecf_.totaisDia();
    return bloco(dados, centavos(t.sangria, 14) + ',' + centavos(t.suprimento, 14) + ',' +
                            centavos(t.naoFiscal, 14));
}

int EmuladoConvecf::ECF_VerificaRecebimentoNaoFiscalMFD(QByteArray& dados) {
    return ECF_VerificaTotalizadoresNaoFiscaisEx(dados);
}

int EmuladoConvecf::ECF_VerificaRelatorioGerencialProgMFD(QByteArray& dados) {
    return bloco(dados, "01RELATORIO GERAL");
}

int EmuladoConvecf::ECF_TotaisVenda(QByteArray& dados) {
    const TotaisDia& t = ecf_.totaisDia();
    // The reader tells the six amounts apart by position alone, so the order of the list below is
    // part of the reply: 18 digits each, 113 characters with the commas.
    QByteArrayList campos;
    for (const Currency& v :
         {t.vendaBruta, t.cancelamentos, t.descontos, t.acrescimos, t.vendaLiquida(), ecf_.grandeTotal()})
        campos << centavos(v, 18);
    return bloco(dados, campos.join(','));
}

} // namespace ecf
