#pragma once

#include "platform/report/band.h"

#include <QStringList>

namespace platform::report {

// Rows that share the values of some fields (one or more: a document named by its id and
// another's), with a header before them and a footer after them.
// A group kept together moves to the next page when it does not fit on the rest of the
// current one (and breaks normally when it does not fit on a page at all).
class Group {
public:
    Group(const QString& name, const QStringList& fields)
        : m_name(name), m_fields(fields),
          m_header(BandKind::GroupHeader, name + QStringLiteral("Header")),
          m_footer(BandKind::GroupFooter, name + QStringLiteral("Footer")) {}

    const QString& name() const { return m_name; }
    const QStringList& fields() const { return m_fields; }
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }

private:
    QString m_name;
    QStringList m_fields;
    bool m_keepTogether = false;
    Band m_header;
    Band m_footer;
};

} // namespace platform::report
