// The entry register's pages: every position (mm from the left margin), size and text of the
// book in one place.
#include "platform/format/float_format.h"
#include "platform/report/band_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/subreport.h"
#include "registers/livro_entrada.h"
#include "registers/secoes_registro.h"

#include <memory>

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Memo;
using platform::report::Report;
using platform::report::SubReport;

namespace {

// The title in the heading block of the register pages, the no-movement page and both summaries.
const QString registroDeEntradas = QStringLiteral("Registro de Entradas");
// The same 197.6 mm closes the last heading cell, bounds each rule and sets the width of the
// summaries.
constexpr double largura = 197.6; // the frame's right side

// The heading row: cells between the rules of the page header (17.2 to 26.7 mm).
constexpr double topoTitulos = 17.2;
// The header's side rules run from 0 down to this line, and the no-movement header ends exactly
// here (26.7).
constexpr double fimTitulos = 26.7;
// Each entry is a cell's left edge, right edge and one or two heading lines. The cells abut, so
// each right edge is the next left edge: ESP runs from 11.9 to 18.0.
const QList<Titulo> titulos = {
    {0.0, 11.9, "DATA", "ENTRADA"},
    {11.9, 18.0, "ESP"},
    {18.0, 24.3, "SERIE"},
    {24.3, 36.5, "NUMERO", "DOCUMENTO"},
    {36.5, 48.7, "DATA", "DOCUMENTO"},
    {48.7, 69.6, "CODIGO", "EMITENTE"},
    {69.6, 73.8, "UF"},
    {73.8, 92.1, "VALOR", "CONTABIL"},
    {92.1, 98.4, "CFOP"},
    {98.4, 104.0, "ICMS", "IPI"},
    {104.0, 121.7, "BASE", "CALCULO"},
    {121.7, 127.5, "ALIQ"},
    {127.5, 139.4, "IMPOSTO", "CREDITADO"},
    {139.4, 155.6, "ISENTAS"},
    {155.6, 172.2, "OUTRAS"},
    {172.2, largura, "OBSERVAÇÃO"},
};
// The rules that run down the detail block: the first five columns form one cell.
const QList<double> regrasDetalhe = {48.7,  69.6,  73.8,  92.1,  98.4, 104.0,
                                     121.7, 127.5, 139.4, 155.6, 172.2};

// Tax-line columns, from the detail's left margin: (left, width).
constexpr QPair<double, double> colunaContabil{74.1, 17.5};
// Page positions, shifted inside the tax-line subreport. The base field runs from 106.1 to 121.2,
// inside the BASE CALCULO cell (104.0 to 121.7).
constexpr QPair<double, double> colunaBase{106.1, 15.1};
// 127.3 + 11.6 = 138.9, which ends before the ISENTAS rule at 139.4.
constexpr QPair<double, double> colunaImposto{127.3, 11.6};
constexpr QPair<double, double> colunaIsentas{139.5, 15.9};
constexpr QPair<double, double> colunaOutras{155.6, 16.1};
// The CFOP rule. The tax-line subreport starts here, so its fields sit at their page x minus 92.1.
constexpr double inicioLinhas = 92.1;

// formatoValor and formatoContabil each have a negative section after the ';' (a minus sign, or
// parentheses); formatoTransporte has a single section.
const QString formatoValor = QStringLiteral(",0.00;-,0.00");
const QString formatoContabil = QStringLiteral("#,0.00;(#,0.00)");
const QString formatoTransporte = QStringLiteral("###,###,##0.00");

// The page header's frame, heading row and rules (also on the no-movement page).
void molduraCabecalho(Band& band) {
    // The frame's top rule; the side rules stop at the bottom of the heading row.
    linhaHorizontal(band, 0, largura, 0);
    linhaVertical(band, 0, 0, fimTitulos);
    linhaVertical(band, largura, 0, fimTitulos);
    linhaHorizontal(band, 0, largura, topoTitulos);
    linhaHorizontal(band, 0, largura, fimTitulos);
    // The first cell's left edge, at 0, is skipped because the frame's side rule already draws it.
    for (const Titulo& titulo : titulos)
        if (titulo.de > 0)
            linhaVertical(band, titulo.de, topoTitulos, fimTitulos);
    // The headings are set at 19.7 in bold 5-point type.
    titulosColunas(band, titulos, 19.7, arial(5, true));
}

// The tax lines of one document: CFOP once per CFOP, ICMS before IPI.
void montaLinhas(Band& detalhe, platform::report::Pipeline& linhas) {
    // The subreport spans 92.1 to 172.5 mm (80.4 wide) and is 2.5 high, one row per tax line,
    // inline with the document's block.
    auto& sub = detalhe.add<SubReport>(QStringLiteral("ppSubReport1"),
                                       QRectF(inicioLinhas, 0.4, 172.5 - inicioLinhas, 2.5),
                                       SubReport::Mode::Inline);
    Report& r = sub.report();
    r.setPipeline(&linhas);
    Band& linha = r.detail();
    linha.setName(QStringLiteral("ppDetailBand2"));
    // Each tax line is one row of 6-point text tall.
    linha.setHeight(alturaLinha(6));
    const FontStyle fonte = arial(6);
    // Converts a page x to a subreport x, e.g. 92.9 → 0.8.
    const auto x = [](double pagina) { return pagina - inicioLinhas; };
    FieldText& cfop =
        campo(linha, QStringLiteral("ppDBTxtCFOP"), x(92.9), 0, 6.0, QStringLiteral("CFOP"), fonte);
    // The tax kind sits in the ICMS/IPI cell (98.4 to 104.0), in a smaller font.
    campo(linha, QString(), x(99.2), 0.2, 5.0, QStringLiteral("TIPO"), arial(5));
    campo(linha, QString(), x(colunaBase.first), 0, colunaBase.second,
          QStringLiteral("BASE_CALCULO"), fonte, Align::Right, formatoValor);
    // The rate ends inside its cell, short of the rule at 127.5.
    campo(linha, QString(), x(122.0), 0, 5.3, QStringLiteral("ALIQUOTA"), fonte, Align::Right,
          formatoContabil);
    campo(linha, QString(), x(colunaImposto.first), 0, colunaImposto.second,
          QStringLiteral("VALOR_IMPOSTO"), fonte, Align::Right, formatoValor);
    campo(linha, QString(), x(colunaIsentas.first), 0, colunaIsentas.second,
          QStringLiteral("VALOR_ISENTAS"), fonte, Align::Right, formatoValor);
    campo(linha, QString(), x(colunaOutras.first), 0, colunaOutras.second,
          QStringLiteral("VALOR_OUTRAS"), fonte, Align::Right, formatoValor);
    auto& grupoCfop = r.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("CFOP"));
    grupoCfop.header().setName(QStringLiteral("ppGroupHeaderBand3"));
    // The header of a new CFOP group makes the code visible, and every line hides it after
    // printing. So only the first line of each CFOP run shows it; moving either hook changes that.
    grupoCfop.header().setAfterPrint([&cfop](BandContext&) { cfop.setVisible(true); });
    linha.setAfterPrint([&cfop](BandContext&) { cfop.setVisible(false); });
}

