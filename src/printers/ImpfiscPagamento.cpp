// Fiscal coupon: surcharge or discount on the subtotal, payments and the closing with its message.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Convecf.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Dll2Efc3.h"
#include "platform/ecf/Dll32phi.h"
#include "platform/ecf/Dll32phiNova.h"
#include "platform/ecf/DllG2.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Fs345_32.h"
#include "platform/ecf/InterfaceEpson.h"
#include "platform/ecf/Mp20fi32.h"
#include "platform/rtl/Format.h"

namespace printers {

using interno::aceitoConvecf;
using interno::aceitoDaruma;
using interno::aceitoUrano;
using interno::bytes;
using interno::centavos;
using interno::esc;
using interno::formata;
using interno::respostaDaruma;
using rtl::Currency;

namespace {

// The message cut into lines of the given widths, each line starting where the one before it ended.
QStringList linhas(const QString& texto, const QList<int>& larguras) {
    // The list has one entry for each width, whatever the length of the text, because mid() past
    // the end gives an empty string. With eight widths of 48, a text of 100 characters gives 48,
    // 48 and 4 characters and five empty entries. Text beyond the sum of the widths is dropped.
    QStringList r;
    qsizetype pos = 0;
    for (int largura : larguras) {
        r.append(texto.mid(pos, largura));
        pos += largura;
    }
    return r;
}

// The number of lines times the width is the longest message that gets through: larguras(8, 48)
// lets 384 characters pass.
QList<int> larguras(int quantas, int largura) {
    return QList<int>(quantas, largura);
}

bool acrescimo(QChar tipo) {
    return tipo == QLatin1Char('a') || tipo == QLatin1Char('A');
}

bool desconto(QChar tipo) {
    return tipo == QLatin1Char('d') || tipo == QLatin1Char('D');
}

constexpr Currency zero{};

// Only plain blanks at the end go; leading blanks and line breaks stay, which trimmed() would
// remove. The text is taken by value, so the caller's string is not changed.
QString semBrancosNoFim(QString texto) {
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

} // namespace

bool TPrgFisc::IniciaFechamentoCupom(QChar Tipo, double Valor) {
    // Whole cents: the amount written with two decimals and the decimals dropped.
    QString cents = rtl::FormatFloat("#####0.00", Valor * 100);
    // Removes the decimal separator and both decimals: 12.34 becomes "1234.00" and then "1234".
    // Formatting before cutting matters for binary fractions: 0.29 * 100 lies just under 29, and a
    // plain cast to an integer would give 28.
    cents.chop(3);
    // Only the Epson and Urano branches ask for an amount above zero. The Bematech and CONVECF
    // branches can send a zero amount, which their closing starts with.
    const bool presente = Valor > 0;
    switch (FECFModel) {
    // The answer is true even after a refusal, which has to be looked for in FExecuted.
    // FechaCupomPagoEm therefore tests both.
    case teEpson:
        if (presente && (acrescimo(Tipo) || desconto(Tipo))) {
            FRetorno = lib.interfaceEpson->EPSON_Fiscal_Desconto_Acrescimo_Subtotal(
                bytes(cents), 2, desconto(Tipo) ? 1 : 0, 0);
            VerificaRetornoEpson("EPSON_Fiscal_Desconto_Acrescimo_Subtotal");
        }
        return true;
    case teUrano1EFC:
    case teUrano2EFC:
        if (presente && acrescimo(Tipo))
            return aceitoUrano(lib.dll2efc3->AcrescimoSubtotal("0", "ACRESCIMO", bytes(cents)), FExecuted);
        if (presente && desconto(Tipo))
            return aceitoUrano(lib.dll2efc3->DescontoSubtotal("0", "DESCONTO", bytes(cents)), FExecuted);
        return true;
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_IniciaFechamentoCupom(
            bytes(QString(Tipo)), "$", bytes(rtl::FormatFloat("###,##0.00", Valor)));
        VerificaRetornoBematech();
        return true;
    // The mask pads to four digits, so 0.50 goes out as "0050" and no amount as "0000". Tipo is
    // sent as it came, in either case.
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + "|32|" + Tipo + "|" + rtl::FormatFloat("0000", Valor * 100) + "|" +
                                 esc());
    // A Tipo that is neither surcharge nor discount sends nothing and still counts as done. With a
    // valid Tipo the command goes out even for zero.
    case teSwedaS7000:
    case teSwedaST200:
        if (acrescimo(Tipo) || desconto(Tipo)) {
            FRetorno = lib.convecf->ECF_IniciaFechamentoCupom(acrescimo(Tipo) ? "A" : "D", "$", bytes(cents));
            return aceitoConvecf(FRetorno, FExecuted);
        }
        return true;
    case teNone:
    case teSweda:
    case teSchalterSP:
    case teYanco:
        return true;
    default:
        return false;
    }
}

// Each model wants the amount in its own form: bare digits, padded digits or text with separators.
// The masks are part of the printer's command and cannot be swapped between branches. Several
// branches return true and leave the real outcome to FExecuted.
bool TPrgFisc::EfetuaFormaPagamento(const QString& Forma, Currency Valor) {
    switch (FECFModel) {
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_EfetuaFormaPagamentoDescricaoForma(
            bytes(Forma), bytes(centavos("########0", Valor)), 0);
        return aceitoConvecf(FRetorno, FExecuted);
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Pagamento(
            "1", bytes(interno::milesimos("########0", Valor)), 3, "", "");
        VerificaRetornoEpson("EPSON_Fiscal_Pagamento");
        return true;
    // Forma carries two fields here: the first two characters are the code and the next ten the
    // name. "01DINHEIRO" is sent as "01" and "DINHEIRO".
    case teUrano1EFC:
        return aceitoUrano(lib.dll2efc3->Pagamento(bytes(Forma.left(2)), bytes(Forma.mid(2, 10)),
                                                   bytes(centavos("0", Valor)), "1"),
                           FExecuted);
    // Code and name are fixed for this model, so Forma has no effect.
    case teUrano2EFC:
        return aceitoUrano(lib.dll2efc3->Pagamento("00", "R$", bytes(centavos("0", Valor)), "0"), FExecuted);
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_EfetuaFormaPagamento(bytes(Forma),
                                                                  bytes(formata("###,###,##0.00", Valor)));
        VerificaRetornoBematech();
        return true;
    // respostaDaruma makes another library call, so the code of the payment is saved first and
    // judged afterwards.
    case teDaruma: {
        const int retorno =
            lib.fs345_32->DAR_DescFormPag("A", bytes(centavos("000000", Valor)), bytes(Forma), "1");
        respostaDaruma(lib.fs345_32);
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_EfetuaFormaPagamento(
            bytes(Forma.trimmed()), bytes(formata("###,###,##0.00", Valor).trimmed()));
        LeRetornoDaruma();
        return true;
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + "|33|" + Forma + "|" + centavos("00000000000000", Valor) + "|" +
                                 esc());
    case teSweda: {
        // Taking out both separators makes the digits independent of which one marks the decimals:
        // 12.34 is formatted to ten places and two decimals and ends as the twelve digits
        // "000000001234".
        const QString digitos = RetiraCaractere(RetiraCaractere(formata("0000000000.00", Valor), ","), ".");
        EnviaComandoSweda(esc() + ".1001" + digitos + "}");
        return true;
    }
    // Forma is printed as a line of text in this step, and Valor takes no part in it.
    case teSchalterSP:
    case teSchalter30:
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfImpLinha(bytes(Forma));
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
    case teNone:
    case teYanco:
        return true;
    default:
        return false;
    }
}

// This is a whole closing for teBematechII, not just a payment: it starts the closing with a zero
// surcharge, asks for the index of the form TEF, pays with that index and ends with the
// description. On other models it returns without doing anything.
void TPrgFisc::FormaPagamentoIndice(const QString& Indice, const QString& Descricao, Currency Valor) {
    if (FECFModel != teBematechII) return;
    bool numero = false;
    const int indice = Indice.trimmed().toInt(&numero);
    // The check comes before the first command, so a bad index throws while the coupon is still
    // untouched. "7" and " 07 " pass; "0", "51", letters and an empty text do not.
    if (!numero || indice < 1 || indice > 50)
        throw EInvalidEntry(QStringLiteral("Indice da Forma de Pagamento Fora de Faixa (01 a 50)"));
    // The blank put in front counts towards the limit, so at most 383 characters of Descricao are
    // sent.
    const QString descricao = (" " + Descricao).left(384);
    const QString valor = centavos("000", Valor).left(14);
    FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + "|32|A|0000|" + esc()));
    FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + "|71|TEF|" + esc()));
    // The buffer must have its size before the call, because the library fills it in place. The
    // read has to come straight after the |71| command, whose answer it fetches, and before |72|,
    // which needs the index.
    QByteArray variaveis(3000, ' ');
    lib.mp20fi32->Le_Variaveis(variaveis);
    // The printer answers with the index it gives this payment; Indice itself is only checked.
    const QString informado = interno::textoDoBuffer(variaveis).trimmed();
    FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + "|72|" + informado + "|" + valor + "|" + esc()));
    FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + "|34|" + descricao + "|" + esc()));
}

