#pragma once
// Manutenção do Estoque: entries and exits typed by hand into the store's or the deposit's stock of a
// product, each kept as a numbered row of the day in AJUSESTQ.
#include "platform/vcl/Form.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TwwDBLookupComboDlg;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace masterdata {

// Declares the adjustment table with the session (again is harmless).
void DeclaraAjusEstq();

// The next register number of the day among the stored adjustments: 1 for the day's first.
int ProximoRegistroAjuste(bde::Table& ajustes, const QDate& dia);

class TF_AjusteEst : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_AjusteEst(QWidget* owner);
    ~TF_AjusteEst() override;

    vcl::TPageControl* Notebook = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwDBLookupComboDlg* Edit_Codigo = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TDBEdit* DBEdit_DATA = nullptr;
    vcl::TDBEdit* DBEdit_PRODUTO = nullptr;
    QLabel* lbl_nome = nullptr;
    QComboBox* cbEmpresa = nullptr;
    vcl::TDBEdit* DBEdit_ENTRADA = nullptr;
    vcl::TDBEdit* DBEdit_SAIDA = nullptr;
    vcl::TDBEdit* DBEdit_OBSERV = nullptr;
    vcl::TDBEdit* DBEdit_REGISTRO = nullptr;
    QLabel* lbl_saldoLoja = nullptr;
    QLabel* lbl_saldoDeposito = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;
    QTimer* Timer1 = nullptr;
    bde::Table* wwTAjuste = nullptr;
    bde::DataSource* wwsrc = nullptr;
    int HelpContext = 18;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;

    void Bbtn_incluirClick();
    void Edit_CodigoExit();
    void Bbtn_gravaClick();
    void Bbtn_cancelaClick();
    void Timer1Timer();

protected:
    // The page "Manutenção", for a screen that adds its own fields.
    QWidget* Manutencao = nullptr;
    // Where the focus goes once a found product starts a new adjustment.
    virtual void AoAcharProduto();
    // False, after saying why, when the new adjustment cannot be recorded.
    virtual bool PodeGravar() { return true; }
    // Posts the recorded adjustment to stock, inside the recording's transaction.
    virtual void Lanca(const QString& codigo, const QDate& dia, double entrada, double saida);
    bool m_exigeObservacao = true;
    QFormLayout* m_campos = nullptr; // the adjustment's fields
    QFormLayout* m_saldos = nullptr; // the balance panel

private:
    void vaiPara(int pagina);
    void mostraSaldos();
    bool deposito() const;
    bool m_trocando = false;
};

} // namespace masterdata