// The detail block of a document or voided range.
void montaDetalhe(Band& detalhe, platform::report::Pipeline& linhas) {
    detalhe.setName(QStringLiteral("ppDetailBand1"));
    // 7.6 mm holds three text rows, at y1, y2 and y3.
    detalhe.setHeight(7.6);
    const FontStyle fonte = arial(6);
    const FontStyle pequena = arial(5);
    const double y1 = 0.4;
    const double y2 = 2.9;
    const double y3 = 5.1;
    // The first row fills the first five heading cells: entry date, species, series, number and
    // issue date.
    campo(detalhe, QString(), 0.8, y1, 11.0, QStringLiteral("DATA_SAIDA_ENTRADA"), fonte);
    campo(detalhe, QString(), 13.0, y1, 5.0, QStringLiteral("ESPECIE"), fonte);
    campo(detalhe, QString(), 19.6, y1, 4.4, QStringLiteral("SERIE"), fonte, Align::Center);
    // Width 0 with auto-size: the field takes its text's width rather than a fixed cell.
    campo(detalhe, QString(), 36.0, y1, 0.0, QStringLiteral("DOCUMENTO"), fonte, Align::Right)
        .setAutoSize(true);
    campo(detalhe, QString(), 37.8, y1, 10.8, QStringLiteral("DATA_EMISSAO"), fonte);
    // The second and third rows span the merged first five columns (0.8 to 47.9): the issuer's
    // name, then the access key.
    campo(detalhe, QString(), 0.8, y2, 47.1, QStringLiteral("RAZAO_SOCIAL_EMITENTE"), pequena);
    campo(detalhe, QString(), 0.8, y3, 47.1, QStringLiteral("CHAVE_ACESSO"), pequena);
    // Tax number and registration share the CODIGO EMITENTE cell (48.7 to 69.6) on rows one and
    // two.
    campo(detalhe, QString(), 49.5, y1, 19.8, QStringLiteral("CPF_CNPJ"), fonte);
    campo(detalhe, QString(), 49.5, y2, 19.8, QStringLiteral("RG_INSCRICAO"), fonte);
    campo(detalhe, QString(), 70.4, y1, 0.0, QStringLiteral("UF"), fonte).setAutoSize(true);
    campo(detalhe, QString(), colunaContabil.first, y1, colunaContabil.second,
          QStringLiteral("VALOR_CONTABIL"), fonte, Align::Right, formatoContabil);
    // The document's CFOP sits on row two of the VALOR CONTABIL cell, under the accounting value.
    campo(detalhe, QString(), 77.3, y2, 0.0, QStringLiteral("CFOP"), fonte, Align::Center);
    montaLinhas(detalhe, linhas);
    // The observations memo fills the last cell, from 173.0 to 196.3, short of the frame at 197.6.
    detalhe.add<Memo>(QString(), QRectF(173.0, y1, 23.3, alturaLinha(5)),
                      QStringLiteral("OBSERVACOES_LIVROS"), pequena);
    // The rules read the band's height when called, so they must come after setHeight(7.6) to span
    // the whole block.
    linhaVertical(detalhe, 0, 0, detalhe.height(), true);
    linhaVertical(detalhe, largura, 0, detalhe.height(), true);
    for (double x : regrasDetalhe)
        linhaVertical(detalhe, x, 0, detalhe.height(), true);
}

