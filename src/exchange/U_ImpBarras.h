#pragma once
// "Impressão de Códigos de Barras....": barcode labels on the thermal label printer, three across. The
// queue is written as one job in the printer's command language to C:\ImpBarras.txt and handed to the batch
// that sends it to the printer.
#include "FilaEtiquetas.h"

namespace exchange {

class TF_CodBarras : public TTelaFila {
    Q_OBJECT
public:
    explicit TF_CodBarras(QWidget* owner);
    ~TF_CodBarras() override;

    void BitBtn1Click() override;
};

} // namespace exchange
