/*
 * Fills a MembroConsCli with this member's list columns and served screens and passes it to the
 * base constructor; the class adds no behaviour of its own.
 */
#include "U_ConsCli1.h"

namespace masterdata {

namespace {

MembroConsCli membroTF_ConsClientes1() {
    MembroConsCli m;
    m.classe = QStringLiteral("TF_ConsClientes1");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("CIDADE"), QStringLiteral("ENDERECO")};
    m.telasPedido = {};
    m.telasCupom = {QStringLiteral("TVenda_balcao")};
    return m;
}

} // namespace

TF_ConsClientes1::TF_ConsClientes1(QWidget* owner) : TF_ConsClientes(owner, membroTF_ConsClientes1()) {}

} // namespace masterdata
