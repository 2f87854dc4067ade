#pragma once

#include <QString>

namespace platform::report {

// A font as the layout names it; "Arial" is drawn with its metric twin (see FontTable).
struct FontStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontStyle&) const = default;
};

inline FontStyle arial(double pointSize, bool bold = false) {
    return FontStyle{QStringLiteral("Arial"), pointSize, bold, false};
}

} // namespace platform::report
