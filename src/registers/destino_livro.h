#pragma once

#include <QString>

namespace livros {

// Where a book's file may go, the same for every book the library writes (the registers, the
// assessment, the terms), checked before any page: never the host's database nor the files
// its engine keeps beside it (-journal, -wal, -shm), never a file the log records as an issued
// book's copy (known only where the log is installed: `registrado`), never anything that is
// not a regular file (a folder, a link, a pipe, a device), and an existing file only with
// `substituir`. Refusals are EmissaoRecusada, naming the file; an empty path (a printer) is
// not checked.
void verificaDestinoLivro(const QString& arquivo, bool substituir, bool registrado);

// What is at the path itself (a link not followed) when it is not a regular file: "é uma pasta",
// "é um link simbólico", "é uma fila (FIFO)", "é um dispositivo", "é um soquete"; empty for a
// regular file or a free path.
QString naoEArquivoComum(const QString& caminho);

} // namespace livros
