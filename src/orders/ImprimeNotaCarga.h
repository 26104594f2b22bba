#pragma once
// "Impressão da Nota Fiscal": the current nota of the load invoicing screen printed on its pre-printed form
// by the nota layout of its series, through the layout printer, with the load notas' own rules: OBSERV3
// over two lines, the additional-data block (reduced bases and tax totals) and the faturas' "VALOR: R$" of
// the edition "Trebuco". "&OK" prints and closes, "&Cancela" closes.
#include "platform/vcl/Form.h"

#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace core {
class TNeatoMeter;
}
namespace notas {
class FontesLayout;
class ImpressoraLayout;
struct TextoAvulso;
} // namespace notas

namespace orders {

class Tfvendascargas;

class TTela_ImprNotaCargas : public vcl::TForm {
    Q_OBJECT
public:
    // Opened on the nota the load screen stands on.
    explicit TTela_ImprNotaCargas(Tfvendascargas* tela);
    ~TTela_ImprNotaCargas() override;

    QLabel* Label1 = nullptr; // "Imprimir Nota Fiscal " number/series
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&OK"
    QPushButton* BitBtn2 = nullptr; // "&Cancela"

    void BitBtn1Click();
    void BitBtn2Click();

    // The additional-data block of the nota at the places of the layout rows "9z4", "9z1", "9z2" and
    // "9z3": the reduced bases, the exempt, deferred and substituted totals, the bases and tax per rate.
    std::vector<notas::TextoAvulso> DadosAdic(notas::FontesLayout& fontes) const;

    // The form as last laid out for the printer; null before "&OK".
    const notas::ImpressoraLayout* Impressao() const { return m_impressora.get(); }

private:
    Tfvendascargas* m_tela;
    int m_controle = 0;
    std::unique_ptr<notas::ImpressoraLayout> m_impressora;
};

} // namespace orders
