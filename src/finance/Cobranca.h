#pragma once
// "Cobrança Eletrônica - Envio Arquivo": the receivable titles of an issue-date range collected through one
// bank handed over to the outside remittance program, as rows of IntegracaoBoletos.DB (TIPO "C").
#include "platform/vcl/Form.h"

class QPushButton;

namespace bde {
class Table;
}
namespace vcl {
class TMaskEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace finance {

class TFCobranca : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFCobranca(QWidget* owner = nullptr);
    ~TFCobranca() override;

    bde::Table* tbl_receber = nullptr; // the screen's own view of CTARECEB.DB
    vcl::TMaskEdit* MaskEdit_emissao = nullptr;
    vcl::TMaskEdit* MaskEdit_ate = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_banco = nullptr; // the banks by NOME
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_cancelar = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_gerarClick();
    void Bbtn_cancelarClick();

private:
    bool m_usaBancos = false;
};

} // namespace finance
