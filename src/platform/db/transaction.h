#pragma once

#include <QSqlDatabase>

namespace platform::db {

class Database;

// A transaction on a database's connection: begun when it is made, rolled back when it goes
// without commit() (an error on its way), so what it did stands whole or not at all.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase m_connection;
    bool m_open = false;
};

} // namespace platform::db
