// Documents printed outside a fiscal coupon: the management report, the linked receipt that follows a
// coupon paid by card, the non-fiscal receipt and the non-fiscal receipt of a payment.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Dll32phi.h"
#include "platform/ecf/Dll32phiNova.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Fs345_32.h"
#include "platform/ecf/InterfaceEpson.h"
#include "platform/ecf/Mp20fi32.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

namespace printers {

using interno::bytes;
using interno::esc;

namespace {

// The older Daruma library's error codes carry this flag bit.
constexpr int BitErroDaruma = 0x20000000;

} // namespace

// Only -1 counts as an error here, and the operator sees its number with the flag bit taken off.
// The reply is read whatever Retorno was and is dropped when the method returns, so callers must
// judge success from their own copy of the code.
void TPrgFisc::RespostaDaruma(int Retorno) {
    if (Retorno == -1)
        vcl::ShowMessage(QStringLiteral("Erro:") + QString::number(lib.fs345_32->DAR_Erro() - BitErroDaruma));
    QByteArray resposta(100, ' ');
    lib.fs345_32->DAR_Resposta(resposta, 99);
}

// Zero is success and stays silent. Nothing is returned, so a caller that must act on a failure
// has to keep the code itself, as AbreVinculadoSchalter does with the opening.
void TPrgFisc::ErroSchalter(const QString& Prefixo, int Codigo) {
    if (Codigo != 0) vcl::ShowMessage(Prefixo + QString::number(Codigo));
}

// ---- Management report

void TPrgFisc::RelatorioGerencial(const QString& Texto) {
    // A model without a case here prints nothing and raises no error, and FRetorno then still
    // holds the code of an earlier call.
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        // Straight to the library, without the port set-up and the status file of the exchange.
        FRetorno = lib.mp20fi32->FormataTX(
            bytes(esc() + QStringLiteral("|20|") + Texto + QStringLiteral("|") + esc()));
        break;
    case teSchalter30:
        // Opens the report only; the lines follow through UsaComprovanteNaoFiscalVinculado.
        FRetorno = lib.dll32phi->ecfLXGerencial("OPERADOR");
        break;
    case teDaruma2:
        lib.daruma32->Daruma_FI_RelatorioGerencial(bytes(Texto.trimmed()));
        break;
    default:
        break;
    }
}

void TPrgFisc::FechaRelatorioGerencial() {
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + QStringLiteral("|21|") + esc()));
        break;
    case teDaruma2:
        lib.daruma32->Daruma_FI_FechaRelatorioGerencial();
        break;
    case teSchalter30:
        lib.dll32phiNova->ecfFimTransVinc("OPERADOR", "00");
        lib.dll32phi->ecfLineFeed(1, 5);
        break;
    default:
        break;
    }
}

// ---- Linked receipt

void TPrgFisc::AbreComprovanteNaoFiscalVinculado(const QString& Indice, const QString& COO,
                                                 const QString& Valor) {
    // Valor arrives as text. The Sweda and Epson branches turn it into a Currency, while the
    // Bematech 2100 and Elgin libraries get the text as it came. Indice matters only to the first
    // two.
    switch (FECFModel) {
    // These two open the receipt on the coupon's payment form by its number.
    case teSwedaST120:
        AbreVinculadoST120(Indice, rtl::Currency::fromDouble(rtl::StrToFloat(Valor)));
        break;
    // The index is used only when it reads as a whole number; otherwise "1" stands in. So " 3 "
    // goes out as "3", while "TEF" or an empty index goes out as "1".
    case teEpson: {
        bool numero = false;
        Indice.trimmed().toInt(&numero);
        FRetorno = lib.interfaceEpson->EPSON_Vinculado_Abrir(
            bytes(numero ? Indice.trimmed() : QStringLiteral("1")),
            bytes(interno::centavos("0", rtl::Currency::fromDouble(rtl::StrToFloat(Valor)))), 2, bytes(COO));
        VerificaRetornoEpson(QStringLiteral("EPSON_Vinculado_Abrir"));
        break;
    }
    case teBematech2100:
        FRetorno =
            lib.bemafi32->Bematech_FI_AbreComprovanteNaoFiscalVinculado("TEF", bytes(Valor), bytes(COO));
        VerificaRetornoBematech();
        break;
    case teElgin:
        VerificaRetornoElgin(
            lib.elgin->Elgin_AbreComprovanteNaoFiscalVinculado("TEF", bytes(Valor), bytes(COO)));
        break;
    default:
        // Every other model opens it with the MP-20 command; the Daruma and Schalter screens use their own
        // openings.
        FRetorno = lib.mp20fi32->FormataTX(bytes(esc() + QStringLiteral("|66|TEF|") + esc()));
        break;
    }
}

