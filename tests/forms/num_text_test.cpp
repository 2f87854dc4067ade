/*
 * Checks the two conversions between numbers and text. valorDoTexto reads the digits, a leading
 * minus and the first given separator, and it skips everything else. textoDoValor writes a fixed
 * number of decimals, with the grouping and decimal marks of the settings it is passed.
 */
#include "forms/num_text.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace livros;

TEST(NumText, ReadsDigitsAndTheFirstSeparatorOnly) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56},
        {"-1.234,56", -1234.56},
        {"1,2,3", 1.23},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"R$ 12,5", 12.5},
        {",5", 0.5},
        {"5-", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(valorDoTexto(QString::fromUtf8(c.text), u','), c.value);
    }
    // A text of minus zero reads as positive zero, not as -0.
    EXPECT_FALSE(std::signbit(valorDoTexto(QStringLiteral("-0,00"), u',')));
}

TEST(NumText, WritesFixedNotationWithTheLibrarySeparators) {
    const platform::format::FormatSettings brasil;
    EXPECT_EQ(textoDoValor(1234567.891, 2, true, brasil), "1.234.567,89");
    EXPECT_EQ(textoDoValor(1234567.891, 2, false, brasil), "1234567,89");
    EXPECT_EQ(textoDoValor(-1234.5, 3, true, brasil), "-1.234,500");
    // Negative zero is written without a sign.
    EXPECT_EQ(textoDoValor(-0.0, 2, true, brasil), "0,00");
    const auto ingles = platform::format::FormatSettings::fromLocale(
        QLocale(QLocale::English, QLocale::UnitedStates));
    // With no decimals, 1234.5 rounds up to 1235, grouped with the English comma.
    EXPECT_EQ(textoDoValor(1234.5, 0, true, ingles), "1,235");
}
