/*
 * Builds the shared pieces of a register's pages: the company heading block, the carried-value
 * bar, the totals box, the column-heading frame, a document's tax lines, the tax-substitution
 * statement, the document rules and continuation heading, the no-movement text, page numbering and
 * the document group. Most builders place items in a band and return pointers to them, which band
 * callbacks fill in during printing. The carried-value bar ties three calls together:
 * barraTransporte creates it with a shared flag, levaTransporte sets that flag and writes the
 * running sum after a page footer prints, and numeraPaginas shows the bar on the next page's
 * header only when the flag is set, then clears it.
 */
#include "registers/secoes_registro.h"

#include "platform/format/float_format.h"
#include "platform/format/mask_format.h"
#include "platform/report/band_context.h"
#include "platform/report/report.h"
#include "platform/report/subreport.h"

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Report;
using platform::report::SubReport;

// Fills the block's three company labels, passing the CNPJ text through the mask before it is
// shown.
void BlocoEmpresa::empresa(const QString& razaoSocial, const QString& cgc,
                           const QString& inscricao) const {
    razao->setText(razaoSocial);
    cnpj->setText(platform::format::formatMaskText(u"99.999.999/9999-99;0;_", cgc));
    ie->setText(inscricao);
}

// The book number uses the caller's float format; the page number goes through formataNumeroLivro
// after the "Folha: " prefix.
void BlocoEmpresa::folhaLivro(const FolhaLivro& f, QStringView formatoLivro) const {
    livro->setText(platform::format::formatFloat(formatoLivro, f.livro));
    folha->setText(QStringLiteral("Folha: ") + formataNumeroLivro(f.folha));
}

// The returned block holds pointers to items owned by `band`, so it stays usable only while the
// band lives. Of the block's labels, only the period, book and page labels take names, from
// `nomes`.
BlocoEmpresa blocoEmpresa(Band& band, const QString& titulo, const NomesBloco& nomes,
                          double largura, Align alinhamentoLivro) {
    const FontStyle texto = arial(8);
    rotulo(band, QString(), 0, 1.0, largura, titulo, arial(12, true), Align::Center);
    BlocoEmpresa bloco;
    // Empty at creation and filled by nothing in this file.
    bloco.parcial = &band.add<platform::report::Memo>(
        QString(), QRectF(1.0, 0.4, 60, alturaLinha(5)), QString(), arial(5, true));
    rotulo(band, QString(), 1.5, 7.0, 13, QStringLiteral("Empresa:"), texto);
    bloco.razao = &rotulo(band, QString(), 14.5, 7.0, 140, QString(), texto);
    rotulo(band, QString(), 1.5, 11.5, 9, QStringLiteral("CNPJ:"), texto);
    bloco.cnpj = &rotulo(band, QString(), 10.5, 11.5, 30, QString(), texto);
    rotulo(band, QString(), 42.0, 11.5, 27, QStringLiteral("Inscrição Estadual:"), texto);
    bloco.ie = &rotulo(band, QString(), 69.0, 11.5, 30, QString(), texto);
    rotulo(band, QString(), 100.0, 11.5, 12, QStringLiteral("Período:"), texto);
    bloco.periodo = &rotulo(band, nomes.periodo, 112.5, 11.5, 38, QString(), texto);
    rotulo(band, QString(), 151.0, 11.5, 9, QStringLiteral("Livro:"), texto);
    // A right-aligned book number sits in a 12 mm box from 159 mm; otherwise it starts at 160 mm,
    // left-aligned.
    bloco.livro = alinhamentoLivro == Align::Right
                      ? &rotulo(band, nomes.livro, 159.0, 11.5, 12, QString(), texto, Align::Right)
                      : &rotulo(band, nomes.livro, 160.0, 11.5, 12, QString(), texto);
    bloco.folha = &rotulo(band, nomes.folha, 174.0, 11.5, 23, QString(), texto);
    return bloco;
}

// `valor` is null when the bar was built with no value name, hence the check.
void BarraTransporte::mostra(bool visivel) const {
    barra->setVisible(visivel);
    texto->setVisible(visivel);
    if (valor)
        valor->setVisible(visivel);
}

