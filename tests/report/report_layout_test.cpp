#include "support/pdf_words.h"

#include "platform/report/graphic_components.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/text_components.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// A page of 10 mm margins: a centred title in the header, then one detail line per row.
struct TitledList {
    MemoryPipeline rows;
    Report report{QStringLiteral("list")};

    explicit TitledList(std::vector<QVariantList> data)
        : rows({QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("CGC"),
                QStringLiteral("OBS")},
               std::move(data)) {
        report.setMargins(QMarginsF(10, 10, 10, 10));
        report.setPipeline(&rows);
        Band& header = report.pageHeader();
        header.setHeight(20);
        header.add<Label>(QStringLiteral("lblTitulo"), QRectF(0, 0, 190, 6),
                          QStringLiteral("Registro de Entradas"), arial(12, true), Align::Center);
        Band& detail = report.detail();
        detail.setHeight(5);
        detail.add<FieldText>(QStringLiteral("txtNome"), QRectF(0, 0, 60, 4),
                              QStringLiteral("NOME"), arial(8));
        auto& valor = detail.add<FieldText>(QStringLiteral("txtValor"), QRectF(100, 0, 40, 4),
                                            QStringLiteral("VALOR"), arial(8), Align::Right);
        valor.setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        auto& cgc = detail.add<FieldText>(QStringLiteral("txtCgc"), QRectF(145, 0, 45, 4),
                                          QStringLiteral("CGC"), arial(8));
        cgc.setMask(QStringLiteral("99.999.999/9999-99;0;_"));
    }

    std::vector<PdfPage> printed(const QString& path) {
        ReportDocument document(report);
        writePdf(document, path, QStringLiteral("list"));
        return readPdf(path);
    }
};

TEST(ReportLayout, PrintsTextWhereTheLayoutPutsItWithEmbeddedFonts) {
    QTemporaryDir dir;
    TitledList list({{QStringLiteral("Alfa"), 1234.5, QStringLiteral("12345678000195")},
                     {QStringLiteral("Beta"), -7.0, QStringLiteral("98765432000110")}});
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    const std::vector<PdfPage> pages = list.printed(path);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];

    const QRectF title = page.find(QStringLiteral("Registro de Entradas"));
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.center().x(), 105 * pointsPerMm, 1.0);

    const QRectF alfa = page.find(QStringLiteral("Alfa"));
    EXPECT_NEAR(alfa.left(), 10 * pointsPerMm, 0.5);
    EXPECT_NEAR(alfa.top(), 30 * pointsPerMm, 1.0);
    // Right-aligned amounts end at the component's right edge, at 10 + 140 mm.
    const QRectF amount = page.find(QStringLiteral("1.234,50"));
    EXPECT_NEAR(amount.right(), 150 * pointsPerMm, 0.5);
    EXPECT_NEAR(page.find(QStringLiteral("-7,00")).right(), 150 * pointsPerMm, 0.5);
    EXPECT_EQ(page.lineAt(alfa.center().y()), "Alfa 1.234,50 12.345.678/0001-95");
    const QRectF beta = page.find(QStringLiteral("Beta"));
    EXPECT_NEAR(beta.top() - alfa.top(), 5 * pointsPerMm, 0.3);

    const QString fonts = pdfFonts(path);
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n').mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        // Columns: name type encoding emb sub uni object ID.
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << line.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << line.toStdString();
    }
}

