#pragma once
// Estoque dos Armazens: entries per location and product with their balances, posted to the cash book or
// to a receivable; and the dialog that asks how a debit entry is posted.
#include "Cadastro.h"

class QRadioButton;

namespace vcl {
class TDBComboBox;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace masterdata {

class TFLanca;

class TFArmazem : public TCadastro {
    Q_OBJECT
public:
    explicit TFArmazem(QWidget* owner);
    ~TFArmazem() override;

    vcl::TwwDBLookupCombo* Local = nullptr;
    vcl::TwwDBLookupComboDlg* Cliente = nullptr;
    vcl::TDBComboBox* Produto = nullptr;
    vcl::TwwDBLookupCombo* Conta = nullptr;
    vcl::TDBComboBox* Moeda = nullptr;
    vcl::TwwDBLookupCombo* Indice = nullptr;
    QLabel* IndiceMoeda = nullptr;
    QLabel* IndiceData = nullptr;
    QLabel* IndiceValor = nullptr;
    vcl::TwwDBGrid* GradeSaldo = nullptr;
    TFLanca* Lanca = nullptr;
    bool Novo = false;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_incluirClick() override;
    void Bbtn_gravaClick() override;
    void AbaSuperiorClick() override;

protected:
    void ExcluiRegistro() override;
    void AjustaCampos(bde::Table& t) override;

private:
    void indiceExit();
    void mostraIndice();
};

class TFLanca : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFLanca(QWidget* owner);

    QRadioButton* Faturamento = nullptr;
    QRadioButton* Emprestimo = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void BitBtn1Click();
};

// The cash document of a warehouse entry: "A" and the entry number in five digits.
QString DocumentoDoArmazem(double codigo);

} // namespace masterdata
