/*
 * Opens linked receipts and closes coupons and linked receipts, working both on the emulated
 * printer and on the dll32phi object that shares it. The coupon's closing goes through dll32phi's
 * ecfFimTrans, and the receipt is then opened straight on the printer. Bad arguments and wrong
 * states are answered here with the same kind of error number that codigo makes of a printer
 * refusal.
 */
#include "EmuladoDll32phiNova.h"

#include "EmuladoCampos.h"
#include "EmuladoDll32phi.h"
#include "Emulador.h"

#include "platform/win/CodePage.h"

namespace ecf {

namespace {

constexpr int kNaoComecou = 69;
constexpr int kDadosInvalidos = 105;

// Takes the text up to the first NUL, or all of it when there is none.
QString de(const QByteArray& b) {
    return win::fromWestern(b.left(b.indexOf('\0') < 0 ? b.size() : b.indexOf('\0')));
}

} // namespace

EmuladoDll32phiNova::EmuladoDll32phiNova(ImpressoraEmulada& ecf, EmuladoDll32phi& dll32phi)
    : ecf_(ecf), dll32phi_(dll32phi) {}

int EmuladoDll32phiNova::ecfFimTransVinc(const QByteArray& operador, const QByteArray& forma) {
    const QString f = de(forma).trimmed();
    if (f == QLatin1String("00")) {
        if (ecf_.documento() != Documento::Vinculado) return kNaoComecou;
        return EmuladoDll32phi::codigo(ecf_.fechaRelatorio());
    }
    if (f != QLatin1String("01")) return kDadosInvalidos;
    const Documento d = ecf_.documento();
    if (d != Documento::Cupom) return kNaoComecou;
    // Amount and form are read while the coupon is still open, because ecfFimTrans ends it and
    // abreVinculado needs both afterwards.
    const rtl::Currency pago = ecf_.pago();
    const QString ultimaForma = ecf_.formas().value(ecf_.formas().size() - 1);
    if (const int r = dll32phi_.ecfFimTrans(operador); r != 0) return r;
    // A refusal here leaves the coupon already closed.
    return EmuladoDll32phi::codigo(ecf_.abreVinculado(ultimaForma, pago, {}));
}

int EmuladoDll32phiNova::ecfInicCNFVinculado(const QByteArray& numeroCupom, const QByteArray& forma,
                                             const QByteArray& valor) {
    QString v = de(valor).trimmed();
    v.remove(QLatin1Char('.'));
    const auto quanto = emulado::deDecimal(v);
    // Checked before the header is taken, so a bad amount leaves it with dll32phi.
    if (!quanto) return kDadosInvalidos;
    // The header ecfImpCab printed begins this receipt, not a coupon.
    dll32phi_.tomaCabecalho();
    return EmuladoDll32phi::codigo(
        ecf_.abreVinculado(de(forma).trimmed(), *quanto, de(numeroCupom).trimmed()));
}

} // namespace ecf