// The text and value are centred vertically in the bar: y is the bar's top plus half of what the
// bar's height leaves after one 6-point line.
BarraTransporte barraTransporte(Band& band, const PosicaoTransporte& p, const QString& texto,
                                const QString& nomeValor) {
    const FontStyle fonte = arial(6, true);
    const double y = p.y + (p.altura - alturaLinha(6)) / 2.0;
    BarraTransporte barra;
    // Held in a shared pointer so every copy of the bar, including those captured by value in the
    // header and footer callbacks, reads and writes one flag.
    barra.levado = std::make_shared<bool>(false);
    barra.barra = &barraPrata(band, QString(), 0, p.y, p.largura, p.altura);
    // Right alignment puts the text in a 40 mm box ending at `textoAte`; otherwise an auto-sized
    // label starts at `textoAte`.
    barra.texto =
        p.alinhamento == Align::Right
            ? &rotulo(band, QString(), p.textoAte - 40.0, y, 40.0, texto, fonte, Align::Right)
            : &rotuloAjustado(band, QString(), p.textoAte, y, texto, fonte, Align::Left);
    if (nomeValor.isEmpty())
        return barra;
    // A positive width gives a fixed box that shrinks a value too wide for it; zero gives an
    // auto-sized, left-aligned label at `valorX`.
    if (p.valorLargura > 0) {
        barra.valor =
            &rotulo(band, nomeValor, p.valorX, y, p.valorLargura, QString(), fonte, p.alinhamento);
        barra.valor->setShrinkToFit(true);
    } else {
        barra.valor = &rotuloAjustado(band, nomeValor, p.valorX, y, QString(), fonte, Align::Left);
    }
    return barra;
}

// The labels go in the band itself, the values in an inline subreport with a zero-height detail,
// so a value's y equals the band coordinate. "Total Notas" and the quantity appear only on the
// first row. Each row is a 5-point line plus 0.5 mm, with 0.4 mm padding above and below; with two
// rows from y = 10 the frame runs from 10 to 10.8 plus two row heights, and that bottom is
// returned.
double caixaTotais(Band& band, platform::report::Pipeline& totais, double y, double largura,
                   double rotulosAte, const QString& colunaQuantidade,
                   const QList<LinhaTotais>& linhas) {
    // The values stand where they would in the band itself: a subreport at the band's origin
    // whose one row lays them out over the totals' row.
    auto& sub = band.add<SubReport>(QString(), QRectF(0, 0, largura, 0), SubReport::Mode::Inline);
    sub.report().setPipeline(&totais);
    Band& valores = sub.report().detail();
    valores.setHeight(0);
    const FontStyle fonte = arial(5, true);
    const double altura = alturaLinha(5) + 0.5;
    const double topo = y;
    y += 0.4;
    bool primeira = true;
    for (const LinhaTotais& linha : linhas) {
        if (primeira) {
            rotulo(band, QString(), 1.0, y, 12, QStringLiteral("Total Notas"), fonte);
            campo(valores, QString(), 12.5, y, 15, colunaQuantidade, fonte);
            primeira = false;
        }
        rotulo(band, QString(), rotulosAte - 30.0, y, 30.0, linha.rotulo, fonte, Align::Right);
        for (const auto& [coluna, posicao] : linha.valores)
            campo(valores, QString(), posicao.first, y, posicao.second, coluna, fonte, Align::Right,
                  QStringLiteral(",0.00;-,0.00"));
        y += altura;
    }
    y += 0.4;
    moldura(band, QString(), 0, topo, largura, y - topo);
    return y;
}

// The outer frame and the rules at the heading row's top and bottom span the full width. A title
// starting at 0 gets no rule of its own, since the frame's left side is already there. Titles are
// written 2.5 mm below the heading row's top.
void molduraCabecalho(Band& band, const CabecalhoColunas& c) {
    linhaHorizontal(band, 0, c.largura, 0);
    linhaVertical(band, 0, 0, c.fim);
    linhaVertical(band, c.largura, 0, c.fim);
    linhaHorizontal(band, 0, c.largura, c.topo);
    linhaHorizontal(band, 0, c.largura, c.fim);
    for (const Titulo& titulo : c.titulos)
        if (titulo.de > 0)
            linhaVertical(band, titulo.de, c.topo, c.fim);
    titulosColunas(band, c.titulos, c.topo + 2.5, arial(5, true));
}

