/*
 * Ties each form name to a factory that builds the form, so that a screen can be asked for by its
 * text name alone.
 */
#include "EdicoesBalcao.h"

#include "AjudaCupom.h"
#include "BemaVendBrisca.h"
#include "BemaVendBrunal.h"
#include "BemaVendKORD.h"
#include "BemaVendPelt.h"
#include "MedidasNoCupom.h"
#include "UranoVend.h"
#include "core/Registry.h"

namespace editions {

// Registering builds no form: each lambda runs only when called and hands its owner to the new
// form. The key is the string, so renaming a class does not change the name it is asked for by.
void RegistraEdicoesBalcao() {
    core::RegisterForm(QStringLiteral("TVenda_balcaoBrisca"),
                       [](QWidget* owner) { return new TVenda_balcaoBrisca(owner); });
    core::RegisterForm(QStringLiteral("TVenda_balcaoKORD"),
                       [](QWidget* owner) { return new TVenda_balcaoKORD(owner); });
    core::RegisterForm(QStringLiteral("TVenda_balcaoBrunal"),
                       [](QWidget* owner) { return new TVenda_balcaoBrunal(owner); });
    core::RegisterForm(QStringLiteral("TVenda_Urano"), [](QWidget* owner) { return new TVenda_Urano(owner); });
    core::RegisterForm(QStringLiteral("TVenda_balcaoPelt"),
                       [](QWidget* owner) { return new TVenda_balcaoPelt(owner); });
    // The owner matters here: the dialog exchanges price and name only with an owner that is a
    // counter::ItemComMedidas.
    core::RegisterForm(QStringLiteral("TFMedidaCupom"), [](QWidget* owner) { return new TFMedidaCupom(owner); });
    core::RegisterForm(QStringLiteral("TFAjuda"), [](QWidget* owner) { return new TFAjuda(owner); });
}

} // namespace editions
