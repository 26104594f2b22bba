// Readings of the fiscal printer: partial totalizers, fiscal memory, readings X and Z, and its status.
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
#include "platform/ecf/Mp20fi32.h"
#include "platform/ecf/Sersweda.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"

#include <optional>
#include <stdexcept>

namespace printers {

using interno::aceitoConvecf;
using interno::aceitoDaruma;
using interno::aceitoUrano;
using interno::bytes;
using rtl::Currency;

// Positions 1 to 16 are the taxed totals, 20 to 28 the ones not subject to tax, and the rest are
// single members: 16 gives Tributados[15], 17 gives Isencao, 20 gives NaoSujeitos[0]. The
// reference points into the object, so a caller fills a total by assigning to the result, as the
// loop over the MP-20 reply does. A position outside 1 to 31 throws instead of touching memory
// past the arrays.
rtl::Currency& TTotalizadores::Posicao(int posicao) {
    if (posicao >= 1 && posicao <= 16) return Tributados[posicao - 1];
    if (posicao >= 20 && posicao <= 28) return NaoSujeitos[posicao - 20];
    switch (posicao) {
    case 17:
        return Isencao;
    case 18:
        return NaoIncidencia;
    case 19:
        return Substituicao;
    case 29:
        return Sangria;
    case 30:
        return Suprimento;
    case 31:
        return GrandeTotal;
    default:
        throw std::out_of_range("TTotalizadores: posição fora de 1 a 31");
    }
}

rtl::Currency TTotalizadores::Posicao(int posicao) const {
    // The non-const overload picks a member and writes nothing, so casting const away changes no
    // object. Returning the amount by value keeps a const object from handing out a writable
    // reference.
    return const_cast<TTotalizadores*>(this)->Posicao(posicao);
}

using interno::esc;

namespace {

// A field of digits in cents as an amount; blanks around are ignored, a blank field is zero. Nothing when
// the field holds anything else.
std::optional<Currency> deCentavos(const QString& campo) {
    // "00000000012345" becomes 123.45. A field cut past the end of a short reply arrives here as
    // an empty string and so counts as zero, the same as a blank one.
    const QString t = campo.trimmed();
    if (t.isEmpty()) return Currency();
    bool ok = false;
    // The conversion takes a leading sign but no decimal separator, and it also clears ok when the
    // number does not fit in 64 bits, so an overflowing field counts as unreadable rather than
    // wrapping.
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return Currency::fromCents(n);
}

// The totalizers a reply held, or nothing when one of its fields is not a number: a garbled reply must
// not pass for totals.
struct Leitura {
    // Filled apart from the caller's record, which receives it in one assignment once the whole
    // reply was read; a half-read reply therefore never mixes with older totals.
    TTotalizadores totais;
    // Starts true and can only fall to false: one bad field condemns the reading, however many
    // good ones follow it.
    bool legivel = true;
    // On a bad field the destination keeps the value it had and the flag is lowered, so the caller
    // can go on through the reply and judge it once at the end.
    void poe(Currency& destino, const QString& campo) {
        const auto v = deCentavos(campo);
        if (v)
            destino = *v;
        else
            legivel = false;
    }
};

// "dd/mm/yyyy" -> "ddmmyy".
QString ddmmyy(const QString& data) {
    // "05/03/2024" gives "050324". The cut goes by position, so the text must already have passed
    // validaData, which insists on ten characters.
    return data.mid(0, 2) + data.mid(3, 2) + data.mid(8, 2);
}

// The length is tested before the date is parsed because ddmmyy later cuts at fixed positions:
// "5/3/2024" may be a date but would be cut in the wrong places. With any other length ok stays
// false and the message is thrown.
void validaData(const QString& data, const QString& mensagem) {
    bool ok = false;
    if (data.size() == 10) rtl::StrToDate(data, &ok);
    if (!ok) throw EInvalidEntry(mensagem);
}

// A reduction number of the fiscal memory, 0 to 9999.
int reducao(const QString& numero) {
    // Blanks around are dropped, so " 37 " is 37. Text and negative numbers share one message that
    // shows what was typed. The upper limit exists because the commands carry the number in four
    // digits.
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok || n < 0) throw EInvalidEntry(QStringLiteral("Número de Redução Inválido: ") + numero);
    if (n > 9999) throw EInvalidEntry(QStringLiteral("A Reducao maxima deve ser inferior a  9999"));
    return int(n);
}

// 37 becomes "0037". The width is a minimum, so the limit of 9999 checked in reducao is what keeps
// the field at four characters.
QString quatroDigitos(int n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Now in the picture; `quando` keeps the date and the time of one command from straddling a second.
QString hoje(const QString& padrao, const QDateTime& quando = win::Clock::now()) {
    return rtl::FormatDateTime(padrao, quando);
}

} // namespace

// The reply is cut into a local Leitura and reaches Totais at the end, if all its fields were
// numbers. Otherwise the outcome depends on the model: a failed MP-20 command and teNone zero
// Totais, a refused Schalter or Yanco command leaves it as it was, as does a model without a case
// here, and teSweda throws.
void TPrgFisc::LeTotalizadores(TTotalizadores& Totais) {
    Leitura l;
    switch (FECFModel) {
    case teBematech:
    case teBematechII: {
        QString linha;
        // EnviaComandoMP20 answers true when the command failed, the reverse of the other senders
        // here. The reply is read only after a command that went through, thanks to the short
        // circuit.
        if (EnviaComandoMP20(esc() + QStringLiteral("|27|") + esc()) || !LeRetornoMP20(linha)) {
            Totais = TTotalizadores();
            return;
        }
        // Thirty fields of 14 digits in the order of Posicao: position 1 starts at 0, position 17
        // (Isencao) at 224 and position 30 (Suprimento) at 406. The numbering of Posicao is thus
        // also the layout of this reply, and changing one breaks the other.
        for (int i = 1; i <= 30; ++i)
            l.poe(l.totais.Posicao(i), linha.mid((i - 1) * 14, 14));
        // The grand total follows the thirty fields, at 420, and is wider than they are: 18
        // digits. It is position 31 but stays out of the loop because of that width.
        l.poe(l.totais.GrandeTotal, linha.mid(30 * 14, 18));
        break;
    }
    case teSchalterSP:
    case teSchalter30: {
        // This call returns text and no code, so the code is set to 0 beforehand and the check
        // gets "S"; the calls that do return a code pass "N".
        FRetornoSchalter = 0;
        FResposta = win::fromWestern(lib.dll32phi->ecfLeituraXSerial());
        if (!VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("S"))) return;
        l.poe(l.totais.Substituicao, FResposta.mid(118, 18));
        l.poe(l.totais.Isencao, FResposta.mid(136, 18));
        l.poe(l.totais.NaoIncidencia, FResposta.mid(154, 18));
        // Ten rates, 41 characters apart, with the amount in 18 of them: the first starts at 177,
        // the last at 546. Tributados[10] to [15] keep their initial value.
        for (int i = 0; i < 10; ++i)
            l.poe(l.totais.Tributados[i], FResposta.mid(177 + 41 * i, 18));
        // The grand total comes from a second question to the printer, the coupon status. If that
        // text holds no number at this place, the whole reading is discarded with it.
        const QString status = win::fromWestern(lib.dll32phi->ecfStatusCupom());
        l.poe(l.totais.GrandeTotal, status.mid(46, 21));
        break;
    }
    case teYanco: {
        // ComandoYanco leaves the reply in FResposta, from where it is split; a refused command
        // returns before Totais is touched.
        if (!ComandoYanco(QStringLiteral("2F"))) return;
        const QStringList campos = FResposta.split(QLatin1Char('\\'));
        // A reply with fewer fields than expected gives an empty text for the missing ones instead
        // of reading past the list, and poe takes an empty text as zero.
        const auto campo = [&](int i) { return i < campos.size() ? campos[i] : QString(); };
        l.poe(l.totais.GrandeTotal, campo(0));
        // Fields 43 to 55 are the thirteen taxed totals; the three single totals follow directly
        // at 56 to 58.
        for (int i = 0; i < 13; ++i)
            l.poe(l.totais.Tributados[i], campo(43 + i));
        l.poe(l.totais.Substituicao, campo(56));
        l.poe(l.totais.Isencao, campo(57));
        l.poe(l.totais.NaoIncidencia, campo(58));
        break;
    }
    case teSweda:
        throw EInvalidEntry(QStringLiteral("Comando Não disponível na teSweda"));
    case teNone:
        Totais = TTotalizadores();
        return;
    default:
        return;
    }
    // The one place where a printer's figures reach the caller. Below it, an unreadable reply
    // zeroes the record and lowers Executed, so neither old totals nor part of the new ones can be
    // taken for the printer's.
    if (l.legivel) {
        Totais = l.totais;
        return;
    }
    Totais = TTotalizadores();
    FExecuted = false;
    vcl::MessageDlg(QStringLiteral("Resposta inválida da impressora na leitura dos totalizadores."),
                    vcl::mtError, vcl::mbOK);
}

