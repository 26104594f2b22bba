#pragma once
// The price readjustment: one percentage added to or taken from the sale prices of the products, or the
// unit prices of the price tables' items, within a table, group and supplier range.
#include "platform/vcl/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class TNeatoMeter;
}
namespace vcl {
class TRadioGroup;
class TwwLookupDialog;
} // namespace vcl

namespace masterdata {

class TReaj_precos : public vcl::TForm {
    Q_OBJECT
public:
    explicit TReaj_precos(QWidget* owner);
    ~TReaj_precos() override;

    QWidget* RG_Local = nullptr;
    QWidget* RG_Tipo = nullptr;
    QLineEdit* Edit_tabela = nullptr;
    QLineEdit* Edit_grupo = nullptr;
    QLineEdit* Edit_forn = nullptr;
    QLabel* lbl_tabela = nullptr;
    QLabel* lbl_grupo = nullptr;
    QLabel* lbl_fornec = nullptr;
    // The percentage stays in the dialog: the parameters row's free value serves another screen.
    QLineEdit* DBEdit_perc = nullptr;
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    int HelpContext = 26;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();
    bool Tabelas() const;
    bool Desconto() const;
    void SetTabelas(bool on);
    void SetDesconto(bool on);

private:
    bool confere(QLineEdit* campo, QLabel* rotulo, const QString& tabela, const QString& nomeCampo,
                 const QString& aviso);
    void reajustaProdutos(double p, const QStringList& faixas);
    void reajustaItens(double p, const QStringList& faixas);
    QList<QAbstractButton*> m_local, m_tipo;
    bool m_usos = false;
};

} // namespace masterdata