// True means the line was accepted. Some branches take that from the answer of the call, others
// from FExecuted, which must be read only after the check that follows the library call.
// EnviaComandoMP20 answers true on failure, hence the negation.
bool TPrgFisc::UsaComprovanteNaoFiscalVinculado(const QString& Texto) {
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + QStringLiteral("|67|") + Texto + QStringLiteral("|") + esc());
    case teSchalter30:
        lib.dll32phi->ecfImpLinha(bytes(Texto.left(48)));
        return true;
    case teDaruma: {
        // RespostaDaruma shows a refusal; the line must not read as printed.
        const int retorno = lib.fs345_32->DAR_LinhaX(bytes(Texto), "1");
        RespostaDaruma(retorno);
        return interno::aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_UsaComprovanteNaoFiscalVinculado(bytes(Texto));
        LeRetornoDaruma();
        return FExecuted;
    case teElgin:
        return VerificaRetornoElgin(lib.elgin->Elgin_UsaComprovanteNaoFiscalVinculado(bytes(Texto)));
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_UsaComprovanteNaoFiscalVinculado(bytes(Texto));
        VerificaRetornoBematech();
        return FExecuted;
    case teSwedaST120:
        UsaVinculadoST120(Texto);
        return FExecuted;
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Vinculado_Linha(bytes(Texto));
        VerificaRetornoEpson(QStringLiteral("EPSON_Vinculado_Linha"));
        return FExecuted;
    default:
        return false;
    }
}

// A refusal comes back as in UsaComprovanteNaoFiscalVinculado, through the answer or through
// FExecuted. A model without a case gets false, with nothing sent.
bool TPrgFisc::FechaComprovanteNaoFiscalVinculado() {
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + QStringLiteral("|21|") + esc());
    case teSchalter30:
        lib.dll32phiNova->ecfFimTransVinc("OPERADOR", "00");
        lib.dll32phi->ecfLineFeed(1, 5);
        return true;
    // The linked receipt is closed by the same library call as a fiscal coupon, here with an empty
    // message. The code is kept in a local because RespostaDaruma and aceitoDaruma both need it.
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_FechaCupom("", "1");
        RespostaDaruma(retorno);
        return interno::aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_FechaComprovanteNaoFiscalVinculado();
        LeRetornoDaruma();
        return FExecuted;
    case teElgin:
        return VerificaRetornoElgin(lib.elgin->Elgin_FechaComprovanteNaoFiscalVinculado());
    case teBematech2100:
        // The library closes a linked receipt with its report-closing call.
        FRetorno = lib.bemafi32->Bematech_FI_FechaRelatorioGerencial();
        VerificaRetornoBematech();
        return FExecuted;
    case teSwedaST120:
        FechaVinculadoST120(QString());
        return FExecuted;
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Vinculado_Fechar();
        VerificaRetornoEpson(QStringLiteral("EPSON_Vinculado_Fechar"));
        return FExecuted;
    default:
        return false;
    }
}

// The result depends on the opening alone. A failed header is shown to the operator, yet the
// opening is still tried, and its code decides.
bool TPrgFisc::AbreVinculadoSchalter(const QString& COO, const QString& Forma, const QString& Valor) {
    const QString cupom = vcl::InputBox(QStringLiteral("Cupom Fiscal"),
                                        QStringLiteral("Entre com o Nro do Cupom Fiscal:"), COO);
    const QString erro = QStringLiteral("Erro: ");
    const int cabecalho = lib.dll32phi->ecfImpCab(0);
    ErroSchalter(erro, cabecalho);
    const int abertura = lib.dll32phiNova->ecfInicCNFVinculado(bytes(cupom), bytes(Forma), bytes(Valor));
    ErroSchalter(erro, abertura);
    return abertura == 0;
}

void TPrgFisc::AbreVinculadoDaruma(const QString& COO, const QString& Valor) {
    FRetornoDaruma =
        lib.daruma32->Daruma_FI_AbreComprovanteNaoFiscalVinculado("TEF", bytes(Valor), bytes(COO));
    LeRetornoDaruma();
}

// ---- Non-fiscal coupon and receipts

namespace {

// A text in the pieces an MP-20 command carries (at most 620 characters), each one whole rows of the
// printer's 48 columns, so that a row is never split between two commands; an empty text is one piece.
QStringList partesMP20(const QString& texto) {
    // Integer division comes first: 620 / 48 is 12, and 12 * 48 gives 576 characters a piece. A
    // text of 600 characters becomes pieces of 576 and 24.
    constexpr int kMaximo = 620 / 48 * 48;
    QStringList partes;
    for (qsizetype p = 0; p < texto.size(); p += kMaximo)
        partes << texto.mid(p, kMaximo);
    // Callers send one command for each piece, so without this an empty text would send none and
    // still read as printed.
    if (partes.isEmpty()) partes << QString();
    return partes;
}

} // namespace

