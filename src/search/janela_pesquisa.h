#pragma once

#include "platform/db/query.h"
#include "platform/ui/guarded.h"

#include <QDialog>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace livros {

class GradePesquisa;

// What every search dialog has: the tool strip with OK, Cancel and the search button, the
// search bar (its controls are the dialog's own), the list over the query, and the two popup
// menus: the form's (search, OK, Cancel) and the search text's (search, then on to the list).
// Keys: F3 searches, Escape cancels, Enter in the search text searches and moves on to the
// list, Enter anywhere else confirms; a dialog may have some of them act only from the list.
// A title click leaves the list as it is unless the dialog sorts it. A search dialog is
// 540 × 438 pixels unless it says otherwise.
class JanelaPesquisa : public platform::ui::Guarded<QDialog> {
    Q_OBJECT
public:
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* ToolButton2;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QLineEdit* Word_Search;
    GradePesquisa* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;
    platform::db::Query Query;

    // The number recording the style of the current use: 1 with the search bar, 0 without.
    int Tag() const { return m_tag; }

protected:
    // The keys that a dialog may have act only while the list has the focus; Enter in the
    // search text searches all the same.
    enum TeclaDaLista { Enter = 0x1, F3 = 0x2, Escape = 0x4 };
    Q_DECLARE_FLAGS(TeclasDaLista, TeclaDaLista)

    // legendaBusca: the search button's caption ("&Localizar", "&Pesquisar").
    JanelaPesquisa(const QString& legendaBusca, QWidget* parent);

    // Shows or hides the search bar with its button and its F3 menu item.
    void mostraBarraDePesquisa(bool comBarra);
    // An option of the search bar (a radio button in Panel1).
    QRadioButton* criaOpcao(const QString& nome, const QString& legenda);
    // Where a dialog lays out what goes under the list.
    QVBoxLayout* corpo() const { return m_corpo; }
    void setTag(int tag) { m_tag = tag; }
    void setTeclasDaLista(TeclasDaLista teclas) { m_teclasDaLista = teclas; }

    // Closes the query; the list keeps its columns, without rows.
    void fechaLista();

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void B_LocalizaClick() = 0;
    void OK1Click();
    void Cancela1Click();
    // The search runs even while the button is disabled (empty text).
    void Pesquisar1Click();
    // Searches, then gives the focus to the list; a search that ends quietly keeps it here.
    void Localizar1Click();
    void Word_SearchChange();
    virtual void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int) {}

    void showEvent(QShowEvent* event) override;
    virtual void FormShow() {}

private:
    // The keys, by the control that has the focus.
    void teclaEnter();
    void teclaF3();
    void teclaEscape();
    // Whether the key acts where the focus is.
    bool atende(TeclaDaLista tecla) const;
    // As wide as every column of the list needs to show whole, up to the screen's width, and
    // never narrower than the dialog's design.
    void ajustaLarguraAsColunas();

    QVBoxLayout* m_corpo;
    int m_tag = 0;
    int m_larguraDoDesenho = 0;
    TeclasDaLista m_teclasDaLista;
};

} // namespace livros
