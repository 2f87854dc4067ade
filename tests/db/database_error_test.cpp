// Statements that find the database held by another program fail with the user's wording:
// who holds it is not known, what to do is.
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;

namespace {

class DatabaseErrorTest : public support::HostTest {};

TEST_P(DatabaseErrorTest, ADatabaseAnotherProgramHoldsSaysSoAndToTryAgainLater) {
    const bool sqlite = GetParam() == support::Engine::Sqlite;
    // This session waits a moment for it: SQLite's busy timeout, PostgreSQL's lock timeout.
    const QString nome = QStringLiteral("espera_curta");
    {
        QSqlDatabase espera = QSqlDatabase::cloneDatabase(database->host().connection(), nome);
        if (sqlite)
            espera.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        ASSERT_TRUE(espera.open());
        if (!sqlite) {
            ASSERT_TRUE(QSqlQuery(espera).exec(QStringLiteral("SET lock_timeout = '100ms'")));
        }
    }
    // The other program: another session holding the whole database, or its table.
    const auto outro = database->openAnotherSession(QStringLiteral("outro_programa"));
    if (sqlite) {
        outro->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } else {
        outro->exec(QStringLiteral("BEGIN"));
        outro->exec(QStringLiteral("LOCK TABLE empresa IN ACCESS EXCLUSIVE MODE"));
    }
    {
        Database banco(QStringLiteral("Banco_Ocupado"));
        banco.attach({QStringLiteral("Default"), nome});
        const QString mostrado =
            sqlite ? database->target()
                   : platform::db::serverShown(QSqlDatabase::database(nome, false));
        const QString esperado =
            QStringLiteral("Outro programa está usando o banco de dados %1 e não o liberou a "
                           "tempo; tente de novo quando ele terminar.")
                .arg(mostrado);
        // Opening it then is a failure to try again, not a refusal of what is no host database.
        if (sqlite) {
            try {
                host::HostDatabase(database->target(), QStringLiteral("terceiro"));
                ADD_FAILURE() << "opened a database another session holds";
            } catch (const host::DatabaseRefused& erro) {
                ADD_FAILURE() << erro.message().toStdString();
            } catch (const platform::Error& erro) {
                EXPECT_EQ(erro.message(), esperado);
            }
        }
        const platform::db::SqlLines comandos[] = {
            {"SELECT COUNT(*) FROM empresa"},
            {"UPDATE empresa SET cgc = cgc WHERE 1 = 0"},
        };
        for (const platform::db::SqlLines& comando : comandos) {
            SCOPED_TRACE(platform::db::joinLines(comando).toStdString());
            Query q(QStringLiteral("Banco_Ocupado"));
            q.setSql(comando);
            try {
                q.execSql();
                ADD_FAILURE() << "ran on a database another session holds";
            } catch (const DatabaseError& erro) {
                EXPECT_EQ(erro.message(), esperado);
            }
        }
    }
    QSqlDatabase::database(nome, false).close();
    QSqlDatabase::removeDatabase(nome);
    outro->exec(QStringLiteral("ROLLBACK"));
}

LIVROS_ON_BOTH_ENGINES(DatabaseErrorTest);

} // namespace
