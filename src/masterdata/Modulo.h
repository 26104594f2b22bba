#pragma once
// Módulo de Produção: piece work per employee and product, posted to stock with its history, and its two
// reports; and the employee register it draws from.
#include "Cadastro.h"
#include "platform/vcl/Form.h"

#include <QDate>

class QLabel;
class QPushButton;
class QRadioButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace printers {
class TPrintFast;
} // namespace printers

namespace vcl {
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TDBNavigator;
class TMaskEdit;
class TPageControl;
class TwwDBGrid;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace masterdata {

class Tcad_func : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_func(QWidget* owner);
};

// What the reports count for a quantity: a negative one counts its units both as production and as
// refuse; any other its value rounded to the nearest whole (halves to the even number).
struct Contagem {
    qint64 producao = 0;
    qint64 refugo = 0;
};
Contagem ContaQuantidade(double quantidade);

class TF_Modulo : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_Modulo(QWidget* owner);
    ~TF_Modulo() override;

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    vcl::TDBEdit* DBEdit_nome = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLookupComboDlg1 = nullptr;
    vcl::TwwDBLookupComboDlg* Produto = nullptr;
    QLabel* NomeProduto = nullptr;
    vcl::TDBEdit* DBEdit_cxpostal = nullptr;
    vcl::TDBComboBox* Tabela = nullptr;
    vcl::TDBEdit* Preco = nullptr;
    vcl::TDBEdit* Total = nullptr;
    vcl::TDBEdit* Massa = nullptr;
    vcl::TDBEdit* Tempo = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QRadioButton* Funcionario = nullptr;
    QRadioButton* ProdGeral = nullptr;
    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QPushButton* Bbtn_imprime = nullptr;
    vcl::TDBMemo* Memo1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_incluirClick();
    void Bbtn_gravaClick();
    void Bbtn_cancelaClick();
    void Bbtn_excluiClick();
    void Bbtn_imprimeClick();

    bde::Table* Modulo() const;

private:
    bool desistindo() const;
    void funcionarioExit();
    void produtoExit();
    void quantidadeExit();
    // Asks whether to go on, then writes the entry and its history row (and, from the quantity, the
    // defect note and the stock) in one transaction.
    void grava(bool comEstoque);
    void fazHistorico(const QString& tipo);
    void aoTrocarPagina();
    void vaiPara(int pagina);
    void RelAnalitico(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim);
    void RelGeral(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim);

    bde::DataSource* m_fonte = nullptr;
    bde::DataSource* m_fonteFunc = nullptr;
    bool m_aberta = false;
    bool m_pelaTela = false;
    // The saved entry being edited, as its history row holds it.
    struct Anterior {
        bool tem = false;
        QString produto, data, nome;
        double quantidade = 0;
    } m_anterior;
};

} // namespace masterdata
