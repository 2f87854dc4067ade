// Amounts, days and months as options take them: exact cents up to the largest amount the books
// print, and real dates only.
#include "platform/options/amount.h"
#include "platform/options/arguments.h"
#include "platform/options/dates.h"

#include <gtest/gtest.h>

namespace {

using platform::options::amountInCents;

// Each pair is the typed text and the cents it must give. Dots group thousands and a comma sets
// off at most two decimals, so "1,5" becomes 150 and a whole "150" becomes 15000. The first two
// rows are the ceiling with and without grouping, and leading zeros do not count toward it.
TEST(AmountOption, ReadsExactCentsUpToTheLargestPrintedAmount) {
    const std::pair<const char*, qint64> lidos[] = {
        {"9.999.999.999.999,99", 999'999'999'999'999},
        {"9999999999999,99", 999'999'999'999'999},
        {"9.999.999.999.999,98", 999'999'999'999'998},
        {"0,01", 1},
        {"1,5", 150},
        {"150", 15000},
        {"1.234,56", 123456},
        {"0000000000000000000001,00", 100},
    };
    // The text is streamed after a failure so the row that broke is named.
    for (const auto& [texto, centavos] : lidos)
        EXPECT_EQ(amountInCents(QStringLiteral("--valor"), QString::fromUtf8(texto)), centavos)
            << texto;
}

// Anything above the ceiling, grouped or not, is refused with the same message naming the option,
// the text and the ceiling. This holds even for digit runs far longer than a 64-bit integer holds.
TEST(AmountOption, RefusesPastTheLimitAndAnyOtherForm) {
    for (const char* alem : {"10.000.000.000.000,00", "10000000000000", "99999999999999999999,00",
                             "99999999999999999999999999999"}) {
        SCOPED_TRACE(alem);
        try {
            amountInCents(QStringLiteral("--valor"), QString::fromUtf8(alem));
            ADD_FAILURE() << "accepted";
        } catch (const platform::options::InputRefused& recusa) {
            EXPECT_EQ(recusa.message(),
                      QStringLiteral("valor grande demais para --valor: \"%1\" (até "
                                     "9.999.999.999.999,99)")
                          .arg(QString::fromUtf8(alem)));
        }
    }
    // A minus sign gets its own message rather than the one for the ceiling.
    try {
        amountInCents(QStringLiteral("--valor"), QStringLiteral("-1,00"));
        ADD_FAILURE() << "accepted";
    } catch (const platform::options::InputRefused& recusa) {
        EXPECT_EQ(
            recusa.message(),
            QStringLiteral("valor negativo para --valor: \"-1,00\" (os valores não levam sinal)"));
    }
    // Malformed texts only need to throw UsageError: empty, doubled or plus signs, wrong grouping,
    // three decimals, an exponent, surrounding whitespace, digits of another script, words and a
    // trailing comma.
    for (const char* forma : {"", "--1,00", "+1", "1.23,00", "1,234", "1e3", "9999999999999,991",
                              "150\n", " 150", "1.234.56", "١٢", "nan", "12,"})
        EXPECT_THROW(amountInCents(QStringLiteral("--valor"), QString::fromUtf8(forma)),
                     platform::options::UsageError)
            << forma;
}

// readDay wants a two-digit day, a two-digit month and a four-digit year between slashes, and the
// day must exist in that month. Anything else gives an invalid QDate rather than an exception.
// readMonth reads two-digit month and four-digit year and returns the first day of that month.
TEST(DateOption, TakesRealDaysAndMonthsOnly) {
    using platform::options::readDay;
    using platform::options::readMonth;
    EXPECT_EQ(readDay(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_EQ(readDay(QStringLiteral("31/12/2026")), QDate(2026, 12, 31));
    for (const char* dia : {"31/02/2026", "29/02/2025", "1/1/2026", "01/01/0000", "00/01/2026",
                            "01/13/2026", "2026-01-01", "01/01/2026\n", "", "01/01/20261"})
        EXPECT_FALSE(readDay(QString::fromUtf8(dia)).isValid()) << dia;
    EXPECT_EQ(readMonth(QStringLiteral("12/2026")), QDate(2026, 12, 1));
    EXPECT_EQ(readMonth(QStringLiteral("01/2000")), QDate(2000, 1, 1));
    for (const char* mes : {"13/2026", "00/2026", "1/2026", "12/26", "01/01/2026", ""})
        EXPECT_FALSE(readMonth(QString::fromUtf8(mes)).isValid()) << mes;
}

} // namespace
