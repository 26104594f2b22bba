#pragma once
// dll32phi_nova over the emulated printer (Schalter 30): the linked receipt opened on the header that
// dll32phi's ecfImpCab printed, and the closing of a coupon or linked receipt that goes on into one.
// Results as dll32phi's: 0 carried out, else the printer's error number.
#include "Dll32phiNova.h"

namespace ecf {

class EmuladoDll32phi;
class ImpressoraEmulada;

class EmuladoDll32phiNova : public Dll32phiNova {
public:
    // Neither is owned; `dll32phi` is the library on the same printer.
    EmuladoDll32phiNova(ImpressoraEmulada& ecf, EmuladoDll32phi& dll32phi);

    // forma "00": ends the linked receipt open; "01": ends the coupon and opens its linked receipt.
    int ecfFimTransVinc(const QByteArray& operador, const QByteArray& forma) override;
    // numeroCupom: the coupon's COO; valor "1.234,56" or in cents.
    int ecfInicCNFVinculado(const QByteArray& numeroCupom, const QByteArray& forma,
                            const QByteArray& valor) override;

private:
    ImpressoraEmulada& ecf_;
    EmuladoDll32phi& dll32phi_;
};

} // namespace ecf
