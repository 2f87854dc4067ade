#pragma once

#include "platform/error.h"
#include "registers/parametros_registro.h"

#include <chrono>
#include <memory>

namespace platform::db {
class ResourceLock;
}

namespace livros {

// Another session held the group's book for as long as the caller would wait, or another
// run is issuing it now. The message names the book and, where the database can tell, who
// holds it.
class LivroOcupado : public platform::Error {
public:
    using Error::Error;
};

// The name the group's book is held under: "livro_emissao E 03.304.126/0001-37 283456781".
QString recursoLivro(Livro livro, const QString& cgc, const QString& ie);

// The session's hold on one group's book while it takes its folios: the continuation is read,
// the register produced and its issue recorded before another session, of this process or any
// other, may do the same, so two users never take the same folios. Released when it goes out
// of scope, or when the session or the process ends.
class TravaLivro {
public:
    // Waits up to `espera` for another session to release the book, then throws LivroOcupado.
    TravaLivro(Livro livro, const GrupoEmpresa& grupo, std::chrono::milliseconds espera);
    ~TravaLivro();
    TravaLivro(const TravaLivro&) = delete;
    TravaLivro& operator=(const TravaLivro&) = delete;

    // Fails (platform::Error) unless the session is alive and still holds the book: asked
    // just before an issue's file takes its place.
    void confirma() const;

private:
    std::unique_ptr<platform::db::ResourceLock> m_trava;
    Livro m_livro;
};

} // namespace livros
