/*
 * Gives a book's definition; Livro::Apuracao, and any value the switch does not list, reaches the
 * throw.
 */
#include "registers/livro_fiscal.h"

#include "platform/error.h"

namespace livros {

const LivroFiscal& livroFiscal(Livro livro) {
    switch (livro) {
    case Livro::Entrada:
        return livroEntrada();
    case Livro::Saida:
        return livroSaida();
    case Livro::Apuracao:
        break;
    }
    throw platform::Error(
        QStringLiteral("O %1 não é um registro de documentos.").arg(nomeLivro(livro)));
}

} // namespace livros
