#include "EmuladoDll32phi.h"

#include "EmuladoCampos.h"
#include "Emulador.h"

#include "platform/rtl/Format.h"
#include "platform/win/CodePage.h"

#include <QDate>
#include <QDateTime>

#include <cstdlib>

#include <utility>

#include <optional>

namespace ecf {

using emulado::deDecimal;
using emulado::deDigitos;
using emulado::digitos;
using emulado::zeros;
using rtl::Currency;

namespace {

constexpr int kSemLinha = 4;
constexpr int kTempo = 2;
constexpr int kPapel = 81;
constexpr int kNaoComecou = 69;
constexpr int kValorInvalido = 70;
constexpr int kCupomAberto = 90;
constexpr int kDadosInvalidos = 105;
constexpr int kTabela = 106;
constexpr int kComandoInvalido = 107;
constexpr int kReducaoPendente = 108;
constexpr int kIrrecuperavel = 109;
constexpr int kAliquota = 112;
constexpr int kFechamentoFeito = 115;

QString de(const QByteArray& b) {
    return win::fromWestern(b.left(b.indexOf('\0') < 0 ? b.size() : b.indexOf('\0')));
}

// "1.234,50" as the Brazilian format writes it.
std::optional<Currency> quantia(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    return deDecimal(t);
}

QString taxa(const Aliquota& a) {
    return rtl::FormatFloat(QStringLiteral("00.00"), a.taxa.toDouble());
}

// The amount and the payment of a non-fiscal coupon (a report under way) are lines of its text.
QString linhaNaoFiscal(const QString& descricao, Currency valor) {
    return descricao.trimmed() + QLatin1Char(' ') +
           rtl::FormatFloat(QStringLiteral("#,##0.00"), valor.toDouble());
}

} // namespace

EmuladoDll32phi::EmuladoDll32phi(ImpressoraEmulada& ecf, bool trinta) : ecf_(ecf), trinta_(trinta) {}

int EmuladoDll32phi::codigo(const Resultado& r, bool abrindo) {
    switch (r.erro) {
    case Erro::Nenhum:
        return 0;
    case Erro::ForaDeLinha:
    case Erro::PortaNaoAbre:
        return kSemLinha;
    case Erro::TempoEsgotado:
        return kTempo;
    case Erro::SemPapel:
        return kPapel;
    case Erro::Recusado:
        return r.codigo;
    case Erro::EstadoInvalido:
        return abrindo ? kCupomAberto : kNaoComecou;
    case Erro::ParametroInvalido:
    case Erro::FormaNaoProgramada:
        return kDadosInvalidos;
    case Erro::AliquotaNaoProgramada:
        return kAliquota;
    case Erro::TabelaCheia:
        return kTabela;
    case Erro::ReducaoZPendente:
        return kReducaoPendente;
    case Erro::DiaEncerrado:
        return kFechamentoFeito;
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
        return kIrrecuperavel;
    }
    return kComandoInvalido;
}

QByteArray EmuladoDll32phi::texto(const Resultado& r, const QString& dados) {
    if (r.ok()) return win::toWestern(dados);
    return "Erro:" + zeros(codigo(r), 2).toLatin1();
}

// The library numbers the rate slots from 0; the printer's slot 1 is the library's 0.
QString EmuladoDll32phi::aliquota(int taxa, bool trinta) {
    const int f = trinta ? 16 : 12, i = trinta ? 17 : 13, n = trinta ? 18 : 14;
    if (taxa == f) return QStringLiteral("FF");
    if (taxa == i) return QStringLiteral("II");
    if (taxa == n) return QStringLiteral("NN");
    if (taxa == 15 && !trinta) return QStringLiteral("SR");
    return zeros(taxa + 1, 2);
}

int EmuladoDll32phi::ecfImpCab(int) {
    mensagem_.clear();
    if (cabecalho_ || ecf_.documento() != Documento::Nenhum) {
        const Resultado r = ecf_.consulta();
        return r.ok() ? kCupomAberto : codigo(r);
    }
    // The header is printed now: without paper, or refused, no document begins on it.
    if (const Resultado r = ecf_.comando(); !r.ok()) return codigo(r);
    cabecalho_ = true;
    return 0;
}

bool EmuladoDll32phi::tomaCabecalho() {
    return std::exchange(cabecalho_, false);
}

int EmuladoDll32phi::abreCabecalho() {
    if (!cabecalho_) return 0;
    const Resultado r = ecf_.abreCupom();
    // A header the printer could not open on stays printed: the next command tries again.
    if (r.ok() || !r.semResposta()) cabecalho_ = false;
    return codigo(r, true);
}

// code 13, " " and the description, the quantity, " x " and the unit price; the item's total in cents.
int EmuladoDll32phi::ecfVendaItem(const QByteArray& descricao, const QByteArray& valor, int taxa) {
    if (const int r = abreCabecalho(); r != 0) return r;
    if (ecf_.documento() == Documento::Gerencial) {
        const auto v = deDigitos(de(valor), 2);
        return v ? codigo(ecf_.imprimeLinha(linhaNaoFiscal(de(descricao), *v))) : kDadosInvalidos;
    }
    const QString d = de(descricao);
    const qsizetype x = d.lastIndexOf(QLatin1String(" x "));
    if (d.size() < 14 || x < 13) return kDadosInvalidos;
    qsizetype q = x;
    while (q > 13 &&
           (d.at(q - 1).isDigit() || d.at(q - 1) == QLatin1Char(',') || d.at(q - 1) == QLatin1Char('.')))
        --q;
    const auto qtd = quantia(d.mid(q, x - q));
    const auto preco = quantia(d.mid(x + 3));
    const auto total = deDigitos(de(valor), 2);
    if (!qtd || !preco || !total) return kDadosInvalidos;
    // The total it is sent is the printer's check on the quantity read off the text.
    if (!TotalDoItemConfere(*qtd, *preco, *total)) return kValorInvalido;
    const ImpressoraEmulada::Item item{
        d.left(13), d.mid(13, q - 13), aliquota(taxa, trinta_), *qtd, *preco, {}, false};
    return codigo(ecf_.vendeItem(item, &ultimoItem_));
}

int EmuladoDll32phi::ecfVenda_Item(const QByteArray& codigo_, const QByteArray& descricao,
                                   const QByteArray& quantidadeInteira, const QByteArray& quantidadeDecimais,
                                   const QByteArray& valorUnitario, int taxa) {
    if (const int r = abreCabecalho(); r != 0) return r;
    const auto qtd = deDigitos(de(quantidadeInteira) + de(quantidadeDecimais), 3);
    const auto preco = deDigitos(de(valorUnitario), 2);
    if (!qtd || !preco || de(quantidadeDecimais).size() != 3) return kDadosInvalidos;
    // Only the Schalter 30 sends this command: its fixed tax codes whatever the printer was built as.
    const QString chave = aliquota(taxa, true);
    const ImpressoraEmulada::Item item{de(codigo_), de(descricao), chave, *qtd, *preco, {}, false};
    return codigo(ecf_.vendeItem(item, &ultimoItem_));
}

int EmuladoDll32phi::ecfDescItem(int modo, const QByteArray&, const QByteArray& valor) {
    const auto v = deDigitos(de(valor), 2);
    if (modo != 0 || !v) return kDadosInvalidos;
    return codigo(ecf_.descontoItem(ultimoItem_, *v));
}

int EmuladoDll32phi::ecfCancItemDef(const QByteArray& numeroItem, const QByteArray&) {
    const auto n = deDigitos(de(numeroItem), 0);
    if (!n) return kDadosInvalidos;
    return codigo(ecf_.cancelaItem(int(n->tenThousandths() / Currency::Scale)));
}

int EmuladoDll32phi::ecfCancDoc(const QByteArray&) {
    if (const int r = abreCabecalho(); r != 0) return r;
    mensagem_.clear();
    return codigo(ecf_.cancelaCupom());
}

int EmuladoDll32phi::ecfSubTotal() {
    if (const int r = abreCabecalho(); r != 0) return r;
    const Resultado r = ecf_.consulta();
    if (!r.ok()) return codigo(r);
    return ecf_.documento() == Documento::Cupom ? 0 : kNaoComecou;
}

int EmuladoDll32phi::ecfCancAcresDescSubTotal(int acrescimo, int cancelamento, const QByteArray&,
                                              const QByteArray& valor) {
    const auto v = deDigitos(de(valor), 2);
    if (!v) return kDadosInvalidos;
    if (cancelamento != 0) return kComandoInvalido; // the stand-in does not take a surcharge back
    return codigo(ecf_.acrescimoDesconto(acrescimo == 1, false, *v));
}

int EmuladoDll32phi::pagamento(const QString& forma, const QByteArray& valor) {
    if (const int r = abreCabecalho(); r != 0) return r;
    if (ecf_.documento() == Documento::Gerencial) {
        const auto v = deDigitos(de(valor), 2);
        return v ? codigo(ecf_.imprimeLinha(linhaNaoFiscal(forma, *v))) : kDadosInvalidos;
    }
    const auto v = deDigitos(de(valor), 2);
    if (!v) return kDadosInvalidos;
    return codigo(ecf_.efetuaPagamento(forma, *v));
}

int EmuladoDll32phi::ecfPagCancPag(int modo, const QByteArray& texto_, const QByteArray& valor, int, int) {
    if (modo != 0) return kComandoInvalido;
    return pagamento(de(texto_).trimmed(), valor);
}

int EmuladoDll32phi::ecfPagamento(int modo, const QByteArray& forma, const QByteArray& valor, int) {
    if (modo != 0) return kComandoInvalido;
    // The Schalter 30 names the form by its index in the printer, "02" the second. An index the printer has
    // no form for is programmed as "Forma NN" (at the end of the list) and keeps that name, so a later form
    // at its position is not taken for it.
    const QString f = de(forma).trimmed();
    if (const auto n = deDigitos(f, 0)) {
        const int indice = int(n->tenThousandths() / Currency::Scale);
        const QString propria = QStringLiteral("Forma ") + zeros(indice, 2);
        const QString naPosicao = ecf_.formas().value(indice - 1);
        const bool daPosicao = !naPosicao.isEmpty() && !naPosicao.startsWith(QLatin1String("Forma ")) &&
                               !ecf_.formas().contains(propria, Qt::CaseInsensitive);
        return pagamento(daPosicao ? naPosicao : propria, valor);
    }
    return pagamento(f, valor);
}

int EmuladoDll32phi::ecfPrazoCancPrazo(int modo, const QByteArray&, const QByteArray& valor, int, int) {
    if (modo != 0) return kComandoInvalido;
    return pagamento(QStringLiteral("A PRAZO"), valor);
}

int EmuladoDll32phi::ecfImpLinha(const QByteArray& linha) {
    if (const int r = abreCabecalho(); r != 0) return r;
    const Documento d = ecf_.documento();
    if (d == Documento::Gerencial || d == Documento::Vinculado) return codigo(ecf_.imprimeLinha(de(linha)));
    if (d != Documento::Cupom && d != Documento::Recebimento) return kNaoComecou;
    const Resultado r = ecf_.consulta();
    if (r.ok()) mensagem_ << de(linha);
    return codigo(r);
}

int EmuladoDll32phi::ecfFimTrans(const QByteArray&) {
    if (const int r = abreCabecalho(); r != 0) return r;
    const Documento d = ecf_.documento();
    if (d == Documento::Gerencial || d == Documento::Vinculado) return codigo(ecf_.fechaRelatorio());
    const int r = codigo(ecf_.terminaFechamento(mensagem_.join(QLatin1Char('\n'))));
    if (r == 0) mensagem_.clear();
    return r;
}

int EmuladoDll32phi::ecfLineFeed(int, int linhas) {
    if (linhas < 0) return kDadosInvalidos;
    return codigo(ecf_.consulta());
}

int EmuladoDll32phi::ecfAbreGaveta() {
    return codigo(ecf_.acionaGaveta());
}

int EmuladoDll32phi::ecfInicCupomNFiscal(int) {
    cabecalho_ = false; // a header begins no coupon under a report
    return codigo(ecf_.abreGerencial({}), true);
}

int EmuladoDll32phi::ecfLXGerencial(const QByteArray&) {
    cabecalho_ = false; // a header begins no coupon under a report
    return codigo(ecf_.leituraX());
}

// indice: the slot as the library numbers it, from 0.
int EmuladoDll32phi::ecfCargaTabAliq(int indice, const QByteArray& aliquota_) {
    const auto t = deDigitos(de(aliquota_), 2);
    if (!t || indice < 0 || indice > 15) return kDadosInvalidos;
    if (!ecf_.aliquotas().value(indice).vazia()) return kTabela; // a slot is programmed once
    return codigo(ecf_.programaAliquotaEm(indice + 1, *t, false));
}

// The printer's clock is the program's: only the hour of daylight saving may be moved, an hour forward to
// enter it and back to leave it (as the status last read it, within two minutes); any other setting is
// refused.
int EmuladoDll32phi::ecfAcertaData(int dia, int mes, int ano, int hora, int minuto, int segundo) {
    const QDateTime pedido(QDate(2000 + ano, mes, dia), QTime(hora, minuto, segundo));
    if (!pedido.isValid()) return kDadosInvalidos;
    const qint64 diferenca = ImpressoraEmulada::agora().secsTo(pedido);
    if (std::abs(diferenca - 3600) <= 120) return codigo(ecf_.horarioVerao(true));
    if (std::abs(diferenca + 3600) <= 120) return codigo(ecf_.horarioVerao(false));
    return kComandoInvalido;
}

int EmuladoDll32phi::ecfReducaoZ(const QByteArray&) {
    cabecalho_ = false; // a header begins no coupon under a report
    mensagem_.clear();
    return codigo(ecf_.reducaoZ());
}

int EmuladoDll32phi::ecfLeituraX(const QByteArray&) {
    cabecalho_ = false; // a header begins no coupon under a report
    return codigo(ecf_.leituraX());
}

// tipo 1: dates ddmmyy; 2: reductions.
int EmuladoDll32phi::ecfLeitMemFisc(int tipo, const QByteArray& inicio, const QByteArray& fim,
                                    int inicioNumero, int fimNumero, const QByteArray&) {
    if (tipo == 2) return codigo(ecf_.leituraMemoriaFiscal(inicioNumero, fimNumero));
    if (tipo != 1) return kDadosInvalidos;
    const auto data = [](const QString& t) {
        return t.size() == 6 ? QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt())
                             : QDate();
    };
    return codigo(ecf_.leituraMemoriaFiscal(data(de(inicio)), data(de(fim))));
}

