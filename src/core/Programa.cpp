#include "Programa.h"

#include "Acesso.h"
#include "Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Pictures.h"
#include "Liberacao.h"
#include "PrimeiroAcesso.h"
#include "Registry.h"
#include "SharedTables.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

namespace core {

TT_Inicial* IniciaPrograma() {
    win::ensureFolder(win::programFolder());
    // Pictures shown from the tables are read with the formats the core registers (GIF among them).
    vcl::SetPictureReader([](const QByteArray& bytes) { return LoadPicture(bytes); });
    declareSharedTables();
    // The key of the release codes is made once, at the installation's first start. A damaged one is
    // reported here and again by each release; the rest of the program runs.
    try {
        GaranteSegredoLiberacao();
    } catch (const Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    PreparaDadosIniciais();
    InstalaAcesso();
    auto* main = new TT_Inicial;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->FormCreate();
    // Forms the later subsystems provide, living until the program ends.
    for (const char* name : {"TFSenha", "TFObsNFE", "TResumoDia"})
        if (vcl::TForm* form = CreateRegisteredForm(QLatin1String(name), main)) form->hide();
    return main;
}

}  // namespace core
