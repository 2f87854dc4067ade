/*
 * Tests pagination of the report engine. Each test builds a Report over an in-memory pipeline of
 * rows and lays it out with ReportDocument. It then checks which page each text lands on, either
 * by reading the produced Page items or by writing a PDF and reading its words back. Shared
 * helpers build rows of documents, a standard small-page layout, and a map from texts to pages.
 * Two fixtures set up a register that numbers folios and carries a running sum from page to page,
 * and documents whose blocks are taller than a page. The checks cover keep-together groups (nested
 * and at the edges of the room left), the page footer's room and hiding, section subreports, and
 * continuation bands.
 */
#include "support/pdf_words.h"

#include "platform/format/float_format.h"
#include "platform/report/band_context.h"
#include "platform/report/graphic_components.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/running_sum.h"
#include "platform/report/subreport.h"
#include "platform/report/text_components.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace platform::report;
using platform::format::formatFloat;

namespace {

// Documents of `lines` rows each, named "<doc>-<line>".
std::vector<QVariantList> documents(const std::vector<std::pair<QString, int>>& docs,
                                    double amount = 1.0) {
    std::vector<QVariantList> rows;
    // Rows come out document by document, so a group on DOC sees each document's lines one after
    // another. VALOR is the amount times the line number: an amount of 1000.25 gives 1000.25,
    // 2000.5 and 3000.75 for three lines.
    for (const auto& [doc, lines] : docs)
        for (int line = 1; line <= lines; ++line)
            rows.push_back({doc, QStringLiteral("%1-%2").arg(doc).arg(line), amount * line});
    return rows;
}

// Column names in the order documents() fills each row.
const QStringList documentFields{QStringLiteral("DOC"), QStringLiteral("LINHA"),
                                 QStringLiteral("VALOR")};

std::vector<PdfPage> print(Report& report, const QString& path) {
    // Lays the report out, writes it as a PDF titled with the report's name, and reads the words
    // of each page back.
    ReportDocument document(report);
    writePdf(document, path, report.name());
    return readPdf(path);
}

// A report of 100 × 100 mm pages with 5 mm margins listing the rows' LINHA, one line of
// `lineHeight` mm each.
void linesOnSmallPages(Report& report, MemoryPipeline& rows, double lineHeight) {
    // 100 mm paper less 5 mm margins leaves a 90 × 90 mm body. With no header or footer and 10 mm
    // lines, nine rows fit on a page.
    report.setPaperSize(QSizeF(100, 100));
    report.setMargins(QMarginsF(5, 5, 5, 5));
    report.setPipeline(&rows);
    // The detail band's height is the pitch between rows. The field inside stays 5 mm tall
    // whatever the pitch.
    report.detail().setHeight(lineHeight);
    report.detail().add<FieldText>(QStringLiteral("txtLinha"), QRectF(0, 0, 40, 5),
                                   QStringLiteral("LINHA"), arial(8));
}

TEST(ReportPagination, KeepsAGroupTogetherOnOnePage) {
    QTemporaryDir dir;
    // 90 mm of body, 10 mm lines: A fills 50 mm, B (50 mm) does not fit under it and moves
    // whole to page 2; C (120 mm) fits on no page and breaks where it must.
    MemoryPipeline rows(documentFields, documents({{"A", 5}, {"B", 5}, {"C", 12}}));
    Report report(QStringLiteral("groups"));
    linesOnSmallPages(report, rows, 10);
    // Keep-together on the DOC group asks for each document's rows to share a page wherever they
    // can.
    report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")}).setKeepTogether(true);

    const std::vector<PdfPage> pages = print(report, dir.filePath(QStringLiteral("g.pdf")));
    // Page 1 holds A (50 mm). B moves to page 2 and uses 50 of its 90 mm. C starts in the 40 mm
    // left there, four lines, and its other eight go to page 3.
    ASSERT_EQ(pages.size(), 3u);
    // Returns the 1-based page holding the text, or 0 when no page holds it.
    auto pageOf = [&pages](const QString& line) {
        for (size_t p = 0; p < pages.size(); ++p)
            if (pages[p].contains(line))
                return static_cast<int>(p) + 1;
        return 0;
    };
    for (int line = 1; line <= 5; ++line) {
        EXPECT_EQ(pageOf(QStringLiteral("A-%1").arg(line)), 1);
        EXPECT_EQ(pageOf(QStringLiteral("B-%1").arg(line)), 2);
    }
    for (int line = 1; line <= 12; ++line)
        EXPECT_EQ(pageOf(QStringLiteral("C-%1").arg(line)), line <= 4 ? 2 : 3);
}

// The page (from 1) of each page's texts that start with `prefix`, by text.
std::map<QString, int> pagesOf(ReportDocument& document, const QString& prefix) {
    // Produces every page first, so pageCount and page() see the finished layout.
    while (document.produceNext()) {
    }
    std::map<QString, int> pages;
    for (int number = 1; number <= document.pageCount(); ++number)
        for (const PageItem& item : document.page(number)->items)
            if (const auto* text = std::get_if<TextItem>(&item);
                text && text->text.startsWith(prefix))
                pages.emplace(text->text, number);
    return pages;
}

TEST(ReportPagination, AKeptGroupOnEachEdgeOfTheRoomLeftAndOfTheBody) {
    // 90 mm of body, 10 mm lines; A's lines are above B's.
    const struct {
        int a, b;
        int firstOfB, lastOfB;
    } cases[] = {
        {4, 5, 1, 1},  // B fills the room left exactly: it stays
        {4, 6, 2, 2},  // one line more: it moves whole
        {1, 9, 2, 2},  // as tall as the body: it moves whole
        {1, 10, 1, 2}, // taller than the body: it starts where it is
    };
    // Worked cases, with A's lines at 10 mm each: A 40 mm leaves 50 mm, and B's 50 mm fits
    // exactly. B at 60 mm does not fit and moves. B at 90 mm equals the body, so it fits a fresh
    // page. B at 100 mm fits no page, so it stays under A and breaks onto page 2.
    for (const auto& c : cases) {
        // B's line count differs in every case, so it labels each failure.
        SCOPED_TRACE(c.b);
        MemoryPipeline rows(documentFields, documents({{"A", c.a}, {"B", c.b}}));
        Report report(QStringLiteral("edges"));
        linesOnSmallPages(report, rows, 10);
        report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")}).setKeepTogether(true);
        ReportDocument document(report);
        const std::map<QString, int> pages = pagesOf(document, QStringLiteral("B-"));
        EXPECT_EQ(pages.at(QStringLiteral("B-1")), c.firstOfB);
        EXPECT_EQ(pages.at(QStringLiteral("B-%1").arg(c.b)), c.lastOfB);
    }
}

TEST(ReportPagination, AKeptGroupInsideAKeptGroupHoldsTheOuterOneTogetherToo) {
    // Day 1 takes 40 of the 90 mm; day 2's documents (20 and 40 mm) fit one by one under it,
    // but not together: the whole day moves to page 2.
    std::vector<QVariantList> data;
    // Each row is day, document and line. At 10 mm a line, day 1 takes 40 mm and leaves 50 mm,
    // while day 2 needs 60 mm in all.
    for (const auto& [day, doc, lines] :
         {std::tuple{1, "A", 4}, std::tuple{2, "B", 2}, std::tuple{2, "C", 4}})
        for (int line = 1; line <= lines; ++line)
            data.push_back(
                {day, QString::fromLatin1(doc), QStringLiteral("%1-%2").arg(doc).arg(line)});
    MemoryPipeline rows({QStringLiteral("DIA"), QStringLiteral("DOC"), QStringLiteral("LINHA")},
                        std::move(data));
    Report report(QStringLiteral("nested"));
    linesOnSmallPages(report, rows, 10);
    // The DIA group is added before the DOC group, and the test treats the DOC group as nested
    // inside the DIA group.
    report.addGroup(QStringLiteral("grpDia"), {QStringLiteral("DIA")}).setKeepTogether(true);
    report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")}).setKeepTogether(true);
    ReportDocument document(report);
    // An empty prefix matches every text, so all lines are mapped.
    const std::map<QString, int> pages = pagesOf(document, QString());
    EXPECT_EQ(pages.at(QStringLiteral("A-4")), 1);
    for (const char* line : {"B-1", "B-2", "C-1", "C-4"})
        EXPECT_EQ(pages.at(QString::fromLatin1(line)), 2) << line;
}

TEST(ReportPagination, APageWithABlockThatHidesThePageFooterHasNone) {
    // 80 mm of body above a 10 mm footer, 10 mm lines, each document closed by its totals,
    // which hide the footer: page 1 holds A's first 8 lines; page 2 A's last, its totals and
    // B's first 6 lines; page 3 B's last lines and totals.
    MemoryPipeline rows(documentFields, documents({{"A", 9}, {"B", 8}}));
    Report report(QStringLiteral("totals"));
    linesOnSmallPages(report, rows, 10);
    Band& totals = report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")}).footer();
    totals.setHeight(10);
    // The group is not kept together, so A breaks after eight lines. Page 2 holds A-9 (10 mm), A's
    // totals (10 mm) and B-1 to B-6 (60 mm), 80 mm in all. Any page that prints a totals band
    // loses its footer.
    totals.setHidesPageFooter(true);
    totals.add<Label>(QStringLiteral("lblTotais"), QRectF(0, 0, 40, 5), QStringLiteral("Totais"),
                      arial(8));
    report.pageFooter().setHeight(10);
    report.pageFooter().add<Label>(QStringLiteral("lblRodape"), QRectF(0, 0, 60, 5),
                                   QStringLiteral("Valor à Transportar"), arial(8));
    ReportDocument document(report);
    const std::map<QString, int> lines = pagesOf(document, QString());
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(lines.at(QStringLiteral("B-6")), 2);
    std::vector<bool> footers;
    for (int number = 1; number <= 3; ++number) {
        bool footer = false;
        for (const PageItem& item : document.page(number)->items)
            if (const auto* text = std::get_if<TextItem>(&item))
                footer = footer || text->text == u"Valor à Transportar";
        footers.push_back(footer);
    }
    // Only page 1 has no totals band, so only page 1 shows the footer.
    EXPECT_EQ(footers, (std::vector<bool>{true, false, false}));
}

TEST(ReportPagination, NoDetailLinePrintsInThePageFootersRoom) {
    // 90 mm between the margins, 20 of them the footer's: 7 lines of 10 mm on each page.
    MemoryPipeline rows(documentFields, documents({{"A", 20}}));
    Report report(QStringLiteral("rodape"));
    linesOnSmallPages(report, rows, 10);
    report.pageFooter().setHeight(20);
    report.pageFooter().add<Label>(QStringLiteral("lblTransportar"), QRectF(0, 0, 60, 5),
                                   QStringLiteral("Valor à Transportar"), arial(8));

    ReportDocument document(report);
    while (document.produceNext()) {
    }
    ASSERT_EQ(document.pageCount(), 3);
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        int lines = 0;
        for (const PageItem& item : document.page(number)->items) {
            const auto* text = std::get_if<TextItem>(&item);
            if (text && text->text.startsWith(u"A-")) {
                ++lines;
                // The footer's 20 mm run from 75 to 95 mm below the top edge, so every detail
                // baseline must lie above 75 mm.
                EXPECT_LT(text->origin.y(), 75.0) << text->text.toStdString();
            }
        }
        EXPECT_EQ(lines, number < 3 ? 7 : 6);
    }
}

