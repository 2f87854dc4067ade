/*
 * Produces the monthly ICMS assessment book. It validates the month and the previous credit
 * balance, reads the month's CFOP lines, differences, adjustments, guides and carried balance,
 * computes the items, and lays the boxes out as report pages. The constructor runs these steps in
 * order, so a constructed object already holds its report and document. The pipelines, folio
 * counter and report are members that the report's hooks and pipeline pointers refer to.
 * registraEmissao later stores the computed items, and avisosEmitido names already-issued later
 * months that took a previous balance from before this issue.
 */
#include "registers/apuracao_producao.h"

#include "platform/db/query.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "registers/apuracao_cadeia.h"
#include "registers/apuracao_consultas.h"
#include "registers/apuracao_diferencial.h"
#include "registers/apuracao_paginas.h"
#include "registers/apuracao_quadros.h"
#include "registers/configuracao_livro.h"
#include "registers/emissao_parcial.h"
#include "registers/listas_registro.h"

#include <cmath>

namespace livros {

using platform::db::Query;

namespace {

// Every balance failure points to the NumSaldoAnterior control.
FalhaValidacao falhaSaldo(const QString& mensagem) {
    return {mensagem, QStringLiteral("NumSaldoAnterior")};
}

QString mes(QDate dia) {
    return dia.toString(QStringLiteral("MM/yyyy"));
}

// Each row becomes one LinhaCfop with its amounts rounded to cents; fields are read by name, so
// the order of the SQL's columns does not matter.
QList<LinhaCfop> linhasCfop(const platform::db::SqlLines& sql, const ParametrosRegistro& p) {
    const std::unique_ptr<Query> q = consultaDoPeriodo(sql, p);
    const auto valor = [&q](const char* campo) {
        return centavos(q->field(QString::fromLatin1(campo)).value());
    };
    QList<LinhaCfop> linhas;
    for (q->open(); !q->eof(); q->next())
        linhas.append({q->field(QStringLiteral("CFOP")).asInteger(), valor("VALOR_CONTABIL"),
                       valor("BASE_CALC_ICMS"), valor("VALOR_ICMS"), valor("VALOR_ICMS_ISENTAS"),
                       valor("VALOR_ICMS_OUTRAS"), valor("VALOR_ICMS_ST")});
    return linhas;
}

QString folhasEmitidas(const EmissaoLivro& e) {
    // Without a folio range, the sentence gets no book-and-folio part.
    if (!e.folhas)
        return QString();
    const QString livro = formataNumeroLivro(e.folhas->primeira.livro);
    const QString primeira = QString::number(qint64(e.folhas->primeira.folha));
    // A single folio reads "folha 12"; folios 12 to 14 read "folhas 12 a 14".
    if (e.folhas->ultima.folha == e.folhas->primeira.folha)
        return QStringLiteral(", livro %1, folha %2").arg(livro, primeira);
    return QStringLiteral(", livro %1, folhas %2 a %3")
        .arg(livro, primeira, QString::number(qint64(e.folhas->ultima.folha)));
}

// The adjustments as the book lists them: the code of the state's table, when given, before
// the description.
QList<AjusteApuracao> ajustesComCodigo(QList<AjusteApuracao> ajustes) {
    // The list is taken by value, so m_ajustes keeps the raw descriptions that
    // observacaoDiferencial and lancaDiferencial read.
    for (AjusteApuracao& a : ajustes)
        a.descricao = descricaoComCodigo(a);
    return ajustes;
}

// A guide's line under the complementary information.
QString textoGuia(const GuiaRecolhimento& g) {
    return QStringLiteral("Guia de recolhimento nº %1, vencimento %2, %3")
        .arg(g.numero, dataTexto(g.vencimento), g.orgao);
}

// The credits of item 005 of a state's substitution, by kind, listed under it.
QList<AjusteApuracao> creditosSubstituicao(const SubstituicaoUf& s) {
    // Two rows under item 005, with the state's return and refund credits in reais.
    return {{0, QStringLiteral("005"),
             QStringLiteral("Devoluções de mercadorias (CFOP 1410, 1411, 1414, 1415, 1660 a 1662, "
                            "2410, 2411, 2414, 2415, 2660 a 2662)"),
             reais(s.devolucoes)},
            {0, QStringLiteral("005"), QStringLiteral("Ressarcimentos (CFOP 1603, 2603)"),
             reais(s.ressarcimentos)}};
}

} // namespace

DeducoesExcedentes deducoesExcedentes(const GrupoEmpresa& grupo) {
    const QString chave = QStringLiteral("APURACAO_LIMITA_DEDUCOES");
    const QString valor = configuracaoLivro(grupo).value(chave);
    const QString regra = valor.trimmed().toUpper();
    // Case and surrounding spaces are ignored, so " s " counts as S. Blank or N transports the
    // excess and S limits it. Any other value is refused, quoting the value as configured.
    if (regra.isEmpty() || regra == u"N")
        return DeducoesExcedentes::Transportadas;
    if (regra == u"S")
        return DeducoesExcedentes::Limitadas;
    throw ParametrosRecusados(
        {QStringLiteral("A configuração %1 do livro deve ser S ou N, não \"%2\".")
             .arg(chave, valor),
         QString()});
}

// Any valid day gives the first to the last day of its month (28 to 31 days); an invalid day
// leaves both dates unset, which validaApuracao refuses as no month.
ParametrosRegistro mesApuracao(QDate dia) {
    ParametrosRegistro p;
    p.livro = Livro::Apuracao;
    if (dia.isValid()) {
        p.inicial = QDate(dia.year(), dia.month(), 1);
        p.final = p.inicial.addMonths(1).addDays(-1);
    }
    return p;
}

std::optional<FalhaValidacao> validaApuracao(const ParametrosApuracao& a) {
    const ParametrosRegistro& p = a.registro;
    // The range must be exactly one calendar month: a mid-month start or a two-month range is
    // refused as if no month were given.
    if (!p.inicial.isValid() || !p.final.isValid() || p.inicial.day() != 1 ||
        p.final != p.inicial.addMonths(1).addDays(-1))
        return FalhaValidacao{QStringLiteral("Mês da apuração deve ser informado."),
                              QStringLiteral("edtMes")};
    if (std::optional<FalhaValidacao> falha = validaParametros(p))
        return falha;
    if (std::optional<FalhaValidacao> falha = validaCadeia(*p.grupo, p.inicial))
        return falha;
    // A typed balance must be finite and non-negative; not typing one is accepted at this point.
    if (a.saldoAnterior && (!std::isfinite(*a.saldoAnterior) || *a.saldoAnterior < 0))
        return falhaSaldo(
            QStringLiteral("Saldo credor do período anterior não pode ser negativo."));
    // When an issued earlier assessment carries a balance, a typed one is accepted only if it
    // equals that balance to the cent, and nothing else is required.
    if (const std::optional<SaldoTransportado> t = saldoTransportado(*p.grupo, p.inicial)) {
        if (a.saldoAnterior && centavos(*a.saldoAnterior) != t->icms)
            return falhaSaldo(QStringLiteral("O saldo credor do período anterior vem da apuração "
                                             "de %1 (%2): não o informe.")
                                  .arg(mes(t->emissao.inicial), formataValor(t->icms)));
        return std::nullopt;
    }
    // With no carried balance, either a typed balance or one already stored for the group and
    // month must exist.
    if (!a.saldoAnterior && !saldoInformado(*p.grupo, p.inicial))
        return falhaSaldo(QStringLiteral("Informe o saldo credor do período anterior: não há "
                                         "apuração emitida deste grupo antes de %1.")
                              .arg(mes(p.inicial)));
    return std::nullopt;
}

ApuracaoIcms::ApuracaoIcms(const ParametrosApuracao& parametros)
    : ProducaoLivro(parametros.registro), m_saldoInformado(parametros.saldoAnterior) {
    // The member copy of the parameters is set to the assessment book.
    m_parametros.livro = Livro::Apuracao;
    if (std::optional<FalhaValidacao> falha = validaApuracao(parametros))
        throw ParametrosRecusados(*falha);
    // The starting folio must fit the configured folio book before any data is read.
    if (std::optional<FalhaValidacao> falha =
            validaFolhaNoLivro(*m_parametros.numeroFolha, leConfiguracaoFolhas()))
        throw ParametrosRecusados(*falha);
    // Filters are cleared before the IN-lists are rewritten, so every query of the month covers
    // the whole group; propostaDiferencial repeats these steps to obtain the same differential.
    m_parametros.linhasCfop.clear();
    m_parametros.linhasCategorias.clear();
    m_parametros.uf.clear();
    gravaListasRegistro(m_parametros);
    // Must precede leValores, which copies the text into the differences.
    m_emissaoParcial = emissaoParcialDe(m_parametros);
    m_deducoes = deducoesExcedentes(*m_parametros.grupo);
    // leValores needs m_deducoes and m_emissaoParcial, and montaPaginas needs the values and
    // m_folhas, hence this order.
    leValores();
    m_folhas =
        std::make_unique<NumeracaoFolhas>(*m_parametros.numeroLivro, *m_parametros.numeroFolha);
    montaPaginas();
}

ApuracaoIcms::~ApuracaoIcms() {
    m_documento.reset();
    m_relatorio.reset();
}

void ApuracaoIcms::leValores() {
    const GrupoEmpresa& grupo = *m_parametros.grupo;
    m_entradas = linhasCfop(apuracao::sqlEntradas(), m_parametros);
    m_diferencas.entradasCanceladas = linhasCfop(apuracao::sqlEntradasCanceladas(), m_parametros);
    m_diferencas.saidasCanceladas = linhasCfop(apuracao::sqlSaidasCanceladas(), m_parametros);
    m_diferencas.cupons = linhasCfop(apuracao::sqlCupons(), m_parametros);
    m_diferencas.semValorContabil = linhasCfop(apuracao::sqlSaidasSemValorContabil(), m_parametros);
    m_diferencas.emissaoParcial = m_emissaoParcial;
    // The exits are the exit register's CFOP summary, the consumer receipts it never lists
    // and the exits it lists without accounting value, under their CFOPs with 0.
    QList<LinhaCfop> semValorContabil = m_diferencas.semValorContabil;
    // Only this copy is zeroed; m_diferencas keeps the real accounting values, which the
    // observations zero on their own.
    for (LinhaCfop& l : semValorContabil)
        l.contabil = 0;
    m_saidas =
        juntaCfops(juntaCfops(linhasCfop(apuracao::sqlSaidas(), m_parametros), m_diferencas.cupons),
                   semValorContabil);
    const std::unique_ptr<Query> diferencial =
        consultaDoPeriodo(apuracao::sqlDiferencialAliquota(), m_parametros);
    diferencial->open();
    m_diferencial = centavos(diferencial->field(QStringLiteral("DIFERENCIAL")).value());
    m_ajustes = ajustesApuracao(grupo, m_parametros.inicial);
    m_guias = guiasApuracao(grupo, m_parametros.inicial);
    m_transportado = saldoTransportado(grupo, m_parametros.inicial);
    // The previous balance is taken first from an issued assessment, else the typed value, else
    // one stored for the month, else 0.
    Centavos anterior = 0;
    if (m_transportado)
        anterior = m_transportado->icms;
    else if (m_saldoInformado)
        anterior = centavos(*m_saldoInformado);
    else
        anterior = saldoInformado(grupo, m_parametros.inicial).value_or(0);
    m_icms = apura(debitosDasOperacoes(m_entradas, m_saidas),
                   creditosDasOperacoes(m_entradas, m_saidas), anterior, m_ajustes, m_deducoes);
    // Each state's substitution balance carried from the previous assessment, or an empty map when
    // none is carried.
    m_substituicoes = substituicaoPorUf(m_parametros, m_transportado ? m_transportado->substituicao
                                                                     : QMap<QString, Centavos>());
}

QStringList ApuracaoIcms::observacoes() const {
    QStringList texto = observacoesApuracao(m_diferencas, m_entradas, m_saidas, m_icms, m_deducoes);
    // Uses the raw adjustments, so the description test sees the text as the user entered it.
    if (const QString diferencial = observacaoDiferencial(m_diferencial, m_ajustes);
        !diferencial.isEmpty())
        texto << diferencial;
    // Item 009 is explained either by the issued assessment it came from, with its folios and
    // issue date, or as typed by the taxpayer.
    if (m_transportado)
        texto << QStringLiteral("Saldo credor do período anterior (item 009): item 014 da "
                                "apuração de %1%2, emitida em %3.")
                     .arg(mes(m_transportado->emissao.inicial),
                          folhasEmitidas(m_transportado->emissao),
                          dataTexto(m_transportado->emissao.emitidoEm.date()));
    else
        texto << QStringLiteral("Saldo credor do período anterior (item 009) informado pelo "
                                "contribuinte: não há apuração emitida deste grupo antes de %1.")
                     .arg(mes(m_parametros.inicial));
    return texto;
}

void ApuracaoIcms::montaPaginas() {
    QuadrosApuracao quadros;
    // Entry lines are grouped under CFOPs beginning 1, 2 and 3 (in the state, other states,
    // abroad); exits below under 5, 6 and 7.
    quadros.operacoes(QStringLiteral("ENTRADAS"), m_entradas,
                      {{1, QStringLiteral("do Estado")},
                       {2, QStringLiteral("de outros Estados")},
                       {3, QStringLiteral("do Exterior")}});
    quadros.operacoes(QStringLiteral("SAÍDAS"), m_saidas,
                      {{5, QStringLiteral("para o Estado")},
                       {6, QStringLiteral("para outros Estados")},
                       {7, QStringLiteral("para o Exterior")}});
    quadros.itens(QString(), m_icms, ajustesComCodigo(m_ajustes));
    // The retained substitution tax is the substitution column summed over the exit lines.
    QList<std::pair<QString, Centavos>> complementares = {
        {QStringLiteral("ICMS do diferencial de alíquota das entradas"), m_diferencial},
        {QStringLiteral("ICMS retido por substituição tributária nas saídas"),
         somaCfop(m_saidas).substituicao}};
    // Each guide adds its own line with its amount in cents.
    for (const GuiaRecolhimento& g : m_guias)
        complementares.append({textoGuia(g), centavos(g.valor)});
    quadros.valores(QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), complementares);
    quadros.texto(QStringLiteral("OBSERVAÇÕES"), observacoes());
    // Kept as a member because the report keeps a pointer to it through setPipeline and reads it
    // when printing.
    m_quadros = std::make_unique<platform::report::MemoryPipeline>(QuadrosApuracao::campos(),
                                                                   quadros.linhas());
    QList<std::pair<QString, platform::report::Pipeline*>> paginasSubstituicao;
    // Substitution pages are built only when the summary is requested; registraEmissao stores
    // every state's items either way.
    if (m_parametros.resumoSubstituicao)
        for (const SubstituicaoUf& s : m_substituicoes) {
            QuadrosApuracao substituicao;
            substituicao.itens(QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - "), s.itens(),
                               creditosSubstituicao(s));
            // Each unique_ptr keeps its pipeline at a fixed address even when the vector grows, so
            // the pointers handed to the subreports stay valid.
            m_quadrosSubstituicao.push_back(std::make_unique<platform::report::MemoryPipeline>(
                QuadrosApuracao::campos(), substituicao.linhas()));
            paginasSubstituicao.append({QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA - UF %1").arg(s.uf),
                                        m_quadrosSubstituicao.back().get()});
        }
    Query empresa;
    empresa.setSql(apuracao::sqlEmpresa());
    empresa.setParam(QStringLiteral("CODIGO_EMPRESA"), m_parametros.grupo->codigo_empresa);
    empresa.open();
    const CabecalhoApuracao cabecalho{
        empresa.field(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).asString(),
        empresa.field(QStringLiteral("CNPJ_EMPRESA")).asString(),
        empresa.field(QStringLiteral("INSCRICAO_ESTADUAL_EMPRESA")).asString(),
        m_parametros.periodo(), m_emissaoParcial};
    m_relatorio = std::make_unique<platform::report::Report>(QStringLiteral("ppApuracao"));
    montaPaginasApuracao(*m_relatorio, *m_quadros, paginasSubstituicao, cabecalho, *m_folhas);
    NumeracaoFolhas* folhas = m_folhas.get();
    // Each print re-reads the folio configuration into the counter before pages are numbered.
    m_relatorio->setBeforePrint([folhas] { folhas->inicia(leConfiguracaoFolhas()); });
    // Built last, on the finished report; the destructor releases the document before the report.
    m_documento = std::make_unique<platform::report::ReportDocument>(*m_relatorio);
}

