/*
 * Runs the backup screen: it lists the files of the tables' folder, takes a destination and a
 * name, and hands the file masks to TBackupFile. FormActivate prepares the lists, the work folder
 * and the default name, and BTCriarClick then runs the copy to its end before returning. Progress
 * comes back through BackupProgress while that call is still active. Two flags tie these together:
 * m_rodando blocks a second start and a refresh during the copy, and m_fecharAoTerminar carries a
 * close request into the progress callback.
 */
#include "Copia.h"

#include "Registry.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace core {

namespace {

const QString kGerando = QStringLiteral("Gerando...");
const QString kEfetuada = QStringLiteral("Cópia de Segurança Efetuada!!!");
const QString kFalhou = QStringLiteral("Cópia de Segurança Falhou!!!");
const QString kDisquete = QStringLiteral("Verifique se o Disquete está no Drive");
const qint64 kVolumeDisquete = 1400000;

// Widens a box so a path in it is seen whole, up to the share of the screen's width given.
void cabeTexto(QWidget* caixa, const QString& texto, double parteDaTela) {
    const QFontMetrics fm(caixa->font());
    const QScreen* tela = QGuiApplication::primaryScreen();
    // On a screen 1920 wide, a share of 0.3 stops the growth at 576; 1024 stands in for the width
    // when there is no screen.
    const int limite = int((tela ? tela->availableGeometry().width() : 1024) * parteDaTela);
    const int folga = 60 + fm.averageCharWidth() * 2; // frame, arrow or scroll bar, and the cursor's room
    caixa->setMinimumWidth(std::min(limite, fm.horizontalAdvance(texto) + folga));
}

} // namespace

TFCopia::TFCopia(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FCopia"));
    SetCaption(QStringLiteral("Cópia de Segurança do Valdora"));
    SetFormStyle(vcl::fsMDIChild);

    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    DirectoryListBox2 = new QComboBox(this);
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    DirectoryListBox2->setEditable(true);
    DirectoryListBox2->addItems(Destinos());
    // The box would otherwise size itself to its longest entry; here its width comes from the
    // minimum length and from cabeTexto.
    DirectoryListBox2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DirectoryListBox2->setMinimumContentsLength(40);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    BTCriar = new QPushButton(QStringLiteral("Iniciar Cópia"), this);
    BTCriar->setObjectName(QStringLiteral("BTCriar"));
    BTCriar->setAutoDefault(false);
    LabelGerando = new QLabel(kGerando, this);
    LabelGerando->setObjectName(QStringLiteral("LabelGerando"));
    LabelGerando->hide();
    LabelDestino = new QLabel(this);
    LabelDestino->setObjectName(QStringLiteral("LabelDestino"));
    LabelArquivo = new QLabel(this);
    LabelArquivo->setObjectName(QStringLiteral("LabelArquivo"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    BackupFile1 = new TBackupFile(this);
    BackupFile1->setObjectName(QStringLiteral("BackupFile1"));
    BackupFile1->OnProgress = [this](QObject* sender, const QString& name, TPercentage percent, bool& cont) {
        BackupProgress(sender, name, percent, cont);
    };

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Pasta das Tabelas"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Destino"), this), 0, 1);
    grid->addWidget(DirectoryListBox1, 1, 0);
    grid->addWidget(DirectoryListBox2, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(FileListBox1, 2, 0);
    auto* nome = new QLabel(QStringLiteral("Nome da Cópia"), this);
    nome->setBuddy(Edit3);
    grid->addWidget(nome, 3, 0);
    grid->addWidget(Edit3, 4, 0);
    grid->addWidget(BTCriar, 4, 1);
    grid->addWidget(LabelGerando, 5, 0, 1, 2);
    grid->addWidget(LabelDestino, 6, 0, 1, 2);
    grid->addWidget(LabelArquivo, 7, 0, 1, 2);
    grid->addWidget(ProgressBar1, 8, 0, 1, 2);
    // Both lists only show what will be copied, so they stay out of the keyboard's path from
    // destination to name to button.
    DirectoryListBox1->setFocusPolicy(Qt::NoFocus);
    FileListBox1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(DirectoryListBox2, Edit3);
    setTabOrder(Edit3, BTCriar);
    SetDefaultButton(BTCriar);

    connect(BTCriar, &QPushButton::clicked, this, [this] { BTCriarClick(); });
    // The box widens with the path typed or chosen, so a long one is seen whole.
    connect(DirectoryListBox2, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        cabeTexto(DirectoryListBox2, texto, 0.6);
        DirectoryListBox2->setToolTip(texto);
    });
}