// A register in small: folio in the page header, "Valor de Transporte" from the second page
// on, "Valor à Transportar" with the running sum at the foot of every page.
struct CarriedRegister {
    MemoryPipeline rows;
    Report report{QStringLiteral("register")};
    // The folio printed on page 1. Page n shows n − 1 plus this value, three digits wide, so page
    // 1 reads "Folha: 010".
    int firstFolio = 10;

    explicit CarriedRegister(std::vector<QVariantList> data)
        : rows(documentFields, std::move(data)) {
        // 100 mm paper less margins leaves 90 mm. The 12 mm header and 5 mm footer leave 73 mm for
        // 6 mm rows plus a 1 mm rule after each document: 13 mm for a two-line document and 19 mm
        // for a three-line one.
        report.setPaperSize(QSizeF(120, 100));
        report.setMargins(QMarginsF(5, 5, 5, 5));
        report.setPipeline(&rows);
        auto& group = report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")});
        group.setKeepTogether(true);
        group.footer().setHeight(1);
        // Draws a rule across the 110 mm body under each document's last line.
        group.footer().add<Line>(QStringLiteral("lnDoc"), QRectF(0, 0.5, 110, 0),
                                 Line::Direction::Horizontal);

        Band& header = report.pageHeader();
        header.setHeight(12);
        header.add<Label>(QStringLiteral("lblFolha"), QRectF(70, 0, 40, 4), QString(), arial(8),
                          Align::Right);
        header.add<Shape>(QStringLiteral("shpTransporte"), QRectF(0, 6, 110, 4),
                          QColor(192, 192, 192), false);
        header.add<Label>(QStringLiteral("lblTransporte"), QRectF(1, 6, 40, 4),
                          QStringLiteral("Valor de Transporte"), arial(6, true));
        header.add<Label>(QStringLiteral("lblVlrTransp"), QRectF(60, 6, 49, 4), QString(),
                          arial(6, true), Align::Right);
        // The lambda captures this, so the fixture must outlive printing and must not be copied or
        // moved. Before each page header it sets the folio and shows the grey carried-value strip
        // from page 2 on. It also makes the band named register.Footer visible on every page.
        header.setBeforePrint([this](BandContext& context) {
            const int folio = context.pageNumber() - 1 + firstFolio;
            context.setText(QStringLiteral("lblFolha"),
                            QStringLiteral("Folha: ") + formatFloat(u"###,000", folio));
            const bool carried = context.pageNumber() > 1;
            for (const char* name : {"shpTransporte", "lblTransporte", "lblVlrTransp"})
                context.setVisible(QString::fromLatin1(name), carried);
            context.setVisible(QStringLiteral("register.Footer"), true);
        });

        report.detail().setHeight(6);
        report.detail().add<FieldText>(QStringLiteral("txtLinha"), QRectF(0, 0, 30, 4),
                                       QStringLiteral("LINHA"), arial(8));
        report.detail()
            .add<FieldText>(QStringLiteral("txtValor"), QRectF(60, 0, 49, 4),
                            QStringLiteral("VALOR"), arial(8), Align::Right)
            .setDisplayFormat(QStringLiteral(",0.00;-,0.00"));

        Band& footer = report.pageFooter();
        footer.setName(QStringLiteral("register.Footer"));
        footer.setHeight(5);
        footer.add<Label>(QStringLiteral("lblTransportar"), QRectF(1, 0, 40, 4),
                          QStringLiteral("Valor à Transportar"), arial(6, true));
        footer.add<RunningSum>(QStringLiteral("calcTransp"), QRectF(60, 0, 49, 4),
                               QStringLiteral("VALOR"), QStringLiteral("###,###,##0.00"),
                               arial(6, true));
        // Copies the page footer's running sum into the header's lblVlrTransp. The carried-value
        // check relies on this running after page n's footer and before page n+1's header, so each
        // header shows what the previous page carried on.
        footer.setAfterPrint([](BandContext& context) {
            context.setText(
                QStringLiteral("lblVlrTransp"),
                formatFloat(u"###,###,##0.00", context.sum(QStringLiteral("calcTransp"))));
        });
    }
};

