#include "BemaVend.h"

#include "BemaVendRotinas.h"

namespace counter {

void TVenda_balcao::iniciaCarne() {}

bool TVenda_balcao::EmiteParcelas() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteParcelas1() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteParcelas2() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteParcelasElgin() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteParcelasNaoFiscal() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteParcelasNaoFiscalEpson() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteCarneBematech() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteElege() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteElegeBematech2100() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

bool TVenda_balcao::EmiteElegeBematech2100_TEF() {
    AvisoNaoDisponivel(QStringLiteral("A emissão de carnês e autorizações"));
    return false;
}

} // namespace counter
