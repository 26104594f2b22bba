#pragma once
// The product pick list opened with F6 from a product field; on closing it writes the chosen code into
// the field of the screen named by the main form's caller key.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace vcl {
class TwwDBGrid;
}

namespace masterdata {

class PesquisaNome;

class TConsProduto : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConsProduto(QWidget* owner);

    QLineEdit* Localizar1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* BTOK = nullptr;
    PesquisaNome* Lista = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    // The screen and field that a caller key names; empty for a key that names none.
    static QStringList TelasDaChave(const QString& chave);
    static QString CampoDaChave(const QString& chave);
};

} // namespace masterdata