bool TPrgFisc::TransmiteMP20(const QString& Comando) {
    // FNumPorta counts from zero: 0 opens "COM1", 2 opens "COM3".
    const QByteArray porta = "COM" + QByteArray::number(FNumPorta + 1);
    // A port that does not open would leave the command unsent: the same failure as a lost transmission.
    FErro = lib.mp20fi32->IniPortaStr(porta) == 1 ? lib.mp20fi32->FormataTX(bytes(Comando)) : 1;
    // Whatever non-zero code the library gave is reduced to 1, so FErro holds 0 or 1 after this
    // method.
    if (FErro != 0) {
        FErro = 1;
        interno::reporta(OnError, 1, QStringLiteral("Erro de comunicacao FISICA com a Serial"));
    }
    return FErro == 0;
}

// Tipo 0 takes Inicio and Fim as dates "dd/mm/yyyy", Tipo 1 as reduction numbers. The work goes in
// a fixed order: settle the model, validate, convert to fixed-width text, send. Bad input throws
// EInvalidEntry, while a model that cannot do the reading gives false. Saida goes into the MP-20
// command and is ignored by the other models.
bool TPrgFisc::LeituraMemoriaFiscal(const QString& Inicio, const QString& Fim, int Tipo, QChar Saida) {
    if (FECFModel == teNone) return true;
    const bool porDatas = Tipo == 0;
    // Filtering the models first means an unsupported printer answers false even for a malformed
    // date, rather than throwing over input it would not use. A model added to the sending switch
    // below must be added here too.
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
    case teSweda:
    case teSchalterSP:
    case teSchalter30:
    case teYanco:
        break;
    default:
        return false;
    }
    // Checked before anything is sent: a date or number out of shape would go out as a garbled command.
    if (Tipo != 0 && Tipo != 1)
        throw EInvalidEntry(QStringLiteral("Tipo de Leitura da Memória Fiscal Inválido: ") +
                            QString::number(Tipo));
    int reducaoInicial = 0;
    int reducaoFinal = 0;
    if (porDatas) {
        validaData(Inicio, QStringLiteral("Data Inicial Inválida"));
        validaData(Fim, QStringLiteral("Data Final Inválida"));
    } else {
        reducaoInicial = reducao(Inicio);
        reducaoFinal = reducao(Fim);
    }
    // From here on the limits are fixed-width digits: "01/02/2024" is "010224" and reduction 37 is
    // "0037". The command layouts below count on these widths.
    const QString inicio = porDatas ? ddmmyy(Inicio) : quatroDigitos(reducaoInicial);
    const QString fim = porDatas ? ddmmyy(Fim) : quatroDigitos(reducaoFinal);
    switch (FECFModel) {
    case teBematech:
    case teBematechII: {
        // Both forms fill two six-character fields: dates go as "010224|290224", reductions 37 to
        // 40 as "000037|000040", the "00" making up the width.
        const QString campos = porDatas ? inicio + QStringLiteral("|") + fim
                                        : QStringLiteral("00") + inicio + QStringLiteral("|00") + fim;
        const bool transmitido = TransmiteMP20(esc() + QStringLiteral("|08|") + campos + QStringLiteral("|") +
                                               Saida + QStringLiteral("|") + esc());
        // Executed tells here that the command was transmitted; this path reads no reply from the
        // printer.
        FExecuted = transmitido;
        return transmitido;
    }
    case teSweda:
        // The command number tells the printer how to read the limits, .16 for dates and .15 for
        // reductions; they follow each other without a separator, so their width is what divides
        // them.
        EnviaComandoSweda(esc() + (porDatas ? QStringLiteral(".16") : QStringLiteral(".15")) + inicio + fim +
                          QStringLiteral("}"));
        return true;
    case teSchalterSP:
    case teSchalter30: {
        // The limits go both as text and as numbers, and the first argument (1 dates, 2
        // reductions) tells which kind they are. Reduction "0037" is also passed as 37.
        FRetornoSchalter = lib.dll32phi->ecfLeitMemFisc(porDatas ? 1 : 2, bytes(inicio), bytes(fim),
                                                        inicio.toInt(), fim.toInt(), "");
        const bool aceito = VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"));
        if (aceito) lib.dll32phi->ecfLineFeed(1, 6);
        return aceito;
    }
    case teYanco:
        // Both commands carry 21 digits after the slash: twelve for the dates, eight for the
        // reductions and a last one that is 0 for dates and 1 for reductions. The pair that does
        // not apply is filled with zeros so the other keeps its place.
        return ComandoYanco(porDatas
                                ? QStringLiteral("28/") + inicio + fim + QStringLiteral("000000000")
                                : QStringLiteral("28/000000000000") + inicio + fim + QStringLiteral("1"));
    default:
        return false;
    }
}

