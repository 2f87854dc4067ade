#pragma once

#include <QIdentityProxyModel>

namespace livros {

// How a search dialog's list looks: centred titles in the window's language, black text, and,
// when the list has an active-state column, red text on the rows whose active-state value is
// not "1".
class AparenciaPesquisa : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The active-state column, -1 for none.
    void setColunaAtivo(int coluna);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int m_colunaAtivo = -1;
};

} // namespace livros
