#pragma once
// A main form with the administration screens registered for real, and a way to act on a modal screen
// while it runs, as a user would.
#include "MainFormFixture.h"
#include "core/Administracao.h"
#include "core/Senhas.h"
#include "support/Modal.h"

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

    template <class T> static void quandoAbrir(std::function<void(T&)> drive) {
        quandoAbrirModal<T>(std::move(drive));
    }

    static void linha(bde::Table* t, const QVariantMap& campos) {
        if (!t->Active()) t->Open();
        t->Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t->FieldByName(it.key()).SetValue(it.value());
        t->Post();
    }
    // A register's row by its code: the one the first start made (the counter's cash account and history)
    // is written over, as the shop would rename it; another is added.
    static void registro(bde::Table* t, const QVariantMap& campos) {
        if (!t->Active()) t->Open();
        if (t->Locate(QStringLiteral("CODIGO"), {campos.value(QStringLiteral("CODIGO"))}))
            t->Edit();
        else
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
