#pragma once
// What the product-measures dialog of the counter-sale screens (created by name from the unit-price field)
// reads and writes in the coupon screen that opened it, and nothing else of it.

class QLineEdit;
class QString;

namespace counter {

class ItemComMedidas {
public:
    // The unit-price field: the price per square metre read, the computed price written.
    virtual QLineEdit* CampoPrecoMedidas() = 0;
    // The name of the item being entered (sent to the printer as its description).
    virtual QString NomeItemMedidas() const = 0;
    // The item's name with its measures; a screen that keeps the item's long description takes it too.
    virtual void DefineNomeItemMedidas(const QString& nome) = 0;

protected:
    ~ItemComMedidas() = default;
};

} // namespace counter
