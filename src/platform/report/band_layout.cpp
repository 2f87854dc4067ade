/*
 * Turns one band and one row into a BandBlock for a sink. BandLayout::layout runs the band's
 * before-print event and adds a detail row's values to the level's running sums as pending values.
 * It then has a ComponentLayout visitor walk the visible components, appending page items, cut
 * points and record fields to the block and raising its bottom as memos and inline subreports
 * grow. finish() sorts and filters the cut points and stretches the marked rules and boxes to the
 * final height. An inline subreport is run to its end here, through a nested LevelRun into a
 * StackSink, and its items and breaks are moved into the enclosing block.
 */
#include "platform/report/band_layout.h"

#include "platform/format/date_format.h"
#include "platform/format/float_format.h"
#include "platform/report/band.h"
#include "platform/report/band_context.h"
#include "platform/report/graphic_components.h"
#include "platform/report/level_run.h"
#include "platform/report/running_sum.h"
#include "platform/report/subreport.h"
#include "platform/report/text_wrap.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// Millimetres in one point, 25.4 / 72 ≈ 0.353, so a 0.75 pt rule is drawn about 0.265 mm wide.
constexpr double mmPerPoint = 25.4 / 72.0;

// Stacks the blocks of an inline subreport one under the other; the stack may break between
// them and where they may break themselves.
class StackSink : public BlockSink {
public:
    explicit StackSink(BlockSink& outer) : m_outer(outer) {}

    void place(BandBlock&& block) override {
        for (PageItem& item : block.items) {
            // Items arrive relative to their own block's top, so shifting them by the stack's
            // height so far puts a block that follows a 10 mm one at y = 10.
            translate(item, QPointF(0.0, m_height));
            m_items.push_back(std::move(item));
        }
        // The block ends here and is not passed on, so its pending sums are committed as it is
        // stacked.
        for (auto& [sum, value] : block.sums)
            sum->commit(value);
        // A block that keeps with the previous one withdraws the break at the stack's current
        // bottom, which is the one between them; after a 10 mm block the breaks end with 10, and a
        // summary pops it.
        if (block.keepsWithPrevious && !m_breaks.empty() && m_breaks.back() == m_height)
            m_breaks.pop_back();
        // Cuts inside the block move with it: a block stacked at 10 mm with an inner break at 4
        // adds 14.
        for (const double cut : block.breaks)
            m_breaks.push_back(m_height + cut);
        m_height += block.height;
        // Only a block with height adds a break at its end, so an empty block cannot repeat the
        // break already at this height.
        if (block.height > 0.0)
            m_breaks.push_back(m_height);
    }
    void beginKeepTogether() override {}
    void endKeepTogether() override {}
    // Sections are not stacked; they pass through to the sink of the level that holds the
    // subreport.
    void queueSection(SubReport& section) override { m_outer.queueSection(section); }

    double height() const { return m_height; }
    std::vector<PageItem>& items() { return m_items; }
    const std::vector<double>& breaks() const { return m_breaks; }

private:
    BlockSink& m_outer;
    std::vector<PageItem> m_items;
    std::vector<double> m_breaks;
    double m_height = 0.0;
};

// Lays out one band's components for one row into one block; it is made per band and row, and
// finish() must follow the last visit because it sets the block's height.
class ComponentLayout : public ComponentVisitor {
public:
    ComponentLayout(BandLayout& layout, Band& band, const FieldSource& row, LevelScope& scope,
                    BandBlock& block)
        : m_layout(layout), m_state(layout.state()), m_band(band), m_row(row), m_scope(scope),
          m_block(block), m_bottom(band.height()) {
        // A record is made only for a detail of the top-level report and only when the production
        // has a record sink; record() adds fields only while this record is engaged.
        if (scope.topLevel && band.kind() == BandKind::Detail && m_state.records)
            m_block.record.emplace();
    }

    void visit(Label& label) override { text(label, label.text()); }

    void visit(FieldText& field) override {
        // The formatted text, not the raw value, goes both onto the page and into the record.
        const QString shown = field.textFor(m_row.field(field.field()));
        text(field, shown);
        record(field.field(), shown);
    }

