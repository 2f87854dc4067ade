#pragma once

#include "registers/parametros_registro.h"

#include <QString>

namespace livros {

// What the user chose when the book was last previewed or printed, kept in the settings of the
// user's account per user of the host and per book, so that the window opens with them.
struct EscolhasLivro {
    bool resumoUf = false;
    bool resumoCfop = false;
    bool resumoSubstituicao = false;
    // The printer printed to last; empty when the book went to a file, or never was printed.
    QString impressora;
    // The folder of the file the book was printed to last; empty when it went to a printer.
    QString pasta;
};

// The user's choices for the book; the defaults when there are none (or nothing can be read).
EscolhasLivro escolhasLembradas(Livro livro);
void lembraEscolhas(Livro livro, const EscolhasLivro& escolhas);

} // namespace livros
