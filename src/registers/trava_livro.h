#pragma once

#include "registers/parametros_registro.h"

namespace livros {

// The session's hold on one group's book while it takes its folios: the continuation is read,
// the register produced and its issue recorded before another session may do the same, so
// two users never take the same folios. Released when it goes out of scope.
class TravaLivro {
public:
    enum class Espera { Aguarda, NaoAguarda };

    // With NaoAguarda, obtida() tells whether another session held the book.
    TravaLivro(Livro livro, const GrupoEmpresa& grupo, Espera espera);
    ~TravaLivro();
    TravaLivro(const TravaLivro&) = delete;
    TravaLivro& operator=(const TravaLivro&) = delete;

    bool obtida() const { return m_obtida; }

private:
    QString m_recurso;
    bool m_obtida = false;
};

} // namespace livros
