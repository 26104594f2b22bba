// Printer configuration and tax rates: daylight saving, currency symbol, programming a rate, reading the
// rate table, and the Sweda ST120's payment-form names.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Dll32phi.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Fs345_32.h"
#include "platform/ecf/InterfaceEpson.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QDate>
#include <QTime>

namespace printers {

using interno::bytes;
using interno::esc;
using interno::textoDoBuffer;

namespace {

const QString ArquivoAliquotas = QStringLiteral("c:\\Sistema\\Aliquotas.txt");

// Characters from the 1-based position the printers' manuals count in.
QString trecho(const QString& s, int posicao, int tamanho) {
    // Positions are worked out by subtraction and can fall before the text: a comma at position 4
    // of the MP-2100 reply asks for position 0. QString::mid would clip that and hand back the
    // first character alone, so it is answered with an empty text. Past the end, mid gives a
    // shorter or empty text.
    if (posicao < 1) return {};
    return s.mid(posicao - 1, tamanho);
}

// A rate written as two digits, a decimal comma and two digits; anything that is no number is an empty slot.
float taxa(const QString& inteiros, const QString& decimais) {
    bool ok = false;
    const double v = rtl::StrToFloat(inteiros + QLatin1Char(',') + decimais, &ok);
    return ok ? float(v) : 0.0f;
}

// A rate written in hundredths ("1700"); blanks or anything else is an empty slot.
float centesimos(const QString& digitos, bool* ok = nullptr) {
    bool numero = false;
    const int v = rtl::StrToInt(digitos, &numero);
    // The flag lets a caller tell a programmed rate of zero ("0000", a number) from a blank slot,
    // as both return 0.0.
    if (ok) *ok = numero;
    return numero ? float(v) / 100.0f : 0.0f;
}

// A whole number of percent ("17"), the older Daruma's form.
float inteira(const QString& digitos) {
    bool ok = false;
    const int v = rtl::StrToInt(digitos, &ok);
    return ok ? float(v) : 0.0f;
}

// A rate in its own text ("17,00"); "  ,  " is an empty slot.
float numero(const QString& texto) {
    bool ok = false;
    const double v = rtl::StrToFloat(texto, &ok);
    return ok ? float(v) : 0.0f;
}

// Pads without cutting: 3 gives "03", 16 stays "16".
QString doisDigitos(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The date "dd/mm/yy" and time "hhmmss" of a Schalter status moved by one hour, on the printer's 24-hour
// clock, the date following across midnight either way. Invalid when the texts are no date and time.
struct Relogio {
    QDate data;
    QTime hora;
    bool valido() const { return data.isValid() && hora.isValid(); }
};

// Moves the hour as a number and carries the day separately. "31/12/23" with "233000" and +1: 23 +
// 1 = 24 becomes hour 0 with dias = 1, giving 01/01/2024 00:30:00. With -1, hour 0 becomes -1,
// then 23 with dias = -1.
Relogio relogioMovido(const QString& data, const QString& hora, int horas) {
    // One flag for each field, so a single unreadable pair of digits rejects the whole reading.
    bool ok[6] = {};
    const int dia = rtl::StrToInt(data.mid(0, 2), &ok[0]);
    const int mes = rtl::StrToInt(data.mid(3, 2), &ok[1]);
    const int ano = rtl::StrToInt(data.mid(6, 2), &ok[2]);
    const int h = rtl::StrToInt(hora.mid(0, 2), &ok[3]);
    const int m = rtl::StrToInt(hora.mid(2, 2), &ok[4]);
    const int s = rtl::StrToInt(hora.mid(4, 2), &ok[5]);
    for (bool b : ok)
        if (!b) return {};
    // The two-digit year only needs a century with the right leap years for the carry.
    Relogio r{QDate(2000 + ano, mes, dia), QTime(h, m, s)};
    // The year is tested apart because a text such as "-1" would give 1999, which QDate accepts as
    // valid.
    if (!r.valido() || ano < 0) return {};
    int nova = h + horas;
    int dias = 0;
    while (nova >= 24) {
        nova -= 24;
        ++dias;
    }
    while (nova < 0) {
        nova += 24;
        --dias;
    }
    r.data = r.data.addDays(dias);
    // Minutes and seconds stay as read; r.hora held the old hour until here and served to check
    // that the three parts form a time.
    r.hora = QTime(nova, m, s);
    return r;
}

} // namespace

// ---- Daylight saving and currency

bool TPrgFisc::HorarioVerao(const QString& Param) {
    // "S" enters daylight saving; any other Param counts as leaving it.
    const bool entra = Param == QLatin1String("S");
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        // The printer toggles the mode itself.
        return !EnviaComandoMP20(esc() + QStringLiteral("|18|") + esc());
    case teNone:
        return true;
    case teSweda: {
        EnviaComandoSweda(esc() + QStringLiteral(".28}"));
        if (!interno::aceitoSweda(FResposta, OnError, FExecuted)) return false;
        // The 54th character of the status tells the mode the printer is in. It is compared with
        // the request first, so that asking for the mode already set is reported instead of sent.
        const QString modo = trecho(FResposta, 54, 1);
        if ((entra && modo == QLatin1String("S")) || (!entra && modo == QLatin1String("N"))) {
            // The status query itself was accepted, but the change was not made, so Executed is
            // cleared by hand.
            FExecuted = false;
            interno::reporta(OnError, 1,
                             entra ? QStringLiteral("ECF já está em Horário de Verão")
                                   : QStringLiteral("ECF não está em Horário de Verão"));
            return false;
        }
        EnviaComandoSweda(esc() + QStringLiteral(".36") + Param + QStringLiteral("}"));
        return interno::aceitoSweda(FResposta, OnError, FExecuted);
    }
    case teSchalterSP:
    case teSchalter30: {
        // ecfStatusCupom gives back a text and no code, so the code is zeroed and the check works
        // from the text.
        FRetornoSchalter = 0;
        FResposta = win::fromWestern(lib.dll32phi->ecfStatusCupom());
        if (!VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("S"))) return false;
        // The date takes characters 18 to 25 and the time 12 to 17 of the same status, the layouts
        // relogioMovido cuts by fixed positions.
        const QString data = trecho(FResposta, 18, 8);
        const QString hora = trecho(FResposta, 12, 6);
        const Relogio r = relogioMovido(data, hora, entra ? 1 : -1);
        if (!r.valido()) {
            // Setting the clock from a garbled status would put a wrong date into the fiscal memory.
            FExecuted = false;
            vcl::ShowMessage(
                QStringLiteral("Data ou hora inválida no status da impressora: %1 %2").arg(data, hora));
            return false;
        }
        // The remainder takes off the century that relogioMovido added: 2024 goes out as 24.
        FRetornoSchalter = lib.dll32phi->ecfAcertaData(r.data.day(), r.data.month(), r.data.year() % 100,
                                                       r.hora.hour(), r.hora.minute(), r.hora.second());
        // The status text is still in FResposta; it is cleared so that the check judges the clock
        // setting by its return code.
        FResposta.clear();
        if (!VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"))) return false;
        lib.dll32phi->ecfLineFeed(1, 6);
        return true;
    }
    case teYanco:
        return ComandoYanco(entra ? QStringLiteral("08/0") : QStringLiteral("08/1"));
    default:
        return false;
    }
}

bool TPrgFisc::ProgramaMoeda(const QString& Simbolo) {
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        // EnviaComandoMP20 returns true on failure, hence the negation here and in the other MP-20
        // commands. The symbol is cut to two characters.
        return !EnviaComandoMP20(esc() + QStringLiteral("|01|") + Simbolo.left(2) + QStringLiteral("|") +
                                 esc());
    case teNone:
        return true;
    case teSweda:
        // The models that cannot do this throw with the reason, while a model with no case of its
        // own returns false, so callers have to handle both.
        throw EInvalidEntry(QStringLiteral("Este Comando Não Pode Ser Executado em Modo Fiscal"));
    case teSchalterSP:
        throw EInvalidEntry(QStringLiteral("Comando Não Disponível na teSchalterSP"));
    case teYanco:
        throw EInvalidEntry(QStringLiteral("Somente sob INTERVENÇÃO TÉCNICA"));
    default:
        return false;
    }
}

