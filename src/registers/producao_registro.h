#pragma once

#include "registers/livro_fiscal.h"
#include "registers/producao_livro.h"

#include <QVariantMap>
#include <map>
#include <memory>
#include <vector>

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
class ReportDocument;
class QueryPipeline;
class WholeFile;
} // namespace platform::report

namespace livros {

// One run of a register, without any window: validates the parameters (ParametrosRecusados
// with the message and the control to correct), rewrites the session's IN-lists, opens the
// book's statements and builds the report, or the no-movement page when the period has no
// document. Its pages are produced on demand by documento(); every production starts again
// from the typed book and first folio and reads the folio configuration anew.
class RegistroIcmsIpi : public ProducaoLivro {
public:
    enum class LinhasImposto {
        // The tax lines of the whole register read with one statement, merged as it goes.
        UmaPassagem,
        // One statement per document (--linhas-por-documento): the lines of each document read
        // on their own, the check the benchmark and the tests hold the one pass against.
        PorDocumento
    };
    struct Opcoes {
        LinhasImposto linhas = LinhasImposto::UmaPassagem;
        // Produced pages are kept (the preview); off for files and the printer, so memory
        // stays flat however long the register.
        bool guardaPaginas = true;
        // The statements run over the period one day range of about this many view rows at
        // a time, so that the database's sorting stays small however long the register.
        qint64 linhasPorFatia = 5000;
    };

    RegistroIcmsIpi(const ParametrosRegistro& parametros, Opcoes opcoes);
    ~RegistroIcmsIpi() override;

    bool semMovimentacao() const override { return m_semMovimentacao; }
    platform::report::Report& definicao() override { return *m_relatorio; }
    platform::report::ReportDocument& documento() override { return *m_documento; }

    // Writes one record per document, in the book's field order, into `arquivo`; finishing
    // the file and putting it in place are the caller's.
    void gravaTexto(platform::report::WholeFile& arquivo) override;

    // Produces every page, without keeping them, for their count.
    int contaPaginas();
    // From the share of the period's view rows dated before the document being printed.
    std::optional<int> paginasEstimadas(int produzidas) const override;

private:
    std::unique_ptr<platform::db::Query> consulta(const platform::db::SqlLines& sql);
    std::vector<QVariantMap> fatias();
    void montaRegistro();
    void montaSemMovimentacao();

    Opcoes m_opcoes;
    const LivroFiscal& m_livro;
    std::unique_ptr<NumeracaoFolhas> m_folhas;
    bool m_ipiVisivel = false;
    bool m_semMovimentacao = false;
    std::vector<std::unique_ptr<platform::db::Query>> m_consultas;
    // The documents' statement, and the view rows of the period up to each day, inclusive.
    const platform::db::Query* m_documentos = nullptr;
    std::map<QDate, qint64> m_linhasAte;
    std::vector<std::unique_ptr<platform::report::QueryPipeline>> m_pipelines;
    std::unique_ptr<platform::report::Report> m_relatorio;
    std::unique_ptr<platform::report::ReportDocument> m_documento;
};

} // namespace livros
