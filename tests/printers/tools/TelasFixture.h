#pragma once
// The printer tools on the emulated printer, driven through the main form as a user does: the program's
// driver libraries are the test's emulated set, and the screens are the registered ones.
#include "MapaFixture.h"

#include "core/MainFormFixture.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "printers/tools/Registro.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace telastest {

class TelasTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        ecf::DefineBibliotecasDoPrograma(emuladas.conjunto());
        printer_tools::RegistraFerramentasImpressora();
        MainFormFixture::SetUp();
        core::PortaUrano = 0;
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        ecf::DefineBibliotecasDoPrograma({});
        core::PortaUrano = 0;
    }

    void parametro(const char* campo, const QVariant& valor) { umaLinha(f->wwtbl_parametros, campo, valor); }

    template <class T> T* abre(const char* classe) {
        auto* tela = dynamic_cast<T*>(core::CreateRegisteredForm(QLatin1String(classe), f.get()));
        EXPECT_TRUE(tela);
        if (tela) testsupport::showActive(tela);
        return tela;
    }

    static void clica(QWidget* janela, const char* botao) {
        auto* b = janela->findChild<QPushButton*>(QLatin1String(botao));
        ASSERT_TRUE(b) << botao;
        b->click();
    }

    // Clicks `botao` of `janela`; the modal dialog it opens gets `acao`, then is closed by its "&Sair" (or
    // the named button).
    static void comDialogo(QWidget* janela, const char* botao, std::function<void(QWidget*)> acao,
                           const char* fecha = "bbtn_sair") {
        bool visto = false;
        QTimer::singleShot(0, [&visto, acao, fecha] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            visto = true;
            acao(d);
            clica(d, fecha);
        });
        clica(janela, botao);
        EXPECT_TRUE(visto) << botao;
    }

    ecf::ImpressoraEmulada& ecf() {
        emuladas.impressora.sincroniza();
        return emuladas.impressora;
    }

    static QList<QVariantList> mapas() { return mapatest::mapas(); }

    ecf::BibliotecasEmuladas emuladas;
};

} // namespace telastest
