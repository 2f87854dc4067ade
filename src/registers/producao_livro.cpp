/*
 * Implements what every book's production shares: writing its PDF with an identity, the folios of
 * a range of pages, and the log entries built from the parameters. Subclasses supply the report
 * and its document; the defaults here refuse text files, keep nothing on recording and give no
 * page estimate.
 */
#include "registers/producao_livro.h"

#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_document.h"
#include "platform/report/whole_file.h"
#include "registers/identidade_livro.h"

namespace livros {

ProducaoLivro::~ProducaoLivro() = default;

void ProducaoLivro::gravaPdf(platform::report::WholeFile& arquivo,
                             const std::function<void(int)>& progresso) {
    // Restarting makes the PDF begin again from page one even after an earlier production of the
    // same document.
    documento().restart();
    documento().setProgress(progresso);
    QString identidade;
    // Without a company group no identity is written; the identity carries the first folio of page
    // 1.
    if (m_parametros.grupo)
        identidade = textoIdentidade({m_parametros.livro, m_parametros.grupo->cgc,
                                      m_parametros.grupo->ie, m_parametros.inicial,
                                      m_parametros.final, folhas(1, 1).primeira, std::nullopt});
    platform::report::writePdf(documento(), arquivo.device(), nomeLivro(m_parametros.livro),
                               identidade);
}

void ProducaoLivro::gravaTexto(platform::report::WholeFile&) {
    throw platform::Error(
        QStringLiteral("O %1 não tem arquivo texto.").arg(nomeLivro(m_parametros.livro)));
}

void ProducaoLivro::registraEmissao(qint64) {}

FaixaFolhas ProducaoLivro::folhas(int de, int ate) const {
    // Both optionals are read without a check: the caller must have set them.
    NumeracaoFolhas numeracao(*m_parametros.numeroLivro, *m_parametros.numeroFolha);
    numeracao.inicia(leConfiguracaoFolhas());
    if (semMovimentacao()) {
        const FolhaLivro unica = numeracao.paginaUnica();
        return {unica, unica};
    }
    FaixaFolhas faixa;
    // The numbering is asked for every page in order from 1; folhas(3, 5) walks pages 1 to 5 and
    // keeps 3 as first and 5 as last.
    for (int pagina = 1; pagina <= ate; ++pagina) {
        const FolhaLivro folha = numeracao.pagina(pagina);
        if (pagina == de)
            faixa.primeira = folha;
        faixa.ultima = folha;
    }
    return faixa;
}

EmissaoLivro ProducaoLivro::emissao() const {
    EmissaoLivro e;
    e.livro = m_parametros.livro;
    // The group must be set: it is read here without a check.
    e.cgc = m_parametros.grupo->cgc;
    e.ie = m_parametros.grupo->ie;
    e.codigo_empresa = m_parametros.grupo->codigo_empresa;
    e.inicial = m_parametros.inicial;
    e.final = m_parametros.final;
    return e;
}

EmissaoLivro ProducaoLivro::emissao(int de, int ate) const {
    EmissaoLivro e = emissao();
    e.folhas = folhas(de, ate);
    // The count is inclusive: pages 3 to 5 give 3.
    e.paginas = ate - de + 1;
    return e;
}

std::unique_ptr<platform::db::Query> consultaDoPeriodo(const platform::db::SqlLines& sql,
                                                       const ParametrosRegistro& p) {
    auto query = std::make_unique<platform::db::Query>();
    query->setSql(sql);
    query->setParam(QStringLiteral("DATA_INICIAL"), p.inicial);
    query->setParam(QStringLiteral("DATA_FINAL"), p.final);
    query->setParam(QStringLiteral("UF"), p.uf);
    return query;
}

std::optional<int> ProducaoLivro::paginasEstimadas(int) const {
    return std::nullopt;
}

} // namespace livros
