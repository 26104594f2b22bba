#pragma once
// A main form with the registers registered for real; a register is opened from its menu command and
// driven with keys and clicks as a user does.
#include "core/MainFormFixture.h"
#include "masterdata/Cadastro.h"
#include "masterdata/Cadastros.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace testsupport {

class CadastroFixture : public MainFormFixture {
protected:
    ScriptedDialogs dialogs;

    void SetUp() override {
        MainFormFixture::SetUp();
        masterdata::RegistraCadastros();
        // The user of the fixture is already in: the main form asks no login.
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1024, 768);
        ASSERT_TRUE(showActive(f.get()));
    }
    void TearDown() override {
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* const* c = masterdata::TelasDosCadastros(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
    }

    // The next numbers of the registers, as the first start leaves them.
    void sequencia(const QString& chave, int proximo) {
        bde::Table* m = f->wwtbl_mestre;
        if (!m->Active()) m->Open();
        m->Append();
        m->FieldByName(QStringLiteral("MST_CADS")).SetAsString(chave);
        m->FieldByName(QStringLiteral("MST_PROX")).SetAsInteger(proximo);
        m->Post();
    }

    // Runs the menu command and gives the register it opened.
    template <class T = masterdata::TCadastro> T* abre(const QString& modulo, const QString& comando) {
        modulo_(modulo);
        f->Comando(comando);
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* tela = w ? qobject_cast<T*>(w->widget()) : nullptr;
        if (tela) {
            QApplication::setActiveWindow(f.get());
            QTest::qWait(0);
        }
        return tela;
    }

    static void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Clicks a tab of the notebook as a user does.
    static void clicaAba(masterdata::TCadastro* t, int pagina) {
        QTabBar* barra = t->AbaSuperior->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }

private:
    void modulo_(const QString& codigo) {
        bde::Table* m = f->wwtbl_modulos;
        if (!m->Active()) m->Open();
        if (m->Lookup("PAS", {codigo}, "PAS").isNull()) modulo(codigo, 1);
    }
};

} // namespace testsupport
