#pragma once

#include "forms/tf_global_form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace livros {

// A window for working on one record: the close button, Escape closing the window through
// that button, and Enter moving on to the next field. The window sees every key typed in its
// controls before they do.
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
    virtual void FormShow() {}
    virtual void FormDestroy() {}
    virtual void B_SairClick();
    // Clicks B_Sair, so that Escape closes the window the way the button does.
    virtual void Sair1Click();
    // Sees each character typed in the window's controls first; a key set to null goes no
    // further. Enter: in a grid, on to the next column (wrapping; the grid still gets the key);
    // in a memo, the line break it is; anywhere else, the next control, as Tab would.
    virtual void FormKeyPress(QChar& key);

    void showEvent(QShowEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
};

} // namespace livros
