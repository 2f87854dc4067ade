/*
 * Keeps a search dialog's result rows in memory as a table model for its list. carrega copies
 * every remaining row of a query and swaps rows and titles in under one model reset, while limpa
 * drops the rows. setColunaSelecao and setColunaAtivo pick, by index, the column drawn as a check
 * box and the column that turns rows red, and each resets the model so views redraw. setData
 * passes a check box click on to marca.
 */
#include "search/modelo_pesquisa.h"

#include "platform/db/query.h"
#include "platform/ui/query_table_model.h"

#include <QColor>

namespace livros {

void ModeloPesquisa::carrega(platform::db::Query& query, const QStringList& titulos) {
    // Rows are gathered into a local vector before the reset begins. The view never sees a
    // half-filled model, and if reading stops with an exception the previous rows and titles stay
    // in place.
    QVector<QVector<QVariant>> linhas;
    const int colunas = query.fieldCount();
    for (; !query.eof(); query.next()) {
        QVector<QVariant> linha;
        linha.reserve(colunas);
        for (int coluna = 0; coluna < colunas; ++coluna)
            linha << query.field(coluna).value();
        linhas << linha;
    }
    beginResetModel();
    m_titulos = titulos;
    m_linhas = std::move(linhas);
    endResetModel();
}

void ModeloPesquisa::limpa() {
    beginResetModel();
    // The titles stay, so columnCount keeps its value while rowCount drops to 0.
    m_linhas.clear();
    endResetModel();
}

void ModeloPesquisa::setColunaSelecao(int coluna) {
    beginResetModel();
    m_colunaSelecao = coluna;
    endResetModel();
}

bool ModeloPesquisa::marcada(int linha) const {
    // valor gives a null QVariant for a row or column out of range, so such a row reads as
    // unticked. marca stores the int 1, whose text is "1".
    return m_colunaSelecao >= 0 && valor(linha, m_colunaSelecao).toString() == u"1";
}

void ModeloPesquisa::marca(int linha, bool marcada) {
    if (m_colunaSelecao < 0 || linha < 0 || linha >= m_linhas.size())
        return;
    // Only the cached value changes, and only that one cell is reported to views, with no model
    // reset.
    m_linhas[linha][m_colunaSelecao] = marcada ? 1 : 0;
    const QModelIndex celula = index(linha, m_colunaSelecao);
    Q_EMIT dataChanged(celula, celula);
}

void ModeloPesquisa::setColunaAtivo(int coluna, bool destacaInativos) {
    beginResetModel();
    m_colunaAtivo = coluna;
    m_destacaInativos = destacaInativos;
    endResetModel();
}

int ModeloPesquisa::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_linhas.size();
}

int ModeloPesquisa::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_titulos.size();
}

QVariant ModeloPesquisa::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool selecao = index.column() == m_colunaSelecao;
    switch (role) {
    case Qt::DisplayRole:
        // The check column shows its box and no text. A null value shows as an empty cell and does
        // not go through displayText.
        if (selecao || valor(index.row(), index.column()).isNull())
            return {};
        return platform::ui::displayText(valor(index.row(), index.column()));
    case Qt::EditRole:
        return selecao ? QVariant() : valor(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!selecao)
            return {};
        return marcada(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        // This is tested for every column, so an inactive row is red across its whole width.
        if (m_destacaInativos && m_colunaAtivo >= 0 &&
            valor(index.row(), m_colunaAtivo).toString() != u"1")
            return QColor(Qt::red);
        return QColor(Qt::black);
    default:
        return {};
    }
}

bool ModeloPesquisa::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != m_colunaSelecao || role != Qt::CheckStateRole)
        return false;
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == m_colunaSelecao ? QString() : m_titulos.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeloPesquisa::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == m_colunaSelecao)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

} // namespace livros
