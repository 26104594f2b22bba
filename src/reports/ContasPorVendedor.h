#pragma once
// "Contas a Receber por Vendedor": the open receivables of a period by the seller of their sale and, inside,
// by customer, with late interest to today; selection and printing in one screen.
#include "platform/vcl/Form.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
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

class TContasVendedor : public vcl::TForm {
    Q_OBJECT
public:
    explicit TContasVendedor(QWidget* owner = nullptr);
    ~TContasVendedor() override;

    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QLineEdit* Edit_CodigoI = nullptr;
    QLineEdit* Edit_codigoF = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Vencimento" (0), "Data de Emissão" (1)
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bde::Query* wwQ_CtasReceber = nullptr;
    bde::Table* Impressao1 = nullptr; // this workstation's copy of the titles
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void BBtn_gerarClick();
    // Copies the open titles of the period into Impressao1, in the chosen order; `aCada`, when given, is
    // told of each row copied (rows done, rows in all).
    void Enche(const std::function<void(int feitos, int total)>& aCada = {});
    // A title as the report prints it.
    struct Titulo {
        QString vendedor, cliente;
        bool achado = true; // false: a work row whose title is gone, headed but not printed
        QString nroNota, serNota, documento;
        QDate emissao, vencto;
        double valor = 0, saldo = 0;
        QString forma; // the payment form's name
    };
    // What the report takes from the shop's settings: the firm's name, the interest's rule and the page's
    // length, read once for a run of several reports.
    struct Ajustes {
        QString razaoSocial;
        double taxa = 0;
        int carencia = 0;
        bool compostos = false;
        int linhas = 60;
    };
    Ajustes LeAjustes() const;
    // Prints the report from Impressao1.
    void Rel();
    // Prints the report from the titles `proximo` gives, in seller, customer and due-date order, until it
    // answers false.
    void Rel(const std::function<bool(Titulo&)>& proximo) { Rel(proximo, LeAjustes()); }
    void Rel(const std::function<bool(Titulo&)>& proximo, const Ajustes& ajustes);

private:
    bde::Table* m_titulos = nullptr;
    bde::Table* m_vendas = nullptr;
    bde::Table* m_vendedores = nullptr;
    bde::Table* m_formas = nullptr;
};

} // namespace reports
