/*
 * Runs SQL against a database found by name in the registry and exposes the current row as Field
 * values. prepared gets the connection, picks the engine profile and binds the parameters. open
 * executes the statement, keeps the cursor with its record and column types, and registers the
 * query on its Database. execSql and execDirect keep no rows. Changing the SQL or reopening first
 * closes any open cursor.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/statement_cancelling.h"

#include <QSqlRecord>

namespace platform::db {

int Field::asInteger() const {
    // Null reads as 0; any other value is rounded through double, so 2.5 gives 3 and -2.5 gives
    // -3.
    return m_value.isNull() ? 0 : qRound(m_value.toDouble());
}

double Field::asFloat() const {
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

QDateTime Field::asDateTime() const {
    return m_profile->toDateTime(m_value);
}

Query::Query(const QString& databaseName) : m_databaseName(databaseName) {}

Query::~Query() {
    close();
}

void Query::setSql(const SqlLines& lines) {
    close();
    m_sql = lines;
}

void Query::addLine(const SqlText& line) {
    close();
    m_sql.append(line);
}

void Query::setParam(const QString& name, const QVariant& value) {
    m_params.insert(name, value);
}

Database& Query::database() const {
    return registry::find(m_databaseName);
}

QSqlQuery Query::prepared(const EngineProfile*& profileUsed) {
    QSqlDatabase connection = database().connection();
    const EngineProfile& profile = EngineProfile::of(connection);
    profileUsed = &profile;
    QSqlQuery query(connection);
    query.setForwardOnly(profile.interleavesStreamedResults());
    const QString text = joinLines(m_sql);
    // Qt would only warn that a lost connection is not open.
    if (connectionLost(connection))
        throw statementError(connection, QSqlError());
    StatementCancelling::execute(
        connection, [&query, &text] { return query.prepare(text); },
        [&query] { return query.lastError(); });
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        const QString placeholder = u':' + it.key();
        // Parameters that do not appear in the text are left unbound.
        if (text.contains(placeholder))
            query.bindValue(placeholder, profile.bindValue(it.value()));
    }
    return query;
}

void Query::setFieldType(const QString& name, QMetaType::Type type) {
    m_fieldTypes.insert(name, type);
}

void Query::open() {
    close();
    const EngineProfile* profile = nullptr;
    // The query is held apart and moved into m_query only after it has executed and proved to be a
    // SELECT, so a throw leaves the query closed and unregistered.
    auto query = std::make_unique<QSqlQuery>(prepared(profile));
    StatementCancelling::execute(
        database().connection(), [&query] { return query->exec(); },
        [&query] { return query->lastError(); });
    if (!query->isSelect())
        throw DatabaseError(QStringLiteral("O comando não devolve linhas para abrir"));
    m_query = std::move(query);
    m_record = m_query->record();
    m_declaredTypes = profile->declaredTypes(*m_query);
    for (auto it = m_fieldTypes.cbegin(); it != m_fieldTypes.cend(); ++it) {
        const int index = m_record.indexOf(it.key());
        if (index < 0)
            continue;
        // Pads the list so the index exists. With PostgreSQL's empty list, a type for column 2
        // appends three UnknownType entries and then sets index 2.
        while (m_declaredTypes.size() <= index)
            m_declaredTypes.append(QMetaType::UnknownType);
        m_declaredTypes[index] = it.value();
    }
    m_profile = profile;
    m_open = true;
    // The first row is fetched at once, so an empty result is at eof straight after open.
    m_eof = !m_query->next();
    // This is done last, after every step that can throw, so Database sees only queries that
    // opened fully.
    database().registerOpen(this);
}

void Query::execSql() {
    close();
    const EngineProfile* profile = nullptr;
    QSqlQuery query = prepared(profile);
    StatementCancelling::execute(
        database().connection(), [&query] { return query.exec(); },
        [&query] { return query.lastError(); });
    m_rowsAffected = query.numRowsAffected();
}

void Query::execDirect() {
    close();
    const QSqlDatabase connection = database().connection();
    QSqlQuery query(connection);
    // Unlike execSql, the text is sent unprepared and m_params are not bound.
    const QString text = joinLines(m_sql);
    StatementCancelling::execute(
        connection, [&query, &text] { return query.exec(text); },
        [&query] { return query.lastError(); });
    m_rowsAffected = query.numRowsAffected();
}

void Query::close() {
    if (!m_open)
        return;
    m_open = false;
    m_eof = true;
    m_query.reset();
    m_record = QSqlRecord();
    m_declaredTypes.clear();
    // The database is looked up by name again, so the destructor also depends on the registry
    // still holding it.
    database().unregisterOpen(this);
}

void Query::next() {
    if (!m_open || m_eof)
        return;
    m_eof = !m_query->next();
    // Running out of rows because of an error, such as a lost connection, is reported instead of
    // being treated as the end.
    if (m_eof && m_query->lastError().isValid())
        throw statementError(database().connection(), m_query->lastError());
}

int Query::fieldCount() const {
    return m_record.count();
}

QString Query::fieldName(int index) const {
    return m_record.fieldName(index);
}

Field Query::field(const QString& name) const {
    const int index = m_record.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return field(index);
}

Field Query::field(int index) const {
    if (!m_open || index < 0 || index >= m_record.count())
        throw DatabaseError(QStringLiteral("Campo de índice %1 fora dos limites").arg(index));
    // At eof a valid index gives a null Field, which reads as 0, 0.0 or an invalid date-time.
    if (m_eof)
        return Field(QVariant(), *m_profile);
    return Field(m_profile->typedValue(m_query->value(index),
                                       m_declaredTypes.value(index, QMetaType::UnknownType)),
                 *m_profile);
}

} // namespace platform::db
