#pragma once
// The Kord customer's counter-sale screen: the family-A screen whose items keep their full description
// (the measures included) in DESPROD, with the Kord arithmetic and the Kord nota screen for "Nota Fiscal".
#include "BemaVendBrisca.h"

namespace editions {

class TVenda_balcaoKORD : public TVenda_balcaoBrisca {
    Q_OBJECT
public:
    explicit TVenda_balcaoKORD(QWidget* owner = nullptr);

    // The description of the item being entered, stored in its DESPROD (60).
    QString DescricaoItem;

    void EditVlrEnter() override;
    void DefineNomeItemMedidas(const QString& nome) override;
    void comp_aposregistra() override;
    void comp_aposNRegistra() override;

protected:
    void calculaLinha(bool* tributo) override;
};

} // namespace editions
