/*
 * Checks the check-digit functions for the two tax numbers against known values. It also checks
 * the layout of a 44-digit access key and recomputes the key's last digit independently of the
 * function that makes it.
 */
#include "fiscal_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(FiscalNumbers, CheckDigitsOfKnownTaxNumbers) {
    EXPECT_EQ(host::cnpjWithCheckDigits(QStringLiteral("112223330001")),
              QStringLiteral("11222333000181"));
    EXPECT_EQ(host::cnpjWithCheckDigits(QStringLiteral("000000000001")),
              QStringLiteral("00000000000191"));
    EXPECT_EQ(host::cpfWithCheckDigits(QStringLiteral("111444777")), QStringLiteral("11144477735"));
    EXPECT_EQ(host::cpfWithCheckDigits(QStringLiteral("529982247")), QStringLiteral("52998224725"));
}

TEST(FiscalNumbers, AccessKeysHaveTheirPartsAndAValidCheckDigit) {
    // Parts by position: 2 digits for the state, then 4 for the last two digits of the year and
    // the month. Then come 14 for the tax number, 2 for the model, and 3 and 9 for the zero-padded
    // series and number. The check digit is last, and the digits from 34 to 42 are not checked
    // here.
    const QString key = host::accessKey(QStringLiteral("MS"), QDate(2026, 11, 5),
                                        QStringLiteral("11222333000181"), 55, 1, 4512, 1234);
    ASSERT_EQ(key.size(), 44);
    EXPECT_EQ(key.left(2), QStringLiteral("50"));
    EXPECT_EQ(key.mid(2, 4), QStringLiteral("2611"));
    EXPECT_EQ(key.mid(6, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(key.mid(20, 2), QStringLiteral("55"));
    EXPECT_EQ(key.mid(22, 3), QStringLiteral("001"));
    EXPECT_EQ(key.mid(25, 9), QStringLiteral("000004512"));
    // Weights 2 to 9 from the right, repeated; the digit makes the weighted sum a multiple of 11
    // (or is 0 when the remainder is 0 or 1).
    int sum = 0;
    // i walks from the 43rd character back to the first while the weight cycles 2, 3, ..., 9 and
    // then 2 again.
    for (int i = 42, weight = 2; i >= 0; --i, weight = weight == 9 ? 2 : weight + 1)
        sum += key.at(i).digitValue() * weight;
    // For example, a sum that leaves a remainder of 7 gives 11 - 7 = 4, and remainders of 0 and 1
    // both give 0.
    const int expected = sum % 11 < 2 ? 0 : 11 - sum % 11;
    EXPECT_EQ(key.at(43).digitValue(), expected);
}

} // namespace
