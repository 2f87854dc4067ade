#pragma once

#include "platform/report/query_pipeline.h"

#include <QVariantMap>
#include <vector>

namespace platform::report {

// The rows of one query run over consecutive slices of its parameters, read as one stream: the
// query runs with the first slice's values and, past the last row of a slice, with the next
// one's, until rows come or no slice is left. The slices must follow the query's own order (a
// period cut into consecutive day ranges, for a query ordered by day first). Queries that follow
// the same slices (a merged detail's) get each slice's values as it begins; a merged detail keyed
// by a place that restarts with every slice runs again for each. The database then sorts one
// slice at a time, so its working memory does not grow with the rows.
class SlicedQueryPipeline : public QueryPipeline {
public:
    // At least one slice, each naming the parameters it sets.
    SlicedQueryPipeline(platform::db::Query& query, std::vector<QVariantMap> slices);

    void addFollower(platform::db::Query& follower) { m_followers.push_back(&follower); }

protected:
    void runQuery() override;
    void nextRow() override;

private:
    // Runs the query from the slice `index`, going on past slices without rows.
    void runFrom(size_t index);
    void setSlice(size_t index);

    std::vector<QVariantMap> m_slices;
    std::vector<platform::db::Query*> m_followers;
    size_t m_slice = 0;
};

} // namespace platform::report
