#pragma once
// "Lista de Preços": the active products by group, in code or name order, saved as the text of the price
// list in C:\Sistema\Lista.Txt.
#include "TelaExportacao.h"

class QComboBox;

namespace reports {
class TSelR_produtos;
}

namespace exchange {

class TExportacaoListaPrecos : public TTelaExportacao {
    Q_OBJECT
public:
    explicit TExportacaoListaPrecos(QWidget* owner);

    QComboBox* ComboBox1 = nullptr; // "Ordem": "Código", "Nome"
    // The product listings' screen, never shown, holding the fixed selection in its edits.
    reports::TSelR_produtos* Selecao = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    void BBtn_gerarClick() override;
    void RelListaPreco();

protected:
    void hideEvent(QHideEvent* e) override;
};

} // namespace exchange
