#pragma once

#include "platform/report/band_layout.h"

#include <functional>
#include <vector>

namespace platform::report {

class FieldSource;

// Puts blocks onto pages: the frame report's page header at the top of every page, its page
// footer at the foot (its space is kept free on every page), a new page when a block does not
// fit, groups kept together moved whole to the next page when they fit there, and blocks
// taller than a page cut over as many pages as they need.
class PageBuilder : public BlockSink {
public:
    using PageOut = std::function<void(Page&&)>;
    using RowOf = std::function<const FieldSource&()>;

    PageBuilder(BandLayout& layout, PageOut out);

    // Finishes the page under way (if any); what follows goes on pages of `frame`.
    // The page header and footer read the row given by `row`.
    void startFrame(Report& frame, RowOf row);
    // Finishes the last page.
    void finish();

    void place(BandBlock&& block) override;
    void beginKeepTogether() override;
    void endKeepTogether() override;
    void queueSection(SubReport& section) override { m_sections.push_back(&section); }
    std::vector<SubReport*> takeSections() { return std::exchange(m_sections, {}); }

private:
    void startPage();
    void finishPage();
    void put(BandBlock&& block);
    // Onto the page under way, below what it holds.
    void lay(BandBlock&& block);
    double bodyBottom() const;
    double bodyTop() const;

    BandLayout& m_layout;
    ProductionState& m_state;
    PageOut m_out;
    Report* m_frame = nullptr;
    RowOf m_row;
    Page m_page;
    bool m_pageOpen = false;
    int m_framePages = 0;
    size_t m_itemsPerPage = 0;
    double m_y = 0.0;
    double m_bodyTop = 0.0;
    bool m_hasBody = false;
    bool m_footerHidden = false;
    int m_keepDepth = 0;
    std::vector<BandBlock> m_held;
    std::vector<SubReport*> m_sections;
};

} // namespace platform::report
