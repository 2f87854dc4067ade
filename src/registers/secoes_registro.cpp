#include "registers/secoes_registro.h"

#include "platform/format/float_format.h"
#include "platform/format/mask_format.h"

namespace livros {

using namespace componentes;
using platform::report::arial;

void BlocoEmpresa::empresa(const QString& razaoSocial, const QString& cgc,
                           const QString& inscricao) const {
    razao->setText(razaoSocial);
    cnpj->setText(platform::format::formatMaskText(u"99.999.999/9999-99;0;_", cgc));
    ie->setText(inscricao);
}

void BlocoEmpresa::folhaLivro(const FolhaLivro& f, QStringView formatoLivro) const {
    livro->setText(platform::format::formatFloat(formatoLivro, f.livro));
    folha->setText(QStringLiteral("Folha: ") + formataNumeroLivro(f.folha));
}

BlocoEmpresa blocoEmpresa(Band& band, const QString& titulo, const NomesBloco& nomes,
                          double largura, Align alinhamentoLivro) {
    const FontStyle texto = arial(8);
    rotulo(band, QString(), 0, 1.0, largura, titulo, arial(12, true), Align::Center);
    BlocoEmpresa bloco;
    rotulo(band, QString(), 1.5, 7.0, 13, QStringLiteral("Empresa:"), texto);
    bloco.razao = &rotulo(band, QString(), 14.5, 7.0, 140, QString(), texto);
    rotulo(band, QString(), 1.5, 11.5, 9, QStringLiteral("CNPJ:"), texto);
    bloco.cnpj = &rotulo(band, QString(), 10.5, 11.5, 30, QString(), texto);
    rotulo(band, QString(), 42.0, 11.5, 27, QStringLiteral("Inscrição Estadual:"), texto);
    bloco.ie = &rotulo(band, QString(), 69.0, 11.5, 30, QString(), texto);
    rotulo(band, QString(), 100.0, 11.5, 12, QStringLiteral("Período:"), texto);
    bloco.periodo = &rotulo(band, nomes.periodo, 112.5, 11.5, 38, QString(), texto);
    rotulo(band, QString(), 151.0, 11.5, 9, QStringLiteral("Livro:"), texto);
    bloco.livro = alinhamentoLivro == Align::Right
                      ? &rotulo(band, nomes.livro, 159.0, 11.5, 12, QString(), texto, Align::Right)
                      : &rotulo(band, nomes.livro, 160.0, 11.5, 12, QString(), texto);
    bloco.folha = &rotulo(band, nomes.folha, 174.0, 11.5, 23, QString(), texto);
    return bloco;
}

void BarraTransporte::mostra(bool visivel) const {
    barra->setVisible(visivel);
    texto->setVisible(visivel);
    if (valor)
        valor->setVisible(visivel);
}

BarraTransporte barraTransporte(Band& band, const PosicaoTransporte& p, const QString& texto,
                                const QString& nomeValor) {
    const FontStyle fonte = arial(6, true);
    const double y = p.y + (p.altura - alturaLinha(6)) / 2.0;
    BarraTransporte barra;
    barra.barra = &barraPrata(band, QString(), 0, p.y, p.largura, p.altura);
    barra.texto =
        p.alinhamento == Align::Right
            ? &rotulo(band, QString(), p.textoAte - 40.0, y, 40.0, texto, fonte, Align::Right)
            : &rotuloAjustado(band, QString(), p.textoAte, y, texto, fonte, Align::Left);
    if (nomeValor.isEmpty())
        return barra;
    barra.valor =
        p.valorLargura > 0
            ? &rotulo(band, nomeValor, p.valorX, y, p.valorLargura, QString(), fonte, p.alinhamento)
            : &rotuloAjustado(band, nomeValor, p.valorX, y, QString(), fonte, Align::Left);
    return barra;
}

double caixaTotais(Band& band, double y, double largura, double rotulosAte,
                   const QString& colunaQuantidade, const QList<LinhaTotais>& linhas) {
    const FontStyle fonte = arial(5, true);
    const double altura = alturaLinha(5) + 0.5;
    const double topo = y;
    y += 0.4;
    bool primeira = true;
    for (const LinhaTotais& linha : linhas) {
        if (primeira) {
            rotulo(band, QString(), 1.0, y, 12, QStringLiteral("Total Notas"), fonte);
            campo(band, QString(), 12.5, y, 15, colunaQuantidade, fonte);
            primeira = false;
        }
        rotulo(band, QString(), rotulosAte - 30.0, y, 30.0, linha.rotulo, fonte, Align::Right);
        for (const auto& [coluna, posicao] : linha.valores)
            campo(band, QString(), posicao.first, y, posicao.second, coluna, fonte, Align::Right,
                  QStringLiteral(",0.00;-,0.00"));
        y += altura;
    }
    y += 0.4;
    moldura(band, QString(), 0, topo, largura, y - topo);
    return y;
}

} // namespace livros
