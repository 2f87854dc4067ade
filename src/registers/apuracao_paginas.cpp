// The ICMS assessment's pages: every position (mm from the left margin), size and text of the
// book in one place.
#include "registers/apuracao_paginas.h"

#include "platform/report/band_context.h"
#include "platform/report/report.h"
#include "platform/report/subreport.h"
#include "registers/parametros_registro.h"
#include "registers/secoes_registro.h"

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Component;
using platform::report::Memo;
using platform::report::Report;

namespace {

// Printable width in mm; all column positions below are measured from the left margin inside it.
constexpr double largura = 197.0;
constexpr double alturaBlocoEmpresa = 17.0;
// Two sections separated by ';': the positive pattern, then the same pattern with a leading minus
// for negatives.
const QString formatoValor = QStringLiteral(",0.00;-,0.00");

// The operations' columns: the code, then accounting value, base, tax, exempt, other.
constexpr double fimCodigo = 46.0;
// The five value columns share the width after the code equally: (197 - 46) / 5 = 30.2 mm each, so
// column i spans 46 + 30.2·i to 46 + 30.2·(i+1).
constexpr double passoValor = (largura - fimCodigo) / 5.0;
// The items' columns: code, description, auxiliary column, sum.
constexpr double fimItem = 12.0;
// The description runs from 12 to 133 mm; the auxiliary and sum columns are 32 mm each, 133–165
// and 165–197.
constexpr double inicioAuxiliar = 133.0;
constexpr double inicioSoma = 165.0;

constexpr double alturaBarra = 4.6;
constexpr double alturaTitulosOperacoes = 10.5;
constexpr double alturaTitulosItens = 7.0;

// The components that show for one form of box.
using Componentes = QList<Component*>;

// Shows or hides a whole form's components together; the print hooks call it once per form, so
// each row shows one form's set.
void mostra(const Componentes& componentes, bool visivel) {
    for (Component* c : componentes)
        c->setVisible(visivel);
}

// A vertical rule from y1 to y2 kept in `lista`.
void regra(Band& band, Componentes& lista, double x, double y1, double y2, bool ateOFim = false) {
    linhaVertical(band, x, y1, y2, ateOFim);
    // Takes the band's last component, which is the rule linhaVertical has just added, so the list
    // can toggle it later.
    lista.append(band.components().back().get());
}

Label& titulo(Band& band, Componentes& lista, double de, double ate, double y,
              const QString& texto) {
    // Headings are centred across [de, ate] in 5-point bold Arial and collected in the caller's
    // list, so they show and hide with their form.
    Label& l = rotulo(band, QString(), de, y, ate - de, texto, arial(5, true), Align::Center);
    lista.append(&l);
    return l;
}

// The column headings of the operations, under the caption bar; `imposto` is "CREDITADO" or
// "DEBITADO", and the operations with and without the tax "CRÉDITO" or "DÉBITO", as the
// caption says.
struct TitulosOperacoes {
    Componentes componentes;
    // The three labels are left empty when built; the box header's print hook fills them for each
    // box, since entries and exits share one header band.
    Label* imposto;
    Label* comImposto;
    Label* semImposto;
};

TitulosOperacoes titulosOperacoes(Band& cabecalho, double y) {
    TitulosOperacoes t;
    Componentes& c = t.componentes;
    const double linha = alturaTitulosOperacoes / 3.0;
    const double fim = y + alturaTitulosOperacoes;
    // Column edges: 0, 46, then every 30.2 mm up to 197.
    const double x[] = {0,
                        fimCodigo,
                        fimCodigo + passoValor,
                        fimCodigo + 2 * passoValor,
                        fimCodigo + 3 * passoValor,
                        fimCodigo + 4 * passoValor,
                        largura};
    // Two-line headings are centred vertically: their first line starts one 5-point line height
    // above the middle of the 10.5 mm block.
    const double meio = y + alturaTitulosOperacoes / 2.0 - alturaLinha(5);
    titulo(cabecalho, c, x[0], x[1], meio, QStringLiteral("CODIFICAÇÃO"));
    titulo(cabecalho, c, x[0], x[1], meio + alturaLinha(5), QStringLiteral("FISCAL (CFOP)"));
    titulo(cabecalho, c, x[1], x[2], meio, QStringLiteral("VALORES"));
    titulo(cabecalho, c, x[1], x[2], meio + alturaLinha(5), QStringLiteral("CONTÁBEIS"));
    titulo(cabecalho, c, x[2], x[6], y + 0.6, QStringLiteral("ICMS - VALORES FISCAIS"));
    t.comImposto = &titulo(cabecalho, c, x[2], x[4], y + linha + 0.6, QString());
    t.semImposto = &titulo(cabecalho, c, x[4], x[6], y + linha + 0.6, QString());
    titulo(cabecalho, c, x[2], x[3], y + 2 * linha + 0.6, QStringLiteral("BASE DE CÁLCULO"));
    t.imposto = &titulo(cabecalho, c, x[3], x[4], y + 2 * linha + 0.6, QString());
    titulo(cabecalho, c, x[4], x[5], y + 2 * linha + 0.6,
           QStringLiteral("ISENTAS OU NÃO TRIBUTADAS"));
    titulo(cabecalho, c, x[5], x[6], y + 2 * linha + 0.6, QStringLiteral("OUTRAS"));
    // Rules at x[1] and x[2] run the full height. The rule at x[4] starts below the first row,
    // between the with-tax and without-tax groups. Those at x[3] and x[5] start below the second
    // row and divide only the bottom sub-headings.
    for (int i = 1; i < 6; ++i) {
        const double topo = i <= 2 ? y : (i == 4 ? y + linha : y + 2 * linha);
        regra(cabecalho, c, x[i], topo, fim);
    }
    // Both horizontal lines span only the tax columns, from x[2] to x[6]: one under ICMS - VALORES
    // FISCAIS, one under the with/without row.
    auto& icms =
        cabecalho.add<platform::report::Line>(QString(), QRectF(x[2], y + linha, x[6] - x[2], 0),
                                              platform::report::Line::Direction::Horizontal);
    auto& subtitulos = cabecalho.add<platform::report::Line>(
        QString(), QRectF(x[2], y + 2 * linha, x[6] - x[2], 0),
        platform::report::Line::Direction::Horizontal);
    // Added to the list so they hide together with the rest of the operations headings.
    c << &icms << &subtitulos;
    return t;
}

Componentes titulosItens(Band& cabecalho, double y) {
    Componentes c;
    // Two rows of 3.5 mm: ITEM and DISCRIMINAÇÃO are centred across both, VALORES takes the top
    // row and its two sub-headings the bottom.
    const double linha = alturaTitulosItens / 2.0;
    const double meio = y + (alturaTitulosItens - alturaLinha(5)) / 2.0;
    titulo(cabecalho, c, 0, fimItem, meio, QStringLiteral("ITEM"));
    titulo(cabecalho, c, fimItem, inicioAuxiliar, meio, QStringLiteral("DISCRIMINAÇÃO"));
    titulo(cabecalho, c, inicioAuxiliar, largura, y + 0.6, QStringLiteral("VALORES"));
    titulo(cabecalho, c, inicioAuxiliar, inicioSoma, y + linha + 0.6,
           QStringLiteral("COLUNA AUXILIAR"));
    titulo(cabecalho, c, inicioSoma, largura, y + linha + 0.6, QStringLiteral("SOMA"));
    regra(cabecalho, c, fimItem, y, y + alturaTitulosItens);
    regra(cabecalho, c, inicioAuxiliar, y, y + alturaTitulosItens);
    // The sum rule starts at the second row, leaving VALORES undivided above it.
    regra(cabecalho, c, inicioSoma, y + linha, y + alturaTitulosItens);
    auto& valores = cabecalho.add<platform::report::Line>(
        QString(), QRectF(inicioAuxiliar, y + linha, largura - inicioAuxiliar, 0),
        platform::report::Line::Direction::Horizontal);
    c << &valores;
    return c;
}

// A box's caption bar and column headings, as its first row's form says.
void montaCabecalhoQuadro(Band& cabecalho) {
    // Starting height for the operations form; the print hook sets the real height for each box.
    cabecalho.setHeight(alturaBarra + alturaTitulosOperacoes);
    const double topoBarra = 2.0;
    barraPrata(cabecalho, QString(), 0, topoBarra, largura, alturaBarra);
    moldura(cabecalho, QString(), 0, topoBarra, largura, alturaBarra).setStretchesWithBand(true);
    Label& caption = rotulo(cabecalho, QString(), 0, topoBarra + 0.6, largura, QString(),
                            arial(8, true), Align::Center);
    const double y = topoBarra + alturaBarra;
    const TitulosOperacoes operacoes = titulosOperacoes(cabecalho, y);
    // Both forms' headings are built at the same y and overlap; the hook shows only the set that
    // matches the row's FORMA.
    const Componentes itens = titulosItens(cabecalho, y);
    cabecalho.setBeforePrint([&caption, operacoes, itens, y](BandContext& c) {
        const QString forma = c.field(QStringLiteral("FORMA")).toString();
        const QString texto = c.field(QStringLiteral("TITULO")).toString();
        caption.setText(texto);
        // A title ending in SAÍDAS switches the three tax headings to the debit wording; every
        // other title gets the credit wording, which the items form hides anyway.
        const bool saidas = texto.endsWith(QStringLiteral("SAÍDAS"));
        operacoes.imposto->setText(saidas ? QStringLiteral("IMPOSTO DEBITADO")
                                          : QStringLiteral("IMPOSTO CREDITADO"));
        operacoes.comImposto->setText(saidas ? QStringLiteral("OPERAÇÕES COM DÉBITO DO IMPOSTO")
                                             : QStringLiteral("OPERAÇÕES COM CRÉDITO DO IMPOSTO"));
        operacoes.semImposto->setText(saidas ? QStringLiteral("OPERAÇÕES SEM DÉBITO DO IMPOSTO")
                                             : QStringLiteral("OPERAÇÕES SEM CRÉDITO DO IMPOSTO"));
        mostra(operacoes.componentes, forma == u"O");
        mostra(itens, forma == u"A");
        // With y = 2 + 4.6 = 6.6, the header is 17.1 mm for form O, 13.6 mm for form A, and just
        // the 6.6 mm bar for any other form, such as T.
        c.band().setHeight(y + (forma == u"O"   ? alturaTitulosOperacoes
                                : forma == u"A" ? alturaTitulosItens
                                                : 0.0));
    });
}

// A row of a box, framed across the page with the rules of its form.
void montaLinha(Band& detalhe) {
    // One 7-point line plus 0.4 mm above and below.
    const double altura = alturaLinha(7) + 0.8;
    detalhe.setHeight(altura);
    const double y = 0.4;
    // Each value field is inset 0.8 mm from both edges of its column and right-aligned with
    // formatoValor.
    const auto valorEm = [&](Componentes& lista, double de, double ate, const char* coluna) {
        FieldText& f = campo(detalhe, QString(), de + 0.8, y, ate - de - 1.6,
                             QString::fromLatin1(coluna), arial(7), Align::Right, formatoValor);
        lista.append(&f);
        return &f;
    };
    Componentes operacoes;
    Componentes itens;
    Componentes texto;
    // The fields whose font turns bold on rows whose ESTILO is S.
    QList<platform::report::TextComponent*> negrito;
    FieldText& cfop =
        campo(detalhe, QString(), 1.0, y, fimCodigo - 2.0, QStringLiteral("CODIGO"), arial(7));
    operacoes << &cfop;
    negrito << &cfop;
    // V1 to V5 feed accounting value, base, tax, exempt and other, in that order. Each column gets
    // a rule at its left edge that runs to the end of the band.
    for (int i = 0; i < 5; ++i) {
        const char* colunas[] = {"V1", "V2", "V3", "V4", "V5"};
        negrito << valorEm(operacoes, fimCodigo + i * passoValor, fimCodigo + (i + 1) * passoValor,
                           colunas[i]);
        regra(detalhe, operacoes, fimCodigo + i * passoValor, 0, altura, true);
    }
    FieldText& item =
        campo(detalhe, QString(), 0, y, fimItem, QStringLiteral("CODIGO"), arial(7), Align::Center);
    itens << &item;
    auto& discriminacao = detalhe.add<Memo>(
        QString(), QRectF(fimItem + 1.0, y, inicioAuxiliar - fimItem - 2.0, alturaLinha(7)),
        QStringLiteral("DESCRICAO"), arial(7));
    itens << &discriminacao;
    negrito << &discriminacao;
    // In the items form V1 feeds the auxiliary column and V2 the sum; only the sum turns bold.
    valorEm(itens, inicioAuxiliar, inicioSoma, "V1");
    negrito << valorEm(itens, inicioSoma, largura, "V2");
    regra(detalhe, itens, fimItem, 0, altura, true);
    regra(detalhe, itens, inicioAuxiliar, 0, altura, true);
    regra(detalhe, itens, inicioSoma, 0, altura, true);
    // The text form's paragraph spans the whole width and reads the same DESCRICAO field as the
    // items' description.
    auto& paragrafo = detalhe.add<Memo>(QString(), QRectF(1.0, y, largura - 2.0, alturaLinha(7)),
                                        QStringLiteral("DESCRICAO"), arial(7));
    texto << &paragrafo;
    // The frame spans the whole row and stretches with the band, so a description that wraps stays
    // boxed.
    moldura(detalhe, QString(), 0, 0, largura, altura).setStretchesWithBand(true);
    // discriminacao is captured by reference because its rectangle is reset on every row.
    detalhe.setBeforePrint([operacoes, itens, texto, negrito, &discriminacao](BandContext& c) {
        const QString forma = c.field(QStringLiteral("FORMA")).toString();
        const QString estilo = c.field(QStringLiteral("ESTILO")).toString();
        mostra(operacoes, forma == u"O");
        mostra(itens, forma == u"A");
        mostra(texto, forma == u"T");
        for (platform::report::TextComponent* t : negrito)
            t->setFont(arial(7, estilo == u"S"));
        // An adjustment stands indented under its item, inside the description column.
        QRectF r = discriminacao.rect();
        // Style D starts the text at 17 mm (12 + 5), other styles at 13 mm; the right edge stays
        // at 132 mm, 1 mm short of the auxiliary column.
        r.setLeft(fimItem + (estilo == u"D" ? 5.0 : 1.0));
        r.setRight(inicioAuxiliar - 1.0);
        discriminacao.setRect(r);
    });
}

// The company, period, book and folio at the top of every page.
void montaCabecalho(Band& cabecalho, const CabecalhoApuracao& dados, NumeracaoFolhas& folhas,
                    const QString& barra) {
    // The company block is 17 mm high, plus a bar and a 2 mm gap when a caption is given: 17 + 4.6
    // + 2 = 23.6 mm on substitution pages.
    cabecalho.setHeight(alturaBlocoEmpresa + (barra.isEmpty() ? 0.0 : alturaBarra + 2.0));
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, nomeLivro(Livro::Apuracao), {}, largura, Align::Right);
    bloco.empresa(dados.razaoSocial, dados.cgc, dados.ie);
    bloco.periodo->setText(dados.periodo);
    bloco.parcial->setText(dados.emissaoParcial);
    if (!barra.isEmpty()) {
        barraPrata(cabecalho, QString(), 0, alturaBlocoEmpresa, largura, alturaBarra);
        moldura(cabecalho, QString(), 0, alturaBlocoEmpresa, largura, alturaBarra);
        rotulo(cabecalho, QString(), 0, alturaBlocoEmpresa + 0.6, largura, barra, arial(8, true),
               Align::Center);
    }
    // The folio for each page comes from the NumeracaoFolhas passed in, which montaPaginasApuracao
    // hands to the main report and to every substitution section alike.
    cabecalho.setBeforePrint(
        [bloco, &folhas](BandContext& c) { bloco.folhaLivro(folhas.pagina(c.pageNumber())); });
}

