#pragma once

#include "platform/ui/guarded.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace livros {

class TDateEdit;
class TNumEdit;

// What the book's terms carry besides the book: their date and the number of folios the book
// holds, asked before the terms are shown, as the command line takes them (--data, --folhas).
struct EscolhaTermos {
    QDate data;
    // Empty: the folio configuration's.
    std::optional<double> folhas;
};

// The small window that asks for them: the date (today unless changed) and the folios (empty
// for the configuration's). OK refuses a date that is not one, with the focus on it.
class TF_Termos_Livro : public platform::ui::Guarded<QDialog> {
    Q_OBJECT
public:
    explicit TF_Termos_Livro(QWidget* owner = nullptr);

    QLabel* lblData;
    TDateEdit* dtedtData;
    QLabel* lblFolhas;
    TNumEdit* NumFolhas;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    // Shows the window modally; empty when the user cancels.
    std::optional<EscolhaTermos> pergunta();

private:
    void B_OKClick();
};

} // namespace livros
