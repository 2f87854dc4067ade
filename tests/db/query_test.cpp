/*
 * Checks Query, the statement object run through a named Database. It covers named parameters
 * bound once and used twice, case-insensitive field lookup, forward-only reading to eof, date
 * columns as QDate and QDateTime, transactions, closing along with the database, and engine
 * errors. The QueryTest fixture registers Data_Base and attaches it to the host's connection in
 * SetUp, so rows the host inserts directly are visible to queries. The SqlText tests check which
 * identifiers are accepted and how quoted ones are escaped.
 */
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using platform::db::Query;
using platform::db::SqlText;

namespace {

// The library's database attached to a host database with the schema.
class QueryTest : public support::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // On a skip, libraryDb stays null and the test body does not run.
        if (IsSkipped())
            return;
        libraryDb = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
        // Attached rather than opened, so queries share the host's session and see its direct
        // inserts.
        libraryDb->attach(database->host().hostConnection());
    }

    // Held in a unique_ptr so it is created only after the base SetUp has decided not to skip.
    std::unique_ptr<platform::db::Database> libraryDb;
};

TEST_P(QueryTest, ANameUsedTwiceIsOneValueAndFieldsAreFoundWithoutRegardToCase) {
    // The name is given in lower case; the registry finds Data_Base without regard to case.
    Query query(QStringLiteral("data_base"));
    query.setSql({"SELECT :valor AS primeiro,", "       :valor AS Segundo"});
    // Bound as a parameter, the quotes come back unchanged instead of altering the statement, and
    // both :valor places receive the same value.
    query.setParam(QStringLiteral("valor"), QStringLiteral("x' OR '1'='1"));
    query.open();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.field(QStringLiteral("PRIMEIRO")).asString(), QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(query.field(QStringLiteral("segundo")).asString(), QStringLiteral("x' OR '1'='1"));
    // There is a single row, so after next eof is true.
    query.next();
    EXPECT_TRUE(query.eof());
    EXPECT_THROW(query.field(QStringLiteral("terceiro")), platform::db::DatabaseError);
}

TEST_P(QueryTest, RowsAreReadForwardInOrderAndDatesComeBackAsDates) {
    database->host().exec(
        QStringLiteral("INSERT INTO estado (uf, nome) VALUES ('MS', 'Mato Grosso do "
                       "Sul'), ('SP', 'São Paulo'), ('PR', 'Paraná')"));
    Query query;
    // With uf bound to PR and ORDER BY uf, the rows left are MS then SP, so the names come in that
    // order.
    query.setSql({"SELECT uf, nome FROM estado", "WHERE uf <> :uf ORDER BY uf"});
    query.setParam(QStringLiteral("uf"), QStringLiteral("PR"));
    query.open();
    QStringList nomes;
    for (; !query.eof(); query.next())
        nomes << query.field(QStringLiteral("nome")).asString();
    EXPECT_EQ(nomes,
              (QStringList{QStringLiteral("Mato Grosso do Sul"), QStringLiteral("São Paulo")}));

    database->host().exec(QStringLiteral(
        "INSERT INTO empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'A', '1', 'MS')"));
    database->host().exec(QStringLiteral(
        "INSERT INTO inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, data_criacao, serie, "
        "numero_inicial, numero_final) SELECT 1, 1, '2026-11-10 10:30:00', '1', 100, 105"));
    database->host().exec(
        QStringLiteral("INSERT INTO inconsistencia_contabilizacao (codigo_empresa, "
                       "data) VALUES (1, '2026-11-05')"));
    // setSql replaces the same Query's statement; the cross join of one row each yields a single
    // row.
    query.setSql({"SELECT i.data_criacao, c.data FROM inutilizacao_nfe i, "
                  "inconsistencia_contabilizacao c"});
    query.open();
    // The timestamp column reads back as QDateTime and the date column as QDate.
    EXPECT_EQ(query.field(QStringLiteral("data_criacao")).value(),
              QVariant(QDateTime(QDate(2026, 11, 10), QTime(10, 30))));
    EXPECT_EQ(query.field(QStringLiteral("data")).value(), QVariant(QDate(2026, 11, 5)));

    query.setSql({"SELECT :dia AS dia"});
    // A QDateTime parameter reads back as text in yyyy-MM-dd HH:mm:ss form.
    query.setParam(QStringLiteral("dia"), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58)));
    query.open();
    EXPECT_EQ(query.field(QStringLiteral("dia")).asString(), QStringLiteral("2026-11-30 23:59:58"));
}

