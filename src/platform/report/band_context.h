#pragma once

#include <QString>
#include <QVariant>

namespace platform::report {

class Band;
class Component;
class FieldSource;
class Report;

// What a band event sees: the page being produced, the band, its row, and the components and
// bands of the whole report by name (an unknown name is a ReportError).
class BandContext {
public:
    BandContext(Report& root, Band& band, const FieldSource& row, int pageNumber)
        : m_root(root), m_band(band), m_row(row), m_pageNumber(pageNumber) {}

    // The page's number from the first page of the production (sections count on).
    int pageNumber() const { return m_pageNumber; }
    Band& band() const { return m_band; }
    QVariant field(const QString& name) const;

    Component& component(const QString& name) const;
    Band& bandNamed(const QString& name) const;
    // Sets the text of a label or memo.
    void setText(const QString& name, const QString& text) const;
    // Shows or hides a component or, when no component has the name, a band.
    void setVisible(const QString& name, bool visible) const;
    // The printed value of a running sum.
    double sum(const QString& name) const;

private:
    Report& m_root;
    Band& m_band;
    const FieldSource& m_row;
    int m_pageNumber;
};

} // namespace platform::report
