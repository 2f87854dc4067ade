#include "platform/ui/data_grid.h"

#include "platform/db/query.h"

#include <QHeaderView>

namespace platform::ui {

DataGrid::DataGrid(QWidget* parent) : Guarded<QTableView>(parent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Q_EMIT titleClicked(this, column); });
}

void DataGrid::setQuery(platform::db::Query* query) {
    m_query = query;
    refresh();
}

void DataGrid::refresh() {
    const int column = qMax(currentIndex().column(), 0);
    if (m_query)
        m_model.load(*m_query);
    else
        m_model.clear();
    if (m_model.rowCount() > 0)
        setCurrentIndex(m_model.index(0, qMin(column, m_model.columnCount() - 1)));
}

} // namespace platform::ui
