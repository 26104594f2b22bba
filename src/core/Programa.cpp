#include "Programa.h"

#include "Acesso.h"
#include "Auto0000.h"
#include "Liberacao.h"
#include "PrimeiroAcesso.h"
#include "Registry.h"
#include "SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Pictures.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>

#include <optional>

namespace core {

namespace {

struct Causa {
    const char* palavras;
    const char* explicacao;
};

// What is wrong in the user's words: the first cause whose words the engine's message holds, else `outra`.
template <size_t N> QString explicacaoDe(const QString& motor, const Causa (&causas)[N], const char* outra) {
    for (const Causa& c : causas)
        if (motor.contains(QLatin1String(c.palavras), Qt::CaseInsensitive))
            return QString::fromUtf8(c.explicacao);
    return QString::fromUtf8(outra);
}

} // namespace

QString MensagemDeAbertura(const QString& arquivo, const QString& motor) {
    static const Causa causas[] = {
        {"readonly", "o arquivo ou a sua pasta não permite gravação"},
        {"não permite gravação", "o arquivo ou a sua pasta não permite gravação"},
        {"danificado", "o arquivo está danificado"},
        {"está cheio", "o disco está cheio"},
        {"leitura ou gravação", "houve um erro de leitura ou gravação no disco"},
        {"unable to open", "o arquivo não existe e não pode ser criado, ou não há permissão para abri-lo"},
        {"not a database", "o arquivo está danificado ou não é um banco de dados"},
        {"malformed", "o arquivo está danificado"},
        {"corrupt", "o arquivo está danificado"},
        {"locked", "o arquivo está bloqueado por outro programa"},
        {"disk is full", "o disco está cheio"},
        {"I/O error", "houve um erro de leitura ou gravação no disco"},
    };
    return QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2.\n\n%3")
        .arg(QDir::toNativeSeparators(arquivo),
             explicacaoDe(motor, causas, "o banco de dados recusou a operação"), motor);
}

QString MensagemDoServidor(const bde::ServerAddress& servidor, const QString& motor) {
    static const Causa causas[] = {
        {"password", "o servidor não aceitou a senha (veja o ~/.pgpass ou PGPASSWORD desta estação)"},
        {"authentication", "o servidor não aceitou a senha (veja o ~/.pgpass ou PGPASSWORD desta estação)"},
        {"does not exist", "o banco ou o usuário não existe no servidor"},
        {"permission denied", "o usuário do servidor não tem permissão para esta operação"},
        {"could not connect", "o servidor não responde ou não aceita conexões desta estação"},
        {"connection to server", "o servidor não responde ou não aceita conexões desta estação"},
        {"Connection refused", "o servidor não responde ou não aceita conexões desta estação"},
        {"timeout expired", "o servidor não respondeu a tempo"},
        {"too many", "o servidor não aceita mais conexões"},
        {"codificação", "o banco do servidor não foi criado com a codificação UTF8"},
    };
    const QString onde = servidor.host.isEmpty() ? QStringLiteral("local") : servidor.host;
    return QStringLiteral("Não foi possível abrir o banco de dados \"%1\" do servidor %2 (porta %3, usuário "
                          "%4): %5.\n\n%6")
        .arg(servidor.database, onde)
        .arg(servidor.port)
        .arg(servidor.user.isEmpty() ? QStringLiteral("o desta estação") : servidor.user,
             explicacaoDe(motor, causas, "o servidor recusou a operação"), motor);
}

void FalhaDeAbertura(const QString& aliasOuPasta, const bde::EDatabaseError& erro) {
    std::optional<bde::ServerAddress> servidor;
    QString arquivo;
    try {
        // A server installation keeps the shared tables on the server: no data file is involved.
        servidor = bde::Session::instance().serverFor(aliasOuPasta);
        if (!servidor) arquivo = bde::Session::instance().fileFor(aliasOuPasta);
    } catch (const bde::EDatabaseError&) {
        throw erro;
    }
    if (servidor) throw bde::EDatabaseError(MensagemDoServidor(*servidor, erro.message()));
    throw bde::EDatabaseError(MensagemDeAbertura(arquivo, erro.message()));
}

TT_Inicial* IniciaPrograma() {
    win::ensureFolder(win::programFolder());
    // A settings write cut short by a kill left its copy aside.
    win::removeStaleAsideFiles(win::programFolder());
    // The outputs mapped to files go there, and the save dialogs open there: it exists from the start.
    win::outputsFolder();
    // Pictures shown from the tables are read with the formats the core registers (GIF among them).
    vcl::SetPictureReader([](const QByteArray& bytes) { return LoadPicture(bytes); });
    declareSharedTables();
    // A damaged settings file is kept as it is for a person to mend; every write to it is refused.
    if (const QString dano = win::Settings::damage(); !dano.isEmpty())
        vcl::MessageDlg(dano, vcl::mtError, vcl::mbOK);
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
