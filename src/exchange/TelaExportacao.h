#pragma once
// What the report exports share: a screen that shows only "&Gerar", a leave button, a progress meter and a
// status bar, runs once per click and closes itself at the end of the run.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace core {
class TNeatoMeter;
}
namespace vcl {
class TMaskEdit;
}

namespace exchange {

class TTelaExportacao : public vcl::TForm {
    Q_OBJECT
public:
    TTelaExportacao(QWidget* owner, const QString& caption, const QString& sair);

    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    virtual void BBtn_gerarClick() = 0;
    void BBtn_sairClick() { Close(); }
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caFree; }

protected:
    // The column the screen's own controls go into, above the buttons.
    QVBoxLayout* Corpo() const { return m_corpo; }
    void Status(const QString& texto);
    void Medidor(int feitos, int total);
    // The file was not written (its report never started, or the disk refused it): the earlier one stays.
    static void NaoGerado(const QString& arquivo);
    // The hidden selection every run makes: due from 01/01/1800 to 01/01/3000, codes "000001" to "999999".
    static void SelecaoFixa(vcl::TMaskEdit& data1, vcl::TMaskEdit& data2, QLineEdit& codigoI,
                            QLineEdit& codigoF);
    // The main form's currency table, opened.
    static void AbreMoedas();

private:
    QVBoxLayout* m_corpo = nullptr;
};

// A run's meter, empty, under its object name.
core::TNeatoMeter* CriaMedidor(QWidget* dono, const char* nome);

// Enter or Down in `campo` moves on to the next control, Up back to the previous one.
void SetasMovemFoco(vcl::TForm* tela, QWidget* campo);

// A run's meter at `feitos` of `total` (full when there is nothing to do), painted at once.
void AvancaMedidor(core::TNeatoMeter* medidor, int feitos, int total);

} // namespace exchange
