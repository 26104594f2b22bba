#pragma once
// Bloquetos and duplicatas printed on their pre-printed forms through a layout: one form per receivable,
// the receivables chosen by nota, document or due date, in a range or as a list. The counter sale opens it
// to print the bloquetos of the coupon it stands on.
#include "platform/vcl/Form.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Query;
class Table;
} // namespace bde
namespace core {
class TNeatoMeter;
}
namespace vcl {
class TMaskEdit;
class TStringGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace notas {

class ImpressoraLayout;

class TImpr_Bloquetos : public vcl::TForm {
    Q_OBJECT
public:
    explicit TImpr_Bloquetos(QWidget* owner = nullptr);
    ~TImpr_Bloquetos() override;

    bde::Table* wwtbl_NotaConf = nullptr; // the layouts of the chosen kind
    bde::DataSource* wwsrc_NotaConf = nullptr;
    bde::Table* wwtbl_items = nullptr; // the current layout's field rows
    bde::Table* wwtbl_CtasReceber = nullptr;
    bde::Query* wwQ_CtasReceb = nullptr; // the receivables of a run
    bde::Table* wwtbl_vendas = nullptr;

    QGroupBox* RGImpressao = nullptr; // "Bloqueto" / "Duplicata"
    QButtonGroup* GrupoImpressao = nullptr;
    QLineEdit* Edit_Layout = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo1 = nullptr; // the layouts' drop-down
    QGroupBox* RGSelecao = nullptr;                    // "Intervalo" / "Seleção Individual"
    QButtonGroup* GrupoSelecao = nullptr;
    QGroupBox* RGItem = nullptr; // "Nota Fiscal" / "Documento" / "Vencimento"
    QButtonGroup* GrupoItem = nullptr;
    QLineEdit* Edit_NotaI = nullptr;
    QLineEdit* Edit_NotaF = nullptr;
    QLineEdit* Edit_DocI = nullptr;
    QLineEdit* Edit_DocF = nullptr;
    vcl::TMaskEdit* MaskEdit_VencI = nullptr;
    vcl::TMaskEdit* MaskEdit_VencF = nullptr;
    vcl::TStringGrid* StringGrid1 = nullptr; // the list of notas or documents
    QPushButton* Bbtn_acrescenta = nullptr;  // "Acrescenta Item"
    QPushButton* Bbtn_elimina = nullptr;     // "Elimina Item"
    QPushButton* Bbtn_gerar = nullptr;       // "&Gerar"
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;
    int HelpContext = 41;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void RGImpressaoExit();
    void RGItemExit();
    void wwDBLookupCombo1CloseUp(bool modified);
    void Bbtn_gerarClick();

    // The forms of the last run, as laid out for the printer; null before the first.
    const ImpressoraLayout* Impressao() const { return m_impressora.get(); }

private:
    QWidget* paineis();
    void checaNotaInicial();
    void checaNotaFinal();
    void checaDocumento(QLineEdit* edit, const QString& mensagem);
    void checaVencimento(bool final);
    // A check's warning, and the focus back on its input.
    void recusa(QWidget* campo, const QString& mensagem);
    void desabilitaSelecao();
    bool montaConsulta();
    void imprimeConsulta();
    void bloquetosDoCupom();
    QString tipoEscolhido() const;

    std::unique_ptr<ImpressoraLayout> m_impressora;
    bool m_usaClientes = false;
    int m_controleDoCupom = 0; // the counter's coupon: its receivables only
};

} // namespace notas
