#pragma once
// "Ctas Receber Vendedor": the open receivables of each seller's sales, one report text per seller with
// rows, saved as C:\Sistema\Contas + the seller's code + .Txt.
#include "TelaExportacao.h"

namespace reports {
class TContasVendedor;
}

namespace exchange {

class TExportacao_ContasVend : public TTelaExportacao {
    Q_OBJECT
public:
    explicit TExportacao_ContasVend(QWidget* owner);

    // The receivables by seller, never shown, holding the fixed selection in its edits.
    reports::TContasVendedor* Relatorio = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    void BBtn_gerarClick() override;

private:
    void gera();
};

} // namespace exchange
