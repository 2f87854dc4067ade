#pragma once

#include "platform/db/engine_profile.h"
#include "platform/db/host_connection.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace platform::db {

class Query;

// A named database that queries reach by its name. It either runs over a connection that the
// host opened and handed over (attach), or opens a connection of its own from its parameter
// list ("SERVER NAME", "USER NAME", "PASSWORD" lines of name=value) and then runs its
// after-connect handler. Attaching never runs that handler.
class Database : public QObject {
    Q_OBJECT
public:
    using AfterConnect = std::function<void(Database&)>;

    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    const QString& databaseName() const { return m_databaseName; }
    const QString& sessionName() const { return m_sessionName; }
    void setSessionName(const QString& sessionName) { m_sessionName = sessionName; }

    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& params) { m_params = params; }
    // The value of "name=value" in the parameter list; empty when absent.
    QString param(const QString& name) const;

    void setAfterConnect(AfterConnect handler) { m_afterConnect = std::move(handler); }

    // Becomes connected to the host's open connection. A connection of another session, or one
    // that is not open in this thread, is refused and changes nothing.
    void attach(const HostConnection& host);
    // Lets go of the host's connection (which stays open).
    void detach();
    bool isAttached() const { return m_attached; }

    bool isConnected() const;
    // Opens a connection of its own from the parameter list unless connected already.
    void open();
    // Closes every open query over this database, then the connection (or the attachment).
    void close();
    void closeDatasets();

    // The connection queries run on, connecting first when needed.
    QSqlDatabase connection();
    const EngineProfile& profile();

private:
    friend class Query;
    void registerOpen(Query* query) { m_openQueries.insert(query); }
    void unregisterOpen(Query* query) { m_openQueries.remove(query); }
    QString ownConnectionName() const;

    QString m_databaseName;
    QString m_sessionName = QStringLiteral("Default");
    QStringList m_params;
    AfterConnect m_afterConnect;
    QString m_connectionName;
    bool m_attached = false;
    QSet<Query*> m_openQueries;
};

// Databases by name, matched without regard to letter case ("Data_Base" is "data_base").
namespace registry {
Database& find(const QString& databaseName);
void add(Database* database);
void remove(Database* database);
} // namespace registry

} // namespace platform::db
