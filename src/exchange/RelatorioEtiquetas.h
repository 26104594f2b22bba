#pragma once
// "Etiquetas de Clientes": the customers picked into a lasting list, printed two across on the dot-matrix
// printer as postal labels ("Texto 1", "Texto 2") or badges ("Cracha").
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace printers {
class TPrintFast;
}

namespace reports {
class TRadioGroup;
}

namespace vcl {
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace exchange {

class TFEtiquetas : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFEtiquetas(QWidget* owner);
    ~TFEtiquetas() override;

    bde::Table* Clientes = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    bde::Table* Impressao = nullptr; // the customers picked
    bde::DataSource* DataSource2 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    QPushButton* Button1 = nullptr;              // "Excluir"
    QPushButton* Button2 = nullptr;              // "Excluir Todos"
    reports::TRadioGroup* RadioGroup1 = nullptr; // "Modo de Impressão"
    QPushButton* BBtn_gerar = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void wwDBGrid1DblClick();
    void wwIncrementalSearch1KeyPress(QChar& key);
    void wwDBGrid2DblClick();
    void Button1Click();
    void Button2Click();
    void BBtn_gerarClick();
    // The pick list printed as "Texto 1", "Texto 2" and "Cracha".
    void Rel();
    void Rel1();
    void Rel2();

private:
    struct Modelo;
    void imprime(const Modelo& modelo);

    bde::Table* m_cliente = nullptr; // each label's customer, found by code without moving the browse list
};

} // namespace exchange
