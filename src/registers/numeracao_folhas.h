#pragma once

#include <QString>

namespace livros {

// How the installation numbers its books: N folios to a book (0: no limit) and P, the folio at
// which the numbering goes on once a book is full.
struct ConfiguracaoFolhas {
    double numero_pagina_livro_entrada = 0;  // N
    double pagina_inicial_livro_entrada = 0; // P
};

// Reads N and P from the installation's configuration; a missing row or value is an error.
ConfiguracaoFolhas leConfiguracaoFolhas();

// The book and folio printed on a page.
struct FolhaLivro {
    double livro = 0;
    double folha = 0;
};

// The book and folio of each page of one production, from the book and first folio typed by
// the user. With P = 2 a full book closes and the next one starts at folio 2; with P above 2
// the folio jumps once to P when it passes N and the book stays; with P below 2, or N = 0, the
// folios simply run on.
class NumeracaoFolhas {
public:
    NumeracaoFolhas(double livroDigitado, double folhaDigitada);

    // Starts a production: again from the typed book and folio, with the configuration in
    // force.
    void inicia(const ConfiguracaoFolhas& config);
    // The page with absolute number `pagina` (from 1, counting on through the summaries);
    // pages are asked for once each, in order.
    FolhaLivro pagina(int pagina);
    // The page of a report printed on a single page (the no-movement page): the typed folio.
    FolhaLivro paginaUnica();

private:
    // Closes a full book or jumps to P, as the configuration says.
    void aplicaLimite();

    double livro_rel;
    double folha_digitada;
    ConfiguracaoFolhas m_config;
    double folha_inicio_rel = 0;
    double livro = 0;
    double folha = 0;
};

// A book or folio number as the registers print it: at least three digits, with the locale's
// thousand separator ("###,000": 1 gives 001, 1234 gives 1.234).
QString formataNumeroLivro(double numero);

} // namespace livros
