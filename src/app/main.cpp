// The program: one copy per workstation, then the main form and the message loop.
#include "core/Administracao.h"
#include "core/Auto0000.h"
#include "core/Copia.h"
#include "core/Programa.h"
#include "counter/Balcao.h"
#include "editions/counter/EdicoesBalcao.h"
#include "editions/notas/EdicoesNota.h"
#include "exchange/Intercambio.h"
#include "finance/Financeiro.h"
#include "masterdata/Cadastros.h"
#include "notas/Notas.h"
#include "orders/Pedidos.h"
#include "platform/bde/Errors.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Traducoes.h"
#include "platform/win/Paths.h"
#include "printers/tools/Registro.h"
#include "reports/Relatorios.h"

#include <QApplication>
#include <QIcon>

#include <exception>

namespace {

// An error no screen caught (a fiscal printer's component refusing, a table the engine cannot read) is
// shown and the program goes on, as the screens' own errors are: it never ends the program mid-sale.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Valdora"));
    // Every window, dialog and box carries the program's icon; the desktop finds the installed one by name.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/valdora.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("valdora"));
    // The standard dialogs (files, printing) in Portuguese, as the rest of the program.
    vcl::InstalaTraducoes();

    win::ensureFolder(win::programFolder());
    // A second copy brings the first forward and ends before it touches any table.
    if (core::VerificaInstancia(QStringLiteral("..."))) return 0;

    // Each subsystem's screens, so that the menus offer them.
    core::RegistraCopia();
    core::RegistraAdministracao();
    printer_tools::RegistraFerramentasImpressora();
    masterdata::RegistraCadastros();
    counter::RegistraBalcao();
    notas::RegistraNotas();
    finance::RegistraFinanceiro();
    orders::RegistraPedidos();
    reports::RegistraRelatorios();
    exchange::RegistraIntercambio();
    editions::RegistraEdicoesBalcao();
    editions::RegistraEdicoesNota();

    core::TT_Inicial* main = nullptr;
    try {
        main = core::IniciaPrograma();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return 1;
    }
    main->showMaximized();
    return app.exec();
}
