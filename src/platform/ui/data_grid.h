#pragma once

#include "platform/ui/guarded.h"
#include "platform/ui/query_table_model.h"

#include <QTableView>

namespace platform::db {
class Query;
}

namespace platform::ui {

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

    QString fieldName(int column) const { return m_model.fieldName(column); }

Q_SIGNALS:
    void titleClicked(platform::ui::DataGrid* grid, int column);

private:
    QueryTableModel m_model;
    platform::db::Query* m_query = nullptr;
};

} // namespace platform::ui
