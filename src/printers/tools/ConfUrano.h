#pragma once
// The fiscal printer tools of the Urano installations: the printer driven straight through its driver
// library, with the port, tax-rate and fiscal memory dialogs.
#include "ConfBema.h"

class QComboBox;

namespace ecf {
class Imp32;
}

namespace printer_tools {

// The driver library the Urano screens call.
ecf::Imp32& Imp32DoPrograma();

class TConfig_Urano : public TConfigBase {
    Q_OBJECT
public:
    explicit TConfig_Urano(QWidget* owner);

    QPushButton *BitBtn4, *BitBtn2;
    QLineEdit* Edit1 = nullptr; // hidden, empty: the text that ends an X reading

    void FormCreate() override;
    void BitBtn3Click();
    void BitBtn10Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void FazMapa();

    int COOReducaoUrano = 0;

private:
    bool reducaoZ();
};

// "Configura Porta - Urano".
class TUrano_ConfPorta : public vcl::TForm {
    Q_OBJECT
public:
    explicit TUrano_ConfPorta(QWidget* owner);
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    void FormShow() override;
    void BitBtn1Click();
};

// "Consulta de Alíquotas - Urano": loads one tax rate into the printer's table.
class TUrano_ConsAliq : public vcl::TForm {
    Q_OBJECT
public:
    explicit TUrano_ConsAliq(QWidget* owner);
    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    void BitBtn1Click();
};

class TUrano_ConsMemFiscal : public TConsMemFiscalBase {
    Q_OBJECT
public:
    explicit TUrano_ConsMemFiscal(QWidget* owner);
    void bbtn_ImprimeClick() override;
};

} // namespace printer_tools
