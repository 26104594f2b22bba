#pragma once
// The change log viewer over Log.db, opening on the newest change, with the two panels that give the
// day's release codes of prices and stock to the privileged users.
#include "platform/vcl/Form.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
}
namespace vcl {
class TwwDBGrid;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace core {

class TFLog : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFLog(QWidget* owner = nullptr);

    bde::DataSource* DSLog = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* Voltar = nullptr;
    QFrame* PanelPrecos = nullptr;
    vcl::TwwDBLookupComboDlg* CodGrupo = nullptr;
    QLineEdit* Desc = nullptr;
    QPushButton* BtnSenhaPreco = nullptr;
    QFrame* PanelEstoque = nullptr;
    vcl::TwwDBLookupComboDlg* CodProduto = nullptr;
    QPushButton* BtnSenhaEstoque = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BtnSenhaPrecoClick();
    void BtnSenhaEstoqueClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Pads a product or group code on the left with zeros to six characters; a longer one stays as it is.
QString CodigoSeisDigitos(const QString& codigo);

} // namespace core
