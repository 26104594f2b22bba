#pragma once
// Cadastro de Vendedores, with each seller's targets per product group.
#include "Cadastro.h"

class QLabel;

namespace vcl {
class TDBText;
}

namespace masterdata {

class TCad_Vend : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_Vend(QWidget* owner);

    vcl::TDBText* DBText_nome = nullptr;
    vcl::TwwDBGrid* wwDBGrid_metas = nullptr;
    bde::DataSource* wwsrc_metas = nullptr;
    QPushButton* Bbtn_carregar = nullptr;

    void AbaSuperiorClick() override;
    // "Carregar Grupos": a target row for every product group the seller has none for.
    void Bbtn_carregarClick();
    void CPFExit();

protected:
    void AjustaCampos(bde::Table& t) override;
};

} // namespace masterdata
