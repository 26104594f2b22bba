#pragma once
// The bakery customer's counter-sale screen: the family-A screen with the standard coupon's line and totals,
// the change of the sale just closed in view until the next coupon, a fixed logo, no document choice, its own
// customer lookup, and no totalling at the closing.
#include "BemaVendBrisca.h"

class QLabel;

namespace editions {

class TVenda_balcaoBrunal : public TVenda_balcaoBrisca {
    Q_OBJECT
public:
    explicit TVenda_balcaoBrunal(QWidget* owner = nullptr);

    QLabel* Label19 = nullptr;       // "Troco"
    vcl::TDBEdit* DBEdit1 = nullptr; // the current header's TROCO, never typed in
    QLabel* Image3 = nullptr;        // the fixed logo

    void FormShow() override;
    void comp_aposabrir() override;
};

} // namespace editions
