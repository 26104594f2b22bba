#pragma once
// The system adjustments: the one row of AjusteSist.db with the switches every screen reads, the nota's
// product description setting, and at closing the edition applied to the main form at once.
#include "platform/vcl/Form.h"

class QGroupBox;
class QFrame;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBComboBox;
class TDBEdit;
} // namespace vcl

namespace core {

class TF_AjusteSist : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_AjusteSist(QWidget* owner = nullptr);

    bde::DataSource* DataSource1 = nullptr;
    bde::Table* Nota = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    vcl::TDBEdit* LetrasCusto = nullptr;
    vcl::TDBComboBox* Versoes = nullptr;
    QFrame* PanelNota = nullptr;
    QPushButton* BtnComMedidas = nullptr;
    QPushButton* BtnSemMedidas = nullptr;
    QPushButton* BtnOK = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BtnComMedidasClick();
    void BtnSemMedidasClick();

    // A control of the screen by the field it writes.
    QWidget* Controle(const QString& campo) const;

private:
    void descricaoDoProduto(const QString& tabela, const QString& campo);
};

} // namespace core
