#pragma once
// The registers with the product and customer screens registered too, and the means to drive a screen
// that runs modally.
#include "CadastroFixture.h"
#include "masterdata/Consultas.h"
#include "support/Modal.h"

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

    template <class T> static void quandoAbrir(std::function<void(T&)> drive) {
        quandoAbrirModal<T>(std::move(drive));
    }
};

} // namespace testsupport