// True means the reduction was accepted, or that there is no printer (teNone). Paper feeds after
// it are not judged, since a failed feed does not undo a closed day.
bool TPrgFisc::ReducaoZ() {
    switch (FECFModel) {
    case teEpson: {
        QByteArray reducao(20, ' ');
        // The result must be in FRetorno before VerificaRetornoEpson runs: that method judges it
        // together with the printer state and sets FExecuted, which is returned here.
        FRetorno = lib.interfaceEpson->EPSON_RelatorioFiscal_RZ("", "", 2, reducao);
        VerificaRetornoEpson(QStringLiteral("EPSON_RelatorioFiscal_RZ"));
        return FExecuted;
    }
    // A refused reduction must not read as done: the day would be taken as closed.
    case teUrano2EFC:
        // The same library call makes both reports: "1" asks for the Z reduction, "0" in LeituraX
        // for the X reading. Swapping them would close the day.
        if (!aceitoUrano(lib.dll2efc3->Relatorio_XZ("1"), FExecuted)) return false;
        lib.dll2efc3->FinalizaRelatorio(0);
        lib.dll2efc3->AvancaLinhas("10");
        return true;
    case teUrano1EFC:
        return aceitoUrano(lib.dll2efc3->Relatorio_XZ("1"), FExecuted);
    case teSwedaS7000:
    case teSwedaST200: {
        const QDateTime agora = win::Clock::now();
        FRetorno = lib.convecf->ECF_ReducaoZ(bytes(hoje(QStringLiteral("dd/mm/yy"), agora)),
                                             bytes(hoje(QStringLiteral("hh:nn:ss"), agora)));
        return aceitoConvecf(FRetorno, FExecuted);
    }
    case teSwedaST120: {
        const QDateTime agora = win::Clock::now();
        const QString comando = QStringLiteral("*16|") + hoje(QStringLiteral("dd/mm/yyyy"), agora) +
                                QStringLiteral("|") + hoje(QStringLiteral("hh:nn:ss"), agora);
        // The command reads like "*16|05/03/2024|14:30:00", its fields parted by bars and both
        // taken from the one clock reading above.
        FExecuted = EnviaComandoST120(bytes(comando));
        return FExecuted;
    }
    case teBematech2100:
        // A refused reduction is shown and reported like every other refused command.
        FRetorno = lib.bemafi32->Bematech_FI_ReducaoZ("", "");
        VerificaRetornoBematech();
        return FRetorno == 1;
    case teElgin:
        return VerificaRetornoElgin(lib.elgin->Elgin_ReducaoZ("", ""));
    case teUrano:
        // Parameters are cleared first so that none from an earlier command goes along, then added
        // one at a time before the command is run by name.
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
        if (!aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "EmiteReducaoZ"), FExecuted)) return false;
        lib.dllg2->DLLG2_AdicionaParam(0, "Avanco", "200", 10);
        lib.dllg2->DLLG2_ExecutaComando(0, "AvancaPapel");
        return true;
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_ReducaoZ(bytes(hoje(QStringLiteral("ddmmyyhhnnss"))), "1");
        QByteArray resposta(8, ' ');
        lib.fs345_32->DAR_Resposta(resposta, 8);
        return aceitoDaruma(retorno, FExecuted);
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_ReducaoZ(" ", " ");
        LeRetornoDaruma();
        return FExecuted;
    case teBematech:
    case teBematechII:
        // Negated because EnviaComandoMP20 answers true on failure.
        return !EnviaComandoMP20(esc() + QStringLiteral("|05|") + esc());
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".14N}"));
        // A "-" as second character marks a refusal. The first attempt goes without a date; a
        // refusal is followed by a second one carrying today's date, as in ".14N050324}". The
        // refusal of the first is not reported, since the second may still succeed.
        if (FResposta.mid(1, 1) != QLatin1String("-")) return true;
        // Refused in both forms, the day was not closed: the mapa must not be made from it.
        EnviaComandoSweda(esc() + QStringLiteral(".14N") + hoje(QStringLiteral("ddmmyy")) +
                          QStringLiteral("}"));
        return interno::aceitoSweda(FResposta, OnError, FExecuted);
    case teSchalterSP:
    case teSchalter30: {
        // Cleared so that the check below cannot judge the text left by an earlier command.
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfReducaoZ(" ");
        const bool aceito = VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"));
        if (aceito) lib.dll32phi->ecfLineFeed(1, 6);
        return aceito;
    }
    case teYanco:
        return ComandoYanco(QStringLiteral("22/1"));
    case teNone:
        return true;
    }
    return false;
}