// The company group's footer: the totals box, then the substitution-tax statement.
void montaTotais(Band& rodape, const MontagemRegistro& m) {
    rodape.setName(QStringLiteral("ppGroupFooterBand1"));
    // 24.1 mm holds the totals box; the substitution statement is placed below wherever the box
    // ends.
    rodape.setHeight(24.1);
    // The group's footer suppresses the page footer.
    rodape.setHidesPageFooter(true);
    // The ICMS totals sit under the same columns as the detail: the accounting total under VALOR
    // CONTABIL, the others under base, credited, exempt and other.
    QList<LinhaTotais> linhas = {{QStringLiteral("ICMS"),
                                  {{QStringLiteral("TOTAL_VALOR_CONTABIL_GERAL"), colunaContabil},
                                   {QStringLiteral("TOTAL_BASE_ICMS"), colunaBase},
                                   {QStringLiteral("TOTAL_ICMS"), colunaImposto},
                                   {QStringLiteral("TOTAL_ICMS_ISENTAS"), colunaIsentas},
                                   {QStringLiteral("TOTAL_ICMS_OUTRAS"), colunaOutras}}}};
    // The IPI line is added only when IPI is shown; montaSemMovimentacao keeps the same rule and
    // order for its labels.
    if (m.ipiVisivel)
        linhas.append({QStringLiteral("IPI"),
                       {{QStringLiteral("TOTAL_BASE_IPI"), colunaBase},
                        {QStringLiteral("TOTAL_IPI"), colunaImposto},
                        {QStringLiteral("TOTAL_IPI_ISENTAS"), colunaIsentas},
                        {QStringLiteral("TOTAL_IPI_OUTRAS"), colunaOutras}}});
    // The last two lines carry one amount each, under the base column.
    linhas.append({QStringLiteral("Diferêncial Aliquota"),
                   {{QStringLiteral("TOTAL_ICMS_DIFERENCIAL"), colunaBase}}});
    linhas.append({QStringLiteral("Substituição Tributária"),
                   {{QStringLiteral("TOTAL_ICMS_ST"), colunaBase}}});
    // The box runs from 0.8 to the frame, its labels ending at 106.1 − 0.6 = 105.5. It returns the
    // y where it ends, and the statement starts 2.5 mm below that.
    const double fim = caixaTotais(rodape, 0.8, largura, colunaBase.first - 0.6,
                                   QStringLiteral("TOTAL_NOTAS"), linhas);
    // Without a substitution pipeline the footer has only the totals box.
    if (!m.substituicao)
        return;
    auto& sub = rodape.add<SubReport>(QStringLiteral("ppSubReportSubs"),
                                      QRectF(0, fim + 2.5, 100, 10), SubReport::Mode::Inline);
    Report& r = sub.report();
    r.setPipeline(m.substituicao);
    Band& titulo = r.title();
    rotulo(titulo, QString(), 0, 0, 100,
           QStringLiteral("DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP"), arial(8, true));
    // Column headings sit one 8-point line below the title, plus 0.6 mm.
    const double yTitulos = alturaLinha(8) + 0.6;
    const FontStyle titulos7 = arial(7, true);
    rotulo(titulo, QString(), 0, yTitulos, 12, QStringLiteral("CFOP"), titulos7, Align::Right);
    rotulo(titulo, QString(), 16, yTitulos, 28, QStringLiteral("Base Cálculo"), titulos7,
           Align::Right);
    rotulo(titulo, QString(), 48, yTitulos, 24, QStringLiteral("ICMS ST"), titulos7, Align::Right);
    // The title band fits the title, the headings and 0.4 mm.
    titulo.setHeight(yTitulos + alturaLinha(7) + 0.4);
    const QString formato = QStringLiteral("#,0.00;-#,0.00");
    Band& linha = r.detail();
    linha.setHeight(alturaLinha(8));
    campo(linha, QString(), 0, 0, 12, QStringLiteral("CFOP"), arial(8), Align::Right);
    campo(linha, QString(), 16, 0, 28, QStringLiteral("BASE_CALCULO"), arial(8), Align::Right,
          formato);
    campo(linha, QString(), 48, 0, 24, QStringLiteral("ICMS"), arial(8), Align::Right, formato);
    // The summary adds base and ICMS ST over every row of the substitution pipeline.
    Band& total = r.summary();
    total.setHeight(alturaLinha(8) + 0.4);
    rotulo(total, QString(), 0, 0.4, 12, QStringLiteral("Total"), arial(8, true), Align::Right);
    soma(total, QString(), 16, 0.4, 28, QStringLiteral("BASE_CALCULO"), formato, arial(8, true));
    soma(total, QString(), 48, 0.4, 24, QStringLiteral("ICMS"), formato, arial(8, true));
}