double amountOf(const QString& text) {
    // Turns dot-grouped, comma-decimal text into a number: "1.234,50" loses its dots and its comma
    // becomes a point, giving 1234.5.
    QString plain = text;
    plain.remove(u'.');
    plain.replace(u',', u'.');
    return plain.toDouble();
}

// The amount printed at the right of the phrase's line.
QString amountBeside(const PdfPage& page, const QString& phrase) {
    // Returns empty when the phrase is not on the page. Otherwise it takes the last word of the
    // phrase's line, which is the right-aligned amount.
    const QRectF box = page.find(phrase);
    if (box.isNull())
        return QString();
    return page.lineAt(box.center().y()).split(u' ').last();
}

TEST(ReportPagination, CarriesTheRunningSumAndNumbersTheFolios) {
    QTemporaryDir dir;
    // Documents of two or three lines of 1000,25 and 2000,50 (and 3000,75): the page breaks
    // fall between documents, some of which move whole to the next page.
    std::vector<std::pair<QString, int>> docs;
    // Fourteen documents, D0 to D13, alternate between two and three lines.
    for (int i = 0; i < 14; ++i)
        docs.emplace_back(QStringLiteral("D%1").arg(i), 2 + i % 2);
    CarriedRegister reg(documents(docs, 1000.25));
    const std::vector<PdfPage> pages = print(reg.report, dir.filePath(QStringLiteral("c.pdf")));
    ASSERT_GE(pages.size(), 3u);

    double carried = 0.0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        SCOPED_TRACE(p + 1);
        // The folio is page index plus 10, zero-padded to three digits: the second page expects
        // "Folha: 011".
        EXPECT_TRUE(page.contains(QStringLiteral("Folha: %1").arg(10 + p, 3, 10, QChar(u'0'))));
        if (p == 0) {
            EXPECT_FALSE(page.contains(QStringLiteral("Transporte")));
        } else {
            EXPECT_EQ(amountBeside(page, QStringLiteral("Valor de Transporte")),
                      formatFloat(u"###,###,##0.00", carried));
        }
        // The page's own lines, read back from the page, add up to what it carries on.
        double onPage = 0.0;
        // The body lies between 17 mm (margin plus header) and 90 mm (where the footer starts).
        // Amounts right of 40 mm inside it are the detail values only, leaving out the carried
        // values in both the header strip and the footer.
        for (const PdfWord& word : page.words)
            if (word.text.contains(u',') && word.box.left() > 40 * pointsPerMm &&
                word.box.top() > 16 * pointsPerMm && word.box.bottom() < 90 * pointsPerMm)
                onPage += amountOf(word.text);
        // What this page carries on is everything before it plus its own lines, checked against
        // its "Valor à Transportar".
        carried += onPage;
        EXPECT_EQ(amountBeside(page, QStringLiteral("Valor à Transportar")),
                  formatFloat(u"###,###,##0.00", carried));
    }
    double total = 0.0;
    for (int i = 0; i < 14; ++i)
        total += 1000.25 * (i % 2 ? 6 : 3);
    EXPECT_DOUBLE_EQ(carried, total);
}

