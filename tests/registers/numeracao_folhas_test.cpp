#include "registers/numeracao_folhas.h"

#include <gtest/gtest.h>

using livros::ConfiguracaoFolhas;
using livros::NumeracaoFolhas;

namespace {

struct CasoFolhas {
    const char* nome;
    double livro;
    double folha;
    ConfiguracaoFolhas config;
    // Book and folio of pages 1, 2, ...
    std::vector<std::pair<double, double>> paginas;
};

class Folhas : public ::testing::TestWithParam<CasoFolhas> {};

TEST_P(Folhas, NumberPagesFromTheTypedBookAndFolio) {
    const CasoFolhas& caso = GetParam();
    NumeracaoFolhas folhas(caso.livro, caso.folha);
    // Twice: every production starts again from the typed book and folio.
    for (int producao = 0; producao < 2; ++producao) {
        folhas.inicia(caso.config);
        for (size_t i = 0; i < caso.paginas.size(); ++i) {
            const livros::FolhaLivro f = folhas.pagina(int(i) + 1);
            EXPECT_EQ(f.livro, caso.paginas[i].first) << "page " << i + 1;
            EXPECT_EQ(f.folha, caso.paginas[i].second) << "page " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Folhas,
    ::testing::Values(
        CasoFolhas{"FullBookStartsNextBookAtFolio2",
                   3,
                   498,
                   {500, 2},
                   {{3, 498}, {3, 499}, {3, 500}, {4, 2}, {4, 3}}},
        CasoFolhas{"FullBookAgainAfterAWholeBook", 1, 499, {500, 2}, {{1, 499}, {1, 500}, {2, 2}}},
        CasoFolhas{"JumpToPAboveTwoKeepsTheBook",
                   1,
                   498,
                   {500, 600},
                   {{1, 498}, {1, 499}, {1, 500}, {1, 600}, {1, 601}}},
        CasoFolhas{"NoLimitRunsOn", 7, 2, {0, 2}, {{7, 2}, {7, 3}, {7, 4}}},
        CasoFolhas{"PBelowTwoRunsOn", 1, 499, {500, 1}, {{1, 499}, {1, 500}, {1, 501}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Folhas, BookAndFolioNumbersHaveThreeDigitsAndThousandSeparators) {
    EXPECT_EQ(livros::formataNumeroLivro(1), "001");
    EXPECT_EQ(livros::formataNumeroLivro(498), "498");
    EXPECT_EQ(livros::formataNumeroLivro(1234), "1.234");
}

TEST(Folhas, SinglePageTakesTheTypedFolio) {
    NumeracaoFolhas folhas(1234, 501);
    folhas.inicia({500, 2});
    const livros::FolhaLivro f = folhas.paginaUnica();
    EXPECT_EQ(f.livro, 1235);
    EXPECT_EQ(f.folha, 2);
}

} // namespace
