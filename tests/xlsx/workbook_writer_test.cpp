/*
 * Tests WorkbookWriter in several cases. Saved cells and widths are read back by
 * support::readXlsx. A workbook that is abandoned, cannot be saved or has no sheet must leave the
 * target untouched. A full disk, imitated with a file-size limit, must fail save with a message
 * naming the path and the reason. After it, neither the target folder nor the temporary folder may
 * hold leftovers. TemporaryFolder points TMPDIR at a test folder, so the library's temporary files
 * land where the test can count them.
 */
#include "platform/error.h"
#include "platform/xlsx/workbook_writer.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using support::contents;
using support::entries;
using support::put;

// The process's temporary folder is `folder` while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QTemporaryDir& folder) {
        // m_previous is set by its member initializer before this body runs, so the earlier TMPDIR
        // is kept before it is overwritten.
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
    }
    ~TemporaryFolder() {
        // A TMPDIR that was unset is removed again rather than left set to an empty value.
        if (m_previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
    }
    // Copying is deleted so only one object restores the environment.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    QByteArray m_previous = qgetenv("TMPDIR");
};

TEST(WorkbookWriter, CellsKeepTheirTypesAndColumnsTheirWidths) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("livro.xlsx"));
    // A file of the workbook's name with a suffix is nobody's business but its owner's.
    put(path + QStringLiteral(".part"), "someone's download");
    {
        platform::xlsx::WorkbookWriter writer(path);
        writer.addSheet(QStringLiteral("Relatório"));
        // Writes take zero-based row and column, while the reader's keys are one-based: (0, 0) is
        // read back at {1, 1}.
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
    // The date-time comes back typed "d" with the text 2026-11-30 14:05:09.
    EXPECT_EQ(cells.value({2, 3}).value.toString(), QStringLiteral("2026-11-30 14:05:09"));
    EXPECT_EQ(cells.value({2, 4}).type, QStringLiteral("s"));
    // Column index 3 is column D, checked within 0.8 of the requested 15.
    EXPECT_NEAR(sheets.first().widths.value(QStringLiteral("D")), 15, 0.8);
    EXPECT_EQ(contents(path + QStringLiteral(".part")), QByteArray("someone's download"));
    // Only the workbook and the other owner's .part remain, and that .part keeps its bytes.
    EXPECT_EQ(entries(folder.path()), QStringList({"livro.xlsx", "livro.xlsx.part"}));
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

    // The folder "sem" does not exist, so save must throw.
    platform::xlsx::WorkbookWriter nowhere(folder.filePath(QStringLiteral("sem/pasta.xlsx")));
    nowhere.addSheet(QStringLiteral("Relatório"));
    EXPECT_THROW(nowhere.save(), platform::Error);
    platform::xlsx::WorkbookWriter noSheet(path);
    // No sheet was added, so writing a cell throws.
    EXPECT_THROW(noSheet.writeNumber(0, 0, 1), platform::Error);
}

// Three thousand rows of a number, a text and a decimal.
void fill(platform::xlsx::WorkbookWriter& writer) {
    writer.addSheet(QStringLiteral("Relatório"));
    // 3000 rows make a workbook big enough that the half-size and one-byte-short limits cut in
    // mid-write.
    for (int row = 0; row < 3000; ++row) {
        writer.writeInteger(row, 0, row);
        writer.writeText(row, 1, QStringLiteral("Nota fiscal %1").arg(row));
        writer.writeNumber(row, 2, row * 1.25);
    }
}

TEST(WorkbookWriter, AFullDiskFailsTheWorkbookAndLeavesTheTargetAsItWas) {
    QTemporaryDir measure;
    const QString whole = measure.filePath(QStringLiteral("inteiro.xlsx"));
    {
        platform::xlsx::WorkbookWriter writer(whole);
        fill(writer);
        writer.save();
    }
    // The full size is measured first with no limit, and two cases take their limits from it: a
    // size of 80000 gives 40000 and 79999.
    const qint64 size = QFileInfo(whole).size();
    // The library's temporary files, larger than the workbook, are cut first: it goes on with
    // what they hold, and reading the parts back is what finds them cut short.
    struct Case {
        const char* name;
        rlim_t limit;
        bool existing;
        const char* reason;
    };
    const Case cases[] = {
        {"on the first bytes, no file before", 1000, false, "File too large"},
        {"half way, over an old file", rlim_t(size / 2), true, "cut short"},
        {"one byte short, over an old file", rlim_t(size - 1), true, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QTemporaryDir temporary;
        const TemporaryFolder privateFiles(temporary);
        const QString path = folder.filePath(QStringLiteral("livro.xlsx"));
        if (c.existing)
            put(path, "anterior");
        QString failure;
        {
            platform::xlsx::WorkbookWriter writer(path);
            fill(writer);
            // The limit is created after fill, so it is meant to hit save only.
            const support::FileSizeLimit full(c.limit);
            try {
                writer.save();
            } catch (const platform::Error& error) {
                failure = error.message();
            }
        }
        EXPECT_TRUE(failure.contains(path)) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QString::fromLatin1(c.reason))) << failure.toStdString();
        // With an old file, its bytes must be unchanged; without one, the test expects no contents
        // and no entries.
        EXPECT_EQ(contents(path), c.existing ? QByteArray("anterior") : QByteArray());
        EXPECT_EQ(entries(folder.path()),
                  c.existing ? QStringList{QStringLiteral("livro.xlsx")} : QStringList());
        EXPECT_EQ(entries(temporary.path()), QStringList());
    }
}

} // namespace
