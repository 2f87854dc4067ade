#include "platform/report/block_cut.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

LineItem rule(double x, double from, double to) {
    return {QPointF(x, from), QPointF(x, to), 0.2};
}

// The vertical extent of the block's rules, in order.
std::vector<std::pair<double, double>> rules(const BandBlock& block) {
    std::vector<std::pair<double, double>> extents;
    for (const PageItem& item : block.items)
        if (const auto* line = std::get_if<LineItem>(&item))
            extents.emplace_back(line->from.y(), line->to.y());
    return extents;
}

// Five rows of 10 mm, each ruled at its foot, beside a column rule the whole height: the
// cuts may go between rows.
BandBlock cincoLinhas() {
    BandBlock block;
    block.height = 50;
    block.breaks = {10, 20, 30, 40};
    block.items.emplace_back(rule(0, 0, 50));
    for (double foot : {10, 20, 30, 40, 50})
        block.items.emplace_back(LineItem{QPointF(0, foot), QPointF(100, foot), 0.2});
    return block;
}

TEST(BlockCut, CutsAtTheLowestBreakThatFitsAndTheRestGoesOnFromThere) {
    FontTable fonts;
    // Room for exactly two rows, and for a little more: both cut under the second row, whose
    // foot rule stays above the cut.
    for (const double room : {20.0, 25.0}) {
        SCOPED_TRACE(room);
        BandBlock block = cincoLinhas();
        const std::optional<BandBlock> rest = cutBlock(block, room, fonts, false);
        ASSERT_TRUE(rest);
        EXPECT_EQ(block.height, 20);
        EXPECT_EQ(rules(block),
                  (std::vector<std::pair<double, double>>{{0, 20}, {10, 10}, {20, 20}}));
        EXPECT_EQ(rest->height, 30);
        EXPECT_EQ(rest->breaks, (std::vector<double>{10, 20}));
        EXPECT_EQ(rules(*rest),
                  (std::vector<std::pair<double, double>>{{0, 30}, {10, 10}, {20, 20}, {30, 30}}));
    }
}

TEST(BlockCut, TheRestStartsWithTheContinuationAndKeepsWhatTheBlockHides) {
    FontTable fonts;
    BandBlock block = cincoLinhas();
    block.hidesPageFooter = true;
    auto continuation = std::make_shared<BandBlock>();
    continuation->height = 5;
    continuation->items.emplace_back(LineItem{QPointF(0, 5), QPointF(100, 5), 0.2});
    block.continuation = continuation;
    const std::optional<BandBlock> rest = cutBlock(block, 30, fonts, false);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->height, 25);
    EXPECT_EQ(rest->breaks, (std::vector<double>{15}));
    EXPECT_EQ(rules(*rest),
              (std::vector<std::pair<double, double>>{{5, 5}, {5, 25}, {15, 15}, {25, 25}}));
    EXPECT_TRUE(rest->hidesPageFooter);
    EXPECT_EQ(rest->continuation, block.continuation);
}

TEST(BlockCut, BelowTheFirstBreakOnlyAnEmptyPageCutsAndOnlyWhereSomethingIsDrawnBelow) {
    FontTable fonts;
    BandBlock block = cincoLinhas();
    EXPECT_FALSE(cutBlock(block, 5, fonts, false));
    const std::optional<BandBlock> rest = cutBlock(block, 5, fonts, true);
    ASSERT_TRUE(rest);
    EXPECT_EQ(block.height, 5);
    EXPECT_EQ(rest->height, 45);
    // A band taller than what it draws: nothing to carry over.
    BandBlock vazio;
    vazio.height = 50;
    vazio.items.emplace_back(LineItem{QPointF(0, 2), QPointF(100, 2), 0.2});
    EXPECT_FALSE(cutBlock(vazio, 5, fonts, true));
}

} // namespace