// One summary section: its subreport's name, its bar text (UTF-8), the grouping column (also its
// heading), the label names of its heading block, and the pipeline it runs on.
struct SecaoResumo {
    const char* nome;
    const char* barra;
    const char* coluna;
    NomesBloco nomes;
    platform::report::Pipeline* dados;
};

// A summary section on pages of its own: the heading block and bar on every page, one line
// per state or CFOP, the "Total" line at the end.
BlocoEmpresa montaResumo(Band& sumario, const SecaoResumo& secao, NumeracaoFolhas& folhas) {
    // Height 0 in section mode: the content sets the size, on pages of its own after the
    // register's detail.
    auto& sub = sumario.add<SubReport>(QString::fromLatin1(secao.nome), QRectF(0, 0, largura, 0),
                                       SubReport::Mode::Section);
    Report& r = sub.report();
    r.setPipeline(secao.dados);
    Band& cabecalho = r.pageHeader();
    // Each section gets its own heading block and returns it, so the caller can fill in the period
    // and company.
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, registroDeEntradas, secao.nomes, largura, Align::Right);
    // The folio comes from the same NumeracaoFolhas as the register's pages, looked up by the page
    // number the context reports.
    cabecalho.setBeforePrint([bloco, &folhas](BandContext& contexto) {
        bloco.folhaLivro(folhas.pagina(contexto.pageNumber()));
    });
    // A silver bar at 17.2 mm, 4.6 high, with the section's title centred at 17.8.
    barraPrata(cabecalho, QString(), 0, 17.2, largura, 4.6);
    rotulo(cabecalho, QString(), 0, 17.8, largura, QString::fromUtf8(secao.barra), arial(8, true),
           Align::Center);
    const QString grupo = QString::fromLatin1(secao.coluna);
    // Columns: the grouping column, then the seven amounts.
    const QList<std::pair<QString, const char*>> colunas = {
        {QStringLiteral("VALOR_CONTABIL"), "VALOR CONTABIL"},
        {QStringLiteral("BASE_CALC_ICMS"), "BASE DE CALCULO"},
        {QStringLiteral("VALOR_ICMS"), "IMPOSTO CREDITADO"},
        {QStringLiteral("VALOR_ICMS_ISENTAS"), "ISENTAS"},
        {QStringLiteral("VALOR_ICMS_OUTRAS"), "OUTRAS"},
        {QStringLiteral("VLR_IPI_ITEM"), "IPI"},
        {QStringLiteral("VALOR_ICMS_ST"), "ICMS ST"}};
    // Seven amount columns start at 22.0, 25.0 apart and 24 wide: the last runs from 172 to 196,
    // inside the 197.6 frame.
    const double inicio = 22.0;
    const double passo = 25.0;
    const FontStyle negrito = arial(6, true);
    const double yIcms = 22.6;
    const double yTitulos = yIcms + alturaLinha(6) + 0.4;
    // The ICMS heading spans the base, credited, exempt and other columns (i = 1 to 4): x from 47
    // to 147.
    rotulo(cabecalho, QString(), inicio + passo, yIcms, 4 * passo, QStringLiteral("ICMS"), negrito,
           Align::Center);
    // The rule under ICMS is inset 2 mm on each side: 49 to 145.
    linhaHorizontal(cabecalho, inicio + passo + 2, inicio + 5 * passo - 2,
                    yIcms + alturaLinha(6) + 0.1);
    rotulo(cabecalho, QString(), 0, yTitulos, 20, grupo, negrito, Align::Center);
    Band& linha = r.detail();
    linha.setHeight(alturaLinha(6) + 0.3);
    campo(linha, QString(), 0, 0.2, 20, grupo, arial(6), Align::Center);
    Band& total = r.summary();
    total.setHeight(alturaLinha(6) + 1.2);
    linhaHorizontal(total, 0, largura, 0.3);
    rotulo(total, QString(), 0, 0.8, 20, QStringLiteral("Total"), negrito, Align::Center);
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const double x = inicio + i * passo;
        rotulo(cabecalho, QString(), x, yTitulos, passo - 1, QString::fromLatin1(colunas[i].second),
               negrito, Align::Right);
        campo(linha, QString(), x, 0.2, passo - 1, colunas[i].first, arial(6), Align::Right,
              formatoValor);
        // In the state summary only, the total of OUTRAS uses formatoTransporte instead of
        // formatoValor.
        const bool outrasPorUf = grupo == u"UF" && colunas[i].first == u"VALOR_ICMS_OUTRAS";
        soma(total, QString(), x, 0.8, passo - 1, colunas[i].first,
             outrasPorUf ? formatoTransporte : formatoValor, negrito);
    }
    // The height is set only after all headings are placed, and the closing rule, 0.3 mm above the
    // bottom, reads that height.
    cabecalho.setHeight(yTitulos + alturaLinha(6) + 0.8);
    linhaHorizontal(cabecalho, 0, largura, cabecalho.height() - 0.3);
    return bloco;
}

} // namespace

