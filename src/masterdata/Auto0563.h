#pragma once
// Cadastro de Formas de Pagamento, with the terms of each form in days.
#include "Cadastro.h"

namespace masterdata {

class Tcad_fpagto : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_fpagto(QWidget* owner);

    bde::Table* wwTbl_prazos = nullptr;
    bde::DataSource* wwsrc_prazos = nullptr;
    vcl::TwwDBGrid* wwDBGrid_prazos = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Timer1Timer() override;
    void Bbtn_gravaClick() override;
    void Bbtn_cancelaClick() override;
    // Leaving "Perc.Acréscimo": a form carries a surcharge or a multiplying index, not both.
    void INDICE_RExit();

protected:
    void AoIncluir(bool numerado) override;
    void ExcluiRegistro() override;
    void AjustaCampos(bde::Table& t) override;
    void AntesDeTrocarPagina() override;

private:
    // A term row left without its days is dropped, never stored.
    void descartaPrazoVazio();
    // The terms stored under the code of a new form that was cancelled.
    void apagaPrazosDe(const QString& codigo);
};

} // namespace masterdata
