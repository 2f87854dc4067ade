// The entry register's pages: every position (mm from the left margin), size and text of the
// book in one place.
#include "platform/report/band_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "registers/entrada_consultas.h"
#include "registers/paginas_registro.h"

#include <memory>

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Memo;
using platform::report::Report;

namespace {

// The book's name, shown as the heading title of the summary sections in forma().
const QString registroDeEntradas = nomeLivro(Livro::Entrada);
constexpr double largura = 197.6; // the frame's right side

// The heading row: cells between the rules of the page header (17.2 to 26.7 mm).
constexpr double topoTitulos = 17.2;
constexpr double fimTitulos = 26.7;
// Each cell runs from its left edge to its right edge in mm, with one or two heading lines; every
// cell starts where the one before ends, and the last one ends at largura.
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

// Tax-line columns, from the detail's left margin: (left, width), each inside the rules of its
// heading's cell, where an amount too wide for it is written smaller.
constexpr QPair<double, double> colunaContabil{74.1, 17.5};
constexpr QPair<double, double> colunaBase{106.1, 15.1};
constexpr QPair<double, double> colunaImposto{127.9, 11.0};
constexpr QPair<double, double> colunaIsentas{139.9, 15.5};
constexpr QPair<double, double> colunaOutras{156.0, 15.7};
// Tax lines start at the CFOP heading's left edge, so each line fills the columns from CFOP
// through OUTRAS.
constexpr double inicioLinhas = 92.1;

// The part after ';' formats negatives, so -1234.5 prints as (1,234.50).
const QString formatoContabil = QStringLiteral("#,0.00;(#,0.00)");

const CabecalhoColunas cabecalhoColunas{largura, topoTitulos, fimTitulos, titulos};

// The detail block of a document or voided range.
void montaDetalhe(Band& detalhe, platform::report::Pipeline& linhas) {
    detalhe.setName(QStringLiteral("ppDetailBand1"));
    // Height 7.6 mm holds three text rows, at y1 0.4, y2 2.9 and y3 5.1.
    detalhe.setHeight(7.6);
    const FontStyle fonte = arial(6);
    const FontStyle pequena = arial(5);
    const double y1 = 0.4;
    const double y2 = 2.9;
    const double y3 = 5.1;
    // The first five headings share the one cell from 0 to 48.7 mm: row 1 holds entry date,
    // species, series, number and issue date, row 2 the issuer's name, and row 3 the access key,
    // all in the smaller font.
    campo(detalhe, QString(), 0.8, y1, 11.0, QStringLiteral("DATA_SAIDA_ENTRADA"), fonte);
    campo(detalhe, QString(), 13.0, y1, 5.0, QStringLiteral("ESPECIE"), fonte);
    campo(detalhe, QString(), 19.6, y1, 4.4, QStringLiteral("SERIE"), fonte, Align::Center);
    campo(detalhe, QString(), 36.0, y1, 0.0, QStringLiteral("DOCUMENTO"), fonte, Align::Right)
        .setAutoSize(true);
    campo(detalhe, QString(), 37.8, y1, 10.8, QStringLiteral("DATA_EMISSAO"), fonte);
    campo(detalhe, QString(), 0.8, y2, 47.1, QStringLiteral("RAZAO_SOCIAL_EMITENTE"), pequena);
    campo(detalhe, QString(), 0.8, y3, 47.1, QStringLiteral("CHAVE_ACESSO"), pequena);
    campo(detalhe, QString(), 49.5, y1, 19.8, QStringLiteral("CPF_CNPJ"), fonte);
    campo(detalhe, QString(), 49.5, y2, 19.8, QStringLiteral("RG_INSCRICAO"), fonte);
    campo(detalhe, QString(), 70.4, y1, 0.0, QStringLiteral("UF"), fonte).setAutoSize(true);
    // colunaContabil is also used by the carried-forward fields and the totals in forma(), so all
    // three figures line up.
    campo(detalhe, QString(), colunaContabil.first, y1, colunaContabil.second,
          QStringLiteral("VALOR_CONTABIL"), fonte, Align::Right, formatoContabil);
    // The document's CFOP list goes on row 2 at 77.3 mm, inside the accounting value's cell from
    // 73.8 to 92.1 mm.
    campo(detalhe, QString(), 77.3, y2, 0.0, QStringLiteral("CFOP"), fonte, Align::Center);
    // Each pair sits inside its heading's rules: 92.9 + 6.0 inside CFOP (92.1 to 98.4), 99.2 + 5.0
    // inside ICMS/IPI (98.4 to 104.0), and 122.0 + 5.3 inside ALIQ (121.7 to 127.5).
    linhasDocumento(detalhe, linhas,
                    {inicioLinhas,
                     172.5,
                     {92.9, 6.0},
                     {99.2, 5.0},
                     colunaBase,
                     {122.0, 5.3},
                     formatoContabil,
                     colunaImposto,
                     colunaIsentas,
                     colunaOutras});
    // The observation memo runs from 173.0 to 196.3 mm, inside the OBSERVAÇÃO cell that starts at
    // 172.2 and the frame that ends at 197.6.
    detalhe.add<Memo>(QString(), QRectF(173.0, y1, 23.3, alturaLinha(5)),
                      QStringLiteral("OBSERVACOES_LIVROS"), pequena);
    regrasDocumento(detalhe, largura, regrasDetalhe);
    continuacaoDocumento(detalhe, largura, regrasDetalhe);
}

// The register's pages.
const FormaRegistro& forma() {
    // Built once and shared by the register pages and the no-movement page. ICMS totals use five
    // names matched in order to the five columns, contábil first; IPI lists four names from the
    // base column on. Differential rate and tax substitution each print one total in the base
    // column.
    static const FormaRegistro f{
        Livro::Entrada,
        largura,
        31.2,
        {QStringLiteral("pplblPeriodo1"), QStringLiteral("pplblNumLivro"),
         QStringLiteral("pplblFolha")},
        Align::Right,
        cabecalhoColunas,
        {27.2, largura, 3.5, 72.0, colunaContabil.first, colunaContabil.second, Align::Right},
        "Valor de Transporte",
        "pplblVlrTransp",
        4.5,
        {0.5, largura, 3.5, 72.0, 0, 0, Align::Right},
        "Valor à Transportar",
        {"ppDBCalc1", colunaContabil, "###,###,##0.00", Align::Right},
        "ppGroup1",
        "ppGroup2",
        {"ppGroupFooterBand1",
         24.1,
         {colunaContabil, colunaBase, colunaImposto, colunaIsentas, colunaOutras},
         {"TOTAL_VALOR_CONTABIL_GERAL", "TOTAL_BASE_ICMS", "TOTAL_ICMS", "TOTAL_ICMS_ISENTAS",
          "TOTAL_ICMS_OUTRAS"},
         {"TOTAL_BASE_IPI", "TOTAL_IPI", "TOTAL_IPI_ISENTAS", "TOTAL_IPI_OUTRAS"},
         {{QStringLiteral("Diferêncial Aliquota"),
           {{QStringLiteral("TOTAL_ICMS_DIFERENCIAL"), colunaBase}}},
          {QStringLiteral("Substituição Tributária"),
           {{QStringLiteral("TOTAL_ICMS_ST"), colunaBase}}}}},
        {"ppSubReportUF",
         "Demonstrativo de Entradas por Unidade de Federação",
         "UF",
         {QStringLiteral("pplblPeriodo2"), QStringLiteral("pplblNumLivro2"),
          QStringLiteral("pplblFolha2")},
         nullptr},
        {"ppSubReportCFOP",
         "Demonstrativo de Entradas por CFOP",
         "CFOP",
         {QStringLiteral("pplblPeriodo3"), QStringLiteral("pplblNumLivro3"),
          QStringLiteral("pplblFolha3")},
         nullptr},
        // The summary sections: the heading block on every page.
        {registroDeEntradas, largura, "IMPOSTO CREDITADO", Align::Right, false, false},
        nullptr,
        montaDetalhe};
    return f;
}

// Builds the no-movement page: one company row from the empresa pipeline, a header whose folio
// comes from folhas.paginaUnica(), and a 254 mm detail with empty ruled columns and a box of total
// labels.
void montaSemMovimentacao(MontagemRegistro& m, platform::report::Pipeline& empresa) {
    Report& r = m.relatorio;
    r.setPaperSize(QSizeF(210.079, 294.641));
    r.setPipeline(&empresa);
    NumeracaoFolhas& folhas = m.folhas;
    montaCabecalhoSemMovimentacao(
        m, forma(),
        {"ppHeaderBand4",
         26.7,
         {QStringLiteral("ppLblPeriodoSemMovimentacao"),
          QStringLiteral("ppLblNumeroLivroSemMovimentacao"),
          QStringLiteral("ppLblFolhaSemMovimentacao")},
         {"RAZAO_SOCIAL_EMPRESA", "CNPJ_EMPRESA", "INSCRICAO_ESTADUAL_EMPRESA"},
         [&folhas](const BlocoEmpresa& bloco, const BandContext&) {
             // folhas is captured by reference, so the folio is read each time the header prints,
             // not when the page is built.
             bloco.folhaLivro(folhas.paginaUnica());
         }});

    Band& detalhe = r.detail();
    detalhe.setName(QStringLiteral("ppDetailBand4"));
    detalhe.setHeight(254.0);
    textoSemMovimentacao(detalhe, 10);
    constexpr double fimRegras = 237.0;
    linhaVertical(detalhe, 0, 0, fimRegras);
    linhaVertical(detalhe, largura, 0, fimRegras);
    // These are the last six rules of regrasDetalhe, from BASE CALCULO on, drawn from the top to
    // the box at 237 mm.
    for (double x : {104.0, 121.7, 127.5, 139.4, 155.6, 172.2})
        linhaVertical(detalhe, x, 0, fimRegras);
    QList<LinhaTotais> rotulos = {{QStringLiteral("ICMS"), {}}};
    // The IPI label is added only when m.ipiVisivel is set, so the rows below it move up one place
    // when IPI is hidden.
    if (m.ipiVisivel)
        rotulos.append({QStringLiteral("IPI"), {}});
    rotulos.append({QStringLiteral("Diferêncial Aliquota"), {}});
    rotulos.append({QStringLiteral("Substituição Tributária"), {}});
    const FontStyle fonte = arial(5, true);
    moldura(detalhe, QString(), 0, fimRegras, largura, 16.0);
    double yRotulo = fimRegras + 1.0;
    for (const LinhaTotais& linha : rotulos) {
        // Each label starts at 106.1 - 30.6 = 75.5 and is 30 mm wide, so it ends right-aligned at
        // 105.5, 0.6 mm left of the base column.
        rotulo(detalhe, QString(), colunaBase.first - 30.6, yRotulo, 30.0, linha.rotulo, fonte,
               Align::Right);
        // Rows start 1 mm inside the box and step by one row height plus 0.5 mm.
        yRotulo += alturaLinha(5) + 0.5;
    }
}

} // namespace

const LivroFiscal& livroEntrada() {
    // The book's description ties the date columns, the printed field names, the documents and the
    // three statement builders to the two page builders. documentos() and forma() are static
    // locals, so the pointer and references held here stay valid.
    static const LivroFiscal livro{
        Livro::Entrada,
        {QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_SAIDA_ENTRADA")},
        {QStringLiteral("DATA_SAIDA_ENTRADA"), QStringLiteral("ESPECIE"), QStringLiteral("SERIE"),
         QStringLiteral("DOCUMENTO"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("UF"),
         QStringLiteral("VALOR_CONTABIL"), QStringLiteral("RAZAO_SOCIAL_EMITENTE"),
         QStringLiteral("CHAVE_ACESSO"), QStringLiteral("CPF_CNPJ"), QStringLiteral("CFOP"),
         QStringLiteral("OBSERVACOES_LIVROS"), QStringLiteral("RG_INSCRICAO")},
        &entrada::documentos(),
        entrada::sqlRelatorio,
        entrada::sqlSubstituicao,
        entrada::sqlSemMovimentacao,
        [](MontagemRegistro& m) { montaPaginasRegistro(m, forma()); },
        montaSemMovimentacao};
    return livro;
}

} // namespace livros
