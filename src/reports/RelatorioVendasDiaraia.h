#pragma once
// "Resumo Movimentação": one text report of a period's movement (the day's sales, the instalments and down
// payments received, the payables paid) closed by the amounts per payment type of all its sections.
#include "platform/vcl/Form.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace core {
class TNeatoMeter;
}
namespace vcl {
class TMaskEdit;
}

namespace reports {

class ImpressoraTexto;

class TResumoDia : public vcl::TForm {
    Q_OBJECT
public:
    explicit TResumoDia(QWidget* owner = nullptr);
    ~TResumoDia() override;

    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // Vendas
    QCheckBox* CheckBox2 = nullptr; // Recebimentos
    QCheckBox* CheckBox4 = nullptr; // Recebimentos - Entradas
    QCheckBox* CheckBox3 = nullptr; // Pagamentos
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    core::TNeatoMeter* Progresso = nullptr;
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    bde::Query* wwQ_vendas = nullptr;
    bde::Query* wwQ_CtasReceber = nullptr;
    bde::Query* wwQ_CtasPagar = nullptr;
    bde::Table* Contas = nullptr;     // Ctareceb.DB
    bde::Table* Itens = nullptr;      // VENDITEM.DB by CONTROLE
    bde::Table* RelDiario = nullptr;  // this workstation's sales per payment type
    bde::Table* Impressao4 = nullptr; // this workstation's amounts per payment type
    bde::Table* DadosVenda = nullptr; // read only when the table exists
    bde::Table* Pagamentos = nullptr; // read only when the table exists

    void FormShow() override;
    void BBtn_gerarClick();

private:
    void gera();
    void GeraVendas();
    void GeraContasRecebidas();
    void GeraEntradas();
    void recebimentos(bool entradas);
    void GeraContasPagas();
    void abrePeriodo(bde::Query& q, const QString& sql, const QStringList& devolucoes = {});
    bool usuarioGeral() const;

    bde::Table* m_vendedores = nullptr;
    bde::Table* m_formas = nullptr;
};

} // namespace reports
