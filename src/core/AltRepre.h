#pragma once
// The dealer's four lines of PARAMETR.DB, unlocked by the dealer password: the setting
// Representante/SenhaRepresentante, a salted hash with no default (without it nothing unlocks).
#include "platform/vcl/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
}
namespace vcl {
class TDBEdit;
}

namespace core {

class TAlteraRepres : public vcl::TForm {
    Q_OBJECT
public:
    explicit TAlteraRepres(QWidget* owner = nullptr);

    vcl::TDBEdit* DBEdit1 = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;
    QLineEdit* Edit_Senha = nullptr;
    QPushButton* Btn_Altera = nullptr;
    QPushButton* Btn_OK = nullptr;
    bde::DataSource* src_parametros = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Btn_AlteraClick();
    void Btn_OKClick();
    void Edit_SenhaExit();
};

// Stores the dealer password of the installation (as its salted hash); false, with the reason in `erro`,
// when the settings file could not take it.
bool DefineSenhaRepresentante(const QString& senha, QString* erro = nullptr);
// A text setting of the installation, commas included: a hand-written value with commas is read back
// from the file as a list, whose items are joined again with `separador`.
QString TextoDaInstalacao(const QString& chave, const QString& separador = QStringLiteral(", "));

} // namespace core
