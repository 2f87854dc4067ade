#pragma once

#include "platform/db/sql_text.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace platform::db {
class EngineProfile;
}

namespace livros {

// The skeleton of a register's statements over its documents and voided number ranges: the
// keys that name them in register order, their tax lines, their totals. A book describes what
// is its own (`Documentos`); the skeleton writes the rest once for every book.

// Where a book's voided number ranges come from.
struct FonteFaixas {
    platform::db::SqlText chave;   // the column that names a range in the register's rows
    platform::db::SqlText tabela;  // the ranges' table
    platform::db::SqlText especie; // the species printed for a range, quoted
    // The group's ranges of the period: FROM ... WHERE ..., the table as I, the company as E.
    platform::db::SqlLines (*faixas)(const platform::db::EngineProfile& engine);
};

// One amount of a document: the sum over its view rows (alias NFE), its column in the register
// rows and its column in the totals.
struct SomaDocumento {
    platform::db::SqlText soma;
    platform::db::SqlText coluna;
    platform::db::SqlText total;
};

// What a book's register reads: its documents and voided ranges, in its order.
struct Documentos {
    platform::db::SqlText visao;              // the fiscal view
    platform::db::SqlText colunaData;         // the view's column that dates the register
    platform::db::SqlText numero;             // the document number as a number, over NFE
    platform::db::SqlText ordem;              // ORDER BY over the register rows (alias R)
    platform::db::SqlLines (*linhas)();       // the view rows that carry documents: FROM ... WHERE
    platform::db::SqlLines (*linhasDias)();   // the view rows that cut the period into days
    platform::db::SqlLines (*linhasResumo)(); // the view rows the summaries sum
    platform::db::SqlLines grupo;             // GROUP BY giving one row per document
    platform::db::SqlText filtroImposto;      // more conditions on the tax lines' view rows (V)
    platform::db::SqlText linhasPeriodo;      // more conditions on the period's tax lines
    QList<SomaDocumento> somas;
    QList<FonteFaixas> faixas;
};

// The register row's fields that name its document or voided range: ID_NOTA_FISCAL, then each
// source's key.
QStringList chavesDocumento(const Documentos& documentos);
// A document's key columns when it is no voided range: each source's key as a null integer.
platform::db::SqlText semFaixa(const Documentos& documentos);
// The key columns of a range of the `fonte`-th source: 0 for the document, its key, nulls.
platform::db::SqlText chavesFaixa(const Documentos& documentos, qsizetype fonte);
// The number a voided range prints: its first number, or "first a last".
platform::db::SqlText numerosFaixa();
// The document's amounts as columns of its row, one a line, and a voided range's, all 0.
platform::db::SqlLines somasDocumento(const Documentos& documentos);
platform::db::SqlText somasFaixa(const Documentos& documentos);
// " UNION ALL SELECT <colunas(source)> <the source's ranges>" for every source.
platform::db::SqlLines
faixasRegistro(const Documentos& documentos, const platform::db::EngineProfile& engine,
               const std::function<platform::db::SqlText(const FonteFaixas&, qsizetype)>& colunas);

// The statements every book runs (see the books' statement files for what they take). The
// tax lines of a document are those that pass the CFOP and category lists, as its amounts and
// the register's totals are.
platform::db::SqlLines linhasRegistro(const Documentos& documentos,
                                      const platform::db::EngineProfile& engine);
platform::db::SqlLines linhasDeUmDocumento(const Documentos& documentos);
platform::db::SqlLines totaisRegistro(const Documentos& documentos,
                                      const platform::db::EngineProfile& engine);

} // namespace livros
