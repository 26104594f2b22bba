/*
 * Configures the shared TFImprimirQuilta printer with its own name and 2.
 */
#include "emitirnotaquilta2.h"

namespace notas {

QPointer<TFImprimirQuilta2> FImprimirQuilta2;

TFImprimirQuilta2::TFImprimirQuilta2(QWidget* owner)
    : TFImprimirQuilta(owner, QStringLiteral("TFImprimirQuilta2"), 2) {}

} // namespace notas
