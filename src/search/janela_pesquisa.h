#pragma once

#include "platform/db/query.h"
#include "platform/ui/guarded.h"

#include <QDialog>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace livros {

class GradePesquisa;

// What every search dialog has: the tool strip with OK, Cancel and the search button, the
// search bar (its controls are the dialog's own), the list over the query, and the two popup
// menus: the form's (search, OK, Cancel) and the search text's (search, then on to the list).
// Keys: F3 searches, Escape cancels, Enter in the search text searches and moves on to the
// list, Enter anywhere else confirms; a dialog changes where they act.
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
    // Shows or hides the search bar with its button and its F3 menu item.
    void mostraBarraDePesquisa(bool comBarra);
    // legendaBusca: the search button's caption ("&Localizar", "&Pesquisar").
    JanelaPesquisa(const QString& legendaBusca, QWidget* parent);

    // Where a dialog lays out its search bar and list, under the tool strip.
    QVBoxLayout* corpo() const { return m_corpo; }
    void setTag(int tag) { m_tag = tag; }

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

    // The keys, by the control that has the focus.
    virtual void teclaEnter();
    virtual void teclaF3();
    virtual void teclaEscape();
    bool listaTemFoco() const;

    void showEvent(QShowEvent* event) override;
    virtual void FormShow() {}

private:
    QVBoxLayout* m_corpo;
    int m_tag = 0;
};

} // namespace livros
