#pragma once

#include "platform/report/component.h"
#include "platform/report/font_style.h"

#include <QVariant>

namespace platform::report {

enum class Align { Left, Center, Right };

// A component that writes one text in one font. Text wider than the component is cut at its
// right edge unless the component sizes itself to the text or shrinks it to fit; a zero width
// shows nothing.
class TextComponent : public Component {
public:
    TextComponent(const QString& name, const QRectF& rect, const FontStyle& font, Align align)
        : Component(name, rect), m_font(font), m_align(align) {}

    const FontStyle& font() const { return m_font; }
    void setFont(const FontStyle& font) { m_font = font; }
    Align align() const { return m_align; }
    bool autoSize() const { return m_autoSize; }
    // The width follows the text: it grows from the left edge, from the right edge when
    // right-aligned, and around the centre when centred.
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool shrinksToFit() const { return m_shrinkToFit; }
    // A text wider than the component is written whole, in its font made just small enough
    // for that text alone, on the baseline the component's own size gives it.
    void setShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }

private:
    FontStyle m_font;
    Align m_align;
    bool m_autoSize = false;
    bool m_shrinkToFit = false;
};

// A fixed text, which band events may change.
class Label : public TextComponent {
public:
    Label(const QString& name, const QRectF& rect, const QString& text, const FontStyle& font,
          Align align = Align::Left)
        : TextComponent(name, rect, font, align), m_text(text) {}

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QString m_text;
};

// A field of the band's row. Numbers are written with the display format when one is set, a
// text with the edit mask when one is set, dates with the display format or the short date.
class FieldText : public TextComponent {
public:
    FieldText(const QString& name, const QRectF& rect, const QString& field, const FontStyle& font,
              Align align = Align::Left)
        : TextComponent(name, rect, font, align), m_field(field) {}

    const QString& field() const { return m_field; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }
    void setMask(const QString& mask) { m_mask = mask; }
    // The value as printed; a null value prints nothing.
    QString textFor(const QVariant& value) const;
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QString m_field;
    QString m_displayFormat;
    QString m_mask;
};

// A text of several lines, wrapped at word boundaries to the component's width; it grows
// downwards with its lines and makes its band grow with it. The text is the row's field when
// one is named, else the memo's own text.
class Memo : public TextComponent {
public:
    Memo(const QString& name, const QRectF& rect, const QString& field, const FontStyle& font)
        : TextComponent(name, rect, font, Align::Left), m_field(field) {}

    const QString& field() const { return m_field; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QString m_field;
    QString m_text;
};

// A value of the production: the page number, or the date (and time) it started.
class SystemVariable : public TextComponent {
public:
    enum class Kind { PageNumber, PrintDate, PrintDateTime };
    SystemVariable(const QString& name, const QRectF& rect, Kind kind, const FontStyle& font,
                   Align align = Align::Left)
        : TextComponent(name, rect, font, align), m_kind(kind) {}

    Kind kind() const { return m_kind; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    Kind m_kind;
};

} // namespace platform::report
