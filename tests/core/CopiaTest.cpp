// The backup screen as a user meets it: the data folder and today's copy name on opening, the copy made
// with a click or Enter, the floppy volumes of drive A, the failure message, and a close in mid-copy.
#include "core/Copia.h"
#include "core/BackupReader.h"
#include "core/Registry.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "platform/win/Clock.h"
#include "platform/win/Settings.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using core::TFCopia;
using namespace backuptest;

namespace {

const QString kEfetuada = QStringLiteral("Cópia de Segurança Efetuada!!!");
const QString kFalhou = QStringLiteral("Cópia de Segurança Falhou!!!");

class CopiaTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        win::Clock::setNow(QDateTime(QDate(2026, 12, 25), QTime(18, 0)));
        bde::Database& db = bde::Session::instance().dataDatabase();
        db.exec(QStringLiteral("CREATE TABLE CLIENTES (NOME TEXT)")).finish();
        db.exec(QStringLiteral("INSERT INTO CLIENTES VALUES (?)"), {QStringLiteral("JOSÉ DA SILVA")})
            .finish();
        dados = QFileInfo(db.filePath()).absolutePath();
        escreve(dados + "/LEIAME.txt", "Tabelas do Valdora\r\n");
        form = vcl::CreateForm<TFCopia>(nullptr);
        ASSERT_TRUE(testsupport::showActive(form));
    }
    void TearDown() override {
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        win::Clock::resetOffset();
    }

    static void escreve(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString raiz() const { return root.path(); }
    void digitaDestino(const QString& destino) {
        form->DirectoryListBox2->setFocus();
        form->DirectoryListBox2->lineEdit()->selectAll();
        testsupport::typeKeys(form->DirectoryListBox2->lineEdit(), destino);
    }
    void digitaNome(const QString& nome) {
        form->Edit3->setFocus();
        form->Edit3->selectAll();
        testsupport::typeKeys(form->Edit3, nome);
    }

    QString dados;
    QPointer<TFCopia> form;
};

TEST_F(CopiaTest, OpensOnTheDataFolderWithTodaysName) {
    EXPECT_EQ(form->Caption(), QStringLiteral("Cópia de Segurança do Valdora"));
    ASSERT_EQ(form->DirectoryListBox1->count(), 1);
    // Folders as the system names them, never in Windows form.
    EXPECT_EQ(form->DirectoryListBox1->item(0)->text(), dados);
    QStringList arquivos;
    for (int i = 0; i < form->FileListBox1->count(); ++i)
        arquivos << form->FileListBox1->item(i)->text();
    EXPECT_TRUE(arquivos.contains("kalmiro.db"));
    EXPECT_TRUE(arquivos.contains("LEIAME.txt"));
    // The open database's -wal and -shm are on disk, but the copy leaves them out, and so does the list.
    EXPECT_TRUE(QFile::exists(dados + "/kalmiro.db-wal"));
    EXPECT_FALSE(arquivos.contains("kalmiro.db-wal"));
    EXPECT_FALSE(arquivos.contains("kalmiro.db-shm"));
    EXPECT_EQ(form->DirectoryListBox2->currentText(), raiz() + "/c");
    EXPECT_GE(form->DirectoryListBox2->findText(QDir::homePath()), 0);
    for (int i = 0; i < form->DirectoryListBox2->count(); ++i)
        EXPECT_FALSE(form->DirectoryListBox2->itemText(i).contains('\\')) << i;
    EXPECT_EQ(form->Edit3->text(), "Auto2512");
    EXPECT_TRUE(QFileInfo(raiz() + "/c/Sistema/Backup").isDir());
    EXPECT_FALSE(form->LabelGerando->isVisible());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
}

