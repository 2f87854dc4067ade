/*
 * Tests InsereClausulaIn and LimpaClausulaIn against the clausula_in table on both database
 * engines, reading the rows straight back through the host connection. Each inserted value lands
 * in one of three columns (numero, data, caracter) according to its variant type. Any other type
 * raises an error and writes nothing. Clearing works per key, and each session writes only to its
 * own connection.
 */
#include "platform/db/currency.h"
#include "platform/error.h"
#include "plugin/lifecycle.h"
#include "session/clausula_in.h"
#include "support/library_fixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Dumps the table as one chave|numero|data|caracter string per row, with '-' for NULL. Rows are
// ordered by key, number and text, so comparisons do not depend on insertion order.
QStringList rows(const QSqlDatabase& connection) {
    QSqlQuery query(connection);
    query.exec(QStringLiteral("SELECT chave, numero, data, caracter FROM clausula_in "
                              "ORDER BY chave, numero, caracter"));
    QStringList result;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < 4; ++column)
            row << (query.isNull(column) ? QStringLiteral("-") : query.value(column).toString());
        result << row.join(u'|');
    }
    return result;
}

class ClausulaIn : public support::LibraryTest {};

TEST_P(ClausulaIn, EachKindOfValueGoesToItsColumnAsTheServerConvertsIt) {
    // uchar, short, int, double and Currency values all go to numero. A Currency of 125000 reads
    // back as 12.5, so one Currency unit is a ten-thousandth.
    livros::InsereClausulaIn(1, QVariant::fromValue<uchar>(0));
    livros::InsereClausulaIn(2, QVariant::fromValue<short>(5102));
    livros::InsereClausulaIn(3, 6102);
    livros::InsereClausulaIn(4, 17.5);
    livros::InsereClausulaIn(5, QVariant::fromValue(platform::db::Currency{125000}));
    // A QDate goes to data, while both QString and QByteArray go to caracter.
    livros::InsereClausulaIn(6, QDate(2026, 11, 15));
    livros::InsereClausulaIn(7, QStringLiteral("São Paulo"));
    livros::InsereClausulaIn(8, QByteArray("MS"));
    QStringList written = rows(database->host().connection());
    // The engines print numbers and dates their own way; compare their values.
    for (QString& row : written)
        row.replace(QStringLiteral(".0|"), QStringLiteral("|"))
            .replace(QStringLiteral("12.5000|"), QStringLiteral("12.5|"))
            .replace(QStringLiteral("T00:00:00.000"), QString())
            .replace(QStringLiteral(" 00:00:00"), QString());
    EXPECT_EQ(written,
              (QStringList{QStringLiteral("1|0|-|-"), QStringLiteral("2|5102|-|-"),
                           QStringLiteral("3|6102|-|-"), QStringLiteral("4|17.5|-|-"),
                           QStringLiteral("5|12.5|-|-"), QStringLiteral("6|-|2026-11-15|-"),
                           QStringLiteral("7|-|-|São Paulo"), QStringLiteral("8|-|-|MS")}));
}

// Inserts the same day three ways: as a plain date, at midnight and at 14:05. Only the first two
// compare equal to the plain date in the data column, so the count is 2.
TEST_P(ClausulaIn, ADateTimeAtMidnightMatchesThePlainDateAsADateDoes) {
    livros::InsereClausulaIn(6, QDate(2026, 11, 15));
    livros::InsereClausulaIn(6, QDateTime(QDate(2026, 11, 15), QTime(0, 0)));
    livros::InsereClausulaIn(6, QDateTime(QDate(2026, 11, 15), QTime(14, 5)));
    QSqlQuery query(database->host().connection());
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT COUNT(*) FROM clausula_in WHERE chave = 6 AND data = '2026-11-15'")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 2);
}

TEST_P(ClausulaIn, OtherKindsAreRefusedAndWriteNothing) {
    // Null, bool, qint64, signed char, ushort, unsigned int and string-list variants are each
    // refused with the same message. Any type that is accepted is reported by its type name.
    for (const QVariant& valor :
         {QVariant(), QVariant(true), QVariant::fromValue<qint64>(5102),
          QVariant::fromValue<signed char>(1), QVariant::fromValue<ushort>(1), QVariant(5102u),
          QVariant(QStringList{QStringLiteral("5102")})}) {
        try {
            livros::InsereClausulaIn(1, valor);
            ADD_FAILURE() << "accepted " << valor.typeName();
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // The table is still empty after every refusal, so the type is checked before anything is
    // written.
    EXPECT_TRUE(rows(database->host().connection()).isEmpty());
}

TEST_P(ClausulaIn, ClearingAKeyLeavesTheOtherKeys) {
    livros::InsereClausulaIn(1, 5102);
    livros::InsereClausulaIn(9, 3);
    // LimpaClausulaIn(1) removes only key 1's row, and key 9's row stays.
    livros::LimpaClausulaIn(1);
    EXPECT_EQ(rows(database->host().connection()), QStringList{QStringLiteral("9|3|-|-")});
}

TEST_P(ClausulaIn, TwoSessionsFillingTheirListsAtOnceEachSeeOnlyTheirOwnRows) {
    // A second session with a connection of its own, opened for the same user and company as the
    // host.
    auto other = database->openAnotherSession(QStringLiteral("other"));
    other->openSession(QStringLiteral("ADMIN"), 1);
    livros::InsereClausulaIn(1, 5102);
    // The library now binds to the second session, while the first stays open with its rows.
    other->writeSessionRows(defaultRows());
    // dbSync with the other session's handle rebinds the library, so the next insert goes to the
    // second connection, while the first keeps its earlier row.
    livros::dbSync(other->handle());
    livros::InsereClausulaIn(1, 6102);
    EXPECT_EQ(rows(database->host().connection()), QStringList{QStringLiteral("1|5102|-|-")});
    EXPECT_EQ(rows(other->connection()), QStringList{QStringLiteral("1|6102|-|-")});
    // Binds the library back to the host session before the test ends.
    livros::dbSync(database->host().handle());
}

LIVROS_ON_BOTH_ENGINES(ClausulaIn);

} // namespace
