#pragma once
// The data layer's tests run on both engines from one source: a fixture parametrised by engine gives each
// test a root of its own and, for PostgreSQL, a fresh database on the test cluster, named by the root's
// settings as a shop's installation names its server.
#include "platform/bde/Dialect.h"
#include "support/TestRoot.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace bde {
class Database;
}

namespace bdetest {

// A database of its own on the test cluster, dropped at the end.
class ServerDatabase {
public:
    // A fresh database; the encoding is the cluster's (UTF8) unless another is named; `suffix` ends its name.
    explicit ServerDatabase(const QString& encoding = QString(), const QString& suffix = QString());
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    const QString& name() const { return m_name; }
    // Points the current root's settings at this database.
    void pointSettingsAtIt() const;

private:
    QString m_name;
};

// The folder of the cluster's local socket: the cluster the test run started (VALDORA_TEST_PG_STATE names
// the file holding its folder), or one this process starts and stops at exit. Throws when neither can be had.
QString clusterSocket();

// For PostgreSQL, a fresh database named by the current root's settings; nothing for SQLite. Records a fatal
// failure (never a skip) when the cluster cannot be had.
std::unique_ptr<ServerDatabase> serverFor(bde::Engine engine);
// Closes the session's databases, then drops the server's.
void closeServer(std::unique_ptr<ServerDatabase>& server);

class EngineTest : public ::testing::TestWithParam<bde::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    bde::Engine engine() const { return GetParam(); }
    // The data folder's database of the test's root, on the test's engine.
    bde::Database& database() const;
    // A CREATE TABLE written by hand in SQLite's types (TEXT, REAL, INTEGER), in this engine's, with the
    // row id the server's tables carry.
    QString createText(const QString& sqliteCreate) const;

    testsupport::TestRoot root;
    std::unique_ptr<ServerDatabase> server;
};

// Any fixture run on both engines: the server's database is made and named in the settings before the
// fixture's own SetUp (so its main form and tables open on it), and dropped after its TearDown.
template <class Fixture>
class OnBothEngines : public Fixture, public ::testing::WithParamInterface<bde::Engine> {
protected:
    void SetUp() override {
        m_server = serverFor(GetParam());
        if (::testing::Test::HasFatalFailure()) return;
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        closeServer(m_server);
    }
    bde::Engine engine() const { return GetParam(); }

private:
    std::unique_ptr<ServerDatabase> m_server;
};

// Case names: "SQLite", "PostgreSQL".
std::string engineName(const ::testing::TestParamInfo<bde::Engine>& info);

} // namespace bdetest

namespace bde {
// Failure messages name the engine instead of printing its bytes.
inline void PrintTo(Engine e, std::ostream* os) {
    *os << (e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
}
} // namespace bde

#define VALDORA_ON_BOTH_ENGINES(suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                 \
                             ::testing::Values(bde::Engine::SQLite, bde::Engine::PostgreSQL),                \
                             bdetest::engineName)
