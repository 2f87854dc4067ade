#pragma once

#include "search/janela_pesquisa.h"

#include <QVariant>

class QRadioButton;

namespace livros {

// The first-generation search dialog: the caller sets the query's statement itself (its
// filter compares an upper-cased column with the parameter WordSearch by LIKE); the search
// bar only sets that parameter. A title click sorts by the column, ascending and then
// descending, keeping the statement's own filter. Enter confirms, F3 searches and Escape cancels
// only from the list.
class TF_PesquisaGlobal : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;

    // Number (from 1) of the column returned.
    int ResultField = 1;
    // Whether the search bar is shown.
    bool WordSearch = false;

    // The value of column ResultField of the confirmed row, every column of which is kept for
    // GetResults; Null when the user cancelled.
    QVariant Open();
    // Column index (from 1) of the last confirmed row.
    QVariant GetResults(int index) const { return Results.value(index - 1); }

protected:
    void B_LocalizaClick() override;
    void FormShow() override;
    void DBGrid1TitleClick(int coluna) override;

private:
    void defineParametro();
    void abreConsulta();

    QVariantList Results;
    // The sort a title click made: the caller's statement, the sorted one, its column and
    // direction.
    platform::db::SqlLines m_semOrdem;
    platform::db::SqlLines m_ordenada;
    int m_colunaOrdem = -1;
    bool m_descendente = false;
};

} // namespace livros