// The subreport starts at `c.inicio`, so every column's left is shifted by it into the subreport's
// own coordinates.
void linhasDocumento(Band& detalhe, platform::report::Pipeline& linhas, const ColunasImposto& c) {
    auto& sub = detalhe.add<SubReport>(QStringLiteral("ppSubReport1"),
                                       QRectF(c.inicio, 0.4, c.fim - c.inicio, 2.5),
                                       SubReport::Mode::Inline);
    Report& r = sub.report();
    r.setPipeline(&linhas);
    Band& linha = r.detail();
    linha.setName(QStringLiteral("ppDetailBand2"));
    linha.setHeight(alturaLinha(6));
    const FontStyle fonte = arial(6);
    const QString formato = QStringLiteral(",0.00;-,0.00");
    const auto valor = [&](QPair<double, double> coluna, const char* campoLinha,
                           const QString& formatoCampo) {
        campo(linha, QString(), coluna.first - c.inicio, 0, coluna.second,
              QString::fromLatin1(campoLinha), fonte, Align::Right, formatoCampo);
    };
    FieldText& cfop = campo(linha, QStringLiteral("ppDBTxtCFOP"), c.cfop.first - c.inicio, 0,
                            c.cfop.second, QStringLiteral("CFOP"), fonte);
    campo(linha, QString(), c.tipo.first - c.inicio, 0.2, c.tipo.second, QStringLiteral("TIPO"),
          arial(5));
    valor(c.base, "BASE_CALCULO", formato);
    valor(c.aliquota, "ALIQUOTA", c.formatoAliquota);
    valor(c.imposto, "VALOR_IMPOSTO", formato);
    valor(c.isentas, "VALOR_ISENTAS", formato);
    valor(c.outras, "VALOR_OUTRAS", formato);
    // The CFOP shows only on the first line of each CFOP: the group header prints before that line
    // and makes the field visible, and every line hides it after printing, so later lines of the
    // same CFOP leave it blank.
    auto& grupoCfop = r.addGroup(QStringLiteral("ppGroup3"), {QStringLiteral("CFOP")});
    grupoCfop.header().setName(QStringLiteral("ppGroupHeaderBand3"));
    grupoCfop.header().setAfterPrint([&cfop](BandContext&) { cfop.setVisible(true); });
    linha.setAfterPrint([&cfop](BandContext&) { cfop.setVisible(false); });
}

namespace {

// The statement's title and column headings from the top of `band`; returns their height.
double titulosDemonstrativo(Band& band, const QString& titulo) {
    rotulo(band, QString(), 0, 0, 150, titulo, arial(8, true));
    const double yTitulos = alturaLinha(8) + 0.6;
    const FontStyle titulos7 = arial(7, true);
    rotulo(band, QString(), 0, yTitulos, 12, QStringLiteral("CFOP"), titulos7, Align::Right);
    rotulo(band, QString(), 16, yTitulos, 28, QStringLiteral("Base Cálculo"), titulos7,
           Align::Right);
    rotulo(band, QString(), 48, yTitulos, 24, QStringLiteral("ICMS ST"), titulos7, Align::Right);
    return yTitulos + alturaLinha(7) + 0.4;
}

} // namespace

// The subreport's summary band adds up the base and ICMS of all its rows under a bold "Total".
void demonstrativoSubstituicao(Band& band, double y, platform::report::Pipeline& dados) {
    auto& sub = band.add<SubReport>(QStringLiteral("ppSubReportSubs"), QRectF(0, y, 100, 10),
                                    SubReport::Mode::Inline);
    Report& r = sub.report();
    r.setPipeline(&dados);
    const QString titulo = QStringLiteral("DEMOSTRATIVO ICMS SUBSTITUIÇÃO TRIBUTÁRIA POR CFOP");
    r.title().setHeight(titulosDemonstrativo(r.title(), titulo));
    // The host band's continuation repeats the title and headings with " (continuação)", so a
    // statement carried over to a new page keeps its headings.
    Band& continuacao = band.continuation();
    continuacao.setHeight(
        titulosDemonstrativo(continuacao, titulo + QStringLiteral(" (continuação)")));
    const QString formato = QStringLiteral("#,0.00;-#,0.00");
    Band& linha = r.detail();
    linha.setHeight(alturaLinha(8));
    campo(linha, QString(), 0, 0, 12, QStringLiteral("CFOP"), arial(8), Align::Right);
    campo(linha, QString(), 16, 0, 28, QStringLiteral("BASE_CALCULO"), arial(8), Align::Right,
          formato);
    campo(linha, QString(), 48, 0, 24, QStringLiteral("ICMS"), arial(8), Align::Right, formato);
    Band& total = r.summary();
    total.setHeight(alturaLinha(8) + 0.4);
    rotulo(total, QString(), 0, 0.4, 12, QStringLiteral("Total"), arial(8, true), Align::Right);
    soma(total, QString(), 16, 0.4, 28, QStringLiteral("BASE_CALCULO"), formato, arial(8, true));
    soma(total, QString(), 48, 0.4, 24, QStringLiteral("ICMS"), formato, arial(8, true));
}

