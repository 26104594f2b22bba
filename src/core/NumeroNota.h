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

// The control number of a nota written by a routine of its own (the manifest's returns and complement):
// the "CTR" row's MST_PROX as it stands (below 1 counts as 1), up past every CONTROLE that a nota or a
// title holds; MST_PROX is left at the number given. The screens leave MST_PROX either at the number they
// gave or at the next one free, so starting from it skips none. One atomic step across workstations, as
// ProximoNumeroNota. Throws core::Exception when the row is missing.
int ProximoControleNota(bde::Table& mestre);

} // namespace core
