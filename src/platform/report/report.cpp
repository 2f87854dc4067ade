/*
 * Holds a report definition and looks its bands and components up by name. bands() lists the bands
 * in printing order: group headers go from outermost to innermost before the detail, and group
 * footers in reverse after it. Both lookups walk that list depth first, into each band's
 * continuation and into subreports, and return the first match.
 */
#include "platform/report/report.h"

#include "platform/report/subreport.h"

namespace platform::report {

// Band names join the report's name and a suffix: a report named Sales gets SalesTitle,
// SalesHeader, SalesDetail, SalesFooter and SalesSummary.
Report::Report(const QString& name)
    : m_name(name), m_title(BandKind::Title, name + QStringLiteral("Title")),
      m_pageHeader(BandKind::PageHeader, name + QStringLiteral("Header")),
      m_detail(BandKind::Detail, name + QStringLiteral("Detail")),
      m_pageFooter(BandKind::PageFooter, name + QStringLiteral("Footer")),
      m_summary(BandKind::Summary, name + QStringLiteral("Summary")) {}

Group& Report::addGroup(const QString& name, const QStringList& fields) {
    // Each group lives on the heap, so the reference returned stays valid when the vector grows.
    m_groups.push_back(std::make_unique<Group>(name, fields));
    return *m_groups.back();
}

std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&m_title, &m_pageHeader};
    for (auto& group : m_groups)
        all.push_back(&group->header());
    all.push_back(&m_detail);
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        all.push_back(&(*it)->footer());
    all.push_back(&m_pageFooter);
    all.push_back(&m_summary);
    return all;
}

namespace {

// A band and its continuation, when it has one.
std::vector<Band*> withContinuation(Band* band) {
    if (Band* continuation = band->continuationIfAny())
        return {band, continuation};
    return {band};
}

} // namespace

Component* Report::findComponent(const QString& name) {
    for (Band* outer : bands()) {
        for (Band* band : withContinuation(outer)) {
            for (const auto& component : band->components()) {
                if (component->name() == name)
                    return component.get();
                // A component's own name is checked before the subreport it may be is searched.
                if (auto* sub = dynamic_cast<SubReport*>(component.get()))
                    if (Component* found = sub->report().findComponent(name))
                        return found;
            }
        }
    }
    return nullptr;
}

Band* Report::findBand(const QString& name) {
    for (Band* outer : bands()) {
        for (Band* band : withContinuation(outer)) {
            if (band->name() == name)
                return band;
            for (const auto& component : band->components())
                if (auto* sub = dynamic_cast<SubReport*>(component.get()))
                    if (Band* found = sub->report().findBand(name))
                        return found;
        }
    }
    return nullptr;
}

} // namespace platform::report
