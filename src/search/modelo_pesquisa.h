#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform::db {
class Query;
}

namespace livros {

// The rows of a search dialog's query, read into memory (a query reads forward only), under
// titles of the caller's choosing. One column may be the selection flag, shown as a check box
// whose ticks stay in this model and never reach the database. Rows whose active-state value
// is not "1" may be shown in red.
class ModeloPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the open query's rows from where it stands to the end.
    void carrega(platform::db::Query& query, const QStringList& titulos);
    void limpa();

    const QStringList& titulos() const { return m_titulos; }
    QVariant valor(int linha, int coluna) const { return m_linhas.value(linha).value(coluna); }

    // The selection flag column (-1: none); its title is shown empty.
    void setColunaSelecao(int coluna);
    int colunaSelecao() const { return m_colunaSelecao; }
    bool marcada(int linha) const;
    void marca(int linha, bool marcada);

    // The active-state column (-1: none) and whether inactive rows are shown in red.
    void setColunaAtivo(int coluna, bool destacaInativos);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_titulos;
    QVector<QVector<QVariant>> m_linhas;
    int m_colunaSelecao = -1;
    int m_colunaAtivo = -1;
    bool m_destacaInativos = false;
};

} // namespace livros
