/*
 * Configures the shared lookup through its member record alone; columns and served screens are set
 * here, while the title and flags keep their defaults.
 */
#include "U_ConsCli3.h"

namespace masterdata {

namespace {

MembroConsCli membroTF_ConsClientes3() {
    MembroConsCli m;
    m.classe = QStringLiteral("TF_ConsClientes3");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("ENDERECO")};
    m.telasPedido = {QStringLiteral("TPedd_OS")};
    m.telasCupom = {QStringLiteral("TVenda_balcaoBrunal")};
    return m;
}

} // namespace

TF_ConsClientes3::TF_ConsClientes3(QWidget* owner) : TF_ConsClientes(owner, membroTF_ConsClientes3()) {}

} // namespace masterdata
