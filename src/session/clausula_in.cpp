/*
 * Fills and empties the session's CLAUSULA_IN table, where each value is stored as text under an
 * integer key, in the column that matches its type. Clearing deletes every row of a key. Inserting
 * adds one row and never removes any, so old values of a key stay unless it was cleared first.
 */
#include "session/clausula_in.h"

#include "platform/db/currency.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/format/date_format.h"

#include <QDateTime>

namespace livros {
namespace {

using platform::db::SqlText;

// linha completes the INSERT's column list, closing parenthesis included; texto is the value bound
// to :DADOS.
struct Coluna {
    SqlText linha;
    QString texto;
};

// The column a value goes to and the value as text, the way the server converts it.
Coluna colunaDoValor(const QVariant& valor) {
    // The case is chosen by the QVariant's runtime type: an int 42 gives ("NUMERO ) ", "42"), and
    // a double 0.1 gives "0.1", with up to 15 significant digits.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        return {"NUMERO ) ", QString::number(valor.toLongLong())};
    case QMetaType::Float:
    case QMetaType::Double:
        return {"NUMERO ) ", QString::number(valor.toDouble(), 'g', 15)};
    case QMetaType::QDate:
        return {"DATA )", platform::format::formatShortDate(valor.toDate())};
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        QString texto = platform::format::formatShortDate(momento.date());
        // A date-time at exactly midnight is written as the date alone; any other time is appended
        // after a space.
        if (momento.time() != QTime(0, 0))
            texto += platform::format::formatDateTime(u" hh:nn:ss", momento);
        return {"DATA )", texto};
    }
    case QMetaType::QByteArray:
        // Bytes are read as Latin-1, so each byte becomes one character.
        return {"CARACTER ) ", QString::fromLatin1(valor.toByteArray())};
    case QMetaType::QString:
        return {"CARACTER ) ", valor.toString()};
    default:
        // Currency is not a built-in metatype, so it is tested here, after the switch; it is
        // written with four decimals, e.g. 12.5 becomes "12.5000".
        if (valor.typeId() == qMetaTypeId<platform::db::Currency>())
            return {"NUMERO ) ",
                    QString::number(valor.value<platform::db::Currency>().toDouble(), 'f', 4)};
        // A bool or a null QVariant, for example, ends here before any query is built, so nothing
        // is inserted.
        throw platform::Error(QStringLiteral("Tipo de dado inválido!"));
    }
}

} // namespace

void LimpaClausulaIn(int chave) {
    platform::db::Query query;
    query.setSql({"DELETE FROM CLAUSULA_IN WHERE CHAVE = :Chave"});
    query.setParam(QStringLiteral("Chave"), chave);
    query.execSql();
}

void InsereClausulaIn(int chave, const QVariant& valor) {
    const Coluna coluna = colunaDoValor(valor);
    platform::db::Query query;
    query.setSql(
        {"INSERT INTO CLAUSULA_IN ( CHAVE , ", coluna.linha, "VALUES ( :CHAVE , :DADOS )"});
    query.setParam(QStringLiteral("CHAVE"), chave);
    query.setParam(QStringLiteral("DADOS"), coluna.texto);
    query.execSql();
}

} // namespace livros
