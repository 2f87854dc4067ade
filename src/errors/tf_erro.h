#pragma once

#include "platform/ui/guarded.h"

#include <QDialog>
#include <QPointer>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace livros {

// The library's error dialog and the handler of every exception that leaves an event handler
// of its windows. The technical text goes to the database, which words the message the user
// sees; an error of the on-line accounting ("CTB_ONLINE") opens the list of accounting
// inconsistencies instead.
class TF_Erro : public platform::ui::Guarded<QDialog> {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    void Translate(const std::exception& E);

    QLabel* Image1;
    QPushButton* SpeedButton1;
    QLabel* Image2;
    // The dialog's title over the message, in the active language ("Erro"): the dialog has no
    // title bar of its own.
    QLabel* lblTitulo;
    QPlainTextEdit* Memo1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

private:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // Shows the database's wording of a technical text in the dialog, modal.
    void mostrar(const QString& M);
    void mostrarInconsistencias();

    QString sMensagemTecnica;
};

// The library-wide instance, created at start-up and released by LibExit (empty once gone).
extern QPointer<TF_Erro> F_Erro;

} // namespace livros