// A leading asterisk is a mark for the ST200 and Epson branches: it selects another layout and is
// not printed. The other branches do not look at it and send the message with the asterisk in it.
bool TPrgFisc::TerminaFechamentoCupom(const QString& Mensagem) {
    const bool estrela = Mensagem.startsWith(QLatin1Char('*'));
    switch (FECFModel) {
    case teSwedaS7000:
        FRetorno = lib.convecf->ECF_TerminaFechamentoCupom(bytes(Mensagem));
        return aceitoConvecf(FRetorno, FExecuted);
    // With the mark, up to 255 characters are padded to 336, which is seven times 48, so that the
    // signature text begins at the same position whatever the message length. Without it the two
    // parts join into the first 303 characters of the message.
    case teSwedaST200: {
        const QString texto = estrela ? Mensagem.mid(1, 255).leftJustified(336, QLatin1Char(' ')) +
                                            "ASSINATURA:___________________"
                                      : Mensagem.left(48) + Mensagem.mid(48, 255);
        FRetorno = lib.convecf->ECF_TerminaFechamentoCupom(bytes(texto));
        return aceitoConvecf(FRetorno, FExecuted);
    }
    case teEpson: {
        // The library call takes exactly eight lines, and both branches supply them: five rows and
        // three empty ones, or eight rows. A marked message thus prints at most 240 characters and
        // an unmarked one 384.
        QStringList l = estrela ? linhas(Mensagem.mid(1, 1000), larguras(5, 48)) + QStringList(3, QString())
                                : linhas(Mensagem, larguras(8, 48));
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Imprimir_Mensagem(bytes(l[0]), bytes(l[1]), bytes(l[2]),
                                                                      bytes(l[3]), bytes(l[4]), bytes(l[5]),
                                                                      bytes(l[6]), bytes(l[7]));
        VerificaRetornoEpson("EPSON_Fiscal_Imprimir_Mensagem");
        FRetorno = lib.interfaceEpson->EPSON_Fiscal_Fechar_Cupom(1, 0);
        VerificaRetornoEpson("EPSON_Fiscal_Fechar_Cupom");
        return true;
    }
    case teUrano1EFC:
    case teUrano2EFC: {
        const bool um = FECFModel == teUrano1EFC;
        // A refused message stops the closing: the coupon is not closed without it.
        if (!aceitoUrano(lib.dll2efc3->Propaganda("0", bytes(Mensagem.left(um ? 240 : 168))), FExecuted) ||
            !aceitoUrano(lib.dll2efc3->FechaCupom(0), FExecuted))
            return false;
        // The feed is reached only after an accepted closing, and its own answer does not change
        // the result.
        lib.dll2efc3->AvancaLinhas(um ? "6" : "10");
        return true;
    }
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_TerminaFechamentoCupom(bytes(Mensagem));
        VerificaRetornoBematech();
        return true;
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + "|34|" + Mensagem + "|" + esc());
    case teSweda:
        EnviaComandoSweda(esc() + ".120" + Mensagem + "}");
        return true;
    case teSchalterSP:
    case teSchalter30:
        lib.dll32phi->ecfLineFeed(1, 1);
        // Eight lines are sent whatever the length, so a short message is followed by empty ones.
        // FechaSchalter, by contrast, stops at the first empty piece.
        for (const QString& linha : linhas(Mensagem, larguras(8, 48)))
            lib.dll32phi->ecfImpLinha(bytes(linha));
        return true;
    case teNone:
        return true;
    default:
        return false;
    }
}