// The copy to drive C: typed name, Enter to the button and Enter on it; the archive holds the identity
// list, a consistent copy of the database (never its -wal or -shm) and every other file of the folder.
TEST_F(CopiaTest, CopyToDriveCHoldsTheWholeDataFolder) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kEfetuada, vcl::mrOk);
    digitaNome("Copia1{Enter}");
    EXPECT_EQ(testsupport::focusName(), "BTCriar");
    testsupport::typeKeys(form->BTCriar, "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);

    EXPECT_EQ(form->LabelDestino->text(), "Arquivo de Destino:  ( " + raiz() + "/c/Copia1.bck )");
    EXPECT_FALSE(form->LabelGerando->isVisible());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_TRUE(form->LabelArquivo->text().isEmpty());
    const Archive ar = readArchive(raiz() + "/c/Copia1.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_EQ(ar.title, "Backup Valdora");
    ASSERT_FALSE(ar.entries.isEmpty());
    EXPECT_EQ(ar.entries[0].name, "FILE:LIST");
    const Entry* leiame = ar.find((dados + "/LEIAME.txt").toLatin1());
    ASSERT_NE(leiame, nullptr);
    EXPECT_EQ(leiame->data, "Tabelas do Valdora\r\n");
    const Entry* banco = ar.find((dados + "/kalmiro.db").toLatin1());
    ASSERT_NE(banco, nullptr);
    EXPECT_TRUE(banco->data.startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_TRUE(banco->data.contains("JOS\xC3\x89 DA SILVA"));
    EXPECT_TRUE(QFile::exists(dados + "/kalmiro.db-wal"));
    // The snapshot was made beside the program and is gone.
    EXPECT_TRUE(QDir(raiz() + "/c/Sistema/Backup").isEmpty());
    for (const Entry& e : ar.entries)
        EXPECT_FALSE(e.name.endsWith("-wal") || e.name.endsWith("-shm")) << e.name.data();
}

// Drive A: the floppy warning first, volumes of at most 1,400,000 bytes with a box for each new disk, and
// the whole folder read back across them.
TEST_F(CopiaTest, CopyToDriveASpreadsOverFloppies) {
    QDir().mkpath(raiz() + "/a");
    QByteArray fotos(1500000, Qt::Uninitialized);
    QRandomGenerator g(11);
    for (char& c : fotos)
        c = static_cast<char>(g.generate() & 0xFF);
    escreve(dados + "/FOTOS.BIN", fotos);
    form->FormActivate(); // the list of files again, as when the user comes back to the screen

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Verifique se o Disquete está no Drive"), vcl::mrOk)
        .answer(QStringLiteral("Insira disco número 2 ."), vcl::mrOk)
        .answer(kEfetuada, vcl::mrOk);
    digitaDestino("a:\\");
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);

    EXPECT_EQ(form->LabelDestino->text(), "Arquivo de Destino:  ( " + raiz() + "/a/Auto2512.bck )");
    const Archive ar = readArchive(raiz() + "/a/Auto2512.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_EQ(ar.volumes, (QStringList{raiz() + "/a/Auto2512.bck", raiz() + "/a/Auto2512.002"}));
    for (const QString& v : ar.volumes)
        EXPECT_LE(QFileInfo(v).size(), 1400000);
    const Entry* e = ar.find((dados + "/FOTOS.BIN").toLatin1());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data, fotos);
}

// A destination that cannot take the archive: the component's error box, then the failure message; the
// button works again afterwards.
TEST_F(CopiaTest, FailureIsToldAndTheButtonComesBack) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Cannot write to archive"), vcl::mrOk).answer(kFalhou, vcl::mrOk);
    digitaDestino("c:\\NaoExiste");
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->LabelDestino->text(), "Arquivo de Destino:  ( " + raiz() + "/c/NaoExiste/Auto2512.bck )");
    EXPECT_TRUE(form->BTCriar->isEnabled());
    EXPECT_FALSE(form->LabelGerando->isVisible());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtError);
}

// A damaged table is reported by name and not archived: the day's earlier copy stays as it was.
TEST_F(CopiaTest, DamagedDatabaseIsReportedAndTheEarlierCopyKept) {
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(kEfetuada, vcl::mrOk);
        QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    }
    QFile copia(raiz() + "/c/Auto2512.bck");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QByteArray anterior = copia.readAll();
    copia.close();

    const QString estoque = dados + "/Estoque.db";
    makeDatabase(estoque, true);
    form->FormActivate();

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(vcl::mrOk).answer(kFalhou, vcl::mrOk);
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtError);
    EXPECT_TRUE(
        dialogs.shown()[0].text.startsWith("Banco de dados danificado; a cópia não foi feita: " + estoque))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_FALSE(form->LabelGerando->isVisible());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), anterior);
}