// Follows the same paths as ReducaoZ with each library's X command. Nothing is returned, so the
// outcome is left in the component's state.
void TPrgFisc::LeituraX() {
    switch (FECFModel) {
    case teEpson:
        FRetorno = lib.interfaceEpson->EPSON_RelatorioFiscal_LeituraX();
        VerificaRetornoEpson(QStringLiteral("EPSON_RelatorioFiscal_LeituraX"));
        break;
    // A refused reading leaves Executed False, which is all its callers can look at.
    case teUrano2EFC:
        if (!aceitoUrano(lib.dll2efc3->Relatorio_XZ("0"), FExecuted)) break;
        lib.dll2efc3->FinalizaRelatorio(0);
        lib.dll2efc3->AvancaLinhas("10");
        break;
    case teUrano1EFC:
        if (aceitoUrano(lib.dll2efc3->Relatorio_XZ("0"), FExecuted)) lib.dll2efc3->AvancaLinhas("6");
        break;
    case teSwedaS7000:
    case teSwedaST200:
        FRetorno = lib.convecf->ECF_LeituraX();
        aceitoConvecf(FRetorno, FExecuted);
        break;
    case teSwedaST120:
        FExecuted = EnviaComandoST120("*15");
        break;
    case teBematech2100:
        FRetorno = lib.bemafi32->Bematech_FI_LeituraX();
        VerificaRetornoBematech();
        break;
    case teElgin:
        VerificaRetornoElgin(lib.elgin->Elgin_LeituraX());
        break;
    case teUrano:
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "Destino", "I", 7);
        lib.dllg2->DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
        if (!aceitoUrano(lib.dllg2->DLLG2_ExecutaComando(0, "EmiteLeituraX"), FExecuted)) break;
        lib.dllg2->DLLG2_AdicionaParam(0, "Avanco", "200", 10);
        lib.dllg2->DLLG2_ExecutaComando(0, "AvancaPapel");
        break;
    case teDaruma: {
        const int retorno = lib.fs345_32->DAR_LeituraX("1");
        QByteArray resposta(9, ' ');
        lib.fs345_32->DAR_Resposta(resposta, 9);
        aceitoDaruma(retorno, FExecuted);
        break;
    }
    case teDaruma2:
        FRetornoDaruma = lib.daruma32->Daruma_FI_LeituraX();
        LeRetornoDaruma();
        break;
    case teBematech:
    case teBematechII:
        EnviaComandoMP20(esc() + QStringLiteral("|06|") + esc());
        break;
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".13N}"));
        break;
    case teSchalterSP:
    case teSchalter30:
        FResposta.clear();
        FRetornoSchalter = lib.dll32phi->ecfLeituraX(" ");
        if (VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N")))
            lib.dll32phi->ecfLineFeed(1, 6);
        break;
    case teYanco:
        ComandoYanco(QStringLiteral("24/1"));
        break;
    case teNone:
        break;
    }
}

