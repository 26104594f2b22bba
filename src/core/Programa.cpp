#include "Programa.h"

#include "Acesso.h"
#include "Auto0000.h"
#include "Liberacao.h"
#include "PrimeiroAcesso.h"
#include "Registry.h"
#include "SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Pictures.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QDir>

namespace core {

QString MensagemDeAbertura(const QString& arquivo, const QString& motor) {
    struct Causa {
        const char* palavras;
        const char* explicacao;
    };
    static const Causa causas[] = {
        {"readonly", "o arquivo ou a sua pasta não permite gravação"},
        {"unable to open", "o arquivo não existe e não pode ser criado, ou não há permissão para abri-lo"},
        {"not a database", "o arquivo está danificado ou não é um banco de dados"},
        {"malformed", "o arquivo está danificado"},
        {"corrupt", "o arquivo está danificado"},
        {"locked", "o arquivo está bloqueado por outro programa"},
        {"disk is full", "o disco está cheio"},
        {"I/O error", "houve um erro de leitura ou gravação no disco"},
    };
    QString explicacao = QStringLiteral("o banco de dados recusou a operação");
    for (const Causa& c : causas)
        if (motor.contains(QLatin1String(c.palavras), Qt::CaseInsensitive)) {
            explicacao = QString::fromUtf8(c.explicacao);
            break;
        }
    return QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2.\n\n%3")
        .arg(QDir::toNativeSeparators(arquivo), explicacao, motor);
}

void FalhaDeAbertura(const QString& aliasOuPasta, const bde::EDatabaseError& erro) {
    QString arquivo;
    try {
        arquivo = bde::Session::instance().fileFor(aliasOuPasta);
    } catch (const bde::EDatabaseError&) {
        throw erro;
    }
    throw bde::EDatabaseError(MensagemDeAbertura(arquivo, erro.message()));
}

TT_Inicial* IniciaPrograma() {
    win::ensureFolder(win::programFolder());
    // The outputs mapped to files go there, and the save dialogs open there: it exists from the start.
    win::outputsFolder();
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

} // namespace core
