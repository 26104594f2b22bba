#pragma once
// "Relatórios do Movimento Bancário": the bank book's flow per current account with its day balances, and
// its totals per operation; band reports only.
#include "SelecaoRelatorio.h"

class QCheckBox;
class QLabel;

namespace vcl {
class TwwDBLookupComboDlg;
}

namespace reports {

class TSelR_MovmBanc : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_MovmBanc(QWidget* owner);

    vcl::TwwDBLookupComboDlg* Edit_CtaCorr = nullptr;
    QLabel* Label_ctacorr = nullptr; // the holder
    QCheckBox* CheckBox1 = nullptr;  // "Todas as Contas"
    vcl::TwwDBLookupComboDlg* Edit_Operacao = nullptr;
    QLabel* Label_operacao = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Todas as Operações"

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemTexto(int) const override { return false; }
    void FormActivate() override;

protected:
    void geraGrafico(const DefinicaoRelatorio& def) override;

private:
    bool ctaCorrExit();
    bool operacaoExit();
};

} // namespace reports
