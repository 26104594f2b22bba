#pragma once
// The backup screen: archives every file of the data folder into "<destination>\<name>.bck", on floppy
// volumes of 1,400,000 bytes when the destination is drive A.
#include "core/backup.h"
#include "platform/vcl/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace core {

class TFCopia : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFCopia(QWidget* owner = nullptr);

    QListWidget* DirectoryListBox1 = nullptr; // the tables folder (alias KALMIRO), as the system names it
    QListWidget* FileListBox1 = nullptr;      // the files of that folder the copy takes
    // The destination folder, as the system names it; a Windows path typed ("c:\Copias") lands under the
    // root, as every Windows path of the program does.
    QComboBox* DirectoryListBox2 = nullptr;
    QLineEdit* Edit3 = nullptr;               // the copy's name
    QPushButton* BTCriar = nullptr;
    QLabel* LabelGerando = nullptr;
    QLabel* LabelDestino = nullptr;
    QLabel* LabelArquivo = nullptr; // the file being stored, above the bar
    QProgressBar* ProgressBar1 = nullptr;
    TBackupFile* BackupFile1 = nullptr;

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BTCriarClick();
    void BackupProgress(QObject* sender, const QString& filename, TPercentage percent, bool& cont);

    // The host folder whose files are archived.
    static QString PastaTabelas();
    // The destinations offered: the workstation's drive C, the user's home folder and the removable disks
    // mounted for the user.
    static QStringList Destinos();
    // The archive's path for a destination folder (a folder of the system or a Windows path) and a copy name.
    static QString NomeArquivo(const QString& destino, const QString& nome);

private:
    bool m_rodando = false;
    bool m_fecharAoTerminar = false;
};

// Makes "TFCopia" known to the registry as an MDI child screen.
void RegistraCopia();

} // namespace core
