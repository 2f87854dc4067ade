/*
 * Checks the library's data module after start-up. It covers how its database picks the session's
 * company and the role password when it opens its own connection, and how attaching the host's
 * connection through dbSync skips that set-up. Each test starts from the Demo host database and
 * startUp. TearDown calls libExit only when DataModule_Library is set, and clears the
 * role-password variable so a value set in one test does not reach the next.
 */
#include "datamodule/data_module_library.h"
#include "platform/db/database_error.h"
#include "plugin/lifecycle.h"
#include "session/consultas.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using livros::DataModule_Library;

// The data module created at start-up, with the host's database but no DBSync: its database
// has to open a connection of its own.
class DataModule : public support::HostTest {
protected:
    DataModule() : HostTest(support::TestHostDatabase::Content::Demo) {}
    void SetUp() override {
        HostTest::SetUp();
        // When the base set-up skips, startUp is never called, which is why TearDown checks
        // DataModule_Library before calling libExit.
        if (IsSkipped())
            return;
        livros::startUp();
    }
    void TearDown() override {
        if (DataModule_Library)
            livros::libExit();
        qunsetenv(livros::senhaPapelVariavel);
    }
    // Points Database1 at the test database by SERVER NAME, plus any extra parameters; with no
    // host handle, the next call that needs the database opens this connection of its own.
    void ownConnectionWith(const QStringList& extra) {
        DataModule_Library->Database1->setParams(
            QStringList{QStringLiteral("SERVER NAME=") + database->target()} + extra);
    }
    // Having no WHERE clause, this gives every papel row the same hash, computed by the database's
    // hash_senha from the bound password.
    void setRolePassword(const QString& password) {
        database->host().exec(QStringLiteral("UPDATE papel SET senha_hash = hash_senha(?)"),
                              {password});
    }
};

TEST_P(DataModule, AnOwnConnectionSetsTheDefaultCompanyOrCompanyOne) {
    // Each row pairs a DEFAULT COMPANY parameter with the company expected: a number is taken,
    // while a non-number, an empty value or no parameter at all gives company 1.
    const struct {
        const char* parametro;
        int empresa;
    } cases[] = {{"DEFAULT COMPANY=7", 7},
                 {"DEFAULT COMPANY=abc", 1},
                 {"DEFAULT COMPANY=", 1},
                 {nullptr, 1}};
    for (const auto& c : cases) {
        ownConnectionWith(c.parametro ? QStringList{QString::fromLatin1(c.parametro)}
                                      : QStringList{});
        EXPECT_EQ(livros::EmpresaSessao().toInt(), c.empresa)
            << (c.parametro ? c.parametro : "none");
        // Closing makes the next case open a fresh connection with its own parameters.
        DataModule_Library->Database1->close();
    }
}

TEST_P(DataModule, TheRolePasswordComesFromTheInstallationsSetting) {
    setRolePassword(QStringLiteral("segredo do papel"));
    ownConnectionWith({});
    // With the role password set but the variable unset, the first use of the connection fails
    // with the engine's role-password message.
    try {
        livros::EmpresaSessao();
        FAIL() << "connected without the role's password";
    } catch (const platform::db::DatabaseError& error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("Senha inválida para o papel VORDA_USER")))
            << error.message().toStdString();
    }
    DataModule_Library->Database1->close();
    // After closing, setting senhaPapelVariavel to the role's password lets the reopened
    // connection through, with the default company 1.
    qputenv(livros::senhaPapelVariavel, "segredo do papel");
    EXPECT_EQ(livros::EmpresaSessao().toInt(), 1);
}

TEST_P(DataModule, AttachingTheHostsConnectionRunsNoAfterConnectStatement) {
    setRolePassword(QStringLiteral("segredo do papel"));
    database->host().openSession(QStringLiteral("ADMIN"), 3);
    database->host().writeSessionRows({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7")}});
    // dbSync hands over the host's handle, so Database1 attaches to the host's session and its
    // company 3, set by openSession, instead of the session row's 7.
    livros::dbSync(database->host().handle());
    // Neither the role (no password is set here) nor the company 7 came into play.
    EXPECT_TRUE(DataModule_Library->Database1->isConnected());
    EXPECT_EQ(livros::EmpresaSessao().toInt(), 3);
}

TEST_P(DataModule, SetEmpresaChangesTheSessionsCompany) {
    database->host().openSession(QStringLiteral("ADMIN"), 1);
    livros::dbSync(database->host().handle());
    // The change is seen through the attached host session, so EmpresaSessao reads 4.
    DataModule_Library->SetEmpresa(4);
    EXPECT_EQ(livros::EmpresaSessao().toInt(), 4);
}

LIVROS_ON_BOTH_ENGINES(DataModule);

} // namespace
