// Coupon number, cash drawer, cash withdrawal and supply.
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

namespace printers {

using interno::bytes;
using interno::textoDoBuffer;

using interno::esc;

namespace {

// The model's name as the messages of the component write it.
QString nomeModelo(TECFModel modelo) {
    // The array is indexed directly by the enum value, with no range check, so its entries must
    // stay in the order of TECFModel. A model added to the enum needs its name at the same
    // position here, otherwise later messages name the wrong printer or read past the end.
    static const char* const nomes[] = {
        "teNone",         "teBematech",   "teBematechII", "teSweda",     "teSchalterSP", "teSchalter30",
        "teYanco",        "teDaruma",     "teUrano",      "teUrano2EFC", "teDaruma2",    "teElgin",
        "teBematech2100", "teSwedaST120", "teSwedaS7000", "teEpson",     "teSwedaST200", "teUrano1EFC",
    };
    return QString::fromLatin1(nomes[modelo]);
}

// The number in txt written with `digitos` digits; false when txt holds no whole number.
bool numeroComDigitos(const QString& txt, int digitos, QString& saida) {
    // Trimming lets space-padded replies parse: " 42 " with 6 digits gives "000042". Blank,
    // non-numeric or negative text returns false and leaves saida untouched. The width is a
    // minimum, so a longer number is not cut.
    bool ok = false;
    const qint64 n = txt.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return false;
    saida = QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
    return true;
}

} // namespace

// Each model has its own way to the number, and the form of COO differs with it: mostly a
// six-character field, four characters for teSweda and teYanco, unpadded for teSchalterSP. Failure
// differs too: some branches clear COO, while others leave the caller's value in place, so COO
// alone does not tell whether the read worked.
void TPrgFisc::NumeroCupom(QString& COO) {
    switch (FECFModel) {
    case teEpson: {
        // The reply buffer is sized and filled with blanks before the call, since the library
        // writes into memory the caller provides. The other DLL branches do the same.
        QByteArray contadores(100, ' ');
        FRetorno = lib.interfaceEpson->EPSON_Obter_Contadores(contadores);
        VerificaRetornoEpson(QStringLiteral("EPSON_Obter_Contadores"));
        COO = textoDoBuffer(contadores).left(6);
        break;
    }
    case teUrano1EFC:
    case teUrano2EFC: {
        QByteArray registrador(100, ' ');
        lib.dll2efc3->LeRegistrador("18", registrador);
        COO = textoDoBuffer(registrador).mid(15, 6);
        break;
    }
    case teUrano: {
        // The order matters: the parameters are emptied, the register name is added, the command
        // runs, and only then is its reply fetched.
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "NomeInteiro", "COO", 7);
        lib.dllg2->DLLG2_ExecutaComando(0, "LeInteiro");
        QByteArray retornos(100, ' ');
        lib.dllg2->DLLG2_ObtemRetornos(0, retornos, 100);
        // The slice is parsed instead of being copied, so a reply without digits at that position
        // sets FExecuted to false and leaves COO unchanged.
        QString numero;
        if (numeroComDigitos(textoDoBuffer(retornos).mid(13, 6), 6, numero))
            COO = numero;
        else
            FExecuted = false;
        break;
    }
    case teSwedaS7000:
    case teSwedaST200: {
        QByteArray numero(6, ' ');
        FRetorno = lib.convecf->ECF_RetornaCOO(numero);
        COO = textoDoBuffer(numero);
        break;
    }
    case teSwedaST120:
        // A failed read leaves the register block of an earlier one: no number from it.
        if (EnviaComandoST120("*34|A4")) COO = win::fromWestern(FBlocoA4).mid(32, 6);
        break;
    case teBematech2100: {
        QByteArray numero(6, ' ');
        FRetorno = lib.bemafi32->Bematech_FI_NumeroCupom(numero);
        VerificaRetornoBematech();
        COO = textoDoBuffer(numero);
        break;
    }
    case teElgin: {
        QByteArray numero(6, ' ');
        const int retorno = lib.elgin->Elgin_NumeroCupom(numero);
        VerificaRetornoElgin(retorno);
        // Parsing and rewriting gives six digits even when the printer's number comes short or
        // blank-padded.
        QString escrito;
        if (numeroComDigitos(textoDoBuffer(numero), 6, escrito))
            COO = escrito;
        else
            FExecuted = false;
        break;
    }
    case teDaruma:
    case teDaruma2:
        // No command is sent for these models; the answer is the number already held in
        // FNumeroCupom, or "0" when there is none.
        COO = FNumeroCupom.isEmpty() ? QStringLiteral("0") : FNumeroCupom;
        break;
    case teBematech:
    case teBematechII: {
        QString linha;
        // EnviaComandoMP20 returns true on failure, hence the negation. The reply is read only
        // after a successful send.
        if (!EnviaComandoMP20(esc() + QStringLiteral("|30|") + esc()) && LeRetornoMP20(linha))
            COO = linha;
        else
            COO.clear();
        break;
    }
    case teSchalterSP: {
        // ecfLeituraXSerial hands back text and no status code, so the code is zeroed to keep an
        // earlier command's error out of the check below.
        FRetornoSchalter = 0;
        FResposta = win::fromWestern(lib.dll32phi->ecfLeituraXSerial());
        if (VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("S"))) {
            bool ok = false;
            // The reply carries the last number, and the result is the one after it: "000041"
            // gives "42", without leading zeros.
            const qint64 ultimo = FResposta.mid(22, 6).trimmed().toLongLong(&ok);
            if (ok)
                COO = QString::number(ultimo + 1);
            else
                FExecuted = false;
        }
        break;
    }
    case teSchalter30:
        COO = win::fromWestern(lib.dll32phi->ecfStatusCupom()).mid(5, 6);
        break;
    case teNone:
        COO = QStringLiteral("0");
        break;
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".271}"));
        // A refusal (the printer off line, say) carries no number.
        if (interno::aceitoSweda(FResposta, OnError, FExecuted))
            COO = FResposta.mid(13, 4);
        else
            COO.clear();
        break;
    case teYanco:
        // ComandoYanco leaves the reply in FResposta; when it fails, COO keeps its previous value.
        if (ComandoYanco(QStringLiteral("2E"))) COO = FResposta.mid(759, 4);
        break;
    }
}