TEST_P(QueryTest, ATransactionStandsWholeOnCommitAndIsUndoneWithout) {
    const auto estados = [] {
        Query query;
        query.setSql({"SELECT COUNT(*) FROM estado"});
        query.open();
        return query.field(0).asInteger();
    };
    // The first pass ends without commit, so the Transaction's destruction undoes its insert; the
    // second commits, so one row remains after both passes.
    for (const bool confirma : {false, true}) {
        platform::db::Transaction transacao(*libraryDb);
        Query insere;
        insere.setSql({"INSERT INTO estado (uf, nome) VALUES ('MS', 'Mato Grosso do Sul')"});
        insere.execSql();
        // Inside the transaction the insert is already visible to another Query.
        EXPECT_EQ(estados(), 1);
        if (confirma)
            transacao.commit();
    }
    EXPECT_EQ(estados(), 1);
}

TEST_P(QueryTest, ClosingTheDatabaseClosesItsOpenQueries) {
    Query query;
    query.setSql({"SELECT 1 AS um"});
    query.open();
    ASSERT_TRUE(query.isOpen());
    // closeDatasets closes the open queries of that database; a closed query reports eof.
    libraryDb->closeDatasets();
    EXPECT_FALSE(query.isOpen());
    EXPECT_TRUE(query.eof());
}

TEST_P(QueryTest, AnEngineErrorCarriesTheEnginesTextAndLeavesTheQueryClosed) {
    Query query;
    query.setSql({"SELECT * FROM tabela_que_nao_existe"});
    try {
        query.open();
        FAIL() << "no error";
    } catch (const platform::db::DatabaseError& error) {
        // The message carries the engine's text, which names the missing table.
        EXPECT_TRUE(error.message().contains(QStringLiteral("tabela_que_nao_existe")))
            << error.message().toStdString();
    }
    // A failed open leaves the query closed.
    EXPECT_FALSE(query.isOpen());
}

LIVROS_ON_BOTH_ENGINES(QueryTest);

TEST(SqlText, IdentifiersThatAreNotNamesAreRefused) {
    // A schema-qualified dotted name passes unchanged; each bad case below, including the empty
    // one, throws.
    EXPECT_EQ(SqlText::identifier(QStringLiteral("vorda_mat.estado")).toString(),
              QStringLiteral("vorda_mat.estado"));
    for (const char* bad : {"uf; DROP TABLE estado", "nome--", "a b", "x'", ""})
        EXPECT_THROW(SqlText::identifier(QString::fromLatin1(bad)), platform::Error) << bad;
}

TEST(SqlText, QuotedIdentifiersKeepAnyNameInsideItsQuotes) {
    // quotedIdentifier wraps the name in double quotes and doubles any quote inside, so the whole
    // text stays one name; an empty name throws.
    EXPECT_EQ(SqlText::quotedIdentifier(QStringLiteral("Descrição")).toString(),
              QStringLiteral("\"Descrição\""));
    EXPECT_EQ(SqlText::quotedIdentifier(QStringLiteral("a\"; DROP TABLE estado; --")).toString(),
              QStringLiteral("\"a\"\"; DROP TABLE estado; --\""));
    EXPECT_THROW(SqlText::quotedIdentifier(QString()), platform::Error);
}

} // namespace
