#pragma once

#include "platform/report/component.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class BandContext;

enum class BandKind {
    Title,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    Summary,
    Continuation
};

// A horizontal strip of the page with its components. A band is as high as its design height
// or as its stretching content (memos, inline subreports), whichever is more. Its events run
// before it is laid out (and may hide it or change its components) and after.
// A band taller than a page breaks between the rows of its stretching content below its design
// height; each part after the first starts on a new page under the band's continuation, when
// it has one (laid out from the same row: "(continuação)" and the headings of what goes on).
class Band {
public:
    using Event = std::function<void(BandContext&)>;

    Band(BandKind kind, const QString& name, double heightMm = 0.0)
        : m_kind(kind), m_name(name), m_height(heightMm) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    double height() const { return m_height; }
    void setHeight(double heightMm) { m_height = heightMm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // The page on which this band prints goes without its page footer (a register's totals
    // need no value carried to a next page).
    bool hidesPageFooter() const { return m_hidesPageFooter; }
    void setHidesPageFooter(bool hides) { m_hidesPageFooter = hides; }

    // Made on first use.
    Band& continuation() {
        if (!m_continuation)
            m_continuation = std::make_unique<Band>(BandKind::Continuation,
                                                    m_name + QStringLiteral("Continuation"));
        return *m_continuation;
    }
    Band* continuationIfAny() { return m_continuation.get(); }

    template <class T, class... Args> T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        m_components.push_back(std::move(component));
        return added;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    const Event& beforePrint() const { return m_beforePrint; }
    const Event& afterPrint() const { return m_afterPrint; }
    void setBeforePrint(Event event) { m_beforePrint = std::move(event); }
    void setAfterPrint(Event event) { m_afterPrint = std::move(event); }

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
    bool m_visible = true;
    bool m_hidesPageFooter = false;
    std::vector<std::unique_ptr<Component>> m_components;
    std::unique_ptr<Band> m_continuation;
    Event m_beforePrint;
    Event m_afterPrint;
};

} // namespace platform::report
