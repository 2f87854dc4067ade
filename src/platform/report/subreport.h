#pragma once

#include "platform/report/component.h"
#include "platform/report/report.h"

#include <memory>

namespace platform::report {

// A report inside a band. Inline, its bands are laid out inside the component's width, from
// its top downwards, and the band grows with them (an inline subreport does not break pages).
// As a section, it prints on pages of its own, with its own page header and footer, starting
// on a new page after the report that holds it has ended.
class SubReport : public Component {
public:
    enum class Mode { Inline, Section };
    SubReport(const QString& name, const QRectF& rect, Mode mode)
        : Component(name, rect), m_mode(mode), m_report(std::make_unique<Report>(name)) {}

    Mode mode() const { return m_mode; }
    Report& report() { return *m_report; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    Mode m_mode;
    std::unique_ptr<Report> m_report;
};

} // namespace platform::report
