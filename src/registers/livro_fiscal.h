#pragma once

#include "platform/db/sql_text.h"
#include "registers/consultas_documentos.h"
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
    // What the heading of every page says of a partial book (ProducaoLivro::emissaoParcial).
    QString emissaoParcial;
    platform::report::Pipeline* documentos = nullptr;
    platform::report::Pipeline* linhas = nullptr;
    platform::report::Pipeline* totais = nullptr;
    platform::report::Pipeline* resumoUf = nullptr;
    platform::report::Pipeline* resumoCfop = nullptr;
    platform::report::Pipeline* substituicao = nullptr;
};

// One book, as data: its name, its statements and its layouts, as its tables give them. The
// register job runs them; the windows and the command line never see them.
struct LivroFiscal {
    using Consulta = platform::db::SqlLines (*)();
    using ConsultaMotor = platform::db::SqlLines (*)(const platform::db::EngineProfile&);

    Livro livro;
    // Columns of the register statement that hold dates.
    QStringList colunasData;
    // The fields of the text-file record, in order; none when the book has no text file.
    QStringList camposArquivoTexto;
    // The book's documents and voided ranges: the register's keys, tax lines and totals are
    // written from them (consultas_documentos.h).
    const Documentos* documentos;

    ConsultaMotor sqlRelatorio;
    Consulta sqlSubstituicao;
    Consulta sqlSemMovimentacao;

    // The register: bands, groups, sections, over the montagem's pipelines.
    void (*montaRegistro)(MontagemRegistro& montagem);
    // The page printed for a period without documents, over its company pipeline.
    void (*montaSemMovimentacao)(MontagemRegistro& montagem, platform::report::Pipeline& empresa);
};

const LivroFiscal& livroFiscal(Livro livro);

// The books, each defined with its pages.
const LivroFiscal& livroEntrada();
const LivroFiscal& livroSaida();

} // namespace livros
