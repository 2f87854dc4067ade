#pragma once

#include "demo_database.h"
#include "host_database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace support {

enum class Engine { Sqlite, Postgresql };

// A fresh host database for one test: a SQLite file in a temporary folder, or a PostgreSQL
// database copied from a template (made once per schema) and dropped afterwards. The host's
// session is open on it as the connection "host". The library's own objects are made by its
// installer, as demo-db makes them, unless the test asks for a host that never installed the
// library (LibraryObjects::Absent; the demo then has no settings of the book terms).
class TestHostDatabase {
public:
    enum class Content { Schema, Demo };

    TestHostDatabase(Engine engine, Content content,
                     host::LibraryObjects libraryObjects = host::LibraryObjects::Installed);
    ~TestHostDatabase();

    // The file or postgresql:// URL, as the host would pass it.
    const QString& target() const { return m_target; }
    host::HostDatabase& host() { return *m_host; }
    // A second host connection to the same database: another session.
    std::unique_ptr<host::HostDatabase> openAnotherSession(const QString& connectionName) const;

private:
    Engine m_engine;
    QTemporaryDir m_folder;
    QString m_target;
    QString m_postgresqlName;
    std::unique_ptr<host::HostDatabase> m_host;
};

// The PostgreSQL server the tests use (LIVROS_TEST_PG, a postgresql:// URL of its maintenance
// database); tests on PostgreSQL are skipped without it.
bool postgresqlAvailable();

// Parameterized tests run on both engines.
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Postgresql && !postgresqlAvailable())
            GTEST_SKIP() << "LIVROS_TEST_PG is not set";
    }
};

// A fresh host database for each test of a parameterized suite, with the host's session open
// (user ADMIN, company 1).
class HostTest : public EngineTest {
protected:
    explicit HostTest(TestHostDatabase::Content content = TestHostDatabase::Content::Schema,
                      host::LibraryObjects libraryObjects = host::LibraryObjects::Installed)
        : m_content(content), m_libraryObjects(libraryObjects) {}
    void SetUp() override;

    std::unique_ptr<TestHostDatabase> database;

private:
    TestHostDatabase::Content m_content;
    host::LibraryObjects m_libraryObjects;
};

std::string engineName(const ::testing::TestParamInfo<Engine>& info);

} // namespace support

#define LIVROS_ON_BOTH_ENGINES(suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, suite, ::testing::Values(support::Engine::Sqlite, support::Engine::Postgresql),   \
        support::engineName)
