/*
 * Stands between the driver libraries' byte arguments and the emulated printer. A call's amounts
 * and letters are decoded first, and one that cannot be read ends the call as ParametroInvalido
 * before the printer is touched. What is left goes to ImpressoraEmulada, which keeps the document
 * and its phase, and its Resultado comes back to be turned into a family's return code or status
 * bytes. The amount reader tries a quick pass over the bytes and falls back on a regular
 * expression.
 */
#include "EmuladoComum.h"

#include "platform/win/CodePage.h"

#include <QByteArrayView>
#include <QRegularExpression>

#include <cstring>

namespace ecf::emulado {

using rtl::Currency;

namespace {

Resultado invalido() {
    return resultadoDe(Erro::ParametroInvalido);
}

// "A"/"a" surcharge, "D"/"d" discount.
bool eAcrescimo(const QByteArray& ad, bool* acrescimo) {
    const QByteArray t = ad.trimmed().toUpper();
    // On failure the output keeps its old value, so callers must test the result before using it.
    if (t != "A" && t != "D") return false;
    *acrescimo = t == "A";
    return true;
}

// "$" amount, "%" percentage.
bool ePercentual(const QByteArray& tipo, bool* percentual) {
    const QByteArrayView t = QByteArrayView(tipo).trimmed();
    if (t != "$" && t != "%") return false;
    *percentual = t == "%";
    return true;
}

} // namespace

QString texto(const QByteArray& bytes) {
    return win::fromWestern(bytes);
}

namespace {

bool ehBranco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The amount read straight off the bytes when it has at most four decimals, fourteen digits before them and
// fifteen in all, which a double holds exactly and ten-thousandths hold without overflow: what the reading
// through a double gives, without its copies. -1: not so simple, or
// not an amount (the full reading decides).
int quantiaSimples(const QByteArray& bruto, Currency* valor) {
    // "1.234,56" passes with the comma as decimal point: whole part 1234, fraction 56, two
    // decimals. The fraction is filled up to 5600 and the sum is 12345600 ten-thousandths. The
    // output is written on success only.
    const char* p = bruto.constData();
    const char* fim = p + bruto.size();
    while (p < fim && ehBranco(*p))
        ++p;
    while (fim > p && ehBranco(fim[-1]))
        --fim;
    // Blank text is left to the full reading, which makes it zero.
    if (p == fim) return -1;
    // With a comma, the comma is the decimal point and points group thousands.
    const char ponto = std::memchr(p, ',', size_t(fim - p)) ? ',' : '.';
    const bool negativo = *p == '-';
    if (negativo) ++p;
    qint64 inteiro = 0;
    qint64 fracao = 0;
    int digitos = 0;
    int decimais = -1; // no point yet
    for (; p < fim; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++digitos > 15) return -1;
            if (decimais < 0) {
                if (digitos > 14) return -1;
                inteiro = inteiro * 10 + (c - '0');
            } else {
                if (++decimais > 4) return -1;
                fracao = fracao * 10 + (c - '0');
            }
        } else if (c == ponto && decimais < 0 && digitos > 0) {
            decimais = 0;
        } else if (c != '.' || ponto != ',') {
            return -1;
        }
    }
    // A lone sign or a number ending in its decimal point, such as "5,", goes to the full reading,
    // which refuses it.
    if (digitos == 0 || decimais == 0) return -1;
    for (int k = qMax(decimais, 0); k < 4; ++k)
        fracao *= 10;
    const qint64 t = inteiro * Currency::Scale + fracao;
    *valor = Currency::fromTenThousandths(negativo ? -t : t);
    return 1;
}

} // namespace

bool quantia(const QByteArray& bruto, Currency* valor) {
    if (quantiaSimples(bruto, valor) > 0) return true;
    QByteArray t = bruto.trimmed();
    if (t.isEmpty()) {
        *valor = {};
        return true;
    }
    // The points must go first: once the comma has become a point, removing points would turn
    // 1234,56 into 123456. A second comma leaves two points, which the pattern below refuses.
    if (t.contains(',')) t = t.replace('.', "").replace(',', '.'); // thousands points, decimal comma
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!numero.match(QString::fromLatin1(t)).hasMatch() || t.size() > 20) return false;
    *valor = Currency::fromDouble(t.toDouble());
    return true;
}

void preenche(QByteArray& buffer, const QByteArray& resposta) {
    // The buffer ends up with the length of what was written: a 79-byte reply in a 100-byte buffer
    // leaves 79 bytes, and that is the limit for the next reply into it.
    buffer = buffer.isEmpty() ? resposta : resposta.left(buffer.size());
}

QByteArray numeroCupom(int coo) {
    return QByteArray::number(coo).rightJustified(6, '0');
}

