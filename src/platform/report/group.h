#pragma once

#include "platform/report/band.h"

namespace platform::report {

// Rows that share the value of a field, with a header before them and a footer after them.
// A group kept together moves to the next page when it does not fit on the rest of the
// current one (and breaks normally when it does not fit on a page at all).
class Group {
public:
    Group(const QString& name, const QString& field)
        : m_name(name), m_field(field),
          m_header(BandKind::GroupHeader, name + QStringLiteral("Header")),
          m_footer(BandKind::GroupFooter, name + QStringLiteral("Footer")) {}

    const QString& name() const { return m_name; }
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }

private:
    QString m_name;
    QString m_field;
    bool m_keepTogether = false;
    Band m_header;
    Band m_footer;
};

} // namespace platform::report
