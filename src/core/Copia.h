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

    QListWidget* DirectoryListBox1 = nullptr; // the tables folder (alias KALMIRO), shown as Windows names it
    QListWidget* FileListBox1 = nullptr;      // the files of that folder the copy takes
    QComboBox* DirectoryListBox2 = nullptr;   // the destination folder, in Windows form ("c:\", "a:\")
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
    // A host folder as the screen shows it: "c:\Dados" for a folder on a drive; one no drive holds keeps its
    // own path, with "\" between names.
    static QString NomeWindows(const QString& pastaHost);
    // The archive's Windows path for a destination folder and a copy name.
    static QString NomeArquivo(const QString& destino, const QString& nome);

private:
    bool m_rodando = false;
    bool m_fecharAoTerminar = false;
};

// Makes "TFCopia" known to the registry as an MDI child screen.
void RegistraCopia();

} // namespace core