TEST(ReportPagination, SectionSubreportStartsANewPageWithItsOwnHeader) {
    QTemporaryDir dir;
    MemoryPipeline rows(documentFields, documents({{"A", 2}}));
    MemoryPipeline states({QStringLiteral("UF"), QStringLiteral("VALOR")},
                          {{QStringLiteral("MS"), 10.0}, {QStringLiteral("SP"), 20.0}});
    Report report(QStringLiteral("main"));
    report.setPipeline(&rows);
    report.pageHeader().setHeight(8);
    report.pageHeader().add<Label>(QStringLiteral("lblMain"), QRectF(0, 0, 80, 5),
                                   QStringLiteral("Registro principal"), arial(10));
    report.pageFooter().setHeight(5);
    report.pageFooter().add<Label>(QStringLiteral("lblRodape"), QRectF(0, 0, 80, 4),
                                   QStringLiteral("Rodape principal"), arial(8));
    report.detail().setHeight(5);
    report.detail().add<FieldText>(QStringLiteral("txtLinha"), QRectF(0, 0, 30, 4),
                                   QStringLiteral("LINHA"), arial(8));
    auto& summary = report.summary();
    summary.setHeight(6);
    summary.add<Label>(QStringLiteral("lblFim"), QRectF(0, 0, 80, 4),
                       QStringLiteral("Fim do registro"), arial(8));
    // A hidden section subreport prints nothing, not even its title, and adds no page.
    auto& hidden = summary.add<SubReport>(QStringLiteral("subHidden"), QRectF(0, 5, 190, 1),
                                          SubReport::Mode::Section);
    hidden.setVisible(false);
    hidden.report().title().add<Label>(QStringLiteral("lblHidden"), QRectF(0, 0, 80, 5),
                                       QStringLiteral("Oculto"), arial(10));
    // The visible section subreport starts a new page that shows its own page header and none of
    // the main report's header or footer.
    auto& section = summary.add<SubReport>(QStringLiteral("subUF"), QRectF(0, 5, 190, 1),
                                           SubReport::Mode::Section);
    Report& uf = section.report();
    uf.setPipeline(&states);
    uf.pageHeader().setHeight(8);
    uf.pageHeader().add<Label>(QStringLiteral("lblUfHeader"), QRectF(0, 0, 120, 5),
                               QStringLiteral("Demonstrativo por UF"), arial(10, true));
    uf.detail().setHeight(5);
    uf.detail().add<FieldText>(QStringLiteral("txtUf"), QRectF(0, 0, 20, 4), QStringLiteral("UF"),
                               arial(8));
    uf.summary().setHeight(5);
    uf.summary()
        .add<RunningSum>(QStringLiteral("calcUf"), QRectF(20, 0, 30, 4), QStringLiteral("VALOR"),
                         QStringLiteral(",0.00;-,0.00"), arial(8, true))
        .setAutoSize(true);

    const std::vector<PdfPage> pages = print(report, dir.filePath(QStringLiteral("s.pdf")));
    // Page 1 holds the main rows and summary; page 2 holds the UF section.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Fim do registro")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Rodape principal")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("MS")));
    const PdfPage& second = pages[1];
    EXPECT_NEAR(second.find(QStringLiteral("Demonstrativo por UF")).top(), 6.35 * pointsPerMm, 1.0);
    EXPECT_TRUE(second.contains(QStringLiteral("MS")));
    EXPECT_TRUE(second.contains(QStringLiteral("SP")));
    // 30,00 is calcUf's running sum over both states, 10 + 20.
    EXPECT_TRUE(second.contains(QStringLiteral("30,00")));
    EXPECT_FALSE(second.contains(QStringLiteral("Registro principal")));
    EXPECT_FALSE(second.contains(QStringLiteral("Rodape principal")));
    EXPECT_FALSE(second.contains(QStringLiteral("Oculto")));
}

} // namespace

