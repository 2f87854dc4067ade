#pragma once

#include "platform/report/band.h"
#include "platform/report/group.h"

#include <QMarginsF>
#include <QSizeF>
#include <functional>

namespace platform::report {

class Pipeline;

// The definition of a report (or of a subreport): paper, bands, groups and the pipeline it
// runs over. Without a pipeline the detail band prints once. Events of the bands may change
// texts and visibility here; the producer reads the definition as the events leave it.
class Report {
public:
    explicit Report(const QString& name = QString());
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return m_name; }

    // Paper and margins in millimetres; A4 with 6.35 mm margins unless set.
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF& sizeMm) { m_paperSize = sizeMm; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& marginsMm) { m_margins = marginsMm; }
    double printableWidth() const {
        return m_paperSize.width() - m_margins.left() - m_margins.right();
    }

    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& detail() { return m_detail; }
    Band& pageFooter() { return m_pageFooter; }
    Band& summary() { return m_summary; }

    // Groups nest in the order they are added, the first one outermost.
    Group& addGroup(const QString& name, const QStringList& fields);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    Pipeline* pipeline() const { return m_pipeline; }
    void setPipeline(Pipeline* pipeline) { m_pipeline = pipeline; }

    // Produced pages are kept for going back to them; without the cache, going back
    // produces the report again from its first page.
    bool cacheEnabled() const { return m_cacheEnabled; }
    void setCacheEnabled(bool enabled) { m_cacheEnabled = enabled; }

    // Runs at the start of every production.
    const std::function<void()>& beforePrint() const { return m_beforePrint; }
    void setBeforePrint(std::function<void()> event) { m_beforePrint = std::move(event); }

    // Every band of this report (not of its subreports), in printing order.
    std::vector<Band*> bands();
    // Components and bands by name, in this report, its bands' continuations and its
    // subreports; null when absent.
    Component* findComponent(const QString& name);
    Band* findBand(const QString& name);

private:
    QString m_name;
    QSizeF m_paperSize{210.0, 297.0};
    QMarginsF m_margins{6.35, 6.35, 6.35, 6.35};
    Band m_title;
    Band m_pageHeader;
    Band m_detail;
    Band m_pageFooter;
    Band m_summary;
    std::vector<std::unique_ptr<Group>> m_groups;
    Pipeline* m_pipeline = nullptr;
    bool m_cacheEnabled = true;
    std::function<void()> m_beforePrint;
};

} // namespace platform::report
