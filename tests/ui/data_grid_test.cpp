/*
 * Tests DataGrid over a Query on a SQLite file in a temporary folder. The file is made fresh for
 * each test with three rows, one of which has a NULL value. The grid shows the query's rows
 * read-only and keeps the current column across a refresh. It empties when the query is closed or
 * fails to open, and only a grid set to keep columns holds the old columns after a failure.
 */
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::db::Database;
using platform::db::Query;
using platform::ui::DataGrid;

namespace {

struct GridOverQuery : ::testing::Test {
    QTemporaryDir dir;
    Database database{QStringLiteral("Data_Base")};
    Query query;
    DataGrid grid;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The SERVER NAME parameter carries a file inside the temporary folder, so each test
        // starts from a new database that goes away with the folder.
        database.setParams({"SERVER NAME=" + dir.filePath(QStringLiteral("grade.db"))});
        QSqlQuery sql(database.connection());
        ASSERT_TRUE(sql.exec("CREATE TABLE itens (codigo INTEGER, nome TEXT, valor REAL)"));
        ASSERT_TRUE(sql.exec("INSERT INTO itens VALUES (1, 'Parafuso', 2.5), "
                             "(2, 'Arruela', NULL), (3, 'Porca', 0.75)"));
        // ORDER BY codigo fixes the row order, codigo 1 to 3, that the row indexes in the tests
        // rely on.
        query.setSql({"SELECT codigo, nome, valor FROM itens", "ORDER BY codigo"});
    }
};

} // namespace

TEST_F(GridOverQuery, ShowsEveryRowReadOnlyWithTheFieldNamesAsTitles) {
    query.open();
    grid.setQuery(&query);
    const QAbstractItemModel* rows = grid.model();
    ASSERT_EQ(rows->rowCount(), 3);
    ASSERT_EQ(rows->columnCount(), 3);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "nome");
    EXPECT_EQ(grid.fieldName(2), "valor");
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Parafuso");
    // Row 1 is the one inserted with a NULL valor.
    EXPECT_TRUE(rows->index(1, 2).data().isNull());
    // Numbers with the library's separators (Brazilian here), whatever the process's locale.
    EXPECT_EQ(rows->index(2, 2).data().toString(), "0,75");
    EXPECT_DOUBLE_EQ(rows->index(2, 2).data(Qt::EditRole).toDouble(), 0.75);
    EXPECT_FALSE(rows->flags(rows->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid.currentIndex(), rows->index(0, 0));
}

TEST_F(GridOverQuery, RefreshKeepsTheColumnAndAClosedQueryShowsNothing) {
    query.open();
    grid.setQuery(&query);
    grid.setCurrentIndex(grid.model()->index(2, 1));
    query.open();
    grid.refresh();
    // After the reopening the current row goes back to the first, but the column chosen before, 1,
    // is kept.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
    query.close();
    grid.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
}

TEST_F(GridOverQuery, AFailedOpeningLeavesNoRowsAndOnlyAGridThatKeepsColumnsKeepsThem) {
    for (const bool keepsColumns : {false, true}) {
        SCOPED_TRACE(keepsColumns ? "keeps columns" : "plain");
        DataGrid failing;
        failing.setKeepsColumns(keepsColumns);
        failing.setQuery(&query);
        failing.openQuery();
        ASSERT_EQ(failing.rowCount(), 3);
        // A missing table makes the next opening throw. The SQL is set back at the end of each
        // pass, so the second pass starts from a working query.
        query.setSql({"SELECT codigo FROM sem_tabela"});
        EXPECT_THROW(failing.openQuery(), std::exception);
        const QAbstractItemModel* rows = failing.model();
        EXPECT_EQ(rows->rowCount(), 0);
        EXPECT_EQ(rows->columnCount(), keepsColumns ? 3 : 0);
        EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), keepsColumns ? "nome" : "");
        query.setSql({"SELECT codigo, nome, valor FROM itens", "ORDER BY codigo"});
    }
}
