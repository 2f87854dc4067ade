// Sums of cents stop with an error past the largest amount the books print and store, never
// wrap nor reach the page.
#include "platform/error.h"
#include "platform/options/amount.h"
#include "registers/apuracao_valores.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using livros::Centavos;
using livros::somaCentavos;

TEST(SomaCentavos, SumsUpToTheLargestPrintedAmountAndRefusesPastIt) {
    constexpr Centavos maior = platform::options::largestAmount;
    EXPECT_EQ(somaCentavos(maior - 1, 1), maior);
    EXPECT_EQ(somaCentavos(-maior + 1, -1), -maior);
    EXPECT_EQ(somaCentavos(maior, -maior), 0);
    for (const auto& [a, b] : {std::pair<Centavos, Centavos>{maior, 1},
                               {-maior, -1},
                               {std::numeric_limits<Centavos>::max(), 1},
                               {std::numeric_limits<Centavos>::min(), -1}})
        EXPECT_THROW(somaCentavos(a, b), platform::Error) << a << " + " << b;

    livros::LinhaCfop linha;
    linha.imposto = maior;
    livros::LinhaCfop outra;
    outra.imposto = 1;
    EXPECT_THROW(linha += outra, platform::Error);
}

// An assessment whose balance carried and credits pass the largest amount stops before any
// page: item 010 would not print.
TEST(SomaCentavos, AnAssessmentPastTheLargestAmountIsRefused) {
    constexpr Centavos maior = platform::options::largestAmount;
    EXPECT_EQ(livros::apura(0, 1, maior - 1)[10], maior);
    EXPECT_THROW(livros::apura(0, 2, maior - 1), platform::Error);
}

} // namespace
