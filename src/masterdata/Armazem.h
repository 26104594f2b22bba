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
    QLabel* NomeLocal = nullptr;
    QLabel* NomeCliente = nullptr;
    QLabel* NomeConta = nullptr;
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
    void Bbtn_cancelaClick() override;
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

// "Dados para Armazem": a title settled in warehouse goods moves its entry and the balance. Receivables
// (TFDadosContas) bring goods in; payables (TFDadosContas1) take them out, valued by the current payment.
class TFDadosContas : public vcl::TForm {
    Q_OBJECT
public:
    // `titulo` is the caller's current title; `pagamento` the current payment of a payable (null for a
    // receivable).
    TFDadosContas(QWidget* owner, bde::Table* titulo, bde::Table* pagamento = nullptr);

    vcl::TwwDBLookupCombo* Indice = nullptr;
    vcl::TwwDBLookupCombo* Local = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();

private:
    bde::Table* m_titulo;
    bde::Table* m_pagamento;
    bool m_aberta = false;
};

class TFDadosContas1 : public TFDadosContas {
    Q_OBJECT
public:
    TFDadosContas1(QWidget* owner, bde::Table* titulo, bde::Table* pagamento);
};

// The cash document of a warehouse entry: "A" and the entry number in five digits.
QString DocumentoDoArmazem(double codigo);

} // namespace masterdata
