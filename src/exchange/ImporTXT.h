#pragma once
// "IMPORTAÇÃO DE DADOS": the accounting program's customer, supplier, product and tax files of \ZGA read
// into their registers, each through the field map the installation keeps under the alias IMPEXPP. The
// counter sale creates it (through the registry), runs Principal and deletes the files it reports read.
#include "platform/vcl/Form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace bde {
class Query;
class Table;
} // namespace bde

namespace core {
class TNeatoMeter;
}

namespace exchange {

class TImportar_TXT : public vcl::TForm {
    Q_OBJECT
    // The files imported whole by Principal (host paths); read by the caller before the form goes.
    Q_PROPERTY(QStringList ArquivosImportados READ ArquivosImportados)
public:
    explicit TImportar_TXT(QWidget* owner);

    bde::Query* T_DB = nullptr;  // the step's field map (alias IMPEXPP)
    bde::Table* T_SIS = nullptr; // the step's register (alias KALMIRO)
    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr; // "Arquivo a Importar:"
    QLineEdit* Edit2 = nullptr; // "Arquivo Importado:"
    QLabel* Panel2 = nullptr;   // "Campos de " + the step
    core::TNeatoMeter* NeatoMeter1 = nullptr;

    // The four steps in order, then the form closes (and frees itself). A failure closes it too and
    // passes on, naming the file, the line and its text.
    void Principal();
    void ListBox1DblClick();
    void BitBtn3Click();
    void FormClose(vcl::TCloseAction& action) override;

    QStringList ArquivosImportados() const { return m_importados; }

private:
    QStringList m_importados;
};

void RegistraImporTXT();

} // namespace exchange