// Documents whose blocks are taller than a page: 40 lines of 4 mm in an inline subreport beside
// the document, and a remark as long as the row says, on pages with 77 mm of body.
struct TallDocuments {
    MemoryPipeline documents;
    MemoryPipeline lines;
    Report report{QStringLiteral("tall")};
    // Body limits on the page, in mm: the top is the margin plus the 8 mm header (13 mm), the
    // bottom is 100 mm less the margin and the 5 mm footer (90 mm), which gives 77 mm.
    static constexpr double bodyTop = 5 + 8;
    static constexpr double bodyBottom = 100 - 5 - 5;

    explicit TallDocuments(std::vector<QVariantList> docs, int lineCount)
        : documents({QStringLiteral("DOC"), QStringLiteral("VALOR"), QStringLiteral("OBS")},
                    std::move(docs)),
          lines({QStringLiteral("LINHA")}, numbered(lineCount)) {
        report.setPaperSize(QSizeF(120, 100));
        report.setMargins(QMarginsF(5, 5, 5, 5));
        report.setPipeline(&documents);
        report.pageHeader().setHeight(8);
        report.pageHeader().add<Label>(QStringLiteral("lblHeader"), QRectF(0, 0, 80, 5),
                                       QStringLiteral("Cabecalho"), arial(8));
        Band& detail = report.detail();
        detail.setHeight(6);
        detail.add<FieldText>(QStringLiteral("txtDoc"), QRectF(0, 0, 20, 4), QStringLiteral("DOC"),
                              arial(8));
        detail.add<FieldText>(QStringLiteral("txtValor"), QRectF(20, 0, 25, 4),
                              QStringLiteral("VALOR"), arial(8), Align::Right);
        detail.add<Memo>(QStringLiteral("memObs"), QRectF(80, 0, 30, 4), QStringLiteral("OBS"),
                         arial(6));
        detail.add<Line>(QStringLiteral("lnColuna"), QRectF(50, 0, 0, 6), Line::Direction::Vertical)
            .setStretchesWithBand(true);
        // Inline mode prints the subreport's 4 mm lines beside the document, inside its detail
        // block.
        auto& sub = detail.add<SubReport>(QStringLiteral("subLinhas"), QRectF(55, 0, 25, 4),
                                          SubReport::Mode::Inline);
        sub.report().setPipeline(&lines);
        sub.report().detail().setHeight(4);
        sub.report().detail().add<FieldText>(QStringLiteral("txtLinha"), QRectF(0, 0, 25, 4),
                                             QStringLiteral("LINHA"), arial(8));
        // Prints at the top of each page a block goes on to, labelled from the current row's DOC,
        // for example "A (continuação)".
        Band& continued = detail.continuation();
        continued.setHeight(5);
        continued.add<Label>(QStringLiteral("lblContinua"), QRectF(0, 0, 45, 4), QString(),
                             arial(8));
        continued.setBeforePrint([](BandContext& context) {
            context.setText(QStringLiteral("lblContinua"),
                            context.field(QStringLiteral("DOC")).toString() +
                                QStringLiteral(" (continuação)"));
        });
        report.pageFooter().setHeight(5);
        // Running sum of VALOR at the foot of each page.
        report.pageFooter().add<RunningSum>(QStringLiteral("calcTransp"), QRectF(0, 0, 45, 4),
                                            QStringLiteral("VALOR"),
                                            QStringLiteral("###,###,##0.00"), arial(8));
    }