// The rules span the band's full height, at both sides and at each given position.
void regrasDocumento(Band& detalhe, double largura, const QList<double>& regras) {
    linhaVertical(detalhe, 0, 0, detalhe.height(), true);
    linhaVertical(detalhe, largura, 0, detalhe.height(), true);
    for (double x : regras)
        linhaVertical(detalhe, x, 0, detalhe.height(), true);
}

// The label runs from 0.8 mm to 0.8 mm before the first rule. Its text is set before each print
// from the current row's DOCUMENTO, so it names the document being continued.
void continuacaoDocumento(Band& detalhe, double largura, const QList<double>& regras) {
    Band& continuacao = detalhe.continuation();
    continuacao.setHeight(0.4 + alturaLinha(6));
    Label& documento =
        rotulo(continuacao, QString(), 0.8, 0.4, regras.first() - 1.6, QString(), arial(6, true));
    continuacao.setBeforePrint([&documento](BandContext& contexto) {
        documento.setText(QStringLiteral("Documento %1 (continuação)")
                              .arg(contexto.field(QStringLiteral("DOCUMENTO")).toString()));
    });
    regrasDocumento(continuacao, largura, regras);
}

// Every entry in a diagonal advances one 10-point line, even an empty one, which leaves a blank
// line between words. `y` is shared by both calls, so the second column starts one line below the
// last letter of the first.
void textoSemMovimentacao(Band& detalhe, double pontos) {
    rotulo(detalhe, QString(), 1.5, 1.0, 190,
           QStringLiteral("S E M   M O V I M E N T A Ç Ã O   P A R A   O   P E R Í O D O "),
           arial(pontos));
    // The two words written diagonally, a letter a line, each indented by spaces.
    const FontStyle dez = arial(10);
    const double passo = alturaLinha(10);
    double y = 15.0;
    const auto diagonal = [&](double x, const QList<std::pair<int, QString>>& letras) {
        for (const auto& [espacos, letra] : letras) {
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
}

// Before each header print, every block takes the company of the current row, but only the first
// block gets the book and page numbers. The bar shows from page 2 on, and only if the previous
// footer carried a value. The flag is then reset, so a page whose footer does not print carries
// nothing. `porPagina` is optional.
void numeraPaginas(Band& cabecalho, const QList<BlocoEmpresa>& blocos,
                   const BarraTransporte& transporte, NumeracaoFolhas& folhas,
                   std::function<void(int)> porPagina) {
    cabecalho.setBeforePrint(
        [blocos, transporte, &folhas, porPagina = std::move(porPagina)](BandContext& contexto) {
            for (const BlocoEmpresa& b : blocos)
                b.empresa(contexto.field(QStringLiteral("RAZAO_SOCIAL")).toString(),
                          contexto.field(QStringLiteral("CGC")).toString(),
                          contexto.field(QStringLiteral("INSCRICAO_ESTADUAL")).toString());
            blocos.first().folhaLivro(folhas.pagina(contexto.pageNumber()));
            transporte.mostra(contexto.pageNumber() > 1 && *transporte.levado);
            *transporte.levado = false;
            if (porPagina)
                porPagina(contexto.pageNumber());
        });
}

// After each footer prints, the value label takes the sum printed so far and the flag is raised
// for the next header. The bar must have a value label, and `soma` is held by reference, so it
// must outlive the report.
void levaTransporte(Band& rodape, const RunningSum& soma, const BarraTransporte& transporte) {
    rodape.setAfterPrint([&soma, transporte](BandContext&) {
        transporte.valor->setText(platform::format::formatFloat(u"###,###,##0.00", soma.printed()));
        *transporte.levado = true;
    });
}

// Each document's rows are kept together on a page and closed by a 0.3 mm footer holding one
// full-width rule.
void grupoDocumento(Report& relatorio, const QString& nome, const QStringList& chaves,
                    double largura) {
    auto& grupo = relatorio.addGroup(nome, chaves);
    grupo.setKeepTogether(true);
    grupo.footer().setHeight(0.3);
    linhaHorizontal(grupo.footer(), 0, largura, 0);
}

} // namespace livros
