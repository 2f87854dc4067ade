/*
 * Turns the session table's "*BDE*" rows into name=value text, with the marker taken out of each
 * name, and then deletes those rows.
 */
#include "session/parametros_sessao.h"

#include "platform/db/query.h"

namespace livros {

QString ParametrosSessaoBDE() {
    platform::db::Query query;
    query.setSql({"select * from vorda_session where name like '*BDE*%' order by n_value"});
    query.open();
    QString lines;
    for (; !query.eof(); query.next()) {
        const QString name =
            query.field(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"));
        lines += name + u'=' + query.field(QStringLiteral("c_value")).asString() +
                 QStringLiteral("\r\n");
    }
    // The delete runs only after the loop, so an exception while reading leaves the rows in place.
    query.setSql({"delete from vorda_session where name like '*BDE*%'"});
    query.execSql();
    return lines;
}

} // namespace livros