// ---- Programming a rate

QString TPrgFisc::TextoAliquota(float Aliquota) {
    const QString limite = QStringLiteral("A Aliquota deve ser inferior a 100%");
    if (Aliquota >= 100.0f) throw EInvalidEntry(limite);
    // The rate becomes four digits of hundredths: 17.5 gives "1750" and 7 gives "0700". The
    // commands rely on this width, since they carry no decimal mark.
    const QString texto = rtl::FormatFloat(QStringLiteral("0000"), double(Aliquota) * 100.0);
    // From 99.995 on the hundredths round to 10000, whose first four characters would program 10.00 %.
    if (texto.size() > 4 && !texto.startsWith(QLatin1Char('-'))) throw EInvalidEntry(limite);
    return texto.left(4);
}

bool TPrgFisc::ProgramaAliquota(float Aliquota) {
    // Made before the model is looked at, so a rate of 100 or more throws on every model, even
    // with no printer configured.
    const QString texto = TextoAliquota(Aliquota);
    switch (FECFModel) {
    case teBematech:
    case teBematechII:
        return !EnviaComandoMP20(esc() + QStringLiteral("|07|") + texto + QStringLiteral("|") + esc());
    case teNone:
        return true;
    case teSweda: {
        TTabelaAliquotas tabela{};
        LeAliquotas(tabela);
        for (int slot = 1; slot <= 16; ++slot) {
            // Zero marks a free slot, and the first free one takes the rate. For slot 3 and 17 %
            // the text after the escape is ".33T03T170017000000}": slot, the rate twice, four
            // zeros.
            if (tabela[slot] != 0.0f) continue;
            EnviaComandoSweda(esc() + QStringLiteral(".33T") + doisDigitos(slot) + QStringLiteral("T") +
                              texto + texto + QStringLiteral("0000}"));
            break;
        }
        return true;
    }
    case teSchalterSP:
        throw EInvalidEntry(QStringLiteral("Para Impressora Schalter Utilize Função CadAliqSchalter"));
    case teYanco:
        throw EInvalidEntry(QStringLiteral("Cadastrar Alíquotas só sob INTERVENÇÃO TÉCNICA"));
    default:
        return false;
    }
}

