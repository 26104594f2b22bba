#pragma once
// The balance query: every product with its prices and balances, active, inactive or all.
#include "platform/vcl/Form.h"

class QPushButton;
class QVBoxLayout;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace masterdata {

class TF_ConsSaldos1 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_ConsSaldos1(QWidget* owner);

    bde::Table* Produtos = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    QPushButton* BtnAtivos = nullptr;
    QPushButton* BtnInativos = nullptr;
    QPushButton* BtnTodos = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    // "" all products, otherwise the filter on MESES_GRNT.
    void Filtra(const QString& filtro);

protected:
    // `depositoAntes`: the store and deposit balances come before "Nota/Cupom".
    TF_ConsSaldos1(QWidget* owner, const QString& classe, bool depositoAntes);
    QVBoxLayout* m_corpo = nullptr;
};

} // namespace masterdata