void montaQuadros(Report& r, platform::report::Pipeline& quadros, const CabecalhoApuracao& dados,
                  NumeracaoFolhas& folhas, const QString& barra) {
    r.setPipeline(&quadros);
    montaCabecalho(r.pageHeader(), dados, folhas, barra);
    // Rows are grouped by QUADRO and each group opens with the box header; keep-together holds a
    // box on one page when it fits.
    auto& grupo = r.addGroup(QStringLiteral("Quadro"), {QStringLiteral("QUADRO")});
    grupo.setKeepTogether(true);
    montaCabecalhoQuadro(grupo.header());
    montaLinha(r.detail());
}

} // namespace

void montaPaginasApuracao(
    Report& relatorio, platform::report::Pipeline& quadros,
    const QList<std::pair<QString, platform::report::Pipeline*>>& substituicoes,
    const CabecalhoApuracao& cabecalho, NumeracaoFolhas& folhas) {
    // The main boxes come first, with no bar. Each substitution then becomes a section subreport
    // in the summary, built over its own pipeline under its bar caption.
    montaQuadros(relatorio, quadros, cabecalho, folhas, QString());
    for (const auto& [barra, substituicao] : substituicoes) {
        auto& secao = relatorio.summary().add<platform::report::SubReport>(
            QStringLiteral("SubstituicaoTributaria"), QRectF(0, 0, largura, 0),
            platform::report::SubReport::Mode::Section);
        montaQuadros(secao.report(), *substituicao, cabecalho, folhas, barra);
    }
}

} // namespace livros