    void visit(Memo& memo) override {
        // A memo with no field prints its own text.
        const QString content =
            memo.field().isEmpty() ? memo.text() : m_row.field(memo.field()).toString();
        record(memo.field(), content);
        const int font = m_state.fonts.intern(memo.font());
        const QRectF r = memo.rect();
        const QStringList lines = wrapText(m_state.fonts, font, content, r.width());
        const double lineHeight = m_state.fonts.lineHeight(font);
        const double ascent = m_state.fonts.ascent(font);
        // Every line after the first starts a place to cut. Example: top 5 mm and three lines of 4
        // mm give breaks at 9 and 13 and baselines at 5, 9 and 13 mm plus the ascent.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                m_block.breaks.push_back(r.top() + i * lineHeight);
            // A blank line draws nothing but still takes its line height.
            if (lines[i].isEmpty())
                continue;
            m_block.items.push_back(TextItem{QPointF(r.left(), r.top() + i * lineHeight + ascent),
                                             m_state.fonts.width(font, lines[i]), font, lines[i]});
        }
        // A memo never ends above its designed box: top 5, designed height 6 and three 4 mm lines
        // give a bottom of 5 + max(6, 12) = 17.
        grow(r.top() + std::max(r.height(), lines.size() * lineHeight));
    }

    void visit(SystemVariable& variable) override {
        using namespace platform::format;
        switch (variable.kind()) {
        case SystemVariable::Kind::PageNumber:
            text(variable, QString::number(m_state.pageNumber));
            break;
        case SystemVariable::Kind::PrintDate:
            text(variable, formatShortDate(m_state.startedAt.date()));
            break;
        case SystemVariable::Kind::PrintDateTime:
            text(variable, formatDateTime(u"dd/mm/yyyy hh:nn:ss", m_state.startedAt));
            break;
        }
    }

    void visit(RunningSum& sum) override {
        // Page headers and footers show printed(), other bands withPending(); in a detail band
        // layout() has already passed this row's value to addPending() before any component is
        // visited.
        const bool frame =
            m_band.kind() == BandKind::PageHeader || m_band.kind() == BandKind::PageFooter;
        const double value = frame ? sum.printed() : sum.withPending();
        // With no display format the value is written by QString::number in its default form.
        text(sum, sum.displayFormat().isEmpty()
                      ? QString::number(value)
                      : platform::format::formatFloat(sum.displayFormat(), value));
    }

    void visit(Line& line) override {
        const QRectF r = line.rect();
        const double width = line.weightPt() * mmPerPoint;
        if (line.direction() == Line::Direction::Horizontal) {
            // A horizontal rule lies along the top edge and is never stretched.
            m_block.items.push_back(LineItem{r.topLeft(), r.topRight(), width});
        } else {
            m_block.items.push_back(LineItem{r.topLeft(), r.bottomLeft(), width});
            // An index is kept rather than a pointer because later components keep appending to
            // m_block.items, which may reallocate.
            if (line.stretchesWithBand())
                m_stretched.push_back(m_block.items.size() - 1);
        }
    }

    void visit(Shape& shape) override {
        m_block.items.push_back(BoxItem{shape.rect(), shape.fill(),
                                        shape.framed() ? shape.weightPt() * mmPerPoint : 0});
        if (shape.stretchesWithBand())
            m_stretched.push_back(m_block.items.size() - 1);
    }

    void visit(SubReport& sub) override {
        if (sub.mode() == SubReport::Mode::Section) {
            m_scope.sink.queueSection(sub);
            return;
        }
        StackSink stack(m_scope.sink);
        // Passing false keeps an inline subreport from ever being top-level, so its details make
        // no records; the run goes to its end before this band is finished.
        LevelRun run(sub.report(), m_layout, stack, false);
        run.begin();
        while (run.step()) {
        }
        // Stacked items are relative to the top of the stack and move to the subreport's rectangle
        // in the band.
        const QPointF offset = sub.rect().topLeft();
        for (PageItem& item : stack.items()) {
            translate(item, offset);
            m_block.items.push_back(std::move(item));
        }
        for (const double cut : stack.breaks())
            m_block.breaks.push_back(offset.y() + cut);
        // The band grows to the bottom of everything the subreport stacked.
        grow(offset.y() + stack.height());
    }

    // The band's height is known: stretch what runs to its bottom. What the band's design
    // height holds stays together, and so does the band when it did not grow.
    void finish() {
        // m_bottom starts at the band's design height and only rises through grow().
        m_block.height = m_bottom;
        std::vector<double>& breaks = m_block.breaks;
        // Sorted and deduplicated, so the breaks reach the sink ascending as BandBlock states.
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        // Example: design height 20 grown to 35 with breaks 9, 13, 24 and 35 keeps only 24; a cut
        // at 35 would leave nothing below it. The 1e-9 absorbs rounding in the sums of heights.
        std::erase_if(breaks, [this](double cut) {
            return cut < m_band.height() - 1e-9 || cut >= m_bottom - 1e-9;
        });
        // Vertical rules and boxes marked as stretching run on to the final bottom.
        for (const size_t index : m_stretched) {
            PageItem& item = m_block.items[index];
            if (auto* line = std::get_if<LineItem>(&item))
                line->to.setY(m_bottom);
            else if (auto* box = std::get_if<BoxItem>(&item))
                box->rect.setBottom(m_bottom);
        }
    }

