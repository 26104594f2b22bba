#pragma once
// "Ctas Receber Geral": every open receivable, by customer, saved as the text of the receivables' list
// per customer in C:\Sistema\Contas.Txt.
#include "TelaExportacao.h"

namespace reports {
class TSelR_CtasReceber;
}

namespace exchange {

class TExportacaoContasGeral : public TTelaExportacao {
    Q_OBJECT
public:
    explicit TExportacaoContasGeral(QWidget* owner);

    // The receivables' selection screen, never shown, holding the fixed selection in its edits.
    reports::TSelR_CtasReceber* Selecao = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    void BBtn_gerarClick() override;
};

} // namespace exchange
