/*
 * Follows a master pipeline: each change of the master's row moves one forward-only query to the
 * first detail row carrying the master's key. It reopens the query when the key does not rise, and
 * the rows count as ended once the query's key differs.
 */
#include "platform/report/merged_detail_pipeline.h"

#include "platform/db/query.h"

namespace platform::report {

MergedDetailPipeline::MergedDetailPipeline(platform::db::Query& query, Pipeline& master,
                                           const QString& keyField)
    : QueryPipeline(query), m_master(master), m_keyField(keyField) {
    master.addDetail(*this);
}

qint64 MergedDetailPipeline::queryKey() const {
    return query().field(m_keyField).value().toLongLong();
}

void MergedDetailPipeline::masterRowChanged() {
    m_masterEnded = m_master.eof();
    if (m_masterEnded)
        return;
    const qint64 previous = m_masterKey;
    m_masterKey = m_master.field(m_keyField).toLongLong();
    // Example: master keys 3, 5, 5 open the query at 3, walk on at 5, and reopen it at the second
    // 5 to read that key's rows again.
    if (!query().isOpen() || m_masterKey <= previous)
        query().open();
    while (!query().eof() && queryKey() < m_masterKey)
        query().next();
    rowChanged();
}

void MergedDetailPipeline::next() {
    if (eof())
        return;
    query().next();
    rowChanged();
}

bool MergedDetailPipeline::eof() const {
    return m_masterEnded || !query().isOpen() || query().eof() || queryKey() != m_masterKey;
}

void MergedDetailPipeline::close() {
    query().close();
    rowChanged();
}

} // namespace platform::report