// The result tells whether the state could be read, and Aberto holds the answer only when it is
// true. On a failed query or a model without one, Aberto keeps the caller's value and must not be
// used.
bool TPrgFisc::CupomFiscalAberto(bool& Aberto) {
    switch (FECFModel) {
    case teBematech2100: {
        int ack = 0, st1 = 0, st2 = 0, st3 = 0;
        if (lib.bemafi32->Bematech_FI_RetornoImpressoraMFD(ack, st1, st2, st3) != 1) return false;
        // Bit 1 of the first status byte is the open coupon: 0x42 has it set, 0x41 does not. The
        // other bits are masked out, so they cannot turn the answer.
        Aberto = (st1 & 0x02) != 0;
        return true;
    }
    case teDaruma2: {
        int ack = 0, st1 = 0, st2 = 0;
        if (lib.daruma32->Daruma_FI_RetornoImpressora(ack, st1, st2) != 1) return false;
        Aberto = (st1 & 0x02) != 0;
        return true;
    }
    case teEpson: {
        // Characters 13 to 16: the fiscal state, its bit 0 a coupon open.
        QByteArray estado(20, ' ');
        if (lib.interfaceEpson->EPSON_Obter_Estado_Impressora(estado) != 0) return false;
        bool lido = false;
        // The four characters are hexadecimal digits: "0011" has bit 0 set and means open, "0010"
        // does not. Text that is not hexadecimal counts as a state not read.
        const int fiscal = estado.mid(12, 4).toInt(&lido, 16);
        if (!lido) return false;
        Aberto = (fiscal & 0x0001) != 0;
        return true;
    }
    default:
        return false;
    }
}

