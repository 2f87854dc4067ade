#pragma once

#include "livrosfiscais.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace host {

// The host's open database: a SQLite file or a PostgreSQL database ("postgresql://URL"), with
// the host's session opened on it (search path, private session tables, user and company).
class HostDatabase {
public:
    // Opens the database named by target under the Qt connection name given.
    HostDatabase(const QString& target, const QString& connectionName = QStringLiteral("host"));
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    static bool isPostgresql(const QString& target);

    QSqlDatabase connection() const;
    bool isPostgresql() const { return m_postgresql; }

    // Drops and creates every host object (a fresh host schema).
    void createSchema();
    // PostgreSQL: makes every later session of this database find the host objects (a copy of
    // a database does not inherit it).
    void configureDatabase();
    // Opens the host's session for a user: private tables, the user, the current company.
    void openSession(const QString& usuario, int empresa);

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

private:
    QString m_connectionName;
    QByteArray m_connectionNameUtf8;
    bool m_postgresql;
    LfConnection m_handle;
};

// Reads one of the schema scripts compiled into the host.
QString schemaScript(const QString& name);

} // namespace host
