/*
 * Gives band events access to the report's components and bands by name. Every lookup goes through
 * the root report and throws ReportError for an unknown name. Setting text, setting visibility and
 * reading sums each depend on the component's concrete type.
 */
#include "platform/report/band_context.h"

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/running_sum.h"

namespace platform::report {

QVariant BandContext::field(const QString& name) const {
    return m_row.field(name);
}

Component& BandContext::component(const QString& name) const {
    if (Component* found = m_root.findComponent(name))
        return *found;
    throw ReportError(QStringLiteral("Report component '%1' not found").arg(name));
}

Band& BandContext::bandNamed(const QString& name) const {
    if (Band* found = m_root.findBand(name))
        return *found;
    throw ReportError(QStringLiteral("Report band '%1' not found").arg(name));
}

void BandContext::setText(const QString& name, const QString& text) const {
    Component& target = component(name);
    // Only a Label or a Memo takes text; any other component is an error rather than being left as
    // it is.
    if (auto* label = dynamic_cast<Label*>(&target))
        label->setText(text);
    else if (auto* memo = dynamic_cast<Memo*>(&target))
        memo->setText(text);
    else
        throw ReportError(QStringLiteral("Report component '%1' has no text to set").arg(name));
}

void BandContext::setVisible(const QString& name, bool visible) const {
    // Components are tried first, so when a component and a band share a name the component is the
    // one changed; bandNamed throws when neither exists.
    if (Component* found = m_root.findComponent(name))
        found->setVisible(visible);
    else
        bandNamed(name).setVisible(visible);
}

double BandContext::sum(const QString& name) const {
    // An unknown name throws from component(); a known component that is not a RunningSum throws
    // below.
    if (auto* running = dynamic_cast<RunningSum*>(&component(name)))
        return running->printed();
    throw ReportError(QStringLiteral("Report component '%1' is not a running sum").arg(name));
}

} // namespace platform::report
