#include "platform/error.h"
#include "platform/xlsx/workbook_writer.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WorkbookWriter, CellsKeepTheirTypesAndColumnsTheirWidths) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("livro.xlsx"));
    {
        platform::xlsx::WorkbookWriter writer(path);
        writer.addSheet(QStringLiteral("Relatório"));
        writer.writeText(0, 0, QStringLiteral("Razão social"));
        writer.writeNumber(1, 0, 1234.56);
        writer.writeInteger(1, 1, 5102);
        writer.writeDateTime(1, 2, QDateTime(QDate(2026, 11, 30), QTime(14, 5, 9)));
        writer.writeText(1, 3, QStringLiteral("Frigorífico"));
        writer.setColumnWidth(3, 15);
        EXPECT_EQ(writer.columnWidth(3), 15);
        writer.save();
    }
    const auto sheets = support::readXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    const auto& cells = sheets.first().cells;
    EXPECT_EQ(sheets.first().name, QStringLiteral("Relatório"));
    EXPECT_EQ(cells.value({1, 1}).value.toString(), QStringLiteral("Razão social"));
    EXPECT_EQ(cells.value({2, 1}).type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(cells.value({2, 1}).value.toDouble(), 1234.56);
    EXPECT_EQ(cells.value({2, 2}).type, QStringLiteral("n"));
    EXPECT_EQ(cells.value({2, 2}).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(cells.value({2, 3}).type, QStringLiteral("d"));
    EXPECT_EQ(cells.value({2, 3}).value.toString(), QStringLiteral("2026-11-30 14:05:09"));
    EXPECT_EQ(cells.value({2, 4}).type, QStringLiteral("s"));
    EXPECT_NEAR(sheets.first().widths.value(QStringLiteral("D")), 15, 0.8);
}

TEST(WorkbookWriter, AFailedOrAbandonedWorkbookLeavesTheExistingFileAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("livro.xlsx"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("anterior");
    existing.close();
    {
        platform::xlsx::WorkbookWriter writer(path);
        writer.addSheet(QStringLiteral("Relatório"));
        writer.writeText(0, 0, QStringLiteral("não salvo"));
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("anterior"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("livro.xlsx")});

    platform::xlsx::WorkbookWriter nowhere(folder.filePath(QStringLiteral("sem/pasta.xlsx")));
    nowhere.addSheet(QStringLiteral("Relatório"));
    EXPECT_THROW(nowhere.save(), platform::Error);
    platform::xlsx::WorkbookWriter noSheet(path);
    EXPECT_THROW(noSheet.writeNumber(0, 0, 1), platform::Error);
}

} // namespace
