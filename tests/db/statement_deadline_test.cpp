// Statements on a server wait for it at most LIVROS_FISCAIS_TEMPO_CONSULTA seconds.
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/statement_deadline.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::Query;

namespace {

// Sets LIVROS_FISCAIS_TEMPO_CONSULTA for its lifetime and unsets it on destruction, so one case's
// value does not reach the next case or other tests.
class TempoConsulta {
public:
    explicit TempoConsulta(const QByteArray& valor) {
        qputenv("LIVROS_FISCAIS_TEMPO_CONSULTA", valor);
    }
    ~TempoConsulta() { qunsetenv("LIVROS_FISCAIS_TEMPO_CONSULTA"); }
};

TEST(StatementDeadline, TheLimitIsAPositiveWholeNumberOfSecondsElse120) {
    // Only a whole positive number is taken; zero, negative, empty, non-numeric, fractional and
    // the oversized 99999999999 all fall back to 120.
    const struct {
        const char* valor;
        int segundos;
    } casos[] = {{"1", 1},  {"2", 2},     {"300", 300}, {"0", 120},          {"-1", 120},
                 {"", 120}, {"abc", 120}, {"2.5", 120}, {"99999999999", 120}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        const TempoConsulta limite(caso.valor);
        EXPECT_EQ(platform::db::statementTimeoutSeconds(), caso.segundos);
    }
}

// A server that answers later than the limit: the statement is cancelled there and fails
// naming the server and the wait; the connection goes on serving. One that answers within
// the limit is waited for.
TEST(StatementDeadline, AStatementPastTheLimitIsCancelledOneWithinItIsWaitedFor) {
    // Needs a PostgreSQL server, where pg_sleep stands for an answer that comes late.
    if (!support::postgresqlAvailable())
        GTEST_SKIP() << "LIVROS_TEST_PG is not set";
    support::TestHostDatabase banco(support::Engine::Postgresql,
                                    support::TestHostDatabase::Content::Schema);
    platform::db::Database database(QStringLiteral("Banco_Prazo"));
    database.attach(banco.host().hostConnection());
    const TempoConsulta limite("2");
    // Runs pg_sleep with the bound number of seconds and returns the second column, 1, once the
    // server answers.
    const auto espera = [](const char* segundos) {
        Query q(QStringLiteral("Banco_Prazo"));
        q.setSql({"SELECT pg_sleep(:segundos), 1"});
        q.setParam(QStringLiteral("segundos"), QString::fromLatin1(segundos));
        q.open();
        return q.field(1).asInteger();
    };
    // 1.5 seconds is within the 2-second limit, so the query is waited for.
    EXPECT_EQ(espera("1.5"), 1);
    QElapsedTimer relogio;
    relogio.start();
    try {
        espera("30");
        ADD_FAILURE() << "waited past the limit";
    } catch (const DatabaseError& erro) {
        EXPECT_EQ(erro.message(),
                  QStringLiteral("O servidor %1 não respondeu em 2 segundos durante uma consulta "
                                 "ao banco de dados: a consulta foi cancelada (o tempo de espera "
                                 "é LIVROS_FISCAIS_TEMPO_CONSULTA).")
                      .arg(platform::db::serverShown(database.connection())));
    }
    // Two seconds of limit plus margin: the statement was cancelled near the limit rather than
    // after the full 30 seconds.
    EXPECT_LT(relogio.elapsed(), 2000 + 2000 + 1000);
    // After the cancel, the same connection still answers.
    EXPECT_EQ(espera("0"), 1);
}

} // namespace
