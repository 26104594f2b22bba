#include "ImpfiscFixture.h"
#include "ImpfiscInspecao.h"
#include "NomeCaso.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_trocas_test {

using nome_caso::PrintTo;

using namespace printers;

namespace {

using nome_caso::PrintTo;

// A file of the work folder as the peer (library or Yanco program) leaves it.
QString arquivo(const QString& nome) {
    return PastaTrabalho() + QLatin1Char('/') + nome;
}

void escreve(const QString& nome, const QByteArray& conteudo) {
    QFile f(arquivo(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray le(const QString& nome) {
    QFile f(arquivo(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QChar ESC(27);

// Records what OnError is handed.
struct Relatos {
    QList<QPair<int, QString>> lista;
    TUserEvent evento() {
        return [this](int codigo, const QString& texto) { lista.append({codigo, texto}); };
    }
};

} // namespace

// ---- MP-20

class MP20Test : public ImpfiscTest {
protected:
    MP20Test() {
        prg.SetECFModel(teBematech);
        prg.OnError = relatos.evento();
        gravador().padrao("IniPortaStr", 1);
    }
    // A status line whose message starts at character 12, as the library writes it.
    static QByteArray status(const char* mensagem) { return QByteArray("ST1 00 02  ") + mensagem + "\r\n"; }
    Relatos relatos;
    const QString comando = ESC + QStringLiteral("|18|") + ESC;
};

// An accepted command: port opened on NumPorta + 1, command sent whole, STATUS.RET empty and left empty.
TEST_F(MP20Test, AcceptedCommandSucceedsSilently) {
    prg.SetNumPorta(2);
    escreve("STATUS.RET", "\r\n");
    EXPECT_FALSE(prg.EnviaComandoMP20(comando));
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM3\")", "FormataTX(\"\\x1b|18|\\x1b\")"}));
    EXPECT_TRUE(relatos.lista.isEmpty());
    EXPECT_EQ(le("STATUS.RET"), QByteArray("\r\n"));
    EXPECT_EQ(TPrgFiscInspecao(prg).FComandoMP20(), comando);
}

// "Pouco Papel!" still prints: the command counts as carried out, but it is reported.
TEST_F(MP20Test, LowPaperCountsAsCarriedOut) {
    escreve("STATUS.RET", status("POUCO PAPEL!"));
    EXPECT_FALSE(prg.EnviaComandoMP20(comando));
    EXPECT_TRUE(prg.Executed());
    TPrgFiscInspecao i(prg);
    EXPECT_EQ(i.FErro(), 5);
    EXPECT_EQ(i.FStatusMP20(), QStringLiteral("ST1 00 02  POUCO PAPEL!"));
    ASSERT_EQ(relatos.lista.size(), 1);
    EXPECT_EQ(relatos.lista[0], qMakePair(5, QStringLiteral("ST1 00 02  POUCO PAPEL!")));
    EXPECT_EQ(le("STATUS.RET"), QByteArray("\r\n"));
}

// Status texts of the table by their index; one outside the table is 21. All but low paper fail.
TEST_F(MP20Test, StatusTextsGiveTheirIndexAndFail) {
    const struct {
        const char* texto;
        int erro;
    } casos[] = {{"Fim de papel!", 4},         {"Erro no RTC", 6},
                 {"Cupom fiscal aberto!", 10}, {"Comando nao executado!(NAK)", 19},
                 {"Erro Desconhecido", 20},    {"Algo estranho", 21}};
    for (const auto& c : casos) {
        relatos.lista.clear();
        escreve("STATUS.RET", status(c.texto));
        EXPECT_TRUE(prg.EnviaComandoMP20(comando)) << c.texto;
        EXPECT_FALSE(prg.Executed()) << c.texto;
        EXPECT_EQ(TPrgFiscInspecao(prg).FErro(), c.erro) << c.texto;
        ASSERT_EQ(relatos.lista.size(), 1);
        EXPECT_EQ(relatos.lista[0].first, c.erro);
    }
}

// A port that does not open: code 3, nothing sent.
TEST_F(MP20Test, PortThatDoesNotOpenIsReportedWithCode3) {
    gravador().responde("IniPortaStr", 0);
    EXPECT_TRUE(prg.EnviaComandoMP20(comando));
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(chamadas().size(), 1);
    EXPECT_EQ(TPrgFiscInspecao(prg).FErro(), 3);
    ASSERT_EQ(relatos.lista.size(), 1);
    EXPECT_EQ(relatos.lista[0], qMakePair(3, QStringLiteral("Erro na comunicação com a SERIAL.")));
}

// FormataTX 1 is reported with code 1 and STATUS.RET stays as it was.
TEST_F(MP20Test, PhysicalSerialErrorLeavesStatusFileUntouched) {
    escreve("STATUS.RET", status("Fim de papel!"));
    gravador().responde("FormataTX", 1);
    EXPECT_TRUE(prg.EnviaComandoMP20(comando));
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(relatos.lista.size(), 1);
    EXPECT_EQ(relatos.lista[0], qMakePair(1, QStringLiteral("Erro de Comunicação FISICA com a SERIAL.")));
    EXPECT_EQ(le("STATUS.RET"), status("Fim de papel!"));
}

// The library's -2 (65534 in 16 bits) is a parameter error; any other non-zero result fails silently.
TEST_F(MP20Test, OtherLibraryResultsFail) {
    gravador().responde("FormataTX", 65534);
    EXPECT_TRUE(prg.EnviaComandoMP20(comando));
    ASSERT_EQ(relatos.lista.size(), 1);
    EXPECT_EQ(relatos.lista[0], qMakePair(65534, QStringLiteral("Erro no envio dos Parâmetros.")));
    relatos.lista.clear();
    gravador().responde("FormataTX", 7);
    EXPECT_TRUE(prg.EnviaComandoMP20(comando));
    EXPECT_FALSE(prg.Executed());
    EXPECT_TRUE(relatos.lista.isEmpty());
}

// A missing STATUS.RET means the printer was not reached: a failure with a message, no exception.
TEST_F(MP20Test, MissingStatusFileIsACommunicationFailure) {
    prg.SetExecuted(true);
    dialogs.answer(QStringLiteral("Erro ao Comunicar com a Impressora: arquivo STATUS.RET não encontrado."),
                   vcl::mrOk);
    EXPECT_TRUE(prg.EnviaComandoMP20(comando));
    EXPECT_FALSE(prg.Executed());
}

TEST_F(MP20Test, ReadingFileGivesItsFirstLine) {
    escreve("mp20fi.ret", "0712345678\r\nresto\r\n");
    QString linha;
    EXPECT_TRUE(prg.LeRetornoMP20(linha));
    EXPECT_EQ(linha, QStringLiteral("0712345678"));
}

TEST_F(MP20Test, MissingReadingFileIsACommunicationFailure) {
    prg.SetExecuted(true);
    dialogs.answer(QStringLiteral("Erro ao Comunicar com a Impressora: arquivo MP20FI.RET não encontrado."),
                   vcl::mrOk);
    QString linha = QStringLiteral("antes");
    EXPECT_FALSE(prg.LeRetornoMP20(linha));
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(linha, QStringLiteral("antes"));
}

// ---- Schalter

class SchalterTest : public ImpfiscTest {
protected:
    SchalterTest() { prg.OnError = relatos.evento(); }
    Relatos relatos;
};

TEST_F(SchalterTest, CodeZeroIsSuccess) {
    EXPECT_TRUE(prg.VerificaRetornoSchalter(0, QString(), QStringLiteral("N")));
    EXPECT_TRUE(prg.Executed());
}

// A refusal code shows its whole table entry (one- and several-digit codes alike).
TEST_F(SchalterTest, RefusalCodeShowsItsEntry) {
    const struct {
        int codigo;
        const char* entrada;
    } casos[] = {
        {100, "100:Impressora em período de venda"},
        {1, " 1:Erro de checksum"},
        {2323, "2323:Ocorreu um problema desconhecido na recepção de retorno simples da impressora"}};
    for (const auto& c : casos) {
        prg.SetExecuted(true);
        dialogs.answer(QString::fromUtf8(c.entrada), vcl::mrOk);
        EXPECT_FALSE(prg.VerificaRetornoSchalter(c.codigo, QString(), QStringLiteral("N")));
        EXPECT_FALSE(prg.Executed());
    }
    EXPECT_TRUE(relatos.lista.isEmpty());
}

TEST_F(SchalterTest, UnknownCodeFailsSilently) {
    EXPECT_FALSE(prg.VerificaRetornoSchalter(5, QString(), QStringLiteral("N")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A reply "Erro:" + code is reported with the entry's position in the table.
TEST_F(SchalterTest, ReplyRefusalIsReportedWithTablePosition) {
    EXPECT_FALSE(prg.VerificaRetornoSchalter(0, QStringLiteral("Erro:65"), QStringLiteral("S")));
    EXPECT_FALSE(prg.Executed());
    ASSERT_EQ(relatos.lista.size(), 1);
    EXPECT_EQ(relatos.lista[0], qMakePair(12, QStringLiteral("65:Em venda")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Only two characters of the reply are compared: entries of three or more digits never match, a reply
// with a longer code is read by its first two digits, and a code in no entry is not reported.
TEST_F(SchalterTest, ReplyComparesTwoCharactersOnly) {
    const struct {
        const char* resposta;
        int posicao; // 0: no report
        const char* entrada;
    } casos[] = {{"Erro:100", 5, "10:Erro de sobreposição"},
                 {"Erro:10", 5, "10:Erro de sobreposição"},
                 {"Erro:05", 0, ""},
                 {"Erro: 1", 1, " 1:Erro de checksum"}};
    for (const auto& c : casos) {
        relatos.lista.clear();
        EXPECT_FALSE(prg.VerificaRetornoSchalter(0, QString::fromLatin1(c.resposta), QStringLiteral("S")));
        if (c.posicao == 0) {
            EXPECT_TRUE(relatos.lista.isEmpty()) << c.resposta;
            continue;
        }
        ASSERT_EQ(relatos.lista.size(), 1) << c.resposta;
        EXPECT_EQ(relatos.lista[0], qMakePair(c.posicao, QString::fromUtf8(c.entrada)));
    }
}

TEST_F(SchalterTest, ReplyWithoutErrorIsSuccess) {
    EXPECT_TRUE(prg.VerificaRetornoSchalter(99, QStringLiteral("000 OK"), QStringLiteral("S")));
    EXPECT_TRUE(prg.Executed());
}

// ---- Yanco

class YancoTest : public ImpfiscTest {
protected:
    YancoTest() { prg.OnError = relatos.evento(); }

    // A Yanco program that records its arguments and answers with `resposta` in Y8000.STS.
    void programa(const QByteArray& resposta, const QByteArray& extra = {}, QString caminho = {}) {
        if (caminho.isEmpty()) caminho = win::mapPath(QStringLiteral("c:\\Sistema\\Y8000WIN.EXE"));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + extra + "printf '%s' \"$*\" > '" + QFile::encodeName(arquivo("args.txt")) +
                "'\nprintf '" + resposta + "' > '" + QFile::encodeName(arquivo("Y8000.STS")) + "'\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    Relatos relatos;
};

// The example of the fields 08 and 1 on port 1: sequence line, a line per field, program run for COM2.
TEST_F(YancoTest, CommandFileHoldsSequenceAndFieldsAndProgramGetsThePort) {
    programa("00\\r\\n");
    prg.EnviaComandoYanco(1, QStringLiteral("08/1"));
    EXPECT_EQ(le("Y8000.CMD"), QByteArray("0002\r\n08\r\n1\r\n"));
    EXPECT_EQ(le("args.txt"), QByteArray("2"));
}

// Two commands in a row never carry the same sequence line; another first line restarts at 0002.
TEST_F(YancoTest, SequenceAlternates) {
    programa("00\\r\\n");
    escreve("Y8000.CMD", "0002\r\nxx\r\n");
    prg.EnviaComandoYanco(0, QStringLiteral("25"));
    EXPECT_EQ(le("Y8000.CMD"), QByteArray("0001\r\n25\r\n"));
    prg.EnviaComandoYanco(0, QStringLiteral("25"));
    EXPECT_EQ(le("Y8000.CMD"), QByteArray("0002\r\n25\r\n"));
    escreve("Y8000.CMD", "0007\r\n");
    prg.EnviaComandoYanco(0, QStringLiteral("25"));
    EXPECT_TRUE(le("Y8000.CMD").startsWith("0002\r\n"));
}

// An empty field between two "/" gives an empty line; a trailing "/" adds none.
TEST_F(YancoTest, EmptyFieldsAndTrailingSeparator) {
    programa("00\\r\\n");
    prg.EnviaComandoYanco(3, QStringLiteral("0A//Texto/"));
    EXPECT_EQ(le("Y8000.CMD"), QByteArray("0002\r\n0A\r\n\r\nTexto\r\n"));
    EXPECT_EQ(le("args.txt"), QByteArray("4"));
}

TEST_F(YancoTest, MissingProgramRaisesErroAoExecutarComandos) {
    prg.SetExecuted(true);
    try {
        prg.EnviaComandoYanco(0, QStringLiteral("25"));
        FAIL() << "no exception";
    } catch (const EInvalidEntry& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao Executar Comandos"));
    }
    EXPECT_FALSE(prg.Executed());
}

// The program is taken from the setting when there is one.
TEST_F(YancoTest, ProgramPathComesFromTheSetting) {
    const QString outro = root.path() + QStringLiteral("/yanco/y8000");
    programa("00\\r\\n", {}, outro);
    win::Settings::setValue(QStringLiteral("Programas/Yanco"), outro);
    prg.EnviaComandoYanco(2, QStringLiteral("25"));
    EXPECT_EQ(le("args.txt"), QByteArray("3"));
}

// A program that hangs is stopped at the configured limit and the command fails.
TEST_F(YancoTest, HungProgramIsStoppedAtTheLimit) {
    programa("00\\r\\n", "exec sleep 30\n");
    win::Settings::setValue(QStringLiteral("Programas/YancoLimiteSegundos"), 1);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(prg.EnviaComandoYanco(0, QStringLiteral("25")), EInvalidEntry);
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_FALSE(prg.Executed());
}

// A status file left by an earlier command never reads as the reply to this one.
TEST_F(YancoTest, StaleStatusFileIsRemovedBeforeTheRun) {
    programa("00\\r\\n", "exit 0\n");
    escreve("Y8000.STS", "00\r\n");
    prg.EnviaComandoYanco(0, QStringLiteral("25"));
    EXPECT_FALSE(QFileInfo::exists(arquivo("Y8000.STS")));
    dialogs.answer(vcl::mrOk);
    EXPECT_FALSE(prg.LeRetornoYanco());
    EXPECT_FALSE(prg.Executed());
}

// Y8000.STS replies: "00" alone, data lines, a printer code and its report.
TEST_F(YancoTest, StatusFileReplies) {
    const struct {
        const char* conteudo;
        bool executado;
        const char* resposta;
        int codigo; // 0: no report
        const char* relato;
    } casos[] = {
        {"00\r\n", true, "", 0, ""},
        {"00\r\n41\r\n", false, "41", 10, "41:Função não permitida sem início de Operação Fiscal"},
        {"00\r\n10\r\n", false, "10", 11, "10:Fim de Papel*ALT"},
        {"00\r\n99\r\n", false, "99", 43, "Problemas de Comunicação"},
        {"00\r\n09\r\n", false, "09", 1, "09:Total diário diferente de Zero"},
        {"00\r\n70\r\n", false, "70", 42, "70:Impossivel Cancelar Item"},
        {"00\r\n123456\r\n", true, "123456", 0, ""},
        {"00\r\n12\r\n34\r\n", true, "1234", 0, ""},
        {"00\r\n00\r\n", true, "00", 0, ""},
    };
    for (const auto& c : casos) {
        relatos.lista.clear();
        escreve("Y8000.STS", c.conteudo);
        EXPECT_TRUE(prg.LeRetornoYanco()) << c.conteudo;
        EXPECT_EQ(prg.Executed(), c.executado) << c.conteudo;
        EXPECT_EQ(TPrgFiscInspecao(prg).FResposta(), QString::fromUtf8(c.resposta));
        if (c.codigo == 0) {
            EXPECT_TRUE(relatos.lista.isEmpty()) << c.conteudo;
        } else {
            ASSERT_EQ(relatos.lista.size(), 1) << c.conteudo;
            EXPECT_EQ(relatos.lista[0], qMakePair(c.codigo, QString::fromUtf8(c.relato)));
        }
    }
}

TEST_F(YancoTest, StatusFileNotStartingWith00Raises) {
    for (const char* conteudo : {"01\r\n", ""}) {
        escreve("Y8000.STS", conteudo);
        try {
            prg.LeRetornoYanco();
            ADD_FAILURE() << "no exception for " << conteudo;
        } catch (const EInvalidEntry& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Erro ao Comunicar com a Impressora"));
        }
        EXPECT_FALSE(prg.Executed());
    }
}

// A missing Y8000.STS is a communication failure with a message, never an escaping exception.
TEST_F(YancoTest, MissingStatusFileIsACommunicationFailure) {
    dialogs.answer(QStringLiteral("Erro ao Comunicar com a Impressora: arquivo Y8000.STS não encontrado."),
                   vcl::mrOk);
    EXPECT_FALSE(prg.LeRetornoYanco());
    EXPECT_FALSE(prg.Executed());
}

// ---- Daruma status

namespace {

struct CasoDaruma {
    const char* nome;
    int retorno, ack, st1, st2;
    bool executado;
};

const CasoDaruma casosDaruma[] = {
    {"Accepted", 1, 6, 0, 0, true},
    {"LowPaperIsNotARefusal", 1, 6, 0x40, 0, true},
    {"OpenCouponIsNotARefusal", 1, 6, 0x02, 0, true},
    {"LibraryFailure", 0, 6, 0, 0, false},
    {"Nak", 1, 21, 0, 0, false},
    {"EndOfPaper", 1, 6, 0x80, 0, false},
    {"CommandNotExecuted", 1, 6, 0, 0x01, false},
    {"TaxRateNotProgrammed", 1, 6, 0, 0x10, false},
};

class DarumaTest : public ImpfiscTest, public ::testing::WithParamInterface<CasoDaruma> {};

} // namespace

// The status fills the fields, and a refused command clears Executed so that it never reads as done.
TEST_P(DarumaTest, StatusDecidesExecuted) {
    const CasoDaruma& c = GetParam();
    TPrgFiscInspecao i(prg);
    i.FRetornoDaruma() = c.retorno;
    prg.SetExecuted(!c.executado);
    gravador().preenche("Daruma_FI_RetornoImpressora", 0, c.ack);
    gravador().preenche("Daruma_FI_RetornoImpressora", 1, c.st1);
    gravador().preenche("Daruma_FI_RetornoImpressora", 2, c.st2);
    gravador().preenche("Daruma_FI_RetornaErroExtendido", 0, QByteArray("012"));
    prg.LeRetornoDaruma();
    EXPECT_EQ(prg.Executed(), c.executado);
    EXPECT_EQ(i.FAck(), c.ack);
    EXPECT_EQ(i.FSt1(), c.st1);
    EXPECT_EQ(i.FSt2(), c.st2);
    EXPECT_EQ(i.FErroExtendido(), QStringLiteral("012"));
    EXPECT_EQ(chamadas(), QStringList({"Daruma_FI_RetornoImpressora(0, 0, 0)",
                                       "Daruma_FI_RetornaErroExtendido(\"    \")"}));
}

INSTANTIATE_TEST_SUITE_P(Estados, DarumaTest, ::testing::ValuesIn(casosDaruma),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- Sweda ST120

namespace {

// One packet: start byte, command number, status or block letter, then the rest.
QByteArray pacote(const char* comando, char s, const QByteArray& resto) {
    return QByteArray(1, '\x02') + comando + s + resto;
}

} // namespace

class ST120Test : public ImpfiscTest {
protected:
    // Queues what the reads bring: a packet, or a read result without one; then "nothing more".
    void envia(const QList<QVariant>& leituras) {
        for (const QVariant& l : leituras) {
            const bool ehPacote = l.typeId() == QMetaType::QByteArray;
            gravador().responde("ECFReadSerial", ehPacote ? int(l.toByteArray().size()) : l.toInt());
            gravador().preenche("ECFReadSerial", 0, ehPacote ? l.toByteArray() : QByteArray(1200, '\0'));
        }
        gravador().responde("ECFReadSerial", -3);
    }
};

// "*34|B4": the register packet fills the 20 names; the final "+" packet ends the reading with success.
TEST_F(ST120Test, RegisterReadFillsPaymentNames) {
    QByteArray nomes;
    for (int i = 1; i <= 20; ++i)
        nomes += (i == 3 ? QByteArray() : "FORMA " + QByteArray::number(i)).leftJustified(21, '\0');
    envia({pacote("34", 'B', "0004" + nomes), pacote("34", '+', "0000")});
    EXPECT_TRUE(prg.EnviaComandoST120("*34|B4"));
    TPrgFiscInspecao i(prg);
    EXPECT_EQ(i.FNomesST120()[0], QStringLiteral("FORMA 1"));
    EXPECT_EQ(i.FNomesST120()[2], QString());
    EXPECT_EQ(i.FNomesST120()[19], QStringLiteral("FORMA 20"));
    EXPECT_EQ(i.FMensagemST120(), QStringLiteral("0000-Comando efetuado com sucesso!"));
    EXPECT_EQ(i.FComando(), QByteArray("*34|B4"));
    ASSERT_GE(chamadas().size(), 2);
    EXPECT_EQ(chamadas().first(), QStringLiteral("ECFWriteSerial(\"*34|B4\", 6, \"serial\")"));
    // The reading stops at the final packet: the queued "nothing more" is never asked for.
    EXPECT_EQ(chamadas().size(), 3);
}

// Blocks take only what they hold, whatever the packet carries.
TEST_F(ST120Test, RegisterBlocksAreCutToTheirSize) {
    envia({pacote("34", 'D', "0004" + QByteArray(300, '7')), pacote("34", 'A', "0004" + QByteArray(300, '8')),
           pacote("34", 'X', "0004" + QByteArray(10, '9')), pacote("34", '+', "0000")});
    EXPECT_TRUE(prg.EnviaComandoST120("*34|D4"));
    TPrgFiscInspecao i(prg);
    EXPECT_EQ(i.FBlocoD4().size(), 64);
    EXPECT_EQ(i.FBlocoD4(), QByteArray(60, '7') + QByteArray(4, '\0'));
    EXPECT_EQ(i.FBlocoA4(), QByteArray(54, '8'));
    EXPECT_EQ(i.FDadosST120().left(4), pacote("34", 'X', "").left(4));
}

// Packets of another command (an unsolicited "00" status) are handled and the reading goes on.
TEST_F(ST120Test, PacketsOfOtherCommandsDoNotEndTheReading) {
    envia({pacote("00", '!', "0125"), pacote("01", '+', "0000")});
    dialogs.answer(QStringLiteral("0125-Sem papel!"), vcl::mrOk);
    EXPECT_TRUE(prg.EnviaComandoST120("*01"));
}

// A refused command: "Erro: " and the four code digits, failure.
TEST_F(ST120Test, RefusedCommandShowsItsCode) {
    envia({pacote("07", '-', "0058")});
    dialogs.answer(QStringLiteral("Erro: 0058"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*07||2"));
    EXPECT_EQ(TPrgFiscInspecao(prg).FMensagemST120(), QStringLiteral("0058-Comando ou operação inválida!"));
}

// A refusal of the register read is a status, so its own code is shown.
TEST_F(ST120Test, RefusedRegisterReadShowsItsCode) {
    envia({pacote("34", '-', "0023")});
    dialogs.answer(QStringLiteral("Erro: 0023"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*34|B4"));
}

// Text packets of commands 44 and 45 are kept only after the status 0228 asked for them.
TEST_F(ST120Test, TextPacketsFollowStatus0228) {
    envia({pacote("44", '>', "Xignorado")});
    dialogs.answer(vcl::mrOk);
    prg.EnviaComandoST120("*44");
    EXPECT_EQ(TPrgFiscInspecao(prg).FMensagemST120(), QString());

    envia({pacote("45", '!', "0228"), pacote("45", '>', QByteArray("Xtexto do ECF\0lixo", 18))});
    dialogs.answer(QStringLiteral("Erro: 0228"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*45"));
    EXPECT_EQ(TPrgFiscInspecao(prg).FMensagemST120(), QStringLiteral("texto do ECF"));
}

// "Nothing more to read" before the final packet: failure with the last code.
TEST_F(ST120Test, EndOfRepliesWithoutFinalPacketFails) {
    envia({pacote("02", '!', "0000")});
    dialogs.answer(QStringLiteral("Erro: 0000"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*02|"));
}

// Read failures are shown and the reading goes on.
TEST_F(ST120Test, ReadFailuresAreShownAndReadingGoesOn) {
    envia({-1, -2, pacote("02", '+', "0000")});
    dialogs.answer(QStringLiteral("Falha na comunicação"), vcl::mrOk);
    dialogs.answer(QStringLiteral("Excedido o tamanho da resposta"), vcl::mrOk);
    EXPECT_TRUE(prg.EnviaComandoST120("*02|"));
}

// A link that answers nothing at all does not hold the counter for ever.
TEST_F(ST120Test, SilentLinkEndsTheReading) {
    gravador().padrao("ECFReadSerial", 0);
    dialogs.answer(QStringLiteral("Falha na comunicação"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*02|"));
    EXPECT_LE(chamadas().size(), 20);
}

// A printer that keeps sending packets of other commands is given up on too.
TEST_F(ST120Test, EndlessChatterEndsTheReading) {
    const QByteArray p = pacote("00", '!', "0000");
    gravador().padrao("ECFReadSerial", int(p.size()));
    for (int i = 0; i < 1100; ++i)
        gravador().preenche("ECFReadSerial", 0, p);
    dialogs.answer(QStringLiteral("Falha na comunicação"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*02|"));
}

// Busy: "Aguarde ..." and the command is written again after the OK.
TEST_F(ST120Test, BusyLinkIsRetriedAfterTheOperatorsOk) {
    gravador().responde("ECFWriteSerial", -3);
    envia({pacote("02", '+', "0000")});
    dialogs.answer(QStringLiteral("Aguarde ..."), vcl::mrOk);
    EXPECT_TRUE(prg.EnviaComandoST120("*02|"));
    EXPECT_EQ(chamadas().mid(0, 2), QStringList({"ECFWriteSerial(\"*02|\", 4, \"serial\")",
                                                 "ECFWriteSerial(\"*02|\", 4, \"serial\")"}));
}

// A link busy for ever ends as a failed command.
TEST_F(ST120Test, LinkBusyForEverFails) {
    gravador().padrao("ECFWriteSerial", -3);
    for (int i = 0; i < 20; ++i)
        dialogs.answer(QStringLiteral("Aguarde ..."), vcl::mrOk);
    dialogs.answer(QStringLiteral("Erro no envio do comando"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*02|"));
}

TEST_F(ST120Test, WriteFailureIsShown) {
    gravador().responde("ECFWriteSerial", -5);
    dialogs.answer(QStringLiteral("Erro no envio do comando"), vcl::mrOk);
    EXPECT_FALSE(prg.EnviaComandoST120("*02|"));
    EXPECT_EQ(chamadas().size(), 1);
}

TEST(ST120Mensagem, CodeTexts) {
    EXPECT_EQ(TPrgFisc::MensagemRetornoST120(QStringLiteral("0125")), QStringLiteral("0125-Sem papel!"));
    EXPECT_EQ(TPrgFisc::MensagemRetornoST120(QStringLiteral("0000")),
              QStringLiteral("0000-Comando efetuado com sucesso!"));
    EXPECT_EQ(TPrgFisc::MensagemRetornoST120(QStringLiteral("0216")),
              QStringLiteral("0216-Programar o relógio."));
    EXPECT_EQ(TPrgFisc::MensagemRetornoST120(QStringLiteral("0999")),
              QStringLiteral("0999-Código de retorno desconhecido."));
    EXPECT_EQ(TPrgFisc::MensagemRetornoST120(QStringLiteral("ab")),
              QStringLiteral("ab-Código de retorno desconhecido."));
}

} // namespace unidade_trocas_test
