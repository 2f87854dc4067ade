/*
 * Overlays one column of the source model with check boxes. Ticks set here are kept in the proxy,
 * and any row without a tick falls back to the source value.
 */
#include "platform/ui/check_column_proxy.h"

namespace platform::ui {

CheckColumnProxy::CheckColumnProxy(QObject* parent) : QIdentityProxyModel(parent) {
    // setCheckColumn also triggers a reset, so changing the column drops every tick.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_ticks.clear(); });
}

void CheckColumnProxy::setCheckColumn(int column) {
    beginResetModel();
    m_column = column;
    endResetModel();
}

bool CheckColumnProxy::isChecked(int row) const {
    if (m_column < 0)
        return false;
    const auto tick = m_ticks.constFind(row);
    if (tick != m_ticks.cend())
        return *tick;
    // Reads through the base class because this class's data() blanks the column's text; only the
    // value 1 counts as ticked.
    return QIdentityProxyModel::data(index(row, m_column), Qt::EditRole).toString() == u"1";
}

void CheckColumnProxy::setChecked(int row, bool checked) {
    // With no check column, or a row outside the model, the call is ignored and no signal is
    // emitted.
    if (m_column < 0 || row < 0 || row >= rowCount())
        return;
    m_ticks.insert(row, checked);
    const QModelIndex cell = index(row, m_column);
    Q_EMIT dataChanged(cell, cell);
}

QVariant CheckColumnProxy::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != m_column)
        return QIdentityProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return {};
    case Qt::CheckStateRole:
        return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool CheckColumnProxy::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != m_column || role != Qt::CheckStateRole)
        return false;
    // Any state other than Checked, partial included, unticks the row.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant CheckColumnProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == m_column)
        return QString();
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags CheckColumnProxy::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    return index.isValid() && index.column() == m_column ? flags | Qt::ItemIsUserCheckable : flags;
}

} // namespace platform::ui
