/*
 * Opens and drives the host's database connection through Qt SQL, either as a SQLite file or on a
 * PostgreSQL server. The constructor checks the target against the mode, registers the SQLite host
 * functions before the driver opens, and sets the PostgreSQL search path. It then probes for the
 * host's tables, and if any step throws it undoes all of them, including deleting a file it
 * created. exec, runScript and runInTransaction run statements under StatementCancelling and turn
 * their failures into platform::Error. createSchema feeds the embedded scripts through
 * splitStatements and builds the views from views.sql.
 */
#include "host_database.h"

#include "host_functions.h"
#include "platform/db/database_error.h"
#include "platform/db/server_address.h"
#include "platform/db/statement_cancelling.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

// The schema scripts are a resource of this static library: it must be registered by hand.
static void initSchemaResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits outside
    // namespace host.
    Q_INIT_RESOURCE(schema);
}

namespace host {
namespace {

// Statements run within the statement timeout on a server.
using platform::db::StatementCancelling;

// Callers pass at most the first 200 characters of the statement, so the message names the failing
// statement without dumping whole scripts.
[[noreturn]] void fail(const QString& what, const QSqlDatabase& db, const QSqlError& error) {
    throw platform::Error(what + QStringLiteral(": ") +
                          platform::db::statementError(db, error).message());
}

// A SQLite target as the mode wants it: never an empty path or a folder; an existing file to
// open, or a new one made now (never one that exists). True when the file was made here.
bool prepareFile(const QString& file, HostDatabase::Mode mode) {
    // The path check runs in every mode, so an empty path or a folder is refused even when
    // creating.
    HostDatabase::checkFilePath(file);
    if (mode != HostDatabase::Mode::Create) {
        if (!QFileInfo::exists(file))
            throw DatabaseRefused(QStringLiteral("O banco de dados %1 não existe").arg(file));
        return false;
    }
    QFile created(file);
    // NewOnly makes the open fail when the file already exists, so Create never overwrites.
    // Returning true lets the constructor delete the file if a later step fails.
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw platform::Error(
            QStringLiteral("Não foi possível criar %1: %2").arg(file, created.errorString()));
    return true;
}

// Splits a script into statements at top-level semicolons.
QStringList splitStatements(const QString& script) {
    // Example: "SELECT 'a;b'; CREATE FUNCTION f() AS $$ x; y $$;" gives two statements, because
    // semicolons inside single quotes or a dollar-quoted body do not split.
    QStringList statements;
    QString current;
    QString dollarTag;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A "--" comment is dropped only outside quotes and dollar bodies; inside them it stays
        // part of the text.
        if (dollarTag.isEmpty() && !inQuote && c == u'-' && script.mid(i, 2) == u"--") {
            const qsizetype end = script.indexOf(u'\n', i);
            // The index lands on the newline and the loop's ++i steps past it. The appended '\n'
            // takes its place, so the comment still separates the tokens around it.
            i = end < 0 ? script.size() : end;
            current += u'\n';
            continue;
        }
        if (!dollarTag.isEmpty()) {
            if (script.mid(i, dollarTag.size()) == dollarTag) {
                current += dollarTag;
                // The index moves one short of the tag's end because the loop's ++i supplies the
                // last step.
                i += dollarTag.size() - 1;
                dollarTag.clear();
                continue;
            }
        } else if (c == u'\'') {
            inQuote = !inQuote;
        } else if (!inQuote && c == u'$') {
            // Only "$$" or "$name$" starting exactly here opens a dollar quote; a lone "$" is
            // copied as an ordinary character.
            static const QRegularExpression tag(QStringLiteral("^\\$[A-Za-z_]*\\$"));
            const auto match = tag.match(QStringView(script).mid(i));
            if (match.hasMatch()) {
                dollarTag = match.captured();
                current += dollarTag;
                i += dollarTag.size() - 1;
                continue;
            }
        } else if (!inQuote && c == u';') {
            // Empty pieces, such as ";;" or a stretch of comments only, are dropped, and every
            // kept statement is trimmed.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// The views' bodies, each behind its "-- @view name" line.
QList<QPair<QString, QString>> views() {
    QList<QPair<QString, QString>> result;
    const QStringList parts = schemaScript(QStringLiteral("views.sql"))
                                  .split(QStringLiteral("-- @view "), Qt::SkipEmptyParts);
    // Each piece after the first is one view: the rest of its marker line is the name and the
    // lines below it are the body.
    for (const QString& part : parts.mid(1)) {
        const qsizetype lineEnd = part.indexOf(u'\n');
        result.append({part.left(lineEnd).trimmed(), part.mid(lineEnd + 1).trimmed()});
    }
    return result;
}

} // namespace

QString schemaScript(const QString& name) {
    // The static local runs the registration once, on first use, before any script is read.
    static const bool registered = (initSchemaResource(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/host/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Falta o script de esquema %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

bool HostDatabase::isPostgresql(const QString& target) {
    return platform::db::isPostgresqlAddress(target);
}

void HostDatabase::checkFilePath(const QString& file) {
    if (file.isEmpty())
        throw DatabaseRefused(QStringLiteral("Nenhum banco de dados informado (caminho vazio)"));
    if (QFileInfo(file).isDir())
        throw DatabaseRefused(QStringLiteral("%1 é uma pasta, não um banco de dados").arg(file));
}

void HostDatabase::checkServerAddress(const QString& target) {
    try {
        platform::db::readServerAddress(target);
    } catch (const platform::Error& refused) {
        throw DatabaseRefused(refused.message());
    }
}

QString HostDatabase::displayName(const QString& target) {
    return platform::db::withoutPassword(target);
}

HostDatabase::HostDatabase(const QString& target, const QString& connectionName, Mode mode)
    : m_connectionName(connectionName), m_connectionNameUtf8(connectionName.toUtf8()),
      m_postgresql(isPostgresql(target)) {
    // The handle points into m_connectionNameUtf8's buffer, so that byte array must not change
    // while this object lives.
    m_handle = {LF_CONNECTION_MAGIC, "Default", m_connectionNameUtf8.constData()};
    if (m_postgresql)
        checkServerAddress(target);
    // created can be true only for a SQLite file in Create mode, and the catch block below relies
    // on it to delete that file.
    const bool created = !m_postgresql && prepareFile(target, mode);
    // SQLite auto-extensions apply only to connections opened after registration, so this must run
    // before db.open().
    if (!m_postgresql)
        registerHostFunctions();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        m_postgresql ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName);
    try {
        if (!m_postgresql)
            db.setDatabaseName(target);
        else
            platform::db::configurePostgresql(db, target, QString(), QString());
        // Set after configurePostgresql so that it overrides the database named in the URL.
        if (m_postgresql && mode == Mode::Maintenance)
            db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            // A database another program holds is there, only busy: a failure to retry.
            if (platform::db::isBusy(db.lastError()))
                throw platform::db::statementError(db, db.lastError());
            const QString message =
                QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                    .arg(displayName(target), platform::db::engineText(db.lastError()));
            // A server that cannot be reached is a failure; a file that SQLite cannot read is
            // no host database.
            if (m_postgresql || mode == Mode::Create)
                throw platform::Error(message);
            throw DatabaseRefused(message);
        }
        if (m_postgresql) {
            // The search path lets unqualified names such as empresa resolve in the host's
            // schemas, and the probe below depends on it.
            exec(QStringLiteral("SET client_min_messages = warning"));
            exec(QStringLiteral(
                "SET search_path = vorda, vorda_fis, vorda_mat, vorda_ven, vorda_pdv, public"));
        }
        // Only Existing mode probes for the host's objects; Create, Any and Maintenance accept a
        // database without them.
        if (mode == Mode::Existing && !hasHostObjects())
            throw DatabaseRefused(
                QStringLiteral("%1 não é um banco de dados do host").arg(displayName(target)));
    } catch (...) {
        db.close();
        // Dropping the local handle before removeDatabase keeps Qt from removing a connection that
        // is still referenced here.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (created)
            QFile::remove(target);
        throw;
    }
}

bool HostDatabase::hasHostObjects() const {
    QSqlQuery probe(connection());
    // WHERE 1 = 0 returns no rows, so only whether the statement runs matters: any error, such as
    // a missing table, gives false.
    return probe.exec(QStringLiteral("SELECT 1 FROM empresa WHERE 1 = 0"));
}

HostDatabase::~HostDatabase() {
    // Passing false to database() keeps the lookup from reopening the connection just before it is
    // removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase HostDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void HostDatabase::exec(const QString& statement, const QVariantList& values) {
    const QSqlDatabase db = connection();
    QSqlQuery query(db);
    if (values.isEmpty()) {
        // Statements without values run as they are: some cannot be prepared (SET, BEGIN).
        if (!StatementCancelling::run(db, [&] { return query.exec(statement); }))
            fail(statement.left(200), db, query.lastError());
        return;
    }
    // Prepare, bind the values in list order to the "?" markers, then execute, with each step
    // under StatementCancelling.
    if (!StatementCancelling::run(db, [&] { return query.prepare(statement); }))
        fail(statement.left(200), db, query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!StatementCancelling::run(db, [&] { return query.exec(); }))
        fail(statement.left(200), db, query.lastError());
}

void HostDatabase::runScript(const QString& script) {
    const QSqlDatabase db = connection();
    for (const QString& statement : splitStatements(script)) {
        QSqlQuery query(db);
        if (!StatementCancelling::run(db, [&] { return query.exec(statement); }))
            fail(statement.left(200), db, query.lastError());
    }
}

void HostDatabase::runInTransaction(const std::function<void()>& work) {
    exec(QStringLiteral("BEGIN"));
    try {
        work();
    } catch (...) {
        // The rollback is a plain query with no error check, so a rollback failure cannot replace
        // the exception being rethrown.
        QSqlQuery(connection()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    exec(QStringLiteral("COMMIT"));
}

void HostDatabase::createSchema() {
    if (m_postgresql) {
        // The schemas are dropped with CASCADE first so that a rerun starts empty. Tables come
        // next, then the views that read them, then the grants that cover both.
        runScript(QStringLiteral("DROP SCHEMA IF EXISTS vorda, vorda_fis, vorda_mat, vorda_ven, "
                                 "vorda_pdv CASCADE"));
        runScript(schemaScript(QStringLiteral("postgresql.sql")));
        for (const auto& [name, body] : views())
            exec(QStringLiteral("CREATE VIEW vorda_fis.%1 AS %2").arg(name, body));
        runScript(schemaScript(QStringLiteral("postgresql_grants.sql")));
        configureDatabase();
    } else {
        runScript(schemaScript(QStringLiteral("sqlite.sql")));
        for (const auto& [name, body] : views())
            exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(name, body));
    }
}

void HostDatabase::configureDatabase() {
    if (m_postgresql)
        runScript(schemaScript(QStringLiteral("postgresql_database.sql")));
}

void HostDatabase::openSession(const QString& usuario, int empresa) {
    // On SQLite these three calls reach the functions host_functions.cpp registers, which store
    // the user and company in the connection's session.
    exec(QStringLiteral("SELECT set_nls_parameters()"));
    exec(QStringLiteral("SELECT pkg_vorda_set_usuario(?)"), {usuario});
    exec(QStringLiteral("SELECT pkg_vorda_set_empresa(?)"), {empresa});
}

void HostDatabase::writeSessionRows(const QList<QPair<QString, QString>>& parameters) {
    // Numbering starts at 1, since the first parameter written gets n_value ++order = 1.
    int order = 0;
    for (const auto& [name, value] : parameters)
        exec(QStringLiteral("INSERT INTO vorda_session (name, c_value, n_value) VALUES (?, ?, ?)"),
             {QStringLiteral("*BDE*") + name, value, ++order});
}

} // namespace host
