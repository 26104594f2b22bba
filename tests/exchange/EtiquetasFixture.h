#pragma once
// A new shop with its registers and purchases (the purchase screen's shop), the label screens opened from
// the main window and driven with keys and clicks, and what their printouts and files hold.
#include "finance/ComprasFixture.h"

#include "core/MenuPrincipal.h"
#include "exchange/Intercambio.h"
#include "notas/ImpressaoPrevia.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "reports/TextoImpresso.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QRadioButton>

namespace etiquetastest {

using contastest::clica;
using reportstest::L;
using testsupport::focusName;
using testsupport::typeKeys;

inline const char* const kTelasEtiquetas[] = {"TF_Etiq",     "TF_Etiqueta", "TF_CodBarras", "TFEitqCli",
                                              "TFEtiquetas", "TFBase",      "TFImprimeCod"};

// The shop's line at the top of the two-across labels: 25 characters, as the setting holds it.
inline const QString kCabecalho = QStringLiteral("LOJA CENTRAL FONE 3322-10");

class EtiquetasFixture : public contastest::ComprasFixture {
protected:
    void SetUp() override {
        ComprasFixture::SetUp();
        exchange::RegistraIntercambio();
        f->AtualizaComandos();
        // LPT1 is a file of its own, so a printout can be read and no box says where it went.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        win::Settings::setValue(QStringLiteral("Etiquetas/Cabecalho"), kCabecalho);
    }
    void TearDown() override {
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* c : kTelasEtiquetas)
            core::UnregisterForm(QLatin1String(c));
        ComprasFixture::TearDown();
    }

    // A screen opened from the full menu, once it is the active window.
    template <class T> T* abreMenu(const QStringList& caminho) {
        QAction* item = core::ItemDoMenu(f->Completo, caminho);
        if (!item || !item->isEnabled()) {
            ADD_FAILURE() << "menu item missing or disabled: " << caminho.join(" > ").toStdString();
            return nullptr;
        }
        item->trigger();
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* tela = w ? qobject_cast<T*>(w->widget()) : nullptr;
        if (!tela) {
            ADD_FAILURE() << "the screen did not open";
            return nullptr;
        }
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        return tela;
    }

    QString saidaLPT1() const { return root.path() + "/saidas/LPT1.prn"; }
    // What the printer gets when the user prints the preview that `acao` ends in.
    QByteArray impresso(printers::TPrintFast* pf, const std::function<void()>& acao) {
        return notastest::impressoPelaPrevia([pf] { return pf->PreviewAtual(); }, acao, saidaLPT1());
    }

    void produto(const QString& codigo, const QString& nome, double preco, const QString& referencia = {}) {
        registro(f->wwtbl_produto,
                 {{"CODIGO", codigo}, {"NOME", nome}, {"PRECO_VEND", preco}, {"REFERENCIA", referencia}});
    }
    void oitoEDezesseis(bool ligado) { ajuste("8e16Digitos", ligado); }

    // The label queue in its order: COD, code, name and price.
    static QStringList fila() {
        return linhas(QStringLiteral("AcadBarras.db"), {"COD", "CODIGO", "NOME", "PRECO_VEND"});
    }
    static QByteArray arquivo(const QString& caminho) {
        QFile a(caminho);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }
};

inline const QByteArray CRLF = "\r\n";

// On the round mark, where a click chooses the option.
inline void clicaOpcao(QRadioButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Printer bytes with their control codes spelt out, a line per line, for a failure that shows where.
inline std::string legivel(const QByteArray& b) {
    return reportstest::legivel(b);
}

} // namespace etiquetastest
