// The program block: one copy per workstation, the data a fresh folder needs, the main form with the three
// forms that live as long as it, then the message loop.
#include "core/Acesso.h"
#include "core/Auto0000.h"
#include "core/Pictures.h"
#include "core/PrimeiroAcesso.h"
#include "core/Registry.h"
#include "core/SharedTables.h"
#include "platform/bde/Errors.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Valdora"));

    win::ensureFolder(win::programFolder());
    // Pictures shown from the tables are read with the formats the core registers (GIF among them).
    vcl::SetPictureReader([](const QByteArray& bytes) { return core::LoadPicture(bytes); });
    // A second copy brings the first forward and ends before it touches any table.
    if (core::VerificaInstancia(QStringLiteral("..."))) return 0;

    core::TT_Inicial* main = nullptr;
    try {
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        core::InstalaAcesso();
        main = new core::TT_Inicial;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->FormCreate();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return 1;
    }
    // Forms the later subsystems provide, living until the program ends.
    for (const char* name : {"TFSenha", "TFObsNFE", "TResumoDia"})
        if (vcl::TForm* form = core::CreateRegisteredForm(QLatin1String(name), main)) form->hide();

    main->showMaximized();
    return app.exec();
}
