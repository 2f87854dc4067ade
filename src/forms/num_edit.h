#pragma once

#include "platform/ui/guarded.h"

#include <QLineEdit>

namespace livros {

// A single-line edit for a number with a fixed count of decimals. With the focus it shows the
// plain number for typing; without it, it paints the value formatted (group separators when
// showSeparator is set) and aligned. It filters the keys typed, keeps the decimals within the
// limit, toggles the sign with the minus key and, when a range is set, keeps the focus while
// the value is outside it. The value is always read from the text. Separators are the
// library's (FormatSettings), as in every printout.
class TNumEdit : public platform::ui::Guarded<QLineEdit> {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    // Both 0: no range.
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    double value() const;
    void setValue(double value);

    // The text painted while the control does not have the focus; empty when nothing is typed.
    QString paintedText() const;

Q_SIGNALS:
    // The value was outside the range when the focus tried to leave; without a receiver the
    // control beeps instead.
    void outOfRange();
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab and Backtab: refused while the value is out of range, so the focus never leaves.
    bool focusNextPrevChild(bool next) override;

private:
    // Applies the key rules to one typed character, which may be replaced; false when the
    // character goes no further.
    bool filtraCaractere(QChar& caractere);
    void alternaSinal();
    bool foraDaFaixa() const;
    // Calls outOfRange (or beeps) and selects the text for correction.
    void recusaSaida();

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    bool m_selecionaNoClique = false;
};

} // namespace livros
