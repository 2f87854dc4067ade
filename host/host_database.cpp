#include "host_database.h"

#include "host_functions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <stdexcept>

// The schema scripts are a resource of this static library: it must be registered by hand.
static void initSchemaResource() {
    Q_INIT_RESOURCE(schema);
}

namespace host {
namespace {

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

// Splits a script into statements at top-level semicolons.
QStringList splitStatements(const QString& script) {
    QStringList statements;
    QString current;
    QString dollarTag;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (dollarTag.isEmpty() && !inQuote && c == u'-' && script.mid(i, 2) == u"--") {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? script.size() : end;
            current += u'\n';
            continue;
        }
        if (!dollarTag.isEmpty()) {
            if (script.mid(i, dollarTag.size()) == dollarTag) {
                current += dollarTag;
                i += dollarTag.size() - 1;
                dollarTag.clear();
                continue;
            }
        } else if (c == u'\'') {
            inQuote = !inQuote;
        } else if (!inQuote && c == u'$') {
            static const QRegularExpression tag(QStringLiteral("^\\$[A-Za-z_]*\\$"));
            const auto match = tag.match(QStringView(script).mid(i));
            if (match.hasMatch()) {
                dollarTag = match.captured();
                current += dollarTag;
                i += dollarTag.size() - 1;
                continue;
            }
        } else if (!inQuote && c == u';') {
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
    for (const QString& part : parts.mid(1)) {
        const qsizetype lineEnd = part.indexOf(u'\n');
        result.append({part.left(lineEnd).trimmed(), part.mid(lineEnd + 1).trimmed()});
    }
    return result;
}

} // namespace

QString schemaScript(const QString& name) {
    static const bool registered = (initSchemaResource(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/host/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing schema script " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

bool HostDatabase::isPostgresql(const QString& target) {
    return target.startsWith(QLatin1String("postgresql://")) ||
           target.startsWith(QLatin1String("postgres://"));
}

HostDatabase::HostDatabase(const QString& target, const QString& connectionName)
    : m_connectionName(connectionName), m_connectionNameUtf8(connectionName.toUtf8()),
      m_postgresql(isPostgresql(target)) {
    m_handle = {LF_CONNECTION_MAGIC, "Default", m_connectionNameUtf8.constData()};
    if (!m_postgresql)
        registerHostFunctions();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        m_postgresql ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName);
    if (m_postgresql) {
        const QUrl url(target);
        db.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
        db.setPort(url.port(5432));
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        db.setPassword(url.password());
    } else {
        db.setDatabaseName(target);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        fail(QStringLiteral("cannot open ") + QUrl(target).toString(QUrl::RemovePassword), error);
    }
    if (m_postgresql) {
        exec(QStringLiteral("SET client_min_messages = warning"));
        exec(QStringLiteral(
            "SET search_path = vorda, vorda_fis, vorda_mat, vorda_ven, vorda_pdv, public"));
    }
}

HostDatabase::~HostDatabase() {
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase HostDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void HostDatabase::exec(const QString& statement, const QVariantList& values) {
    QSqlQuery query(connection());
    if (values.isEmpty()) {
        // Statements without values run as they are: some cannot be prepared (SET, BEGIN).
        if (!query.exec(statement))
            fail(statement.left(200), query.lastError());
        return;
    }
    if (!query.prepare(statement))
        fail(statement.left(200), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(statement.left(200), query.lastError());
}

void HostDatabase::runScript(const QString& script) {
    for (const QString& statement : splitStatements(script)) {
        QSqlQuery query(connection());
        if (!query.exec(statement))
            fail(statement.left(200), query.lastError());
    }
}

void HostDatabase::createSchema() {
    exec(QStringLiteral("BEGIN"));
    if (m_postgresql) {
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
    exec(QStringLiteral("COMMIT"));
}

void HostDatabase::configureDatabase() {
    if (m_postgresql)
        runScript(schemaScript(QStringLiteral("postgresql_database.sql")));
}

void HostDatabase::openSession(const QString& usuario, int empresa) {
    exec(QStringLiteral("SELECT set_nls_parameters()"));
    exec(QStringLiteral("SELECT pkg_vorda_set_usuario(?)"), {usuario});
    exec(QStringLiteral("SELECT pkg_vorda_set_empresa(?)"), {empresa});
}

void HostDatabase::writeSessionRows(const QList<QPair<QString, QString>>& parameters) {
    int order = 0;
    for (const auto& [name, value] : parameters)
        exec(QStringLiteral("INSERT INTO vorda_session (name, c_value, n_value) VALUES (?, ?, ?)"),
             {QStringLiteral("*BDE*") + name, value, ++order});
}

} // namespace host
