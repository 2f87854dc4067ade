#pragma once

#include "platform/db/sql_text.h"

#include <QString>

namespace livros {

// How a search dialog is shown: the list only, or the list with the search bar.
enum pgStyle { pgSingle, pgWordSearch };

// How letter case is treated in a search.
enum class Caixa { Maiusculas, Minusculas, Identico };

// The comparison written after the column expression and the value bound to WordSearch.
struct Comparacao {
    platform::db::SqlText sql;
    QString valor;
    bool semelhanca; // LIKE: the column is compared as text
};

// The comparison for an operator of the search bar ("Iniciado", "Finalizado", "Contendo", "=",
// "<", "<=", ">", ">=", "<>"). The value is trimmed and always travels as the bound string
// parameter WordSearch; percent and underscore keep their LIKE meaning.
Comparacao Predicado(const QString& operador, const QString& valor);

// The search text as the case choice compares it: only the letters a-z (or A-Z) change case,
// so an accented letter stays as typed.
QString valorNaCaixa(const QString& texto, Caixa caixa);

// The caller's statement with its columns renamed by position (c1, c2, ...), followed by the
// marker lines. Column names never enter the statement text: searches and sorts name the
// columns by position, so a caller's column may be called anything ("Descrição", "Nº nota").
platform::db::SqlLines consultaPosicional(const platform::db::SqlText& sql, int colunas);

// The caller's statement wrapped so that it returns no rows: its column names, for the grid.
platform::db::SqlLines consultaSemLinhas(const platform::db::SqlText& sql);

// The name consultaPosicional gives a column (index from 0).
QString nomePosicional(int coluna);

// "WHERE" with the column expression of the case choice and the comparison.
platform::db::SqlText linhaWhere(int coluna, Caixa caixa, const Comparacao& comparacao);

// A rewritable statement with its filter replaced: the lines from the last
// "/* Clausula WHERE */" up to the last "/* Clausula ORDER BY */" give way to the marker and the
// filter's lines; the sort after the ORDER BY marker stays.
platform::db::SqlLines comFiltro(platform::db::SqlLines sql, const platform::db::SqlLines& filtro);

} // namespace livros
