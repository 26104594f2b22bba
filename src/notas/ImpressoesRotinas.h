#pragma once
// What the sale document's plain printouts share: cursors of their own on the shared tables, so the
// screen's cursors never move, and the fields read as they print.
#include <QString>

#include <memory>

namespace bde {
class Table;
}

namespace notas::impressoes {

std::unique_ptr<bde::Table> tabela(const QString& nome);
// The rows of one document in a detail table (items, receivables), in the order given.
std::unique_ptr<bde::Table> doDocumento(const QString& nome, const QString& ordem, int controle);
QString campo(const bde::Table& t, const char* nome);
double valor(const bde::Table& t, const char* nome);
// A date field as dd/mm/yyyy, or blank.
QString data(const bde::Table& t, const char* nome);
// Positions `t` on the row whose `chave` is `codigo`; false when the register has no such row (the caller
// then prints blanks, never another row's data).
bool acha(bde::Table& t, const char* chave, const QString& codigo);

} // namespace notas::impressoes
