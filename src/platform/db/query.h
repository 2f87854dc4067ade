#pragma once

#include "platform/db/sql_text.h"

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>

namespace platform::db {

class Database;
class EngineProfile;

// One column of the current row; dates and date-times as such on every engine.
class Field {
public:
    Field(QVariant value, const EngineProfile& profile)
        : m_value(std::move(value)), m_profile(&profile) {}

    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    QString asString() const { return m_value.toString(); }
    // A null or non-numeric value reads as 0.
    int asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;

private:
    QVariant m_value;
    const EngineProfile* m_profile;
};

// A statement over a named database, built from lines, with named parameters (":name"; a
// name used several times is one value). open() runs a statement that returns rows and stands
// on the first one; execSql() runs one that returns none. Rows are read forward.
class Query {
public:
    explicit Query(const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const SqlLines& sql() const { return m_sql; }
    void setSql(const SqlLines& lines);
    void addLine(const SqlText& line);

    // Reads a column as the type given whatever the engine reports (a date computed by an
    // expression comes back from SQLite as text); kept across runs.
    void setFieldType(const QString& name, QMetaType::Type type);

    // Parameter values stay set until changed, also across close() and a new statement.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const { return m_params.value(name); }

    void open();
    void execSql();
    // Runs a statement without parameters as it stands, unprepared: PostgreSQL prepares only
    // queries and data changes, so definitions (CREATE, ALTER, GRANT) run this way.
    void execDirect();
    void close();
    bool isOpen() const { return m_open; }

    bool eof() const { return m_eof; }
    void next();

    int fieldCount() const;
    QString fieldName(int index) const;
    // Fields by name, without regard to letter case; an unknown name is an error.
    Field field(const QString& name) const;
    Field field(int index) const;

    Database& database() const;
    int rowsAffected() const { return m_rowsAffected; }

private:
    QSqlQuery prepared(const EngineProfile*& profile);

    QString m_databaseName;
    SqlLines m_sql;
    QMap<QString, QVariant> m_params;
    std::unique_ptr<QSqlQuery> m_query;
    QSqlRecord m_record;
    QList<QMetaType::Type> m_declaredTypes;
    QMap<QString, QMetaType::Type> m_fieldTypes;
    const EngineProfile* m_profile = nullptr;
    bool m_open = false;
    bool m_eof = true;
    int m_rowsAffected = 0;
};

} // namespace platform::db
