/*
 * Implements the numeric edit. Each key is turned into a character, run through filtraCaractere,
 * and only then inserted or passed to QLineEdit. Focus changes swap between the plain text being
 * typed and the formatted text painted when the edit has no focus. Focus-in rewrites the text from
 * value() and selects it. Focus-out and Tab check the range through foraDaFaixa and refuse to let
 * go through recusaSaida. Every read of the value reparses the text with valorDoTexto, using the
 * separator from the current FormatSettings.
 */
#include "forms/num_edit.h"

#include "forms/num_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace livros {

namespace {

// The characters that clipboard keys stand for among the typed characters.
constexpr char16_t copiar = 0x03;
constexpr char16_t colar = 0x16;
constexpr char16_t recortar = 0x18;
constexpr char16_t retrocesso = 0x08;

QChar separadorDecimal() {
    return platform::format::FormatSettings::current().decimalSeparator;
}

// The character a key types, or null for keys that type none (arrows, Delete, Tab, shortcuts).
QChar caractereDaTecla(const QKeyEvent* event) {
    // Clipboard keys and Backspace are tested before the modifier check, so Ctrl+V and the like
    // still reach the filter, as their control characters.
    if (event->matches(QKeySequence::Copy))
        return QChar(copiar);
    if (event->matches(QKeySequence::Paste))
        return QChar(colar);
    if (event->matches(QKeySequence::Cut))
        return QChar(recortar);
    if (event->key() == Qt::Key_Backspace)
        return QChar(retrocesso);
    // Any other shortcut yields null, so keyPressEvent hands it to QLineEdit unchanged.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString texto = event->text();
    return texto.isEmpty() || !texto.at(0).isPrint() ? QChar() : texto.at(0);
}

// Focus lost or gained through window activation or a popup is not a move between controls. It
// skips the reformatting, the range check and the entered/exited signals.
bool ehTrocaDeControle(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : Guarded<QLineEdit>(parent) {
    // The default alignment has to be applied here, because setAlignment returns early when the
    // value already equals m_alignment.
    QLineEdit::setAlignment(m_alignment);
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // The value is read under the old decimals and written back under the new ones, so 1.5 is
    // shown again with two decimal places after going from 1 to 2.
    const double atual = value();
    m_decimals = qBound(0, decimals, 255);
    setValue(atual);
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::value() const {
    // A text equal to the object name counts as 0 instead of being parsed for digits.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return valorDoTexto(text(), separadorDecimal());
}

void TNumEdit::setValue(double value) {
    setText(textoDoValor(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const {
    // Nothing typed shows nothing: a field still to be filled in does not read as 0.
    if (text().trimmed().isEmpty())
        return QString();
    return textoDoValor(value(), m_decimals, m_showSeparator);
}

bool TNumEdit::foraDaFaixa() const {
    // Both limits at 0 mean no range. Otherwise a value outside [min, max] blocks leaving: with
    // min 0 and max 100, the value 150 is out.
    if (m_minValue == 0 && m_maxValue == 0)
        return false;
    const double atual = value();
    return atual > m_maxValue || atual < m_minValue;
}

void TNumEdit::alternaSinal() {
    const double atual = value();
    const QString texto = text();
    const int caret = cursorPosition();
    // A value of 0, including an empty text, has no sign to toggle, so minus does nothing on it.
    // The caret moves with the added or removed character.
    if (atual > 0) {
        setText(u'-' + texto);
        setCursorPosition(caret + 1);
    } else if (atual < 0) {
        // A negative value only comes from a text starting with '-', so mid(1) drops exactly the
        // sign.
        setText(texto.mid(1));
        setCursorPosition(qMax(caret - 1, 0));
    }
}

bool TNumEdit::filtraCaractere(QChar& caractere) {
    const QChar separador = separadorDecimal();
    // Both '.' and ',' type the decimal separator, so neither key can type a group separator.
    if (caractere == u',' || caractere == u'.')
        caractere = separador;
    const bool deControle = caractere == QChar(retrocesso) || caractere == QChar(copiar) ||
                            caractere == QChar(colar) || caractere == QChar(recortar);
    const bool digito = caractere >= u'0' && caractere <= u'9';
    const auto recusa = [] {
        QApplication::beep();
        return false;
    };
    if (!digito && !deControle && caractere != u'-' && caractere != separador)
        return recusa();
    const QString texto = text();
    // In front of the minus sign, with nothing selected, only '-' (which toggles the sign) gets
    // through. Digits, Backspace and the clipboard keys are refused there.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && caractere != u'-')
        return recusa();
    if (caractere == separador && m_decimals == 0)
        return recusa();

    // Also true on an empty text (0 == 0). With everything selected, '-' and the separator replace
    // the text as typed instead of toggling the sign or jumping.
    const bool tudoSelecionado = selectedText().size() == texto.size();
    if (caractere == u'-' && !tudoSelecionado) {
        alternaSinal();
        return false;
    }
    if (caractere == separador && !tudoSelecionado) {
        // An existing separator is not duplicated: in "12,34" with the caret at 0, the caret moves
        // to 3.
        const int posicao = texto.indexOf(separador);
        if (posicao >= 0) {
            setCursorPosition(posicao + 1);
            return false;
        }
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        // Digits past the decimals limit are cut before the separator goes in. With 2 decimals and
        // the caret at 1 in "12345", the text becomes "123", and inserting the separator gives
        // "1,23".
        if (texto.size() - caret > m_decimals) {
            setText(texto.left(caret + m_decimals));
            setCursorPosition(caret);
        }
        return true;
    }
    // The decimals limit concerns characters that go into the text, not Backspace or the
    // clipboard keys.
    const int posicao = texto.indexOf(separador);
    const int caret = cursorPosition();
    // When the decimals are full and the caret is inside them, the last decimal is dropped to make
    // room; at the very end the key is refused. "1,23" with the caret at 3 becomes "1,2", and
    // typing 9 gives "1,29".
    if (!deControle && posicao >= 0 && caret > posicao && !hasSelectedText() &&
        texto.size() - (posicao + 1) >= m_decimals) {
        if (caret == texto.size())
            return recusa();
        setText(texto.chopped(1));
        setCursorPosition(caret);
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    QChar caractere = caractereDaTecla(event);
    // Keys that type nothing, and every key in a read-only edit, go to QLineEdit untouched, so
    // arrows and Delete keep their usual behaviour.
    if (caractere.isNull() || isReadOnly()) {
        Guarded<QLineEdit>::keyPressEvent(event);
        return;
    }
    // The event is accepted even when the character is refused, so it is not passed on to the
    // parent widget.
    event->accept();
    if (!filtraCaractere(caractere))
        return;
    // Control characters run through QLineEdit's handling of the original event. Printable ones
    // are inserted directly, possibly already replaced, such as '.' by the separator.
    if (caractere.unicode() < 0x20)
        Guarded<QLineEdit>::keyPressEvent(event);
    else
        insert(QString(caractere));
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (!ehTrocaDeControle(event->reason())) {
        Guarded<QLineEdit>::focusInEvent(event);
        return;
    }
    // Before the base handler runs, the text is rewritten in plain fixed notation without group
    // separators, so typing starts from that form.
    setText(textoDoValor(value(), m_decimals, false));
    Guarded<QLineEdit>::focusInEvent(event);
    Q_EMIT entered();
    selectAll();
    // A mouse focus is followed by the press, which the base handler turns into a caret placement
    // that drops the selection. The flag makes mousePressEvent select everything again, once.
    m_selecionaNoClique = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    Guarded<QLineEdit>::focusOutEvent(event);
    m_selecionaNoClique = false;
    // Window or popup focus changes, and an edit that is not visible, only repaint; no range check
    // and no exited.
    if (!ehTrocaDeControle(event->reason()) || !isVisible()) {
        update();
        return;
    }
    // The focus has already gone elsewhere (a mouse click, a programmatic change): take it back.
    if (foraDaFaixa()) {
        setFocus(Qt::OtherFocusReason);
        recusaSaida();
        return;
    }
    update();
    Q_EMIT exited();
}

bool TNumEdit::focusNextPrevChild(bool next) {
    // Returning true reports the move as done, so Qt moves the focus nowhere.
    if (foraDaFaixa()) {
        recusaSaida();
        return true;
    }
    return Guarded<QLineEdit>::focusNextPrevChild(next);
}

void TNumEdit::recusaSaida() {
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
        Q_EMIT outOfRange();
    else
        QApplication::beep();
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    Guarded<QLineEdit>::mousePressEvent(event);
    if (m_selecionaNoClique) {
        m_selecionaNoClique = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // With the focus, QLineEdit paints the plain text with its caret and selection. Without it,
    // the style draws the frame and the formatted value is drawn over it.
    if (hasFocus()) {
        Guarded<QLineEdit>::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame painel;
    initStyleOption(&painel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &painel, &painter, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &painel, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(area);
    // Only the horizontal part of m_alignment is used; the text is always centred vertically.
    painter.drawText(area, Qt::AlignVCenter | (m_alignment & Qt::AlignHorizontal_Mask),
                     paintedText());
}

} // namespace livros