// The Schalter counterpart of ProgramaAliquota: the caller names the slot in Indice instead of
// having a free one looked for, and Indice goes to the library unchanged.
bool TPrgFisc::CadAliqSchalter(int Indice, float Aliquota) {
    const QString texto = TextoAliquota(Aliquota);
    FResposta.clear();
    FRetornoSchalter = lib.dll32phi->ecfCargaTabAliq(Indice, bytes(texto));
    return VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("N"));
}

// ---- Reading the rate table

void TPrgFisc::LeAliquotasUrano(TTabelaAliquotas& Tabela) {
    // Emptied before the file is opened, so each early return below leaves a table of zeros.
    Tabela.fill(0.0f);
    bool ok = false;
    const QStringList linhas = win::readTextLines(win::mapPath(ArquivoAliquotas), &ok);
    if (!ok) {
        vcl::ShowMessage(QStringLiteral("Configure as aliquotas no arquivo: \r") + ArquivoAliquotas);
        FExecuted = false;
        return;
    }
    // The file is kept by hand: a line that is no rate stops the reading with a table left empty, so the
    // coupon screen refuses items rather than sending them to the wrong slot.
    TTabelaAliquotas lida{};
    // Counts rates, not lines: "17,00", a blank line and "12,00" fill slots 1 and 2. Once 16 rates
    // are in, the remaining lines are neither read nor checked.
    int n = 0;
    for (int i = 0; i < linhas.size() && n < 16; ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (linha.isEmpty()) continue;
        bool numero = false;
        const double v = rtl::StrToFloat(linha, &numero);
        if (!numero) {
            // The line number counts blank lines too, so it matches what an editor shows. The file
            // name and the line's text go in with one two-argument call, so a "%" sequence inside
            // them is not taken for a placeholder.
            vcl::ShowMessage(QStringLiteral("Alíquota inválida na linha %1 do arquivo %2: \"%3\"")
                                 .arg(i + 1)
                                 .arg(ArquivoAliquotas, linhas.at(i)));
            FExecuted = false;
            return;
        }
        lida[++n] = float(v);
    }
    Tabela = lida;
    FExecuted = true;
}

