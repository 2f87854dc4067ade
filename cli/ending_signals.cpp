#include "ending_signals.h"

#include "platform/db/server_handle.h"
#include "platform/report/live_temporaries.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <libpq-fe.h>
#include <unistd.h>

namespace cli {

namespace {

// The cancel request of the connection cancelOnEnding names; PQcancel may be called from a
// signal handler.
std::atomic<PGcancel*> serverCancel{nullptr};

// How long the server may take to hear the cancel request before the program ends anyway
// (SIGALRM's default action).
constexpr unsigned cancelSeconds = 5;

// Only async-signal-safe calls: unlink, write, alarm, PQcancel and _exit.
void endRun(int signal) {
    platform::report::removeLiveTemporaries();
    const char* const message = signal == SIGINT    ? "livros-fiscais: interrompido (SIGINT)\n"
                                : signal == SIGTERM ? "livros-fiscais: interrompido (SIGTERM)\n"
                                                    : "livros-fiscais: interrompido (SIGHUP)\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, std::strlen(message));
    if (PGcancel* cancel = serverCancel.load()) {
        char reason[256];
        ::alarm(cancelSeconds);
        PQcancel(cancel, reason, sizeof reason);
    }
    ::_exit(128 + signal);
}

} // namespace

void handleEndingSignals() {
    struct sigaction action {};
    action.sa_handler = endRun;
    sigemptyset(&action.sa_mask);
    // One ending at a time: a second signal waits for the first one's handler, which exits.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the program was started to ignore (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

void cancelOnEnding(const QSqlDatabase& connection) {
    PGcancel* cancel = nullptr;
    if (PGconn* server = connection.isOpen() ? platform::db::serverHandle(connection) : nullptr)
        cancel = PQgetCancel(server);
    if (PGcancel* previous = serverCancel.exchange(cancel))
        PQfreeCancel(previous);
}

} // namespace cli
