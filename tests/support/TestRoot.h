#pragma once
// Each test gets a root folder of its own (VALDORA_ROOT), so tests run in parallel and leave nothing behind.
// A test program run on the server (VALDORA_TEST_MOTOR=PostgreSQL) gives each root a fresh database there,
// named in the root's settings.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace bdetest {
class ServerDatabase;
}

namespace testsupport {

class TestRoot {
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;
    // The root as the platform sees it (absolute, no trailing slash).
    QString path() const;
    // Creates a file (and its folders) below the root, for tests that need something on disk.
    void touch(const QString& relative, const QByteArray& content = {}) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
    std::unique_ptr<bdetest::ServerDatabase> m_servidor;
};

class RootTest : public ::testing::Test {
protected:
    TestRoot root;
};

}  // namespace testsupport
