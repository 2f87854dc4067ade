#pragma once

#include "forms/tf_single_form5.h"

class QFrame;

namespace platform::ui {
class DataGrid;
}

namespace livros {

// A consultation window: query results in a grid, with the search, details, print and chart
// buttons. Derived windows give the last three their handlers and bind their grid's title
// click to CliqueTitulo.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QFrame* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // Sorts the grid by the clicked column: its query's statement is rewritten after the
    // marker lines and opened again, under the busy cursor.
    void CliqueTitulo(platform::ui::DataGrid* grid, int column);

protected:
    // The focus leaves the control that had it, so that control's exit checks run before a
    // search. Derived windows run this first in their own search.
    virtual void B_LocalizaClick();
};

} // namespace livros
