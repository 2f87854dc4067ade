/*
 * Tests ParametrosSessaoBDE. It turns vorda_session rows whose names carry the exact prefix into
 * CRLF-terminated NAME=value lines and deletes those rows, leaving every other row in place.
 */
#include "session/parametros_sessao.h"
#include "support/library_fixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class ParametrosSessao : public support::LibraryTest {
protected:
    // Counts the vorda_session rows through the host connection, to see which rows were consumed.
    int sessionRows() {
        QSqlQuery query(database->host().connection());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM vorda_session"));
        query.next();
        return query.value(0).toInt();
    }
};

// The lines follow n_value (1, 2, 3), not insertion order. Every occurrence of the prefix is
// removed, so '*BDE*X*BDE*Y' becomes XY, and its empty c_value gives 'XY='.
TEST_P(ParametrosSessao, LinesComeInTheirOrderWithEveryPrefixRemovedAndTheRowsAreConsumed) {
    database->host().exec(QStringLiteral("INSERT INTO vorda_session (name, c_value, n_value) "
                                         "VALUES ('*BDE*LANGUAGE', '2', 2), "
                                         "('*BDE*SERVER NAME', 'srv', 1), "
                                         "('*BDE*X*BDE*Y', '', 3), "
                                         "('*bde*OUTRO', 'fica', 4), "
                                         "('USUARIO', 'fica', 5)"));
    EXPECT_EQ(livros::ParametrosSessaoBDE(),
              QStringLiteral("SERVER NAME=srv\r\nLANGUAGE=2\r\nXY=\r\n"));
    // Only the library's rows go: the prefix is matched exactly, in its letter case.
    EXPECT_EQ(sessionRows(), 2);
}

TEST_P(ParametrosSessao, WithoutRowsTheTextIsEmpty) {
    EXPECT_EQ(livros::ParametrosSessaoBDE(), QString());
}

LIVROS_ON_BOTH_ENGINES(ParametrosSessao);

} // namespace
