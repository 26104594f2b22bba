/*
 * Declares a register form that specialises TCadastro by overriding its event handlers, and adds a
 * three-part key entry, labels for names and a second table shown in its own grid.
 */
#pragma once
// Cadastro de Conta Corrente: the firm's bank accounts, keyed by bank, agency and account, with the daily
// balances the bank postings keep.
#include "Cadastro.h"

namespace vcl {
// A forward declaration is enough because this header only holds a pointer to the combo; code that
// calls its members must include the full type.
class TwwDBLookupComboDlg;
}

namespace masterdata {

class TCad_CtaCorr : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_CtaCorr(QWidget* owner);
    ~TCad_CtaCorr() override;

    // This and the other pointers start null, so none of them may be dereferenced until the form
    // has assigned it.
    vcl::TwwDBLookupComboDlg* Edit_banco = nullptr;
    vcl::TMaskEdit* Edit_agencia = nullptr;
    vcl::TMaskEdit* Edit_conta = nullptr;
    QLabel* lbl_nomeBancoAcesso = nullptr;
    QLabel* lbl_nomeBanco = nullptr;
    vcl::TPageControl* Paginas = nullptr;
    QLabel* lbl_banco = nullptr;
    QLabel* lbl_agencia = nullptr;
    QLabel* lbl_conta = nullptr;
    vcl::TwwDBGrid* gradeSaldos = nullptr;
    bde::Table* Saldos = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Comp_inclusao() override;
    void Comp_alteracao() override;
    void Bbtn_incluirClick() override;
    void Bbtn_gravaClick() override;
    void Bbtn_cancelaClick() override;
    void Bbtn_excluiClick() override;
    void AbaSuperiorClick() override;
    void wwDBGrid1DblClick() override;
    void Timer1Timer() override;

protected:
    void AjustaCampos(bde::Table& t) override;

private:
    void mostraNomes();
    void contaExit();
    void voltaAoAcesso();
    bde::DataSource* m_srcSaldos = nullptr;
};

} // namespace masterdata
