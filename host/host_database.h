#pragma once

#include "livrosfiscais.h"
#include "platform/db/host_connection.h"
#include "platform/error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

namespace host {

// What names no host database the mode accepts: an empty path, a folder, a missing file, a
// file SQLite cannot read or a database without the host's objects. The command line refuses
// it (exit code 2) rather than failing.
class DatabaseRefused : public platform::Error {
public:
    using Error::Error;
};

// The host's open database: a SQLite file or a PostgreSQL database ("postgresql://URL"), with
// the host's session opened on it (search path, private session tables, user and company).
class HostDatabase {
public:
    // How the target is opened. Existing: a host database, never created: a missing file, a
    // folder, an empty path or a database without the host's objects is refused. Create: a new
    // SQLite file (refused when the path exists) or a PostgreSQL database the server has. Any:
    // whatever database exists there (a server's maintenance database). Maintenance: the
    // maintenance database ("postgres") of the PostgreSQL server the target names.
    enum class Mode { Existing, Create, Any, Maintenance };

    // Opens the database named by target under the Qt connection name given. Failures raise
    // platform::Error with a message naming the target.
    HostDatabase(const QString& target, const QString& connectionName = QStringLiteral("host"),
                 Mode mode = Mode::Existing);
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    static bool isPostgresql(const QString& target);
    // Refuses an empty path or a folder as a SQLite database (DatabaseRefused).
    static void checkFilePath(const QString& file);
    // Refuses a PostgreSQL URL that libpq cannot read or with a parameter it does not know
    // (DatabaseRefused, naming it).
    static void checkServerAddress(const QString& target);
    // The target as messages show it: a PostgreSQL URL without its password.
    static QString displayName(const QString& target);

    QSqlDatabase connection() const;
    bool isPostgresql() const { return m_postgresql; }

    // True when the host's objects are there (the database demo-db made, or a copy of one).
    bool hasHostObjects() const;

    // Drops and creates every host object (a fresh host schema), in the caller's transaction.
    // The library's own objects are not among them: its installer makes them.
    void createSchema();
    // PostgreSQL: makes every later session of this database find the host objects (a copy of
    // a database does not inherit it).
    void configureDatabase();
    // Opens the host's session for a user: private tables, the user, the current company.
    void openSession(const QString& usuario, int empresa);

    // Runs work in one transaction: committed when it returns, rolled back when it throws.
    void runInTransaction(const std::function<void()>& work);
    // Runs a script of statements separated by semicolons (quotes, dollar quotes and
    // comments respected), stopping at the first error.
    void runScript(const QString& script);
    // Runs one statement with positional values ("?"), raising on error.
    void exec(const QString& statement, const QVariantList& values = {});

    // Writes the session parameters as the library reads them: one row per parameter,
    // named "*BDE*" + name, in the order given.
    void writeSessionRows(const QList<QPair<QString, QString>>& parameters);

    // The handle the library attaches to: this connection, in the host's default session.
    LfConnectionHandle handle() const { return &m_handle; }
    // The same connection as the library's database attaches to it.
    platform::db::HostConnection hostConnection() const {
        return {QStringLiteral("Default"), m_connectionName};
    }

private:
    QString m_connectionName;
    QByteArray m_connectionNameUtf8;
    bool m_postgresql;
    LfConnection m_handle;
};

// Reads one of the schema scripts compiled into the host.
QString schemaScript(const QString& name);

} // namespace host
