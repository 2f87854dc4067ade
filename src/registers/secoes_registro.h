#pragma once

#include "registers/componentes_registro.h"
#include "registers/numeracao_folhas.h"

#include <functional>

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
// aligned as the book prints it.
BlocoEmpresa blocoEmpresa(platform::report::Band& band, const QString& titulo,
                          const NomesBloco& nomes, double largura,
                          platform::report::Align alinhamentoLivro);

// The silver bar of a carried value: its text and the value label, hidden together.
struct BarraTransporte {
    platform::report::Shape* barra = nullptr;
    platform::report::Label* texto = nullptr;
    platform::report::Label* valor = nullptr; // none when the bar shows a running sum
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

// One row of a totals box: its label and the columns its values stand in.
struct LinhaTotais {
    QString rotulo;
    QList<std::pair<QString, QPair<double, double>>> valores; // column, (left, width)
};
// A framed box of rows (5 pt bold, ",0.00;-,0.00"), each label right-aligned ending at
// `rotulosAte`; "Total Notas" and the count at the left of the first row. Returns its bottom.
double caixaTotais(platform::report::Band& band, double y, double largura, double rotulosAte,
                   const QString& colunaQuantidade, const QList<LinhaTotais>& linhas);

} // namespace livros
