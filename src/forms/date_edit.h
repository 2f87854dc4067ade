#pragma once

#include "platform/ui/guarded.h"

#include <QDate>
#include <QLineEdit>

namespace livros {

// No digit in a masked field's text: nothing typed in the mask's places.
bool nadaDigitado(const QString& texto);

// A date typed into the mask "dd/mm/yyyy". It may be left empty; what is typed is read as a
// date only when asked.
class TDateEdit : public platform::ui::Guarded<QLineEdit> {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // Nothing typed in the mask's places.
    bool vazio() const;
    // The typed date; invalid when empty or not a real date.
    QDate date() const;
    void setDate(const QDate& date);
};

} // namespace livros
