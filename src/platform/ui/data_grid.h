#pragma once

#include "platform/ui/guarded.h"
#include "platform/ui/query_table_model.h"

#include <QTableView>

namespace platform::db {
class Query;
}

namespace platform::ui {

// A column a grid shows: the field, its title and its width in pixels (0: as wide as needed).
struct GridColumn {
    QString field;
    QString caption;
    int width = 0;
};

// A read-only grid over a query's rows (the query is not owned). A click on a column title is
// announced with the grid and the column, the shape of a title-click handler.
class DataGrid : public Guarded<QTableView> {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const { return m_query; }
    // Reads the query's rows again; the current column stays where it was.
    void refresh();
    // Shows only these columns, in this order, with their titles and widths; without any, every
    // field of the query under its name.
    void setColumns(const QList<GridColumn>& columns);
    int rowCount() const { return m_model.rowCount(); }

    QString fieldName(int column) const { return m_model.fieldName(column); }

Q_SIGNALS:
    void titleClicked(platform::ui::DataGrid* grid, int column);

private:
    void applyColumns();

    QueryTableModel m_model;
    QList<GridColumn> m_columns;
    platform::db::Query* m_query = nullptr;
};

} // namespace platform::ui
