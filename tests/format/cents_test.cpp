// Amounts in exact cents summed up to the largest amount the books print and store, never past
// it nor wrapping.
#include "platform/error.h"
#include "platform/format/cents.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::format::addCents;
using platform::format::largestCents;

// Sums that land exactly on plus or minus largestCents pass. One cent beyond either end throws
// platform::Error, and so do the qint64 extremes, instead of wrapping.
TEST(Cents, SumUpToTheLargestPrintedAmountAndRefusePastIt) {
    EXPECT_EQ(addCents(largestCents - 1, 1), largestCents);
    EXPECT_EQ(addCents(-largestCents + 1, -1), -largestCents);
    EXPECT_EQ(addCents(largestCents, -largestCents), 0);
    for (const auto& [a, b] : {std::pair<qint64, qint64>{largestCents, 1},
                               {-largestCents, -1},
                               {std::numeric_limits<qint64>::max(), 1},
                               {std::numeric_limits<qint64>::min(), -1}})
        EXPECT_THROW(addCents(a, b), platform::Error) << a << " + " << b;
    // The message writes the limit and both operands with Brazilian separators, so 1 cent reads
    // 0,01. EXPECT_THROW above already fails if nothing is thrown here.
    try {
        addCents(largestCents, 1);
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.message(),
                  QStringLiteral("Uma soma do livro passa de 9.999.999.999.999,99, o maior valor "
                                 "que ele imprime e guarda: 9.999.999.999.999,99 + 0,01."));
    }
}

} // namespace
