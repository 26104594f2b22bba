#pragma once
// The list of a pick screen: the whole table walked in an index order, or the rows whose NOME contains a
// typed text, found by a query with the text as a bound value. Walking the table keeps a large register
// from being copied whole each time the list is reset.
#include <QObject>
#include <functional>

class QLineEdit;

namespace bde {
class DataSource;
class Query;
class Table;
} // namespace bde

namespace vcl {
class TForm;
}

namespace masterdata {

class PesquisaNome : public QObject {
    Q_OBJECT
public:
    // `tabela`: the physical table ("ACADPROD").
    PesquisaNome(const QString& tabela, QObject* parent);

    bde::DataSource* Fonte = nullptr;
    bde::Table* Tabela = nullptr;
    bde::Query* Consulta = nullptr;
    // Set after a search, so that the next Enter confirms.
    bool Pesquisou = false;

    // The whole list in the order of the index ("" the primary key).
    void Todos(const QString& indice);
    // The rows whose NOME contains the text anywhere, in the order of the field list.
    void Contendo(const QString& texto, const QString& ordem);
    bde::Table* Atual() const;
    // The current row's field; empty when the list is empty.
    QString Valor(const QString& campo) const;

    // The keys of a search field: Esc the whole list, Enter a search and then `confirma`, Up and Down move.
    // `mudancaLimpa`: a change of the text clears the finished search.
    void Liga(vcl::TForm* tela, QLineEdit* campo, std::function<QString()> ordem,
              std::function<void()> confirma, bool mudancaLimpa);

private:
    QString m_tabela;
    QString m_ordem;
};

} // namespace masterdata
