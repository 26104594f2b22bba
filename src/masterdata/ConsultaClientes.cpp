/*
 * Supplies the base lookup form with a fixed description: its class name, a query-based search,
 * three grid columns, one order screen and an empty list of coupon screens.
 */
#include "ConsultaClientes.h"

namespace masterdata {

namespace {

MembroConsCli membroTConsClientes() {
    MembroConsCli m;
    m.classe = QStringLiteral("TConsClientes");
    m.porConsulta = true;
    m.titulo = QStringLiteral("Consulta a Clientes - Por Segmento");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE")};
    m.telasPedido = {QStringLiteral("TPedd_OS")};
    m.telasCupom = {};
    return m;
}

} // namespace

TConsClientes::TConsClientes(QWidget* owner) : TF_ConsClientes(owner, membroTConsClientes()) {}

} // namespace masterdata
