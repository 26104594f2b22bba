#pragma once
// The small dialogs of a counter sale: the customer's remarks, the closed cashier, the price
// confirmation and the carnê print options. The sale screen reads their answers after they close.
#include "platform/vcl/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vcl {
class TDBMemo;
class TSpinEdit;
} // namespace vcl

namespace bde {
class DataSource;
}

namespace counter {

// Shows the main form's current customer's general remarks for editing; posted when it closes.
class TFObservacoesCliente : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFObservacoesCliente(QWidget* owner = nullptr);

    bde::DataSource* DataSource1 = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&OK"

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
};

// Full screen, no border: this cashier sells no stock.
class TFCaixaFechado : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFCaixaFechado(QWidget* owner = nullptr);

    QLabel* Label3 = nullptr; // the spacer above the texts
    QLabel* Label1 = nullptr; // "Caixa Fechado"
    QLabel* Label2 = nullptr; // "Dirija-se a outro caixa"

    void FormShow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustaEspaco();
};

class TFConfirma : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFConfirma(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr; // "Confirma o Valor do Produto?"
    QLabel* Valor = nullptr;  // the amount, set by the caller
    QPushButton* BtnContinuar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    // The answer the sale screen keeps as its ValorConfirmado.
    bool ValorConfirmado = false;
    // Hidden, not freed: the caller reads the answer, then frees it.
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }
};

class TConfiguraCarne : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConfiguraCarne(QWidget* owner = nullptr);

    vcl::TSpinEdit* Vias = nullptr;
    QCheckBox* Assinatura = nullptr;
    QPushButton* BtnContinuar = nullptr;
    // What the sale screen keeps as ViasCarne and AssinaturaCarne.
    int ViasCarne = 1;
    bool AssinaturaCarne = false;

    void BtnContinuarClick();
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }
};

} // namespace counter
