#pragma once

#include "platform/report/font_table.h"
#include "platform/report/page.h"
#include "platform/report/record_sink.h"

#include <QDateTime>
#include <memory>
#include <optional>

namespace platform::report {

class Band;
class FieldSource;
class Report;
class RunningSum;
class SubReport;

// What the layout of bands reads from the production under way.
struct ProductionState {
    Report& root;
    FontTable& fonts;
    QDateTime startedAt = QDateTime::currentDateTime();
    int pageNumber = 0;
    RecordSink* records = nullptr;
};

// A band laid out for one row: its items relative to the band's top-left corner, its height,
// the rows it adds to running sums and its text-file record, all taking effect when placed.
// `breaks` are the heights, ascending, at which it may be cut when taller than a page; the
// parts after a cut start with `continuation` (the band's continuation for the same row).
struct BandBlock {
    double height = 0.0;
    std::vector<PageItem> items;
    std::vector<std::pair<RunningSum*, double>> sums;
    std::optional<DetailRecord> record;
    bool hidesPageFooter = false;
    bool keepsWithPrevious = false; // a summary stays with the last row above it
    std::vector<double> breaks;
    std::shared_ptr<const BandBlock> continuation;
};

// Where the blocks of a report level go: onto pages, or stacked inside an inline subreport.
class BlockSink {
public:
    virtual ~BlockSink() = default;
    virtual void place(BandBlock&& block) = 0;
    // Blocks between these two calls are placed on one page when they fit on one.
    virtual void beginKeepTogether() = 0;
    virtual void endKeepTogether() = 0;
    // A section subreport met in a band, to run once the report holding it has ended.
    virtual void queueSection(SubReport& section) = 0;
};

// The report whose bands are laid out, the running sums its detail rows add to, and the
// sink of its blocks. Only the details of the top-level report make text-file records.
struct LevelScope {
    Report& report;
    std::vector<RunningSum*> sums;
    BlockSink& sink;
    bool topLevel = false;
};

// Lays out one band for one row: runs its events, places its components, wraps memos, runs
// inline subreports, and stretches the band and its stretching rules and boxes.
class BandLayout {
public:
    explicit BandLayout(ProductionState& state) : m_state(state) {}

    // Nothing when the band is hidden (also when its before-print event hides it).
    std::optional<BandBlock> layout(Band& band, const FieldSource& row, LevelScope& scope);

    ProductionState& state() { return m_state; }

private:
    ProductionState& m_state;
};

} // namespace platform::report