// The closing shared by the Schalter models; only the payment and the ending differ, and these
// come in as callbacks. Both run before the method returns, which is why the callers' lambdas may
// capture locals by reference. The result is that of the ending.
bool TPrgFisc::FechaSchalter(QChar Tipo, const QString& Mensagem, Currency Valor, int largura,
                             const std::function<int()>& paga, const std::function<int()>& encerra) {
    FResposta.clear();
    // The subtotal is asked for before the surcharge or discount is applied to it. Without an
    // amount both calls are skipped and the payment comes first.
    if (Valor > zero) {
        lib.dll32phi->ecfSubTotal();
        const bool soma = Tipo == QLatin1Char('a');
        lib.dll32phi->ecfCancAcresDescSubTotal(soma ? 1 : 0, 0, bytes(soma ? "ACRÉSCIMO" : "DESCONTO"),
                                               bytes(centavos("0000000000", Valor)));
    }
    FRetornoSchalter = paga();
    // A refused payment leaves before the message and the ending, so encerra is not called on a
    // coupon that is not paid.
    if (!VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N")) return false;
    lib.dll32phi->ecfLineFeed(1, 1);
    // A message that fits in one row goes as it is, even when empty. A longer one is cut into
    // eight pieces, of which the tail may be empty: 100 characters at width 40 give 40, 40 and 20,
    // and the loop stops at the fourth.
    const QStringList texto =
        Mensagem.size() > largura ? linhas(Mensagem, larguras(8, largura)) : QStringList{Mensagem};
    for (const QString& linha : texto) {
        if (linha.isEmpty() && texto.size() > 1) break;
        FRetornoSchalter = lib.dll32phi->ecfImpLinha(bytes(linha));
        // The check is made for its handling of the error; its answer is not used, so a refused
        // line does not stop the closing.
        VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
    }
    FRetornoSchalter = encerra();
    const bool encerrado = VerificaRetornoSchalter(FRetornoSchalter, FResposta, "N");
    if (encerrado) lib.dll32phi->ecfLineFeed(1, 8);
    return encerrado;
}

// Closes in one call where the library or the printer allows it, without a payment form from the
// caller: each model gets a fixed one. The message is cut to 496 characters before any branch sees
// it.
bool TPrgFisc::FechaCupom(QChar Tipo, const QString& Mensagem, Currency ValorPago, Currency Valor) {
    const QString mensagem = Mensagem.left(496);
    const QString valor = formata("###,##0.00", Valor), pago = formata("###,##0.00", ValorPago);
    switch (FECFModel) {
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_FechaCupom("DINHEIRO", Tipo == QLatin1Char('d') ? "D" : "A", "$",
                                               bytes(valor), bytes(pago), bytes(mensagem));
        return aceitoConvecf(FRetorno, FExecuted);
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_FechaCupom("A VISTA", bytes(QString(Tipo)), "$", bytes(valor),
                                                        bytes(pago), bytes(mensagem));
        VerificaRetornoBematech();
        return true;
    case teDaruma: {
        // A refused step stops the closing, which must not read as a closed coupon.
        int retorno = lib.fs345_32->DAR_Subtotal("1");
        respostaDaruma(lib.fs345_32);
        if (!aceitoDaruma(retorno, FExecuted)) return false;
        retorno = lib.fs345_32->DAR_DescFormPag("A", bytes(centavos("0", ValorPago)), "TOTAL", "1");
        respostaDaruma(lib.fs345_32);
        if (!aceitoDaruma(retorno, FExecuted)) return false;
        retorno = lib.fs345_32->DAR_FechaCupom(bytes(mensagem), "1");
        respostaDaruma(lib.fs345_32);
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        if (Valor > zero) {
            FRetornoDaruma = lib.daruma32->Daruma_FI_IniciaFechamentoCupom(bytes(QString(Tipo).toUpper()),
                                                                           "$", bytes(valor));
            LeRetornoDaruma();
        }
        return true;
    case teBematech:
    case teBematechII: {
        const QString pago14 = centavos("00000000000000", ValorPago).left(14);
        // The doubled backslash sends the four characters \xff as text, not one byte of that
        // value. This tail is shared by both command layouts below.
        const QString fim = "|" + mensagem + "|" + "\\xff" + "|" + esc();
        // The case of Tipo selects the layout. With Valor 5.00 and 20.00 paid, "A" sends
        // |10|0500|00000000002000|A|, with the value ahead in four digits. "a" sends
        // |10|xxxx|00000000002000|a|00000000000500|, with the value behind in fourteen.
        if (Tipo == QLatin1Char('A') || Tipo == QLatin1Char('D'))
            return !EnviaComandoMP20(esc() + "|10|" + centavos("0000", Valor) + "|" + pago14 + "|" + Tipo +
                                     fim);
        if (Tipo == QLatin1Char('a') || Tipo == QLatin1Char('d'))
            return !EnviaComandoMP20(esc() + "|10|xxxx|" + pago14 + "|" + Tipo + "|" +
                                     centavos("00000000000000", Valor) + fim);
        // Any other Tipo throws before a command is sent, even when Valor is zero.
        throw EInvalidEntry(QString(Tipo) + " Nao e um valor valido para Tipo. Escolha entre a, d, A e D.");
    }
    case teNone:
    case teSweda:
        return true;
    case teSchalterSP:
    case teSchalter30: {
        const QByteArray pago10 = bytes(centavos("0000000000", ValorPago));
        // The two models share this branch but differ in row width, 48 against 40 characters, and
        // in the library call that takes the payment.
        const bool sp = FECFModel == teSchalterSP;
        return FechaSchalter(
            Tipo, mensagem, Valor, sp ? 48 : 40,
            [&] {
                return sp ? lib.dll32phi->ecfPagCancPag(0, "VALOR PAGO", pago10, 0, 0)
                          : lib.dll32phi->ecfPagamento(0, "00", pago10, 0);
            },
            [&] { return lib.dll32phi->ecfFimTrans(" "); });
    }
    // A shorter message is filled with blanks up to 168 characters, and the reply is then read to
    // learn whether the closing was accepted.
    case teYanco:
        EnviaComandoYanco(FNumPorta,
                          "16/00" + interno::textoYanco(mensagem).leftJustified(168, QLatin1Char(' ')));
        return LeRetornoYanco();
    case teEpson:
    case teUrano1EFC:
    case teUrano2EFC:
        // Their libraries close in three steps only; without them the coupon would stay open while the
        // sale reads as closed.
        return FechaEmTresPassos(Tipo, mensagem, ValorPago, Valor);
    default:
        // No close in one call on this model: nothing happened, which must not read as a closed coupon.
        FExecuted = false;
        return false;
    }
}

// Of the models FechaCupom sends here, only teUrano1EFC looks at the form: it takes "00" as the
// code and an empty name. The Epson and teUrano2EFC payments use fixed values of their own.
bool TPrgFisc::FechaEmTresPassos(QChar Tipo, const QString& Mensagem, Currency ValorPago, Currency Valor) {
    // Form "00": the printer's first payment form, cash.
    return FechaCupomPagoEm(Tipo, Mensagem, ValorPago, Valor, QStringLiteral("00"));
}

// FExecuted is set to true first because a step may return true without touching it, and a false
// left by an earlier command would then read as a refusal. Afterwards both the answer and
// FExecuted must be true for the next step to run.
bool TPrgFisc::FechaCupomPagoEm(QChar Tipo, const QString& Mensagem, Currency ValorPago, Currency Valor,
                                const QString& Forma) {
    // Each step reports its own refusal; the first one refused ends the close, which then did not happen.
    // The MP-20 pair, the MP-2100 and the CONVECF models start every close with the subtotal, even of
    // nothing; the others only send an amount.
    FExecuted = true;
    const bool subtotalSempre = FECFModel == teBematech || FECFModel == teBematechII ||
                                FECFModel == teBematech2100 || FECFModel == teSwedaS7000 ||
                                FECFModel == teSwedaST200;
    // The order inside the condition matters: the step runs first and FExecuted is read after it.
    // With Valor zero an Epson coupon skips this step, while an MP-20 one still gets its |32|
    // command with 0000.
    if ((Valor > zero || subtotalSempre) && (!IniciaFechamentoCupom(Tipo, Valor.toDouble()) || !FExecuted))
        return false;
    if (!EfetuaFormaPagamento(Forma, ValorPago) || !FExecuted) return false;
    return TerminaFechamentoCupom(Mensagem) && FExecuted;
}

// The result means different things by model: CONVECF models return whether the closing was
// accepted, teSwedaST120 returns false with the outcome in FExecuted, and the remaining ones
// return true once the commands are sent.
bool TPrgFisc::FechaCupomSweda(const QString& Tipo, const QString& Mensagem, Currency ValorPago,
                               Currency Valor, const QString& TextoAdicional, const QString& FormaPagamento) {
    const QString tipo = Tipo.toUpper();
    switch (FECFModel) {
    case teSwedaS7000:
    case teSwedaST200:
        // These models close through CONVECF alone: their SERSWEDA port is never opened.
        FRetorno = lib.convecf->ECF_FechaCupom(bytes(FormaPagamento), bytes(Tipo), "$",
                                               bytes(formata("###,##0.00", Valor)),
                                               bytes(formata("###,##0.00", ValorPago)), bytes(Mensagem));
        return aceitoConvecf(FRetorno, FExecuted);
    case teSwedaST120: {
        // The sale reads only Executed here: a refused step stops the closing and leaves it False.
        QString forma = FormaPagamento.left(2);
        // An empty form or one starting with a blank becomes "01"; otherwise the first two
        // characters are the code.
        if (forma.isEmpty() || forma.startsWith(QLatin1Char(' '))) forma = "01";
        const auto envia = [this](const QString& comando) { return EnviaComandoST120(bytes(comando)); };
        bool feito = true;
        // With no amount, or another Tipo, neither command goes out and feito stays true, so the
        // closing goes on.
        if (tipo == QLatin1String("A") && Valor > zero) feito = envia("*54|" + formata("0.00", Valor));
        if (tipo == QLatin1String("D") && Valor > zero) feito = envia("*55|" + formata("0.00", Valor));
        // The && chain sends the steps in order and stops at the first refusal, so the payment is
        // not sent after a refused *34 and the closing *07 is not sent after a refused payment.
        // The assignment comes last and sets FExecuted for the whole chain.
        FExecuted = feito && envia("*34|L1") && envia("*06|" + forma + "|" + formata("0.00", ValorPago)) &&
                    envia("*07|" + TextoAdicional + "\r\n" + Mensagem + "|2");
        return false;
    }
    default:
        break;
    }
    // From here on the commands are built for EnviaComandoSweda. Surcharge and discount have
    // different layouts: eleven digits for the one, ten blanks and twelve digits for the other.
    if (tipo == QLatin1String("A") && Valor > zero)
        EnviaComandoSweda(esc() + ".11510000" + centavos("00000000000", Valor) + "S}");
    if (tipo == QLatin1String("D") && Valor > zero)
        EnviaComandoSweda(esc() + ".03" + QString(10, QLatin1Char(' ')) + centavos("000000000000", Valor) +
                          "S}");
    // Here FormaPagamento is a plain switch: "S" selects the .1002 command, and any other text
    // .1001.
    EnviaComandoSweda(esc() + (FormaPagamento == QLatin1String("S") ? ".1002" : ".1001") +
                      centavos("000000000000", ValorPago) + "}");
    QString partes;
    // Each row becomes "0" and 40 characters, so a message of 50 characters gives two blocks of
    // 41, the second filled up with blanks. An empty message closes with the short command, and
    // TextoAdicional goes out only along with a message.
    for (const QString& parte : linhas(Mensagem, larguras(8, 40)))
        if (!parte.isEmpty()) partes += "0" + parte.leftJustified(40, QLatin1Char(' '));
    EnviaComandoSweda(esc() + (partes.isEmpty() ? ".12}" : ".12NN" + partes + TextoAdicional + "}"));
    return true;
}

// Unlike FechaCupom, this takes the payment form from the caller. The models grouped at the end
// get true with nothing sent.
bool TPrgFisc::FechaCupomSchalter(QChar Tipo, const QString& Mensagem, Currency ValorPago, Currency Valor,
                                  const QString& FormaPagamento) {
    const QString mensagem = Mensagem.left(496);
    const QByteArray pago10 = bytes(centavos("0000000000", ValorPago));
    switch (FECFModel) {
    case teSchalterSP:
        return FechaSchalter(
            Tipo, mensagem, Valor, 48, [&] { return lib.dll32phi->ecfPrazoCancPrazo(0, " ", pago10, 0, 0); },
            [&] { return lib.dll32phi->ecfFimTrans(" "); });
    case teSchalter30: {
        // Padding makes "3" into "03". An empty form and "0" both become "00", which is then
        // replaced by "02".
        QString forma = FormaPagamento.rightJustified(2, QLatin1Char('0'));
        if (forma == QLatin1String("00")) forma = "02";
        // Form "03" changes the ending, not the payment: the transaction is closed with
        // ecfFimTransVinc in place of ecfFimTrans.
        const bool vinculado = forma == QLatin1String("03");
        return FechaSchalter(
            Tipo, mensagem.left(320), Valor, 40,
            [&] { return lib.dll32phi->ecfPagamento(0, bytes(forma), pago10, 0); },
            [&] {
                return vinculado ? lib.dll32phiNova->ecfFimTransVinc("OPERADOR", "01")
                                 : lib.dll32phi->ecfFimTrans(" ");
            });
    }
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_FechaCupom(bytes(FormaPagamento), bytes(QString(Tipo)), "$",
                                               bytes(formata("###,##0.00", Valor)),
                                               bytes(formata("###,##0.00", ValorPago)), bytes(mensagem));
        return aceitoConvecf(FRetorno, FExecuted);
    case teNone:
    case teBematech:
    case teBematechII:
    case teSweda:
    case teYanco:
        return true;
    default:
        return false;
    }
}

// The result is false on every path and says nothing about success; the caller has to read
// FExecuted.
bool TPrgFisc::FechaCupomElginDaruma(const QString& Tipo, const QString& Mensagem, Currency ValorPago,
                                     Currency Valor, const QString& FormaPagamento) {
    switch (FECFModel) {
    case teElgin: {
        const QString forma = FormaPagamento.isEmpty() ? QStringLiteral("*A VISTA") : FormaPagamento;
        if (Valor > zero)
            VerificaRetornoElgin(lib.elgin->Elgin_AcrescimoDescontoSubtotalMFD(
                bytes(Tipo.toUpper()), "$", bytes(formata("###,###,##0.00", Valor).trimmed())));
        VerificaRetornoElgin(lib.elgin->Elgin_EfetuaFormaPagamento(
            bytes(forma), bytes(formata("###,###,##0.00", ValorPago).trimmed())));
        // A refused closing must not read as a closed coupon.
        VerificaRetornoElgin(lib.elgin->Elgin_TerminaFechamentoCupom(bytes(Mensagem.left(384))));
        break;
    }
    case teDaruma: {
        const QString mensagem = Mensagem.left(496);
        // Only lower-case "a" and "d" select an adjustment. With any other Tipo the amount is
        // taken as zero, so the coupon is totalled without surcharge or discount.
        const QChar tipo = Tipo == QLatin1String("a") || Tipo == QLatin1String("d") ? Tipo[0] : QChar();
        const Currency valor = tipo.isNull() ? zero : Valor;
        // A refused step stops the closing, which must not read as a closed coupon.
        int retorno = 0;
        // With an amount, the adjustment is judged first and the subtotal follows. Without one, a
        // single totalling call with zeros takes their place. Both ways leave their last code in
        // retorno for the check after the block.
        if (valor > zero) {
            retorno = lib.fs345_32->DAR_Totaliza(tipo == QLatin1Char('a') ? "5" : "1",
                                                 bytes(centavos("0", valor)), "1");
            respostaDaruma(lib.fs345_32);
            if (!aceitoDaruma(retorno, FExecuted)) break;
            retorno = lib.fs345_32->DAR_Subtotal("1");
        } else {
            retorno = lib.fs345_32->DAR_Totaliza("0", "0", "1");
        }
        respostaDaruma(lib.fs345_32);
        if (!aceitoDaruma(retorno, FExecuted)) break;
        // "1" selects the "A" payment, and any other form, an empty one too, the "B" payment. The
        // same flag selects the row widths of the message further down.
        const bool avista = FormaPagamento == QLatin1String("1");
        retorno = lib.fs345_32->DAR_DescFormPag(avista ? "A" : "B", bytes(centavos("0", ValorPago)),
                                                QByteArray(48, '-'), "1");
        respostaDaruma(lib.fs345_32);
        if (!aceitoDaruma(retorno, FExecuted)) break;
        // The slip keeps its own line widths; each line starts where the one before it ended.
        const QList<int> l =
            avista ? QList<int>{48, 48, 48, 47, 48, 48, 48, 48} : QList<int>{48, 48, 48, 47, 39, 48, 48, 48};
        QStringList partes = linhas(mensagem, l);
        // Short messages leave empty entries at the end; they are removed so that join() adds no
        // line breaks for them. A message of 100 characters goes out as three rows with two
        // breaks.
        partes.removeAll(QString());
        retorno = lib.fs345_32->DAR_FechaCupom(bytes(partes.join(QLatin1Char('\n'))), "1");
        respostaDaruma(lib.fs345_32);
        // Called for FExecuted alone; its answer is not needed, because the method returns false
        // in any case.
        aceitoDaruma(retorno, FExecuted);
        break;
    }
    case teDaruma2: {
        const QString forma = FormaPagamento.isEmpty() ? QStringLiteral("Dinheiro") : FormaPagamento;
        FRetornoDaruma = lib.daruma32->Daruma_FI_FechaCupom(
            bytes(forma.trimmed()), bytes(Tipo.trimmed()), "$",
            bytes(formata("###,###,##0.00", Valor).trimmed()),
            // The message keeps the blanks it starts with: its rows are laid out to the printer's width.
            bytes(formata("###,###,##0.00", ValorPago).trimmed()), bytes(semBrancosNoFim(Mensagem)));
        LeRetornoDaruma();
        break;
    }
    default:
        break;
    }
    return false;
}

// The parameters are added one at a time and must all be in place before DLLG2_ExecutaComando runs
// the command by its name. The outcome reaches the caller through FExecuted only.
void TPrgFisc::PagaCupomUrano(const QString& CodMeioPagamento, const QString& NomeMeioPagamento,
                              Currency Valor) {
    lib.dllg2->DLLG2_AdicionaParam(0, "CodMeioPagamento", bytes(CodMeioPagamento), 4);
    lib.dllg2->DLLG2_AdicionaParam(0, "NomeMeioPagamento", bytes(NomeMeioPagamento), 7);
    lib.dllg2->DLLG2_AdicionaParam(0, "Valor", bytes(formata("########0.00", Valor)), 6);
    aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "PagaCupom"), FExecuted);
}

void TPrgFisc::EncerraDocumentoUrano(const QString& TextoPromocional) {
    const QString texto = RetiraAcentos(TextoPromocional);
    // Clears what an earlier command left, so that only the two parameters added next go with
    // EncerraDocumento.
    lib.dllg2->DLLG2_LimpaParams(0);
    lib.dllg2->DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
    lib.dllg2->DLLG2_AdicionaParam(0, "TextoPromocional", bytes(texto), 7);
    // A refused closing returns here, so the paper is not advanced after a document that is still
    // open.
    if (!aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "EncerraDocumento"), FExecuted)) return;
    // Cleared again, since Operador and TextoPromocional belong to the closing and not to the
    // paper feed.
    lib.dllg2->DLLG2_LimpaParams(0);
    lib.dllg2->DLLG2_AdicionaParam(0, "Avanco", "200", 10);
    // The answer to the feed is not taken, so FExecuted keeps telling whether the document was
    // closed.
    lib.dllg2->DLLG2_ExecutaComando(0, "AvancaPapel");
}

} // namespace printers