void LivroEntrada::montaRegistro(MontagemRegistro& m) const {
    Report& r = m.relatorio;
    // One detail per document; the tax lines come from m.linhas through the subreport.
    r.setPipeline(m.documentos);
    const QString periodo = m.parametros.periodo();

    Band& cabecalho = r.pageHeader();
    cabecalho.setName(QStringLiteral("ppHeaderBand1"));
    // 31.2 mm holds the heading block, the frame down to 26.7 and the transport bar from 27.2 to
    // 30.7.
    cabecalho.setHeight(31.2);
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, registroDeEntradas,
                     {QStringLiteral("pplblPeriodo1"), QStringLiteral("pplblNumLivro"),
                      QStringLiteral("pplblFolha")},
                     largura, Align::Right);
    bloco.periodo->setText(periodo);
    molduraCabecalho(cabecalho);
    // The bar's value cell takes the accounting column, so the carried amount lines up with VALOR
    // CONTABIL.
    const BarraTransporte transporte = barraTransporte(
        cabecalho,
        {27.2, largura, 3.5, 72.0, colunaContabil.first, colunaContabil.second, Align::Right},
        QStringLiteral("Valor de Transporte"), QStringLiteral("pplblVlrTransp"));

    montaDetalhe(r.detail(), *m.linhas);

    // The company group's footer prints the totals box when CGC changes and at the end.
    auto& grupoEmpresa = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CGC"));
    montaTotais(grupoEmpresa.footer(), m);
    auto& grupoDocumento = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQ"));
    // A document's block is kept together on one page; its 0.3 mm footer draws the rule that
    // closes each document.
    grupoDocumento.setKeepTogether(true);
    grupoDocumento.footer().setHeight(0.3);
    linhaHorizontal(grupoDocumento.footer(), 0, largura, 0);

    Band& rodape = r.pageFooter();
    rodape.setName(QStringLiteral("ppFooterBand1"));
    rodape.setHeight(4.5);
    barraTransporte(rodape, {0.5, largura, 3.5, 72.0, 0, 0, Align::Right},
                    QStringLiteral("Valor à Transportar"), QString());
    // The running sum of VALOR_CONTABIL is centred vertically in the 3.5 mm bar: 0.5 + (3.5 − line
    // height) / 2.
    auto& aTransportar = soma(rodape, QStringLiteral("ppDBCalc1"), colunaContabil.first,
                              0.5 + (3.5 - alturaLinha(6)) / 2.0, colunaContabil.second,
                              QStringLiteral("VALOR_CONTABIL"), formatoTransporte, arial(6, true));
    // After each page footer prints, its sum is copied into the header's transport value, so the
    // next page's header shows the amount carried from the page before.
    rodape.setAfterPrint([&aTransportar, valor = transporte.valor](BandContext&) {
        valor->setText(platform::format::formatFloat(formatoTransporte, aTransportar.printed()));
    });

    // Collects the heading blocks of the register and of each summary, so that the period and
    // company can be set on all of them.
    QList<BlocoEmpresa> blocos = {bloco};
    // Each summary section is built only when its pipeline is given.
    if (m.resumoUf)
        blocos.append(
            montaResumo(r.summary(),
                        {"ppSubReportUF",
                         "Demonstrativo de Entradas por Unidade de Federação",
                         "UF",
                         {QStringLiteral("pplblPeriodo2"), QStringLiteral("pplblNumLivro2"),
                          QStringLiteral("pplblFolha2")},
                         m.resumoUf},
                        m.folhas));
    if (m.resumoCfop)
        blocos.append(
            montaResumo(r.summary(),
                        {"ppSubReportCFOP",
                         "Demonstrativo de Entradas por CFOP",
                         "CFOP",
                         {QStringLiteral("pplblPeriodo3"), QStringLiteral("pplblNumLivro3"),
                          QStringLiteral("pplblFolha3")},
                         m.resumoCfop},
                        m.folhas));
    for (const BlocoEmpresa& b : blocos)
        b.periodo->setText(periodo);
    NumeracaoFolhas& folhas = m.folhas;
    // The summaries print after the detail, so their headings keep whatever the register's last
    // page header set.
    cabecalho.setBeforePrint([blocos, bloco, transporte, &folhas](BandContext& contexto) {
        // The summaries' headings show the company of the register's current row.
        for (const BlocoEmpresa& b : blocos)
            b.empresa(contexto.field(QStringLiteral("RAZAO_SOCIAL")).toString(),
                      contexto.field(QStringLiteral("CGC")).toString(),
                      contexto.field(QStringLiteral("INSCRICAO_ESTADUAL")).toString());
        bloco.folhaLivro(folhas.pagina(contexto.pageNumber()));
        // The first page has nothing carried over, so the transport bar is hidden on it.
        transporte.mostra(contexto.pageNumber() > 1);
    });
}

