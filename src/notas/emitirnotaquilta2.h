#pragma once
// The customer edition's second nota printer: TFImprimirQuilta with a header two lines shorter, for the
// forms the printer named in c:\Sistema\Nota.ini takes.
#include "EmitirNotaQuilta.h"

namespace notas {

class TFImprimirQuilta2 : public TFImprimirQuilta {
    Q_OBJECT
public:
    explicit TFImprimirQuilta2(QWidget* owner = nullptr);
};

extern QPointer<TFImprimirQuilta2> FImprimirQuilta2;

} // namespace notas
