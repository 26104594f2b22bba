#pragma once
// The order or the quote as a graphic page: the firm and customer header, the requested service, the lines
// with their sums, the seller, payment form and total with the signature lines, and the firm's footer.
#include "platform/vcl/Form.h"

namespace bde {
class Query;
class Table;
} // namespace bde
namespace report {
class TQuickRep;
}

namespace orders {

class TRel_PeddOS : public vcl::TForm {
    Q_OBJECT
public:
    TRel_PeddOS(QWidget* owner, const QString& codigo, bool orcamento);
    ~TRel_PeddOS() override;

    report::TQuickRep* QuickRep1 = nullptr;
    bde::Query* Pedido = nullptr;
    bde::Table* Itens = nullptr;

    // Opens the order and its lines and lays the page out.
    void Prepara();
    // The print dialog and, when confirmed, the chosen printer; false when cancelled.
    bool Executa();

private:
    void montaBandas();
    QString m_codigo;
    bool m_orcamento;
};

} // namespace orders
