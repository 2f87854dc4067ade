/*
 * Builds the SQL text of the search dialogs. consultaPosicional wraps the caller's statement in a
 * WITH whose columns are named c1, c2, ..., and ends it with the WHERE and ORDER BY marker lines.
 * Predicado and linhaWhere build one filter line bound to :WordSearch. comFiltro splices such
 * lines between the markers of a statement built this way.
 */
#include "search/filtro_pesquisa.h"

#include "platform/error.h"

namespace livros {

using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

const SqlText marcaWhere("/* Clausula WHERE */");
const SqlText marcaOrdem("/* Clausula ORDER BY */");

qsizetype ultimaLinhaCom(const SqlLines& sql, const SqlText& marca) {
    // Searched from the end, so the last marker line wins.
    for (qsizetype linha = sql.size() - 1; linha >= 0; --linha) {
        if (sql[linha].toString().contains(marca.toString()))
            return linha;
    }
    return -1;
}

SqlText coluna(int indice) {
    return SqlText::identifier(nomePosicional(indice));
}

} // namespace

Comparacao Predicado(const QString& operador, const QString& valor) {
    const QString texto = valor.trimmed();
    // With "Iniciado" and " ab ", the bound value is "ab%".
    if (operador == u"Iniciado")
        return {" LIKE :WordSearch", texto + u'%', true};
    if (operador == u"Finalizado")
        return {" LIKE :WordSearch", u'%' + texto, true};
    if (operador == u"Contendo")
        return {" LIKE :WordSearch", u'%' + texto + u'%', true};
    if (operador == u"=")
        return {" = :WordSearch", texto, false};
    if (operador == u"<")
        return {" < :WordSearch", texto, false};
    if (operador == u"<=")
        return {" <= :WordSearch", texto, false};
    if (operador == u">")
        return {" > :WordSearch", texto, false};
    if (operador == u">=")
        return {" >= :WordSearch", texto, false};
    if (operador == u"<>")
        return {" <> :WordSearch", texto, false};
    // Any other operator text, including one with different letter case, throws.
    throw platform::Error(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
}

QString valorNaCaixa(const QString& texto, Caixa caixa) {
    QString valor = texto;
    for (QChar& c : valor) {
        // Only ASCII letters change case: "ção" under Maiusculas becomes "çãO".
        if (caixa == Caixa::Maiusculas && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        else if (caixa == Caixa::Minusculas && c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return valor;
}

QString nomePosicional(int coluna) {
    // Index 0 gives "c1".
    return QStringLiteral("c%1").arg(coluna + 1);
}

SqlLines consultaPosicional(const SqlText& sql, int colunas) {
    SqlText nomes = coluna(0);
    for (int indice = 1; indice < colunas; ++indice)
        nomes = nomes + SqlText(", ") + coluna(indice);
    // With three columns the first line reads "WITH T (c1, c2, c3) AS (". The marker lines follow
    // the SELECT directly, so the statement starts with no filter and no sort.
    return {SqlText("WITH T (") + nomes + SqlText(") AS ("),
            sql,
            ")",
            "SELECT * FROM T",
            marcaWhere,
            marcaOrdem};
}

SqlLines consultaSemLinhas(const SqlText& sql) {
    // The outer WHERE is always false, so the statement returns its columns and never any row.
    return {"SELECT * FROM (", sql, ") T", "WHERE 1 = 0"};
}

SqlText linhaWhere(int indice, Caixa caixa, const Comparacao& comparacao) {
    // Upper and Lower take text; a numeric or date column is compared as its text, as it is
    // for LIKE.
    const SqlText texto = SqlText("CAST(") + coluna(indice) + SqlText(" AS VARCHAR(4000))");
    // LIKE always compares the cast text. Other operators compare the column itself, unless a case
    // choice replaces it with the cast text.
    SqlText expressao = comparacao.semelhanca ? texto : coluna(indice);
    if (caixa == Caixa::Maiusculas)
        expressao = SqlText("Upper(") + texto + SqlText(")");
    else if (caixa == Caixa::Minusculas)
        expressao = SqlText("Lower(") + texto + SqlText(")");
    return SqlText("WHERE ") + expressao + comparacao.sql;
}

SqlLines comFiltro(SqlLines sql, const SqlLines& filtro) {
    const qsizetype where = ultimaLinhaCom(sql, marcaWhere);
    const qsizetype ordem = ultimaLinhaCom(sql, marcaOrdem);
    // A missing ORDER BY marker gives -1, which is also below where, so either missing marker
    // throws.
    if (where < 0 || ordem < where)
        throw platform::Error(QStringLiteral("A consulta não tem as linhas de marcação do filtro"));
    // The erased range ends before the ORDER BY marker, so that line and the sort after it stay:
    // [W, old filter, O, sort] becomes [W, new lines, O, sort].
    sql.erase(sql.begin() + where, sql.begin() + ordem);
    sql.insert(where, marcaWhere);
    for (qsizetype linha = 0; linha < filtro.size(); ++linha)
        sql.insert(where + 1 + linha, filtro[linha]);
    return sql;
}

} // namespace livros
