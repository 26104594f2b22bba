#pragma once
// "Relatório de Vendas por Cliente": per customer, the number and the amount of its notas in each calendar
// month of a period, their totals and an average. Selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <QString>

#include <memory>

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

class TRelVendaCliente : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelVendaCliente(QWidget* owner = nullptr);
    ~TRelVendaCliente() override;

    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bde::Query* wwQ_Vendas = nullptr; // the period's notas, by customer
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void FormActivate() override;
    void BBtn_gerarClick();

    // The months between two day/month texts, in ten-thousandths: each date's day number (month × 31, ×28
    // or ×30 by the month, plus the day) apart, over 30. The year takes no part, so a period across a
    // year's end gives a negative figure.
    static qint64 CalculaMeses(const QString& data1, const QString& data2);

private:
    void relatorio();
};

} // namespace reports
