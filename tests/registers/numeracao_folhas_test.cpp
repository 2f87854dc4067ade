/*
 * Checks how NumeracaoFolhas turns a typed book and folio into the book and folio of each printed
 * page. Each test builds it from the book and folio, calls inicia with a ConfiguracaoFolhas, then
 * asks pagina for 1-based page numbers or paginaUnica for a single page. The tests cover books
 * rolling over, folios jumping, runs with no limit, numbers too large for the heading, and the
 * text form of book numbers.
 */
#include "registers/numeracao_folhas.h"
#include "registers/validacao_registro.h"

#include <gtest/gtest.h>

using livros::ConfiguracaoFolhas;
using livros::NumeracaoFolhas;

namespace {

struct CasoFolhas {
    const char* nome;
    double livro;
    double folha;
    // Judged by the cases, {500, 2} moves from folio 500 to folio 2 of the next book. {500, 600}
    // keeps the book and goes on at folio 600. A limit of 0, or a second value below 2, lets the
    // folios run on.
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
        // inicia comes before pagina. The second pass checks that calling inicia again restarts
        // from the typed book and folio, not from the last page given.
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

// The heading prints up to book 9.999 and folio 99.999: the last page that fits is numbered,
// the next one refused with the folios it would need.
TEST(Folhas, ThePageAfterTheLastPrintableBookOrFolioIsRefused) {
    const struct {
        double livro;
        double folha;
        ConfiguracaoFolhas config;
        const char* recusa;
    } casos[] = {
        {9999,
         499,
         {500, 2},
         "O cabeçalho imprime até o livro 9.999 e a folha 99.999: a emissão que começa na folha "
         "499 do livro 9.999 precisaria da folha 2 do livro 10.000 em diante."},
        {7,
         99998,
         {0, 2},
         "O cabeçalho imprime até o livro 9.999 e a folha 99.999: a emissão que começa na folha "
         "99998 do livro 007 precisaria da folha 100000 do livro 007 em diante."},
    };
    // In the first case, pages 1 and 2 are folios 499 and 500 of book 9999, so page 3 would need
    // book 10000. In the second, with no limit, page 3 would need folio 100000.
    for (const auto& caso : casos) {
        NumeracaoFolhas folhas(caso.livro, caso.folha);
        folhas.inicia(caso.config);
        EXPECT_NO_THROW(folhas.pagina(1));
        EXPECT_NO_THROW(folhas.pagina(2));
        try {
            folhas.pagina(3);
            ADD_FAILURE() << "numbered past the last book or folio";
        } catch (const livros::ParametrosRecusados& recusa) {
            EXPECT_EQ(recusa.message(), QString::fromUtf8(caso.recusa));
        }
    }
}

TEST(Folhas, BookAndFolioNumbersHaveThreeDigitsAndThousandSeparators) {
    // Book numbers are zero-padded to three digits and grouped by dots.
    EXPECT_EQ(livros::formataNumeroLivro(1), "001");
    EXPECT_EQ(livros::formataNumeroLivro(498), "498");
    EXPECT_EQ(livros::formataNumeroLivro(1234), "1.234");
}

TEST(Folhas, SinglePageTakesTheTypedFolio) {
    // The typed folio 501 is already past the limit of 500, so the single page moves to book 1235,
    // folio 2.
    NumeracaoFolhas folhas(1234, 501);
    folhas.inicia({500, 2});
    const livros::FolhaLivro f = folhas.paginaUnica();
    EXPECT_EQ(f.livro, 1235);
    EXPECT_EQ(f.folha, 2);
}

} // namespace
