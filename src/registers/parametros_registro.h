#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

namespace livros {

// The books: the two registers and the ICMS assessment book.
enum class Livro { Entrada, Saida, Apuracao };

// The printed book's name: "Registro de Entradas", "Registro de Saídas", "Registro de Apuração
// do ICMS"; also the name in messages and the PDF's title.
QString nomeLivro(Livro livro);

// A company group: the companies the session may see that share tax number, state
// registration, person type and state, under the group's lowest company code.
struct GrupoEmpresa {
    int codigo_empresa = 0;
    // What the company box shows: "(CNPJ: ..., IE: ...) name".
    QString razao_social;
    QString uf;
    QString tipo_pessoa;
    int incide_ipi = 0;
    QString cgc;
    QString ie;
    // Every company code of the group, comma-separated, never cut.
    QString empresas_agrupadas;
};

// What the user chose for one register, from the window or the command line.
struct ParametrosRegistro {
    Livro livro = Livro::Entrada;
    std::optional<GrupoEmpresa> grupo;
    // Invalid when not informed.
    QDate inicial;
    QDate final;
    // Empty when not informed.
    std::optional<double> numeroLivro;
    std::optional<double> numeroFolha;
    // One code a line as typed; blank lines are skipped, none means every code.
    QStringList linhasCfop;
    QStringList linhasCategorias;
    // One state, or empty for all.
    QString uf;
    bool resumoUf = false;
    bool resumoCfop = false;
    bool resumoSubstituicao = false;

    // The period as the headings write it: "01/11/2026 a 30/11/2026".
    QString periodo() const;
};

} // namespace livros