void LivroEntrada::montaSemMovimentacao(MontagemRegistro& m,
                                        platform::report::Pipeline& empresa) const {
    Report& r = m.relatorio;
    r.setPaperSize(QSizeF(210.079, 294.641));
    // Runs over the company pipeline instead of the documents.
    r.setPipeline(&empresa);
    Band& cabecalho = r.pageHeader();
    cabecalho.setName(QStringLiteral("ppHeaderBand4"));
    // 26.7 is fimTitulos, so the header ends at the bottom of the heading row.
    cabecalho.setHeight(26.7);
    const BlocoEmpresa bloco = blocoEmpresa(cabecalho, registroDeEntradas,
                                            {QStringLiteral("ppLblPeriodoSemMovimentacao"),
                                             QStringLiteral("ppLblNumeroLivroSemMovimentacao"),
                                             QStringLiteral("ppLblFolhaSemMovimentacao")},
                                            largura, Align::Right);
    bloco.periodo->setText(m.parametros.periodo());
    molduraCabecalho(cabecalho);
    NumeracaoFolhas& folhas = m.folhas;
    // This pipeline names its company columns with an _EMPRESA suffix, unlike the register's rows.
    cabecalho.setBeforePrint([bloco, &folhas](BandContext& contexto) {
        bloco.empresa(contexto.field(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString(),
                      contexto.field(QStringLiteral("CNPJ_EMPRESA")).toString(),
                      contexto.field(QStringLiteral("INSCRICAO_ESTADUAL_EMPRESA")).toString());
        // The page takes a single folio instead of one per page number.
        bloco.folhaLivro(folhas.paginaUnica());
    });

    Band& detalhe = r.detail();
    detalhe.setName(QStringLiteral("ppDetailBand4"));
    // 254 mm: the text, the diagonal words and the rules down to 237, then the 16 mm totals frame
    // ending at 253.
    detalhe.setHeight(254.0);
    const FontStyle dez = arial(10);
    rotulo(detalhe, QString(), 1.5, 1.0, 190,
           QStringLiteral("S E M   M O V I M E N T A Ç Ã O   P A R A   O   P E R Í O D O "), dez);
    // The two words written diagonally, a letter a line, each indented by spaces.
    const double passo = alturaLinha(10);
    // y is shared by both diagonal calls and never reset, so the second word starts at 15 + 16
    // lines, below the first word's 16 entries.
    double y = 15.0;
    const auto diagonal = [&](double x, const QList<std::pair<int, QString>>& letras) {
        for (const auto& [espacos, letra] : letras) {
            // An empty entry only advances a line; an entry of " " draws a blank label.
            if (!letra.isEmpty())
                rotulo(detalhe, QString(), x, y, 100, QString(espacos, u' ') + letra, dez);
            y += passo;
        }
    };
    diagonal(2.0, {{0, QStringLiteral("S")},
                   {3, QStringLiteral("E")},
                   {6, QStringLiteral("M")},
                   {0, QStringLiteral(" ")},
                   {11, QStringLiteral("M")},
                   {14, QStringLiteral("O")},
                   {17, QStringLiteral("V")},
                   {20, QStringLiteral("I")},
                   {22, QStringLiteral("M")},
                   {26, QStringLiteral("E")},
                   {29, QStringLiteral("N")},
                   {32, QStringLiteral("T")},
                   {35, QStringLiteral("A")},
                   {38, QStringLiteral("Ç")},
                   {41, QStringLiteral("Ã")},
                   {44, QStringLiteral("O")}});
    diagonal(49.0, {{0, QStringLiteral("P")},
                    {3, QStringLiteral("A")},
                    {6, QStringLiteral("R")},
                    {10, QStringLiteral("A")},
                    {0, QString()},
                    {16, QStringLiteral("O")},
                    {0, QString()},
                    {22, QStringLiteral("P")},
                    {26, QStringLiteral("E")},
                    {30, QStringLiteral("R")},
                    {34, QStringLiteral("Í")},
                    {36, QStringLiteral("O")},
                    {40, QStringLiteral("D")},
                    {44, QStringLiteral("O")}});
    // The column rules stop here, where the 16 mm labels frame begins.
    constexpr double fimRegras = 237.0;
    linhaVertical(detalhe, 0, 0, fimRegras);
    linhaVertical(detalhe, largura, 0, fimRegras);
    // Only the rules from the BASE CALCULO cell rightward are drawn; the document columns are left
    // open.
    for (double x : {104.0, 121.7, 127.5, 139.4, 155.6, 172.2})
        linhaVertical(detalhe, x, 0, fimRegras);
    // Labels only, with no amounts, in the same order as the totals box.
    QList<LinhaTotais> rotulos = {{QStringLiteral("ICMS"), {}}};
    if (m.ipiVisivel)
        rotulos.append({QStringLiteral("IPI"), {}});
    rotulos.append({QStringLiteral("Diferêncial Aliquota"), {}});
    rotulos.append({QStringLiteral("Substituição Tributária"), {}});
    const FontStyle fonte = arial(5, true);
    moldura(detalhe, QString(), 0, fimRegras, largura, 16.0);
    double yRotulo = fimRegras + 1.0;
    for (const LinhaTotais& linha : rotulos) {
        // The labels end at 106.1 − 30.6 + 30 = 105.5, the same edge as the totals box labels.
        rotulo(detalhe, QString(), colunaBase.first - 30.6, yRotulo, 30.0, linha.rotulo, fonte,
               Align::Right);
        // Each label advances one 5-point line plus 0.5 mm.
        yRotulo += alturaLinha(5) + 0.5;
    }
}

} // namespace livros
