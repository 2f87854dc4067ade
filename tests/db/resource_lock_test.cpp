#include "platform/db/resource_lock.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using platform::db::lockHolder;
using platform::db::takeLock;

namespace {

using ResourceLockTest = support::HostTest;

// Two sessions of the same database, as two users at two machines.
TEST_P(ResourceLockTest, OneSessionHoldsAResourceUntilItLetsGoAndOthersSeeWho) {
    const std::unique_ptr<host::HostDatabase> outra =
        database->openAnotherSession(QStringLiteral("outra"));
    const QString livro = QStringLiteral("livro_emissao E 03.304.126/0001-37 283456781");
    std::unique_ptr<platform::db::ResourceLock> ana =
        takeLock(database->host().connection(), livro, QStringLiteral("Ana na máquina fiscal-02"),
                 std::chrono::milliseconds(0));
    ASSERT_TRUE(ana);
    EXPECT_FALSE(
        takeLock(outra->connection(), livro, QStringLiteral("Bia"), std::chrono::milliseconds(0)));
    const QString quem = lockHolder(outra->connection(), livro);
    EXPECT_TRUE(quem.contains(GetParam() == support::Engine::Sqlite
                                  ? QStringLiteral("Ana na máquina fiscal-02")
                                  : QStringLiteral("usuário do banco")))
        << quem.toStdString();
    // Another resource is free; and the first one once Ana lets it go.
    EXPECT_TRUE(takeLock(outra->connection(), livro + QStringLiteral("x"), QStringLiteral("Bia"),
                         std::chrono::milliseconds(0)));
    ana.reset();
    EXPECT_TRUE(lockHolder(outra->connection(), livro).isEmpty());
    EXPECT_TRUE(
        takeLock(outra->connection(), livro, QStringLiteral("Bia"), std::chrono::milliseconds(0)));
}

LIVROS_ON_BOTH_ENGINES(ResourceLockTest);

} // namespace
