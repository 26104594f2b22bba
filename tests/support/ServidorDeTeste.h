#pragma once
// A PostgreSQL database of its own on the test cluster, for the tests that run on the server: the data
// layer's, the counter's, and whole test programs run a second time with VALDORA_TEST_MOTOR=PostgreSQL
// (then every test root names a fresh database in its settings).
#include <QString>

namespace bdetest {

// A fresh database on the test cluster, dropped at the end.
class ServerDatabase {
public:
    // A fresh database; the encoding is the cluster's (UTF8) unless another is named; `suffix` ends its
    // name; with `copyOf`, a copy of that database (nobody may be connected to it meanwhile).
    explicit ServerDatabase(const QString& encoding = QString(), const QString& suffix = QString(),
                            const QString& copyOf = QString());
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    const QString& name() const { return m_name; }
    // Points the current root's settings at this database.
    void pointSettingsAtIt() const;
    // Points the settings of the root folder `raiz` at this database.
    void pointSettingsOf(const QString& raiz) const;

private:
    QString m_name;
};

// The folder of the cluster's local socket: the cluster the test run started (VALDORA_TEST_PG_STATE names
// the file holding its folder), or one this process starts and stops at exit. Throws when neither can be had.
QString clusterSocket();

// True when the test program runs on the server (VALDORA_TEST_MOTOR=PostgreSQL).
bool runsOnServer();
// A fresh database that is never dropped (a shop set up once for a whole test program), by its name.
QString keptServerDatabase();
// Points the settings of the root folder `raiz` at the server database `banco`.
void pointRootAt(const QString& raiz, const QString& banco);

} // namespace bdetest

namespace testsupport {

// VALDORA_ROOT set to another root while it lives (a shop's folder read by a test).
class RaizLida {
public:
    explicit RaizLida(const QString& raiz);
    ~RaizLida();
    RaizLida(const RaizLida&) = delete;
    RaizLida& operator=(const RaizLida&) = delete;

private:
    QByteArray m_antes;
    bool m_tinha;
};

} // namespace testsupport
