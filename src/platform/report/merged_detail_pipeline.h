#pragma once

#include "platform/report/query_pipeline.h"

namespace platform::report {

// The detail rows of every master row from one query read once: the query returns the details
// of all master rows ordered by the master's place, an integer key field that the master rows
// carry in the same ascending order. Standing on a master row, the pipeline shows the detail
// rows whose key equals the master's; rows of master rows that were skipped are passed over.
// A master row whose key is not above the previous one's (the master ran once more, began a
// slice of its own, or stands on another row of the same place) runs the query again. Memory
// does not grow with the rows.
class MergedDetailPipeline : public QueryPipeline {
public:
    MergedDetailPipeline(platform::db::Query& query, Pipeline& master, const QString& keyField);

    // The master's row decides where the rows are: these do not move.
    void open() override {}
    void first() override {}
    void next() override;
    bool eof() const override;
    void close() override;

protected:
    void masterRowChanged() override;

private:
    qint64 queryKey() const;

    Pipeline& m_master;
    QString m_keyField;
    qint64 m_masterKey = 0;
    bool m_masterEnded = true;
};

} // namespace platform::report
