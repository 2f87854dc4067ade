#pragma once

#include "platform/db/database_error.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <atomic>
#include <functional>
#include <mutex>

struct pg_cancel;

namespace platform::db {

// A statement that the user cancelled: what ran it stops, with nothing to show.
class StatementCancelled : public DatabaseError {
public:
    StatementCancelled() : DatabaseError(QStringLiteral("Consulta cancelada pelo usuário")) {}
};

// While it lives, the statements that Query prepares and runs on a PostgreSQL connection of
// its thread wait for the server on a helper thread, and its thread keeps handling events
// meanwhile: painting, timers and the user's input to the cancel control alone (input to every
// other widget and every shortcut are held back, so nothing else starts on the busy
// connection). cancel(), from that control, asks the server to cancel the running statement,
// which then fails with StatementCancelled, as does every later statement of the scope. A
// statement of a server that stopped answering can so be left without waiting for the
// connection's keepalives. Without a scope, or on SQLite, statements run as they are.
class StatementCancelling : public QObject {
public:
    explicit StatementCancelling(QObject* cancelControl = nullptr);
    ~StatementCancelling() override;
    StatementCancelling(const StatementCancelling&) = delete;
    StatementCancelling& operator=(const StatementCancelling&) = delete;

    void setCancelControl(QObject* control) { m_control = control; }
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // Runs one blocking call of a statement (prepare, exec) on the connection as the scope
    // of this thread has it run, within the statement timeout on PostgreSQL
    // (StatementDeadline); its result, StatementCancelled, or statementTimedOut's error.
    static bool run(const QSqlDatabase& connection, const std::function<bool()>& call);
    // The same, raising statementError of what `error` reads when the call fails.
    static void execute(const QSqlDatabase& connection, const std::function<bool()>& call,
                        const std::function<QSqlError()>& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wait(const QSqlDatabase& connection, const std::function<bool()>& call);
    bool isCancelControl(const QObject* object) const;

    QPointer<QObject> m_control;
    StatementCancelling* m_outer;
    std::mutex m_mutex;
    pg_cancel* m_running = nullptr;
    std::atomic<bool> m_cancelled = false;
    bool m_waiting = false;
};

} // namespace platform::db
