#pragma once

#include "platform/report/band_layout.h"
#include "platform/report/row_snapshot.h"

#include <QVariant>
#include <vector>

namespace platform::report {

class Band;
class Pipeline;
class Report;

// Runs one report (or subreport) over its pipeline, one row per step: group footers and
// headers where a group's field changes, the detail, and at the end the last footers and the
// summary. Its blocks go to a sink. Running sums of the report start from zero.
class LevelRun {
public:
    LevelRun(Report& report, BandLayout& layout, BlockSink& sink, bool topLevel);

    // The report's start: opens the pipeline on its first row and lays out the title.
    void begin();
    // One row; false once the report has ended.
    bool step();
    // The row bands of the page frame read: the current row, or the last one at the end.
    const FieldSource& currentRow() const;

private:
    void openGroups(size_t from, const FieldSource& row);
    void closeGroups(size_t from);
    // The row the last detail printed with (group footers and the summary read it).
    const FieldSource& lastRow() const;
    void put(Band& band, const FieldSource& row);
    void end();

    Report& m_report;
    BandLayout& m_layout;
    LevelScope m_scope;
    Pipeline* m_pipeline;
    std::vector<QVariantList> m_groupValues;
    RowSnapshot m_last;
    NoRow m_noRow;
    bool m_firstRow = true;
    bool m_ended = false;
};

} // namespace platform::report
