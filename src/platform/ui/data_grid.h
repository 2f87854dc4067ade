#pragma once

#include "platform/ui/guarded.h"
#include "platform/ui/query_table_model.h"

#include <QTableView>

class QLabel;

namespace platform::db {
class Query;
}

namespace platform::ui {

// A column a grid shows: the field, its title and its width in pixels at 96 dpi, wider on a
// screen of a higher resolution or when its content needs more (0: as wide as needed).
struct GridColumn {
    QString field;
    QString caption;
    int width = 0;
};

// A read-only grid over a query's rows (the query is not owned), one line of text per row. A click
// on a column title is announced with the grid and the column, the shape of a title-click handler.
class DataGrid : public Guarded<QTableView> {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const { return m_query; }
    // Reads the query's rows again and stands on the first one; the current column stays where
    // it was. A closed query leaves the grid empty, or, when the grid keeps its columns, the
    // columns of the last reading without rows.
    void refresh();
    // Opens the query and reads its rows; a query that fails to open is refreshed as closed
    // before the error goes on.
    void openQuery();
    // Shows only these columns, in this order, with their titles and widths; without any, every
    // field of the query under its name.
    void setColumns(const QList<GridColumn>& columns);
    // Titles shown for fields in place of their names (keys in upper case).
    void setCaptions(const QHash<QString, QString>& captions) { m_model.setCaptions(captions); }
    // Whether every reading fits the columns to their content.
    void setFitToContents(bool fit) { m_fitToContents = fit; }
    // Whether a closed query leaves the columns of the last reading (without rows).
    void setKeepsColumns(bool keeps) { m_keepsColumns = keeps; }
    int rowCount() const { return m_model.rowCount(); }
    int columnCount() const { return m_model.columnCount(); }
    // A value of a row as the query read it.
    QVariant value(int row, int column) const { return m_model.value(row, column); }
    // The current row, -1 when there are no rows.
    int currentRow() const;
    // Stands on a row, in the current column; a row that does not exist is ignored.
    void goToRow(int row);
    // The grid's footer: a line under the rows whose text (a count, a total) stands under the
    // field's column and follows it when columns are resized, moved or scrolled.
    QLabel* footerUnder(const QString& field);

    QString fieldName(int column) const { return m_model.fieldName(column); }

Q_SIGNALS:
    void titleClicked(platform::ui::DataGrid* grid, int column);

protected:
    // The rows read, for a grid that shows them through a model of its own over them.
    QueryTableModel& rows() { return m_model; }
    void updateGeometries() override;

private:
    void applyColumns();
    void placeFooter();
    int footerHeight() const;

    QueryTableModel m_model;
    QList<GridColumn> m_columns;
    platform::db::Query* m_query = nullptr;
    QLabel* m_footer = nullptr;
    QString m_footerField;
    bool m_fitToContents = false;
    bool m_keepsColumns = false;
};

} // namespace platform::ui
