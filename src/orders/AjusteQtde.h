#pragma once
// The complements of a sale order's line (each with its quantity and value, raised by a surcharge percent),
// which set the line's unit price, and the list of the production lines shown.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
}
namespace vcl {
class TDBEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace orders {

class TFPedVenda;

class TFAjusteQtde : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFAjusteQtde(TFPedVenda* tela);
    ~TFAjusteQtde() override;

    vcl::TwwDBGrid* DBGrid1 = nullptr;
    vcl::TDBEdit* DBEdit_qtde = nullptr;
    vcl::TwwDBLookupCombo* wwDBLCD_complemento = nullptr;
    QLineEdit* Edit_acrescimo = nullptr; // "% Acréscim&o"
    QPushButton* Bbtn_incluir = nullptr;
    QPushButton* Bbtn_alterar = nullptr;
    QPushButton* Bbtn_excluir = nullptr;
    QPushButton* Bbtn_gravar = nullptr;
    QPushButton* Bbtn_cancelar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    bde::DataSource* DataSource1 = nullptr;

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_incluirClick();
    void Bbtn_alterarClick();
    void Edit_acrescimoExit();
    void Bbtn_gravarClick();
    void Bbtn_cancelarClick();
    void Bbtn_excluirClick();
    void Bbtn_sairClick();

private:
    void editando(bool sim);
    void botoesDaLista();
    TFPedVenda* m_tela;
    bool m_aberto = false;
    double m_valorBase = 0; // the value before the percent, so leaving the percent again adds nothing more
};

class TFAjusteProdutos : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFAjusteProdutos(QWidget* owner = nullptr);
    ~TFAjusteProdutos() override;

    vcl::TwwDBGrid* DBGrid1 = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    bde::DataSource* DataSource1 = nullptr;
};

} // namespace orders
