#pragma once

#include "search/filtro_pesquisa.h"
#include "search/janela_pesquisa.h"

class QComboBox;
class QRadioButton;

namespace livros {

// A search dialog whose search bar picks a column, an operator and the case treatment: the
// caller's statement is listed with its columns renamed by position, and a search rewrites
// the filter between the marker lines, the search text bound as WordSearch.
class PesquisaPorColuna : public JanelaPesquisa {
    Q_OBJECT
public:
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // Which comparison leads the operator list (ComboBox2): "Iniciado" ("Iniciado",
    // "Finalizado", "Contendo") or "Contendo" ("Contendo", "Iniciado", "Finalizado"); "=", "<",
    // "<=", ">", ">=" and "<>" follow.
    enum class PrimeiroOperador { Iniciado, Contendo };

protected:
    PesquisaPorColuna(const QString& legendaBusca, PrimeiroOperador primeiro, QWidget* parent);

    // The caller's column names, as the list shows them.
    const QStringList& titulos() const { return m_titulos; }

    // Reads the statement's column names and sets the query to the statement with its columns
    // renamed by position; orderField, when not empty, names the column of the first sort.
    void preparaConsulta(const platform::db::SqlText& sql, const QString& orderField = {});
    // Opens the query and lists its rows.
    void abreConsulta();
    // Fills ComboBox1 with the column names (each remembers its column) and selects one.
    void preencheColunas(int selecionada);
    void removeColuna(int coluna);
    void selecionaOperador(int indice);

    // The case choice of the search bar's radio buttons.
    Caixa caixa() const;
    void setCaixa(Caixa caixa);
    // The WHERE line of the current search bar, its value bound to WordSearch.
    platform::db::SqlText filtroDaBusca();
    // After a search: a single row is confirmed at once (B_OK); with two rows or more the list
    // stands on the first one and the calling handler ends quietly; with none the list stays
    // empty, the user is told so and the search text gets the focus again, all of it selected,
    // to be corrected (the calling handler ends quietly).
    void confirmaSeUnica();
    // Sorts by the clicked column, ascending, keeping the current filter.
    void DBGrid1TitleClick(int coluna) override;
    // After every opening of the query.
    virtual void QueryAfterOpen() {}
    // Shows the dialog modally; the value of a column (from 1) of the confirmed row, or null.
    // The query is closed afterwards.
    QVariant executaEDevolve(int resultField);

private:
    QStringList m_titulos;
};

} // namespace livros
