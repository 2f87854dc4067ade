#pragma once

#include "platform/report/pipeline.h"

namespace platform::db {
class Query;
}

namespace platform::report {

// The rows of a database query. As the detail of a master pipeline it runs its query again,
// with the named parameters set from the master row's fields of the same names, every time
// the master stands on another row (and closes when the master is past its last row).
class QueryPipeline : public Pipeline {
public:
    explicit QueryPipeline(platform::db::Query& query) : m_query(query) {}

    void setMaster(Pipeline& master, const QStringList& linkParams);

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    void close() override;
    QStringList fieldNames() const override;
    QVariantList values() const override;
    QVariant field(const QString& name) const override;

protected:
    void masterRowChanged() override;
    platform::db::Query& query() const { return m_query; }
    // Runs the query, standing on its first row.
    virtual void runQuery();
    // Moves the query to its next row.
    virtual void nextRow();

private:
    void run();

    platform::db::Query& m_query;
    Pipeline* m_master = nullptr;
    QStringList m_linkParams;
    bool m_atFirst = false;
};

} // namespace platform::report