// A blank copy name makes no archive named ".bck": the user is asked for a name.
TEST_F(CopiaTest, BlankNameIsAskedFor) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Informe o Nome da Cópia"), vcl::mrOk);
    digitaNome("   ");
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(raiz() + "/c/.bck"));
    EXPECT_EQ(testsupport::focusName(), "Edit3");
}

// Closing the screen while the copy runs stops the copy and then closes the screen, with no crash and no
// second message.
TEST_F(CopiaTest, ClosingInMidCopyStopsItThenCloses) {
    escreve(dados + "/grande.bin", QByteArray(200000, 'x'));
    form->FormActivate();
    auto tela = form->BackupFile1->OnProgress;
    bool fechou = false;
    form->BackupFile1->OnProgress = [&](QObject* s, const QString& nome, core::TPercentage p, bool& cont) {
        tela(s, nome, p, cont);
        if (!nome.isEmpty() && !fechou) {
            fechou = true;
            form->Close(); // the close box, clicked while messages run between blocks
            EXPECT_TRUE(form->isVisible());
        }
    };
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kFalhou, vcl::mrOk);
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(raiz() + "/c/Auto2512.bck"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// Tables set on drive C show as the folder the system names ("<root>/c/Dados"), not in Windows form, and
// the copy made from there holds them.
TEST_F(CopiaTest, TablesFolderShowsAsTheSystemNamesIt) {
    win::Settings::setValue("Dados/Kalmiro", "c:\\Dados\\kalmiro.db");
    bde::Session::instance().closeAll();
    bde::Database& db = bde::Session::instance().dataDatabase();
    db.exec(QStringLiteral("CREATE TABLE PRODUTOS (NOME TEXT)")).finish();
    ASSERT_EQ(QFileInfo(db.filePath()).absolutePath(), raiz() + "/c/Dados");
    form->FormActivate();
    EXPECT_EQ(form->DirectoryListBox1->item(0)->text(), raiz() + "/c/Dados");

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kEfetuada, vcl::mrOk);
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    const Archive ar = readArchive(raiz() + "/c/Auto2512.bck");
    ASSERT_TRUE(ar.error.isEmpty()) << ar.error.toStdString();
    EXPECT_NE(ar.find((raiz() + "/c/Dados/kalmiro.db").toLatin1()), nullptr);

    // A destination named either way reaches the same folder.
    EXPECT_EQ(TFCopia::NomeArquivo("c:\\Copias", "X"), raiz() + "/c/Copias/X.bck");
    EXPECT_EQ(TFCopia::NomeArquivo(raiz() + "/c/Copias/", "X"), raiz() + "/c/Copias/X.bck");
}

// A long destination typed in the box is seen whole, and the copy goes there.
TEST_F(CopiaTest, LongDestinationIsSeenWhole) {
    const QString longa = "c:\\Copias de Seguranca\\Loja Matriz\\Dezembro de 2026\\Caixa";
    QDir().mkpath(raiz() + "/c/Copias de Seguranca/Loja Matriz/Dezembro de 2026/Caixa");
    digitaDestino(longa);
    QApplication::processEvents();
    QLineEdit* edit = form->DirectoryListBox2->lineEdit();
    EXPECT_EQ(edit->text(), longa);
    EXPECT_GE(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(longa))
        << "the box shows " << edit->contentsRect().width() << " pixels";

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kEfetuada, vcl::mrOk);
    QTest::mouseClick(form->BTCriar, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(readArchive(raiz() + "/c/Copias de Seguranca/Loja Matriz/Dezembro de 2026/Caixa/Auto2512.bck")
                    .complete);
}

TEST(CopiaRegistry, RegistersTheScreenAsAnMdiChild) {
    testsupport::TestRoot root;
    core::RegistraCopia();
    ASSERT_TRUE(core::IsFormRegistered("TFCopia"));
    std::unique_ptr<vcl::TForm> f(core::CreateRegisteredForm("TFCopia", nullptr));
    ASSERT_NE(qobject_cast<TFCopia*>(f.get()), nullptr);
    EXPECT_EQ(f->FormStyle(), vcl::fsMDIChild);
}

} // namespace
