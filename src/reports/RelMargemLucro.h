#pragma once
// "Relatório Margem de Lucro": cost, price, markup and registered margin of the products of a group and
// supplier range, under a heading per group. Selection and printing in one screen.
#include "SelecaoRelatorio.h"

class QComboBox;
class QLineEdit;

namespace reports {

class TRelLucro : public TSelR_Base {
    Q_OBJECT
public:
    explicit TRelLucro(QWidget* owner = nullptr);

    QLineEdit* Edit_grupoI = nullptr;
    QLineEdit* Edit_GrupoF = nullptr;
    QLineEdit* Edit_FornI = nullptr;
    QLineEdit* Edit_FornF = nullptr;
    QComboBox* ComboBox2 = nullptr; // "Quebra"
    bde::Query* wwQ_Produtos = nullptr;

    DefinicaoRelatorio Definicao(int, int) const override { return {}; }

protected:
    void Gera() override;

private:
    void relatorio();
};

} // namespace reports
