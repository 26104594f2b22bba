#pragma once
// What the customer and product statistics screens share: the six-character code edits, the period read
// from its two edits, the report width, the firm profile that shows the customers' e-mail, and the two
// lines of a customer in the town and state listings.
#include <QDate>
#include <QString>

#include <utility>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace vcl {
class TForm;
class TMaskEdit;
} // namespace vcl

namespace reports {

class LeitorCadastro;
class SaidaTexto;

// A code edit of at most six characters, holding `texto`.
QLineEdit* EditSeis(QWidget* tela, const char* nome, const QString& texto = {});
// On leaving the edit, "0" characters go in front until it has six (an empty edit becomes "000000").
void ZerosAoSair(vcl::TForm& tela, QLineEdit* edit);
// A caption with a pair of those edits ("000001" and "999999"), each padded with zeros on leaving, as a row
// of a report screen.
QHBoxLayout* FaixaSeis(vcl::TForm& tela, const QString& rotulo, QLineEdit*& inicio, const char* nomeInicio,
                       QLineEdit*& fim, const char* nomeFim);
// A date edit with the screen's own mask, blank.
vcl::TMaskEdit* EditData(QWidget* tela, const char* nome, const QString& mascara);

// Both period texts checked with the report screens' messages (the focus goes to the edit in error) and
// read as dates; false when refused, so a run never stops on a date that does not convert.
bool LePeriodo(vcl::TMaskEdit* inicio, vcl::TMaskEdit* fim, QDate& d1, QDate& d2);

// The products of a run of the product history and movement screens: `sql` with its texts bound, then
// the table of the products' lines reopened in `ordem` order.
void AbreProdutosELinhas(bde::Query& produtos, const QString& sql,
                         const std::vector<std::pair<QString, QString>>& textos, bde::Table& linhas,
                         const QString& ordem);

// TLargura of AjusteSist, the width of the reports that follow it (132 without a row).
int LarguraRelatorio(bde::Table* ajuste);

// The firm name of the parameters begins, upper-cased, with the prefix of the firm profile whose
// customers-by-town listing shows the e-mail (setting Perfil/PrefixoEmailClientes, "ORBASI" by default).
bool PerfilEmailClientes(const QString& razaoSocial);
QString RazaoSocial(bde::Table* parametros);

// The two lines of a customer in the town and state listings: code, name, town, [state,] phone, contact
// and `ultima` at 114; then address, district, postcode, state
// registration and CNPJ.
void LinhasCliente(SaidaTexto& s, bde::Table& clientes, const QString& ultima, bool comUf);

} // namespace reports