// True means ready. Some models are asked and their answer judged by its own convention; those
// listed together further down are taken as ready without a query.
bool TPrgFisc::StatusImpressora() {
    switch (FECFModel) {
    case teBematech:
    case teBematechII: {
        if (EnviaComandoMP20(esc() + QStringLiteral("|19|") + esc())) return false;
        const QString arquivo = interno::ArquivoTrabalho(QStringLiteral("STATUS.RET"));
        bool lido = false;
        const QStringList linhas = win::readTextLines(arquivo, &lido);
        if (!lido) return false;
        // Emptied after each reading so that the next call cannot take this answer for a new one.
        // The lines were already copied, so the result below does not depend on the file.
        win::writeTextFile(arquivo, {QString()});
        // An empty first line means no problem; value(0) also gives an empty text when the file
        // has no lines at all.
        return linhas.value(0).isEmpty();
    }
    case teSweda:
        EnviaComandoSweda(esc() + QStringLiteral(".23}"));
        return TextoStatus(FResposta);
    case teSchalterSP:
        FRetornoSchalter = 0;
        FResposta = win::fromWestern(lib.dll32phi->ecfStatusImp());
        // Two tests must pass: the general check of the reply and the three characters from the
        // third on, which must read "000".
        return VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("S")) &&
               FResposta.mid(2, 3) == QLatin1String("000");
    case teSchalter30:
        return !win::fromWestern(lib.dll32phi->ecfStatusImp()).contains(QLatin1String("Erro"));
    case teYanco: {
        if (!ComandoYanco(QStringLiteral("25"))) return false;
        // The third character carries the state; "2" and "3" count as ready, and a shorter reply
        // gives an empty text and so not ready.
        const QString terceiro = FResposta.mid(2, 1);
        return terceiro == QLatin1String("3") || terceiro == QLatin1String("2");
    }
    case teNone:
    case teDaruma:
    case teDaruma2:
    case teElgin:
    case teBematech2100:
    case teSwedaS7000:
    case teSwedaST200:
        return true;
    // These printers are asked (the card vouchers wait for a ready printer); a read that the printer
    // answers is taken as ready. The Urano libraries answer 0 for success, the Epson state call too.
    case teEpson: {
        QByteArray estado(20, ' ');
        return lib.interfaceEpson->EPSON_Obter_Estado_Impressora(estado) == 0;
    }
    case teSwedaST120:
        return EnviaComandoST120("*34|A4");
    case teUrano: {
        lib.dllg2->DLLG2_LimpaParams(0);
        lib.dllg2->DLLG2_AdicionaParam(0, "NomeInteiro", "COO", 7);
        return lib.dllg2->DLLG2_ExecutaComando(0, "LeInteiro") == 0;
    }
    case teUrano2EFC:
    case teUrano1EFC: {
        QByteArray registrador(100, ' ');
        return lib.dll2efc3->LeRegistrador("18", registrador) == 0;
    }
    }
    return false;
}

