#pragma once

#include "registers/validacao_registro.h"

#include <QHash>

class QEvent;
class QLineEdit;

namespace livros {

// The check of a date or month field as the focus leaves it: a value that is not a date of the
// books is told, the field and the value named, and the focus goes back to the field. Each value
// typed is told once: leaving the field again with it lets the focus go.
class AvisoCampoData {
public:
    // `dia` is what the field's text reads as (the first day of a month field's month).
    void saida(QLineEdit* edit, CampoData campo, QDate dia);

private:
    // The value last told of each field.
    QHash<const QLineEdit*, QString> m_avisados;
};

// The field's failure, for a field where something is typed; nothing typed is none here.
std::optional<FalhaValidacao> falhaCampoData(const QLineEdit* edit, CampoData campo, QDate dia);

// The focus leaves a field of its window; leaving the window itself (for a message box, another
// window) is not leaving the field.
bool deixaCampo(const QEvent* event);

} // namespace livros
