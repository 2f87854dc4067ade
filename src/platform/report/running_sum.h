#pragma once

#include "platform/format/cents.h"
#include "platform/report/text_components.h"

namespace platform::report {

// The sum of an amount field over the detail rows of the report whose band holds it, in exact
// cents (each row's amount rounded once), up to the largest amount the books print. Rows count
// as printed when their band is placed on a page: a block held back (a group kept together
// that moves to the next page) is pending until then. The page header and footer show the
// printed sum; other bands show the sum including the pending rows.
class RunningSum : public TextComponent {
public:
    RunningSum(const QString& name, const QRectF& rect, const QString& field,
               const QString& displayFormat, const FontStyle& font, Align align = Align::Right)
        : TextComponent(name, rect, font, align), m_field(field), m_displayFormat(displayFormat) {}

    const QString& field() const { return m_field; }
    const QString& displayFormat() const { return m_displayFormat; }
    double printed() const { return double(m_printed) / 100.0; }
    double withPending() const {
        return double(platform::format::addCents(m_printed, m_pending)) / 100.0;
    }

    void reset() { m_printed = m_pending = 0; }
    void addPending(double value) {
        m_pending = platform::format::addCents(m_pending, platform::format::toCents(value));
    }
    void commit(double value) {
        const qint64 cents = platform::format::toCents(value);
        m_pending -= cents;
        m_printed = platform::format::addCents(m_printed, cents);
    }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QString m_field;
    QString m_displayFormat;
    qint64 m_printed = 0;
    qint64 m_pending = 0;
};

} // namespace platform::report
