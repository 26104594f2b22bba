#pragma once
// A main form with the administration screens registered for real, and a way to act on a modal screen
// while it runs, as a user would.
#include "MainFormFixture.h"
#include "core/Administracao.h"
#include "core/Senhas.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace testsupport {

class AdministracaoFixture : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        core::RegistraAdministracao();
    }
    void TearDown() override {
        for (const char* const* c = core::TelasDaAdministracao(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs `drive` on the modal screen of class T once it is up; a screen the script leaves open is
    // closed (and reported), so no test hangs.
    template <class T> static void quandoAbrir(std::function<void(T&)> drive) {
        QTimer::singleShot(0, [drive] {
            QPointer<T> tela = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!tela) {
                ADD_FAILURE() << "the screen is not shown modally";
                return;
            }
            tela->activateWindow();
            QApplication::setActiveWindow(tela);
            EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
            drive(*tela);
            if (tela && tela->isVisible()) {
                ADD_FAILURE() << "the screen was left open";
                tela->Close();
                if (tela && tela->isVisible()) tela->SetModalResult(vcl::mrCancel);
            }
        });
    }

    static void linha(bde::Table* t, const QVariantMap& campos) {
        if (!t->Active()) t->Open();
        t->Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t->FieldByName(it.key()).SetValue(it.value());
        t->Post();
    }
    void usuario(const QString& nome, int nivel, const QString& senha) {
        linha(f->wwtbl_usuarios, {{"NOME", nome}, {"NIVEL", nivel}, {"SENHA", core::HashSenha(senha)}});
    }
    void administrador(const QString& nome, const QString& senha) {
        linha(f->Administradores, {{"NOME", nome}, {"SENHA", core::HashSenha(senha)}});
    }
};

} // namespace testsupport
