/*
 * Short look-ups, each of which builds its own Query, opens it and reads one field of its first
 * row.
 */
#include "session/consultas.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace livros {

using platform::db::Query;
using platform::db::SqlText;

QDateTime DataHoraServidor() {
    Query query;
    // The timestamp expression comes from the connection's profile, so the statement suits that
    // server. The alias is quoted to keep its case for the lookup by name.
    query.setSql({SqlText("SELECT ") + query.database().profile().currentTimestamp() +
                  SqlText(" AS \"Data\"")});
    query.open();
    return query.field(QStringLiteral("Data")).asDateTime();
}

QVariant EmpresaSessao() {
    Query query;
    query.setSql({"select pkg_vorda_get_empresa() EMPRESA"});
    query.open();
    // The function's result is turned into an int before it is wrapped in the QVariant.
    return query.field(QStringLiteral("EMPRESA")).asInteger();
}

QString NomeEmpresa(double codigo) {
    // Codes of zero and below stand for every company and never reach the database.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query query;
    query.setSql({"select RAZAO_SOCIAL NOME from EMPRESA WHERE Codigo_Empresa=:empresa"});
    query.setParam(QStringLiteral("empresa"), codigo);
    query.open();
    // Unicode's case mapping, the same whatever the workstation's locale.
    return query.field(QStringLiteral("NOME")).asString().toUpper();
}

QVariant BuscaConfiguracao(const SqlText& coluna) {
    Query query;
    query.setSql({SqlText("SELECT ") + coluna + SqlText(" FROM CONFIG_VORDA")});
    query.open();
    // Only the first row is read, by position; an empty table gives a null QVariant.
    return query.eof() ? QVariant() : query.field(0).value();
}

QVariant BuscaValor(const SqlText& tabela, const SqlText& coluna, const SqlText& colunaChave,
                    const SqlText& extra, const QVariant& valorChave) {
    Query query;
    query.setSql({SqlText("SELECT ") + coluna + SqlText(" FROM ") + tabela + SqlText(" WHERE ") +
                  colunaChave + SqlText(" = :1")});
    // The extra condition is wrapped in parentheses, so an OR inside it cannot loosen the key
    // test.
    if (!extra.toString().isEmpty())
        query.addLine(SqlText("AND (") + extra + SqlText(")"));
    // The key is bound as text, whatever its type.
    query.setParam(QStringLiteral("1"), valorChave.toString());
    query.open();
    return query.eof() ? QVariant() : query.field(0).value();
}

} // namespace livros
