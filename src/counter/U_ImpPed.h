#pragma once
// An order turned into a fiscal coupon by driving the counter-sale screen's own handlers, as an operator
// would, with the order's items, adjustments, customer, seller, payment form and installments.
#include "platform/vcl/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Query;
class Table;
} // namespace bde

namespace counter {

class TF_Imp;
class TVenda_balcao;

class TF_ImpPed : public vcl::TForm {
public:
    explicit TF_ImpPed(QWidget* owner = nullptr);
    ~TF_ImpPed() override;

    QLineEdit* Pedido = nullptr;
    QPushButton* btok = nullptr;
    QPushButton* btfechar = nullptr;
    // Not shown in this layout.
    QPushButton* btcancelar = nullptr;
    QPushButton* btcupom = nullptr;
    QPushButton* btreceber = nullptr;
    QPushButton* btparcelas = nullptr;

    bde::Table* T_Ped = nullptr;
    bde::Table* T_ItemPed = nullptr;
    bde::Query* wwtbl_parcelas = nullptr;
    bde::DataSource* S_Ped = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void PedidoExit();
    void btokClick();
    void btfecharClick();
    void btcancelarClick();
    void btcupomClick();
    void btreceberClick();
    void btparcelasClick();

    // The counter-sale screen this form drives: the one given, else the last one open.
    TVenda_balcao* Venda();
    void SetVenda(TVenda_balcao* venda) { m_venda = venda; }

private:
    void geraCupom(TVenda_balcao& v, TF_Imp& progresso);
    void pedidoParcelas(TVenda_balcao& v);
    QPointer<TVenda_balcao> m_venda;
};

// Registers the order-to-coupon forms.
void RegistraImpPed();

} // namespace counter
