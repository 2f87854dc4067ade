#pragma once

#include "registers/livro_fiscal.h"
#include "registers/resumo_registro.h"

namespace platform::report {
class BandContext;
}

#include <array>
#include <functional>

namespace livros {

// The pages of a register, the same for every book: the page header (heading block, column
// headings, carried-value bar), the document blocks, the company's totals with the
// substitution statement, the page footer with the value to carry, and the summary sections.
// A book gives its tables.

// The running sum of the value to carry, in the page footer's bar.
struct SomaTransporte {
    const char* nome;
    QPair<double, double> coluna; // (left, width)
    const char* formato;
    platform::report::Align alinhamento;
};

// The columns of the totals box (left, width): accounting value, base, tax, exempt, other.
struct ColunasTotais {
    QPair<double, double> contabil;
    QPair<double, double> base;
    QPair<double, double> imposto;
    QPair<double, double> isentas;
    QPair<double, double> outras;
};

// The company's totals: the band's name and height, and the box's rows: ICMS (the totals'
// columns of accounting value, base, tax, exempt and other), IPI when the company has it
// (base, tax, exempt, other), then the book's others. The labels end before the base column.
struct FormaTotais {
    const char* nome;
    double altura;
    ColunasTotais colunas;
    QStringList icms;
    QStringList ipi;
    QList<LinhaTotais> demais;
};

struct FormaRegistro {
    Livro livro;
    double largura;
    double alturaCabecalho;
    NomesBloco nomesBloco;
    platform::report::Align alinhamentoLivro;
    CabecalhoColunas colunas;
    // The carried value at the top of a page, and the value to carry at its foot.
    PosicaoTransporte transporte;
    const char* textoTransporte;
    const char* nomeValorTransporte;
    double alturaRodape;
    PosicaoTransporte aTransportar;
    const char* textoATransportar;
    SomaTransporte soma;
    // The groups: the company's, whose footer holds the totals, and the document's.
    const char* grupoEmpresa;
    const char* grupoDocumento;
    FormaTotais totais;
    // The summary sections (their data come with the run) and how they print; the summary
    // band's name when it hides the page footer.
    SecaoResumo resumoUf;
    SecaoResumo resumoCfop;
    EstiloResumo estiloResumo;
    const char* sumarioSemRodape;
    // The detail block of a document or voided range, over its tax lines.
    void (*montaDetalhe)(platform::report::Band& detalhe, platform::report::Pipeline& linhas);
};

void montaPaginasRegistro(MontagemRegistro& montagem, const FormaRegistro& forma);

// The page header of a book's no-movement page, as the book names it: the heading block (its
// labels named `nomes`) over the column headings. The period is the run's; the company comes
// from the fields of the page's pipeline named in `campos` (name, tax number, registration),
// and `folha` writes the book and folio into the block.
struct CabecalhoSemMovimentacao {
    const char* nome;
    double altura;
    NomesBloco nomes;
    std::array<const char*, 3> campos;
    std::function<void(const BlocoEmpresa& bloco, const platform::report::BandContext& contexto)>
        folha;
};

platform::report::Band& montaCabecalhoSemMovimentacao(MontagemRegistro& montagem,
                                                      const FormaRegistro& forma,
                                                      const CabecalhoSemMovimentacao& cabecalho);

} // namespace livros
