/*
 * Carries out the DAR_ calls on the emulated printer and keeps, for each, an error value and a
 * reply to be fetched afterwards. Calls check and convert their arguments, run the printer
 * operation and end in responde, which sets erro_ and resposta_ and gives 1 or -1. DAR_Erro and
 * DAR_Resposta only read that state, so they must be called before the next command replaces it.
 * Arguments refused here go through responde as well, and so leave a reply like the printer's own
 * refusals.
 */
#include "EmuladoFs345_32.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"
#include "Emulador.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ecf {

using namespace emulado;
using rtl::Currency;

namespace {

Resultado invalido() {
    return resultadoDe(Erro::ParametroInvalido);
}

// State digit that ends the ordinary reply: '0' with nothing open, '1' while a coupon or receipt
// is taking items, '2' once it is past that phase, '3' for linked receipts and managerial reports.
char estado(const ImpressoraEmulada& ecf) {
    switch (ecf.documento()) {
    case Documento::Nenhum:
        return '0';
    case Documento::Cupom:
    case Documento::Recebimento:
        return ecf.fase() == Fase::Registrando ? '1' : '2';
    case Documento::Vinculado:
    case Documento::Gerencial:
        return '3';
    }
    return '0';
}

// Slot letter of the tax code "TA".."TP" as the printer's slot number "01".."16"; other codes as sent.
QString aliquotaDoTexto(const QByteArray& bytes) {
    const QString a = texto(bytes).trimmed().toUpper();
    // Case and outer blanks are already levelled: "tc" becomes "TC", and 'C' - 'A' + 1 = 3 gives
    // "03". "TQ" lies past the last slot and goes on unchanged.
    if (a.size() == 2 && a[0] == QLatin1Char('T') && a[1] >= QLatin1Char('A') && a[1] <= QLatin1Char('P'))
        return zeros(a[1].unicode() - 'A' + 1, 2);
    return a;
}

// The payment form of a letter: "A" the printer's first form, "B" its second...
bool formaDaLetra(const ImpressoraEmulada& ecf, const QByteArray& letra, QString* forma) {
    const QByteArray l = letra.trimmed().toUpper();
    // Twenty letters are taken, whatever number of forms the printer has. With 5 forms, "C" gives
    // the third, while "H" reads past the list and gives the name "Forma H".
    if (l.size() != 1 || l[0] < 'A' || l[0] > 'T') return false;
    *forma = ecf.formas().value(l[0] - 'A', QStringLiteral("Forma ") + QChar::fromLatin1(l[0]));
    return true;
}

} // namespace

int EmuladoFs345_32::responde(const Resultado& r, const QByteArray& corpo) {
    // Set before the early return below, so DAR_Erro also reports a printer that did not answer,
    // when there is no reply to fetch.
    erro_ = r.ok() ? 0 : BitErro + r.codigo;
    if (r.semResposta()) {
        resposta_.clear();
        return -1;
    }
    // A body counts only on success. Otherwise the reply is built from the mark ":0" or ":1", the
    // COO and the state digit, both read after the command and so showing its effect.
    if (r.ok() && !corpo.isEmpty())
        resposta_ = corpo;
    else
        resposta_ = QByteArray(r.ok() ? ":0" : ":1") + numeroCupom(ecf_.cooDocumento()) + estado(ecf_);
    return r.ok() ? 1 : -1;
}

int EmuladoFs345_32::DAR_Resposta(QByteArray& resposta, int tamanho) {
    if (resposta_.isEmpty()) return -1;
    QByteArray parte = resposta_.left(qMax(0, tamanho));
    // A buffer with a size limits the copy, while an empty one is grown to fit. A reply of 40
    // bytes into a buffer of 10 copies 10 and returns 10; one of 12 into 100 overwrites the first
    // 12 and leaves the other 88 as they were.
    if (!resposta.isEmpty()) parte.truncate(resposta.size());
    if (resposta.size() < parte.size()) resposta.resize(parte.size());
    resposta.replace(0, parte.size(), parte);
    return int(parte.size());
}

int EmuladoFs345_32::DAR_Erro() {
    return erro_;
}

