#pragma once
// The pieces of the nota maintenance page that the sale and return screen and the load nota screen build
// alike: the small layout helpers, the party block of "Principal", the page "Dados Complementares", the
// navigator with its hints, the totals group, the fields' display formats and the main form's registers
// both count and refresh. Only the two screens' sources include it.
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace core {
class TT_Inicial;
}

namespace notas::vendadevol {

QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai);
// The looked-up name beside a code, at least `caracteres` wide.
QLabel* descricao(QWidget* pai, const char* nome, int caracteres);
void largura(QWidget* w, int caracteres);
// A register's code field with its search window: columns "FIELD\twidth\tTitle", looked up by CODIGO.
vcl::TwwDBLookupComboDlg* escolha(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo,
                                  const QString& titulo, const QStringList& colunas, int caracteres);
vcl::TDBEdit* campo(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado, int caracteres,
                    bool somenteLeitura = false);
QLineEdit* linha(QWidget* pai, const char* nome, int caracteres);
// Read-only totals in a group of label and value pairs, `colunas` pairs a row.
QGroupBox* totais(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                  std::initializer_list<std::pair<const char*, const char*>> campos, int colunas);
// The nine totals of the nota, read-only, five a row; `total` is the caption of TOT_NOTA.
QGroupBox* totaisDaNota(QWidget* pai, bde::DataSource* fonte, const QString& titulo, const char* total);
// The navigator over the notas with its four hints.
vcl::TDBNavigator* navegadorDaNota(QWidget* pai, bde::DataSource* fonte);
// Display formats and masks of the header's, items' and receivables' fields; `quantidade` is the items'
// quantity format.
void formataCampos(bde::Table& cabecalho, bde::Table& itens, bde::Table& receber, const QString& quantidade);
// The main form's registers a nota screen counts its use of, in the order it takes them.
std::array<bde::Table*, 12> cadastrosContados(const core::TT_Inicial& f);
// What the 15-second refresh re-reads of the main form's tables.
void refrescaCadastros(core::TT_Inicial& f);

// The party of the nota on "Principal": the customer/supplier choice, the code with its label, the name,
// the customer's observation and concept.
struct CamposDoParceiro {
    vcl::TDBRadioGroup* DBRG_CliForn = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_cliente = nullptr;
    QLabel* lbl_cliforn = nullptr;
    vcl::TDBEdit* DBEdit_nomecli = nullptr;
    vcl::TDBEdit* DBEdit15 = nullptr; // the customer's OBS_GERAL
    QWidget* PanelConceito = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr; // the customer's COMPLEMENTO
};
// `nota` is the header, `clientes` the customer's row shown beside it.
void montaParceiro(QWidget* pagina, bde::DataSource* nota, bde::DataSource* clientes, CamposDoParceiro& c);

// "Dados Complementares".
struct CamposComplementares {
    vcl::TDBEdit* DBEdit_dtsaida = nullptr;
    QPushButton* Calendar_dtsaida = nullptr;
    vcl::TDBEdit* DBEdit_hsaida = nullptr;
    QLineEdit* EditFrete = nullptr;
    vcl::TDBRadioGroup* DBRG_fretecta = nullptr;
    vcl::TDBEdit* DBEdit_frete = nullptr;
    vcl::TDBEdit* DBEdit_financ = nullptr;
    QLineEdit* EditEntregar = nullptr;
    vcl::TDBRadioGroup* DBRG_entrega = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCD_observ = nullptr;
    QLabel* lbl_observ = nullptr;
    vcl::TDBEdit* DBEdit_obser = nullptr; // OBSERV2
    vcl::TDBEdit* DBEdit16 = nullptr;     // OBSERV3
    vcl::TDBEdit* DBEdit7 = nullptr;      // NTQUANTID
    vcl::TDBEdit* DBEdit9 = nullptr;      // NTESPECIE
    vcl::TDBEdit* DBEdit13 = nullptr;     // NTMARCA
    vcl::TDBEdit* DBEdit17 = nullptr;     // PEDD_IMP
    vcl::TwwDBLookupComboDlg* wwDBLCD_transp = nullptr;
    QLabel* lbl_transp = nullptr;
    vcl::TDBEdit* DBEdit_placa = nullptr;
};
struct OpcoesComplementares {
    // The sale screen asks for the freight's account and the delivery beside the freight, its radio
    // buttons read "1 - Emitente"; the load screen asks for them after the volumes.
    bool escolhasJuntoAoFrete = true;
    // Species, brand and plate limited to their field widths as typed.
    bool limitaTextos = false;
    // Quantity, species and brand before the standard observation (the observations then lead to the
    // carrier).
    bool volumesAntes = false;
};
QWidget* montaComplementares(QWidget* pai, bde::DataSource* fonte, const OpcoesComplementares& opcoes,
                             CamposComplementares& c);

} // namespace notas::vendadevol
