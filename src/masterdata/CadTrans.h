#pragma once
// The quick carrier of the nota screens: records the occasional carrier "999999" without leaving the nota.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
}

namespace masterdata {

class TCadastraTrans : public vcl::TForm {
    Q_OBJECT
public:
    explicit TCadastraTrans(QWidget* owner);

    // The dialog's own cursors: the new row, and the one that takes the previous occasional carrier away.
    bde::Table* tbl_trans = nullptr;
    bde::Table* tbl_ocasional = nullptr;
    bde::DataSource* src_trans = nullptr;
    QPushButton* Bbtn_cadastrar = nullptr;
    vcl::TDBEdit* Edit(const QString& campo) const;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_cadastrarClick();

private:
    bool grava();
    bool m_gravado = false;
};

} // namespace masterdata
