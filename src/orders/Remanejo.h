#pragma once
// "Remanejo de Cargas": a product of a delivery load swapped for another or cancelled, spread over the
// load's orders in proportion to what each asked for, then the orders' totals worked out again.
#include "platform/vcl/Form.h"

#include <QtGlobal>

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TwwDBGrid;
}

namespace orders {

class TFRemanejo : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFRemanejo(QWidget* owner = nullptr);
    ~TFRemanejo() override;

    QLineEdit* carga = nullptr;          // "Carga..."
    QPushButton* BBtn_ajustar = nullptr; // "Ajustar"
    vcl::TwwDBGrid* DBGrid1 = nullptr;   // "Produtos...": the rows of REMANEJO.db
    bde::Table* Remanejo = nullptr;
    bde::Table* Pedidos = nullptr;    // the load's orders
    bde::Table* Itens = nullptr;      // the lines the row's product is taken from
    bde::Table* ItensAnt = nullptr;   // the substitute's lines
    bde::Table* TodosItens = nullptr; // every line, summed into the orders' totals
    bde::DataSource* DataSource1 = nullptr;

    void BBtn_ajustarClick();
    void DBGrid1Exit();
    // Every row of REMANEJO.db applied to the orders of the load, in the table's order, and the totals of
    // the load's orders recomputed; all of it or none.
    void AjustaCarga(qint64 carga);
};

// A line's share of the quantity to take, in ten-thousandths, from the quantity to take, the line's and
// the load's total (all in ten-thousandths): rounded to tenths, then up only from six tenths.
qint64 ParteDaLinha(qint64 quantidade, qint64 daLinha, qint64 total);

} // namespace orders