// "COM1:9600,n,8,1": the port and its settings.
int EmuladoFs345_32::DAR_AbreSerial(const QByteArray& configuracao) {
    // Only the form is checked; the port number and speed are not passed on to abrePorta.
    static const QRegularExpression forma(QStringLiteral("^COM\\d+:\\d+,[noe],[78],[12]$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!forma.match(texto(configuracao).trimmed()).hasMatch()) return responde(invalido());
    return responde(ecf_.abrePorta());
}

int EmuladoFs345_32::DAR_AbreCupomFiscal(const QByteArray&) {
    return responde(ecf_.abreCupom());
}

// The separator is the library's own line layout of the description; the roll shows it on one line.
int EmuladoFs345_32::DAR_Desc2Lin13Dig(const QByteArray& aliquota, const QByteArray& codigo,
                                       const QByteArray& tipoDesconto, const QByteArray& desconto,
                                       const QByteArray& precoUnitario, const QByteArray& quantidade,
                                       const QByteArray& /*separador*/, const QByteArray& descricao,
                                       const QByteArray&) {
    ImpressoraEmulada::Item item;
    const QByteArray tipo = tipoDesconto.trimmed();
    const auto preco = deDigitos(texto(precoUnitario), 2);
    const bool percentual = tipo == "1";
    // The discount is read with two decimals whether it is an amount (type "0") or a percentage
    // (type "1"), and it must be readable for either type.
    const auto valorDesconto = deDigitos(texto(desconto), 2);
    if ((tipo != "0" && !percentual) || !preco || !valorDesconto || !quantia(quantidade, &item.quantidade))
        return responde(invalido());
    item.codigo = texto(codigo);
    item.descricao = texto(descricao);
    item.aliquota = aliquotaDoTexto(aliquota);
    item.preco = *preco;
    item.desconto = *valorDesconto;
    item.descontoPercentual = percentual;
    return responde(ecf_.vendeItem(item));
}

int EmuladoFs345_32::DAR_CancelaItem(const QByteArray& numeroItem, const QByteArray&) {
    return responde(cancelaItem(ecf_, numeroItem));
}

int EmuladoFs345_32::DAR_CancelaDoc(const QByteArray&) {
    return responde(ecf_.cancelaCupom());
}

// Totals a coupon or receipt that is still taking items by an adjustment with no amount. Past that
// phase it only queries the printer, so asking for the subtotal again makes no second adjustment.
Resultado EmuladoFs345_32::totaliza() {
    const bool cupom = ecf_.documento() == Documento::Cupom || ecf_.documento() == Documento::Recebimento;
    if (cupom && ecf_.fase() == Fase::Registrando) return ecf_.acrescimoDesconto(false, false, {});
    if (!cupom) {
        const Resultado r = ecf_.consulta();
        // A printer that fails the query is reported as such; the state error is given only when
        // it answers.
        return r.ok() ? resultadoDe(Erro::EstadoInvalido) : r;
    }
    return ecf_.consulta();
}

int EmuladoFs345_32::DAR_Subtotal(const QByteArray&) {
    return responde(totaliza());
}

int EmuladoFs345_32::DAR_Totaliza(const QByteArray& tipo, const QByteArray& valor, const QByteArray&) {
    const QByteArray t = tipo.trimmed();
    const auto v = deDigitos(texto(valor), 2);
    if (!v || (t != "0" && t != "1" && t != "2" && t != "5" && t != "6")) return responde(invalido());
    // Type "0" or a zero amount is a plain total, but the amount must be readable even then.
    if (t == "0" || v->isZero()) return responde(totaliza());
    // The type splits into two flags: "5" and "6" set the first, "2" and "6" the second. So "1"
    // passes neither, as totaliza does, and "6" passes both.
    return responde(ecf_.acrescimoDesconto(t == "5" || t == "6", t == "2" || t == "6", *v));
}

// The text is the library's own line under the payment; the roll shows the form and the amount.
int EmuladoFs345_32::DAR_DescFormPag(const QByteArray& forma, const QByteArray& valor, const QByteArray&,
                                     const QByteArray&) {
    QString nome;
    const auto v = deDigitos(texto(valor), 2);
    if (!v || !formaDaLetra(ecf_, forma, &nome)) return responde(invalido());
    return responde(ecf_.efetuaPagamento(nome, *v));
}

int EmuladoFs345_32::DAR_FechaCupom(const QByteArray& mensagem, const QByteArray&) {
    // One call ends every kind of document; the message is used only outside linked receipts and
    // managerial reports.
    switch (ecf_.documento()) {
    case Documento::Vinculado:
    case Documento::Gerencial:
        return responde(ecf_.fechaRelatorio());
    default:
        return responde(ecf_.terminaFechamento(texto(mensagem)));
    }
}

int EmuladoFs345_32::DAR_LeAliquotas(const QByteArray&) {
    const Resultado r = ecf_.consulta();
    QByteArray tabela(":0");
    char letra = 'A';
    for (const Aliquota& a : ecf_.aliquotas()) {
        tabela += letra++;
        // Rates are held in ten-thousandths, so 18.00 is 180000 and, divided by 100, gives "1800";
        // 7.00 gives "0700". With a third, empty slot the reply starts ":0A1800B0700C////".
        tabela += a.vazia() ? QByteArray("////")
                            : QByteArray::number(a.taxa.tenThousandths() / 100).rightJustified(4, '0');
    }
    return responde(r, tabela);
}

int EmuladoFs345_32::DAR_LinhaX(const QByteArray& linha, const QByteArray&) {
    const Documento d = ecf_.documento();
    // The first line opens a managerial report by itself and later lines go on in it, until
    // DAR_FechaCupom ends it. If the report cannot be opened, the line is not printed.
    if (d != Documento::Vinculado && d != Documento::Gerencial) {
        if (Resultado r = ecf_.abreGerencial({}); !r.ok()) return responde(r);
    }
    return responde(ecf_.imprimeLinha(texto(linha)));
}

int EmuladoFs345_32::DAR_AbreGaveta() {
    return responde(ecf_.acionaGaveta());
}

// The date and time as ddmmyyhhnnss, which the printer checks for form only: its own clock dates the Z.
int EmuladoFs345_32::DAR_ReducaoZ(const QByteArray& dataHora, const QByteArray&) {
    const QString t = texto(dataHora).trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{12}$"));
    const QDateTime quando = QDateTime::fromString(t, QStringLiteral("ddMMyyHHmmss"));
    // The pattern demands exactly 12 digits and the conversion a date that exists: "310424101500"
    // has the right form but is refused, since April has no day 31.
    if (!digitos.match(t).hasMatch() || !quando.isValid()) return responde(invalido());
    return responde(ecf_.reducaoZ());
}

int EmuladoFs345_32::DAR_LeituraX(const QByteArray&) {
    return responde(ecf_.leituraX());
}

} // namespace ecf
