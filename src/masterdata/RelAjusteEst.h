#pragma once
// Relatório do Ajuste do Estoque: the stock adjustments of a period, with their totals, on the text
// printer.
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class Table;
}

namespace printers {
class TPrintFast;
}

namespace vcl {
class TMaskEdit;
}

namespace masterdata {

class TRelAjusteEst : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelAjusteEst(QWidget* owner);
    ~TRelAjusteEst() override;

    vcl::TMaskEdit* DI = nullptr;
    vcl::TMaskEdit* DF = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    bde::Table* Ajustes = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void FormActivate() override;
    void Bbtn_gerarClick();
};

} // namespace masterdata