void TPrgFisc::LeAliquotas(TTabelaAliquotas& Tabela) {
    // Handled ahead of the common fill below, which would wipe the table before the exchange is
    // known to have worked.
    if (FECFModel == teSwedaST120) {
        // A failed exchange leaves the table and Executed as they were.
        if (!EnviaComandoST120(QByteArrayLiteral("*34|D4"))) return;
        Tabela.fill(0.0f);
        // Sixty characters are fifteen rates of four digits.
        const QString bloco = QString::fromLatin1(FBlocoD4.left(60));
        for (int i = 1; i <= 15; ++i) {
            bool ok = false;
            const float v = centesimos(bloco.mid((i - 1) * 4, 4), &ok);
            // The first group that is no number ends the list and the later slots stay zero. A
            // group "0000" is a number, so it does not end it.
            if (!ok) break;
            Tabela[i] = v;
        }
        FExecuted = true;
        return;
    }

    // For the models below the table starts empty, so a case that breaks off early leaves zeros
    // rather than the rates of an earlier reading.
    Tabela.fill(0.0f);
    switch (FECFModel) {
    case teEpson: {
        QByteArray buffer(553, ' ');
        FRetorno = lib.interfaceEpson->EPSON_Obter_Tabela_Aliquotas(buffer);
        VerificaRetornoEpson(QStringLiteral("EPSON_Obter_Tabela_Aliquotas"));
        const QString r = textoDoBuffer(buffer);
        int n = 0;
        for (int p = 1; p <= r.size() && n < 16; ++p) {
            // Each "T", in either case, opens one rate. The character after it is skipped, the
            // next two are the integer digits and the two after them the decimals. A rate that
            // cannot be read still takes its slot as zero, so the following ones keep their place.
            if (r.at(p - 1).toUpper() != QLatin1Char('T')) continue;
            Tabela[++n] = taxa(trecho(r, p + 2, 2), trecho(r, p + 4, 2));
        }
        break;
    }
    case teSwedaS7000:
    case teSwedaST200: {
        LeDadosST200(3);
        const QString bloco = QString::fromLatin1(FAliquotasIndiceST200);
        // Seven entries of seven characters, with the four digits from the third: positions 3, 10,
        // 17 and so on. NUL characters are removed because they would keep the digits from reading
        // as a number.
        for (int i = 0; i < 7; ++i)
            Tabela[i + 1] = centesimos(trecho(bloco, 3 + 7 * i, 4).remove(QChar(0)));
        FExecuted = true;
        break;
    }
    case teBematech2100: {
        // Room for sixteen rates of four digits and the fifteen commas between them: 64 + 15 = 79.
        QByteArray buffer(79, '0');
        FRetorno = lib.bemafi32->Bematech_FI_RetornoAliquotas(buffer);
        VerificaRetornoBematech();
        const QString r = textoDoBuffer(buffer);
        int n = 0;
        int ultima = 0;
        for (int p = 1; p <= r.size(); ++p) {
            // A comma closes the four digits before it. In "1700,1200" it stands at position 5, so
            // characters 1-2 and 3-4 give 17.00 for slot 1.
            if (r.at(p - 1) != QLatin1Char(',')) continue;
            ultima = p;
            if (n < 16) Tabela[++n] = taxa(trecho(r, p - 4, 2), trecho(r, p - 2, 2));
        }
        // The last rate has no comma after it and is read forward from the last comma: in
        // "1700,1200" characters 6 to 9 give 12.00. A text without any comma gives no rate.
        if (ultima > 0 && n < 16) Tabela[++n] = taxa(trecho(r, ultima + 1, 2), trecho(r, ultima + 3, 2));
        break;
    }
    case teElgin: {
        QByteArray buffer(79, ' ');
        const int retorno = lib.elgin->Elgin_RetornoAliquotas(buffer);
        VerificaRetornoElgin(retorno);
        const QString r = textoDoBuffer(buffer);
        // The first five characters are skipped, then each rate takes five: four digits and one
        // that is not read. Slot 1 is at 6 to 9, slot 2 at 11 to 14.
        for (int i = 0; i < 7; ++i)
            Tabela[i + 1] = taxa(trecho(r, 6 + 5 * i, 2), trecho(r, 8 + 5 * i, 2));
        break;
    }
    case teUrano:
    case teUrano2EFC:
    case teUrano1EFC:
        LeAliquotasUrano(Tabela);
        break;
    case teDaruma: {
        // The request is made twice. The first, nine-byte reply is dropped and the table comes
        // from the second.
        lib.fs345_32->DAR_LeAliquotas("1");
        QByteArray primeira(9, ' ');
        lib.fs345_32->DAR_Resposta(primeira, 9);
        lib.fs345_32->DAR_LeAliquotas("1");
        QByteArray resposta(100, ' ');
        lib.fs345_32->DAR_Resposta(resposta, 99);
        const QString r = textoDoBuffer(resposta);
        for (int i = 0; i < 4; ++i) {
            const QString dois = trecho(r, 4 + 5 * i, 2);
            Tabela[i + 1] = dois == QLatin1String("//") ? 0.0f : inteira(dois);
        }
        FExecuted = true;
        break;
    }
    case teDaruma2: {
        QByteArray buffer(79, ' ');
        FRetornoDaruma = lib.daruma32->Daruma_FI_RetornoAliquotas(buffer);
        LeRetornoDaruma();
        const QString r = textoDoBuffer(buffer);
        for (int k = 0; k < 6; ++k) {
            // Entries are five characters wide, and one whose fourth character is not "0" is left
            // at zero. The slot follows k, so a skipped entry does not shift the ones after it.
            if (trecho(r, 4 + 5 * k, 1) != QLatin1String("0")) continue;
            Tabela[k + 1] = taxa(trecho(r, 1 + 5 * k, 2), trecho(r, 3 + 5 * k, 2));
        }
        break;
    }
    case teBematech:
    case teBematechII: {
        QString linha;
        // True from the send means failure, so the reply is read only after a command that went
        // out.
        if (EnviaComandoMP20(esc() + QStringLiteral("|26|") + esc()) || !LeRetornoMP20(linha)) break;
        bool ok = false;
        const int n = rtl::StrToInt(trecho(linha, 1, 2), &ok);
        if (!ok) {
            // A reply without its count cannot be placed in the slots: no rates were read.
            FExecuted = false;
            break;
        }
        // Slot 0 takes the number of rates the printer reports. The other models leave it at zero,
        // so a loop over the rates has to start at 1.
        Tabela[0] = float(n);
        // The reply is the count followed by four digits a rate: "0317001200" with "0700" gives
        // 17, 12 and 7. The count comes from the printer and is held to the table's 16 slots.
        for (int i = 1; i <= qMin(n, 16); ++i)
            Tabela[i] = centesimos(trecho(linha, 3 + 4 * (i - 1), 4));
        break;
    }
    case teSchalter30:
        // The library counts slots from 0 and the table from 1. A slot answered with "Erro" stays
        // zero and the reading goes on.
        for (int slot = 0; slot < 16; ++slot) {
            const QString texto = win::fromWestern(lib.dll32phi->ecfStatusAliquotas(slot));
            if (!texto.contains(QLatin1String("Erro"))) Tabela[slot + 1] = numero(trecho(texto, 3, 5));
        }
        FExecuted = true;
        break;
    case teSchalterSP:
        FRetornoSchalter = 0;
        FResposta = win::fromWestern(lib.dll32phi->ecfLeituraXSerial());
        if (!VerificaRetornoSchalter(FRetornoSchalter, FResposta, QStringLiteral("S"))) break;
        // The rates are cut out of the text of the X report: ten texts of five characters, 41
        // characters apart, from position 173 to 542. A change in that layout would move them all.
        for (int i = 0; i < 10; ++i)
            Tabela[i + 1] = numero(trecho(FResposta, 173 + 41 * i, 5));
        break;
    case teSweda: {
        // The MP-20 exchange would only have set Executed for this model; the Sweda answers on its own line.
        FExecuted = true;
        // A refused reading holds no rates: the table stays as it was and Executed says so.
        EnviaComandoSweda(esc() + QStringLiteral(".293}"));
        if (!interno::aceitoSweda(FResposta, OnError, FExecuted)) break;
        QString junto = trecho(FResposta, 49, 64).trimmed();
        EnviaComandoSweda(esc() + QStringLiteral(".294}"));
        if (!interno::aceitoSweda(FResposta, OnError, FExecuted)) break;
        // The rate list is spread over two replies. Each piece is trimmed before joining, so no
        // padding at the seam shifts the fixed positions read next: digits from 4, 11, 18 and 25.
        junto += trecho(FResposta, 8, 120).trimmed();
        for (int i = 0; i < 4; ++i)
            Tabela[i + 1] = centesimos(trecho(junto, 4 + 7 * i, 4));
        break;
    }
    case teYanco:
        if (!ComandoYanco(QStringLiteral("2E"))) break;
        // Sixteen entries of five characters, of which the first is skipped: digits at 2 to 5,
        // then 7 to 10, up to 77 to 80.
        for (int i = 0; i < 16; ++i)
            Tabela[i + 1] = taxa(trecho(FResposta, 2 + 5 * i, 2), trecho(FResposta, 4 + 5 * i, 2));
        break;
    default:
        break;
    }
}

// A failed exchange leaves Lista as it was; a good one replaces all of it.
void TPrgFisc::LeNomesST120(TNomesST120& Lista) {
    if (!EnviaComandoST120(QByteArrayLiteral("*34|B4"))) return;
    Lista.fill(QString());
    for (int i = 1; i <= 20; ++i) {
        // The printer's names are indexed from 0 and Lista from 1, so 20 entries must be there. A
        // blank name leaves its slot empty without renumbering: "Vale" at index 2 becomes
        // "03-Vale" in Lista[3].
        const QString& nome = FNomesST120.at(i - 1);
        if (!nome.trimmed().isEmpty()) Lista[i] = doisDigitos(i) + QLatin1Char('-') + nome;
    }
}

} // namespace printers
