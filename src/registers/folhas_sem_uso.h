#pragma once

#include "registers/emissoes_livro.h"

namespace livros {

// "as folhas 13 a 19 do livro 001" or "a folha 13 do livro 001", for each range, joined.
QString textoFaixas(const QList<FaixaFolhas>& faixas);

// The folios from `inicio` up to the one before `primeira`, as the book's numbering runs them:
// what an issue starting at `primeira` leaves unused when the book goes on at `inicio`. None
// when `primeira` is not after `inicio`, or lies in a later book that the numbering never
// reaches (N = 0 or P other than 2: the earlier book ends where it stopped).
std::optional<FaixaFolhas> folhasEntre(const FolhaLivro& inicio, const FolhaLivro& primeira,
                                       const ConfiguracaoFolhas& config);

// The folios that lie between issues of one book and that no issue took (pending and void
// issues hold theirs), in the book's order; the issues may come in any order. Folios before the
// first issue are not the log's to know.
QList<FaixaFolhas> folhasSemUso(const QList<EmissaoLivro>& emissoes,
                                const ConfiguracaoFolhas& config);
QList<FaixaFolhas> folhasSemUso(Livro livro, const GrupoEmpresa& grupo);

// The folios an issue whose first page is `primeiraProduzida` and whose first issued page is
// `primeiraEmitida` would leave unused: from where the group's book goes on after its last
// issue (the first page produced, for a book without issues) to the folio before the first
// issued.
std::optional<FaixaFolhas> folhasPuladas(Livro livro, const GrupoEmpresa& grupo,
                                         const FolhaLivro& primeiraProduzida,
                                         const FolhaLivro& primeiraEmitida);

} // namespace livros