// Gives the absolute folder of the file the session names for KALMIRO; that file need not exist,
// as only its path is used.
QString TFCopia::PastaTabelas() {
    // The data file's folder also on a server installation, where the database has no file.
    return QFileInfo(QDir::cleanPath(bde::Session::instance().fileFor(QStringLiteral("KALMIRO"))))
        .absolutePath();
}

// Offers the mapped drive C first, then the home folder, then mounted disks. The first entry
// matters, because FormActivate takes it as the default destination; a base folder that does not
// exist adds nothing.
QStringList TFCopia::Destinos() {
    QStringList pastas{QDir::toNativeSeparators(win::mapPath(QStringLiteral("c:\\"))), QDir::homePath()};
    // Pen drives and other disks the desktop mounts for the user.
    const QString usuario = qEnvironmentVariable("USER");
    for (const QString& base : {QStringLiteral("/media/") + usuario, QStringLiteral("/run/media/") + usuario})
        for (const QFileInfo& disco : QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            pastas << disco.absoluteFilePath();
    pastas.removeDuplicates();
    return pastas;
}

// A backslash anywhere or a colon in second place marks a Windows path, which goes through the
// drive mapping; other text is taken as a native path. For example, "/media/disco/" with the name
// "Auto0503" gives "/media/disco/Auto0503.bck".
QString TFCopia::NomeArquivo(const QString& destino, const QString& nome) {
    const bool windows =
        destino.contains(QLatin1Char('\\')) || (destino.size() >= 2 && destino.at(1) == QLatin1Char(':'));
    const QString pasta = windows ? win::mapPath(destino) : QDir::cleanPath(destino);
    return QDir(pasta).filePath(nome + QStringLiteral(".bck"));
}

// Each activation outside a running copy rebuilds the file list and puts back the default
// destination and name, replacing what was typed.
void TFCopia::FormActivate() {
    if (m_rodando) return; // a box of the running copy gave the focus back
    const QString pasta = PastaTabelas();
    DirectoryListBox1->clear();
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(pasta), DirectoryListBox1);
    // The row shows native separators, while the path itself is kept as data for BTCriarClick to
    // build the masks from.
    item->setData(Qt::UserRole, pasta);
    cabeTexto(DirectoryListBox1, item->text(), 0.3);
    DirectoryListBox1->setCurrentRow(0);
    FileListBox1->clear();
    // The files the copy will hold: never a database's -wal or -shm, which its snapshot takes in.
    // On a server installation the server database's dump takes the data file's place.
    const QString dump = TBackupFile::ServerDumpName();
    const QString arquivoDados =
        QFileInfo(bde::Session::instance().fileFor(QStringLiteral("KALMIRO"))).fileName();
    if (!dump.isEmpty()) FileListBox1->addItem(QFileInfo(dump).fileName());
    for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (TBackupFile::IsDatabaseCompanion(QDir(pasta).filePath(nome))) continue;
        // The dump was already added at the top, so a file of that name in the folder would appear
        // twice; the data file is left out because the dump replaces it.
        if (!dump.isEmpty() && (nome == arquivoDados || nome == QFileInfo(dump).fileName())) continue;
        FileListBox1->addItem(nome);
    }
    DirectoryListBox2->setCurrentText(Destinos().first());
    // Beside the program, on the workstation's own disk: the database snapshots are made there.
    const QString trabalho = QDir(win::programFolder()).filePath(QStringLiteral("Backup"));
    win::ensureFolder(trabalho);
    BackupFile1->SetWorkFolder(trabalho);
    // Day and month only: on 5 March the name is "Auto0503", and the same name returns a year
    // later.
    Edit3->setText(QStringLiteral("Auto") + win::Clock::today().toString(QStringLiteral("ddMM")));
}

