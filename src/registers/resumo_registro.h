#pragma once

#include "registers/secoes_registro.h"

namespace livros {

// A summary section of a register: by state or by CFOP, on pages of its own after the register,
// each page numbered on the register's folio counter.
struct SecaoResumo {
    const char* nome;   // of the section
    const char* barra;  // the silver bar's title
    const char* coluna; // the grouping column, UF or CFOP
    NomesBloco nomes;
    platform::report::Pipeline* dados;
};

// How a book prints its summary sections.
struct EstiloResumo {
    QString titulo; // the book's name
    double largura;
    const char* tituloImposto; // "IMPOSTO CREDITADO" or "IMPOSTO DEBITADO"
    platform::report::Align alinhamentoLivro;
    // The heading block, bar and column headings only at the start of the section (otherwise
    // on every page).
    bool cabecalhoUmaVez;
    // Every line and the total framed across the page, the grouping column left-aligned
    // (otherwise unframed lines under a rule, the grouping column centred, and the state
    // summary's total of other amounts in the carried value's format).
    bool linhasEmolduradas;
};

// Builds the section in the summary band; returns its heading block, whose company the
// register fills in.
BlocoEmpresa secaoResumo(platform::report::Band& sumario, const SecaoResumo& secao,
                         const EstiloResumo& estilo, NumeracaoFolhas& folhas);

} // namespace livros
