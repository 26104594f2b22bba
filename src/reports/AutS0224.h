#pragma once
// The receivables reports: their selection screen and their four band reports. The band reports take a
// criteria record, so the receivables export screen creates them with no selection screen open.
#include "RelContas.h"

namespace reports {

class TRel_CtasReceber : public TRel_Contas {
public:
    TRel_CtasReceber(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Receber, ContasAbertas, c, QStringLiteral("TRel_CtasReceber")) {}
};
class TRel_CtasReceberCliente : public TRel_Contas {
public:
    TRel_CtasReceberCliente(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Receber, ContasPorParceiro, c,
                      QStringLiteral("TRel_CtasReceberCliente")) {}
};
class TRel_CtasRecebRecebidas : public TRel_Contas {
public:
    TRel_CtasRecebRecebidas(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Receber, ContasQuitadas, c,
                      QStringLiteral("TRel_CtasRecebRecebidas")) {}
};
class TRel_CtasRecebExtrato : public TRel_Contas {
public:
    TRel_CtasRecebExtrato(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Receber, ContasExtrato, c, QStringLiteral("TRel_CtasRecebExtrato")) {
    }
};

// "Relatórios do Contas a Receber"; opened by its menu command after the module check "AUTS0224".
class TSelR_CtasReceber : public TSelR_Contas {
    Q_OBJECT
public:
    explicit TSelR_CtasReceber(QWidget* owner);

protected:
    TRel_Contas* CriaGrafico(int tipo, const CriteriosContas& criterios) override;
};

} // namespace reports