TEST(ReportLayout, StretchingMemoPushesTheBandAndItsRulesDown) {
    QTemporaryDir dir;
    const QString longRemark = QStringLiteral(
        "Primeira linha com observação que não cabe na largura da coluna e continua");
    TitledList list({{QStringLiteral("Alfa"), 1.0, QString(), longRemark},
                     {QStringLiteral("Beta"), 2.0, QString(), QStringLiteral("curta")}});
    list.report.detail().add<Memo>(QStringLiteral("memoObs"), QRectF(60, 0, 30, 4),
                                   QStringLiteral("OBS"), arial(8));
    auto& rule = list.report.detail().add<Line>(QStringLiteral("lnLado"), QRectF(95, 0, 0, 5),
                                                Line::Direction::Vertical);
    rule.setStretchesWithBand(true);

    ReportDocument document(list.report);
    const auto produced = document.page(1);
    ASSERT_TRUE(produced);
    const std::vector<PdfPage> pages = list.printed(dir.filePath(QStringLiteral("memo.pdf")));
    const PdfPage& page = pages.at(0);

    // Every word of the remark is printed, on several lines inside the memo's width.
    std::vector<double> lineTops;
    for (const QString& word : longRemark.split(u' ')) {
        const QRectF box = page.find(word);
        ASSERT_FALSE(box.isNull()) << word.toStdString();
        EXPECT_GE(box.left(), 70 * pointsPerMm - 0.5);
        EXPECT_LE(box.right(), 100 * pointsPerMm + 0.5);
        if (lineTops.empty() || box.top() > lineTops.back() + 1)
            lineTops.push_back(box.top());
    }
    ASSERT_GE(lineTops.size(), 3u);
    // The next row starts under the memo's last line, not at the band's 5 mm.
    const double alfa = page.find(QStringLiteral("Alfa")).top();
    const double beta = page.find(QStringLiteral("Beta")).top();
    const double lineHeight = lineTops[1] - lineTops[0];
    EXPECT_NEAR(beta - alfa, lineTops.size() * lineHeight, 0.5);
    // The side rule of the first row runs down to the stretched band's bottom.
    const LineItem* side = nullptr;
    for (const PageItem& item : produced->items)
        if (const auto* line = std::get_if<LineItem>(&item); line && !side)
            side = line;
    ASSERT_TRUE(side);
    EXPECT_NEAR((side->to.y() - side->from.y()) * pointsPerMm, beta - alfa, 0.5);
}

// An amount wider than its cell, on paper: cut at the cell's right edge, or, with shrink to fit,
// written whole in a smaller size of its font, inside the cell and on the baseline of the
// cell's own size; an amount that fits keeps its font in both.
TEST(ReportLayout, ShrinkToFitWritesAWideAmountWholeInsideItsCell) {
    QTemporaryDir dir;
    MemoryPipeline rows({QStringLiteral("VALOR")}, {{9999999999999.99}, {1234.5}});
    Report report(QStringLiteral("cells"));
    report.setMargins(QMarginsF(10, 10, 10, 10));
    report.setPipeline(&rows);
    Band& detail = report.detail();
    detail.setHeight(5);
    for (const double x : {0.0, 50.0}) {
        auto& cell = detail.add<FieldText>(QString(), QRectF(x, 0, 15, 3), QStringLiteral("VALOR"),
                                           arial(6), Align::Right);
        cell.setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        cell.setShrinkToFit(x == 0.0);
    }
    ReportDocument document(report);
    const auto produced = document.page(1);
    ASSERT_TRUE(produced);
    std::vector<TextItem> texts;
    for (const PageItem& item : produced->items)
        if (const auto* text = std::get_if<TextItem>(&item))
            texts.push_back(*text);
    ASSERT_EQ(texts.size(), 4u);
    // Each row's two cells share their baseline, whatever size the text took.
    EXPECT_DOUBLE_EQ(texts[0].origin.y(), texts[1].origin.y());
    EXPECT_DOUBLE_EQ(texts[2].origin.y(), texts[3].origin.y());

    const QString path = dir.filePath(QStringLiteral("cells.pdf"));
    writePdf(document, path, QStringLiteral("cells"));
    const PdfPage page = readPdf(path).at(0);
    const QRectF whole = page.find(QStringLiteral("9.999.999.999.999,99"));
    ASSERT_FALSE(whole.isNull());
    EXPECT_GE(whole.left(), 10 * pointsPerMm - 0.3);
    EXPECT_NEAR(whole.right(), 25 * pointsPerMm, 0.3);
    // Without shrink to fit the amount is cut: its start only, from the cell's left edge.
    const QString cut = page.lineAt(whole.center().y()).split(u' ').value(1);
    EXPECT_TRUE(QStringLiteral("9.999.999.999.999,99").startsWith(cut)) << cut.toStdString();
    EXPECT_LT(cut.size(), 20);
    // The amount that fits keeps the font's size in both cells; the shrunk one is smaller.
    QList<QRectF> fitting;
    for (const PdfWord& word : page.words)
        if (word.text == u"1.234,50")
            fitting.append(word.box);
    ASSERT_EQ(fitting.size(), 2);
    EXPECT_NEAR(fitting[0].height(), fitting[1].height(), 0.01);
    EXPECT_NEAR(fitting[0].right(), 25 * pointsPerMm, 0.3);
    EXPECT_LT(whole.height(), fitting[0].height() * 0.9);
}

} // namespace
