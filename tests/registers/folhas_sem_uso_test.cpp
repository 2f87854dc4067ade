// The folios a book leaves unused: between its issues, and before the first folio of an issue
// that skips some, under each way of numbering books.
#include "registers/folhas_sem_uso.h"

#include <gtest/gtest.h>

namespace {

using livros::ConfiguracaoFolhas;
using livros::EmissaoLivro;
using livros::FaixaFolhas;
using livros::FolhaLivro;

std::string texto(const std::optional<FaixaFolhas>& faixa) {
    return faixa ? livros::textoFaixa(*faixa).toStdString() : std::string("nenhuma");
}

TEST(FolhasSemUso, FromWhereTheBookGoesOnToTheFolioBeforeTheFirstIssued) {
    const ConfiguracaoFolhas semLimite{0, 0};
    const ConfiguracaoFolhas livroDe500{500, 2};
    const ConfiguracaoFolhas saltaPara600{500, 600};
    const struct {
        ConfiguracaoFolhas config;
        FolhaLivro inicio, primeira;
        const char* semUso;
    } casos[] = {
        // Just below, at and past the continuation.
        {semLimite, {1, 13}, {1, 12}, "nenhuma"},
        {semLimite, {1, 13}, {1, 13}, "nenhuma"},
        {semLimite, {1, 13}, {1, 14}, "13 do livro 001"},
        {semLimite, {1, 13}, {1, 20}, "13 a 19 do livro 001"},
        // An earlier book never reaches a later one when books do not close.
        {semLimite, {1, 13}, {2, 2}, "nenhuma"},
        {saltaPara600, {1, 13}, {2, 2}, "nenhuma"},
        // A book that closes at N: the rest of it, and the next one up to there.
        {livroDe500, {3, 499}, {4, 2}, "499 a 500 do livro 003"},
        {livroDe500, {3, 499}, {4, 3}, "499 do livro 003 a 2 do livro 004"},
        {livroDe500, {3, 500}, {6, 2}, "500 do livro 003 a 500 do livro 005"},
        {livroDe500, {4, 2}, {3, 499}, "nenhuma"},
        // The folio jumps to P past N: the folios between do not exist.
        {saltaPara600, {1, 499}, {1, 600}, "499 a 500 do livro 001"},
        {saltaPara600, {1, 499}, {1, 602}, "499 a 601 do livro 001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.primeira.livro) + "/" + std::to_string(c.primeira.folha));
        EXPECT_EQ(texto(livros::folhasEntre(c.inicio, c.primeira, c.config)), c.semUso);
    }
}

EmissaoLivro emissao(double livro, double de, double ate, bool anulada = false) {
    EmissaoLivro e;
    e.folhas = FaixaFolhas{{livro, de}, {livro, ate}};
    if (anulada)
        e.anulacao = livros::AnulacaoEmissao{{}, QStringLiteral("ADMIN"), QStringLiteral("erro")};
    return e;
}

TEST(FolhasSemUso, TheLogsHolesAreTheFoliosNoIssueTookVoidAndPendingOnesHoldTheirs) {
    EmissaoLivro pendente = emissao(1, 40, 45);
    pendente.pendente = true;
    const EmissaoLivro texto; // a text file takes no folios
    const struct {
        const char* caso;
        QList<EmissaoLivro> emissoes;
        const char* semUso;
    } casos[] = {
        {"contínuas", {emissao(1, 2, 12), emissao(1, 13, 20)}, ""},
        {"em qualquer ordem",
         {emissao(1, 30, 35), emissao(1, 2, 12), emissao(1, 20, 25)},
         "as folhas 13 a 19 do livro 001, as folhas 26 a 29 do livro 001"},
        {"uma folha", {emissao(1, 2, 12), emissao(1, 14, 20)}, "a folha 13 do livro 001"},
        {"emitidas de novo", {emissao(1, 2, 20), emissao(1, 5, 8), emissao(1, 21, 22)}, ""},
        {"anulada e pendente",
         {emissao(1, 2, 12), emissao(1, 13, 20, true), pendente, texto},
         "as folhas 21 a 39 do livro 001"},
        {"antes da primeira", {emissao(1, 30, 35)}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(livros::textoFaixas(livros::folhasSemUso(c.emissoes, {0, 0})).toStdString(),
                  c.semUso);
    }
    // Across a full book (N = 500, P = 2).
    EXPECT_EQ(livros::textoFaixas(
                  livros::folhasSemUso({emissao(3, 400, 498), emissao(4, 5, 9)}, {500, 2})),
              QStringLiteral("as folhas 499 do livro 003 a 4 do livro 004"));
}

} // namespace
