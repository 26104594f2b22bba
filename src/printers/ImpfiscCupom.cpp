// Fiscal coupon: opening, registering an item, cancelling an item and the coupon, on every model.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Convecf.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Dll2Efc3.h"
#include "platform/ecf/Dll32phi.h"
#include "platform/ecf/DllG2.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Fs345_32.h"
#include "platform/ecf/InterfaceEpson.h"
#include "platform/ecf/Sersweda.h"
#include "platform/rtl/Format.h"
#include "platform/win/CodePage.h"

#include <QStringView>

#include <iterator>

namespace printers {

using interno::aceitoConvecf;
using interno::aceitoDaruma;
using interno::aceitoUrano;
using interno::bytes;
using interno::centavos;
using interno::esc;
using interno::formata;
using interno::milesimos;
using rtl::Currency;

namespace interno {

// Texts bound for the printer libraries pass through this conversion to the Western code page.
QByteArray bytes(const QString& texto) {
    return win::toWestern(texto);
}

QString formata(const QString& padrao, Currency valor) {
    // Below 10^11 units the amount formatted from its ten-thousandths is the text of its double, without
    // reading the double back.
    constexpr qint64 kExato = 100'000'000'000LL * Currency::Scale;
    const qint64 t = valor.tenThousandths();
    // The limit is in ten-thousandths, like t, and holds for both signs. Larger amounts go through
    // the double.
    if (t <= -kExato || t >= kExato) return rtl::FormatFloat(padrao, valor.toDouble());
    QString texto;
    rtl::AppendFormatAmount(texto, padrao, t);
    return texto;
}

// Scales before formatting, so a pattern without decimals yields hundredths: 12.50 with "00000000"
// gives "00001250".
QString centavos(const QString& padrao, Currency valor) {
    return formata(padrao, valor * 100);
}

// The same in thousandths: a quantity of 1.5 with "0000000" gives "0001500".
QString milesimos(const QString& padrao, Currency valor) {
    return formata(padrao, valor * 1000);
}

// The library is told nine bytes whatever tamanho is, so the buffer must hold at least nine.
QByteArray respostaDaruma(ecf::Fs345_32* lib, int tamanho) {
    QByteArray resposta(tamanho, '\0');
    lib->DAR_Resposta(resposta, 9);
    return resposta;
}

} // namespace interno

namespace {

// Blanks off both ends, at most 20 characters.
QString codigoAparado(const QString& codigo) {
    // Trimming comes first, so leading blanks do not use up the 20 characters.
    return codigo.trimmed().left(20);
}

// "0" in front until it has at least 13 characters.
QString codigo13(const QString& codigo) {
    // Short codes are padded, "789" becoming "0000000000789", but longer ones are not cut and stay
    // longer than 13.
    return codigo.rightJustified(13, QLatin1Char('0'));
}

// The MP-20, MP-2100 and Yanco take the two-digit slot with "0" in front of a one-character code.
QString doisDigitos(const QString& aliquota) {
    // "3" becomes "03"; "03", "II" and an empty code pass unchanged.
    return aliquota.size() == 1 ? QLatin1Char('0') + aliquota : aliquota;
}

// The item's fields of the MP-2100 written straight into the library's bytes, each the very bytes of its
// text above: one item per scanned product, each field made once and not as a text first.
QByteArray emBytes(QStringView texto) {
    QByteArray r;
    win::appendWestern(r, texto);
    return r;
}

// bytes(codigo13(codigoAparado(codigo))).
QByteArray codigo13EmBytes(const QString& codigo) {
    const QStringView aparado = QStringView(codigo).trimmed().left(20);
    // Nothing is padded once the code has 13 characters or more; a negative difference would spoil
    // the size below.
    const qsizetype zeros = qMax<qsizetype>(0, 13 - aparado.size());
    QByteArray r(zeros + aparado.size(), '0');
    // The array starts as all zeros and the code is written after the padding. The truncation uses
    // the number of bytes really written, so no spare "0" is left at the end if that is smaller
    // than the character count.
    r.truncate(zeros + win::writeWestern(r.data() + zeros, aparado));
    return r;
}

// bytes(formata("###0.000", valor)) for 3 casas, bytes(formata("###0.00", valor)) for 2: the amount
// rounded half away from zero, the comma, at least one integer digit, a minus only before a digit other
// than 0. Past the amounts formata writes from their ten-thousandths, its own text.
QByteArray decimaisEmBytes(Currency valor, int casas) {
    // Has to stay equal to the limit in formata, since both must switch to the double at the same
    // amount to give the same bytes.
    constexpr qint64 kExato = 100'000'000'000LL * Currency::Scale;
    const qint64 t = valor.tenThousandths();
    if (t <= -kExato || t >= kExato)
        return bytes(formata(casas == 3 ? QStringLiteral("###0.000") : QStringLiteral("###0.00"), valor));
    // How many ten-thousandths make one unit of the last decimal. Any casas other than 3 is scaled
    // as 2, so the function is for 2 or 3.
    const quint64 unidade = casas == 3 ? 10 : 100;
    const quint64 absoluto = quint64(t < 0 ? -t : t);
    // Rounds on the absolute value, which makes halves move away from zero: 1.2345 is 12345, 12345
    // / 10 is 1234 with remainder 5, and 5 * 2 >= 10 adds one, giving "1,235".
    const quint64 escalado = absoluto / unidade + ((absoluto % unidade) * 2 >= unidade ? 1 : 0);
    // Filled from the end backwards. Below the limit the text has at most 12 integer digits, the
    // comma, three decimals and a minus, well within 32.
    char buf[32];
    char* const fim = std::end(buf);
    char* w = fim;
    quint64 n = escalado;
    for (int k = 0; k < casas; ++k, n /= 10)
        *--w = char('0' + n % 10);
    *--w = ',';
    // Runs at least once, so an amount below one unit still gets its integer digit: 0.05 with two
    // decimals leaves n = 0 here and becomes "0,05".
    do {
        *--w = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    // The sign depends on the rounded figure: -0.0004 with three decimals rounds to 0 and is
    // written "0,000" without a minus.
    if (t < 0 && escalado != 0) *--w = '-';
    return QByteArray(w, fim - w);
}

// Matches "#1" to "#9"; "#0" and longer texts are not taken.
bool naoSujeito(const QString& aliquota) {
    return aliquota.size() == 2 && aliquota[0] == QLatin1Char('#') && aliquota[1] >= QLatin1Char('1') &&
           aliquota[1] <= QLatin1Char('9');
}

// The tax code as each text-taking model expects it.
QString aliquotaDoModelo(TECFModel modelo, const QString& a) {
    const bool ii = a == QLatin1String("II"), ff = a == QLatin1String("FF"), nn = a == QLatin1String("NN");
    switch (modelo) {
    case teEpson:
        // The special codes are padded to four characters; a rate code goes on as it came.
        return ii ? "I   " : ff ? "F   " : nn ? "NS  " : a;
    case teUrano1EFC:
        // "SR" has a number of its own on this model alone; the other codes share the table of
        // teUrano2EFC through the fallthrough.
        if (a == QLatin1String("SR")) return "10";
        [[fallthrough]];
    case teUrano2EFC:
        return ii ? "08" : ff ? "07" : nn ? "09" : a;
    case teUrano:
        return ii ? "-3" : ff ? "-2" : nn ? "-4" : a;
    case teDaruma:
    case teSweda: {
        // Each text is three characters for a two-character slot: "01" gives "T01". "T0" is
        // singled out because the general rule would turn it into "TT0".
        const QString t = ii ? "I  " : ff ? "F  " : nn ? "N  " : a == QLatin1String("T0") ? "T0 " : "T" + a;
        if (modelo == teDaruma) {
            static const char* const letras[] = {"TA", "TB", "TC", "TD"};
            // Daruma names the first four slots by letter, "T01" to "T04" becoming "TA" to "TD".
            // Later slots and the special codes keep the text shared with the Sweda.
            for (int i = 0; i < 4; ++i)
                if (t == QStringLiteral("T0%1").arg(i + 1)) return QString::fromLatin1(letras[i]);
        }
        return t;
    }
    case teYanco:
        if (ii) return "15";
        if (ff) return "14";
        // The "#" codes share the number of "NN" here. Without this test they would pass through
        // doisDigitos unchanged.
        if (nn || naoSujeito(a)) return "16";
        return doisDigitos(a);
    default:
        return a;
    }
}

// The Schalter tax numbers. A code that is not a number is read by its digits ("T0" is 0); one without any
// is refused before anything is sent, rather than charged on a slot the operator did not choose.
int aliquotaSchalter(TECFModel modelo, const QString& a) {
    const bool trinta = modelo == teSchalter30;
    if (a == QLatin1String("II")) return trinta ? 17 : 13;
    if (a == QLatin1String("FF")) return trinta ? 16 : 12;
    if (a == QLatin1String("NN") || naoSujeito(a)) return trinta ? 18 : 14;
    // On teSchalter30 "SR" has no number; it falls through, has no digits and is refused below.
    if (a == QLatin1String("SR") && !trinta) return 15;
    bool ok = false;
    const int n = a.trimmed().toInt(&ok);
    if (ok) return n;
    QString digitos;
    // Reached when the code as a whole is no number: "T3" gives "3", so slot 3.
    for (QChar c : a)
        if (c.isDigit()) digitos += c;
    if (digitos.isEmpty()) throw EInvalidEntry("Aliquota invalida para o ECF: " + a);
    return digitos.toInt();
}

QString erroFormaDesconto(TFormaDesconto forma) {
    return QString::number(int(forma)) + " Nao e um valor valido " +
           "para FormaDesconto. Escolha entre fdvalor e fdPercent.";
}

bool formaValida(TFormaDesconto forma) {
    return forma == fdvalor || forma == fdPercent;
}

// The item discount as an amount: Desconto itself, or that percentage of the item total.
Currency descontoEmValor(const TItemCupom& item, TFormaDesconto forma, Currency total) {
    // Desconto holds the percentage in this case: 10 on a total of 50.00 gives 5.00.
    if (forma == fdPercent) return total * (item.Desconto.toDouble() / 100.0);
    return item.Desconto;
}

// Tests the part below one unit: 1.5 is 15000 ten-thousandths and leaves 5000, while 2 is 20000
// and leaves 0.
bool temFracao(Currency quantidade) {
    return quantidade.tenThousandths() % Currency::Scale != 0;
}

// The older Sweda's reply: "-" as its second character is a refusal, its text from the seventh character.
// Reported through OnError; a refusal clears Executed.
} // namespace

// Sends one command and keeps its reply in FResposta, overwriting the previous one. It returns no
// verdict, so a caller that needs one must pass FResposta to aceitoSweda before the next command.
void TPrgFisc::EnviaComandoSweda(const QString& Comando) {
    FComando = bytes(Comando);
    FResposta = win::fromWestern(lib.sersweda->Ordinal2(FComando));
}

// The return value does not mean the same on every model. For Epson, teSwedaST120, teBematech2100
// and teDaruma2 it is true even after a refusal, which has to be read from the state the exchange
// or its check leaves, such as Executed.
bool TPrgFisc::AbreCupom() {
    switch (FECFModel) {
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Abrir_Cupom("", "", "", "", 1);
        VerificaRetornoEpson("EPSON_Fiscal_Abrir_Cupom");
        return true;
    case teUrano1EFC:
    case teUrano2EFC:
        return aceitoUrano(lib.dll2efc3->ImprimeCabecalho(), FExecuted);
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_AbreCupom(0);
        // 1 is a coupon opened; a refusal must not read as one.
        FExecuted = FRetorno == 1;
        return FExecuted;
    case teSwedaST120:
        // The exchange has shown the refusal; the callers, which only look at Executed, must not go on.
        FExecuted = EnviaComandoST120("*01");
        return true;
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_AbreCupom("");
        VerificaRetornoBematech();
        return true;
    case teElgin:
        // A refused opening must not read as an open coupon.
        return VerificaRetornoElgin(lib.elgin->Elgin_AbreCupom(""));
    case teUrano:
        // The library collects parameters between calls, so leftovers are cleared, the consumer
        // fields are added empty, and then the command runs with them.
        lib.dllg2->DLLG2_LimpaParams(0);
        for (const char* nome : {"EnderecoConsumidor", "IdConsumidor", "NomeConsumidor"})
            lib.dllg2->DLLG2_AdicionaParam(0, nome, "", 7);
        return aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "AbreCupomFiscal"), FExecuted);
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + "|00|" + esc());
    case teDaruma: {
        // A refused opening must not read as an open coupon.
        const int retorno = lib.fs345_32->DAR_AbreCupomFiscal("1");
        // The coupon number is the six characters after the first two of the reply. The verdict
        // comes from retorno, which was taken before this second call.
        FNumeroCupom = interno::textoDoBuffer(interno::respostaDaruma(lib.fs345_32, 10)).mid(2, 6);
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2: {
        FRetornoDaruma = lib.daruma32->Daruma_FI_AbreCupom("");
        // Turns the library's return into Executed, which the next line depends on.
        LeRetornoDaruma();
        // A coupon not opened has no number; its refusal stays what the status tells.
        if (!FExecuted) return true;
        QByteArray numero(6, ' ');
        lib.daruma32->Daruma_FI_NumeroCupom(numero);
        FNumeroCupom = interno::textoDoBuffer(numero);
        LeRetornoDaruma();
        return true;
    }
    case teNone:
        return true;
    case teSweda:
        EnviaComandoSweda(esc() + ".17}");
        return interno::aceitoSweda(FResposta, OnError, FExecuted);
    case teSchalterSP:
    case teSchalter30:
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfImpCab(0);
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
    case teYanco:
        EnviaComandoYanco(FNumPorta, "13/0");
        return LeRetornoYanco();
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a newly added model; until then such a model ends here as a failure.
    return false;
}

// Each case builds the item in its model's own format from the same amounts. The models differ in
// whether numbers travel with a decimal comma or as scaled digits, in how the code is padded, and
// in whether a discount goes inside the item command or as a second one.
bool TPrgFisc::VendeItem(TItemCupom Item, TFormaDesconto FormaDesconto, int CasasDecimais) {
    const Currency qtd = Item.Quantidade, preco = Item.PrecoUnitario;
    const Currency total = qtd * preco;
    switch (FECFModel) {
    case teEpson: {
        const QString descricao = RetiraAcentos(Item.Descricao).left(29);
        // Quantity and price go as whole digits, each followed by its number of decimals: 1.5 as
        // "1500" with 3, and 12.50 as "1250" with 2. Scaling and count have to change together.
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Vender_Item(
            bytes(Item.Codigo), bytes(descricao), bytes(milesimos("###0", qtd)), 3, "UN",
            bytes(centavos("###0", preco)), 2, bytes(aliquotaDoModelo(FECFModel, Item.Aliquota)), 2);
        VerificaRetornoEpson("EPSON_Fiscal_Vender_Item");
        return true;
    }
    case teUrano1EFC:
    case teUrano2EFC:
        return aceitoUrano(lib.dll2efc3->VendaItem(
                               bytes(codigo13(Item.Codigo)), bytes(RetiraAcentos(Item.Descricao).left(29)),
                               bytes(formata("###0.000", qtd)), bytes(centavos("###0.000", preco)),
                               bytes(aliquotaDoModelo(FECFModel, Item.Aliquota)), bytes(Item.Unidade), "0"),
                           FExecuted);
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_VendeItem(
            bytes(codigoAparado(Item.Codigo)), bytes(Item.Descricao.left(29)), bytes(Item.Aliquota), "F",
            bytes(formata("###0.000", qtd)), 2, bytes(formata("###0.00", preco)), "D", "0000");
        // 1 is an item registered; a refused item must not read as sold.
        FExecuted = FRetorno == 1;
        return FExecuted;
    case teSwedaST120:
        // One text with fields parted by "|". The code is padded to 13 with blanks on the left
        // here, not with zeros as on most other models.
        FExecuted = EnviaComandoST120(bytes("*02|" + formata("###0.000", qtd) + "|" +
                                            QStringLiteral("%1").arg(codigoAparado(Item.Codigo), 13) + "|" +
                                            formata("###0.00", preco) + "|UN|" + Item.Aliquota + "|" +
                                            Item.Descricao.left(29)));
        return FExecuted;
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_VendeItem(
            codigo13EmBytes(Item.Codigo), emBytes(QStringView(Item.Descricao).left(29)),
            bytes(doisDigitos(Item.Aliquota)), QByteArrayLiteral("F"), decimaisEmBytes(qtd, 3), 2,
            decimaisEmBytes(preco, 2), QByteArrayLiteral("%"), QByteArrayLiteral("0"));
        VerificaRetornoBematech();
        return true;
    case teElgin:
        // CasasDecimais is passed to the library and also picks the price pattern, so the text
        // agrees with the announced count for 2 and 3. The description is sent whole, with its
        // prefix in front.
        return VerificaRetornoElgin(lib.elgin->Elgin_VendeItem(
            bytes(Item.Codigo), bytes(Item.PrefixoDescricao + " " + Item.Descricao), bytes(Item.Aliquota),
            "F", bytes(formata("####0.000", qtd)), CasasDecimais,
            bytes(formata(CasasDecimais == 2 ? "####0.00" : "####0.000", preco)), "%", "0000"));
    case teUrano: {
        // Parameters of the previous command are cleared first; the item is then put together by
        // name and sold by the one command at the end.
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "CodAliquota", bytes(aliquotaDoModelo(FECFModel, Item.Aliquota)),
                                       4);
        lib.dllg2->DLLG2_AdicionaParam(0, "CodProduto", bytes(codigo13(Item.Codigo)), 7);
        lib.dllg2->DLLG2_AdicionaParam(0, "NomeProduto", bytes(RetiraAcentos(Item.Descricao).left(29)), 7);
        lib.dllg2->DLLG2_AdicionaParam(0, "PrecoUnitario", bytes(formata("########0.00", preco)), 6);
        lib.dllg2->DLLG2_AdicionaParam(0, "Quantidade", bytes(formata("########0.00", qtd)), 6);
        lib.dllg2->DLLG2_AdicionaParam(0, "Unidade", "UN", 7);
        return aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "VendeItem"), FExecuted);
    }
    case teDaruma: {
        // The return is kept because the printer's reply is read off before the verdict; the
        // reply's own bytes are not used. The price goes in hundredths, 12.50 as "1250", the
        // quantity with its comma.
        const int retorno = lib.fs345_32->DAR_Desc2Lin13Dig(
            bytes(aliquotaDoModelo(FECFModel, Item.Aliquota)), bytes(codigo13(codigoAparado(Item.Codigo))),
            "0", "0", bytes(centavos("0", preco)), bytes(formata("####0.000", qtd)), ".",
            bytes(Item.Descricao.left(29)), "1");
        interno::respostaDaruma(lib.fs345_32);
        // A refused item must not read as sold.
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_VendeItem(
            bytes(codigo13(Item.Codigo).trimmed()), bytes(Item.Descricao.trimmed()),
            bytes(Item.Aliquota.trimmed()), "F", bytes(formata("####0.000", qtd)), 2,
            bytes(formata("####0.00", preco)), "$", "0,00");
        LeRetornoDaruma();
        return true;
    case teBematech:
    case teBematechII: {
        QString desconto;
        // The field's width follows the kind of discount: an amount has eight digits, 1.50 being
        // "00000150", and a percentage four, 10 % being "1000". Any other form throws before
        // anything is sent.
        if (FormaDesconto == fdvalor)
            desconto = centavos("00000000", Item.Desconto);
        else if (FormaDesconto == fdPercent)
            desconto = centavos("0000", Item.Desconto);
        else
            throw EInvalidEntry(erroFormaDesconto(FormaDesconto));
        const bool duasCasas = CasasDecimais == 2;
        // Four digits hold whole units and seven hold thousandths: 2 goes as "0002", 1.5 as
        // "0001500". With other than two price decimals the seven-digit form is used even for
        // whole quantities.
        const QString quantidade =
            !duasCasas || temFracao(qtd) ? milesimos("0000000", qtd) : formata("0000", qtd);
        // Eight digits either way, but in different units: 12.50 is "00001250" under "|09|" and
        // "00012500" under "|56|". This choice and the command number must stay tied to the same
        // flag.
        const QString valor = duasCasas ? centavos("00000000", preco) : milesimos("00000000", preco);
        return !EnviaComandoMP20(esc() + (duasCasas ? "|09|" : "|56|") +
                                 codigo13(codigoAparado(Item.Codigo)) + "|" + Item.Descricao.left(29) + "|" +
                                 doisDigitos(Item.Aliquota) + "|" + quantidade + "|" + valor + "|" +
                                 desconto + "|" + esc());
    }
    case teNone:
        return true;
    case teSweda: {
        // The fields have no separators, so position is all that tells them apart: 13 characters
        // of code, 7 of quantity in thousandths, 9 of price and 12 of total in hundredths, then
        // description and tax code.
        EnviaComandoSweda(esc() + ".01" + codigo13(codigoAparado(Item.Codigo)) + milesimos("0000000", qtd) +
                          centavos("000000000", preco) + centavos("000000000000", total) +
                          Item.Descricao.left(24) + aliquotaDoModelo(FECFModel, Item.Aliquota) + "}");
        // A refused item must not read as sold, nor take a discount.
        if (!interno::aceitoSweda(FResposta, OnError, FExecuted)) return false;
        // A discount form that is neither of the two counts as no discount here, where the
        // Bematech case throws.
        const QString desconto = formaValida(FormaDesconto)
                                     ? centavos("000000000000", descontoEmValor(Item, FormaDesconto, total))
                                     : QStringLiteral("000000000000");
        // Compared as formatted text, so a discount that rounds to zero hundredths sends no second
        // command.
        if (desconto != QLatin1String("000000000000"))
            EnviaComandoSweda(esc() + ".02" + QString(10, QLatin1Char(' ')) + desconto + "}");
        return true;
    }
    case teSchalterSP:
    case teSchalter30: {
        // Worked out ahead of the library calls, since an unusable tax code throws.
        const int taxa = aliquotaSchalter(FECFModel, Item.Aliquota);
        const QString codigo = codigo13(codigoAparado(Item.Codigo));
        const bool fracao = temFracao(qtd);
        // A fractional quantity such as "1,500" takes more room than "1", and teSchalterSP gets
        // description, quantity and price in a single text, so the description gives up six
        // characters.
        const QString descricao = " " + Item.Descricao.left(fracao ? 23 : 29);
        FResposta.clear();
        if (FECFModel == teSchalterSP) {
            const QString quantidade = formata(fracao ? "#,##0.000" : "###0", qtd);
            const QString valor = formata("##,##0.00", preco).rightJustified(9, QLatin1Char(' '));
            FRetornoSchalter =
                lib.dll32phi->ecfVendaItem(bytes(codigo + descricao + quantidade + " x " + valor),
                                           bytes(centavos("000000000", total)), taxa);
        } else {
            // Split around the comma: 1.5 formats as "0001,500", whose first four characters are
            // the units and whose three from index 5 the decimals. Index 4, the comma, is skipped.
            const QString q = formata("0000.000", qtd);
            const QString inteira = fracao ? q.left(4) : formata("0000", qtd);
            const QString decimais = fracao ? q.mid(5, 3) : QStringLiteral("000");
            FRetornoSchalter =
                lib.dll32phi->ecfVenda_Item(bytes(codigo), bytes(descricao), bytes(inteira), bytes(decimais),
                                            bytes(centavos("000000000", preco)), taxa);
        }
        bool aceito = VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
        // The discount is a separate command on the item just registered, so it is tried only
        // after that was accepted. FormaDesconto is checked only when there is a discount; without
        // one any value passes.
        if (aceito && Item.Desconto > Currency()) {
            if (!formaValida(FormaDesconto)) throw EInvalidEntry(erroFormaDesconto(FormaDesconto));
            FResposta.clear();
            FRetornoSchalter = lib.dll32phi->ecfDescItem(
                0, "Desconto:", bytes(centavos("000000000", descontoEmValor(Item, FormaDesconto, total))));
            aceito = VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
        }
        return aceito;
    }
    case teYanco: {
        // Trimmed, cut and padded to exactly 30 characters, because the fields after it in the
        // command are placed by position.
        const QString descricao =
            interno::textoYanco(Item.Descricao.trimmed().left(30).leftJustified(30, QLatin1Char(' ')));
        // Price, quantity and total all go in thousandths, whatever CasasDecimais is; that choice
        // travels as the last digit, "0" for two decimals and "1" otherwise.
        EnviaComandoYanco(FNumPorta, "14/" + codigo13(codigoAparado(Item.Codigo)) + descricao +
                                         milesimos("000000000", preco) + milesimos("0000000", qtd) +
                                         milesimos("000000000000", total) +
                                         aliquotaDoModelo(FECFModel, Item.Aliquota) +
                                         (CasasDecimais == 2 ? "0" : "1"));
        bool lido = LeRetornoYanco();
        // Both are asked for: a reply that was read does not by itself let the discount go out,
        // Executed has to be set as well.
        if (lido && FExecuted && Item.Desconto > Currency()) {
            if (!formaValida(FormaDesconto)) throw EInvalidEntry(erroFormaDesconto(FormaDesconto));
            EnviaComandoYanco(FNumPorta,
                              "18/" + centavos("000000000000", descontoEmValor(Item, FormaDesconto, total)) +
                                  "/0000/0");
            lido = LeRetornoYanco();
        }
        return lido;
    }
    }
    return false;
}

