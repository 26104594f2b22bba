#pragma once
// The duplicata issue screen: the duplicatas of a nota (one per receivable, or one for the whole nota
// without payment form) or of one receivable, printed as text forms, each numbered from PROX_S2 and kept
// in Reemissao.db for reissue. The nota screens create it unseen after recording a nota and refresh its
// receivables.
#include "platform/vcl/Form.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace core {
class TValorPorExtenso;
}
namespace printers {
class TPrintFast;
}
namespace vcl {
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace notas {

struct DuplicataTexto;
struct LinhaReemissao;

class TRelDuplicata : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelDuplicata(QWidget* owner = nullptr);
    ~TRelDuplicata() override;

    bde::Table* wwtbl_venddevol = nullptr; // the notas
    bde::Table* wwTable1 = nullptr;        // the receivables, on the index "Controle"
    bde::Table* Reemissao = nullptr;
    bde::DataSource* wwsrc_venddevol = nullptr;
    bde::DataSource* wwDataSource1 = nullptr;
    core::TValorPorExtenso* ValorPorExtenso1 = nullptr;
    QLabel* Label1 = nullptr; // hidden; receives the words
    printers::TPrintFast* PF1 = nullptr;

    vcl::TPageControl* PageControl1 = nullptr; // "Vendas/Devoluções", "Contas a Receber"
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // " Negrito"
    QPushButton* BitBtn1 = nullptr; // "Imprime"
    QPushButton* BitBtn2 = nullptr; // "Cancela"
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo2 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch2 = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Imprime"
    QPushButton* BitBtn4 = nullptr; // "Cancela"

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    // "Imprime" on "Vendas/Devoluções" and on "Contas a Receber".
    void BitBtn1Click();
    void BitBtn3Click();

private:
    QWidget* paginaVendas();
    QWidget* paginaReceber();
    struct Forma;
    // Prints and records the forms of one run; nothing when a value has no words or PROX_S2 is empty.
    void imprimeEGrava(std::vector<Forma>& formas, bool negrito);
};

} // namespace notas
