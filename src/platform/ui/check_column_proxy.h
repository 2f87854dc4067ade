#pragma once

#include <QHash>
#include <QIdentityProxyModel>

namespace platform::ui {

// A model with one of its columns shown as a check box, ticked where the column's value is "1".
// The ticks set on it stay here and never reach the model underneath; they go when that model
// is reset. The column shows no value and its title is empty; every other column passes
// through unchanged.
class CheckColumnProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit CheckColumnProxy(QObject* parent = nullptr);

    // The check-box column, -1 for none.
    void setCheckColumn(int column);
    int checkColumn() const { return m_column; }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int m_column = -1;
    // The rows ticked or unticked here, over the value read.
    QHash<int, bool> m_ticks;
};

} // namespace platform::ui
