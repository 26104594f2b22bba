#pragma once
// The customer edition's nota printers: the standard text-mode form with the edition's rows. The reissue
// screen prints through TFImprimirQuilta2 where c:\Sistema\Nota.ini names the preview's destination, and
// through TFImprimirQuilta otherwise.
#include "EmitirNota.h"

namespace notas {

class TFImprimirQuilta : public TFImprimir {
    Q_OBJECT
public:
    explicit TFImprimirQuilta(QWidget* owner = nullptr);

protected:
    TFImprimirQuilta(QWidget* owner, const QString& classe, int linhasDoTopo);
};

extern QPointer<TFImprimirQuilta> FImprimirQuilta;

} // namespace notas