QByteArray tabelaAliquotas(const QList<Aliquota>& aliquotas) {
    // 18.00 is 180000 ten-thousandths, divided by 100 gives 1800. An empty slot still writes 0000,
    // since a rate's position is what tells its slot number.
    QByteArrayList partes;
    for (const Aliquota& a : aliquotas)
        partes << QByteArray::number(a.vazia() ? 0 : a.taxa.tenThousandths() / 100).rightJustified(4, '0');
    return partes.join(',');
}

Resultado vendeItem(ImpressoraEmulada& ecf, const QByteArray& codigo, const QByteArray& descricao,
                    const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                    const QByteArray& quantidade, int casasDecimais, const QByteArray& valorUnitario,
                    const QByteArray& tipoDesconto, const QByteArray& desconto) {
    // Filled field by field while the arguments are checked; on a refusal the half-filled item is
    // dropped with the function, and the printer never sees it.
    ImpressoraEmulada::Item item;
    // "F" or "I" in either case, read without a copy: one per item.
    const QByteArrayView tipoQ = QByteArrayView(tipoQuantidade).trimmed();
    const bool inteira = tipoQ == "I" || tipoQ == "i";
    if ((!inteira && tipoQ != "F" && tipoQ != "f") || (casasDecimais != 2 && casasDecimais != 3) ||
        !quantia(quantidade, &item.quantidade) || !quantia(valorUnitario, &item.preco) ||
        !quantia(desconto, &item.desconto) || !ePercentual(tipoDesconto, &item.descontoPercentual))
        return invalido();
    // An integer quantity has no fraction; a price has no more decimals than announced.
    if (inteira && item.quantidade.tenThousandths() % Currency::Scale != 0) return invalido();
    // 2.345 is 23450 ten-thousandths and leaves 50, so it is refused when two decimals were
    // announced.
    if (casasDecimais == 2 && item.preco.tenThousandths() % 100 != 0) return invalido();
    item.codigo = texto(codigo);
    item.descricao = texto(descricao);
    item.aliquota = texto(aliquota);
    return ecf.vendeItem(item);
}

Resultado cancelaItem(ImpressoraEmulada& ecf, const QByteArray& numeroItem) {
    bool ok = false;
    const int n = numeroItem.trimmed().toInt(&ok);
    // Only text that is no integer stops here, the empty one included; zero and negative numbers
    // go on for the printer to judge.
    if (!ok) return invalido();
    return ecf.cancelaItem(n);
}

Resultado acrescimoDesconto(ImpressoraEmulada& ecf, const QByteArray& ad, const QByteArray& tipo,
                            const QByteArray& valor) {
    bool acrescimo = false;
    bool percentual = false;
    Currency v;
    if (!eAcrescimo(ad, &acrescimo) || !ePercentual(tipo, &percentual) || !quantia(valor, &v))
        return invalido();
    return ecf.acrescimoDesconto(acrescimo, percentual, v);
}

Resultado pagamento(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& valor) {
    Currency v;
    if (!quantia(valor, &v)) return invalido();
    return ecf.efetuaPagamento(texto(forma), v);
}

Resultado fechaCupom(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& ad,
                     const QByteArray& tipo, const QByteArray& valor, const QByteArray& valorPago,
                     const QByteArray& mensagem) {
    Currency pago;
    Currency ajuste;
    // Both amounts are read before the first printer call, so a malformed payment cannot leave a
    // discount already registered.
    if (!quantia(valorPago, &pago) || !quantia(valor, &ajuste)) return invalido();
    // Without an amount the kind of surcharge or discount does not matter.
    if (!ajuste.isZero() && ecf.documento() == Documento::Cupom && ecf.fase() == Fase::Registrando) {
        // Runs before the payment, and a refusal ends the closing with the printer's own error.
        if (Resultado r = acrescimoDesconto(ecf, ad, tipo, valor); !r.ok()) return r;
    }
    // The phase is read again here, after the adjustment. A zero payment is skipped only when the
    // document is already in its payment phase; from any other phase the call is made even with
    // zero.
    if (!pago.isZero() || ecf.fase() != Fase::Pagando) {
        if (Resultado r = ecf.efetuaPagamento(texto(forma), pago); !r.ok()) return r;
    }
    return ecf.terminaFechamento(texto(mensagem));
}

Resultado abreVinculado(ImpressoraEmulada& ecf, const QByteArray& forma, const QByteArray& valor,
                        const QByteArray& coo) {
    Currency v;
    if (!quantia(valor, &v)) return invalido();
    return ecf.abreVinculado(texto(forma), v, texto(coo));
}

Resultado sangria(ImpressoraEmulada& ecf, const QByteArray& valor) {
    Currency v;
    if (!quantia(valor, &v)) return invalido();
    return ecf.sangria(v);
}

Resultado suprimento(ImpressoraEmulada& ecf, const QByteArray& valor, const QByteArray& forma) {
    Currency v;
    if (!quantia(valor, &v)) return invalido();
    return ecf.suprimento(v, texto(forma));
}

