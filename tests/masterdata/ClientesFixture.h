#pragma once
// The registers with the product and customer screens registered too, and the means to drive a screen
// that runs modally.
#include "CadastroFixture.h"
#include "masterdata/Consultas.h"

#include <QPointer>
#include <type_traits>

namespace testsupport {

class ClientesFixture : public CadastroFixture {
protected:
    void TearDown() override {
        for (const char* const* c = masterdata::TelasDosClientesEConsultas(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        CadastroFixture::TearDown();
    }

    static void linha(bde::Table* t, const QVariantMap& campos) {
        if (!t->Active()) t->Open();
        t->Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t->FieldByName(it.key()).SetValue(it.value());
        t->Post();
    }

    // Runs `drive` on the screen of class T once its modal run is up; one the script leaves open is closed.
    template <class T> static void quandoAbrir(std::function<void(T&)> drive) {
        QTimer::singleShot(0, [drive] {
            QPointer<T> tela = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!tela) {
                ADD_FAILURE() << "the screen is not shown modally";
                return;
            }
            QApplication::setActiveWindow(tela);
            EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
            drive(*tela);
            if (tela && tela->isVisible()) {
                ADD_FAILURE() << "the screen was left open";
                if constexpr (std::is_base_of_v<vcl::TForm, T>)
                    tela->SetModalResult(vcl::mrCancel);
                else
                    tela->reject();
            }
        });
    }
};

} // namespace testsupport
