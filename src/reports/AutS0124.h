#pragma once
// The payables reports: their selection screen and their four band reports.
#include "RelContas.h"

namespace reports {

class TRel_CtasPagar : public TRel_Contas {
public:
    TRel_CtasPagar(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Pagar, ContasAbertas, c, QStringLiteral("TRel_CtasPagar")) {}
};
class TRel_CtasPagarFornec : public TRel_Contas {
public:
    TRel_CtasPagarFornec(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Pagar, ContasPorParceiro, c,
                      QStringLiteral("TRel_CtasPagarFornec")) {}
};
class TRel_CtasPagarPagaS : public TRel_Contas {
public:
    TRel_CtasPagarPagaS(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Pagar, ContasQuitadas, c, QStringLiteral("TRel_CtasPagarPagaS")) {}
};
class TRel_CtasPagarExtrato : public TRel_Contas {
public:
    TRel_CtasPagarExtrato(QWidget* owner, const CriteriosContas& c)
        : TRel_Contas(owner, LadoContas::Pagar, ContasExtrato, c, QStringLiteral("TRel_CtasPagarExtrato")) {}
};

// "Relatórios do Contas a Pagar"; opened by its menu command after the module check "AUTS0124".
class TSelR_CtasPagar : public TSelR_Contas {
    Q_OBJECT
public:
    explicit TSelR_CtasPagar(QWidget* owner);

protected:
    TRel_Contas* CriaGrafico(int tipo, const CriteriosContas& criterios) override;
};

} // namespace reports
