/*
 * Rewrites the lines of a SQL statement so they end with an ORDER BY on one column.
 */
#include "forms/ordenacao.h"

namespace livros {

using platform::db::SqlText;

platform::db::SqlLines ordenaPorColuna(platform::db::SqlLines sql, const QString& coluna) {
    const SqlText marcaOrdem("/* Clausula ORDER BY */");
    qsizetype marca = -1;
    // Starting at 1 skips the first line, and the last match wins. erase removes that marker and
    // everything after it, and the marker is appended again below.
    for (qsizetype linha = 1; linha < sql.size(); ++linha) {
        if (sql[linha].toString().contains(marcaOrdem.toString()))
            marca = linha;
    }
    if (marca >= 0)
        sql.erase(sql.begin() + marca, sql.end());
    else
        sql.append(SqlText("/* Clausula WHERE */"));
    sql.append(marcaOrdem);
    sql.append(SqlText("ORDER BY ") + SqlText::quotedIdentifier(coluna));
    return sql;
}

} // namespace livros
