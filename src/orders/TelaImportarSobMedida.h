#pragma once
// Made-to-measure orders prepared outside the system as text files, one product per line ("quantity;code"):
// the file chosen here becomes a new order of the order screen, and is moved to an archive folder so that
// it is not imported twice. The folders are named by the settings file c:\Sistema\SobMedida.txt.
#include "platform/vcl/Form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orders {

class TPedd_OS;

// One line of the order an import file gives.
struct LinhaSobMedida {
    QString produto;
    QString nome;
    double quantidade = 0;
    double preco = 0;
};

// What a file gives: the lines of the order, the messages of the lines left out (in the file's order),
// or, when the file cannot be imported at all, the reason.
struct LeituraSobMedida {
    QList<LinhaSobMedida> linhas;
    QStringList avisos;
    QString recusa;
};

// Reads the lines of an import file named `arquivo` (for the messages): the quantity before the last ";"
// (thousands points dropped, decimal comma), in thousandths for products sold by "MT" or "ML"; the code
// after it; a product named twice is one line. A quantity that is no number, or more products than
// `limite` lines (0: no limit), refuses the whole file.
LeituraSobMedida LeArquivoSobMedida(const QStringList& texto, const QString& arquivo, int limite);

class TFImportaSobMedida : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFImportaSobMedida(TPedd_OS* tela);

    QLabel* DirLabel = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnImportar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // Reads the settings file; false, after saying what is wrong, when the dialog cannot be set up.
    bool LeConfiguracao();
    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BtnImportarClick();
    void BtnCancelarClick();

    // Whether the dialog ended with an import.
    bool Importou = false;

private:
    void mostraPasta(const QString& pasta);
    void escolhe(QListWidgetItem* item);
    bool criaPedido(const QList<LinhaSobMedida>& linhas);
    void arquiva(const QString& origem, const QString& nome);

    TPedd_OS* m_tela;
    QString m_pasta;   // the folder shown, as the settings name it ("c:\Pedidos")
    QString m_arquivo; // the archive prefix, to which the file name is appended
    QStringList Memo1; // the settings file, then the import file
};

} // namespace orders
