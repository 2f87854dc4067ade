/*
 * Checks how ReportDocument produces pages for ten rows. Pages are produced on demand only as far
 * as asked. They are cached, unless the cache is off or only the latest pages are kept, and an
 * evicted page is made again by a fresh run from the start. The page count is final only once the
 * end is reached, a progress callback can cancel between pages, and restart resumes after a
 * cancel.
 */
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Ten rows of 25 mm on 100 mm pages with 5 mm margins: three rows a page, four pages.
struct TenRows {
    // Between the 5 mm margins, 90 mm of height fit three 25 mm rows, so the ten rows fill pages
    // of 3, 3, 3 and 1.
    MemoryPipeline rows;
    Report report{QStringLiteral("ten")};
    // Counts page-header before-print calls, one for each page produced.
    int pagesStarted = 0;
    // Counts report before-print calls, one for each run from the start.
    int runs = 0;

    // numbers() is static, so it can supply the rows in the initializer list before the object is
    // built.
    TenRows() : rows({QStringLiteral("N")}, numbers()) {
        report.setPaperSize(QSizeF(100, 100));
        report.setMargins(QMarginsF(5, 5, 5, 5));
        report.setPipeline(&rows);
        report.setBeforePrint([this] { ++runs; });
        report.pageHeader().setBeforePrint([this](BandContext&) { ++pagesStarted; });
        report.detail().setHeight(25);
        report.detail().add<FieldText>(QStringLiteral("txtN"), QRectF(0, 0, 20, 5),
                                       QStringLiteral("N"), arial(8));
    }
    static std::vector<QVariantList> numbers() {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= 10; ++i)
            rows.push_back({i});
        return rows;
    }
};

QStringList textsOf(const Page& page) {
    QStringList texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            texts.append(text->text);
    return texts;
}

TEST(ReportDocument, ProducesPagesOnDemandAndKnowsTheCountAtTheEnd) {
    TenRows ten;
    ReportDocument document(ten.report);
    const auto second = document.page(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(textsOf(*second), QStringList({"4", "5", "6"}));
    // Before the end, the count is only the pages produced so far.
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_FALSE(document.isFinished());
    // Allows production to run one page ahead of the one asked for.
    EXPECT_LE(ten.pagesStarted, 3) << "rows are read only as far as page 2 needs";

    const int started = ten.pagesStarted;
    // A cached page comes back as the same object, not a new one.
    EXPECT_EQ(document.page(1), document.page(1));
    EXPECT_EQ(document.page(2), second);
    EXPECT_EQ(ten.pagesStarted, started) << "cached pages are not produced again";
    // Asking past the last page returns nothing and finishes the run, which fixes the count at 4.
    EXPECT_FALSE(document.page(5));
    EXPECT_TRUE(document.isFinished());
    EXPECT_EQ(document.pageCount(), 4);
    EXPECT_EQ(textsOf(*document.page(4)), QStringList({"10"}));
}

TEST(ReportDocument, WithoutTheCacheProducesAgainFromTheStart) {
    TenRows ten;
    ten.report.setCacheEnabled(false);
    ReportDocument document(ten.report);
    ASSERT_TRUE(document.page(3));
    const int started = ten.pagesStarted;
    const auto first = document.page(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(textsOf(*first), QStringList({"1", "2", "3"}));
    EXPECT_EQ(first->number, 1);
    // With the cache off, page 1 is produced again by a new run from the start.
    EXPECT_GT(ten.pagesStarted, started) << "page 1 was produced again";
    EXPECT_EQ(textsOf(*document.page(2)), QStringList({"4", "5", "6"}));
}

// A long report in little memory: only the latest pages are kept; an earlier one is produced
// again from the start, the same page with the same number, and the count stays known.
TEST(ReportDocument, APageNoLongerKeptIsProducedAgainFromTheStart) {
    TenRows ten;
    ReportDocument document(ten.report);
    // Running to page 5 produces all four pages, and only the latest two, pages 3 and 4, stay
    // held.
    document.setPagesKept(2);
    EXPECT_FALSE(document.page(5));
    EXPECT_EQ(ten.runs, 1);
    EXPECT_TRUE(document.holds(3) && document.holds(4));
    EXPECT_FALSE(document.holds(2));

    const auto first = document.page(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(textsOf(*first), QStringList({"1", "2", "3"}));
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(ten.runs, 2);
    EXPECT_TRUE(document.isFinished());
    EXPECT_EQ(document.pageCount(), 4);

    // On from there without another run; back within the kept pages without any production.
    EXPECT_EQ(textsOf(*document.page(2)), QStringList({"4", "5", "6"}));
    // Page 1 was produced during this run and is still held, so asking for it again produces
    // nothing new.
    EXPECT_EQ(document.page(1), first);
    EXPECT_EQ(textsOf(*document.page(4)), QStringList({"10"}));
    EXPECT_EQ(ten.runs, 2);
    // Producing pages 3 and 4 again pushed page 1 out of the two held pages.
    EXPECT_FALSE(document.holds(1));
}

TEST(ReportDocument, CancelsBetweenPages) {
    TenRows ten;
    ReportDocument document(ten.report);
    // The callback receives the number of pages produced so far, so cancelling at 2 stops before
    // page 3.
    document.setProgress([&document](int pages) {
        if (pages == 2)
            document.cancel();
    });
    EXPECT_FALSE(document.page(4));
    EXPECT_TRUE(document.isCancelled());
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_FALSE(document.isFinished());
    EXPECT_TRUE(document.page(2)) << "pages produced before the cancel stay available";
    // Cleared first, or the restarted run would cancel again at page 2.
    document.setProgress(nullptr);
    document.restart();
    EXPECT_TRUE(document.page(4));
}

} // namespace
