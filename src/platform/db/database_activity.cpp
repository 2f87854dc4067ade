/*
 * Keeps a per-thread chain of activity scopes through m_outer: constructing one makes it innermost
 * and destroying it restores the outer one, so scopes must end in reverse order.
 */
#include "platform/db/database_activity.h"

namespace platform::db {
namespace {

thread_local const DatabaseActivity* innermost = nullptr;

} // namespace

DatabaseActivity::DatabaseActivity(QString what) : m_what(std::move(what)), m_outer(innermost) {
    innermost = this;
}

DatabaseActivity::~DatabaseActivity() {
    innermost = m_outer;
}

QString DatabaseActivity::current() {
    return innermost ? innermost->m_what : QStringLiteral("uma consulta ao banco de dados");
}

} // namespace platform::db
