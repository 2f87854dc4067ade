#pragma once

#include "forms/tf_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace livros {

// A window for working on one record: the close button and Escape closing the window through
// that button.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    // Lets the application handle what is pending, so the window is drawn at once while a
    // derived window goes on with slow work of its own.
    virtual void FormCreate();
    virtual void FormDestroy() {}
    virtual void B_SairClick();
    // Clicks B_Sair, so that Escape closes the window the way the button does.
    virtual void Sair1Click();
};

} // namespace livros
