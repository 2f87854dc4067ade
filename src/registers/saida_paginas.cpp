// The exit register's pages: every position (mm from the left margin), size and text of the
// book in one place.
#include "platform/report/band_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "registers/paginas_registro.h"
#include "registers/saida_consultas.h"

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Memo;
using platform::report::Report;

namespace {

const QString registroDeSaidas = nomeLivro(Livro::Saida);
constexpr double largura = 197.3; // the frame's right side

const QList<Titulo> titulos = {
    {0.0, 10.6, "DATA", "EMISSÃO"},
    {10.6, 16.7, "ESP"},
    {16.7, 24.3, "SERIE"},
    {24.3, 44.5, "NUMERO", "DOCUMENTO"},
    {44.5, 64.6, "CODIGO", "DESTINATARIO"},
    {64.6, 68.5, "UF"},
    {68.5, 85.2, "VALOR", " CONTABIL"},
    {85.2, 92.3, "CFOP"},
    {92.3, 97.6, "ICMS", "IPI"},
    {97.6, 114.6, "BASE", "CALCULO"},
    {114.6, 120.9, "ALIQ"},
    {120.9, 133.6, "IMPOSTO", "DEBITADO"},
    {133.6, 148.7, "ISENTAS"},
    {148.7, 163.8, "OUTRAS"},
    {163.8, largura, "OBSERVAÇÃO"},
};
// The heading row lies between the rules at 18.5 and 26.2 mm.
const CabecalhoColunas cabecalhoColunas{largura, 18.5, 26.2, titulos};
// The rules that run down the detail block: the access key runs under the first four columns.
const QList<double> regrasDetalhe = {44.5,  64.6,  68.5,  85.2,  92.3, 97.6,
                                     114.6, 120.9, 133.6, 148.7, 163.8};

// Value columns (left, width), each inside the rules of its heading's cell, where an amount too
// wide for it is written smaller.
constexpr QPair<double, double> colunaContabil{69.1, 15.6};
constexpr QPair<double, double> colunaBase{99.0, 15.3};
constexpr QPair<double, double> colunaImposto{121.4, 12.0};
constexpr QPair<double, double> colunaIsentas{135.0, 13.2};
constexpr QPair<double, double> colunaOutras{150.1, 13.2};

const QString formatoValor = QStringLiteral(",0.00;-,0.00");

// The detail block of a document or voided range.
void montaDetalhe(Band& detalhe, platform::report::Pipeline& linhas) {
    detalhe.setName(QStringLiteral("ppDetailBand1"));
    detalhe.setHeight(6.9);
    const FontStyle fonte = arial(6);
    const double y1 = 0.4;
    const double y2 = 2.9;
    campo(detalhe, QString(), 0.5, y1, 11.3, QStringLiteral("DATA_EMISSAO"), fonte);
    campo(detalhe, QString(), 11.9, y1, 4.7, QStringLiteral("ESPECIE"), fonte);
    campo(detalhe, QString(), 17.5, y1, 6.6, QStringLiteral("SERIE"), fonte, Align::Center);
    campo(detalhe, QString(), 42.3, y1, 0.0, QStringLiteral("DOCUMENTO"), fonte, Align::Right)
        .setAutoSize(true);
    // The access key stands clear of the side and of the rule at 44.5 mm, in a smaller size
    // where a key of 44 digits needs it.
    campo(detalhe, QString(), 1.0, y2, 42.5, QStringLiteral("CHAVE_ACESSO"), arial(5))
        .setShrinkToFit(true);
    campo(detalhe, QString(), 45.0, y1, 19.4, QStringLiteral("CPF_CNPJ"), fonte);
    campo(detalhe, QString(), 45.0, y2, 19.4, QStringLiteral("RG_INSCRICAO"), fonte);
    campo(detalhe, QString(), 65.1, y1, 0.0, QStringLiteral("UF"), fonte).setAutoSize(true);
    campo(detalhe, QString(), colunaContabil.first, y1, colunaContabil.second,
          QStringLiteral("VALOR_CONTABIL"), fonte, Align::Right, formatoValor);
    linhasDocumento(detalhe, linhas,
                    {85.5,
                     164.3,
                     {86.3, 5.8},
                     {92.8, 4.7},
                     colunaBase,
                     {115.1, 5.6},
                     formatoValor,
                     colunaImposto,
                     colunaIsentas,
                     colunaOutras});
    detalhe.add<Memo>(QString(), QRectF(164.8, y1, 31.5, alturaLinha(5)),
                      QStringLiteral("OBSERVACOES_LIVROS"), arial(5));
    regrasDocumento(detalhe, largura, regrasDetalhe);
    continuacaoDocumento(detalhe, largura, regrasDetalhe);
}

// The register's pages.
const FormaRegistro& forma() {
    static const FormaRegistro f{
        Livro::Saida,
        largura,
        30.2,
        {QStringLiteral("ppLblPerido"), QStringLiteral("ppLblNumLivro"),
         QStringLiteral("ppLabel33")},
        Align::Left,
        cabecalhoColunas,
        // The carried value under the accounting value's column, its text ending before it.
        {26.5, largura, 3.5, 67.5, colunaContabil.first, colunaContabil.second, Align::Right},
        "Valor de Transporte:",
        "ppLblVlrTransp",
        4.2,
        {0.3, largura, 3.5, 67.5, 0, 0, Align::Right},
        "Valor à Transportar:",
        {"ppDBCalc8", colunaContabil, ",0.00;-,0.00", Align::Right},
        "ppGroup2",
        "ppGroup1",
        {"ppGroupFooterBand2",
         15.3,
         {colunaContabil, colunaBase, colunaImposto, colunaIsentas, colunaOutras},
         {"TOTAL_VALOR_CONTABIL", "TOTAL_BASE_CALCULO_ICMS", "TOTAL_VALOR_ICMS",
          "TOTAL_VALOR_ICMS_ISENTAS", "TOTAL_VALOR_ICMS_OUTRAS"},
         {"TOTAL_BASE_CALCULO_IPI", "TOTAL_VLR_IPI_ITEM", "TOTAL_VALOR_IPI_ISENTAS",
          "TOTAL_VALOR_IPI_OUTRAS"},
         {}},
        {"ppSubReportUF",
         "Demonstrativo de Saídas por Unidade de Federação",
         "UF",
         {QStringLiteral("ppLabel49"), QStringLiteral("ppLabel51"), QStringLiteral("ppLabel52")},
         nullptr},
        {"ppSubReportCFOP",
         "Demonstrativo de Saídas por CFOP",
         "CFOP",
         {QStringLiteral("ppLabel68"), QStringLiteral("ppLabel70"), QStringLiteral("ppLabel71")},
         nullptr},
        // The summary sections: the heading block once at the start of each, framed lines.
        {registroDeSaidas, largura, "IMPOSTO DEBITADO", Align::Left, true, true},
        "ppSummaryBand1",
        montaDetalhe};
    return f;
}

void montaSemMovimentacao(MontagemRegistro& m, platform::report::Pipeline& empresa) {
    Report& r = m.relatorio;
    r.setPaperSize(QSizeF(210.079, 296.863));
    r.setMargins(QMarginsF(6.35, 25.4, 6.35, 25.4));
    r.setPipeline(&empresa);
    NumeracaoFolhas& folhas = m.folhas;
    const Band& cabecalho = montaCabecalhoSemMovimentacao(
        m, forma(),
        {"ppHeaderBand3",
         25.9,
         {QStringLiteral("ppLblPeridoSemMovimentacao"),
          QStringLiteral("ppLblNumLivroSemMovimentacao"),
          QStringLiteral("pplFolhaSemMovimentacao")},
         {"RAZAO_SOCIAL", "CGC", "INSCRICAO_ESTADUAL"},
         [&folhas](const BlocoEmpresa& bloco, const BandContext& contexto) {
             bloco.folhaLivro(folhas.pagina(contexto.pageNumber()), u"###000");
         }});

    Band& rodape = r.pageFooter();
    rodape.setName(QStringLiteral("ppFooterBand3"));
    rodape.setHeight(6.6);

    // The detail band reaches into the footer: its column rules end on the footer's frame.
    Band& detalhe = r.detail();
    detalhe.setName(QStringLiteral("ppDetailBand3"));
    detalhe.setHeight(215.4);
    textoSemMovimentacao(detalhe, 11);
    const double fimRegras = r.paperSize().height() - r.margins().top() - r.margins().bottom() -
                             cabecalho.height() - rodape.height();
    linhaVertical(detalhe, 0, 0, fimRegras);
    linhaVertical(detalhe, largura, 0, fimRegras);
    for (double x : {114.6, 120.9, 133.6, 148.7, 163.8})
        linhaVertical(detalhe, x, 0, fimRegras);

    moldura(rodape, QString(), 0, 0, largura, rodape.height());
    const FontStyle fonte = arial(5, true);
    rotulo(rodape, QString(), colunaBase.first - 30.6, 0.6, 30.0, QStringLiteral("ICMS"), fonte,
           Align::Right);
    if (m.ipiVisivel)
        rotulo(rodape, QString(), colunaBase.first - 30.6, 0.6 + alturaLinha(5) + 0.5, 30.0,
               QStringLiteral("IPI"), fonte, Align::Right);
}

} // namespace

const LivroFiscal& livroSaida() {
    static const LivroFiscal livro{Livro::Saida,
                                   {QStringLiteral("DATA_EMISSAO")},
                                   {},
                                   &saida::documentos(),
                                   saida::sqlRelatorio,
                                   saida::sqlSubstituicao,
                                   saida::sqlSemMovimentacao,
                                   [](MontagemRegistro& m) { montaPaginasRegistro(m, forma()); },
                                   montaSemMovimentacao};
    return livro;
}

} // namespace livros
