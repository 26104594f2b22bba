#pragma once
// The personalised duplicata: one duplicata form printed from values the user types, with a customer
// picked from the register; nothing is numbered or recorded.
#include "platform/vcl/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class TValorPorExtenso;
}
namespace printers {
class TPrintFast;
}
namespace vcl {
class TMaskEdit;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace notas {

class TRelDuplicata1 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelDuplicata1(QWidget* owner = nullptr);
    ~TRelDuplicata1() override;

    core::TValorPorExtenso* ValorPorExtenso1 = nullptr;
    QLabel* Label1 = nullptr; // hidden; receives the words
    printers::TPrintFast* PF1 = nullptr;

    QGroupBox* Panel_fatura = nullptr; // "Fatura"
    QLineEdit* Edit_FatValor = nullptr;
    QLineEdit* Edit_FatNumero = nullptr;
    QGroupBox* Panel_duplicata = nullptr; // "Duplicata"
    QLineEdit* Edit_DupValor = nullptr;
    QLineEdit* Edit_DupNumero = nullptr;
    vcl::TMaskEdit* MaskEdit_Vencimento = nullptr;
    vcl::TwwDBLookupComboDlg* Cliente = nullptr;
    vcl::TMaskEdit* MaskEdit_Emissao = nullptr; // "Dt. Emissão"
    QPushButton* BitBtn1 = nullptr;             // "Imprime"
    QPushButton* BitBtn2 = nullptr;             // "Cancela"

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();

private:
    // The typed text as a number; a message and the focus back on the input when it is none.
    bool numero(QLineEdit* edit, double* valor);
    void saiValor(QLineEdit* edit);
    bool m_usaClientes = false;
};

} // namespace notas
