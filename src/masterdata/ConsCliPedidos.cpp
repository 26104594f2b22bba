/*
 * Builds a customer lookup by handing the shared TF_ConsClientes base a descriptor: class name,
 * three columns, TFPedidos as order screen and no coupon screens.
 */
#include "ConsCliPedidos.h"

namespace masterdata {

namespace {

MembroConsCli membroTConsClientesPedidos() {
    MembroConsCli m;
    m.classe = QStringLiteral("TConsClientesPedidos");
    m.colunas = {QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE")};
    m.telasPedido = {QStringLiteral("TFPedidos")};
    m.telasCupom = {};
    return m;
}

} // namespace

TConsClientesPedidos::TConsClientesPedidos(QWidget* owner)
    : TF_ConsClientes(owner, membroTConsClientesPedidos()) {}

} // namespace masterdata
