/*
 * Runs formatFloat over a table of the printouts' format strings with the default settings, whose
 * separators are Brazilian, then again with settings built from a locale.
 */
#include "platform/format/float_format.h"

#include <gtest/gtest.h>

using platform::format::formatFloat;
using platform::format::FormatSettings;

namespace {

struct Case {
    const char* format;
    double value;
    const char* expected;
};

// The printouts' formats, with the Brazilian separators.
const Case cases[] = {
    // amounts
    {",0.00;-,0.00", 0.0, "0,00"},
    {",0.00;-,0.00", 1234.5, "1.234,50"},
    {",0.00;-,0.00", -1234.5, "-1.234,50"},
    {",0.00;-,0.00", 0.005, "0,01"},
    {",0.00;-,0.00", -0.005, "-0,01"},
    {",0.00;-,0.00", 0.004, "0,00"},
    {",0.00;-,0.00", -0.004, "0,00"},
    {",0.00;-,0.00", 1.005, "1,01"},
    {",0.00;-,0.00", 2.675, "2,68"},
    {",0.00;-,0.00", 999.995, "1.000,00"},
    {",0.00;-,0.00", 1234567890.125, "1.234.567.890,13"},
    {",0.00;-,0.00", -9876543210.5, "-9.876.543.210,50"},
    {"#,0.00;(#,0.00)", 5.0, "5,00"},
    {"#,0.00;(#,0.00)", -5.0, "(5,00)"},
    {"#,0.00;(#,0.00)", 0.0, "0,00"},
    {"#,0.00;(#,0.00)", 17.5, "17,50"},
    {"#,0.00;(#,0.00)", -1234567.891, "(1.234.567,89)"},
    {"#,0.00;-#,0.00", -0.015, "-0,02"},
    {"#,0.00;-#,0.00", 1e9, "1.000.000.000,00"},
    {"###,###,##0.00", 0.0, "0,00"},
    {"###,###,##0.00", 12.3, "12,30"},
    {"###,###,##0.00", -12.3, "-12,30"},
    {"###,###,##0.00", 0.125, "0,13"},
    {"###,###,##0.00", 1234567890123.45, "1.234.567.890.123,45"},
    // book and folio numbers
    {"###,000", 0.0, "000"},
    {"###,000", 1.0, "001"},
    {"###,000", 42.0, "042"},
    {"###,000", 2.5, "003"},
    {"###,000", 1234.0, "1.234"},
    {"###,000", 1234567.0, "1.234.567"},
    {"###,000", -1.0, "-001"},
    {"###000", 7.0, "007"},
    {"###000", 1234.0, "1234"},
    {"###000", 0.0, "000"},
    {"000", 7.0, "007"},
    // grid footer count
    {"Total:,0", 0.0, "Total:0"},
    {"Total:,0", 1234.0, "Total:1.234"},
    {"Total:,0", 1234567.0, "Total:1.234.567"},
    // sections and literals
    {"0.00;-0.00;zero", 0.0, "zero"},
    {"0.00;-0.00;zero", 0.001, "zero"},
    {"0.00;;zero", -2.0, "-2,00"},
    {"'R$ '#,0.00", 1234.5, "R$ 1.234,50"},
    {"#.##", 1.0, "1"},
    {"#.##", 1.5, "1,5"},
    {"#", 0.0, ""},
};

// Halves round away from zero, and 1.005 and 2.675 round up even though their doubles lie just
// below the half. -0.004 rounds to zero and prints without a sign. A third section is used for
// values that round to zero, an empty negative section falls back to the positive one with a
// minus, and '#' alone prints nothing for zero.
TEST(FloatFormat, WritesEveryCaseOfThePrintoutFormats) {
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected)
            << c.format << " with " << c.value;
}

TEST(FloatFormat, FollowsTheLocaleSeparators) {
    // The third argument replaces the default separators. The English locale swaps them, giving
    // '.' for decimals and ',' for thousands.
    const FormatSettings english = FormatSettings::fromLocale(QLocale(QLocale::English));
    EXPECT_EQ(formatFloat(u",0.00;-,0.00", -1234567.5, english), "-1,234,567.50");
    EXPECT_EQ(formatFloat(u"###,000", 1234, english), "1,234");
    const FormatSettings brazil =
        FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(formatFloat(u",0.00;-,0.00", 1234.5, brazil), "1.234,50");
}

} // namespace
