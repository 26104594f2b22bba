// The settings that point the shared aliases at a server: a password written into them is refused, a
// server that cannot be reached is named in the message, and the local folders stay SQLite files.
#include "EngineTest.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/win/Settings.h"

#include <QFile>

using namespace bde;

namespace {

class ServerSettingsTest : public testsupport::RootTest {};

QString failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.message();
    }
    return QString();
}

TEST_F(ServerSettingsTest, PasswordInTheSettingsIsRefused) {
    win::Settings::setValue("Servidor/Banco", "loja");
    win::Settings::setValue("Servidor/Senha", "segredo");
    const QString why = failureOf([] { Session::instance().dataDatabase(); });
    EXPECT_TRUE(why.contains("A senha do servidor não pode ficar em")) << why.toStdString();
    EXPECT_TRUE(why.contains("~/.pgpass")) << why.toStdString();
    EXPECT_FALSE(why.contains("segredo"));
}

TEST_F(ServerSettingsTest, BadPortAndUnreachableServerAreNamed) {
    win::Settings::setValue("Servidor/Banco", "loja");
    win::Settings::setValue("Servidor/Porta", "abc");
    EXPECT_TRUE(failureOf([] { Session::instance().dataDatabase(); }).contains("Servidor/Porta"));
    win::Settings::setValue("Servidor/Porta", "5432");
    win::Settings::setValue("Servidor/Host", root.path() + "/nenhum-servidor");
    const QString why = failureOf([] { Session::instance().dataDatabase(); });
    EXPECT_TRUE(why.startsWith("Não foi possível conectar ao banco")) << why.toStdString();
    EXPECT_TRUE(why.contains("/loja")) << why.toStdString();
}

// A server database that cannot hold every character is refused with its encoding named.
TEST_F(ServerSettingsTest, DatabaseWithoutUnicodeIsRefused) {
    bdetest::ServerDatabase server("LATIN1");
    server.pointSettingsAtIt();
    const QString why = failureOf([] { Session::instance().dataDatabase(); });
    EXPECT_TRUE(why.contains("usa a codificação LATIN1; crie-o com UTF8")) << why.toStdString();
    Session::instance().closeAll();
}

// With a server named, the shared aliases go to it and the workstation's own folders stay in its files.
TEST_F(ServerSettingsTest, SharedAliasesGoToTheServerAndLocalFoldersStayFiles) {
    bdetest::ServerDatabase server;
    server.pointSettingsAtIt();
    for (const char* alias : {"KALMIRO", "kalmiro1", "RUZOVIDOD", ""})
        EXPECT_EQ(Session::instance().database(alias).engine(), Engine::PostgreSQL) << alias;
    EXPECT_EQ(&Session::instance().database("KALMIRO"), &Session::instance().database("RUZOVIDOD"));
    Database& local = Session::instance().database("c:\\");
    EXPECT_EQ(local.engine(), Engine::SQLite);
    EXPECT_TRUE(QFile::exists(local.filePath()));
    EXPECT_FALSE(QFile::exists(win::Settings::dataFile()));
    Session::instance().closeAll();
}

} // namespace
