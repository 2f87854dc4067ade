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
    // Reads the query's rows again; the current column stays where it was.
    void refresh();
    // Shows only these columns, in this order, with their titles and widths; without any, every
    // field of the query under its name.
    void setColumns(const QList<GridColumn>& columns);
    int rowCount() const { return m_model.rowCount(); }
    // The grid's footer: a line under the rows whose text (a count, a total) stands under the
    // field's column and follows it when columns are resized, moved or scrolled.
    QLabel* footerUnder(const QString& field);

    QString fieldName(int column) const { return m_model.fieldName(column); }

Q_SIGNALS:
    void titleClicked(platform::ui::DataGrid* grid, int column);

protected:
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
};

} // namespace platform::ui