// Works in two passes: the first switch throws for models that cannot cancel by number, or for a
// number too large, before anything is sent; the second sends the command.
bool TPrgFisc::CancelaItem(int NumeroItem) {
    // Padding does not cut: 7 gives "007" and "0007", while 1234 stays "1234" in both texts.
    const QString tres = QStringLiteral("%1").arg(NumeroItem, 3, 10, QLatin1Char('0'));
    const QString quatro = QStringLiteral("%1").arg(NumeroItem, 4, 10, QLatin1Char('0'));
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
    case teSchalterSP:
    case teSchalter30:
        // These models are sent the number as four digits, so 9999 is the largest that fits.
        if (NumeroItem >= 10000)
            throw EInvalidEntry("Parametro invalido : " + QString::number(NumeroItem) +
                                " Numero do Item deve ser inferior a 9999");
        break;
    case teSweda:
    case teYanco:
        throw EInvalidEntry(QStringLiteral("Este ECF Não Permite Cancelamento Aleatório de Itens"));
    case teUrano:
        // Its library has no item cancellation: sending nothing must not read as a cancellation done.
        FExecuted = false;
        throw EInvalidEntry(QStringLiteral("Este ECF Não Permite Cancelamento de Itens"));
    default:
        break;
    }
    switch (FECFModel) {
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Cancelar_Item(bytes(tres));
        VerificaRetornoEpson("EPSON_Fiscal_Cancelar_Item");
        return true;
    case teUrano1EFC:
    case teUrano2EFC:
        return aceitoUrano(lib.dll2efc3->CancelaItem("CANCELAMENTO", bytes(tres)), FExecuted);
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_CancelaItemGenerico(bytes(quatro));
        // A refused cancellation must not read as done: the screen would drop an item the printer kept.
        FExecuted = FRetorno == 1;
        return FExecuted;
    case teSwedaST120:
        FExecuted = EnviaComandoST120(bytes("*05|" + quatro));
        return FExecuted;
    case teBematech2100:
        // This library takes the plain number, without zeros in front.
        FRetorno = lib.bemafi32->Bematech_FI_CancelaItemGenerico(QByteArray::number(NumeroItem));
        VerificaRetornoBematech();
        return true;
    case teElgin:
        return VerificaRetornoElgin(lib.elgin->Elgin_CancelaItemGenerico(bytes(quatro)));
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_CancelaItem(bytes(quatro), "1");
        interno::respostaDaruma(lib.fs345_32);
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_CancelaItemGenerico(bytes(quatro));
        LeRetornoDaruma();
        return true;
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + "|31|" + quatro + "|" + esc());
    case teNone:
        return true;
    case teSchalterSP:
    case teSchalter30:
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfCancItemDef(bytes(quatro), bytes("CANCELADO ITEM " + quatro));
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
    // These models have already thrown above; their labels stay so that the switch names every
    // model without a default.
    case teUrano:
    case teSweda:
    case teYanco:
        break;
    }
    return false;
}

