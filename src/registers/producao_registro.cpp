/*
 * Builds one register's report from the book's statements. The constructor validates the
 * parameters, rewrites the session's lists, prepares the folio numbering and assembles either the
 * full register or the no-movement page. The documents' statement runs in day slices sized from
 * per-day row counts, with its tax lines merged from one following statement or read per document
 * through a master link. Queries and pipelines live in two vectors the report refers to, so the
 * destructor drops the document and report first.
 */
#include "registers/producao_registro.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/merged_detail_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/sliced_query_pipeline.h"
#include "platform/report/text_file_device.h"
#include "platform/report/whole_file.h"
#include "registers/consultas_registro.h"
#include "registers/emissao_parcial.h"
#include "registers/fatias_periodo.h"
#include "registers/grupos_empresa.h"
#include "registers/listas_registro.h"
#include "registers/validacao_registro.h"

#include <cmath>

namespace livros {

using platform::db::Query;
using platform::report::QueryPipeline;
using platform::report::SlicedQueryPipeline;

RegistroIcmsIpi::RegistroIcmsIpi(const ParametrosRegistro& parametros, Opcoes opcoes)
    : ProducaoLivro(parametros), m_opcoes(opcoes), m_livro(livroFiscal(parametros.livro)) {
    // Both checks run before the lists are written, so a refused run writes nothing.
    if (std::optional<FalhaValidacao> falha = validaParametros(m_parametros))
        throw ParametrosRecusados(*falha);
    if (std::optional<FalhaValidacao> falha =
            validaFolhaNoLivro(*m_parametros.numeroFolha, leConfiguracaoFolhas()))
        throw ParametrosRecusados(*falha);
    gravaListasRegistro(m_parametros);
    m_emissaoParcial = emissaoParcialDe(m_parametros);
    m_ipiVisivel = incideIpiEmpresa(m_parametros.grupo->codigo_empresa) == 1;
    m_folhas =
        std::make_unique<NumeracaoFolhas>(*m_parametros.numeroLivro, *m_parametros.numeroFolha);
    m_relatorio = std::make_unique<platform::report::Report>();
    montaRegistro();
    m_relatorio->setCacheEnabled(m_opcoes.guardaPaginas);
    NumeracaoFolhas* folhas = m_folhas.get();
    // The lambda keeps a raw pointer, valid while m_folhas lives; resetting before each production
    // makes every run start from the typed book and folio.
    m_relatorio->setBeforePrint([folhas] { folhas->inicia(leConfiguracaoFolhas()); });
    m_documento = std::make_unique<platform::report::ReportDocument>(*m_relatorio);
}

RegistroIcmsIpi::~RegistroIcmsIpi() {
    // The document and report use the pipelines, which use the queries, so each goes before what
    // it uses.
    m_documento.reset();
    m_relatorio.reset();
    m_pipelines.clear();
    m_consultas.clear();
}

std::unique_ptr<Query> RegistroIcmsIpi::consulta(const platform::db::SqlLines& sql) {
    return consultaDoPeriodo(sql, m_parametros);
}

std::vector<QVariantMap> RegistroIcmsIpi::fatias() {
    auto Q_Dias =
        consulta(linhasPorDia(m_livro.documentos->colunaData, m_livro.documentos->linhasDias()));
    Q_Dias->setFieldType(QStringLiteral("DIA"), QMetaType::QDate);
    std::vector<LinhasDia> linhasPorDia;
    for (Q_Dias->open(); !Q_Dias->eof(); Q_Dias->next())
        linhasPorDia.emplace_back(Q_Dias->field(QStringLiteral("DIA")).value().toDate(),
                                  Q_Dias->field(QStringLiteral("LINHAS")).value().toLongLong());
    m_linhasAte.clear();
    // Rows of one day are summed, then turned into running totals: days with 10, 20 and 5 rows
    // become 10, 30 and 35.
    for (const auto& [dia, linhas] : linhasPorDia)
        m_linhasAte[dia] += linhas;
    qint64 ate = 0;
    for (auto& [dia, linhas] : m_linhasAte)
        linhas = ate += linhas;
    return fatiasPeriodo(m_parametros.inicial, m_parametros.final, linhasPorDia,
                         m_opcoes.linhasPorFatia);
}

std::optional<int> RegistroIcmsIpi::paginasEstimadas(int produzidas) const {
    // No estimate before fatias has run, while the documents' statement is closed, or after its
    // last row.
    if (m_linhasAte.empty() || !m_documentos || !m_documentos->isOpen() || m_documentos->eof())
        return std::nullopt;
    const QDate dia =
        m_documentos->field(m_livro.documentos->colunaData.toString()).value().toDate();
    const auto depois = m_linhasAte.lower_bound(dia);
    // depois is the first counted day not before the current one, so the entry before it holds the
    // rows already passed; on the first counted day nothing is passed and no estimate is given.
    if (!dia.isValid() || depois == m_linhasAte.begin())
        return std::nullopt;
    // Example: 35 rows in the period, 10 passed, 4 pages made: feitas is 10/35 and the estimate
    // lround(4 / 0.2857) = 14, never below the pages made.
    const double feitas = double(std::prev(depois)->second) / double(m_linhasAte.rbegin()->second);
    return std::max(produzidas, int(std::lround(produzidas / feitas)));
}

void RegistroIcmsIpi::montaRegistro() {
    const platform::db::EngineProfile& engine = Query().database().profile();
    // Keeps each query alive in m_consultas beside the pipeline that reads it.
    const auto pipeline = [this](std::unique_ptr<Query> query) {
        m_pipelines.push_back(std::make_unique<QueryPipeline>(*query));
        m_consultas.push_back(std::move(query));
        return m_pipelines.back().get();
    };
    auto Q_Relatorio = consulta(m_livro.sqlRelatorio(engine));
    for (const QString& coluna : m_livro.colunasData)
        Q_Relatorio->setFieldType(coluna, QMetaType::QDate);
    m_documentos = Q_Relatorio.get();
    // fatias() runs here, filling m_linhasAte before any estimate is asked for.
    auto fatiado = std::make_unique<SlicedQueryPipeline>(*Q_Relatorio, fatias());
    SlicedQueryPipeline* documentos = fatiado.get();
    m_pipelines.push_back(std::move(fatiado));
    m_consultas.push_back(std::move(Q_Relatorio));
    platform::report::Pipeline* linhas = nullptr;
    if (m_opcoes.linhas == LinhasImposto::UmaPassagem) {
        auto Q_Linhas = consulta(linhasRegistro(*m_livro.documentos, engine));
        // The lines statement follows the sliced documents and is merged into them by SEQ.
        documentos->addFollower(*Q_Linhas);
        m_pipelines.push_back(std::make_unique<platform::report::MergedDetailPipeline>(
            *Q_Linhas, *documentos, QStringLiteral("SEQ")));
        m_consultas.push_back(std::move(Q_Linhas));
        linhas = m_pipelines.back().get();
    } else {
        QueryPipeline* porDocumento = pipeline(consulta(linhasDeUmDocumento(*m_livro.documentos)));
        // Each document's lines are read by the current document row's keys.
        porDocumento->setMaster(*documentos, chavesDocumento(*m_livro.documentos));
        linhas = porDocumento;
    }
    // Opened once here, with its tax lines following it: production starts on this first row.
    documentos->open();
    // An empty first read means the period has no document: the sliced pipeline is closed and the
    // single no-movement page is built instead.
    if (documentos->eof()) {
        documentos->close();
        montaSemMovimentacao();
        return;
    }
    MontagemRegistro montagem{*m_relatorio, m_parametros, *m_folhas, m_ipiVisivel,
                              m_emissaoParcial};
    montagem.documentos = documentos;
    montagem.linhas = linhas;
    montagem.totais = pipeline(consulta(totaisRegistro(*m_livro.documentos, engine)));
    // The summary statements are opened only when the user asked for them.
    if (m_parametros.resumoCfop)
        montagem.resumoCfop =
            pipeline(consulta(resumoPor("CFOP", m_livro.documentos->linhasResumo())));
    if (m_parametros.resumoUf)
        montagem.resumoUf = pipeline(consulta(resumoPor("UF", m_livro.documentos->linhasResumo())));
    if (m_parametros.resumoSubstituicao)
        montagem.substituicao = pipeline(consulta(m_livro.sqlSubstituicao()));
    m_livro.montaRegistro(montagem);
}

void RegistroIcmsIpi::montaSemMovimentacao() {
    m_semMovimentacao = true;
    auto Q_SemMovimentacao = std::make_unique<Query>();
    Q_SemMovimentacao->setSql(m_livro.sqlSemMovimentacao());
    Q_SemMovimentacao->setParam(QStringLiteral("CODIGO_EMPRESA"),
                                m_parametros.grupo->codigo_empresa);
    m_pipelines.push_back(std::make_unique<QueryPipeline>(*Q_SemMovimentacao));
    m_consultas.push_back(std::move(Q_SemMovimentacao));
    MontagemRegistro montagem{*m_relatorio, m_parametros, *m_folhas, m_ipiVisivel,
                              m_emissaoParcial};
    m_livro.montaSemMovimentacao(montagem, *m_pipelines.back());
}

int RegistroIcmsIpi::contaPaginas() {
    m_documento->restart();
    // Produces to the end; with guardaPaginas off the pages are counted without being kept.
    while (m_documento->produceNext()) {
    }
    return m_documento->pageCount();
}

void RegistroIcmsIpi::gravaTexto(platform::report::WholeFile& arquivo) {
    // A book with no text fields falls back to the base refusal.
    if (m_livro.camposArquivoTexto.isEmpty())
        return ProducaoLivro::gravaTexto(arquivo);
    platform::report::writeTextFile(*m_relatorio, arquivo.device(), m_livro.camposArquivoTexto);
}

} // namespace livros
