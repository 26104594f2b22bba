// The label printer's screen opened from the main menu: the job C:\ImpBarras.txt byte for byte, the batch
// (our stand-in installed as c:\Imprime.bat) started once and finding the whole job, and the queue kept
// whenever the job could not be handed over: no batch, a job that cannot be written, a write killed midway.
#include "EtiquetasFixture.h"

#include "core/SharedTables.h"
#include "exchange/U_ImpBarras.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "support/Child.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace etiquetastest {

namespace {

// 40 characters, with a quote and a backslash in the printer language's way.
const QString kNome40 = QStringLiteral("ARRUELA \"PRESSAO\" M8 ACO\\INOX CAIXA C/10");

QString pastaC() {
    return win::mapPath(QStringLiteral("c:\\"));
}
QString trabalho() {
    return pastaC() + QStringLiteral("/ImpBarras.txt");
}
QString lote() {
    return pastaC() + QStringLiteral("/Imprime.bat");
}

// The job a print leaves must not be confused with an earlier one: written by hand before the case.
const QByteArray kTrabalhoAnterior = "N\r\nP1\r\n";

class ImpBarrasTest : public EtiquetasFixture {
protected:
    void SetUp() override {
        EtiquetasFixture::SetUp();
        produto(QStringLiteral("7891234567895"), kNome40, 0.35);
        produto(QStringLiteral("000010"), QStringLiteral("ARRUELA M8"), 0.10);
    }
    void TearDown() override {
        win::setWriteFault({});
        EtiquetasFixture::TearDown();
    }

    exchange::TF_CodBarras* abre() {
        return abreMenu<exchange::TF_CodBarras>(
            {QStringLiteral("&Utilitários"), QStringLiteral("Código Barras - Impressora  TLP-2642")});
    }
    static void etiquetas(exchange::TF_CodBarras* t, const QString& codigo, const QString& quantidade) {
        if (focusName() != QLatin1String("Edit_Produto")) clica(t->Edit_Produto);
        typeKeys(t->Edit_Produto, codigo + "{Enter}");
        ASSERT_EQ(focusName(), "Edit1") << codigo.toStdString();
        typeKeys(t->Edit1, quantidade + "{Enter}");
        ASSERT_EQ(focusName(), "Edit_Produto") << codigo.toStdString();
    }
    // The stand-in installed as the batch.
    static void instalaLote() {
        QFile::remove(lote());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VALDORA_INTEGRACAO), lote()));
    }
    // How often the batch started, and what it found the last time (waited for: it runs on its own).
    static int inicios() { return int(win::readTextLines(lote() + QStringLiteral(".inicios")).size()); }
    static QStringList registro(int inicio) {
        const QString arquivo = lote() + QStringLiteral(".registro");
        QElapsedTimer t;
        t.start();
        while ((inicios() < inicio || !QFile::exists(arquivo)) && t.elapsed() < 60000)
            QTest::qWait(20);
        bool ok = false;
        const QStringList linhas = win::readTextLines(arquivo, &ok);
        EXPECT_TRUE(ok) << "the batch did not start";
        QFile::remove(arquivo);
        return linhas;
    }
    static void trabalhoAnterior() {
        QFile f(trabalho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTrabalhoAnterior);
    }
};

// The lines of one label set of three across: the name's first 18 characters, the next 18, the code as a
// barcode.
QStringList conjunto(const QString& parte1, const QString& parte2, const QString& barras) {
    QStringList l{"N", "D7", "S2", "R24,0", "Q0179,017"};
    for (const char* x : {"0", "280", "560"})
        l << QStringLiteral("A%1,10,0,2,1,1,N,\"%2\"").arg(QLatin1String(x), parte1);
    for (const char* x : {"0", "280", "560"})
        l << QStringLiteral("A%1,30,0,2,1,1,N,\"%2\"").arg(QLatin1String(x), parte2);
    for (const char* x : {"0", "280", "560"})
        l << QStringLiteral("B%1,50,0,%2\"").arg(QLatin1String(x), barras);
    l << "P1";
    return l;
}

QByteArray emBytes(const QStringList& linhas) {
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// A code of 13 prints as EAN-13 and one of 6 as Code 39; a name of 40 fills both lines (its last 4
// characters left out, the quote and backslash escaped), one of 10 leaves the second empty; a product
// queued twice prints two sets. The first row of an empty queue is numbered 2. The batch starts once per
// print and finds the whole job; the queue is emptied. An empty queue writes an empty job and still starts
// the batch.
TEST_F(ImpBarrasTest, JobWrittenAndHandedToTheBatch) {
    exchange::TF_CodBarras* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Impressão de Códigos de Barras....");
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "7891234567895", "1"));
    // The code is taken as typed: no completion to six digits here.
    dialogs.answer(QStringLiteral("Produto não Cadastrado !!!"), vcl::mrOk);
    typeKeys(t->Edit_Produto, "10{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "000010", "2"));
    EXPECT_EQ(fila(), (QStringList{"2 7891234567895 " + kNome40 + " ", "3 000010 ARRUELA M8 ",
                                   "4 000010 ARRUELA M8 "}));

    ASSERT_NO_FATAL_FAILURE(instalaLote());
    clica(t->BitBtn1);
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    const QStringList arruela = conjunto("ARRUELA M8", "", "3,2,3,75,B,\"000010");
    const QStringList esperado =
        conjunto("ARRUELA \\\"PRESSAO\\\" ", "M8 ACO\\\\INOX CAIXA ", "E30,2,4,75,B,\"7891234567895") +
        arruela + arruela;
    EXPECT_EQ(legivel(arquivo(trabalho())), legivel(emBytes(esperado)));
    const QStringList achou = registro(1);
    EXPECT_EQ(achou.mid(0, 2),
              (QStringList{"programa=Imprime.bat", "bytes=" + QString::number(emBytes(esperado).size())}));
    EXPECT_EQ(achou.mid(2), esperado);
    EXPECT_TRUE(fila().isEmpty());

    clica(t->BitBtn1);
    EXPECT_EQ(registro(2), (QStringList{"programa=Imprime.bat", "bytes=0"}));
    EXPECT_TRUE(QFileInfo::exists(trabalho()));
    EXPECT_EQ(arquivo(trabalho()), QByteArray());
    EXPECT_EQ(inicios(), 2);
}

