#pragma once
// The load printout's selection: the load typed (the sale-orders screen's by default) and every order of it
// printed with its production lines.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace printers {
class TPrintFast;
}

namespace orders {

class TFPedVenda;

class TSelCarga : public vcl::TForm {
    Q_OBJECT
public:
    explicit TSelCarga(TFPedVenda* tela);
    ~TSelCarga() override;

    QLineEdit* Carga = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void FormActivate() override;
    void Bbtn_gerarClick();

private:
    TFPedVenda* m_tela;
};

} // namespace orders
