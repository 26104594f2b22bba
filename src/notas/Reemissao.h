#pragma once
// The duplicata reissue screen: the duplicatas issued so far (Reemissao.db), one reprinted as it was
// issued, or its record deleted.
#include "platform/vcl/Form.h"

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
class TwwDBGrid;
class TwwIncrementalSearch;
} // namespace vcl

namespace notas {

class TRelReemissao : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelReemissao(QWidget* owner = nullptr);
    ~TRelReemissao() override;

    bde::Table* Reemissao = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    core::TValorPorExtenso* ValorPorExtenso1 = nullptr;
    QLabel* Label1 = nullptr; // hidden; receives the words
    printers::TPrintFast* PF1 = nullptr;

    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Imprime"
    QPushButton* BitBtn2 = nullptr; // "&Excluir"
    QPushButton* BitBtn3 = nullptr; // "&Cancela"

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();
    void BitBtn2Click();
};

} // namespace notas
