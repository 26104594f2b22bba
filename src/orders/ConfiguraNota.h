#pragma once
// "Configurações da Nota": the emission and exit dates, the exit hour, the deliverer and the vehicle that
// the load import writes into every nota of the load.
#include "platform/vcl/Form.h"

#include <QString>

class QPushButton;

namespace vcl {
class TMaskEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace orders {

class TConfNota : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConfNota(QWidget* owner = nullptr);

    vcl::TMaskEdit* DataEmissao = nullptr;
    vcl::TMaskEdit* DataSaida = nullptr;
    vcl::TMaskEdit* HoraSaida = nullptr;
    vcl::TwwDBLookupCombo* Entregador = nullptr;
    vcl::TwwDBLookupCombo* Veiculo = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Importar Carga"

    // What "&Importar Carga" handed over: dates as typed ("" for a blank one), the hour, the deliverer's
    // code and the vehicle's name. Entregue stays false when the dialog was closed otherwise.
    bool Entregue = false;
    QString Emissao, Saida, Hora, CodEntregador, NomeVeiculo;

    void FormActivate() override;
    void BitBtn1Click();
};

} // namespace orders
