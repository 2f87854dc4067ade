/*
 * Checks how FormatSettings takes its separators from a locale and how mask and date formatting
 * use them.
 */
#include "platform/format/date_format.h"
#include "platform/format/format_settings.h"
#include "platform/format/mask_format.h"

#include <gtest/gtest.h>

using namespace platform::format;

namespace {

TEST(FormatSettings, TheWorkstationsLocaleGivesTheSeparatorsAndTheCLocaleTheBrazilianOnes) {
    const struct {
        QLocale locale;
        char16_t decimal, thousand, date;
    } cases[] = {
        {QLocale::c(), u',', u'.', u'/'},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), u',', u'.', u'/'},
        {QLocale(QLocale::English, QLocale::UnitedStates), u'.', u',', u'/'},
        {QLocale(QLocale::German, QLocale::Germany), u',', u'.', u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // ofWorkstation gives the C locale the Brazilian separators instead of its own '.'
        // decimal. The other locales keep theirs, including the German '.' date separator.
        const FormatSettings settings = FormatSettings::ofWorkstation(c.locale);
        EXPECT_EQ(settings.decimalSeparator, QChar(c.decimal));
        EXPECT_EQ(settings.thousandSeparator, QChar(c.thousand));
        EXPECT_EQ(settings.dateSeparator, QChar(c.date));
    }
}

TEST(MaskFormat, PutsTheTaxNumberIntoItsMask) {
    // Digits fill the mask from the left. A short value leaves blanks, not '_', in the unfilled
    // places, and digits past the mask are appended after its end.
    const QString cnpj = QStringLiteral("99.999.999/9999-99;0;_");
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"123", "12.3  .   /    -  "},
        {"", "  .   .   /    -  "},
        {"123456780001951", "12.345.678/0001-951"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMaskText(cnpj, QString::fromUtf8(c.value)).toStdString(), c.expected)
            << c.value;
}

TEST(MaskFormat, HandlesEscapesSeparatorsAndRightToLeftMasks) {
    // '!' fills from the right, so three digits in 99/99 leave the first place blank. A backslash
    // makes the parentheses literal, and '/' in a mask prints the settings' date separator.
    EXPECT_EQ(formatMaskText(u"!99/99;0;_", u"123"), " 1/23");
    EXPECT_EQ(formatMaskText(u"\\(99\\) 9999;0;_", u"671234"), "(67) 1234");
    FormatSettings dashes;
    dashes.dateSeparator = u'-';
    EXPECT_EQ(formatMaskText(u"99/99/9999;0;_", u"30112011", dashes), "30-11-2011");
}

TEST(DateFormat, WritesTheShortDateAndTimes) {
    EXPECT_EQ(formatShortDate(QDate(2011, 11, 30)), "30/11/2011");
    EXPECT_EQ(formatShortDate(QDate(2011, 1, 5)), "05/01/2011");
    EXPECT_EQ(formatShortDate(QDate()), "");
    const QDateTime morning(QDate(2011, 1, 5), QTime(7, 8, 9));
    // 'm' after a day means month, while 'mm' after 'hh' means minutes. Quoted text is copied as
    // is, and an invalid date formats as an empty string.
    EXPECT_EQ(formatDateTime(u"d/m/yy hh:mm:ss", morning), "5/1/11 07:08:09");
    EXPECT_EQ(formatDateTime(u"yyyy'-'mm", morning), "2011-01");
}

} // namespace
