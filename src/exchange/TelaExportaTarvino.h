#pragma once
// "Tarvino da Construção": the day's files for the outside retail network — the products of its supplier
// under c:\Tarvino\Produtos\, the orders of the chosen day and their items under c:\Tarvino\Vendas\.
#include "platform/vcl/Form.h"

#include <QStringList>

class QPushButton;

namespace bde {
class Table;
}
namespace core {
class TNeatoMeter;
}
namespace vcl {
class TMaskEdit;
}

namespace exchange {

class TFExportaTarvino : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFExportaTarvino(QWidget* owner);

    vcl::TMaskEdit* MaskEdit1 = nullptr;      // "Dia:"
    QPushButton* BitBtn1 = nullptr;           // "Exportar"
    QPushButton* BitBtn2 = nullptr;           // "Cancelar"
    core::TNeatoMeter* NeatoMeter1 = nullptr; // "Produtos"
    core::TNeatoMeter* NeatoMeter2 = nullptr; // "Vendas"
    QStringList Exporta, Exporta2;            // the files being built

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caFree; }
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void BitBtn1Click();
    void BitBtn2Click() { Close(); }
    // False, after the message, when a file could not be written; the export ends there.
    bool ExportaProdutos();
    bool ExportaVendas();

    // The store code of the file names (setting Tarvino/Loja).
    static QString CodigoLoja();

private:
    bool exporta();
    bool salva(const QString& pasta, const QString& prefixo, const QStringList& linhas);
};

void RegistraExportaTarvino();

} // namespace exchange