// The sixth character decides. "0" is ready without a message, "5" is ready with a paper warning,
// and the rest are not ready. A reply shorter than six characters gives an empty text, which falls
// in the last branch.
bool TPrgFisc::TextoStatus(const QString& Resposta) {
    const QString sexto = Resposta.mid(5, 1);
    QString texto;
    bool pronta = false;
    if (sexto == QLatin1String("0")) {
        pronta = true;
    } else if (sexto == QLatin1String("5")) {
        // Little or no paper left is reported but does not stop the printer from counting as
        // ready.
        pronta = true;
        texto = QStringLiteral("Sem Papel ou Papel Acabando");
    } else if (sexto == QLatin1String("1")) {
        texto = QStringLiteral("Impressora off-line");
    } else if (sexto == QLatin1String("2")) {
        texto = QStringLiteral("Time-out de Transmissão");
    } else if (sexto == QLatin1String("6")) {
        texto = QStringLiteral("Time-out de recepção do impressor do ECF");
    } else {
        texto = QStringLiteral("Problemas com Impressora. Verifique");
    }
    FExecuted = pronta;
    // Keyed on the text and not on pronta, so the paper warning reaches OnError even though the
    // method answers true.
    if (!texto.isEmpty()) interno::reporta(OnError, 1, texto);
    return pronta;
}

} // namespace printers
