/*
 * Lays band blocks down the pages of the current frame report. put() opens pages only when needed,
 * moves or cuts blocks that do not fit, and lay() commits a block's items, sums and record. Blocks
 * placed between beginKeepTogether() and endKeepTogether() are held and released together.
 * Finished pages, with the header and footer read from the frame's row, go out through the PageOut
 * callback.
 */
#include "platform/report/page_builder.h"

#include "platform/report/block_cut.h"
#include "platform/report/report.h"
#include "platform/report/running_sum.h"

namespace platform::report {

PageBuilder::PageBuilder(BandLayout& layout, PageOut out)
    : m_layout(layout), m_state(layout.state()), m_out(std::move(out)) {}

void PageBuilder::startFrame(Report& frame, RowOf row) {
    // A new frame never shares a page with the one before, and its page count starts over.
    if (m_pageOpen)
        finishPage();
    m_frame = &frame;
    m_row = std::move(row);
    m_framePages = 0;
}

void PageBuilder::finish() {
    // Held blocks go out one by one, and an unclosed keep-together is dropped.
    for (BandBlock& block : std::exchange(m_held, {}))
        put(std::move(block));
    m_keepDepth = 0;
    // A frame that placed nothing still prints its page (header and footer).
    if (!m_pageOpen && m_framePages == 0)
        startPage();
    if (m_pageOpen)
        finishPage();
}

double PageBuilder::bodyBottom() const {
    return m_frame->paperSize().height() - m_frame->margins().bottom() -
           m_frame->pageFooter().height();
}

void PageBuilder::startPage() {
    ++m_state.pageNumber;
    ++m_framePages;
    m_page = Page{m_state.pageNumber, m_frame->paperSize(), {}};
    // Reserves the largest item count of any page so far.
    m_page.items.reserve(m_itemsPerPage);
    m_pageOpen = true;
    m_hasBody = false;
    m_footerHidden = false;
    m_y = m_frame->margins().top();
    LevelScope scope{*m_frame, {}, *this, false};
    if (std::optional<BandBlock> header = m_layout.layout(m_frame->pageHeader(), m_row(), scope)) {
        for (PageItem& item : header->items) {
            translate(item, QPointF(m_frame->margins().left(), m_y));
            m_page.items.push_back(std::move(item));
        }
        m_y += header->height;
    }
    m_bodyTop = m_y;
}

void PageBuilder::finishPage() {
    LevelScope scope{*m_frame, {}, *this, false};
    std::optional<BandBlock> footer;
    if (!m_footerHidden)
        footer = m_layout.layout(m_frame->pageFooter(), m_row(), scope);
    if (footer) {
        const QPointF offset(m_frame->margins().left(), bodyBottom());
        for (PageItem& item : footer->items) {
            translate(item, offset);
            m_page.items.push_back(std::move(item));
        }
    }
    m_pageOpen = false;
    m_itemsPerPage = std::max(m_itemsPerPage, m_page.items.size());
    m_out(std::move(m_page));
    m_page = Page{};
}

void PageBuilder::put(BandBlock&& block) {
    if (block.height <= 0.0 && block.items.empty() && block.sums.empty() && !block.record)
        return;
    // The next page starts when something is to go on it, so that a finished page is handed
    // out before its successor's header runs. A block that fits on a page goes whole to the
    // next page; a taller one starts where a part of it fits and goes on over the pages.
    for (;;) {
        if (!m_pageOpen)
            startPage();
        const double room = bodyBottom() - m_y;
        // The 1e-9 lets a block that fills the room exactly, up to rounding, stay on this page.
        if (block.height <= room + 1e-9)
            break;
        // Example: with 20 mm left, a 50 mm block and a 250 mm body, the page is finished and the
        // block fits whole on the next one.
        if (m_hasBody && block.height <= bodyBottom() - m_bodyTop + 1e-9) {
            finishPage();
            continue;
        }
        std::optional<BandBlock> rest = cutBlock(block, room, m_state.fonts, !m_hasBody);
        // Nothing could be cut onto an empty page, so the block is laid whole there instead of
        // opening page after page.
        if (!rest && !m_hasBody)
            break;
        // The part that fit stays in `block` and is laid, and the rest goes on the next page. With
        // no part cut, the page is finished and the whole block is tried again there.
        if (rest)
            lay(std::move(block));
        finishPage();
        if (rest)
            block = std::move(*rest);
    }
    lay(std::move(block));
}

void PageBuilder::lay(BandBlock&& block) {
    const QPointF offset(m_frame->margins().left(), m_y);
    for (PageItem& item : block.items) {
        translate(item, offset);
        m_page.items.push_back(std::move(item));
    }
    for (auto& [sum, value] : block.sums)
        sum->commit(value);
    if (block.record && m_state.records)
        m_state.records->record(*block.record);
    m_y += block.height;
    // A zero-height block does not count as body, so it never forces a page break before a taller
    // block.
    m_hasBody = m_hasBody || block.height > 0.0;
    m_footerHidden = m_footerHidden || block.hidesPageFooter;
}

void PageBuilder::place(BandBlock&& block) {
    if (m_keepDepth > 0)
        m_held.push_back(std::move(block));
    else
        put(std::move(block));
}

void PageBuilder::beginKeepTogether() {
    ++m_keepDepth;
}

void PageBuilder::endKeepTogether() {
    // Only the outermost end releases the held blocks.
    if (m_keepDepth == 0 || --m_keepDepth > 0)
        return;
    double total = 0.0;
    for (const BandBlock& block : m_held)
        total += block.height;
    const double fullPage = bodyBottom() - m_bodyTop;
    // A new page is started only when the group overflows the room left but fits an empty page; a
    // taller group starts here and is cut.
    if (m_pageOpen && m_hasBody && m_y + total > bodyBottom() + 1e-9 && total <= fullPage)
        finishPage();
    for (BandBlock& block : std::exchange(m_held, {}))
        put(std::move(block));
}

} // namespace platform::report
