#pragma once
// Price labels on the text printer, four across: each queued row prints one row of four identical labels
// with the code, the name and the sale price. The queue is emptied when the screen opens.
#include "U_Etiq.h"

namespace exchange {

class TF_Etiqueta : public TF_Etiq {
    Q_OBJECT
public:
    explicit TF_Etiqueta(QWidget* owner);
    ~TF_Etiqueta() override;

    void FormShow() override;
    void BitBtn1Click() override;
};

} // namespace exchange
