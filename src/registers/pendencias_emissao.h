#pragma once

#include "registers/emissoes_livro.h"

namespace livros {

// The run that is recording an issue now, from this process and session: its temporary file
// (empty for a printer), the machine, the process and, on a server, the session's process.
DonoEmissao donoDestaExecucao(const QString& temporario);

// Marks an issue of this process as in course from its pending record until it is settled, so
// that another issue of this process takes it for a live run's, not a lost one's.
class EmissaoEmCurso {
public:
    explicit EmissaoEmCurso(qint64 id);
    ~EmissaoEmCurso();
    EmissaoEmCurso(const EmissaoEmCurso&) = delete;
    EmissaoEmCurso& operator=(const EmissaoEmCurso&) = delete;

private:
    qint64 m_id;
};

// What the next issue of a book does with one of its pending issues.
enum class AcertoPendente {
    // Its run is alive and can still place its file or send its job: the book is busy.
    EmCurso,
    // Its file is whole at the destination, or its job may have gone to the printer: it is
    // recorded as issued.
    Registra,
    // Its file never took its place (the destination holds none, or another): it is
    // discarded and its folios are free again.
    Descarta,
};

// Decides by the pending issue's owner and destination. The owner is alive when its session
// on the server is (PostgreSQL), or its process on this machine (SQLite); this process's own
// issues only while in course. An owner on another machine that the server cannot vouch for
// counts as gone.
AcertoPendente acertoPendente(const EmissaoLivro& e);

// Takes from the owner of a pending issue, which is gone, the means to place its file: its
// temporary file is removed, when it is one such as the issuing makes beside the
// destination, so that a rename it may still try fails. Done before the issue is settled.
void tiraTemporario(const EmissaoLivro& e);

// What `emissoes` says of a pending issue: what its run is doing or what the next issue of the
// book will do with it.
QString textoPendente(const EmissaoLivro& e);

} // namespace livros
