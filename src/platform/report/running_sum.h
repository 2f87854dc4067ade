#pragma once

#include "platform/report/text_components.h"

namespace platform::report {

// The sum of a field over the detail rows of the report whose band holds it. Rows count as
// printed when their band is placed on a page: a block held back (a group kept together that
// moves to the next page) is pending until then. The page header and footer show the printed
// sum; other bands show the sum including the pending rows.
class RunningSum : public TextComponent {
public:
    RunningSum(const QString& name, const QRectF& rect, const QString& field,
               const QString& displayFormat, const FontStyle& font, Align align = Align::Right)
        : TextComponent(name, rect, font, align), m_field(field), m_displayFormat(displayFormat) {}

    const QString& field() const { return m_field; }
    const QString& displayFormat() const { return m_displayFormat; }
    double printed() const { return m_printed; }
    double withPending() const { return m_printed + m_pending; }

    void reset() { m_printed = m_pending = 0.0; }
    void addPending(double value) { m_pending += value; }
    void commit(double value) {
        m_pending -= value;
        m_printed += value;
    }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QString m_field;
    QString m_displayFormat;
    double m_printed = 0.0;
    double m_pending = 0.0;
};

} // namespace platform::report
