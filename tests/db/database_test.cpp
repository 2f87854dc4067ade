#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;

namespace {

class DatabaseTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        host = std::make_unique<support::TestHostDatabase>(
            GetParam(), support::TestHostDatabase::Content::Schema);
        host->host().openSession(QStringLiteral("ADMIN"), 1);
    }

    int count(const char* table) {
        Query query;
        query.setSql({SqlTextOf(table)});
        query.open();
        return query.field(0).asInteger();
    }
    static platform::db::SqlText SqlTextOf(const char* table) {
        return platform::db::SqlText("SELECT COUNT(*) FROM ") +
               platform::db::SqlText::identifier(QString::fromLatin1(table));
    }

    std::unique_ptr<support::TestHostDatabase> host;
};

TEST_P(DatabaseTest, AttachedItSeesTheHostsPrivateTablesAndUncommittedRows) {
    Database database(QStringLiteral("Data_Base"));
    bool afterConnectRan = false;
    database.setAfterConnect([&](Database&) { afterConnectRan = true; });
    host->host().exec(QStringLiteral("BEGIN"));
    host->host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    database.attach(host->host().handle());
    EXPECT_TRUE(database.isConnected());
    EXPECT_EQ(count("vorda_session"), 1);
    EXPECT_FALSE(afterConnectRan);
    host->host().exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count("vorda_session"), 0);

    database.detach();
    EXPECT_FALSE(database.isConnected());
    EXPECT_TRUE(host->host().connection().isOpen());
}

TEST_P(DatabaseTest, AHandleOfAnotherSessionOrOfNoOpenConnectionIsRefused) {
    Database database(QStringLiteral("Data_Base"));
    const LfConnection foreign{LF_CONNECTION_MAGIC, "Relatorios", "host"};
    try {
        database.attach(&foreign);
        FAIL() << "attached";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("different session")));
    }
    const LfConnection closed{LF_CONNECTION_MAGIC, "Default", "no-such-connection"};
    EXPECT_THROW(database.attach(&closed), DatabaseError);
    const LfConnection garbage{0x1234, "Default", "host"};
    EXPECT_THROW(database.attach(&garbage), DatabaseError);
    EXPECT_THROW(database.attach(nullptr), DatabaseError);
    EXPECT_FALSE(database.isConnected());
}

TEST_P(DatabaseTest, WithoutAHandleItOpensItsOwnConnectionAndRunsItsAfterConnectHandler) {
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + host->target()});
    int afterConnectRuns = 0;
    database.setAfterConnect([&](Database& sender) {
        ++afterConnectRuns;
        Query query(sender.databaseName());
        query.setSql({"SELECT set_nls_parameters()"});
        query.open();
    });
    EXPECT_EQ(count("estado"), 0);
    EXPECT_EQ(count("clausula_in"), 0);
    EXPECT_EQ(afterConnectRuns, 1);
    // Its own connection is another session: the host's private rows are not there.
    host->host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    EXPECT_EQ(count("vorda_session"), 0);
}

TEST_P(DatabaseTest, AnAfterConnectErrorReachesTheCallerAndTheConnectionStaysOpen) {
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=") + host->target()});
    database.setAfterConnect(
        [](Database&) { throw DatabaseError(QStringLiteral("role refused")); });
    EXPECT_THROW(count("estado"), DatabaseError);
    EXPECT_TRUE(database.isConnected());
}

LIVROS_ON_BOTH_ENGINES(DatabaseTest);

TEST(DatabaseRegistry, NamesMatchWithoutRegardToCaseAndAreUnique) {
    Database database(QStringLiteral("Data_Base"));
    EXPECT_EQ(&platform::db::registry::find(QStringLiteral("data_base")), &database);
    EXPECT_EQ(&platform::db::registry::find(QStringLiteral("DATA_BASE")), &database);
    EXPECT_THROW(Database(QStringLiteral("DATA_base")), DatabaseError);
    EXPECT_THROW(platform::db::registry::find(QStringLiteral("Outra")), DatabaseError);
}

TEST(DatabaseRegistry, AnUnreachableServerIsTheEnginesError) {
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("SERVER NAME=postgresql://ninguem@127.0.0.1:1/nada")});
    EXPECT_THROW(database.open(), DatabaseError);
    EXPECT_FALSE(database.isConnected());
    database.setParams({});
    EXPECT_THROW(database.open(), DatabaseError);
}

} // namespace
