#include "platform/db/statement_deadline.h"

#include "platform/db/server_handle.h"

#include <sys/socket.h>

namespace platform::db {
namespace {

// How long the server may take to act on the cancel request before the socket is shut.
constexpr std::chrono::seconds cancelGrace{2};

// PQcancel waits for the server to close the cancel connection, which a server that stopped
// answering never does: the request goes from a thread of its own that nobody waits for.
void sendCancel(pg_cancel* cancel) {
    std::thread([cancel] {
        char reason[256];
        PQcancel(cancel, reason, sizeof reason);
        PQfreeCancel(cancel);
    }).detach();
}

} // namespace

int statementTimeoutSeconds() {
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("LIVROS_FISCAIS_TEMPO_CONSULTA", &valid);
    return valid && seconds > 0 ? seconds : 120;
}

StatementDeadline::StatementDeadline(const QSqlDatabase& connection) {
    PGconn* server = serverHandle(connection);
    if (!server || PQstatus(server) != CONNECTION_OK)
        return;
    m_watcher = std::thread(&StatementDeadline::watch, this, PQsocket(server), PQgetCancel(server),
                            std::chrono::seconds(statementTimeoutSeconds()));
}

StatementDeadline::~StatementDeadline() {
    if (!m_watcher.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_changed.notify_all();
    m_watcher.join();
}

void StatementDeadline::watch(int socket, pg_cancel* cancel, std::chrono::seconds limit) {
    std::unique_lock lock(m_mutex);
    if (m_changed.wait_for(lock, limit, [this] { return m_ended; })) {
        PQfreeCancel(cancel);
        return;
    }
    m_expired = true;
    if (cancel)
        sendCancel(cancel);
    if (m_changed.wait_for(lock, cancelGrace, [this] { return m_ended; }))
        return;
    // The call then reads the end of the connection and fails; the descriptor stays libpq's.
    ::shutdown(socket, SHUT_RDWR);
}

} // namespace platform::db
