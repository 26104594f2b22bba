// The exchanges of the families that need more than one library call: MP-20 command strings and their
// status file, Schalter replies, the Yanco command file and program, Daruma status, Sweda ST120 packets.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Mp20fi32.h"
#include "platform/ecf/SerialMFD.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"

#include <QFile>
#include <QFileInfo>

namespace printers {

namespace {

using interno::reporta;

// Indexed 1 to 20; entry 0 is unused.
const char* const MsgErroMP20[] = {
    "",
    "Erro de Comunicação FISICA com a SERIAL.",
    "Erro no envio dos Parâmetros.",
    "Erro na comunicação com a SERIAL.",
    "Fim de papel!",
    "Pouco Papel!",
    "Erro no RTC",
    "Impressora com problemas!",
    "Comando invalido",
    "Comando inexistente",
    "Cupom fiscal aberto!",
    "Numero de parametros invalido -> Impressora!",
    "Tipo do parametro invalido -> Impressora!",
    "Memoria Fiscal Lotada!",
    "Erro na RAM",
    "Aliquota Nao Programada",
    "Capacidade de aliquotas esgotada",
    "Cancelamento nao permitido",
    "CGC/IE nao programados",
    "Comando nao executado!(NAK)",
    "Erro Desconhecido",
};

// Does no range check, so the index must stay within 1 to 20; callers pass a fixed 1, 2 or 3 or a
// loop counter from 4 to 20.
QString msgMP20(int i) {
    return QString::fromUtf8(MsgErroMP20[i]);
}

// The code is the text before the colon. One-digit codes carry a leading blank so that they are
// two characters wide, like the code cut from a text reply. Order matters too: text mode reports
// the position plus one, not the code, so " 1" goes out as 1 and "10", the fifth entry, as 5.
const char* const MsgErroSchalter[] = {
    " 1:Erro de checksum",
    " 2:Dispositivo de recepção não responde/Timeout RX",
    " 3:Memória insuficiente",
    " 4:Impressora fora de linha ou desligada",
    "10:Erro de sobreposição",
    "11:Erro de paridade",
    "12:Erro de sobreposição e paridade",
    "13:Erro de formato",
    "14:Erro de sobreposição e formato",
    "15:Erro de paridade e sobreposição",
    "16:Erro de sobreposição, paridade e formato",
    "65:Em venda",
    "66:Limite de cabeçalho alcançado",
    "68:Cabeçalho impresso",
    "69:Não começou venda",
    "70:Valor inválido",
    "73:Valor a menor",
    "74:Valor a maior",
    "78:Número máximo de Reduções Z alcançado",
    "79:Erro de comunicação",
    "80:Palavra reservada",
    "81:Papel próximo do fim",
    "82:Data não localizada",
    "84:Erro de memória fiscal. Necessita INTERVENÇÃO TÉCNICA",
    "85:Perda da RAM. Necessita INTERVENÇÃO TÉCNICA",
    "86:Não houve pagamento",
    "87:Cupom já totalizado",
    "88:Não pode cancelar venda",
    "89:Comando não completo",
    "90:Cupom Fiscal aberto",
    "91:Não há cupom a cancelar",
    "92:Tabela de taxa não inicializada",
    "94:Seleção de taxa inválida",
    "95:Cancelamento inválido",
    "96:Nada a retificar",
    "97:Redução não localizada",
    "98:Cabeçalho não carregado",
    "99:Impressora em intervenção técnica",
    "100:Impressora em período de venda",
    "101:Somente com intervenção técnica",
    "102:Desconto inválido",
    "103:Limite de linhas alcançado",
    "104:Somente após o total",
    "105:Dados inválidos",
    "106:Alteração de taxa não disponível",
    "107:Comando inválido",
    "108:Não houve o fechamento do dia.Execute REDUÇÃO Z.",
    "109:Erro irrecuperável",
    "110:Alteração inválida",
    "111:Data já alterada",
    "112:Alíquota não carregada",
    "113:Fechamento diário não realizado.Execute REDUÇÃO Z.",
    "114:Abertura do dia inválida",
    "115:Fechamento já realizado",
    "116:Ajuste somente de +/- 1 hora",
    "117:Acréscimo inválido",
    "118:Pagamento incompleto",
    "121:Erro de gravação na memória fiscal.Necessita INTERVENÇÃO TÉCNICA",
    "126:Comando fora de seqüência",
    "127:Autenticação sem papel",
    "132:Queda de energia",
    "133:Data inválida",
    "134:Item fora da faixa",
    "135:Item não vendido",
    "136:Parâmetro errado",
    "137:Limite de valor ultrapassado",
    "606:Não foi possível setar os parâmetros configuráveis da porta serial",
    "707:Não foi possível programar os parâmetros setados referentes à porta serial",
    "808:Não foi possível limpar a fila de transmissão",
    "809:Não foi possível limpar a fila de recepção",
    "909:Ocorreu um erro na programação interna dos timeouts da porta serial",
    "1010:A porta serial requisitada está bloqueada por outro aplicativo",
    "2323:Ocorreu um problema desconhecido na recepção de retorno simples da impressora",
};
// An entry added or dropped by accident would renumber the errors that follow it in OnError. The
// count catches that, but not two entries swapped.
static_assert(std::size(MsgErroSchalter) == 73);

// Codes are compared as two-character strings, so "09" must keep its zero. The position plus one
// becomes the OnError number, apart from codes 41 and 10, which LeRetornoYanco numbers itself.
const char* const MsgErroYanco[] = {
    "09:Total diário diferente de Zero",
    "10:Fim de Papel",
    "16:Comando enviado pelo PC inválido",
    "17:Falha na inicialização",
    "18:Jumper de intervenção aberto",
    "19:Jumper OP1 aberto",
    "20:Preço total incorreto",
    "30:Total da operação igual a zero",
    "31:Função não permitida após totalização",
    "32:Função não permitida sem totalização",
    "34:Situação tributária Inválida",
    "35:Campo numérico Inválido",
    "36:Números não permitidos neste campo",
    "37:Mensagem Inválida",
    "38:Tamanho máximo do Valor Inválido",
    "39:Campo deve conter no mínimo, um caractere",
    "40:Função Inexistente",
    "41:Função não permitida sem início de Operação Fiscal",
    "42:Função não permitida sem início de operação Não Fiscal",
    "43:Função não permitida durante operação Fiscal ou Não Fiscal",
    "44:Função não permitida sem início do Dia",
    "45:Função não permitida sem status de intervenção ou durante operação Fiscal ou Não Fiscal",
    "46:Função não permitida com status de intervenção",
    "47:Função não permitida após o Início do Dia",
    "48:Não são permitidos mais comentários",
    "49:Não é permitido o Início do Dia após Redução Z",
    "50:Necessita Redução Z",
    "51:Hora / Data Inválida",
    "52:Data menor que a da Memória Fiscal",
    "53:Última função não permite a execução deste comando",
    "54:Cupom aberto mas não finalizado",
    "55:Função não permitida sem abertura de Relatório X ou Z",
    "56:É permitido apenas quatro validações",
    "57:Tempo esgotado para este comando",
    "62:Memória Fiscal Esgotada",
    "63:Memória Fiscal não disponível ou erro de Leitura/Gravação",
    "64:Equipamento necessita intervenção Técnica",
    "65:Palavra de uso exclusivo do firmware fiscal",
    "67:Leitura da Memória Fiscal chegou ao fim",
    "68:Memória Fiscal não está esgotada",
    "69:Impressora Fiscal não está pronta",
    "70:Impossivel Cancelar Item",
};
// LeRetornoYanco reports an unlisted code as 43, one past this count. A longer table would make
// its last entry collide with that number, so change both together.
static_assert(std::size(MsgErroYanco) == 42);

// The text before the colon of a table entry.
QString codigoDaEntrada(const QString& entrada) {
    // Leading blanks are kept, which the Schalter text comparison relies on. An entry with no
    // colon would come back whole, because left() with -1 returns the entire string.
    return entrada.left(entrada.indexOf(QLatin1Char(':')));
}

// Daruma status bits that are states rather than errors: low paper and an open coupon (ST1).
constexpr int St1NaoErro = 0x40 | 0x02;
constexpr int AckDaruma = 6;

// The Yanco program: a setting, or Y8000WIN.EXE in the program's folder.
QString programaYanco() {
    // A setting that is missing or holds only blanks falls through to the default path.
    const QString configurado = win::Settings::value(QStringLiteral("Programas/Yanco")).toString().trimmed();
    if (configurado.isEmpty()) return win::mapPath(QStringLiteral("c:\\Sistema\\Y8000WIN.EXE"));
    // A backslash anywhere, or a colon as the second character, marks a Windows path. The size
    // test keeps at(1) within a one-character setting.
    const bool windows = configurado.contains(QLatin1Char('\\')) ||
                         (configurado.size() > 1 && configurado.at(1) == QLatin1Char(':'));
    // The Windows test comes first because a drive path also counts as absolute on Windows and
    // would then skip mapPath. "/opt/y/run" is returned untouched, while "D:\Y\RUN.EXE" and a bare
    // "RUN.EXE" are both mapped.
    if (!windows && QFileInfo(configurado).isAbsolute()) return configurado;
    return win::mapPath(configurado);
}

// The Yanco program prints while it runs; a Z reduction takes a while, a hung program must not hold
// the counter for ever.
int limiteYancoMs() {
    constexpr int padraoSegundos = 120;
    bool ok = false;
    const int segundos = win::Settings::value(QStringLiteral("Programas/YancoLimiteSegundos")).toInt(&ok);
    // The setting is in seconds and the result in milliseconds: 90 gives 90000. A missing,
    // non-numeric, zero or negative value gives 120000, so the wait cannot be switched off from
    // the settings.
    return (ok && segundos > 0 ? segundos : padraoSegundos) * 1000;
}

// The ST120 write is retried while the library reports busy, each time after the operator's OK; a link
// that stays busy ends as a failed command.
constexpr int MaxEsperasST120 = 20;
// Reads that bring no packet in a row before the link is taken as lost.
constexpr int MaxLeiturasVaziasST120 = 10;
// Packets of one command, however chatty the printer, before the reading gives up.
constexpr int MaxPacotesST120 = 1000;

} // namespace

// Shared by the MP-20 and Yanco readers when a reply file cannot be read. It marks the command as
// not executed and tells the operator; returning the right value is left to the caller, since
// their conventions differ.
void TPrgFisc::FalhaArquivoRetorno(const QString& Arquivo) {
    FExecuted = false;
    vcl::ShowMessage(
        QStringLiteral("Erro ao Comunicar com a Impressora: arquivo %1 não encontrado.").arg(Arquivo));
}

// ---- MP-20

bool TPrgFisc::EnviaComandoMP20(const QString& Comando) {
    // The result is the opposite of FExecuted: true means the command failed and false that it
    // went through. This is the reverse of LeRetornoMP20 and the ST120 methods, so check the sense
    // before reusing a call.
    FComandoMP20 = Comando;
    // Cleared before the port is touched, so that the early returns below leave the command marked
    // as not executed.
    FExecuted = false;
    // FNumPorta counts from zero: 0 opens "COM1". An answer other than 1 counts as a failed
    // opening and is reported as error 3.
    if (lib.mp20fi32->IniPortaStr("COM" + QByteArray::number(FNumPorta + 1)) != 1) {
        FErro = 3;
        reporta(OnError, 3, msgMP20(3));
        return true;
    }
    FErro = lib.mp20fi32->FormataTX(interno::bytes(Comando));
    if (FErro == 1) {
        reporta(OnError, 1, msgMP20(1));
        return true;
    }
    // 65534 is -2 seen as an unsigned 16-bit number. Both forms are accepted and stored as 65534,
    // so code that looks at FErro has one value to test.
    if (FErro == 65534 || FErro == -2) {
        FErro = 65534;
        reporta(OnError, 65534, msgMP20(2));
        return true;
    }
    // Other non-zero results stay in FErro without raising OnError; the caller learns of them from
    // the return value and FExecuted.
    if (FErro != 0) return true;

    const QString arquivo = interno::ArquivoTrabalho(QStringLiteral("STATUS.RET"));
    bool ok = false;
    const QStringList linhas = win::readTextLines(arquivo, &ok);
    if (!ok) {
        FalhaArquivoRetorno(QStringLiteral("STATUS.RET"));
        return true;
    }
    // Blanked as soon as it is read, so that this status cannot be taken for the next command's.
    // The read has to come first, or the answer would be lost.
    win::writeTextFile(arquivo, {QString()});
    const QString linha = linhas.value(0);
    FExecuted = true;
    // An empty status line means the printer had nothing to report. An empty file counts the same,
    // because value(0) then yields an empty string.
    if (linha.isEmpty()) return false;

    FStatusMP20 = linha;
    // 21 stands for a status text that matches no entry, one past the table's last index. The
    // search starts at 4 because 1 to 3 are raised above from the library's own results.
    FErro = 21;
    for (int i = 4; i <= 20; ++i) {
        const QString entrada = msgMP20(i);
        // The message begins at column 11 of the line. Just the length of the entry is compared,
        // ignoring case, so trailing text does no harm: eleven characters followed by "POUCO
        // PAPEL! " give 5.
        if (linha.mid(11, entrada.size()).compare(entrada, Qt::CaseInsensitive) == 0) {
            FErro = i;
            break;
        }
    }
    // The handler gets the printer's whole line rather than the table entry, so an unmatched
    // status still shows its wording.
    reporta(OnError, FErro, linha);
    // Low paper still prints: the command was carried out.
    FExecuted = FErro == 5;
    return !FExecuted;
}

// True means the file was read, even if it was empty, in which case Linha becomes an empty string.
// When the file cannot be read, Linha keeps its previous value.
bool TPrgFisc::LeRetornoMP20(QString& Linha) {
    bool ok = false;
    const QStringList linhas =
        win::readTextLines(interno::ArquivoTrabalho(QStringLiteral("MP20FI.RET")), &ok);
    if (!ok) {
        FalhaArquivoRetorno(QStringLiteral("MP20FI.RET"));
        return false;
    }
    Linha = linhas.value(0);
    return true;
}

// ---- Schalter

bool TPrgFisc::VerificaRetornoSchalter(int Codigo, const QString& Resposta, const QString& Modo) {
    // Modo picks the evidence. "N" judges by the numeric Codigo and shows a message box; other
    // values judge by the text in Resposta and raise OnError. In both, the return value equals
    // FExecuted.
    FExecuted = false;
    if (Modo == QLatin1String("N")) {
        if (Codigo == 0) {
            FExecuted = true;
            return true;
        }
        for (const char* e : MsgErroSchalter) {
            const QString entrada = QString::fromUtf8(e);
            bool ok = false;
            // Compared as numbers, so the blank padding of " 1" has to be trimmed and 1 matches
            // it. A code that is not in the table returns false with no message.
            if (codigoDaEntrada(entrada).trimmed().toInt(&ok) == Codigo && ok) {
                vcl::ShowMessage(entrada);
                break;
            }
        }
        return false;
    }
    // Text without the "Erro:" prefix counts as success, an empty reply included.
    if (!Resposta.startsWith(QLatin1String("Erro:"))) {
        FExecuted = true;
        return true;
    }
    // "Erro:" takes positions 0 to 4, so the code sits at 5 and 6 and keeps its padding. "Erro: 1"
    // yields " 1" and reports 1; "Erro:65" yields "65", the twelfth entry, and reports 12.
    const QString codigo = Resposta.mid(5, 2);
    for (int i = 0; i < int(std::size(MsgErroSchalter)); ++i) {
        const QString entrada = QString::fromUtf8(MsgErroSchalter[i]);
        if (codigoDaEntrada(entrada) == codigo) {
            reporta(OnError, i + 1, entrada);
            break;
        }
    }
    return false;
}

// ---- Yanco

bool TPrgFisc::ExecutaPrograma(const QString& Programa, const QStringList& Argumentos, int LimiteMs,
                               QString* Erro) {
    // Success is judged by this text staying empty after the run. A caller that passes Erro gets
    // it overwritten on success too, with an empty string; a null pointer is accepted.
    QString erro;
    // The printer program finds its command and reply files in its current folder.
    win::runProgramWait(Programa, Argumentos, LimiteMs, &erro, PastaTrabalho());
    if (Erro) *Erro = erro;
    return erro.isEmpty();
}

void TPrgFisc::EnviaComandoYanco(int Porta, const QString& Comando) {
    // The order is fixed: write the command, remove the old reply, then run the program, which
    // reads the one and produces the other. Failures throw EInvalidEntry instead of returning a
    // value, and the outcome is known once LeRetornoYanco has read the reply.
    const QString arquivo = interno::ArquivoTrabalho(QStringLiteral("Y8000.CMD"));
    bool ok = false;
    const QStringList anterior = win::readTextLines(arquivo, &ok);
    // Two commands in a row never carry the same sequence line.
    const QString sequencia =
        ok && anterior.value(0) == QLatin1String("0002") ? QStringLiteral("0001") : QStringLiteral("0002");
    // Each field between slashes becomes a line of the file. A closing slash yields one empty last
    // field, which is dropped, while empty fields in the middle keep their line: "A//B/" gives
    // "A", "" and "B".
    QStringList campos = Comando.split(QLatin1Char('/'));
    if (!campos.isEmpty() && campos.last().isEmpty()) campos.removeLast();

    // Throws, so the steps after a failed check do not run. FExecuted is cleared first because
    // callers may look at it after catching the exception.
    const auto falha = [this] {
        FExecuted = false;
        throw EInvalidEntry(QStringLiteral("Erro ao Executar Comandos"));
    };
    if (!win::writeTextFile(arquivo, QStringList{sequencia} + campos)) falha();
    // A reply left by an earlier command must never read as this command's.
    const QString status = interno::ArquivoTrabalho(QStringLiteral("Y8000.STS"));
    // The existence test is needed because remove() also returns false for a file that is not
    // there, which would turn a normal start into a failure.
    if (QFileInfo::exists(status) && !QFile::remove(status)) falha();
    if (!ExecutaPrograma(programaYanco(), {QString::number(Porta + 1)}, limiteYancoMs())) falha();
}

bool TPrgFisc::LeRetornoYanco() {
    // There are three outcomes: an unreadable file returns false, a first line other than "00"
    // throws, and the rest returns true. True means a reply was read, not that the printer
    // accepted the command; FExecuted tells that.
    FResposta.clear();
    FExecuted = true;
    bool ok = false;
    const QStringList linhas = win::readTextLines(interno::ArquivoTrabalho(QStringLiteral("Y8000.STS")), &ok);
    if (!ok) {
        FalhaArquivoRetorno(QStringLiteral("Y8000.STS"));
        return false;
    }
    if (linhas.isEmpty() || linhas.first() != QLatin1String("00")) {
        FExecuted = false;
        throw EInvalidEntry(QStringLiteral("Erro ao Comunicar com a Impressora"));
    }
    // The lines after the first are joined without separators. Exactly two characters other than
    // "00" are taken as an error code; an empty or longer text is kept as the answer and leaves
    // FExecuted true.
    FResposta = linhas.mid(1).join(QString());

    if (FResposta.size() == 2 && FResposta != QLatin1String("00")) {
        FExecuted = false;
        // Codes 41 and 10 go out as 10 and 11 instead of their positions 18 and 2, and the text
        // for 10 gains "*ALT". Code 09, the first entry, is reported as 1.
        for (int i = 0; i < int(std::size(MsgErroYanco)); ++i) {
            const QString entrada = QString::fromUtf8(MsgErroYanco[i]);
            if (codigoDaEntrada(entrada) != FResposta) continue;
            if (FResposta == QLatin1String("41"))
                reporta(OnError, 10, entrada);
            else if (FResposta == QLatin1String("10"))
                reporta(OnError, 11, entrada + QStringLiteral("*ALT"));
            else
                reporta(OnError, i + 1, entrada);
            return true;
        }
        reporta(OnError, 43, QStringLiteral("Problemas de Comunicação"));
    }
    return true;
}

// ---- Daruma

void TPrgFisc::LeRetornoDaruma() {
    // Zeroed so that values from an earlier command cannot pass for this one. FRetornoDaruma is
    // not set here: it must already hold the result of the command being checked, since the
    // verdict on the last line uses it.
    FAck = 0;
    FSt1 = 0;
    FSt2 = 0;
    lib.daruma32->Daruma_FI_RetornoImpressora(FAck, FSt1, FSt2);
    // Room for four characters is reserved before the call, and only the first four are kept
    // afterwards.
    QByteArray erro(4, ' ');
    lib.daruma32->Daruma_FI_RetornaErroExtendido(erro);
    FErroExtendido = interno::textoDoBuffer(erro.left(4));
    // Callers only look at Executed: a refused command must not read as done.
    FExecuted = FRetornoDaruma == 1 && FAck == AckDaruma && (FSt1 & ~St1NaoErro) == 0 && FSt2 == 0;
}

// ---- Sweda ST120

QString TPrgFisc::MensagemRetornoST120(const QString& Codigo) {
    // The lookup is by number, so leading zeros do not matter, but the result keeps the code as
    // received: "0125" gives "0125-Sem papel!". Text that is not a number gets the unknown-code
    // wording.
    static const struct {
        int codigo;
        const char* texto;
    } tabela[] = {
        {0, "Comando efetuado com sucesso!"},
        {2, "Não há documento para cancelar."},
        {4, "Pagamento não finalizado."},
        {6, "Indicado Item inválido."},
        {7, "Item já cancelado."},
        {8, "Apurado total igual a zero."},
        {15, "Cancelamento de acréscimo no subtotal"},
        {21, "Alíquota não programada."},
        {23, "Erro de Sintaxe!"},
        {31, "Faixa inválida!"},
        {42, "Excede o valor do item."},
        {51, "Não foi possivel acumulação em um dos totalizadores"},
        {53, "Impossibilita o cancelamento."},
        {56, "Iniciando Intervenção Técnica."},
        {57, "Encerrando Intervenção Técnica."},
        {58, "Comando ou operação inválida!"},
        {59, "Dia encerrado!"},
        {60, "É necessário emitir Redução Z!"},
        {61, "O ECF está em Modo Intervenção Técnica!"},
        {124, "Tampa Aberta!"},
        {125, "Sem papel!"},
        {126, "Avançando papel!"},
        {127, "Substituir bobina!"},
        {134, "Transmissão via porta serial abortada."},
        {216, "Programar o relógio."},
    };
    bool ok = false;
    const int codigo = Codigo.trimmed().toInt(&ok);
    QString texto = QStringLiteral("Código de retorno desconhecido.");
    if (ok)
        for (const auto& linha : tabela)
            if (linha.codigo == codigo) texto = QString::fromUtf8(linha.texto);
    return Codigo + QLatin1Char('-') + texto;
}

bool TPrgFisc::EnviaComandoST120(const QByteArray& Comando) {
    // Kept in the object because LeRespostaST120 takes the command's identifier from it. Anything
    // past 803 bytes, or from the first zero byte on, is not sent.
    FComando = Comando.left(803);
    const qsizetype fim = FComando.indexOf('\0');
    if (fim >= 0) FComando.truncate(fim);
    // -3 is the busy answer. Starting from it makes the loop write at least once, and a link still
    // busy after the twentieth write leaves -3 here, which the test below treats as a failed send.
    FRetornoSerial = -3;
    for (int tentativa = 0; FRetornoSerial == -3; ++tentativa) {
        if (tentativa == MaxEsperasST120) break;
        FRetornoSerial = lib.serialMFD->ECFWriteSerial(FComando, int(FComando.size()), "serial");
        if (FRetornoSerial == -3) vcl::ShowMessage(QStringLiteral("Aguarde ..."));
    }
    if (FRetornoSerial != 0) {
        vcl::ShowMessage(QStringLiteral("Erro no envio do comando"));
        return false;
    }
    return LeRespostaST120();
}

bool TPrgFisc::LeRespostaST120() {
    // Cleared once per command, not per packet, so what an early packet stores is still there
    // while later ones are handled.
    FRespostaST120.replace(0, 94, QByteArray(94, '\0'));
    FCabecalhoST120.fill('\0');
    FDadosST120.fill('\0');
    bool aguardaTexto0228 = false;
    // Bytes 1 and 2 identify the command. A packet that repeats them with "+" or "-" after them is
    // the final one.
    const QByteArray enviado = FComando.mid(1, 2);
    const auto copia = [](QByteArray& campo, const QByteArray& pacote) {
        interno::copiaBloco(campo, pacote, pacote.size());
    };
    // In a packet, bytes 1 and 2 name the command, byte 3 is the kind and bytes 4 to 7 are the
    // code. With "00" at 1, "!" at 3 and "0125" at 4, this returns "0125".
    const auto codigoDe = [](const QByteArray& pacote) { return interno::textoDoBuffer(pacote.mid(4, 4)); };

    int vazias = 0;
    // Tells whether the latest empty read has already shown the communication failure, so that
    // giving up does not show the same box twice.
    bool falhaMostrada = false;
    for (int pacotes = 0;; ++pacotes) {
        // Tested before reading, so the tenth empty read in a row ends the command on the next
        // pass. The counter returns to zero with every packet received, which lets a slow printer
        // pause between packets.
        if (pacotes == MaxPacotesST120 || vazias == MaxLeiturasVaziasST120) {
            // The printer never sent the command's final packet: the link is taken as lost.
            if (!falhaMostrada) vcl::ShowMessage(QStringLiteral("Falha na comunicação"));
            return false;
        }
        // These two hold data of the current packet alone, unlike the buffers cleared before the
        // loop.
        FRecebido.fill('\0');
        FTextoST120.fill('\0');
        QByteArray buffer(1200, '\0');
        FRetornoSerial = lib.serialMFD->ECFReadSerial(buffer, 1200, "serial");
        // Leaves without the command's final packet, so the header from the last packet decides
        // the result. If none arrived it is still zeros and the method returns false.
        if (FRetornoSerial == -3) break;
        if (FRetornoSerial <= 0) {
            ++vazias;
            falhaMostrada = false;
            if (FRetornoSerial == -1) {
                vcl::ShowMessage(QStringLiteral("Falha na comunicação"));
                falhaMostrada = true;
            } else if (FRetornoSerial == -2) {
                vcl::ShowMessage(QStringLiteral("Excedido o tamanho da resposta"));
            }
            continue;
        }
        vazias = 0;
        // The reported length is capped at the size of the buffer that was handed over.
        const QByteArray pacote = buffer.left(std::min<qsizetype>(FRetornoSerial, 1200));
        interno::copiaBloco(FRecebido, pacote, pacote.size());
        interno::copiaBloco(FCabecalhoST120, pacote, 4);
        const QByteArray c = pacote.mid(1, 2);
        // A packet shorter than four bytes has no kind byte. Zero matches none of the kinds, so
        // such a packet lands in the last branch.
        const char s = pacote.size() > 3 ? pacote.at(3) : '\0';

        if (c == "00" && s == '!') {
            copia(FRespostaST120, pacote);
            if (codigoDe(pacote) != QLatin1String("0000"))
                vcl::ShowMessage(MensagemRetornoST120(codigoDe(pacote)));
        } else if ((c == "44" || c == "45") && s == '!') {
            copia(FRespostaST120, pacote);
            // Code 0228 announces text in a following ">" packet. Without it, ">" packets are
            // ignored; once set, the flag holds until the command ends.
            if (codigoDe(pacote) == QLatin1String("0228")) aguardaTexto0228 = true;
        } else if ((c == "44" || c == "45") && s == '>') {
            if (aguardaTexto0228) {
                copia(FTextoST120, pacote);
                FMensagemST120 = interno::textoDoBuffer(FTextoST120.mid(5));
            }
        } else if (c == "34" && s != '+' && s != '-') {
            // A refusal ("-") of the register read is a status like any other, not register data.
            copia(FDadosST120, pacote);
            // Register data carries a block letter at byte 3, an index at 4 to 7 and its content
            // from 8 on. Letter and index together choose the destination; a pair not listed below
            // stays in FDadosST120 alone.
            const QByteArray indice = pacote.mid(4, 4);
            const QByteArray dados = pacote.mid(8);
            if (s == 'B' && indice == "0004") {
                // Twenty names of 21 bytes fill the 420 exactly: the first takes bytes 0 to 20 and
                // the last 399 to 419.
                QByteArray nomes(420, '\0');
                interno::copiaBloco(nomes, dados, 420);
                for (int i = 0; i < 20; ++i)
                    FNomesST120[i] = interno::textoDoBuffer(nomes.mid(i * 21, 21));
            } else if (s == 'D' && indice == "0004") {
                interno::copiaBloco(FBlocoD4, dados, 60);
            } else if (s == 'E' && indice == "0004") {
                interno::copiaBloco(FBlocoE4, dados, 60);
            } else if (s == 'L' && indice == "0001") {
                interno::copiaBloco(FBlocoL1, dados, 77);
            } else if (s == 'I' && indice == "0001") {
                interno::copiaBloco(FBlocoI1, dados, 77);
            } else if (s == 'S' && indice == "0001") {
                interno::copiaBloco(FBlocoS1, dados, 190);
            } else if (s == 'A' && indice == "0004") {
                interno::copiaBloco(FBlocoA4, dados, 54);
            }
        } else {
            // Packets ending in "+" or "-" arrive here, since the branches above turn those kinds
            // away. That is why FRespostaST120 holds the final packet when the error code is read
            // from it after the loop.
            copia(FRespostaST120, pacote);
            FMensagemST120 = MensagemRetornoST120(codigoDe(pacote));
        }
        // Checked after the packet has been stored, so its header and code are available below. A
        // "+" or "-" that belongs to another command does not end the reading.
        if (c == enviado && (s == '+' || s == '-')) break;
    }
    // Byte 3 of the last header is the verdict: "+" means accepted. Anything else shows the
    // four-character code of the last stored reply and returns false.
    if (FCabecalhoST120.at(3) == '+') return true;
    vcl::ShowMessage(QStringLiteral("Erro: ") + codigoDe(FRespostaST120));
    return false;
}

} // namespace printers
