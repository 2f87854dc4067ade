#pragma once

#include "registers/emissoes_livro.h"
#include "registers/parametros_registro.h"

#include "platform/db/sql_text.h"

#include <functional>
#include <memory>

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
class ReportDocument;
class WholeFile;
} // namespace platform::report

namespace livros {

// One production of a book's pages, whatever the book: what the issuing unit, the windows and
// the command line need of it. Its parameters name the book, the company group, the period and
// the typed book and first folio; its pages are produced on demand by documento().
class ProducaoLivro {
public:
    virtual ~ProducaoLivro();
    ProducaoLivro(const ProducaoLivro&) = delete;
    ProducaoLivro& operator=(const ProducaoLivro&) = delete;

    const ParametrosRegistro& parametros() const { return m_parametros; }
    virtual platform::report::Report& definicao() = 0;
    virtual platform::report::ReportDocument& documento() = 0;
    // The period had no document: the report is the book's single no-movement page.
    virtual bool semMovimentacao() const { return false; }
    // What makes the book less than its establishment's whole book, as the heading of its
    // pages says it ("Emissão parcial: CFOP 1102"); empty for the whole book. A partial book
    // takes no folios: its issue is not recorded.
    const QString& emissaoParcial() const { return m_emissaoParcial; }

    // Writes the pages as a PDF/A into `arquivo`; `progresso` hears of each page. Finishing
    // the file and putting it in place are the caller's.
    void gravaPdf(platform::report::WholeFile& arquivo,
                  const std::function<void(int)>& progresso = {});
    // Writes the book's text record into `arquivo`; a book without one refuses.
    virtual void gravaTexto(platform::report::WholeFile& arquivo);

    // The book and folio of pages `de` to `ate` (from 1), under the folio configuration in
    // force.
    FaixaFolhas folhas(int de, int ate) const;
    // The log entry of the pages `de` to `ate`; without pages, of a text file (no folios).
    EmissaoLivro emissao(int de, int ate) const;
    EmissaoLivro emissao() const;
    // Once the issue is recorded (pending) as log row `id`: what the book keeps with it.
    virtual void registraEmissao(qint64 id);
    // The pages the book will have, estimated once `produzidas` pages are made from how far
    // into the period's documents they reached; nullopt while that cannot be told.
    virtual std::optional<int> paginasEstimadas(int produzidas) const;
    // Once the issue is recorded as issued: what the user must know of it (the later issues it
    // leaves to be issued again).
    virtual QStringList avisosEmitido() const { return {}; }

protected:
    explicit ProducaoLivro(const ParametrosRegistro& parametros) : m_parametros(parametros) {}

    ParametrosRegistro m_parametros;
    QString m_emissaoParcial;
};

// A statement of the book over the run's period and state: :DATA_INICIAL, :DATA_FINAL, :UF.
std::unique_ptr<platform::db::Query> consultaDoPeriodo(const platform::db::SqlLines& sql,
                                                       const ParametrosRegistro& parametros);

} // namespace livros