    // Rows "L-1" to "L-count", one per line.
    static std::vector<QVariantList> numbered(int count) {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({QStringLiteral("L-%1").arg(i)});
        return rows;
    }
};

// Joins the words with newlines, so each obs word is one memo line.
QString remark(int lines) {
    QStringList words;
    for (int i = 1; i <= lines; ++i)
        words.append(QStringLiteral("obs%1").arg(i));
    return words.join(u'\n');
}

TEST(ReportPagination, BlockTallerThanAPageGoesOnOverThePagesUnderItsContinuation) {
    // A: 40 lines (160 mm) and a short remark; B: the same lines and a remark of 90 lines of
    // 6 pt, whose line boundaries seldom meet the lines'; C: a document of one line.
    TallDocuments tall({{QStringLiteral("A"), 10.0, remark(2)},
                        {QStringLiteral("B"), 5.0, remark(90)},
                        {QStringLiteral("C"), 1.0, QString()}},
                       40);
    ReportDocument document(tall.report);
    while (document.produceNext()) {
    }
    // Font metrics turn a text's baseline origin into its top and its line height.
    FontTable& fonts = document.fonts();
    std::map<QString, int> printed;
    std::vector<QString> firstTexts;
    std::vector<QString> carried;
    for (int number = 1; number <= document.pageCount(); ++number) {
        SCOPED_TRACE(number);
        const Page& page = *document.page(number);
        double highest = 1e9;
        QString first;
        bool ruled = false;
        for (const PageItem& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                const double top = text->origin.y() - fonts.ascent(text->font);
                if (text->text == u"Cabecalho")
                    continue;
                // Texts at or below the body's bottom belong to the page footer, so they are
                // collected per page as the running sum.
                if (top >= tall.bodyBottom - 1e-6) {
                    carried.push_back(text->text);
                    continue;
                }
                ++printed[text->text];
                EXPECT_GE(top, tall.bodyTop - 1e-6) << text->text.toStdString();
                // Every body text, lines of the subreport and memo included, must sit between 13
                // and 90 mm.
                EXPECT_LE(top + fonts.lineHeight(text->font), tall.bodyBottom + 1e-6)
                    << text->text.toStdString();
                // The topmost body text is the continuation label on pages a block goes on to, and
                // the document's name on the page where it starts.
                if (top < highest) {
                    highest = top;
                    first = text->text;
                }
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                ruled = true;
                EXPECT_GE(std::min(line->from.y(), line->to.y()), tall.bodyTop - 1e-6);
                EXPECT_LE(std::max(line->from.y(), line->to.y()), tall.bodyBottom + 1e-6);
            }
        }
        EXPECT_TRUE(ruled);
        firstTexts.push_back(first);
    }
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(printed[QStringLiteral("L-%1").arg(i)], 3) << i;
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(printed[QStringLiteral("obs%1").arg(i)], i <= 2 ? 2 : 1) << i;
    EXPECT_EQ(printed[QStringLiteral("C")], 1);
    // A takes three pages (its first, under 77 mm, and two continued); B starts under it and
    // takes its remark's 90 lines' worth of pages.
    ASSERT_GE(document.pageCount(), 5);
    EXPECT_EQ(firstTexts[0], QStringLiteral("A"));
    EXPECT_EQ(firstTexts[1], QStringLiteral("A (continuação)"));
    EXPECT_EQ(firstTexts[2], QStringLiteral("A (continuação)"));
    int continuedB = 0;
    for (const QString& first : firstTexts)
        continuedB += first == u"B (continuação)";
    EXPECT_GE(continuedB, 2);
    // A document's value goes with the page that shows it: the first page carries A's 10.
    ASSERT_EQ(carried.size(), static_cast<size_t>(document.pageCount()));
    EXPECT_EQ(carried.front(), QStringLiteral("10,00"));
    EXPECT_EQ(carried.back(), QStringLiteral("16,00"));
}

