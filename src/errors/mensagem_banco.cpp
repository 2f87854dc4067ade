/*
 * Asks the database function pkg_erro_mensagem_erro to reword a technical error text, and returns
 * the text unchanged when that query raises platform::Error.
 */
#include "errors/mensagem_banco.h"

#include "platform/db/query.h"
#include "platform/error.h"

namespace livros {

QString mensagemDoBanco(const QString& tecnica) {
    try {
        platform::db::Query query;
        query.setSql({"select pkg_erro_mensagem_erro(:1) mensagem"});
        query.setParam(QStringLiteral("1"), tecnica);
        query.open();
        return query.field(QStringLiteral("mensagem")).asString();
    } catch (const platform::Error&) {
        return tecnica;
    }
}

} // namespace livros
