#pragma once

#include <QString>

namespace platform::db {

// An open connection of the host, as a database attaches to it: the host's database session
// that owns it and the name under which the host registered it in the process.
struct HostConnection {
    QString session;
    QString connection;
};

} // namespace platform::db
