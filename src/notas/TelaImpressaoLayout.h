#pragma once
// What the layout nota print dialogs ("Impressão da Nota Fiscal" of the load notas and of the editions)
// share: the dialog's frame, its number line over the progress meter and the "&OK" and "&Cancela" buttons.
#include <functional>

class QFont;
class QLayout;
class QPushButton;

namespace core {
class TNeatoMeter;
}
namespace vcl {
class TForm;
}

namespace notas {

struct CorpoImpressao {
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&OK"
    QPushButton* BitBtn2 = nullptr; // "&Cancela"
};

// The caption, border and place of the dialog, and its body laid out under the number line.
CorpoImpressao MontaTelaImpressao(vcl::TForm& tela, QLayout* linhaDoNumero);
// The bold font of the number line.
QFont FonteDoNumero(const vcl::TForm& tela);
// The meter told each layout row walked, the screen kept alive while the rows print.
std::function<void(int feitas, int total)> ProgressoNoMedidor(core::TNeatoMeter* medidor);

} // namespace notas
