#pragma once

#include <QString>

namespace platform::db {

// What the program is doing with the database while it lives, in words for the user
// ("a emissão do Registro de Entradas"): the messages of a lost connection and of a server
// that stopped answering say it. Scopes nest; the innermost one of the thread is told.
class DatabaseActivity {
public:
    explicit DatabaseActivity(QString what);
    ~DatabaseActivity();
    DatabaseActivity(const DatabaseActivity&) = delete;
    DatabaseActivity& operator=(const DatabaseActivity&) = delete;

    // The innermost scope's words, or "uma consulta ao banco de dados" outside every scope.
    static QString current();

private:
    QString m_what;
    const DatabaseActivity* m_outer;
};

} // namespace platform::db