TEST(ReportPagination, ABlockAsTallAsThePageBodyStaysWholeAndOneLineMoreBreaks) {
    // 77 mm of body: 19 lines of 4 mm fit, 20 do not. Under a title, 20 lines (80 mm) fit on
    // no page, though they would on the paper less the margins: they start under the title.
    const struct {
        int lines;
        bool title;
        int pages;
    } cases[] = {{19, false, 1}, {20, false, 2}, {20, true, 2}};
    // Each case builds a fresh fixture with one document of c.lines lines: 19 × 4 = 76 mm fits the
    // 77 mm body and 20 × 4 = 80 mm does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        TallDocuments tall({{QStringLiteral("A"), 1.0, QString()}}, c.lines);
        if (c.title) {
            tall.report.title().setHeight(6);
            tall.report.title().add<Label>(QStringLiteral("lblTitulo"), QRectF(0, 0, 40, 5),
                                           QStringLiteral("Titulo"), arial(8));
        }
        ReportDocument document(tall.report);
        // The prefix matches both "A" and "A (continuação)". pagesOf keeps one entry per text, so
        // the continuation label counts at most once.
        const std::map<QString, int> pages = pagesOf(document, QStringLiteral("A"));
        ASSERT_EQ(document.pageCount(), c.pages);
        EXPECT_EQ(pages.at(QStringLiteral("A")), 1);
        EXPECT_EQ(pages.count(QStringLiteral("A (continuação)")), c.pages == 2 ? 1u : 0u);
    }
}