void TFCopia::FormClose(vcl::TCloseAction& action) {
    // The copy runs inside this form; closing stops it, and the form goes once it has stopped.
    if (m_rodando) {
        // The next BackupProgress call sees this flag and asks the copy to stop; BTCriarClick then
        // calls Close again once BackupFiles has returned.
        m_fecharAoTerminar = true;
        action = vcl::caNone;
    }
}

void TFCopia::BTCriarClick() {
    if (m_rodando) return;
    const QString nome = Edit3->text().trimmed();
    if (nome.isEmpty()) {
        vcl::ShowMessage(QStringLiteral("Informe o Nome da Cópia"));
        Edit3->setFocus();
        return;
    }
    // Set before any message box or progress call, since those can activate or close the form
    // while the copy is under way.
    m_rodando = true;
    BTCriar->setEnabled(false);
    LabelGerando->show();
    const QString arquivo = NomeArquivo(DirectoryListBox2->currentText().trimmed(), nome);
    // Drive A is the floppy of the workstation, in volumes a floppy takes.
    const QString disquete = QDir::cleanPath(win::mapPath(QStringLiteral("a:\\")));
    // The added slash makes the whole folder name match, so a sibling folder whose name merely
    // begins the same way is not taken for the floppy.
    if (arquivo.startsWith(disquete + QLatin1Char('/'))) {
        vcl::ShowMessage(kDisquete);
        BackupFile1->SetMaxSize(kVolumeDisquete);
    } else {
        // The component lives as long as the form, so the limit left by an earlier floppy copy has
        // to be cleared.
        BackupFile1->SetMaxSize(0);
    }
    const QString pasta = DirectoryListBox1->count() > 0
                              ? DirectoryListBox1->item(0)->data(Qt::UserRole).toString()
                              : PastaTabelas();
    QStringList mascaras;
    for (int i = 0; i < FileListBox1->count(); ++i)
        mascaras << QDir(pasta).filePath(FileListBox1->item(i)->text());
    mascaras << QDir(pasta).filePath(QStringLiteral("*.*"));
    BackupFile1->SetBackupTitle(QStringLiteral("Backup Valdora"));
    BackupFile1->SetBackupMode(bmAll);
    BackupFile1->SetCompressionLevel(clMax);
    BackupFile1->SetSaveFileID(true);
    LabelDestino->setText(QStringLiteral("Arquivo de Destino:  ( ") + QDir::toNativeSeparators(arquivo) +
                          QStringLiteral(" )"));
    // The call returns only when the copy has ended, and its result picks the message shown below.
    const bool ok = BackupFile1->BackupFiles(mascaras, arquivo);
    // Must be cleared before the Close below, or FormClose would refuse again and the form would
    // stay open.
    m_rodando = false;
    BTCriar->setEnabled(true);
    LabelGerando->hide();
    vcl::ShowMessage(ok ? kEfetuada : kFalhou);
    if (m_fecharAoTerminar) {
        // Reset before closing, so that a later copy in the same form is not stopped at its first
        // progress call.
        m_fecharAoTerminar = false;
        Close();
    }
}

// Called by the copy as it advances: at 37 the bar and the file name show, and at 100 both are
// cleared away. It only ever turns cont off, leaving it as received when no close was asked for.
void TFCopia::BackupProgress(QObject*, const QString& filename, TPercentage percent, bool& cont) {
    ProgressBar1->setVisible(percent < 100);
    ProgressBar1->setValue(percent);
    LabelArquivo->setText(percent < 100 ? filename : QString());
    if (m_fecharAoTerminar) cont = false;
}

// Ties the class name to a function that creates the form, so it can be opened by name; this has
// to run before the name is looked up.
void RegistraCopia() {
    RegisterForm(QStringLiteral("TFCopia"), [](QWidget* owner) -> vcl::TForm* { return new TFCopia(owner); });
}

} // namespace core
