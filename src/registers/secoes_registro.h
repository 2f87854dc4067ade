#pragma once

#include "registers/componentes_registro.h"
#include "registers/numeracao_folhas.h"

#include <functional>
#include <memory>

namespace platform::report {
class Pipeline;
class Report;
} // namespace platform::report

namespace livros {

// The parts both books build their pages from: the heading block, the carried value, the
// totals box and the summary sections. Positions come from the book.

// The company, period, book and folio texts of a heading block.
struct BlocoEmpresa {
    platform::report::Label* razao = nullptr;
    platform::report::Label* cnpj = nullptr;
    platform::report::Label* ie = nullptr;
    platform::report::Label* periodo = nullptr;
    platform::report::Label* livro = nullptr;
    platform::report::Label* folha = nullptr;
    // A partial book's "Emissão parcial: ...", at the top left, beside the book's name.
    platform::report::Memo* parcial = nullptr;

    // The company's name, tax number (masked) and registration.
    void empresa(const QString& razao, const QString& cgc, const QString& ie) const;
    // "###,000" for the book unless the book says otherwise, "Folha: " and the folio.
    void folhaLivro(const FolhaLivro& folhaLivro, QStringView formatoLivro = u"###,000") const;
};

// Names of a heading block's labels, as the book calls them.
struct NomesBloco {
    QString periodo;
    QString livro;
    QString folha;
};

// The book's name (12 pt bold, centred) and the lines "Empresa:", "CNPJ:", "Inscrição
// Estadual:", "Período:", "Livro:" and the folio, from the top of the band; the book number
// aligned as the book prints it. Left of the name, up to three lines saying the book is
// partial when it is (5 pt bold).
BlocoEmpresa blocoEmpresa(platform::report::Band& band, const QString& titulo,
                          const NomesBloco& nomes, double largura,
                          platform::report::Align alinhamentoLivro);

// The silver bar of a carried value: its text and the value label, hidden together.
struct BarraTransporte {
    platform::report::Shape* barra = nullptr;
    platform::report::Label* texto = nullptr;
    platform::report::Label* valor = nullptr; // none when the bar shows a running sum
    // Whether the page before carried a value (its page footer printed).
    std::shared_ptr<bool> levado;
    void mostra(bool visivel) const;
};
// Where a carried-value bar goes and how its texts stand.
struct PosicaoTransporte {
    double y;
    double largura;      // of the bar
    double altura;       // of the bar
    double textoAte;     // right edge of the text (right-aligned), or its left edge
    double valorX;       // the value's left edge
    double valorLargura; // 0: the value sizes itself from valorX
    platform::report::Align alinhamento;
};
// `nomeValor` empty: no value label (the caller places a running sum).
BarraTransporte barraTransporte(platform::report::Band& band, const PosicaoTransporte& posicao,
                                const QString& texto, const QString& nomeValor);

// A register's page header at the start of each page: the book and folio of the page in the
// first block, the company of the register's current row in every block (the summaries'
// headings show it too), the carried-value bar on a page whose predecessor carried a value
// (pages after the totals carry none); `porPagina` runs after, with the page number.
void numeraPaginas(platform::report::Band& cabecalho, const QList<BlocoEmpresa>& blocos,
                   const BarraTransporte& transporte, NumeracaoFolhas& folhas,
                   std::function<void(int)> porPagina = {});
// After the page footer: its running sum, in "###,###,##0.00", becomes the carried value the
// next page's header shows in `transporte`.
void levaTransporte(platform::report::Band& rodape, const platform::report::RunningSum& soma,
                    const BarraTransporte& transporte);
// The document group, breaking on the fields that name the document (`chaves`): its rows kept
// together on one page, a rule after them.
void grupoDocumento(platform::report::Report& relatorio, const QString& nome,
                    const QStringList& chaves, double largura);

// One row of a totals box: its label and the columns its values stand in.
struct LinhaTotais {
    QString rotulo;
    QList<std::pair<QString, QPair<double, double>>> valores; // column, (left, width)
};
// A framed box of rows (5 pt bold, ",0.00;-,0.00"), each label right-aligned ending at
// `rotulosAte`; "Total Notas" and the count at the left of the first row. The values are the
// fields of the one row of `totais`. Returns its bottom.
double caixaTotais(platform::report::Band& band, platform::report::Pipeline& totais, double y,
                   double largura, double rotulosAte, const QString& colunaQuantidade,
                   const QList<LinhaTotais>& linhas);

// The page header's frame: top edge, sides, the rules above and below the heading row and the
// rules between its cells, with the column headings (5 pt bold) in them.
struct CabecalhoColunas {
    double largura;
    double topo; // the rule above the heading row
    double fim;  // the rule below it
    QList<componentes::Titulo> titulos;
};
void molduraCabecalho(platform::report::Band& band, const CabecalhoColunas& cabecalho);

// Where a book prints the columns of its tax lines (mm from the left margin): (left, width).
struct ColunasImposto {
    double inicio; // of the tax-line block
    double fim;
    QPair<double, double> cfop;
    QPair<double, double> tipo;
    QPair<double, double> base;
    QPair<double, double> aliquota;
    QString formatoAliquota;
    QPair<double, double> imposto;
    QPair<double, double> isentas;
    QPair<double, double> outras;
};
// A document's tax lines (6 pt, the tax 5 pt) as a subreport of its detail block, the CFOP on
// the first line of each CFOP only, amounts in ",0.00;-,0.00".
void linhasDocumento(platform::report::Band& detalhe, platform::report::Pipeline& linhas,
                     const ColunasImposto& colunas);

// The rules down a document's block: its sides (0 and `largura`) and `regras`, to the bottom
// however far the block grows.
void regrasDocumento(platform::report::Band& detalhe, double largura, const QList<double>& regras);
// The head of a document's block on each page after the first it spans: "Documento N
// (continuação)" in the cell left of the first rule, the block's rules beside it.
void continuacaoDocumento(platform::report::Band& detalhe, double largura,
                          const QList<double>& regras);

// The substitution-tax statement by CFOP below the totals box, from `y`; on a page it goes on
// to, under its title with "(continuação)" and its column headings.
void demonstrativoSubstituicao(platform::report::Band& band, double y,
                               platform::report::Pipeline& dados);

// The no-movement page's body: the spaced line in `pontos` and the words SEM MOVIMENTAÇÃO and
// PARA O PERÍODO written diagonally below it, a letter a line.
void textoSemMovimentacao(platform::report::Band& detalhe, double pontos);

} // namespace livros
