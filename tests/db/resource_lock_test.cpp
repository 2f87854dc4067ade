#include "platform/db/database_error.h"
#include "platform/db/resource_lock.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

using platform::db::lockHolder;
using platform::db::takeLock;

namespace {

using ResourceLockTest = support::HostTest;

const QString livro = QStringLiteral("livro_emissao E 03.304.126/0001-37 283456781");

// Two sessions of the same database, as two users at two machines.
TEST_P(ResourceLockTest, OneSessionHoldsAResourceUntilItLetsGoAndOthersSeeWho) {
    const std::unique_ptr<host::HostDatabase> outra =
        database->openAnotherSession(QStringLiteral("outra"));
    std::unique_ptr<platform::db::ResourceLock> ana =
        takeLock(database->host().connection(), livro, std::chrono::milliseconds(0));
    ASSERT_TRUE(ana);
    EXPECT_TRUE(ana->held());
    EXPECT_FALSE(takeLock(outra->connection(), livro, std::chrono::milliseconds(0)));
    // The server names the holder's session; SQLite's lock its process.
    const QString quem = lockHolder(outra->connection(), livro);
    EXPECT_TRUE(quem.contains(
        GetParam() == support::Engine::Sqlite
            ? QStringLiteral("processo %1 do usuário ").arg(QCoreApplication::applicationPid())
            : QStringLiteral("usuário do banco")))
        << quem.toStdString();
    // The engine's own locking is untouched: the other session writes while the book is held.
    outra->exec(QStringLiteral("UPDATE empresa SET razao_social = razao_social"));
    // Another resource is free; and the first one once Ana lets it go.
    EXPECT_TRUE(
        takeLock(outra->connection(), livro + QStringLiteral("x"), std::chrono::milliseconds(0)));
    ana.reset();
    EXPECT_TRUE(lockHolder(outra->connection(), livro).isEmpty());
    EXPECT_TRUE(takeLock(outra->connection(), livro, std::chrono::milliseconds(0)));
}

// The lock lives in the database file: nothing is made beside it, and a link or a file of
// someone else's where a lock file once went is left as it is.
TEST_P(ResourceLockTest, OnSqliteNothingIsMadeBesideTheDatabaseAndNothingThereIsTouched) {
    if (GetParam() != support::Engine::Sqlite)
        GTEST_SKIP() << "a server keeps its locks itself";
    const QFileInfo banco(database->target());
    QDir pasta = banco.absoluteDir();
    const QString alheio = pasta.filePath(QStringLiteral("alheio.txt"));
    {
        QFile f(alheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de outro usuário");
    }
    const QString prefixo = QStringLiteral(".") + banco.fileName() + QStringLiteral(".lock-");
    ASSERT_TRUE(QFile::link(alheio, pasta.filePath(prefixo + QStringLiteral("1a2b3c4d5e6f7a8b"))));
    {
        QFile f(pasta.filePath(prefixo + QStringLiteral("0000000000000000")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo alheio");
    }
    const QStringList antes = pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    const QDateTime mudado = QFileInfo(banco.absoluteFilePath()).lastModified();
    {
        const auto trava =
            takeLock(database->host().connection(), livro, std::chrono::milliseconds(0));
        ASSERT_TRUE(trava);
        EXPECT_EQ(pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), antes);
        EXPECT_EQ(QFileInfo(banco.absoluteFilePath()).size(), banco.size());
    }
    EXPECT_EQ(pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), antes);
    EXPECT_EQ(QFileInfo(banco.absoluteFilePath()).lastModified(), mudado);
    QFile f(alheio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("de outro usuário"));
}

// A lock is held only while the session that took it lives and, on SQLite, while the file it
// locks is still the database file.
TEST_P(ResourceLockTest, ALockKnowsWhenItIsLost) {
    const std::unique_ptr<host::HostDatabase> outra =
        database->openAnotherSession(QStringLiteral("outra"));
    const auto trava = takeLock(outra->connection(), livro, std::chrono::milliseconds(0));
    ASSERT_TRUE(trava);
    ASSERT_TRUE(trava->held());
    if (GetParam() == support::Engine::Sqlite) {
        // The database put back from a copy under its name: the lock is on the old file.
        const QString nome = database->target();
        ASSERT_TRUE(QFile::copy(nome, nome + QStringLiteral(".copia")));
        ASSERT_TRUE(QFile::remove(nome));
        ASSERT_TRUE(QFile::rename(nome + QStringLiteral(".copia"), nome));
        EXPECT_FALSE(trava->held());
        return;
    }
    QSqlQuery pid(outra->connection());
    ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    QSqlQuery termina(database->host().connection());
    ASSERT_TRUE(termina.exec(
        QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toLongLong())));
    pid.finish();
    // The server may take a moment to end the session.
    bool perdida = false;
    for (int tentativa = 0; tentativa < 50 && !perdida; ++tentativa) {
        try {
            perdida = !trava->held();
        } catch (const platform::db::DatabaseError&) {
            perdida = true;
        }
    }
    EXPECT_TRUE(perdida);
    EXPECT_TRUE(takeLock(database->host().connection(), livro, std::chrono::milliseconds(5000)));
}

LIVROS_ON_BOTH_ENGINES(ResourceLockTest);

} // namespace
