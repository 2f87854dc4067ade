/*
 * Checks date fields as the focus leaves them: falhaCampoData skips a field with nothing typed and
 * otherwise asks validaCampoData, and saida warns and puts the focus back once for each failing
 * value, remembering that value per field. deixaCampo lets only focus moves inside the window
 * count as leaving.
 */
#include "register_windows/aviso_campo_data.h"

#include "forms/date_edit.h"
#include "platform/ui/message_box.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace livros {

std::optional<FalhaValidacao> falhaCampoData(const QLineEdit* edit, CampoData campo, QDate dia) {
    if (nadaDigitado(edit->text()))
        return std::nullopt;
    return validaCampoData(campo, edit->text(), dia);
}

void AvisoCampoData::saida(QLineEdit* edit, CampoData campo, QDate dia) {
    const std::optional<FalhaValidacao> falha = falhaCampoData(edit, campo, dia);
    // A valid or empty value forgets what was told, so typing the same bad value again later warns
    // again.
    if (!falha) {
        m_avisados.remove(edit);
        return;
    }
    const auto avisado = m_avisados.constFind(edit);
    if (avisado != m_avisados.cend() && *avisado == edit->text())
        return;
    m_avisados.insert(edit, edit->text());
    platform::ui::showWarning(falha->mensagem);
    edit->setFocus();
}

bool deixaCampo(const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto motivo = static_cast<const QFocusEvent*>(event)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace livros
