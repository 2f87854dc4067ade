/*
 * Checks platform::db::Database, a named database that queries find through a registry. Attached
 * to the host's connection, it shares the host's session and skips its after-connect handler.
 * Without a handle, it opens its own connection from SERVER NAME and runs that handler. Refused
 * attaches and failed connections throw DatabaseError with Portuguese messages. Names are
 * registered without regard to case and must be unique.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::HostConnection;
using platform::db::Query;

namespace {

class DatabaseTest : public support::HostTest {
protected:
    // Runs SELECT COUNT(*) through a Query built without a database name and returns the first
    // field as an integer; in the own-connection tests this first query is what opens the
    // connection.
    int count(const char* table) {
        Query query;
        query.setSql({SqlTextOf(table)});
        query.open();
        return query.field(0).asInteger();
    }
    // The table name goes through SqlText::identifier, which throws for text that is not a plain
    // name, instead of being pasted into the statement as it is.
    static platform::db::SqlText SqlTextOf(const char* table) {
        return platform::db::SqlText("SELECT COUNT(*) FROM ") +
               platform::db::SqlText::identifier(QString::fromLatin1(table));
    }
};

TEST_P(DatabaseTest, AttachedItSeesTheHostsPrivateTablesAndUncommittedRows) {
    Database libraryDb(QStringLiteral("Data_Base"));
    bool afterConnectRan = false;
    libraryDb.setAfterConnect([&](Database&) { afterConnectRan = true; });
    // The row written inside the host's open transaction is visible only because both share one
    // session; after ROLLBACK the count drops from 1 to 0.
    database->host().exec(QStringLiteral("BEGIN"));
    database->host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    libraryDb.attach(database->host().hostConnection());
    EXPECT_TRUE(libraryDb.isConnected());
    EXPECT_EQ(count("vorda_session"), 1);
    // Attaching is not connecting, so the after-connect handler is not run.
    EXPECT_FALSE(afterConnectRan);
    database->host().exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count("vorda_session"), 0);

    // Detaching leaves the host's connection open.
    libraryDb.detach();
    EXPECT_FALSE(libraryDb.isConnected());
    EXPECT_TRUE(database->host().connection().isOpen());
}

TEST_P(DatabaseTest, AConnectionOfAnotherSessionOrNotOpenIsRefusedInPortuguese) {
    Database libraryDb(QStringLiteral("Data_Base"));
    const struct {
        HostConnection host;
        const char* message;
    } cases[] = {
        {{QStringLiteral("Relatorios"), QStringLiteral("host")},
         "A conexão pertence a outra sessão (Relatorios); o banco de dados Data_Base "
         "pertence à sessão Default"},
        {{QStringLiteral("Default"), QStringLiteral("no-such-connection")},
         "A conexão informada não está aberta"},
        {{QStringLiteral("Default"), QString()}, "A conexão informada não está aberta"},
    };
    // The cases are a connection of another session (Relatorios), a connection name that is not
    // open, and an empty name; each throws and leaves the database unconnected.
    for (const auto& c : cases) {
        try {
            libraryDb.attach(c.host);
            ADD_FAILURE() << "attached " << c.message;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    EXPECT_FALSE(libraryDb.isConnected());
}

TEST_P(DatabaseTest, WithoutAHandleItOpensItsOwnConnectionAndRunsItsAfterConnectHandler) {
    Database libraryDb(QStringLiteral("Data_Base"));
    libraryDb.setParams({QStringLiteral("SERVER NAME=") + database->target()});
    int afterConnectRuns = 0;
    // The handler receives the database and can run statements on it by name while the connection
    // is being set up.
    libraryDb.setAfterConnect([&](Database& sender) {
        ++afterConnectRuns;
        Query query(sender.databaseName());
        query.setSql({"SELECT set_nls_parameters()"});
        query.open();
    });
    EXPECT_EQ(count("estado"), 0);
    EXPECT_EQ(count("clausula_in"), 0);
    // Two counts but one connect: the handler runs once for the opened connection.
    EXPECT_EQ(afterConnectRuns, 1);
    // Its own connection is another session: the host's private rows are not there.
    database->host().writeSessionRows({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    // Its own session does not see the host session's private row, so the count stays 0.
    EXPECT_EQ(count("vorda_session"), 0);
}

TEST_P(DatabaseTest, AnAfterConnectErrorReachesTheCallerAndTheConnectionStaysOpen) {
    Database libraryDb(QStringLiteral("Data_Base"));
    libraryDb.setParams({QStringLiteral("SERVER NAME=") + database->target()});
    libraryDb.setAfterConnect(
        [](Database&) { throw DatabaseError(QStringLiteral("role refused")); });
    // The handler's exception comes out of the query that triggered the connect, yet isConnected
    // stays true.
    EXPECT_THROW(count("estado"), DatabaseError);
    EXPECT_TRUE(libraryDb.isConnected());
}

LIVROS_ON_BOTH_ENGINES(DatabaseTest);

// Lookup ignores case in both directions; a second Database differing only in case throws, as does
// finding an unregistered name.
TEST(DatabaseRegistry, NamesMatchWithoutRegardToCaseAndAreUnique) {
    Database libraryDb(QStringLiteral("Data_Base"));
    EXPECT_EQ(&platform::db::registry::find(QStringLiteral("data_base")), &libraryDb);
    EXPECT_EQ(&platform::db::registry::find(QStringLiteral("DATA_BASE")), &libraryDb);
    EXPECT_THROW(Database(QStringLiteral("DATA_base")), DatabaseError);
    EXPECT_THROW(platform::db::registry::find(QStringLiteral("Outra")), DatabaseError);
}

TEST(DatabaseRegistry, AnUnreachableServerIsTheEnginesError) {
    Database libraryDb(QStringLiteral("Data_Base"));
    // Nothing is expected to listen on port 1 of localhost, so open throws the engine's error and
    // leaves the database unconnected.
    libraryDb.setParams({QStringLiteral("SERVER NAME=postgresql://ninguem@127.0.0.1:1/nada")});
    EXPECT_THROW(libraryDb.open(), DatabaseError);
    EXPECT_FALSE(libraryDb.isConnected());
    // With empty params, open throws a message naming the database and the missing SERVER NAME.
    libraryDb.setParams({});
    try {
        libraryDb.open();
        ADD_FAILURE() << "opened without a server";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(),
                  "O banco de dados Data_Base não tem SERVER NAME para se conectar");
    }
}

} // namespace