Resultado abreRecebimento(ImpressoraEmulada& ecf, const QByteArray& cpf, const QByteArray& nome,
                          const QByteArray& endereco) {
    // Blank parts are dropped so that no separator is left hanging: an empty cpf with "X" and "Y"
    // gives "X - Y".
    QStringList partes;
    for (const QByteArray* b : {&cpf, &nome, &endereco})
        if (!b->trimmed().isEmpty()) partes << texto(b->trimmed());
    return ecf.abreRecebimento(partes.join(QStringLiteral(" - ")));
}

Resultado registraRecebimento(ImpressoraEmulada& ecf, const QByteArray& indice, const QByteArray& valor) {
    Currency v;
    if (!quantia(valor, &v)) return invalido();
    return ecf.registraRecebimento(texto(indice), v);
}

QByteArray aliquotaDaTaxa(const ImpressoraEmulada& ecf, const QByteArray& aliquota) {
    rtl::Currency taxa;
    // The comma is what marks a rate: "T01" and even "18.00" come back unchanged.
    if (!aliquota.contains(',') || !quantia(aliquota, &taxa)) return aliquota;
    const QList<Aliquota>& tabela = ecf.aliquotas();
    int achada = -1;
    for (int k = 0; k < tabela.size(); ++k) {
        if (tabela[k].vazia() || tabela[k].taxa != taxa) continue;
        // The first slot with the rate is kept unless a later one is the first of type T. With
        // 18.00 in slot 2 as S and in slot 5 as T, the answer is "T05".
        if (achada < 0 || (tabela[k].tipo == QLatin1Char('T') && tabela[achada].tipo != QLatin1Char('T')))
            achada = k;
    }
    if (achada < 0) return aliquota;
    return QString(tabela[achada].tipo).toLatin1() + QByteArray::number(achada + 1).rightJustified(2, '0');
}

int retornoFI(const Resultado& r) {
    // There is no default, so a compiler that warns about unhandled enum values points out a new
    // Erro; the return after the switch still gives it -1.
    switch (r.erro) {
    case Erro::Nenhum:
        return 1;
    case Erro::TempoEsgotado:
        return 0;
    case Erro::ForaDeLinha:
        return -6;
    case Erro::PortaNaoAbre:
        return -5;
    case Erro::SemPapel:
        return -27;
    case Erro::ParametroInvalido:
        return -2;
    case Erro::AliquotaNaoProgramada:
        return -3;
    case Erro::FormaNaoProgramada:
        return -24;
    // These share one code; statusFI tells some of them apart, such as a full table from a failed
    // write.
    case Erro::Recusado:
    case Erro::EstadoInvalido:
    case Erro::TabelaCheia:
    case Erro::ReducaoZPendente:
    case Erro::DiaEncerrado:
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
        return -1;
    }
    return -1;
}

int retornoUrano(const Resultado& r) {
    // The silent case has to be tested apart, since codigo is the printer's own number and holds
    // only when it answered.
    if (r.ok()) return 0;
    return r.semResposta() ? -1 : r.codigo;
}

bool registradorUrano(const ImpressoraEmulada& ecf, const QByteArray& registrador, QByteArray* resposta) {
    const QByteArray reg = registrador.trimmed();
    int coo = 0;
    // With a document open as 124, the last one finished is 123; with none open, coo() is already
    // that number. The reply is written only for a known register.
    if (reg == "40")
        coo = ecf.documento() == Documento::Nenhum ? ecf.coo() : ecf.cooDocumento() - 1;
    else if (reg == "18")
        coo = ecf.cooDocumento();
    else
        return false;
    *resposta = "REGISTRADOR " + reg + '=' + numeroCupom(coo);
    return true;
}

Status statusFI(const ImpressoraEmulada& ecf, const Resultado& ultimo) {
    Status s;
    s.ack = 6;
    // Set whatever the last command gave, and error bits are added to it: out of paper with a
    // coupon open is 0x82.
    if (ecf.documento() == Documento::Cupom) s.st1 |= 0x02;
    switch (ultimo.erro) {
    // Failures to reach the printer set no error bit; only the return code reports them.
    case Erro::Nenhum:
    case Erro::ForaDeLinha:
    case Erro::PortaNaoAbre:
    case Erro::TempoEsgotado:
        break;
    case Erro::SemPapel:
        s.st1 |= 0x80;
        break;
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
        s.st1 |= 0x10;
        break;
    case Erro::ParametroInvalido:
        s.st2 |= 0x80;
        break;
    case Erro::AliquotaNaoProgramada:
        s.st2 |= 0x10;
        break;
    case Erro::TabelaCheia:
        s.st2 |= 0x08;
        break;
    case Erro::Recusado:
    case Erro::EstadoInvalido:
    case Erro::FormaNaoProgramada:
    case Erro::ReducaoZPendente:
    case Erro::DiaEncerrado:
        s.st2 |= 0x01;
        break;
    }
    return s;
}

} // namespace ecf::emulado
