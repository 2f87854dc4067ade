/*
 * A proxy that passes its source through unchanged except for the foreground colour of cells and
 * the text and alignment of horizontal titles.
 */
#include "search/aparencia_pesquisa.h"

#include "search/traducoes_pesquisa.h"

#include <QColor>

namespace livros {

void AparenciaPesquisa::setColunaAtivo(int coluna) {
    // A model reset makes the attached views ask for every row's colour again.
    beginResetModel();
    m_colunaAtivo = coluna;
    endResetModel();
}

QVariant AparenciaPesquisa::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::ForegroundRole)
        return QIdentityProxyModel::data(index, role);
    // The row's own cell in the active column is compared as EditRole text; any value but "1",
    // empty included, turns the row red.
    if (m_colunaAtivo >= 0 &&
        QIdentityProxyModel::data(index.siblingAtColumn(m_colunaAtivo), Qt::EditRole).toString() !=
            u"1")
        return QColor(Qt::red);
    return QColor(Qt::black);
}

QVariant AparenciaPesquisa::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // The statement's column names, in the window's language where they are the usual ones.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return traduzPesquisa(
            QIdentityProxyModel::headerData(section, orientation, role).toString());
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace livros
