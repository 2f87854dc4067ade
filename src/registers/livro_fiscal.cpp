#include "registers/livro_fiscal.h"

namespace livros {

const LivroFiscal& livroFiscal(Livro livro) {
    return livro == Livro::Entrada ? livroEntrada() : livroSaida();
}

} // namespace livros