void ApuracaoIcms::registraEmissao(qint64 id) {
    const GrupoEmpresa& grupo = *m_parametros.grupo;
    registraItens(grupo, m_parametros.inicial, id, QuadroApuracao::Icms, m_icms);
    for (const SubstituicaoUf& s : m_substituicoes)
        registraItens(grupo, m_parametros.inicial, id, QuadroApuracao::Substituicao, s.itens(),
                      s.uf);
    // A typed balance is stored only when none was carried, so a later check by saldoInformado for
    // this month finds it.
    if (m_saldoInformado && !m_transportado)
        guardaSaldoInformado(grupo, m_parametros.inicial, centavos(*m_saldoInformado));
}

QStringList ApuracaoIcms::avisosEmitido() const {
    // No months means no warning; one month gets the singular wording, several the plural.
    const QList<QDate> meses = mesesAReemitir(*m_parametros.grupo, m_parametros.inicial);
    if (meses.isEmpty())
        return {};
    return {QStringLiteral("%1 deste grupo, já %2, %3 o saldo credor do período anterior de "
                           "antes desta emissão: %4 de novo, em ordem.")
                .arg(meses.size() == 1 ? QStringLiteral("A apuração de ") + textoMeses(meses)
                                       : QStringLiteral("As apurações de ") + textoMeses(meses),
                     meses.size() == 1 ? QStringLiteral("emitida") : QStringLiteral("emitidas"),
                     meses.size() == 1 ? QStringLiteral("tomou") : QStringLiteral("tomaram"),
                     meses.size() == 1 ? QStringLiteral("emita-a") : QStringLiteral("emita-as"))};
}

} // namespace livros
