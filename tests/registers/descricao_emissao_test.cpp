// An issue as messages name it: its folios, within one book or across two, and its book and
// period.
#include "registers/emissoes_livro.h"

#include <gtest/gtest.h>

namespace {

// Each case is built on the same November 2026 issue, so only the folio text changes: a range of
// several folios in one book takes "das folhas", a single folio takes "da folha", and a range
// whose start and end books differ names both books. In the third case that reads folio 263 of
// book 002 to folio 55 of book 003.
TEST(DescricaoEmissao, NamesBothBooksOfARangeThatCrossesABook) {
    const struct {
        livros::FaixaFolhas folhas;
        const char* descricao;
    } casos[] = {
        {{{2, 263}, {2, 300}}, "das folhas 263 a 300 do livro 002 do Registro de Entradas"},
        {{{2, 263}, {2, 263}}, "da folha 263 do livro 002 do Registro de Entradas"},
        {{{2, 263}, {3, 55}},
         "da folha 263 do livro 002 à folha 55 do livro 003 do Registro de Entradas"},
    };
    for (const auto& caso : casos) {
        // The period, issue time and user set below add the same suffix to every expected message,
        // after the folio and register text.
        livros::EmissaoLivro e;
        e.folhas = caso.folhas;
        e.inicial = QDate(2026, 11, 1);
        e.final = QDate(2026, 11, 30);
        e.emitidoEm = QDateTime(QDate(2026, 12, 1), QTime(10, 5));
        e.usuario = QStringLiteral("ana");
        EXPECT_EQ(livros::descricaoEmissao(e),
                  QString::fromUtf8(caso.descricao) +
                      QStringLiteral(" de 01/11/2026 a 30/11/2026, em 01/12/2026 10:05 por ana"));
    }
}

} // namespace
