/*
 * Runs each blocking PostgreSQL call on a helper thread while the caller's thread keeps its event
 * loop going, so that a cancel control can still be clicked. Each thread keeps its innermost scope
 * in a thread-local pointer. A new scope becomes the active one, and destroying it restores the
 * scope it shadowed, so scopes must end in reverse order. run() calls straight through on other
 * engines or when no scope is active. Otherwise wait() publishes a libpq cancel handle under the
 * mutex, filters input across the application, and spins a local loop until the helper finishes.
 */
#include "platform/db/statement_cancelling.h"

#include "platform/db/engine_profile.h"
#include "platform/db/server_handle.h"
#include "platform/db/statement_deadline.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <memory>

namespace platform::db {
namespace {

// The innermost live scope of this thread; nullptr means statements run directly on the caller's
// thread.
thread_local StatementCancelling* active = nullptr;

// The user's input, held back from every widget but the cancel control.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

StatementCancelling::StatementCancelling(QObject* cancelControl)
    : m_control(cancelControl), m_outer(active) {
    active = this;
}

StatementCancelling::~StatementCancelling() {
    active = m_outer;
}

void StatementCancelling::cancel() {
    // The flag is set before the mutex is taken, so a cancel made between statements still makes
    // the scope's next wait() throw.
    m_cancelled = true;
    const std::lock_guard lock(m_mutex);
    if (m_running) {
        char reason[256];
        // This runs under the mutex so that wait() cannot free the handle while the server is
        // being asked.
        PQcancel(m_running, reason, sizeof reason);
    }
}

bool StatementCancelling::run(const QSqlDatabase& connection, const std::function<bool()>& call) {
    if (EngineProfile::of(connection).engine() != Engine::Postgresql)
        return call();
    // The deadline is taken before the call, so that a failed call can be told apart as a timeout
    // by asking expired() afterwards.
    const StatementDeadline deadline(connection);
    const bool result = active ? active->wait(connection, call) : call();
    if (!result && deadline.expired())
        throw statementTimedOut(connection);
    return result;
}

void StatementCancelling::execute(const QSqlDatabase& connection, const std::function<bool()>& call,
                                  const std::function<QSqlError()>& error) {
    if (!run(connection, call))
        throw statementError(connection, error());
}

bool StatementCancelling::wait(const QSqlDatabase& connection, const std::function<bool()>& call) {
    if (m_cancelled)
        throw StatementCancelled();
    // A statement that a timer starts meanwhile would share the busy connection.
    if (m_waiting)
        throw DatabaseError(QStringLiteral("A conexão está ocupada com outra consulta"));
    m_waiting = true;
    const auto done = qScopeGuard([this] { m_waiting = false; });
    PGconn* server = serverHandle(connection);
    {
        const std::lock_guard lock(m_mutex);
        // The cancel handle exists before the helper starts, so cancel() can reach the statement
        // from its first moment.
        m_running = PQgetCancel(server);
    }
    bool result = false;
    QEventLoop loop;
    std::unique_ptr<QThread> helper(QThread::create([&result, &call] { result = call(); }));
    // The quit is queued, so a helper that finishes before loop.exec() starts still ends the loop
    // once the loop runs.
    QObject::connect(helper.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QCoreApplication::instance()->installEventFilter(this);
    helper->start();
    loop.exec();
    // Joining the helper makes sure that result is written before it is read and that the thread
    // ends before it is destroyed.
    helper->wait();
    QCoreApplication::instance()->removeEventFilter(this);
    {
        const std::lock_guard lock(m_mutex);
        PQfreeCancel(m_running);
        m_running = nullptr;
    }
    // A failure after a cancel is reported as cancelled. A call that succeeded anyway keeps its
    // result.
    if (!result && m_cancelled)
        throw StatementCancelled();
    return result;
}

bool StatementCancelling::isCancelControl(const QObject* object) const {
    // Walking up the parents lets any child of the control, as well as the control itself, receive
    // input.
    for (; object; object = object->parent())
        if (object == m_control)
            return true;
    return false;
}

bool StatementCancelling::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut goes to its action, not to a widget: none runs meanwhile.
    if (event->type() == QEvent::Shortcut)
        return true;
    // Returning true swallows the event. Objects that are not widgets, and every event that is not
    // input, pass through.
    return isInput(event->type()) && watched->isWidgetType() && !isCancelControl(watched);
}

} // namespace platform::db
