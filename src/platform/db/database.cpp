/*
 * A named database that registers itself on construction in a process-wide registry keyed by its
 * case-folded name, and unregisters on destruction. It either borrows an open Qt connection of the
 * same session through attach, or opens its own connection through open. open builds that
 * connection from the SERVER NAME, USER NAME and PASSWORD lines of m_params, using the engine
 * profile chosen by the server name. Queries registered in m_openQueries are closed before any
 * disconnection. connection() opens the database on demand.
 */
#include "platform/db/database.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QHash>
#include <QSqlDriver>
#include <QThread>

namespace platform::db {

Database::Database(const QString& databaseName, QObject* parent)
    : QObject(parent), m_databaseName(databaseName) {
    setObjectName(databaseName);
    // A second database whose name differs only in case makes add throw, so this constructor
    // fails.
    registry::add(this);
}

Database::~Database() {
    close();
    // Erases the registry entry only if it still points to this object.
    registry::remove(this);
}

// Each parameter line reads "NAME=value", and the first line matching the name, ignoring case,
// wins. "server name=db1" gives "db1" for "SERVER NAME". A missing name gives an empty string.
QString Database::param(const QString& name) const {
    const QString prefix = name + u'=';
    for (const QString& line : m_params) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return {};
}

void Database::attach(const HostConnection& host) {
    // Session names are compared ignoring case. A mismatch throws before anything changes.
    if (host.session.compare(m_sessionName, Qt::CaseInsensitive) != 0)
        throw DatabaseError(QStringLiteral("A conexão pertence a outra sessão (%1); o banco de "
                                           "dados %2 pertence à sessão %3")
                                .arg(host.session, m_databaseName, m_sessionName));
    const QString& name = host.connection;
    if (!QSqlDatabase::contains(name))
        throw DatabaseError(QStringLiteral("A conexão informada não está aberta"));
    const QSqlDatabase opened = QSqlDatabase::database(name, false);
    // Qt lets a connection be used only from the thread that created it, so a connection from
    // another thread is refused as well as a closed one.
    if (!opened.isValid() || !opened.isOpen() ||
        opened.driver()->thread() != QThread::currentThread())
        throw DatabaseError(QStringLiteral("A conexão informada não está aberta nesta linha de "
                                           "execução"));
    // Releases whatever was held before, whether owned or borrowed, before taking over the new
    // name.
    close();
    m_connectionName = name;
    // Marks the connection as borrowed, so close only lets go of it and never closes or removes
    // it.
    m_attached = true;
}

void Database::detach() {
    if (!m_attached)
        return;
    // The borrowed connection itself stays open for its owner. Only this database's queries are
    // closed.
    closeDatasets();
    m_attached = false;
    m_connectionName.clear();
}

bool Database::isConnected() const {
    return !m_connectionName.isEmpty();
}

QString Database::ownConnectionName() const {
    return QStringLiteral("livrosfiscais:") + m_databaseName.toCaseFolded();
}

void Database::open() {
    // Attached or already open means there is nothing to do, so repeated calls are cheap.
    if (isConnected())
        return;
    const QString serverName = param(QStringLiteral("SERVER NAME"));
    if (serverName.isEmpty())
        throw DatabaseError(
            QStringLiteral("O banco de dados %1 não tem SERVER NAME para se conectar")
                .arg(m_databaseName));
    // The profile picks the driver and configures the connection from the server name.
    const EngineProfile& profile = EngineProfile::forServerName(serverName);
    const QString name = ownConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(profile.driverName(), name);
        profile.configure(connection, serverName, param(QStringLiteral("USER NAME")),
                          param(QStringLiteral("PASSWORD")));
        if (!connection.open()) {
            const QSqlError error = connection.lastError();
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(error);
        }
    }
    m_connectionName = name;
    // The hook runs only for connections this object opens, never for one taken through attach.
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Database::closeDatasets() {
    // Loops over a copy so that a query closing itself can change the set without disturbing the
    // loop.
    const QSet<Query*> open = m_openQueries;
    for (Query* query : open)
        query->close();
}

void Database::close() {
    closeDatasets();
    // A borrowed connection is given back through detach and left open.
    if (m_attached) {
        detach();
        return;
    }
    if (m_connectionName.isEmpty())
        return;
    const QString name = m_connectionName;
    m_connectionName.clear();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Can throw, because it opens the connection on first use.
QSqlDatabase Database::connection() {
    open();
    return QSqlDatabase::database(m_connectionName, false);
}

const EngineProfile& Database::profile() {
    return EngineProfile::of(connection());
}

namespace registry {
namespace {

// Never destroyed: databases owned by static objects may go after it at unload.
QHash<QString, Database*>& databases() {
    // Allocated and never freed, so it is still alive when databases owned by static objects
    // unregister at unload.
    static auto* byName = new QHash<QString, Database*>;
    return *byName;
}

} // namespace

Database& find(const QString& databaseName) {
    // Found by case-folded name. An unknown name throws instead of returning null.
    Database* database = databases().value(databaseName.toCaseFolded());
    if (!database)
        throw DatabaseError(QStringLiteral("Banco de dados desconhecido: %1").arg(databaseName));
    return *database;
}

void add(Database* database) {
    const QString key = database->databaseName().toCaseFolded();
    if (databases().contains(key))
        throw DatabaseError(
            QStringLiteral("Nome de banco de dados repetido: %1").arg(database->databaseName()));
    databases().insert(key, database);
}

void remove(Database* database) {
    const QString key = database->databaseName().toCaseFolded();
    if (databases().value(key) == database)
        databases().remove(key);
}

} // namespace registry
} // namespace platform::db