// There is no return value, so callers learn the outcome from the state left by each model's
// check, such as Executed.
void TPrgFisc::CancelaCupom() {
    switch (FECFModel) {
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Cancelar_Cupom();
        VerificaRetornoEpson("EPSON_Fiscal_Cancelar_Cupom");
        break;
    // A refused cancellation must not read as done: the sale would be dropped while the printer keeps it.
    case teUrano1EFC:
    case teUrano2EFC:
        // The paper is advanced only after an accepted cancellation, by 6 lines on teUrano1EFC and
        // 10 on teUrano2EFC.
        if (aceitoUrano(lib.dll2efc3->CancelaCupom("0", 0), FExecuted))
            lib.dll2efc3->AvancaLinhas(FECFModel == teUrano1EFC ? "6" : "10");
        break;
    case teSwedaS7000:
        // A call of the Urano library, which answers 0 when done; this model has no box for it.
        FExecuted = lib.dll2efc3->CancelaVenda("4") == 0;
        break;
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_CancelaCupom();
        aceitoConvecf(FRetorno, FExecuted);
        break;
    case teSwedaST120:
        FExecuted = EnviaComandoST120("*08");
        break;
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_CancelaCupom();
        VerificaRetornoBematech();
        break;
    case teElgin:
        VerificaRetornoElgin(lib.elgin->Elgin_CancelaCupom());
        break;
    case teUrano:
        // On a refusal the paper feed is skipped. The parameters are cleared afterwards, so the
        // feed command sees just its own.
        if (!aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "CancelaCupom"), FExecuted)) break;
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "Avanco", "200", 10);
        lib.dllg2->DLLG2_ExecutaComando(0, "AvancaPapel");
        break;
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_CancelaDoc("1");
        interno::respostaDaruma(lib.fs345_32);
        aceitoDaruma(retorno, FExecuted);
        break;
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_CancelaCupom();
        LeRetornoDaruma();
        break;
    case teBematech:
    case teBematechII:
        EnviaComandoMP20(esc() + "|14|" + esc());
        break;
    case teSweda:
        EnviaComandoSweda(esc() + ".05}");
        break;
    case teSchalterSP:
    case teSchalter30:
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfCancDoc(" ");
        // The feed depends on the verdict, and its length on the model: 7 lines on teSchalterSP, 8
        // on teSchalter30.
        if (VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N"))
            lib.dll32phi->ecfLineFeed(1, FECFModel == teSchalterSP ? 7 : 8);
        break;
    case teYanco:
        EnviaComandoYanco(FNumPorta, "1E");
        LeRetornoYanco();
        break;
    // With no printer there is nothing to cancel, and Executed keeps the value it had.
    case teNone:
        break;
    }
}

} // namespace printers
