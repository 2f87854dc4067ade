// Sums of cents stop with an error where 64 bits no longer hold them, never wrap.
#include "platform/error.h"
#include "registers/apuracao_valores.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using livros::Centavos;

TEST(SomaCentavos, SumsUpToTheLimitAndRefusesPastIt) {
    constexpr Centavos maior = std::numeric_limits<Centavos>::max();
    constexpr Centavos menor = std::numeric_limits<Centavos>::min();
    EXPECT_EQ(livros::somaCentavos(maior - 1, 1), maior);
    EXPECT_EQ(livros::somaCentavos(menor + 1, -1), menor);
    EXPECT_THROW(livros::somaCentavos(maior, 1), platform::Error);
    EXPECT_THROW(livros::somaCentavos(menor, -1), platform::Error);

    livros::LinhaCfop linha;
    linha.imposto = maior;
    livros::LinhaCfop outra;
    outra.imposto = 1;
    EXPECT_THROW(linha += outra, platform::Error);
}

} // namespace
