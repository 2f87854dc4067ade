#pragma once

#include "platform/db/sql_text.h"
#include "registers/numeracao_folhas.h"
#include "registers/parametros_registro.h"

namespace platform::db {
class EngineProfile;
}
namespace platform::report {
class Pipeline;
class Report;
} // namespace platform::report

namespace livros {

// What a book's layout works with while the register is built: the report to fill, its data
// and the choices of the run. Pipelines of summaries not asked for are null.
struct MontagemRegistro {
    platform::report::Report& relatorio;
    const ParametrosRegistro& parametros;
    NumeracaoFolhas& folhas;
    // The IPI totals are shown (the company has IPI).
    bool ipiVisivel;
    platform::report::Pipeline* documentos = nullptr;
    platform::report::Pipeline* linhas = nullptr;
    platform::report::Pipeline* totais = nullptr;
    platform::report::Pipeline* resumoUf = nullptr;
    platform::report::Pipeline* resumoCfop = nullptr;
    platform::report::Pipeline* substituicao = nullptr;
};

// One book: its statements and its layouts, as its tables give them. The register job runs
// them; the window and the command line never see them.
class DefinicaoLivro {
public:
    virtual ~DefinicaoLivro() = default;

    // The printed book's name ("Registro de Entradas"), also the PDF's title.
    virtual QString titulo() const = 0;

    virtual platform::db::SqlLines
    sqlRelatorio(const platform::db::EngineProfile& engine) const = 0;
    virtual platform::db::SqlLines sqlLinhas(const platform::db::EngineProfile& engine) const = 0;
    virtual platform::db::SqlLines sqlTotais(const platform::db::EngineProfile& engine) const = 0;
    virtual platform::db::SqlLines sqlLinhasDocumento() const = 0;
    // The register row's fields that name its document or voided range, whatever the period's
    // cut into day ranges: the document group breaks on them, and they pick a document's tax
    // lines when these are read one statement per document.
    virtual QStringList chavesDocumento() const = 0;
    // The register's view rows per company and day (DIA, LINHAS), for cutting its period.
    virtual platform::db::SqlLines sqlLinhasPorDia() const = 0;
    virtual platform::db::SqlLines sqlResumoUf() const = 0;
    virtual platform::db::SqlLines sqlResumoCfop() const = 0;
    virtual platform::db::SqlLines sqlSubstituicao() const = 0;
    virtual platform::db::SqlLines sqlSemMovimentacao() const = 0;
    // Columns of the register statement that hold dates.
    virtual QStringList colunasData() const = 0;

    // The register: bands, groups, sections, over the montagem's pipelines.
    virtual void montaRegistro(MontagemRegistro& montagem) const = 0;
    // The page printed for a period without documents, over its company pipeline.
    virtual void montaSemMovimentacao(MontagemRegistro& montagem,
                                      platform::report::Pipeline& empresa) const = 0;
    // The fields of the text-file record, in order.
    virtual QStringList camposArquivoTexto() const = 0;
};

} // namespace livros