private:
    void grow(double bottom) { m_bottom = std::max(m_bottom, bottom); }

    // A field-less memo, which shows static text, adds nothing to the record.
    void record(const QString& field, const QString& shown) {
        if (m_block.record && !field.isEmpty())
            m_block.record->fields.emplace_back(field, shown);
    }

    void text(const TextComponent& component, const QString& shown) {
        const QRectF r = component.rect();
        // An empty text, or a zero-width box that does not size itself, draws nothing.
        if (shown.isEmpty() || (r.width() <= 0.0 && !component.autoSize()))
            return;
        FontTable& fonts = m_state.fonts;
        int font = fonts.intern(component.font());
        const double baseline = r.top() + fonts.ascent(font);
        double width = fonts.width(font, shown);
        // A self-sizing text is never clipped or shrunk.
        if (!component.autoSize() && width > r.width()) {
            if (!component.shrinksToFit()) {
                // A too-wide text that may not shrink is cut to the prefix that fits and is drawn
                // left-aligned whatever its alignment; an empty prefix draws nothing.
                const QString drawn = fittingPrefix(fonts, font, shown, r.width());
                if (!drawn.isEmpty())
                    m_block.items.push_back(TextItem{QPointF(r.left(), baseline),
                                                     fonts.width(font, drawn), font, drawn});
                return;
            }
            font = shrunkFont(component.font(), shown, width, r.width());
            width = fonts.width(font, shown);
        }
        double x = r.left();
        // Example: rect right edge 50 and text width 12 place a right-aligned text at x = 38.
        if (component.align() == Align::Right)
            x = r.right() - width;
        else if (component.align() == Align::Center)
            x = r.center().x() - width / 2.0;
        m_block.items.push_back(TextItem{QPointF(x, baseline), width, font, shown});
    }

    // The style's font in the largest size, in tenths of a point, that fits the text, `width`
    // wide in the style's own size, into `available`.
    int shrunkFont(FontStyle style, const QString& text, double width, double available) {
        FontTable& fonts = m_state.fonts;
        // The start size scales with the room, floored to a tenth: 8 pt text 50 mm wide in 40 mm
        // starts at 8 × 40 / 50 = 6.4 pt.
        style.pointSize = std::floor(style.pointSize * available / width * 10.0) / 10.0;
        int font = fonts.intern(style);
        // The start size is checked against real widths and lowered a tenth at a time until the
        // text fits or 0.1 pt is reached; rounding each step stops the tenths from drifting, and
        // every size tried is interned.
        while (style.pointSize > 0.1 && fonts.width(font, text) > available) {
            style.pointSize = std::round((style.pointSize - 0.1) * 10.0) / 10.0;
            font = fonts.intern(style);
        }
        return font;
    }

    BandLayout& m_layout;
    ProductionState& m_state;
    Band& m_band;
    const FieldSource& m_row;
    LevelScope& m_scope;
    BandBlock& m_block;
    double m_bottom;
    std::vector<size_t> m_stretched;
};

} // namespace

std::optional<BandBlock> BandLayout::layout(Band& band, const FieldSource& row, LevelScope& scope) {
    BandContext context(m_state.root, band, row, m_state.pageNumber);
    // The event may hide the band, so visibility is tested only after it has run.
    if (band.beforePrint())
        band.beforePrint()(context);
    if (!band.isVisible())
        return std::nullopt;

    BandBlock block;
    block.hidesPageFooter = band.hidesPageFooter();
    block.keepsWithPrevious = band.kind() == BandKind::Summary;
    if (band.kind() == BandKind::Detail) {
        // Each detail row adds to every running sum as a pending value; block.sums keeps the pairs
        // so the sink can commit them when it places the block.
        for (RunningSum* sum : scope.sums) {
            const double value = row.field(sum->field()).toDouble();
            sum->addPending(value);
            block.sums.emplace_back(sum, value);
        }
    }
    ComponentLayout components(*this, band, row, scope, block);
    for (const auto& component : band.components())
        if (component->isVisible())
            component->accept(components);
    // The after-print event runs only once the block's height and items are final.
    components.finish();

    if (band.afterPrint())
        band.afterPrint()(context);
    // A continuation heading is laid out only when the block has a place to cut, with the same row
    // and scope; it is held by shared pointer so every remaining part can share it.
    if (Band* continuation = band.continuationIfAny(); continuation && !block.breaks.empty())
        if (std::optional<BandBlock> heading = layout(*continuation, row, scope))
            block.continuation = std::make_shared<const BandBlock>(std::move(*heading));
    return block;
}

} // namespace platform::report
