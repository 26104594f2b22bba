#pragma once
// "Relatório de Clientes por Estado": the customers of one state in town and name order, two lines each.
// Selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde

namespace reports {

class ImpressoraTexto;

class TRelCliUF : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelCliUF(QWidget* owner = nullptr);
    ~TRelCliUF() override;

    QLineEdit* UF = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    // A cursor of this screen: the main form's customer table keeps its filter, order and position.
    bde::Query* wwQ_Clientes = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();
};

} // namespace reports
