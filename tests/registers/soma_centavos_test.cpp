// The assessment's sums stop past the largest amount the books print and store: a CFOP line or
// an item that would not print is refused before any page.
#include "platform/error.h"
#include "platform/format/cents.h"
#include "registers/apuracao_valores.h"

#include <gtest/gtest.h>

namespace {

constexpr livros::Centavos maior = platform::format::largestCents;

TEST(SomaCentavos, ACfopSumPastTheLargestAmountIsRefused) {
    livros::LinhaCfop linha;
    linha.imposto = maior - 1;
    livros::LinhaCfop outra;
    outra.imposto = 1;
    linha += outra;
    EXPECT_EQ(linha.imposto, maior);
    EXPECT_THROW(linha += outra, platform::Error);
}

TEST(SomaCentavos, AnAssessmentPastTheLargestAmountIsRefused) {
    EXPECT_EQ(livros::apura(0, 1, maior - 1)[10], maior);
    EXPECT_THROW(livros::apura(0, 2, maior - 1), platform::Error);
}

} // namespace
