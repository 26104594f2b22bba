#pragma once
// One sale document in full: its header, its items and, for a registered customer, the address.
#include "platform/vcl/Form.h"

#include <QList>

class QLabel;
class QPushButton;
class QWidget;

namespace bde {
class DataSource;
}

namespace vcl {
class TwwDBGrid;
}

namespace counter {

class TF_ConsCupom;

class TF_ConsGC : public vcl::TForm {
    Q_OBJECT
public:
    TF_ConsGC(TF_ConsCupom* lista, QWidget* owner = nullptr);

    QLabel* CupomN = nullptr; // drawn upright along the left edge
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QWidget* DadosCliente = nullptr; // address block, hidden for a customer typed free
    QPushButton* BtnVoltar = nullptr;

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

private:
    TF_ConsCupom* m_lista;
    QList<QLabel*> m_valores; // the header's amounts, named by their fields
    bde::DataSource* m_itens = nullptr;
    bde::DataSource* m_cliente = nullptr;
};

} // namespace counter
