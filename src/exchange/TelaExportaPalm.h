#pragma once
// "Atualização Notebook": one seller's data for the seller's notebook — customers with their open
// receivables and recent sales, the towns, the active products and the payment forms — in
// C:\Sistema\Dados<seller>.txt, then handed to the sender.
#include "platform/vcl/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace core {
class TNeatoMeter;
}
namespace win {
class TextFileWriter;
}

namespace exchange {

class TFExportaPalm : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFExportaPalm(QWidget* owner);

    QLineEdit* Vend1 = nullptr; // "Código Vendedor"
    QLineEdit* Vend2 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;         // "Gerar Arquivos"
    QRadioButton* Individual = nullptr;       // item 0
    QRadioButton* Todos = nullptr;            // item 1
    QPushButton* BitBtn1 = nullptr;           // "Exportar"
    QPushButton* BitBtn2 = nullptr;           // "Cancelar"
    core::TNeatoMeter* NeatoMeter1 = nullptr; // "Clientes"
    core::TNeatoMeter* NeatoMeter2 = nullptr; // "Produtos"
    core::TNeatoMeter* NeatoMeter3 = nullptr; // "Formas de Pagamento"
    // The data file being built: each line reaches the file as it is made.
    struct ArquivoDados {
        win::TextFileWriter* arquivo = nullptr;
        ArquivoDados& operator<<(const QString& linha);
    } Exporta;

    void FormClose(vcl::TCloseAction& action) override { action = vcl::caFree; }
    void BitBtn1Click();
    void BitBtn2Click() { Close(); }
    void Vend1Exit() { zeros(Vend1); }
    void Vend2Exit() { zeros(Vend2); }
    void ExportaClientes();
    void ExportaProdutos();
    void ExportaFormas();

private:
    static void zeros(QLineEdit* vendedor);
    // Builds the three parts for the sellers in the boxes and saves the file of Vend1; false, after the
    // message, when it could not be written.
    bool geraArquivo();
};

void RegistraExportaPalm();

} // namespace exchange