bool TPrgFisc::ComandoYanco(const QString& Comando) {
    // Send and read form a pair: the reply must be collected before FResposta is used. Success
    // needs both a completed read and FExecuted still true.
    EnviaComandoYanco(FNumPorta, Comando);
    return LeRetornoYanco() && FExecuted;
}

// True means the command was accepted, or that no printer is configured (teNone). Tempo reaches
// only the teBematech and teBematechII command; the other models ignore it.
bool TPrgFisc::AcionaGaveta(quint8 Tempo) {
    switch (FECFModel) {
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_Impressora_Abrir_Gaveta();
        VerificaRetornoEpson(QStringLiteral("EPSON_Impressora_Abrir_Gaveta"));
        return FExecuted;
    case teUrano1EFC:
    case teUrano2EFC:
        return interno::aceitoUrano(lib.dll2efc3->AbreGaveta(), FExecuted);
    case teSwedaST120:
        return EnviaComandoST120("*11");
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_AcionaGaveta();
        return interno::aceitoConvecf(FRetorno, FExecuted);
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_AcionaGaveta();
        VerificaRetornoBematech();
        // This library reports success as 1, so the return code is tested directly.
        return FRetorno == 1;
    case teElgin:
        return VerificaRetornoElgin(lib.elgin->Elgin_AcionaGaveta());
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_AbreGaveta();
        QByteArray resposta(9, ' ');
        lib.fs345_32->DAR_Resposta(resposta, 9);
        return interno::aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_AcionaGaveta();
        LeRetornoDaruma();
        return FExecuted;
    case teBematech:
    case teBematechII:
        // A Tempo of 50 is sent as the decimal text in |22|50| between the two esc() marks. The
        // negation turns the sender's failure flag into success.
        return !EnviaComandoMP20(esc() + QStringLiteral("|22|") + QString::number(Tempo) +
                                 QStringLiteral("|") + esc());
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".21}"));
        return interno::aceitoSweda(FResposta, OnError, FExecuted);
    case teSchalterSP:
    case teSchalter30:
        // ecfAbreGaveta yields only a code, so the old reply text is emptied before both are
        // checked.
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfAbreGaveta();
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"));
    case teYanco:
        return ComandoYanco(QStringLiteral("26"));
    case teNone:
        return true;
    case teUrano:
    case teSwedaS7000:
        return false;
    }
    return false;
}

