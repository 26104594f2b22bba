#pragma once
// What the files of the sale and return screen share: reading and writing the fields of its datasets.
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <vector>

class QLabel;
class QWidget;

namespace bde {
class Table;
}

namespace notas::vendadevol {

QString texto(const bde::Table& t, const char* campo);
double numero(const bde::Table& t, const char* campo);
// A quantity or amount in ten-thousandths, rounded to the nearest (halves to even), for adding up exactly.
qint64 emDezMil(double v);
// Writes a field, putting the row into edit first when it is only being browsed.
void grava(bde::Table& t, const char* campo, const QVariant& valor);
bool editando(const bde::Table& t);
// Opens a table that is not open yet.
void abre(bde::Table& t);
// Reads a table again for the changes of other workstations; a row being edited is left alone.
void refresca(bde::Table* t);
// The edition "Trebuco" (AjusteSist.db Versoes), which keeps volumes and due-date texts of its own.
bool versaoTrebuco();
// A typed code padded on the left with "0" to six characters ("" stays "").
QString codigo6(const QString& digitado);

// A code typed into a lookup control that its register lacks: the nota keeps what it held before the code,
// the warning `aviso` is shown and the cursor goes back on the control.
void recusaCodigo(QWidget* controle, const QString& aviso);
// A code typed into a register's field: padded, looked up, stored and its description shown; not found,
// refused as recusaCodigo does.
bool confereCodigo(bde::Table& v, const char* campo, QWidget* controle, bde::Table& cadastro,
                   const char* descricao, QLabel* rotulo, const QString& aviso, const QString& digitado);
// Whether a fiscal code suits a party of that state: "5" or "1" within the firm's state, "6" or "2" outside.
bool cfopDoEstado(const QString& codigo, const QString& ufParte, const QString& ufFirma);
// The below-cost check of an item's price: below cost plus 20 % it asks, and the day's release code of the
// product lets it through. True when the price may stay. The sale screen asks with the confirmation icon,
// the load screen with the information icon.
enum class IconeDaPergunta { Confirmacao, Informacao };
bool liberaAbaixoDoCusto(const QString& produto, double custo, double preco,
                         IconeDaPergunta icone = IconeDaPergunta::Confirmacao);

// The product history rows of a nota (HistoPro, one per item, in item order) written again: the nota's old
// rows go, each item's row takes the product's balance now (`produtos` is moved to each product).
void historicoDaNota(bde::Table& nota, bde::Table& itens, bde::Table& produtos);

// The controls and details bound to the tables hear of the steps in between once, at the end.
class SemControles {
public:
    explicit SemControles(std::initializer_list<bde::Table*> tabelas);
    ~SemControles();
    SemControles(const SemControles&) = delete;
    SemControles& operator=(const SemControles&) = delete;

private:
    std::vector<bde::Table*> m_tabelas;
};

} // namespace notas::vendadevol