TEST(ReportPagination, AGroupTallerThanTheBodyStartsWhereItIsUnderAPageHeader) {
    // 80 mm of body under a 10 mm page header, 5 mm lines: A takes 20 mm; B (85 mm) fits on no
    // page, though it would fit on the paper less the margins, so it starts under A.
    MemoryPipeline rows(documentFields, documents({{"A", 4}, {"B", 17}}));
    Report report(QStringLiteral("header"));
    // 5 mm lines, and the 10 mm header below leaves 80 mm of body.
    linesOnSmallPages(report, rows, 5);
    report.pageHeader().setHeight(10);
    report.pageHeader().add<Label>(QStringLiteral("lblTitulo"), QRectF(0, 0, 40, 5),
                                   QStringLiteral("Titulo"), arial(8));
    report.addGroup(QStringLiteral("grpDoc"), {QStringLiteral("DOC")}).setKeepTogether(true);
    ReportDocument document(report);
    while (document.produceNext()) {
    }
    // A (20 mm) leaves 60 mm on page 1. B (85 mm) fits no page, so it starts there and ends on
    // page 2.
    ASSERT_EQ(document.pageCount(), 2);
    bool startsOnPageOne = false;
    for (const PageItem& item : document.page(1)->items)
        if (const auto* text = std::get_if<TextItem>(&item))
            startsOnPageOne = startsOnPageOne || text->text == u"B-1";
    EXPECT_TRUE(startsOnPageOne);
}
