/*
 * Checks how livros::fatiasPeriodo splits November 2026 into consecutive date ranges by row
 * counts. Each case gives the rows per day and a limit, and the test reads the day of each
 * returned map's DATA_INICIAL and DATA_FINAL to compare with the expected pairs.
 */
#include "registers/fatias_periodo.h"

#include <gtest/gtest.h>

using livros::LinhasDia;

namespace {

// Every case is in November 2026, so the expected ranges can be written as plain day numbers.
QDate novembro(int dia) {
    return QDate(2026, 11, dia);
}

struct CasoFatias {
    const char* nome;
    std::vector<LinhasDia> linhasPorDia;
    qint64 limite;
    // First and last day of each range.
    std::vector<std::pair<int, int>> fatias;
};

class Fatias : public ::testing::TestWithParam<CasoFatias> {};

TEST_P(Fatias, CoverThePeriodInRangesOfAboutTheLimit) {
    const CasoFatias& caso = GetParam();
    const std::vector<QVariantMap> fatias =
        livros::fatiasPeriodo(novembro(1), novembro(30), caso.linhasPorDia, caso.limite);
    std::vector<std::pair<int, int>> dias;
    for (const QVariantMap& fatia : fatias)
        dias.emplace_back(fatia.value(QStringLiteral("DATA_INICIAL")).toDate().day(),
                          fatia.value(QStringLiteral("DATA_FINAL")).toDate().day());
    EXPECT_EQ(dias, caso.fatias);
}

// Worked through the third case with limit 6: days 3 and 4 bring 3 + 3 = 6 rows, and day 9 would
// make 9. So the first range ends on day 8, and the next holds days 9 to 30 with 3 + 1 = 4 rows.
// In the last case, day 7 is listed twice, counts 4 in all and passes the limit of 3 on its own,
// so it starts a range.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fatias,
    ::testing::Values(
        CasoFatias{"NoRowsIsOneRange", {}, 10, {{1, 30}}},
        CasoFatias{"UnderTheLimitIsOneRange", {{novembro(3), 4}, {novembro(20), 6}}, 10, {{1, 30}}},
        CasoFatias{"RangeClosesBeforeTheDayThatPassesTheLimit",
                   {{novembro(3), 3}, {novembro(4), 3}, {novembro(9), 3}, {novembro(12), 1}},
                   6,
                   {{1, 8}, {9, 30}}},
        CasoFatias{"DayOverTheLimitIsARangeOfItsOwn",
                   {{novembro(2), 2}, {novembro(5), 10}, {novembro(6), 1}},
                   5,
                   {{1, 4}, {5, 5}, {6, 30}}},
        CasoFatias{"CompaniesOfOneDayAddUpInAnyOrder",
                   {{novembro(7), 2}, {novembro(2), 2}, {novembro(7), 2}},
                   3,
                   {{1, 6}, {7, 30}}}),
    [](const ::testing::TestParamInfo<CasoFatias>& info) { return info.param.nome; });

} // namespace
