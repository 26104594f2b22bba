#pragma once
// The balance query with, for the current product, its sales of the last 180 days and a summary by month.
#include "ConsSaldos1.h"

#include <QDate>

class QLineEdit;
class QTableWidget;

namespace masterdata {

class TF_ConsSaldos3 : public TF_ConsSaldos1 {
    Q_OBJECT
public:
    explicit TF_ConsSaldos3(QWidget* owner);

    bde::Table* Vendas = nullptr;
    bde::Table* Notas = nullptr;
    bde::DataSource* DSVendas = nullptr;
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    // The monthly summary is this workstation's own: it is kept in memory, never in a shared work table.
    QTableWidget* Resumo = nullptr;
    QLineEdit* Media = nullptr;
    QLineEdit* Itens = nullptr;
    QLineEdit* Total = nullptr;

    void FormShow() override;
    // Rebuilds the sales and the summary of the current product.
    void Resume();

private:
    QDate m_inicio, m_fim;
};

} // namespace masterdata