bool TPrgFisc::SangriaSuprimento(const QString& Tipo, const QString& Descricao, rtl::Currency Valor) {
    // "SA" is a withdrawal and "SU" a supply. Unsupported models throw before the value or type is
    // looked at, and teNone succeeds without checking either.
    const bool sangria = Tipo == QLatin1String("SA");
    switch (FECFModel) {
    case teNone:
        return true;
    case teSchalterSP:
    case teYanco:
        throw EInvalidEntry(QStringLiteral("Comando Não Disponível para teSchalterSP"));
    case teSweda:
    case teSchalter30:
    case teDaruma:
    case teUrano:
    case teUrano2EFC:
    case teUrano1EFC:
    case teEpson:
        // These printers have no way to register the movement: saying nothing would read as done.
        throw EInvalidEntry(QStringLiteral("Comando Não Disponível para ") + nomeModelo(FECFModel));
    default:
        break;
    }
    // Zero is accepted; only values below it are refused.
    if (Valor.isNegative())
        throw EInvalidEntry(QStringLiteral("Valor de Sangria/Suprimento não pode ser negativo"));
    // This branch returns before the "SA"/"SU" test below, so Tipo goes to the printer as given,
    // once it is known to hold no separator.
    if (FECFModel == teBematech || FECFModel == teBematechII) {
        // The command has no escaping: a separator in a field would shift the fields after it.
        for (const QString& campo : {Tipo, Descricao})
            if (campo.contains(QLatin1Char('|')) || campo.contains(esc()))
                throw EInvalidEntry(QStringLiteral("Caractere inválido em Sangria/Suprimento: ") + campo);
        return !EnviaComandoMP20(esc() + QStringLiteral("|25|") + Tipo + QStringLiteral("|") +
                                 interno::centavos(QStringLiteral("00000000000000"), Valor) +
                                 QStringLiteral("|") + Descricao + QStringLiteral("|") + esc());
    }
    // Past this test, sangria being false can only mean "SU", which the two-way choices below rely
    // on.
    if (!sangria && Tipo != QLatin1String("SU"))
        throw EInvalidEntry(QStringLiteral("Tipo de Sangria/Suprimento Inválido: ") + Tipo);
    const QByteArray valor = bytes(interno::formata(QStringLiteral("####0.00"), Valor));
    switch (FECFModel) {
    case teDaruma2:
        // Among the models from here on, only this supply call passes Descricao; the others drop
        // it and name cash as the payment form.
        FRetornoDaruma = sangria ? lib.daruma32->Daruma_FI_Sangria(valor)
                                 : lib.daruma32->Daruma_FI_Suprimento(valor, bytes(Descricao));
        LeRetornoDaruma();
        return FExecuted;
    case teElgin:
        // The payment name is blank-padded to 16 characters for this library, unlike the shorter
        // literals used below.
        return VerificaRetornoElgin(sangria ? lib.elgin->Elgin_Sangria(valor)
                                            : lib.elgin->Elgin_Suprimento(valor, "DINHEIRO        "));
    case teBematech2100:
        FRetorno = sangria ? lib.bemafi32->Bematech_FI_Sangria(valor)
                           : lib.bemafi32->Bematech_FI_Suprimento(valor, "Dinheiro");
        VerificaRetornoBematech();
        return FRetorno == 1;
    case teSwedaST120:
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = sangria ? lib.convecf->ECF_Sangria(valor) : lib.convecf->ECF_Suprimento(valor, "DINHEIRO");
        // A refused movement must not read as registered.
        return interno::aceitoConvecf(FRetorno, FExecuted);
    default:
        // A model added to the enum without a case here ends up refused with false and no message.
        return false;
    }
}

} // namespace printers
