#pragma once
// "Comissões - Títulos Pagos": the notas of each seller with what was paid of them so far and the
// commission due on it, worked out from the items of the order each nota came from and the seller's two
// rates; a term sale earns in proportion to what its receivables collected. Selection and printing in one
// screen.
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
}

namespace reports {

class ImpressoraTexto;

class TRelComissao : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelComissao(QWidget* owner = nullptr);
    ~TRelComissao() override;

    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QLineEdit* Edit_CodigoI = nullptr;
    QLineEdit* Edit_codigoF = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bde::Query* wwQ_Comissao = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void FormShow() override;
    void BBtn_gerarClick();
    // The commission of the query's current nota, in ten-thousandths: each item of its own order at the
    // second rate when REDUZ is "S", at the first otherwise; 0 without an order.
    qint64 CalcComis(double taxaVista, double taxaPrazo);
    void RelComisVend();

private:
    bde::Table* m_receber = nullptr;
    bde::Table* m_itensPedido = nullptr; // by PEDIDO
    bde::Table* m_itensCarga = nullptr;  // by PEDIDO and CARGA
};

} // namespace reports
