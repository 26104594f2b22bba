#pragma once
// The counter-sale screen of the Pelt edition: the standard coupon screen with the stock posted per item as
// on the family A, and its own ways: the control number MST_PROX itself, "Abrir" by click, the code padded
// by CODF_PROD alone and the price PRECO_VEND, the exact printer rate, the simple closing (no promotional
// message, no drawer, no receipts), the sales record in VENT.TXT alone and the day files always written.
#include "counter/BemaVend.h"

class QFrame;
class QLabel;

namespace vcl {
class TDBImage;
}

namespace editions {

class TVenda_balcaoPelt : public counter::TVenda_balcao {
    Q_OBJECT
public:
    explicit TVenda_balcaoPelt(QWidget* owner = nullptr);

    vcl::TDBImage* DBImage1 = nullptr; // the firm's logo
    QLabel* Image2 = nullptr;          // the edition's logo, Imagens\qv.bmp of the program's folder
    QFrame* Panel8 = nullptr;          // the payment forms' help, shown while the payment form is typed

    void FormShow() override;
    void comp_aposabrir() override;
    void comp_aposfechar1() override;
    void comp_aposfechar2() override;

    static Opcoes OpcoesPelt();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

} // namespace editions
