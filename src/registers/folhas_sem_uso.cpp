/*
 * Finds the folios left unused between a book's issues, using folhaAntes to compare folios and
 * NumeracaoFolhas to replay the configured numbering. folhasEntre measures the gap from where the
 * book goes on to the first folio of the next issue. folhasSemUso applies it between issues sorted
 * by first folio, folhasPuladas applies it to a new issue after the group's last one, and
 * textoFaixas words the resulting ranges.
 */
#include "registers/folhas_sem_uso.h"

#include <algorithm>

namespace livros {

QString textoFaixas(const QList<FaixaFolhas>& faixas) {
    QStringList textos;
    for (const FaixaFolhas& faixa : faixas) {
        // A range is worded in the singular only when its first and last folios have the same book
        // and folio.
        const bool uma = faixa.primeira.livro == faixa.ultima.livro &&
                         faixa.primeira.folha == faixa.ultima.folha;
        textos << (uma ? QStringLiteral("a folha ") : QStringLiteral("as folhas ")) +
                      textoFaixa(faixa);
    }
    return textos.join(QStringLiteral(", "));
}

std::optional<FaixaFolhas> folhasEntre(const FolhaLivro& inicio, const FolhaLivro& primeira,
                                       const ConfiguracaoFolhas& config) {
    if (!folhaAntes(inicio, primeira))
        return std::nullopt;
    const double N = config.numero_pagina_livro_entrada;
    const double P = config.pagina_inicial_livro_entrada;
    // Across books, with N 300 and P 2: a first folio of book 5 folio 2 ends the gap at book 4
    // folio 300, while book 5 folio 10 ends it at book 5 folio 9.
    if (primeira.livro != inicio.livro) {
        if (N == 0 || P != 2)
            return std::nullopt;
        // The rest of the earlier book, the books between, and the later book up to there.
        const FolhaLivro anterior = primeira.folha > P
                                        ? FolhaLivro{primeira.livro, primeira.folha - 1}
                                        : FolhaLivro{primeira.livro - 1, N};
        return FaixaFolhas{inicio, anterior};
    }
    // Within one book the numbering may jump (to P once past N): the last folio it gives
    // before `primeira`.
    NumeracaoFolhas folhas(inicio.livro, inicio.folha);
    folhas.inicia(config);
    folhas.pagina(1);
    FolhaLivro ultima = inicio;
    for (int pagina = 2;; ++pagina) {
        const FolhaLivro seguinte = folhas.pagina(pagina);
        if (seguinte.livro != inicio.livro || !folhaAntes(seguinte, primeira))
            break;
        ultima = seguinte;
    }
    return FaixaFolhas{inicio, ultima};
}

QList<FaixaFolhas> folhasSemUso(const QList<EmissaoLivro>& emissoes,
                                const ConfiguracaoFolhas& config) {
    QList<EmissaoLivro> comFolhas = emissoes;
    // Issues without folios are dropped before sorting, so every dereference of folhas below has a
    // value.
    comFolhas.removeIf([](const EmissaoLivro& e) { return !e.folhas; });
    std::sort(comFolhas.begin(), comFolhas.end(), [](const EmissaoLivro& a, const EmissaoLivro& b) {
        return folhaAntes(a.folhas->primeira, b.folhas->primeira);
    });
    QList<FaixaFolhas> semUso;
    const EmissaoLivro* ate = nullptr; // the issue that reaches furthest so far
    // ate holds the issue with the furthest last folio. An issue lying inside a longer one
    // therefore opens no gap, since folhasEntre gives none when primeira is not after the
    // continuation.
    for (const EmissaoLivro& e : comFolhas) {
        if (ate)
            if (const std::optional<FaixaFolhas> vazio =
                    folhasEntre(continuacao(*ate, config), e.folhas->primeira, config))
                semUso << *vazio;
        if (!ate || folhaAntes(ate->folhas->ultima, e.folhas->ultima))
            ate = &e;
    }
    return semUso;
}

QList<FaixaFolhas> folhasSemUso(Livro livro, const GrupoEmpresa& grupo) {
    return folhasSemUso(emissoesLivro(grupo, livro), leConfiguracaoFolhas());
}

std::optional<FaixaFolhas> folhasPuladas(Livro livro, const GrupoEmpresa& grupo,
                                         const FolhaLivro& primeiraProduzida,
                                         const FolhaLivro& primeiraEmitida) {
    const ConfiguracaoFolhas config = leConfiguracaoFolhas();
    const std::optional<EmissaoLivro> ultima = ultimaEmissao(livro, grupo);
    // With no earlier issue, the gap is measured from the first page produced.
    return folhasEntre(ultima ? continuacao(*ultima, config) : primeiraProduzida, primeiraEmitida,
                       config);
}

} // namespace livros
