#pragma once
// Cadastro de Padronizados: named sets of products with quantities, which the orders add in one step.
#include "Cadastro.h"

namespace vcl {
class TwwLookupDialog;
}

namespace masterdata {

class TCad_padroniz : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_padroniz(QWidget* owner);
    ~TCad_padroniz() override;

    bde::Table* wwtbl_padritem = nullptr;
    vcl::TwwDBGrid* gradeItens = nullptr;
    // The product of the current item, searched by code (F2 or a double click in the grid).
    vcl::TwwLookupDialog* ConsultaProdutos = nullptr;
    void EscolheProduto();

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Comp_inclusao() override;
    void Comp_alteracao() override;
    void Timer1Timer() override;

protected:
    void ExcluiRegistro() override;

private:
    bde::DataSource* m_srcItens = nullptr;
    bde::Table* m_produtos = nullptr;
};

} // namespace masterdata
