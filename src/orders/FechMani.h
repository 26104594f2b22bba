#pragma once
// "Fechamento de Vendas Fora do Estabelecimento": the shipment notas of a trip against the sale notas
// issued on it; what was not sold comes back as return notas with their stock entries, the difference in
// value becomes a complement nota, and every nota used is marked as closed.
#include "platform/vcl/Form.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace core {
class TPieMeter;
}
namespace vcl {
class TMaskEdit;
}

namespace orders {

class TFech_manifesto : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFech_manifesto(QWidget* owner = nullptr);
    ~TFech_manifesto() override;

    QTableWidget* GridRemessas = nullptr; // "Nota", "Série"
    QTableWidget* GridVendas = nullptr;
    QPushButton* AcrescentaRemessa = nullptr;
    QPushButton* EliminaRemessa = nullptr;
    QPushButton* LimpaRemessas = nullptr;
    QPushButton* AcrescentaVenda = nullptr;
    QPushButton* EliminaVenda = nullptr;
    QPushButton* LimpaVendas = nullptr;
    vcl::TMaskEdit* MEdit_cfop = nullptr; // the return's fiscal code
    QPushButton* BtnCfop = nullptr;       // "Códigos Fiscais"
    QLabel* Label_cfop = nullptr;         // its description
    QPushButton* BBtn_geracao = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QProgressBar* BarraRemessas = nullptr;
    QProgressBar* BarraVendas = nullptr;
    core::TPieMeter* Processamento = nullptr;
    // "Remessas", "Vendas", "Retorno", "Complemento" by "Total Produtos", "Descontos", "Total ICMs",
    // "Total IPI", "Total da Nota".
    QLabel* Totais[4][5] = {};

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BBtn_geracaoClick();
    void BtnCfopClick();
    void MEdit_cfopExit();

private:
    struct Nota {
        QString numero, serie;
    };
    QList<Nota> notasDa(QTableWidget* grade) const;
    bool confere(bool& parar);
    // The notas written ("Retorno 000123/1"), none when the closing stopped.
    QStringList fecha();
    void passo();
    void limpa();
    bool m_perguntar = true;
    bool m_usoAberto = false;
};

} // namespace orders
