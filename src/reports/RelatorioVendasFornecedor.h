#pragma once
// "Relatório de Vendas por Fornecedor": the sale items of a period whose products come from the suppliers
// picked into the workstation's own list, with each supplier's totals. Selection and printing in one
// screen.
#include "platform/vcl/Form.h"

#include <memory>

class QPushButton;

namespace bde {
class DataSource;
class Query;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace reports {

class ImpressoraTexto;

// The work table of the chosen suppliers (Codigo, Nome), kept per workstation in its c:\Sistema\ folder
// and apart from every other pick list.
inline const QString kListaFornecedores = QStringLiteral("ImpressaoForn");
void DeclaraListaFornecedores();

class TRelVendaForn : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelVendaForn(QWidget* owner = nullptr);
    ~TRelVendaForn() override;

    vcl::TwwDBGrid* wwDBGrid1 = nullptr; // the suppliers
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;   // the chosen ones
    QPushButton* BtnInclui = nullptr;      // ">"
    QPushButton* BtnIncluiTodos = nullptr; // ">>"
    QPushButton* BtnExclui = nullptr;      // "<"
    QPushButton* BtnExcluiTodos = nullptr; // "<<"
    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QPushButton* BBtn_imprimir = nullptr;
    QPushButton* BBtn_cancelar = nullptr;
    bde::Table* wwtbl_fornecedores = nullptr;
    bde::DataSource* wwsrc_fornecedores = nullptr;
    bde::Table* Impressao = nullptr;
    bde::DataSource* wwsrc_impressao = nullptr;
    bde::Query* wwQ_Itens = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void IncluiClick();
    void IncluiTodosClick();
    void ExcluiClick();
    void ExcluiTodosClick();
    void BBtn_imprimirClick();

private:
    void inclui();
    void relatorio();
};

} // namespace reports
