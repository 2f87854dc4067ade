#pragma once

#include "registers/identidade_livro.h"
#include "registers/parametros_registro.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace livros {

// What the log says of a file: whether it is an issued copy or a bound volume on record, and the
// lines that tell the user so (the issue or the volume, its group, what became of it, whether
// the copy at its recorded destination is still this file); otherwise that it is not on record
// and, when the file's XMP identity names an issue or a volume the log has, that it differs from
// the file on record.
struct VerificacaoArquivo {
    bool registrado = false;
    QStringList linhas;
};

// Looks the file's contents up in the log of the groups the user may see (`grupos`) by their
// SHA-256; `caminho` is where it was read, to tell whether it is the recorded destination
// itself.
VerificacaoArquivo verificaArquivo(const QByteArray& conteudo, const QString& caminho,
                                   const QList<GrupoEmpresa>& grupos);

// The identity a PDF's XMP metadata carries; none when the file is not a readable PDF or carries
// none of this library's.
std::optional<IdentidadeLivro> identidadeDoPdf(const QByteArray& pdf);

} // namespace livros
