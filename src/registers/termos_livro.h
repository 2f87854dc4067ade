#pragma once

#include "registers/parametros_registro.h"

#include <QIODevice>
#include <memory>

namespace platform::report {
class MemoryPipeline;
class Report;
class ReportDocument;
class WholeFile;
} // namespace platform::report

namespace livros {

// What the user chose for the terms of one book, from the window or the command line.
struct ParametrosTermos {
    Livro livro = Livro::Entrada;
    std::optional<GrupoEmpresa> grupo;
    // Empty when not informed.
    std::optional<double> numeroLivro;
    // The folios the book holds; empty: N of the folio configuration.
    std::optional<double> folhas;
    // The date the terms carry; invalid: today.
    QDate data;
    // The terms of a bound volume: the last folio of the book its copies take. The closing term
    // then also states the folios used, 2 to this one, and those left unused after it.
    std::optional<double> ultimaFolha = std::nullopt;
};

// The opening and the closing term of one book of a company group, two pages, without any
// window: validates the parameters (ParametrosRecusados with the message and the control to
// correct, as the registers do), then reads the establishment, its book model (with or without
// IPI), the folio count, the signatures and, from the log, the book's folios left unused or
// voided, which the closing term declares, and builds the pages.
class TermosLivro {
public:
    explicit TermosLivro(const ParametrosTermos& parametros);
    ~TermosLivro();
    TermosLivro(const TermosLivro&) = delete;
    TermosLivro& operator=(const TermosLivro&) = delete;

    platform::report::Report& definicao() { return *m_relatorio; }
    platform::report::ReportDocument& documento() { return *m_documento; }

    // Writes both terms as a PDF/A into `arquivo`; finishing the file and putting it in place
    // are the caller's.
    void gravaPdf(platform::report::WholeFile& arquivo);
    // The same to an open device, the file's XMP metadata naming `identidade`.
    void gravaPdf(QIODevice& destino, const QString& identidade);

private:
    QString m_titulo;
    std::unique_ptr<platform::report::MemoryPipeline> m_termos;
    std::unique_ptr<platform::report::Report> m_relatorio;
    std::unique_ptr<platform::report::ReportDocument> m_documento;
};

// The page layout of the terms, over a pipeline of one row per term with the fields
// TITULO, LIVRO, TEXTO, ESTABELECIMENTO, ENDERECO, MUNICIPIO, CEP, ROTULO_DOCUMENTO,
// DOCUMENTO, INSCRICAO, LOCAL_DATA, RESPONSAVEL, CARGO, CONTADOR, CRC and RESSALVAS (what the
// closing term declares of folios left unused or voided; empty on the opening term).
void montaTermos(platform::report::Report& relatorio, platform::report::MemoryPipeline& termos);

} // namespace livros
