#pragma once
// The cheques received for a sale's installments: one or more per installment, in Cheques.db under the
// sale's control number and the installment's document.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
}

namespace counter {

void DeclaraCheques();

class TFLancaCheques2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFLancaCheques2(QWidget* owner = nullptr);

    // The caller points it at its sale's installments (CTARECEB.DB rows of the sale).
    bde::DataSource* src_Vencimentos = nullptr;
    bde::Table* Cheques = nullptr;
    bde::DataSource* src_Cheques = nullptr;
    vcl::TwwDBGrid* GridVencimentos = nullptr;
    vcl::TwwDBGrid* GridCheques = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Lançar Cheques"
    QPushButton* OKBtn = nullptr;   // "&Voltar"

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }
    void BitBtn1Click();
    void OKBtnClick();

private:
    bde::Table* vencimentos() const;
    void bancoEscolhido();
    void ligaCheques();
};

} // namespace counter
