#pragma once

#include "platform/report/page.h"

#include <QFont>
#include <vector>

class QPainter;

namespace platform::report {

class FontTable;

// Draws produced pages on a painter, as they are: the page's top-left corner at the painter's
// origin, `pixelsPerMm` device pixels to the millimetre (the zoom of a screen view, or the
// resolution of a printer or PDF writer).
class PageRenderer {
public:
    explicit PageRenderer(const FontTable& fonts) : m_fonts(fonts) {}

    void render(QPainter& painter, const Page& page, double pixelsPerMm);

private:
    const QFont& scaledFont(int id, double scale);

    const FontTable& m_fonts;
    std::vector<QFont> m_scaled;
    double m_scale = 0.0;
};

} // namespace platform::report
