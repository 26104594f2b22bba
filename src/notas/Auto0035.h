/*
 * Declares a form over two tables, each with its own data source, and splits the widgets between
 * an access page and a maintenance page. The members are public, so code outside the class can
 * reach the tables and editors directly, while the page builders and mode switches are private.
 * The handlers take no arguments, FormClose apart, so what they work on has to come from the
 * form's own state, such as the tables' current rows and the widgets.
 */
#pragma once
// The layout editor: creates, adjusts and deletes the print layouts of notas, bloquetos and duplicatas
// (NOTACAPA.DB with their field rows in NOTAITEM.DB) and generates each kind's default rows.
#include "platform/vcl/Form.h"

// Forward declarations are enough here because the class holds only pointers to these types. A
// source file that calls their members must include the full headers.
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TDBSpinEdit;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace notas {

class TCad_NotasConfig : public vcl::TForm {
    Q_OBJECT
public:
    explicit TCad_NotasConfig(QWidget* owner = nullptr);
    ~TCad_NotasConfig() override;

    // This pointer and those below start as null and, being raw, free nothing by themselves. Code
    // that runs before they are assigned must not dereference them.
    bde::Table* wwtbl_notacapa = nullptr;
    bde::Table* wwtbl_notaitem = nullptr;
    bde::DataSource* wwsrc_notacapa = nullptr;
    bde::DataSource* wwsrc_notaitem = nullptr;

    vcl::TPageControl* Caderno = nullptr; // "&Acesso", "&Manutenção"
    // Access page.
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    QLineEdit* Edit_nome = nullptr;
    QGroupBox* RadioGroup1 = nullptr; // the kind of a new layout
    // A QButtonGroup is not a widget: it draws nothing and only ties the radio buttons together,
    // while the frame around them is the QGroupBox above.
    QButtonGroup* GrupoTipo = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    // Maintenance page.
    vcl::TDBEdit* DBEdit_nome = nullptr;
    vcl::TDBEdit* DBEdit_descricao = nullptr;
    vcl::TDBEdit* DBEdit_larg = nullptr;
    vcl::TDBEdit* DBEdit_compr = nullptr;
    vcl::TPageControl* Tipos = nullptr; // "Nota", "Bloqueto", "Duplicata", one shown at a time
    vcl::TDBEdit* DBEdit_colunas = nullptr;
    vcl::TDBEdit* DBEdit_linhas = nullptr;
    vcl::TDBRadioGroup* DBRadio_faturar = nullptr;
    vcl::TDBEdit* DBEdit_qtlinserv = nullptr;
    vcl::TDBEdit* DBEdit_larguserv = nullptr;
    vcl::TDBRadioGroup* DBRadio_documento = nullptr;
    vcl::TDBEdit* DBEdit_espdoc = nullptr;
    vcl::TDBEdit* DBEdit_aceite = nullptr;
    vcl::TDBEdit* DBEdit_carteira = nullptr;
    vcl::TDBEdit* DBEdit_especie = nullptr;
    vcl::TDBEdit* DBEdit_instru1 = nullptr;
    vcl::TDBEdit* DBEdit_instru2 = nullptr;
    vcl::TDBEdit* DBEdit_instru3 = nullptr;
    vcl::TDBEdit* DBEdit_localpg = nullptr;
    vcl::TDBEdit* DBEdit_desconto = nullptr;
    vcl::TDBEdit* DBEdit_pgtoate = nullptr;
    vcl::TDBEdit* DBEdit_atraso = nullptr;
    vcl::TDBEdit* DBEdit_banco = nullptr;
    vcl::TDBEdit* DBEdit_condesp = nullptr;
    vcl::TDBSpinEdit* DBSpin_linhext = nullptr;
    vcl::TDBEdit* DBEdit_largext = nullptr;
    QPushButton* Bbtn_geraNota = nullptr;
    QPushButton* Bbtn_geraBloqueto = nullptr;
    QPushButton* Bbtn_geraDuplicata = nullptr;
    vcl::TwwDBGrid* Grade_nota = nullptr;
    vcl::TwwDBGrid* Grade_bloqueto = nullptr;
    vcl::TwwDBGrid* Grade_duplicata = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    vcl::TDBNavigator* Navegador = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;
    QTimer* Timer1 = nullptr;
    int HelpContext = 44;

    void FormShow() override;
    // The action is a non-const reference, so the handler can hand a different close action back
    // to its caller.
    void FormClose(vcl::TCloseAction& action) override;

    void Bbtn_incluirClick();
    void Edit_nomeExit();
    void wwDBGrid1DblClick();
    void GeraCamposClick();
    void Bbtn_gravaClick();
    void Bbtn_cancelaClick();
    void Bbtn_excluiClick();
    void CadernoChange();
    void Timer1Timer();

private:
    QWidget* paginaAcesso();
    QWidget* paginaManutencao();
    QWidget* paginaNota();
    QWidget* paginaBloqueto();
    QWidget* paginaDuplicata();
    vcl::TwwDBGrid* gradeDeCampos(QWidget* pai, const char* nome);
    QPushButton* botaoGera(QWidget* pai, const char* nome, const QString& dica);
    void mostraPaginaDoTipo();
    void modoInclusao(bool incluindo);
    void voltaAoAcesso();
    // The table is a parameter, so one helper can serve both the layout table and its field rows.
    void postaSePreciso(bde::Table* t);
    // Deletes the current layout's field rows (inside the caller's transaction).
    void apagaLinhas();
};

} // namespace notas
