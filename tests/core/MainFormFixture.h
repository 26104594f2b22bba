#pragma once
// A main form with a logged-in user, the settings the menus go by, module levels, and stand-in screens
// registered under the class names the commands open.
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

// A screen in place of one not built yet: it closes itself at once when shown modally, and the log says
// which screens were created and which ran modally.
struct LogDeTelas {
    QStringList criadas;
    QStringList modais;
};

inline LogDeTelas& logDeTelas() {
    static LogDeTelas log;
    return log;
}

class TelaDeTeste : public vcl::TForm {
public:
    TelaDeTeste(QWidget* owner, const QString& classe) : vcl::TForm(owner) { setObjectName(classe); }
    std::function<void()> aoMostrar;
    void FormShow() override {
        if (windowModality() != Qt::ApplicationModal) return;
        logDeTelas().modais << objectName();
        if (aoMostrar) aoMostrar();
        QTimer::singleShot(0, this, [this] { SetModalResult(vcl::mrOk); });
    }
};

// Registers a stand-in under the class name; `preparo` runs on each new one.
inline void registraTela(const QString& classe, std::function<void(TelaDeTeste&)> preparo = {}) {
    core::RegisterForm(classe, [classe, preparo](QWidget* owner) -> vcl::TForm* {
        auto* tela = new TelaDeTeste(owner, classe);
        logDeTelas().criadas << classe;
        if (preparo) preparo(*tela);
        return tela;
    });
}

class MainFormFixture : public RootTest {
protected:
    void SetUp() override {
        logDeTelas() = {};
        f = std::make_unique<core::TT_Inicial>();
        f->FormCreate();
        core::NivelUsuario = 5;
        core::NomeUsuario = QStringLiteral("ANA");
    }
    void TearDown() override {
        f.reset();
        core::NivelUsuario = 0;
        core::NomeUsuario.clear();
        core::RelatorioEscolhido.clear();
        core::ImportouPedido = false;
    }

    // Writes one field of the one-row table, adding the row when there is none.
    static void umaLinha(bde::Table* t, const char* campo, const QVariant& valor) {
        if (!t->Active()) t->Open();
        if (t->IsEmpty())
            t->Append();
        else
            t->Edit();
        t->FieldByName(QLatin1String(campo)).SetValue(valor);
        t->Post();
    }
    void ajuste(const char* campo, const QVariant& valor) { umaLinha(f->T_AjusteSist, campo, valor); }
    void maquina(const QString& nome) { umaLinha(f->Maquina, "Maquina", nome); }

    void modulo(const QString& codigo, int nivel) {
        bde::Table* m = f->wwtbl_modulos;
        if (!m->Active()) m->Open();
        m->Append();
        m->FieldByName(QStringLiteral("PAS")).SetAsString(codigo);
        m->FieldByName(QStringLiteral("NIVEL")).SetAsInteger(nivel);
        m->Post();
    }

    // The screens shown as MDI children of the frame, by class name.
    QStringList filhasMdi() const {
        QStringList nomes;
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (w->widget()) nomes << w->widget()->objectName();
        return nomes;
    }

    std::unique_ptr<core::TT_Inicial> f;
};

} // namespace testsupport
