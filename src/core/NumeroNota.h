#pragma once
// The numbers of the notas of the firm's own series. PARAMETR.DB PROX_S1 counts the series SERIE1 and
// PROX_S2 the series SERIE2; every screen that gives an own-series nota its number takes it here.
#include <QString>

namespace bde {
class Table;
}

namespace core {

// The number of the next nota of `serie`, six digits ("000123"): the counter `campo` ("PROX_S1" or
// "PROX_S2") of the parameters row as it stands (an empty counter counts as 1), then up past every number
// the series already holds in VENDDEVO; the counter is left at the number given. One atomic step across
// workstations: the counter's row stays locked until the outermost transaction ends, so a caller that
// stores the number with its nota runs both inside one bde::Transaction. Throws core::Exception when the
// parameters row is missing.
QString ProximoNumeroNota(bde::Table& parametros, const QString& campo, const QString& serie);
// The counter that numbers `serie`: "PROX_S1" for the first series (SERIE1 of the parameters row),
// "PROX_S2" for any other.
QString ContadorDaSerie(bde::Table& parametros, const QString& serie);

// How a screen takes the control number of a sale document or title from the "CTR" row of ACADMEST: where
// the search starts and where MST_PROX is left. The screens advance the row differently; what they share is
// that the number given is never a CONTROLE a nota (VENDDEVO) or a title (CTARECEB) already holds, and that
// it is taken under the row's lock.
struct RegraDoControle {
    // The first number tried: MST_PROX + `primeiro` (never below 1).
    int primeiro = 0;
    // The titles' way: the first number no title holds is passed over, the one above it tried.
    bool acimaDoTitulo = false;
    enum class Guarda {
        Dado,        // MST_PROX left at the number given
        Seguinte,    // one above it
        ProximoLivre // at the first number above it that no nota or title holds
    };
    Guarda guarda = Guarda::Dado;
};
namespace controle {
// The sale and return screen: from MST_PROX + 1, the number left in MST_PROX.
inline constexpr RegraDoControle Documento{1, false, RegraDoControle::Guarda::Dado};
// The notas the manifest's closing writes: from MST_PROX itself, the number left in MST_PROX.
inline constexpr RegraDoControle Nota{0, false, RegraDoControle::Guarda::Dado};
// The notas of a load's import: from MST_PROX itself, MST_PROX left at the next free number.
inline constexpr RegraDoControle NotaDaCarga{0, false, RegraDoControle::Guarda::ProximoLivre};
// A receivable title: one above the first number from MST_PROX no title holds, left in MST_PROX.
inline constexpr RegraDoControle Titulo{0, true, RegraDoControle::Guarda::Dado};
// The counter's coupons: from MST_PROX + 1 (MST_PROX itself without the skip), MST_PROX left one above.
inline constexpr RegraDoControle Cupom{1, false, RegraDoControle::Guarda::Seguinte};
inline constexpr RegraDoControle CupomSemSalto{0, false, RegraDoControle::Guarda::Seguinte};
} // namespace controle

// The next control number by `regra`. One atomic step across workstations, as ProximoNumeroNota: a caller
// that stores the number with its document runs both inside one bde::Transaction. The caller's `mestre` is
// only refreshed. Throws core::Exception when the row is missing.
int TomaControle(bde::Table& mestre, const RegraDoControle& regra);

// The control number of a nota written by a routine of its own (the manifest's returns and complement).
inline int ProximoControleNota(bde::Table& mestre) {
    return TomaControle(mestre, controle::Nota);
}

} // namespace core