// Item and payment carry the same Valor, so the payment covers exactly what was sold. The order is
// fixed: heading, opening, item, text, payment, end.
void TPrgFisc::CupomNaoFiscalSchalter(const QString& Valor, int Indice, const std::array<QString, 8>& Linhas,
                                      int Avanco) {
    // Each step runs whatever the one before answered; the operator learns of each failure.
    ecf::Dll32phi& phi = *lib.dll32phi;
    ErroSchalter(QStringLiteral("Imprimir Cabecalho Erro: "), phi.ecfImpCab(31));
    ErroSchalter(QStringLiteral("Iniciar Cupom Nao Fiscal Erro: "), phi.ecfInicCupomNFiscal(1));
    ErroSchalter(QStringLiteral("Venda Item Erro: "), phi.ecfVendaItem("VENDA", bytes(Valor), Indice));
    for (const QString& linha : Linhas)
        phi.ecfImpLinha(bytes(linha.left(40)));
    ErroSchalter(QStringLiteral("Pagamento Erro: "), phi.ecfPagamento(0, "VENDA", bytes(Valor), 0));
    phi.ecfFimTrans("OPERADOR");
    if (Avanco > 0) phi.ecfLineFeed(1, Avanco);
}

// The receipt takes four library calls in a fixed order: opening, amount, start of the closing,
// and closing with the message. No result is tested between them here, and FRetorno is assigned
// anew by each call.
void TPrgFisc::RecebimentoNaoFiscalBematech(const QString& Indice, const QString& Valor,
                                            const QString& Mensagem) {
    ecf::Bemafi32& bema = *lib.bemafi32;
    const QString mensagem = Mensagem.isEmpty() ? QStringLiteral("**") : Mensagem;
    FRetorno = bema.Bematech_FI_AbreRecebimentoNaoFiscalMFD("", "", "");
    VerificaRetornoBematech();
    FRetorno = bema.Bematech_FI_EfetuaRecebimentoNaoFiscalMFD(bytes(Indice), bytes(Valor));
    VerificaRetornoBematech();
    // Both amounts are 0,00, so this step leaves the total unchanged; it is there because the
    // closing has to be started before it can be finished.
    FRetorno = bema.Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD("A", "%", "0,00", "0,00");
    VerificaRetornoBematech();
    FRetorno = bema.Bematech_FI_FechaRecebimentoNaoFiscalMFD(bytes(mensagem));
    VerificaRetornoBematech();
}

// What is printed depends on the model: the two MP-20 models send the whole Texto, while the
// Sweda, Schalter and Yanco ones only open the document. Descricao is used by teBematechII alone.
bool TPrgFisc::AbreComprovanteNaoFiscal(const QString& Texto, const QString& Descricao) {
    switch (FECFModel) {
    case teBematech: {
        // A command carries at most 620 characters of text: the rest goes in the commands after it.
        const QStringList partes = partesMP20(Texto);
        // The send stands on the left of && so that it runs even after a refused piece; turned
        // round, one refusal would skip the rest. Only the last piece ends with a line break: 600
        // characters make two commands, and the second carries it.
        bool impresso = true;
        for (qsizetype i = 0; i < partes.size(); ++i)
            impresso = !EnviaComandoMP20(
                           esc() + QStringLiteral("|20|") + partes[i] +
                           (i + 1 == partes.size() ? QStringLiteral("\n|") : QStringLiteral("|")) + esc()) &&
                       impresso;
        return impresso;
    }
    case teBematechII: {
        // The text is sent even when the opening was refused, and the result is true only if the
        // opening and all the pieces were accepted.
        const bool aberto =
            !EnviaComandoMP20(esc() + QStringLiteral("|66|") + Descricao + QStringLiteral("|") + esc());
        bool impresso = true;
        for (const QString& parte : partesMP20(Texto))
            impresso =
                !EnviaComandoMP20(esc() + QStringLiteral("|67|") + parte + QStringLiteral("|") + esc()) &&
                impresso;
        return aberto && impresso;
    }
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".19}"));
        return true;
    case teNone:
        return true;
    case teSchalterSP:
    case teSchalter30:
        // Cleared first so that VerificaRetornoSchalter does not get the reply of an earlier
        // command.
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfInicCupomNFiscal(1);
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"));
    case teYanco:
        return ComandoYanco(QStringLiteral("13/3"));
    default:
        return false;
    }
}

// Nothing is returned, so the caller does not learn of a refusal this way. On teSchalterSP the
// call throws EInvalidEntry, which the caller must be ready for.
void TPrgFisc::FechaComprovanteNaoFiscal() {
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        EnviaComandoMP20(esc() + QStringLiteral("|21|") + esc());
        break;
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".12}"));
        break;
    case teSchalterSP:
        throw EInvalidEntry(QStringLiteral("Este Comando Não Pode Ser Executado em Modo Fiscal"));
    case teYanco:
        // The reply file is not read.
        EnviaComandoYanco(FNumPorta, QStringLiteral("16"));
        break;
    default:
        break;
    }
}

} // namespace printers