QByteArray EmuladoDll32phi::ecfStatusCupom() {
    const QDateTime agora = ImpressoraEmulada::agora();
    // A printed header has taken the number of the document it begins.
    const int coo = cabecalho_ ? ecf_.coo() + 1 : ecf_.cooDocumento();
    return texto(ecf_.consulta(), QStringLiteral("STC00") + zeros(coo, 6) +
                                      rtl::FormatDateTime(QStringLiteral("hhnnss"), agora) +
                                      rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), agora) +
                                      QString(21, QLatin1Char(' ')) + digitos(ecf_.grandeTotal(), 2, 21));
}

QByteArray EmuladoDll32phi::ecfStatusImp() {
    return texto(ecf_.consulta(), QStringLiteral("ST000"));
}

// indice: the slot as the library numbers it, from 0.
QByteArray EmuladoDll32phi::ecfStatusAliquotas(int indice) {
    const Aliquota a = ecf_.aliquotas().value(indice);
    const Resultado r = ecf_.consulta();
    if (r.ok() && a.vazia()) return "Erro:" + QByteArray::number(kAliquota);
    return texto(r, QStringLiteral("AL") + taxa(a));
}

QByteArray EmuladoDll32phi::ecfLeituraXSerial() {
    const TotaisDia& t = ecf_.totaisDia();
    QString r = QStringLiteral("LXS").leftJustified(22, QLatin1Char(' ')) + zeros(ecf_.coo(), 6);
    r = r.leftJustified(118, QLatin1Char(' '));
    for (const char* chave : {"F1", "I1", "N1"})
        r += digitos(t.porAliquota.value(QString::fromLatin1(chave)), 2, 18);
    r = r.leftJustified(172, QLatin1Char(' '));
    for (int k = 0; k < 10; ++k) {
        const Aliquota& a = ecf_.aliquotas().value(k);
        const Currency v = a.vazia() ? Currency() : t.porAliquota.value(a.tipo + zeros(k + 1, 2));
        r += ((a.vazia() ? QStringLiteral("00,00") : taxa(a)) + digitos(v, 2, 18))
                 .leftJustified(41, QLatin1Char(' '));
    }
    return texto(ecf_.consulta(), r);
}

} // namespace ecf
