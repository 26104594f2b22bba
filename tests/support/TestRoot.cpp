/*
 * Gives a test its own VALDORA_ROOT and, on the server, its own database, then undoes both. The
 * variable is set first, since pointSettingsAtIt() reads the root from it.
 */
#include "TestRoot.h"

#include "ServidorDeTeste.h"

#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TestRoot::TestRoot() : m_previous(qgetenv("VALDORA_ROOT")), m_hadPrevious(qEnvironmentVariableIsSet("VALDORA_ROOT")) {
    qputenv("VALDORA_ROOT", QFile::encodeName(path()));
    // Closes what the session holds from an earlier root before this one is used.
    bde::Session::instance().closeAll();
    if (bdetest::runsOnServer()) {
        try {
            m_servidor = std::make_unique<bdetest::ServerDatabase>();
            m_servidor->pointSettingsAtIt();
        } catch (const bde::EDatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// The session closes before the database is dropped, and the variable is restored last.
TestRoot::~TestRoot() {
    bde::Session::instance().closeAll();
    m_servidor.reset();
    if (m_hadPrevious)
        qputenv("VALDORA_ROOT", m_previous);
    else
        qunsetenv("VALDORA_ROOT");
}

QString TestRoot::path() const { return QDir::cleanPath(QFileInfo(m_dir.path()).absoluteFilePath()); }

void TestRoot::touch(const QString& relative, const QByteArray& content) const {
    const QString file = path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

}  // namespace testsupport
