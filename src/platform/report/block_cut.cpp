/*
 * Splits a block at a page boundary. cutBlock picks a cut from the block's breaks, or at the room
 * itself, using extentOf for each item's vertical span and textCutAt to lift the resume point
 * above any text the cut would pass through. Items wholly above the cut stay in the block; texts
 * crossing it and everything lower move to the returned rest, shifted to start under the
 * continuation's items. Rules and boxes crossing the cut are clipped so that a piece is drawn in
 * each part.
 */
#include "platform/report/block_cut.h"

#include <algorithm>

namespace platform::report {

namespace {

constexpr double tolerance = 1e-6;

struct Extent {
    double top;
    double bottom;
};

Extent extentOf(const PageItem& item, const FontTable& fonts) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
        // A text's span runs from its baseline minus the ascent down one line height.
        const double top = text->origin.y() - fonts.ascent(text->font);
        return {top, top + fonts.lineHeight(text->font)};
    }
    if (const auto* line = std::get_if<LineItem>(&item))
        return {std::min(line->from.y(), line->to.y()), std::max(line->from.y(), line->to.y())};
    // Anything that is neither text nor rule is a box.
    const QRectF& rect = std::get<BoxItem>(item).rect;
    return {rect.top(), rect.bottom()};
}

// The top of the highest text that `cut` goes through, or `cut` when it goes through none.
double textCutAt(const BandBlock& block, double cut, const FontTable& fonts) {
    double top = cut;
    for (const PageItem& item : block.items) {
        if (!std::holds_alternative<TextItem>(item))
            continue;
        const Extent e = extentOf(item, fonts);
        // Only a text strictly crossing the cut counts; one ending or starting at the cut is left
        // alone.
        if (e.top < cut - tolerance && e.bottom > cut + tolerance)
            top = std::min(top, e.top);
    }
    return top;
}

// A rule or box from `from` to `to` (heights in the block).
PageItem clipped(PageItem item, double from, double to) {
    if (auto* line = std::get_if<LineItem>(&item)) {
        // The rule's ends keep their order, so an upward rule stays upward after clipping.
        const bool down = line->from.y() <= line->to.y();
        (down ? line->from : line->to).setY(from);
        (down ? line->to : line->from).setY(to);
    } else if (auto* box = std::get_if<BoxItem>(&item)) {
        box->rect.setTop(from);
        box->rect.setBottom(to);
    }
    return item;
}

} // namespace

std::optional<BandBlock> cutBlock(BandBlock& block, double room, const FontTable& fonts,
                                  bool anywhere) {
    // Where this page's part ends (`cut`) and where the rest starts (`resume`, above `cut`
    // when a text crosses it).
    double cut = 0.0;
    double resume = 0.0;
    // Breaks are tried from the lowest down. Example: breaks 5, 10 and 15 with room 12 skip 15 and
    // try 10; a text from 8 to 11 gives cut 10 and resume 8. A crossing text that starts at 0
    // gives top 0, and a higher break is tried instead.
    for (auto it = block.breaks.rbegin(); it != block.breaks.rend(); ++it) {
        if (*it > room + tolerance)
            continue;
        const double top = textCutAt(block, *it, fonts);
        if (top > tolerance) {
            cut = *it;
            resume = top;
            break;
        }
    }
    const auto reachesPast = [&](const PageItem& item) {
        return extentOf(item, fonts).bottom > room + tolerance;
    };
    // With no usable break, a cut at the room is forced only when something would be drawn below
    // it.
    if (cut == 0.0 && anywhere && std::ranges::any_of(block.items, reachesPast)) {
        cut = room;
        resume = textCutAt(block, room, fonts);
    }
    // A cut or resume at 0 would leave nothing on this page.
    if (cut <= tolerance || resume <= tolerance)
        return std::nullopt;

    BandBlock rest;
    rest.hidesPageFooter = block.hidesPageFooter;
    rest.continuation = block.continuation;
    // The rest starts at `resume`, moved down by the continuation's height when there is one.
    double shift = -resume;
    if (block.continuation) {
        rest.items = block.continuation->items;
        shift += block.continuation->height;
    }
    std::vector<PageItem> first;
    for (PageItem& item : block.items) {
        const Extent e = extentOf(item, fonts);
        const bool text = std::holds_alternative<TextItem>(item);
        if (e.bottom <= cut + tolerance) {
            first.push_back(std::move(item));
            continue;
        }
        // A crossing rule or box keeps its top down to the cut here and goes on in the rest from
        // the lower of its top and `resume`; a crossing text moves whole.
        if (!text && e.top < cut - tolerance) {
            first.push_back(clipped(item, e.top, cut));
            item = clipped(std::move(item), std::max(e.top, resume), e.bottom);
        }
        translate(item, QPointF(0.0, shift));
        rest.items.push_back(std::move(item));
    }
    for (const double later : block.breaks)
        if (later > cut + tolerance)
            rest.breaks.push_back(later + shift);
    // Example: height 30 resumed at 8 leaves 22; a 6 mm continuation makes the shift -2 and the
    // rest 28 high.
    rest.height = block.height + shift;
    block.items = std::move(first);
    // The first part fits the room, so it needs no breaks.
    block.breaks.clear();
    block.height = cut;
    return rest;
}

} // namespace platform::report
