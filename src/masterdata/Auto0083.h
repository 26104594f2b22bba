#pragma once
// The price tables: each table's items with their own unit price and commission, filled by hand in the
// items grid or imported from the product register, and a page listing the items of every table.
#include "Cadastro.h"

class QButtonGroup;
class QCheckBox;

namespace masterdata {

class TCad_tabelaprecos : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_tabelaprecos(QWidget* owner);
    ~TCad_tabelaprecos() override;

    bde::Table* wwtbl_precotbl = nullptr;  // the items of the current table
    bde::Table* wwtbl_precotbl2 = nullptr; // the items of all tables
    bde::DataSource* src_itens = nullptr;
    bde::DataSource* src_todos = nullptr;
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TwwDBGrid* wwDBGrid3 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo2 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrs2 = nullptr;
    QLabel* lbl_preco = nullptr;
    QButtonGroup* Sel = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Bbtn_importa = nullptr;
    QPushButton* Bbtn_excluir_item = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Comp_inclusao() override;
    void Bbtn_gravaClick() override;
    void Bbtn_cancelaClick() override;
    void AbaSuperiorClick() override;
    void Timer1Timer() override;
    void Bbtn_importaClick();

protected:
    void AoIncluir(bool numerado) override;
    void ExcluiRegistro() override;
    void AjustaCampos(bde::Table& t) override;

private:
    void produtoDigitado();
    void antesDeGravarItem(bde::Table& item);
    void mostraPrecoCadastro();
    bool m_usos = false;
    bool m_escrevendo = false;
};

} // namespace masterdata
