/*
 * Reads the query's rows across its slices: setSlice gives one slice's values to the query and its
 * followers, runFrom opens the query and skips slices without rows, and nextRow moves on to the
 * next slice when a slice's rows end.
 */
#include "platform/report/sliced_query_pipeline.h"

#include "platform/db/query.h"

namespace platform::report {

SlicedQueryPipeline::SlicedQueryPipeline(platform::db::Query& query,
                                         std::vector<QVariantMap> slices)
    : QueryPipeline(query), m_slices(std::move(slices)) {
    Q_ASSERT(!m_slices.empty());
}

void SlicedQueryPipeline::setSlice(size_t index) {
    m_slice = index;
    const QVariantMap& values = m_slices[index];
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        query().setParam(it.key(), it.value());
        for (platform::db::Query* follower : m_followers)
            follower->setParam(it.key(), it.value());
    }
}

void SlicedQueryPipeline::runFrom(size_t index) {
    setSlice(index);
    query().open();
    // A slice without rows moves on to the next one. The last slice is opened even when it is
    // empty, so eof ends the stream.
    while (query().eof() && m_slice + 1 < m_slices.size()) {
        setSlice(m_slice + 1);
        query().open();
    }
}

void SlicedQueryPipeline::runQuery() {
    runFrom(0);
}

void SlicedQueryPipeline::nextRow() {
    query().next();
    if (query().eof() && m_slice + 1 < m_slices.size())
        runFrom(m_slice + 1);
}

} // namespace platform::report
