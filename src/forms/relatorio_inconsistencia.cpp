/*
 * Lays out the inconsistency report in code. Paper size and margins come first, because the
 * printable width read next sizes the title, the lines and the description column. One column
 * table drives both the header titles and the detail fields, so each column's position, width and
 * alignment match between them. Component names are built from each column's field name.
 */
#include "forms/relatorio_inconsistencia.h"

#include "platform/report/graphic_components.h"
#include "platform/report/text_components.h"

namespace livros {

using namespace platform::report;

namespace {

// One printed column. The left edges leave gaps between columns, and the last column ends at 111,
// before descricaoEsquerda.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    Align alinhamento;
};

// The columns as the grid shows them; the description is printed whole.
const Coluna colunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0.0, 14.0, Align::Right},
    {"Data", "DATA", 17.0, 18.0, Align::Left},
    {"Chave", "CHAVE", 36.0, 16.0, Align::Right},
    {"Espécie", "ESPECIE", 55.0, 25.0, Align::Left},
    {"Documento", "DOCUMENTO", 81.0, 30.0, Align::Left},
};
// Left edge of the description, which takes all the remaining printable width in both the header
// and the detail.
constexpr double descricaoEsquerda = 112.0;

} // namespace

void montaRelatorioInconsistencia(Report& relatorio) {
    relatorio.setPaperSize({210.0, 297.0});
    relatorio.setMargins({6.35, 6.35, 6.35, 19.05});
    // Read after the paper and margins are set. Every full-width element and the description's
    // width use this value.
    const double largura = relatorio.printableWidth();

    Band& cabecalho = relatorio.pageHeader();
    cabecalho.setHeight(27.0);
    cabecalho.add<Label>(QStringLiteral("pplbTitulo"), QRectF(0, 0, largura, 7),
                         QStringLiteral("Relação Inconsistências Contabilização"), arial(14, true),
                         Align::Right);
    cabecalho.add<Line>(QStringLiteral("ppLine1"), QRectF(0, 8, largura, 0),
                        Line::Direction::Horizontal);
    cabecalho.add<Label>(QStringLiteral("ppLabelEmpresa"), QRectF(0, 10, 16, 4),
                         QStringLiteral("Empresa:"), arial(9, true));
    // Prints "-" as long as nothing sets another text on it; pplbPeriodo does the same.
    cabecalho.add<Label>(QStringLiteral("pplbEmpresa"), QRectF(17, 10, 120, 4), QStringLiteral("-"),
                         arial(9));
    cabecalho.add<Label>(QStringLiteral("ppLabelPeriodo"), QRectF(140, 10, 16, 4),
                         QStringLiteral("Período:"), arial(9, true));
    // The period value runs from 157 to the right edge of the printable width.
    cabecalho.add<Label>(QStringLiteral("pplbPeriodo"), QRectF(157, 10, largura - 157, 4),
                         QStringLiteral("-"), arial(9));
    cabecalho.add<Line>(QStringLiteral("ppLine2"), QRectF(0, 19, largura, 0),
                        Line::Direction::Horizontal);
    for (const Coluna& coluna : colunas)
        cabecalho.add<Label>(QStringLiteral("ppTitulo") + QString::fromLatin1(coluna.campo),
                             QRectF(coluna.esquerda, 20.5, coluna.largura, 4),
                             QString::fromUtf8(coluna.titulo), arial(8, true), coluna.alinhamento);
    cabecalho.add<Label>(QStringLiteral("ppTituloDESCRICAO"),
                         QRectF(descricaoEsquerda, 20.5, largura - descricaoEsquerda, 4),
                         QStringLiteral("Descrição"), arial(8, true));
    cabecalho.add<Line>(QStringLiteral("ppLine3"), QRectF(0, 25.5, largura, 0),
                        Line::Direction::Horizontal);

    Band& detalhe = relatorio.detail();
    detalhe.setHeight(5.0);
    for (const Coluna& coluna : colunas)
        detalhe.add<FieldText>(QStringLiteral("ppDB") + QString::fromLatin1(coluna.campo),
                               QRectF(coluna.esquerda, 0.5, coluna.largura, 4),
                               QString::fromLatin1(coluna.campo), arial(8), coluna.alinhamento);
    // A memo instead of a field text, so the description is printed whole rather than cut to the
    // line.
    detalhe.add<Memo>(QStringLiteral("ppDBMemoDESCRICAO_ERRO"),
                      QRectF(descricaoEsquerda, 0.5, largura - descricaoEsquerda, 4),
                      QStringLiteral("DESCRICAO_ERRO"), arial(8));

    Band& rodape = relatorio.pageFooter();
    rodape.setHeight(10.0);
    rodape.add<Label>(QStringLiteral("ppLabelSistema"), QRectF(0, 0, 120, 4),
                      QStringLiteral("Vorda - Sistemas Corporativos - RB"), arial(9));
    rodape.add<Line>(QStringLiteral("ppLine4"), QRectF(0, 4.5, largura, 0),
                     Line::Direction::Horizontal);
    rodape.add<Label>(QStringLiteral("ppLabelEmissao"), QRectF(0, 5.5, 16, 4),
                      QStringLiteral("Emissão:"), arial(9));
    rodape.add<SystemVariable>(QStringLiteral("ppSystemVariableData"), QRectF(17, 5.5, 30, 4),
                               SystemVariable::Kind::PrintDate, arial(9));
    // The page label and number share the last 25 units: the label runs from width - 25 to width -
    // 13, and the number is right-aligned in the last 13.
    rodape.add<Label>(QStringLiteral("ppLabelPagina"), QRectF(largura - 25, 5.5, 12, 4),
                      QStringLiteral("Pag.:"), arial(9));
    rodape.add<SystemVariable>(QStringLiteral("ppSystemVariablePagina"),
                               QRectF(largura - 13, 5.5, 13, 4), SystemVariable::Kind::PageNumber,
                               arial(9), Align::Right);
}

} // namespace livros
