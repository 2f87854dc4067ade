#pragma once

#include <QSqlDatabase>

namespace platform::db {

class Database;

// A transaction on a database's connection: begun when it is made, rolled back when it goes
// without commit() (an error on its way), so what it did stands whole or not at all.
class Transaction {
public:
    // Writers: on SQLite the transaction takes the database's write lock as it begins (BEGIN
    // IMMEDIATE), so what it reads cannot change under it before it commits; on PostgreSQL it
    // begins as any other, and the caller excludes the writers it must with
    // lockForTransaction() (resource_lock.h).
    enum class Exclusion { None, Writers };

    explicit Transaction(Database& database, Exclusion exclusion = Exclusion::None);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase m_connection;
    bool m_open = false;
};

} // namespace platform::db
