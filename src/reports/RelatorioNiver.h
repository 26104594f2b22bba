#pragma once
// "Relatório de Aniversáriantes": the customers born in a month, in the order chosen. Selection and
// printing in one screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TwwKeyCombo;
}

namespace reports {

class ImpressoraTexto;

class TRelNiver : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelNiver(QWidget* owner = nullptr);
    ~TRelNiver() override;

    QLineEdit* Mes = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr; // "Ordem do Relatório"
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    bde::Table* wwtbl_clientes = nullptr; // the screen's own customer table
    bde::DataSource* wwsrc_clientes = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();
};

} // namespace reports
