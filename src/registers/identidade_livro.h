#pragma once

#include "registers/emissoes_livro.h"

#include <QByteArray>
#include <optional>

namespace livros {

// What a book's PDF says it is, in its XMP metadata: the book, the company group, and either
// the period and first folio of an issue or the book number of a bound volume. The log's row id
// is not among them: an issue is recorded with the hash of its finished file, so the file cannot
// name the row it gets; nor is the last folio, which the pages written as they are produced
// know only once the header is written. The book, group, period and first folio name the issue
// as well.
struct IdentidadeLivro {
    Livro livro = Livro::Entrada;
    QString cgc;
    QString ie;
    // Of an issue.
    QDate inicial;
    QDate final;
    std::optional<FolhaLivro> primeira;
    // Of a volume: the book number it binds.
    std::optional<double> volume;
};

// The identity as one line for the XMP identifier, each value percent-encoded:
// "livros-fiscais;livro=E;cnpj=...;ie=...;periodo=2026-11-01/2026-11-30;folha=1/2" or, for a
// volume, "...;volume=1".
QString textoIdentidade(const IdentidadeLivro& identidade);
// The identity of such a line; none for any other text.
std::optional<IdentidadeLivro> leIdentidade(const QString& texto);

// Whether an issue of the log is the one an identity names.
bool identificaEmissao(const IdentidadeLivro& identidade, const EmissaoLivro& emissao);

} // namespace livros
