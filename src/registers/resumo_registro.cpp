/*
 * Adds one summary section to the report's summary band as a subreport fed by the section's
 * pipeline. The section has a company heading with its folio, a grey bar with the section's
 * caption and column titles under an ICMS span. Its detail rows show the grouping column and seven
 * amounts, and a total row sums them. The caller's NumeracaoFolhas numbers pages across sections,
 * and the style chooses framed or plain lines and whether the heading repeats.
 */
#include "registers/resumo_registro.h"

#include "platform/report/band_context.h"
#include "platform/report/report.h"
#include "platform/report/subreport.h"

#include <memory>

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Report;
using platform::report::SubReport;

BlocoEmpresa secaoResumo(Band& sumario, const SecaoResumo& secao, const EstiloResumo& estilo,
                         NumeracaoFolhas& folhas) {
    const double largura = estilo.largura;
    auto& sub = sumario.add<SubReport>(QString::fromLatin1(secao.nome), QRectF(0, 0, largura, 0),
                                       SubReport::Mode::Section);
    Report& r = sub.report();
    r.setPipeline(secao.dados);
    Band& cabecalho = r.pageHeader();
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, estilo.titulo, secao.nomes, largura, estilo.alinhamentoLivro);
    // Every page of the section takes its folio, in order, whether the heading shows or not;
    // the section's (empty) title marks its first page.
    auto inicio = std::make_shared<bool>(true);
    // The title band prints once at the section's start and raises the flag; the heading handler
    // lowers it. The shared_ptr lets both lambdas share the flag after this function returns.
    r.title().setBeforePrint([inicio](BandContext&) { *inicio = true; });
    cabecalho.setBeforePrint(
        [bloco, &folhas, &cabecalho, inicio, umaVez = estilo.cabecalhoUmaVez](BandContext& c) {
            bloco.folhaLivro(folhas.pagina(c.pageNumber()));
            cabecalho.setVisible(!umaVez || *inicio);
            *inicio = false;
        });
    barraPrata(cabecalho, QString(), 0, 17.2, largura, 4.6);
    rotulo(cabecalho, QString(), 0, 17.8, largura, QString::fromUtf8(secao.barra), arial(8, true),
           Align::Center);
    const QString grupo = QString::fromLatin1(secao.coluna);
    // Columns: the grouping column, then the seven amounts.
    const QList<std::pair<QString, const char*>> colunas = {
        {QStringLiteral("VALOR_CONTABIL"), "VALOR CONTABIL"},
        {QStringLiteral("BASE_CALC_ICMS"), "BASE DE CALCULO"},
        {QStringLiteral("VALOR_ICMS"), estilo.tituloImposto},
        {QStringLiteral("VALOR_ICMS_ISENTAS"), "ISENTAS"},
        {QStringLiteral("VALOR_ICMS_OUTRAS"), "OUTRAS"},
        {QStringLiteral("VLR_IPI_ITEM"), "IPI"},
        {QStringLiteral("VALOR_ICMS_ST"), "ICMS ST"}};
    const double inicioValores = 22.0;
    const double passo = 25.0;
    const FontStyle negrito = arial(6, true);
    const double yIcms = 22.6;
    const double yTitulos = yIcms + alturaLinha(6) + 0.4;
    // The ICMS caption spans x 47 to 147, the columns i = 1 to 4 (base, tax, exempt, other), and
    // its rule runs from 49 to 145.
    rotulo(cabecalho, QString(), inicioValores + passo, yIcms, 4 * passo, QStringLiteral("ICMS"),
           negrito, Align::Center);
    linhaHorizontal(cabecalho, inicioValores + passo + 2, inicioValores + 5 * passo - 2,
                    yIcms + alturaLinha(6) + 0.1);
    const Align alinhamentoGrupo = estilo.linhasEmolduradas ? Align::Left : Align::Center;
    const double xGrupo = estilo.linhasEmolduradas ? 1.0 : 0.0;
    rotulo(cabecalho, QString(), xGrupo, yTitulos, 20, grupo, negrito, alinhamentoGrupo);
    Band& linha = r.detail();
    Band& total = r.summary();
    if (estilo.linhasEmolduradas) {
        linha.setHeight(alturaLinha(6) + 0.8);
        moldura(linha, QString(), 0, 0, largura, linha.height());
        total.setHeight(alturaLinha(6) + 1.0);
        moldura(total, QString(), 0, 0, largura, total.height());
    } else {
        linha.setHeight(alturaLinha(6) + 0.3);
        total.setHeight(alturaLinha(6) + 1.2);
        linhaHorizontal(total, 0, largura, 0.3);
    }
    const double yTotal = estilo.linhasEmolduradas ? 0.5 : 0.8;
    campo(linha, QString(), xGrupo, 0.2, 20, grupo, arial(6), alinhamentoGrupo);
    rotulo(total, QString(), xGrupo, yTotal, 20, QStringLiteral("Total"), negrito,
           alinhamentoGrupo);
    const QString formatoValor = QStringLiteral(",0.00;-,0.00");
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        // Column i starts at 22 + 25·i, from 22 for the accounting value to 172 for ICMS ST, and a
        // width of 24 leaves a one-unit gap.
        const double x = inicioValores + i * passo;
        rotulo(cabecalho, QString(), x, yTitulos, passo - 1, QString::fromLatin1(colunas[i].second),
               negrito, Align::Right);
        campo(linha, QString(), x, 0.2, passo - 1, colunas[i].first, arial(6), Align::Right,
              formatoValor);
        // Only the plain-style UF summary totals OUTRAS with the mask "###,###,##0.00"; every
        // other total uses formatoValor.
        const bool outrasPorUf =
            !estilo.linhasEmolduradas && grupo == u"UF" && colunas[i].first == u"VALOR_ICMS_OUTRAS";
        soma(total, QString(), x, yTotal, passo - 1, colunas[i].first,
             outrasPorUf ? QStringLiteral("###,###,##0.00") : formatoValor, negrito);
    }
    // The heading ends 0.8 below the title row, and its closing rule sits 0.3 above that bottom.
    cabecalho.setHeight(yTitulos + alturaLinha(6) + 0.8);
    linhaHorizontal(cabecalho, 0, largura, cabecalho.height() - 0.3);
    return bloco;
}

} // namespace livros
