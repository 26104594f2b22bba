/*
 * Translates the lines of a printer command into calls on the emulated printer core and its
 * answers back into status lines. executa checks the envelope, remembers which document is open
 * and hands the number and fields to carrega, which checks the field count and passes the longer
 * commands to their own parsers. Each of these gives a Resposta: either the core's result, perhaps
 * with data, or a two-digit refusal decided here before the core was asked. codigoDe then turns a
 * core error into the printer's number, from the command and the document that was open before it
 * ran.
 */
#include "EmuladoYanco.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"
#include "Emulador.h"

#include <QDate>

#include <cstdlib>

namespace ecf {

using emulado::deDigitos;
using emulado::digitos;
using emulado::zeros;
using rtl::Currency;

namespace {

// The data is cut at this width and read joined again, so a cut may fall in the middle of a field.
constexpr int kLinhaDados = 80;
constexpr int kLinhaMensagem = 42;
// code (13 or more) + description 30 + price 9 + quantity 7 + total 12 + tax code 2 + decimals 1
constexpr int kItemSemCodigo = 30 + 9 + 7 + 12 + 2 + 1;
// 74 characters: a code of 13 and the 61 of the fixed fields after it. A longer code moves every
// other field to the right, which is why item() counts positions from the end.
constexpr int kItemMinimo = 13 + kItemSemCodigo;

// Unlike trimmed(), it leaves the blanks in front, so a message line indented by the caller keeps
// its place.
QString semBrancosNoFim(QString s) {
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// ddmmyy as a date of this century; invalid when it is not one.
QDate data(const QString& t) {
    // The digit check comes first so that toInt cannot quietly give 0 for a letter. QDate does the
    // calendar check: "050324" is 5 March 2024, while "310224" asks for 31 February and comes back
    // invalid.
    if (t.size() != 6 || !deDigitos(t, 0)) return {};
    return QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

// The printer's tax codes as the core knows them; empty for a code it has not.
QString aliquota(const QString& codigo) {
    // FF, II and NN are names the core's resolveAliquota reduces to F1, I1 and N1, the keys
    // totais() reads later.
    if (codigo == QLatin1String("14")) return QStringLiteral("FF");
    if (codigo == QLatin1String("15")) return QStringLiteral("II");
    if (codigo == QLatin1String("16")) return QStringLiteral("NN");
    // A slot passes unchanged as "01" to "13"; "00", "1" and "17" give the empty string. Whether
    // the slot has a rate is for the core to say.
    const auto n = deDigitos(codigo, 0);
    if (codigo.size() != 2 || !n || *n < Currency::fromUnits(1) || *n > Currency::fromUnits(13)) return {};
    return codigo;
}

// A count written as digits: 4 for "0004".
int inteiro(Currency c) {
    return int(c.tenThousandths() / Currency::Scale);
}

// Currency counts ten-thousandths, so 1.5 is held as 15000 and gives 1500.
qint64 milesimos(Currency c) {
    return c.tenThousandths() / 10;
}

} // namespace

// Either r or recusa carries the answer. Both constructors are implicit on purpose of use:
// handlers return a core result or a literal such as "16" directly, and executa tells them apart
// by recusa being empty or not.
struct EmuladoYanco::Resposta {
    Resultado r;    // the core's answer
    QString recusa; // the printer's number for what it refused before the core was asked
    QString dados;
    Resposta(const Resultado& resultado, const QString& d = {}) : r(resultado), dados(d) {}
    Resposta(const char* codigo) : recusa(QString::fromLatin1(codigo)) {}
};

EmuladoYanco::EmuladoYanco(ImpressoraEmulada& ecf) : ecf_(ecf) {}

// Gives the lines of the status: the exchange code, then either one refusal number or the data. A
// missing command number or a sequence that is not four digits ends as "01" before the core is
// touched.
QStringList EmuladoYanco::executa(const QStringList& comando) {
    const QString sequencia = comando.value(0).trimmed();
    if (comando.size() < 2 || sequencia.size() != 4 || !deDigitos(sequencia, 0) ||
        comando[1].trimmed().isEmpty())
        return {SemComando};
    // Comes before documento() and before the parsers read the items and payment forms of the
    // core.
    ecf_.sincroniza();
    const QString numero = comando[1].trimmed().toUpper();
    // The fields are not trimmed, as the parsers find their parts by position and blanks count.
    const QStringList campos = comando.mid(2);
    // Taken before the command runs, because the command may open or close a document and codigoDe
    // needs the state it found.
    const Documento doc = ecf_.documento();

    const Resposta resposta = carrega(numero, campos);
    Resultado r = resposta.r;
    // When the query fails, r now holds that failure and the lines below answer it in place of the
    // refusal.
    if (!resposta.recusa.isEmpty()) {
        // Only a printer that answers can refuse what it was sent.
        r = ecf_.consulta();
        if (r.ok()) return {Executado, resposta.recusa};
    }
    if (r.semResposta()) return {r.erro == Erro::PortaNaoAbre ? PortaFechada : SemResposta};
    if (!r.ok()) return {Executado, codigoDe(r, numero, !campos.isEmpty(), doc)};
    QStringList sts{Executado};
    // The 763 characters of the registers make nine lines of 80 and one of 43; a command without
    // data adds no line after "00".
    for (qsizetype i = 0; i < resposta.dados.size(); i += kLinhaDados)
        sts << resposta.dados.mid(i, kLinhaDados);
    return sts;
}

// A wrong number of fields gives "16", a value outside those known "35" and an unknown number
// "40". These are decided without the core, so nothing has been printed or changed when they are
// returned.
EmuladoYanco::Resposta EmuladoYanco::carrega(const QString& numero, const QStringList& campos) {
    const qsizetype n = campos.size();
    const QString campo = campos.value(0);
    if (numero == QLatin1String("13")) {
        if (n != 1) return "16";
        if (campo == QLatin1String("0")) return ecf_.abreCupom();
        if (campo == QLatin1String("3")) return ecf_.abreGerencial({});
        return "35";
    }
    if (numero == QLatin1String("14")) return n == 1 ? item(campo) : "16";
    if (numero == QLatin1String("18")) return n == 3 ? desconto(campos) : "16";
    if (numero == QLatin1String("16")) return n <= 1 ? fecha(campos) : "16";
    // Naming Resposta on one branch lets the literal on the other convert to it.
    if (numero == QLatin1String("1E")) return n == 0 ? Resposta(ecf_.cancelaCupom()) : "16";
    if (numero == QLatin1String("22")) return n <= 1 ? Resposta(ecf_.reducaoZ()) : "16";
    if (numero == QLatin1String("24")) return n <= 1 ? Resposta(ecf_.leituraX()) : "16";
    if (numero == QLatin1String("26")) return n == 0 ? Resposta(ecf_.acionaGaveta()) : "16";
    if (numero == QLatin1String("08")) {
        if (n != 1) return "16";
        if (campo != QLatin1String("0") && campo != QLatin1String("1")) return "35";
        // "0" enters daylight-saving time, so the comparison gives the core's flag for entering.
        return ecf_.horarioVerao(campo == QLatin1String("0"));
    }
    if (numero == QLatin1String("28")) return n == 1 ? memoria(campo) : "16";
    if (numero == QLatin1String("25") || numero == QLatin1String("2E") || numero == QLatin1String("2F")) {
        if (n != 0) return "16";
        // The readings below come from memory and cannot fail by themselves; asking the core first
        // makes a printer off line answer as such.
        const Resultado r = ecf_.consulta();
        if (!r.ok()) return r;
        return {r, numero == QLatin1String("25")   ? status()
                   : numero == QLatin1String("2E") ? registradores()
                                                   : totais()};
    }
    return "40";
}

// Cuts the field from its end. With 74 characters the code is 0-12, the description 13-42, the
// price 43-51, the quantity 52-58, the total 59-70, the tax code 71-72 and the decimals 73.
EmuladoYanco::Resposta EmuladoYanco::item(const QString& campo) {
    const qsizetype n = campo.size();
    if (n < kItemMinimo) return "16";
    // Checked for form and not used further: the price is read in thousandths with either value.
    const QString decimais = campo.right(1);
    const QString taxa = aliquota(campo.mid(n - 3, 2));
    const auto total = deDigitos(campo.mid(n - 15, 12), 3);
    const auto quantidade = deDigitos(campo.mid(n - 22, 7), 3);
    const auto preco = deDigitos(campo.mid(n - 31, 9), 3);
    const QString descricao = campo.mid(n - kItemSemCodigo, 30).trimmed();
    if (!total || !quantidade || !preco || (decimais != QLatin1String("0") && decimais != QLatin1String("1")))
        return "35";
    if (taxa.isEmpty()) return "34";
    if (descricao.isEmpty()) return "39";
    // The printer checks the total it is sent against its own product, to the thousandth.
    const qint64 produto = (milesimos(*quantidade) * milesimos(*preco) + 500) / 1000;
    // For 1.500 x 2.350 the product is 1500 x 2350 = 3525000, which becomes 3525 thousandths;
    // totals from 3524 to 3526 pass. The largest fields multiply to about 10^16, well within 64
    // bits.
    if (std::llabs(produto - milesimos(*total)) > 1) return "20";
    ImpressoraEmulada::Item i;
    i.codigo = campo.left(n - kItemSemCodigo).trimmed();
    i.descricao = descricao;
    i.aliquota = taxa;
    i.quantidade = *quantidade;
    i.preco = *preco;
    // The total sent was for checking alone. The core works out its own amount in cents, by its
    // rounding rule.
    return ecf_.vendeItem(i);
}

EmuladoYanco::Resposta EmuladoYanco::desconto(const QStringList& campos) {
    // Two decimals serve both readings: "000000001000" is 10.00 in money or 10.00 percent.
    const auto valor = deDigitos(campos[0], 2);
    const auto numero = deDigitos(campos[1], 0);
    const QString tipo = campos[2];
    if (!valor || !numero || (tipo != QLatin1String("0") && tipo != QLatin1String("1"))) return "35";
    const QList<ItemVendido>& itens = ecf_.itens();
    // "0000" means the last item. With no item sold this gives 0, which the core refuses.
    const int n = numero->isZero() ? int(itens.size()) : inteiro(*numero);
    Currency quanto = *valor;
    // The percentage is taken of the item's gross amount, whatever discount it already has: 10.00
    // percent of 20.00 is 2.00. A number outside the list skips this and is left for the core to
    // refuse.
    if (tipo == QLatin1String("1") && n >= 1 && n <= itens.size())
        quanto = (itens[n - 1].bruto * (valor->toDouble() / 100.0)).roundToCents();
    return ecf_.descontoItem(n, quanto);
}

EmuladoYanco::Resposta EmuladoYanco::fecha(const QStringList& campos) {
    const Documento doc = ecf_.documento();
    // A report has no payment, so any field sent is ignored and the report is just ended.
    if (doc == Documento::Vinculado || doc == Documento::Gerencial) return ecf_.fechaRelatorio();
    // Nothing open: the core refuses, and the refusal is read by the command's form.
    if (doc == Documento::Nenhum) return ecf_.terminaFechamento({});
    QString forma = ecf_.formas().value(0);
    QStringList linhas;
    if (!campos.isEmpty()) {
        const QString campo = campos[0];
        const auto indice = deDigitos(campo.left(2), 0);
        // The form index counts from zero, so it must be below the number of forms. A single
        // character is refused even when it is a digit.
        if (campo.size() < 2 || !indice || inteiro(*indice) >= ecf_.formas().size()) return "35";
        forma = ecf_.formas().at(inteiro(*indice));
        // A message of 100 characters becomes lines of 42, 42 and 16.
        for (qsizetype i = 2; i < campo.size(); i += kLinhaMensagem)
            linhas << semBrancosNoFim(campo.mid(i, kLinhaMensagem));
        // Blank lines at the end are dropped; those between lines of text stay.
        while (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
    }
    // Answered here because the core would refuse the payment as an invalid state, which codigoDe
    // reads as "43".
    if (ecf_.totalDocumento() <= Currency()) return "30";
    // When an earlier attempt took the payment but did not finish the closing, the coupon is
    // already paid and this step is skipped, so the repeat pays nothing twice.
    if (ecf_.fase() != Fase::Pagando || !ecf_.faltaPagar().isZero()) {
        const Resultado r = ecf_.efetuaPagamento(forma, ecf_.faltaPagar());
        if (!r.ok()) return r;
    }
    return ecf_.terminaFechamento(linhas.join(QLatin1Char('\n')));
}

// Both layouts have 21 characters. 12 zeros + "0012" + "0015" + "1" asks for reductions 12 to 15;
// "010324" + "310324" + 9 zeros asks for March 2024. A field of 21 zeros falls to the dates and
// ends as "51".
EmuladoYanco::Resposta EmuladoYanco::memoria(const QString& campo) {
    if (campo.size() != 21) return "16";
    if (campo.startsWith(QLatin1String("000000000000")) && campo.endsWith(QLatin1Char('1'))) {
        const auto de = deDigitos(campo.mid(12, 4), 0);
        const auto ate = deDigitos(campo.mid(16, 4), 0);
        if (!de || !ate) return "35";
        return ecf_.leituraMemoriaFiscal(inteiro(*de), inteiro(*ate));
    }
    if (!campo.endsWith(QLatin1String("000000000"))) return "16";
    const QDate de = data(campo.left(6)), ate = data(campo.mid(6, 6));
    if (!de.isValid() || !ate.isValid()) return "51";
    return ecf_.leituraMemoriaFiscal(de, ate);
}

// Three characters: "102" with a coupon open, "002" in another document, "003" when idle.
QString EmuladoYanco::status() const {
    const Documento doc = ecf_.documento();
    return QString(doc == Documento::Cupom ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('0') +
           (doc == Documento::Nenhum ? QLatin1Char('3') : QLatin1Char('2'));
}

QString EmuladoYanco::registradores() const {
    // "0", the rate table and the comma fill 81 characters and the reductions 82 to 85. The
    // remainder keeps each counter at four digits, so that the later positions do not shift.
    QString r = QLatin1Char('0') + QString::fromLatin1(emulado::tabelaAliquotas(ecf_.aliquotas())) +
                QLatin1Char(',') + zeros(ecf_.crz() % 10000, 4);
    // Zeros fill up to 759, which puts the COO at 760-763.
    return r.leftJustified(759, QLatin1Char('0')) + zeros(ecf_.cooDocumento() % 10000, 4);
}

QString EmuladoYanco::totais() const {
    constexpr int largura = 14;
    const auto c = [](Currency v) { return digitos(v, 2, largura); };
    const TotaisDia& t = ecf_.totaisDia();
    // All 62 fields start as zeros, so fields 22-42 and empty slots need no code. Joined, they
    // make 62 x 14 + 61 = 929 characters.
    QStringList f(62, zeros(0, largura));
    f[0] = c(ecf_.grandeTotal());
    f[1] = zeros(ecf_.cooDocumento(), largura);
    f[2] = zeros(ecf_.crz(), largura);
    f[3] = c(t.vendaBruta);
    f[4] = c(t.cancelamentos);
    f[5] = c(t.descontos);
    f[6] = c(t.acrescimos);
    f[7] = c(t.vendaLiquida());
    f[8] = c(t.sangria);
    f[9] = c(t.suprimento);
    f[10] = c(t.naoFiscal);
    f[11] = zeros(t.cupons, largura);
    f[12] = zeros(t.cuponsCancelados, largura);
    for (int k = 1; k <= 9; ++k)
        f[12 + k] = c(t.porAliquota.value(QLatin1Char('#') + QString::number(k)));
    const QList<Aliquota>& taxas = ecf_.aliquotas();
    // Slots 1-13 go to fields 43-55 and slots 14-16 to 59-61, after the three fixed codes. The key
    // is the slot's type and number, such as "T01"; one with no sale today gives zero.
    for (int k = 0; k < taxas.size() && k < 16; ++k)
        if (!taxas[k].vazia())
            f[k < 13 ? 43 + k : 59 + k - 13] = c(t.porAliquota.value(taxas[k].tipo + zeros(k + 1, 2)));
    f[56] = c(t.porAliquota.value(QStringLiteral("F1")));
    f[57] = c(t.porAliquota.value(QStringLiteral("I1")));
    f[58] = c(t.porAliquota.value(QStringLiteral("N1")));
    return f.join(QLatin1Char('\\'));
}

QString EmuladoYanco::codigoDe(const Resultado& r, const QString& numero, bool comCampos, Documento doc) {
    switch (r.erro) {
    case Erro::Recusado:
        // A simulated refusal brings its own number; one that does not fit in two digits becomes
        // "16".
        return r.codigo >= 1 && r.codigo <= 99 ? zeros(r.codigo, 2) : QStringLiteral("16");
    case Erro::SemPapel:
        return QStringLiteral("10");
    // The same core error has several numbers. An item or discount is "41" without a coupon and
    // "31" once the coupon is past item entry; a closing with nothing open is "41" with a field
    // and "42" without; other commands give "53" when idle and "43" in a document.
    case Erro::EstadoInvalido: {
        const bool doCupom = numero == QLatin1String("14") || numero == QLatin1String("18");
        if (doc == Documento::Nenhum) {
            if (doCupom || (numero == QLatin1String("16") && comCampos)) return QStringLiteral("41");
            if (numero == QLatin1String("16")) return QStringLiteral("42");
            return QStringLiteral("53");
        }
        if (doCupom) return doc == Documento::Cupom ? QStringLiteral("31") : QStringLiteral("41");
        return QStringLiteral("43");
    }
    case Erro::ParametroInvalido:
    case Erro::FormaNaoProgramada:
        return QStringLiteral("35");
    case Erro::AliquotaNaoProgramada:
        return QStringLiteral("34");
    case Erro::TabelaCheia:
        return QStringLiteral("45");
    case Erro::ReducaoZPendente:
        return QStringLiteral("50");
    case Erro::DiaEncerrado:
        return QStringLiteral("49");
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
        return QStringLiteral("63");
    case Erro::Nenhum:
    case Erro::ForaDeLinha:
    case Erro::PortaNaoAbre:
    case Erro::TempoEsgotado:
        break;
    }
    return QStringLiteral("16");
}

} // namespace ecf