// EAN-13 only for a code of 13 digits: a 16-digit code goes whole in Code 39 (never cut to 13 and read as
// another product), as does a 13-character code with letters. A code neither can carry (small letters) is
// refused by name before anything is written: the old job and the queue stay, the batch does not start.
TEST_F(ImpBarrasTest, EachCodeWholeInTheSymbologyThatCarriesIt) {
    produto(QStringLiteral("7891234567895123"), QStringLiteral("CAIXA 16"), 1);
    produto(QStringLiteral("ABC1234567890"), QStringLiteral("PECA 13"), 1);
    produto(QStringLiteral("abc-1"), QStringLiteral("PECA MINUSCULA"), 1);
    exchange::TF_CodBarras* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "7891234567895123", "1"));
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "ABC1234567890", "1"));
    ASSERT_NO_FATAL_FAILURE(instalaLote());
    clica(t->BitBtn1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    const QStringList esperado = conjunto("CAIXA 16", "", "3,2,3,75,B,\"7891234567895123") +
                                 conjunto("PECA 13", "", "3,2,3,75,B,\"ABC1234567890");
    EXPECT_EQ(legivel(arquivo(trabalho())), legivel(emBytes(esperado)));
    EXPECT_EQ(registro(1).mid(2), esperado);

    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "000010", "1"));
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "abc-1", "1"));
    const QStringList naFila = fila();
    ASSERT_NO_FATAL_FAILURE(trabalhoAnterior());
    const QString mensagem = QStringLiteral(
        "O código \"abc-1\" (PECA MINUSCULA) não pode ser impresso em barras: use 13 algarismos (EAN-13) ou "
        "só "
        "algarismos, letras maiúsculas, espaço e - . $ / + % (Code 39). Nada foi enviado à impressora.");
    dialogs.answer(mensagem, vcl::mrOk);
    clica(t->BitBtn1);
    EXPECT_EQ(dialogs.texts(), QStringList{mensagem});
    EXPECT_EQ(arquivo(trabalho()), kTrabalhoAnterior);
    EXPECT_EQ(fila(), naFila);
    EXPECT_EQ(inicios(), 1);
}

// Run as a second workstation: its print is killed by the kernel while it writes the job (a file-size limit
// whose signal ends the process, as a power cut would), before the batch could start.
VALDORA_CHILD(imprime_barras_morto) {
    core::declareSharedTables();
    exchange::TF_CodBarras tela(nullptr);
    rlimit semCore{0, 0};
    setrlimit(RLIMIT_CORE, &semCore);
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit corte{};
    getrlimit(RLIMIT_FSIZE, &corte);
    corte.rlim_cur = 40;
    setrlimit(RLIMIT_FSIZE, &corte);
    tela.BitBtn1Click();
    return 0; // not reached while the job is larger than the limit
}

// When the job cannot be handed over the old job and the queue stay as they were and the batch does not
// start: the batch is missing (said before anything is written), the job cannot be written (the message
// says why), or the write is killed midway. The next print hands everything over.
TEST_F(ImpBarrasTest, QueueAndOldJobKeptWhenTheJobIsNotHandedOver) {
    exchange::TF_CodBarras* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "000010", "1"));
    const QStringList naFila = fila();
    ASSERT_NO_FATAL_FAILURE(trabalhoAnterior());

    dialogs.answer(vcl::mrOk);
    clica(t->BitBtn1);
    EXPECT_EQ(dialogs.texts().value(0), "Programa não encontrado: " + lote());

    ASSERT_NO_FATAL_FAILURE(instalaLote());
    win::setWriteFault(QStringLiteral("ImpBarras.txt"), 20);
    dialogs.answer(vcl::mrOk);
    clica(t->BitBtn1);
    win::setWriteFault({});
    EXPECT_TRUE(dialogs.texts().value(1).startsWith("Não foi possível gravar o arquivo " + trabalho()))
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.pending(), 0);

    std::unique_ptr<QProcess> outra(testsupport::startChild(QStringLiteral("imprime_barras_morto")));
    if (!outra->waitForFinished(30000)) {
        outra->kill();
        outra->waitForFinished();
        FAIL() << "the second workstation's print was not killed";
    }
    EXPECT_EQ(outra->exitStatus(), QProcess::CrashExit) << outra->readAllStandardError().toStdString();

    EXPECT_EQ(arquivo(trabalho()), kTrabalhoAnterior);
    EXPECT_EQ(fila(), naFila);
    EXPECT_EQ(inicios(), 0);

    clica(t->BitBtn1);
    EXPECT_EQ(registro(1).value(2), "N");
    EXPECT_TRUE(fila().isEmpty());
}

} // namespace

} // namespace etiquetastest
