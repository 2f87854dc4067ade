/*
 * Builds a register's layout from a FormaRegistro and the montagem's pipelines. It lays out the
 * page heading with the company block and brought-forward bar, the detail, and a company group
 * whose footer holds the totals box. It then adds the document group, a page footer with the
 * carried-forward sum, and any summary sections asked for. Every company block gets the period and
 * partial text, and all blocks go to numeraPaginas with the folio numbering. The no-movement
 * heading is built separately and fills its company data at print time.
 */
#include "registers/paginas_registro.h"

#include "platform/report/band_context.h"
#include "platform/report/report.h"

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::BandContext;
using platform::report::Report;

namespace {

// A row of the totals box: the totals' columns in the box's columns, in order.
LinhaTotais linhaTotais(const char* rotulo, const QStringList& totais,
                        const QList<QPair<double, double>>& colunas) {
    LinhaTotais linha{QString::fromLatin1(rotulo), {}};
    // Pairs by index, so colunas needs at least as many entries as totais.
    for (qsizetype i = 0; i < totais.size(); ++i)
        linha.valores.append({totais[i], colunas[i]});
    return linha;
}

// The totals box and, below it, the substitution statement.
void montaTotais(Band& rodape, const MontagemRegistro& m, const FormaRegistro& f) {
    const FormaTotais& t = f.totais;
    const ColunasTotais& c = t.colunas;
    rodape.setName(QString::fromLatin1(t.nome));
    rodape.setHeight(t.altura);
    rodape.setHidesPageFooter(true);
    QList<LinhaTotais> linhas{
        linhaTotais("ICMS", t.icms, {c.contabil, c.base, c.imposto, c.isentas, c.outras})};
    if (m.ipiVisivel)
        linhas.append(linhaTotais("IPI", t.ipi, {c.base, c.imposto, c.isentas, c.outras}));
    linhas += t.demais;
    // The box starts 0.6 left of the base column and returns its bottom edge, which is where the
    // substitution statement is placed 2.5 below.
    const double fim = caixaTotais(rodape, *m.totais, 0.8, f.largura, c.base.first - 0.6,
                                   QStringLiteral("TOTAL_NOTAS"), linhas);
    if (m.substituicao)
        demonstrativoSubstituicao(rodape, fim + 2.5, *m.substituicao);
}

// A summary section when the run asked for it.
void secao(QList<BlocoEmpresa>& blocos, Report& r, SecaoResumo secao,
           platform::report::Pipeline* dados, const MontagemRegistro& m, const FormaRegistro& f) {
    // A null pipeline means the run did not ask for this summary, so it adds no section and no
    // block.
    if (!dados)
        return;
    secao.dados = dados;
    // Each section brings its own company block, kept so that period, partial text and numbering
    // reach its pages too.
    blocos.append(secaoResumo(r.summary(), secao, f.estiloResumo, m.folhas));
}

} // namespace

void montaPaginasRegistro(MontagemRegistro& m, const FormaRegistro& f) {
    Report& r = m.relatorio;
    // The documents pipeline drives the detail and the groups; the other pipelines feed bands
    // within them.
    r.setPipeline(m.documentos);
    const QString periodo = m.parametros.periodo();

    Band& cabecalho = r.pageHeader();
    cabecalho.setName(QStringLiteral("ppHeaderBand1"));
    cabecalho.setHeight(f.alturaCabecalho);
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, nomeLivro(f.livro), f.nomesBloco, f.largura, f.alinhamentoLivro);
    molduraCabecalho(cabecalho, f.colunas);
    const BarraTransporte transporte =
        barraTransporte(cabecalho, f.transporte, QString::fromUtf8(f.textoTransporte),
                        QString::fromLatin1(f.nomeValorTransporte));

    f.montaDetalhe(r.detail(), *m.linhas);

    // Grouped by CGC, so the totals footer prints once per company.
    auto& grupoEmpresa = r.addGroup(QString::fromLatin1(f.grupoEmpresa), {QStringLiteral("CGC")});
    montaTotais(grupoEmpresa.footer(), m, f);
    // The document group breaks on the key columns of this book's document statement.
    grupoDocumento(r, QString::fromLatin1(f.grupoDocumento),
                   chavesDocumento(*livroFiscal(f.livro).documentos), f.largura);

    Band& rodape = r.pageFooter();
    rodape.setName(QStringLiteral("ppFooterBand1"));
    rodape.setHeight(f.alturaRodape);
    barraTransporte(rodape, f.aTransportar, QString::fromUtf8(f.textoATransportar), QString());
    // Centres a 6-point line in the bar: its top plus half the height left over.
    const double y = f.aTransportar.y + (f.aTransportar.altura - alturaLinha(6)) / 2.0;
    // Sums VALOR_CONTABIL page after page, which gives the amount carried forward at each page
    // foot.
    auto& aTransportar = rodape.add<RunningSum>(
        QString::fromLatin1(f.soma.nome),
        QRectF(f.soma.coluna.first, y, f.soma.coluna.second, alturaLinha(6)),
        QStringLiteral("VALOR_CONTABIL"), QString::fromLatin1(f.soma.formato), arial(6, true),
        f.soma.alinhamento);
    aTransportar.setShrinkToFit(true);
    // Links this sum to the heading's brought-forward bar, so the next page opens with it.
    levaTransporte(rodape, aTransportar, transporte);
    // When set, the summary is named and prints without the page footer, so its pages show no
    // carried-forward bar.
    if (f.sumarioSemRodape) {
        r.summary().setName(QString::fromLatin1(f.sumarioSemRodape));
        r.summary().setHidesPageFooter(true);
    }

    QList<BlocoEmpresa> blocos = {bloco};
    secao(blocos, r, f.resumoUf, m.resumoUf, m, f);
    secao(blocos, r, f.resumoCfop, m.resumoCfop, m, f);
    for (const BlocoEmpresa& b : blocos) {
        b.periodo->setText(periodo);
        b.parcial->setText(m.emissaoParcial);
    }
    // Runs last, once every block exists, so each page of the detail and the summaries gets its
    // book and folio from m.folhas.
    numeraPaginas(cabecalho, blocos, transporte, m.folhas);
}

Band& montaCabecalhoSemMovimentacao(MontagemRegistro& m, const FormaRegistro& f,
                                    const CabecalhoSemMovimentacao& c) {
    Band& cabecalho = m.relatorio.pageHeader();
    cabecalho.setName(QString::fromLatin1(c.nome));
    cabecalho.setHeight(c.altura);
    const BlocoEmpresa bloco =
        blocoEmpresa(cabecalho, nomeLivro(f.livro), c.nomes, f.largura, f.alinhamentoLivro);
    bloco.periodo->setText(m.parametros.periodo());
    bloco.parcial->setText(m.emissaoParcial);
    molduraCabecalho(cabecalho, f.colunas);
    // The company fields are read from the three columns in c.campos when the heading prints,
    // since the data is only known then; c.folha then sets the folio.
    cabecalho.setBeforePrint([bloco, c](BandContext& contexto) {
        bloco.empresa(contexto.field(QString::fromLatin1(c.campos[0])).toString(),
                      contexto.field(QString::fromLatin1(c.campos[1])).toString(),
                      contexto.field(QString::fromLatin1(c.campos[2])).toString());
        c.folha(bloco, contexto);
    });
    // Returned so the caller can add the rest of the no-movement page to this band.
    return cabecalho;
}

} // namespace livros
