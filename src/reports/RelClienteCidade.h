#pragma once
// "Relatório de Clientes por Cidades": the customers of a code, seller, activity-type and town selection
// in town and name order, two lines each, with a count per town. Selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace core {
class TNeatoMeter;
}

namespace reports {

class ImpressoraTexto;

class TRelCliCid : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelCliCid(QWidget* owner = nullptr);
    ~TRelCliCid() override;

    QLineEdit* Edit_CodigoI = nullptr;
    QLineEdit* Edit_CodigoF = nullptr;
    QLineEdit* Edit_VendI = nullptr;
    QLineEdit* Edit_VendF = nullptr;
    QLineEdit* Edit_TipoI = nullptr;
    QLineEdit* Edit_TipoF = nullptr;
    QLineEdit* Edit_CidadeI = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    core::TNeatoMeter* Progresso = nullptr;
    // The customers are read through a cursor of this screen, so the main form's customer table keeps
    // its filter, order and position.
    bde::Query* wwQ_Clientes = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void FormActivate() override;
    void BBtn_gerarClick();
    void ClientesporCidade();

private:
    void reiniciaFaixas();
};

} // namespace reports
