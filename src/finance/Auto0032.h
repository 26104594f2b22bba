#pragma once
// Movimento Bancário: the movements of the shop's current accounts with their day balances, each mirrored
// in the cash book when the parameters ask for it.
#include "Livro.h"

class QGroupBox;
class QLabel;

namespace finance {

class TCad_MovBanc : public TLivro {
    Q_OBJECT
public:
    explicit TCad_MovBanc(QWidget* owner);
    ~TCad_MovBanc() override;

    vcl::TDBEdit* DBEdit_banco = nullptr;
    QLabel* Label_banco = nullptr;
    vcl::TDBEdit* DBEdit_agencia = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_ctacorr = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_operacao = nullptr;
    QLabel* Label_operacao = nullptr;
    vcl::TDBEdit* DBEdit_historico = nullptr;
    // Movimento do Caixa.
    QGroupBox* GroupCaixa = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_conta = nullptr;
    QLabel* Label_conta = nullptr;
    vcl::TDBEdit* DBEdit_mes = nullptr;
    vcl::TDBEdit* DBEdit_ano = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_histcaixa = nullptr;
    QLabel* Label_histcaixa = nullptr;
    vcl::TDBEdit* DBEdit_complemento = nullptr;

    // The saved values of the current movement besides the book's, and the DEBI_CRED of the operation last
    // accepted.
    QString BancoAnterior, AgenciaAnterior, OperacaoAnterior, CtaCorrAnterior;
    QString DebiCred;

    void FormShow() override;
    void FormActivate() override;

protected:
    void montaManutencao(QWidget* pagina, QGridLayout* dados) override;
    std::vector<bde::Table*> contadas() const override;
    std::vector<bde::Table*> abertas() const override;
    std::vector<bde::Table*> renovadas() const override;
    void guardaAnteriores() override;
    void mostraNomes() override;
    void escondeNomes() override;
    bool podeGravar() override;
    void gravaMovimento(bool novo) override;
    void lancaExclusao() override;

private:
    void ligaCampos();
    bool ctaCorrExit();
    bool operacaoExit();
    bool contaExit();
    bool histCaixaExit();
    bool espelhaNoCaixa() const;
    // The cash-book mirror of the movement (found by its control number), and the one it should have.
    std::optional<PostagemCaixa> espelho(int controle) const;
    void gravaEspelho(int controle);
    void tiraEspelho(int controle);
};

} // namespace finance
