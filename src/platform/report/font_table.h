#pragma once

#include "platform/report/font_style.h"

#include <QFont>
#include <QHash>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

class QFontMetricsF;

namespace platform::report {

// The fonts of a production, each with a small number that text runs carry, and their
// metrics in millimetres. Metrics come from the real font at 1200 dpi without hinting, and
// fonts are used without kerning, so that a text's width is the sum of its characters'
// advances (cached per character) and every device draws it as wide as measured.
// Families are mapped to their installed metric twins: "Arial" is Liberation Sans.
class FontTable {
public:
    FontTable();
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    int intern(const FontStyle& style);
    int count() const { return static_cast<int>(m_entries.size()); }
    const FontStyle& style(int id) const;
    // The installed font at the style's point size.
    const QFont& font(int id) const;

    double ascent(int id) const;
    double lineHeight(int id) const;
    double width(int id, QStringView text);

    static QString installedFamily(const QString& family);

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace platform::report
