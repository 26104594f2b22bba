#pragma once
// The printer of the notas of a delivery load "Emissão de Nota Fiscal": numbers each nota of the load typed
// (or the nota selected) that has no number yet, rewrites its product history, and prints it as plain text
// on pre-printed continuous forms of its own model. The screen, the reprint and the print mechanics are
// those of the text-mode nota printer (EmitirNota.h); the page blocks, the numbering and the totals are
// this form's.
#include "EmitirNota.h"

namespace notas {

class TEmiteNota : public TFImprimir {
    Q_OBJECT
public:
    explicit TEmiteNota(QWidget* owner = nullptr);

    bde::Table* wwtbl_Parcelas = nullptr;  // the order's installments of the nota (PEDD_IMP, CARGA)
    bde::Table* wwtbl_parcreceb = nullptr; // the payments of the nota's installments
    bde::Table* wwtbl_grntvenda = nullptr; // the serial numbers of the items

    // Numbers and prints the notas of the load typed in "C&arga", or the selected nota when it is empty.
    void BitBtn1Click() override;
    // Numbers the current nota and rewrites its history, as one step.
    void PreparaNota();
    void FazHistorico();

    void FazCabecalho() override;
    void FazItens() override;
    void FazRodape() override;
    void FazRiscos() override;
    void DadosAdic() override;

    // What DadosAdic leaves: exempt, the base and tax at 7, 12 and 17 percent, and the weight.
    struct TotaisCarga {
        rtl::Currency isentas, peso;
        rtl::Currency base[3], imposto[3];
        // Rates other than 7, 12 and 17: the form has no line of their own for them.
        rtl::Currency baseOutras, impostoOutras;
    };
    const TotaisCarga& TotaisDaCarga() const { return m_carga; }

private:
    void novaPagina();
    void desfaz();
    int m_linhas = 0;
    TotaisCarga m_carga;
};

} // namespace notas
