#pragma once
// Cadastro do Plano de Contas: codes typed with their points, never numbered.
#include "Cadastro.h"

namespace masterdata {

class TCad_PlanoCta : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_PlanoCta(QWidget* owner);

    void Comp_inclusao() override;
    void Comp_alteracao() override;

protected:
    void AoIncluir(bool numerado) override;
};

} // namespace masterdata
