/*
 * Describes one lookup as data: two list columns, one order screen and one counter-sale screen,
 * handed to the base class that does the work.
 */
#include "U_ConsCli2.h"

namespace masterdata {

namespace {

MembroConsCli membroTF_ConsClientes2() {
    MembroConsCli m;
    m.classe = QStringLiteral("TF_ConsClientes2");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("ENDERECO")};
    m.telasPedido = {QStringLiteral("TPedd_OS")};
    m.telasCupom = {QStringLiteral("TVenda_Urano")};
    return m;
}

} // namespace

TF_ConsClientes2::TF_ConsClientes2(QWidget* owner) : TF_ConsClientes(owner, membroTF_ConsClientes2()) {}

} // namespace masterdata
