/*
 * Paints each item of a page at its millimetres times pixelsPerMm, caching the FontTable's fonts
 * scaled for the current zoom.
 */
#include "platform/report/page_renderer.h"

#include "platform/report/font_table.h"

#include <QPaintDevice>
#include <QPainter>

namespace platform::report {

const QFont& PageRenderer::scaledFont(int id, double scale) {
    // A new scale discards every scaled font. The cache then refills from number 0 up to `id`, so
    // it stays indexed by font number.
    if (scale != m_scale) {
        m_scaled.clear();
        m_scale = scale;
    }
    while (static_cast<int>(m_scaled.size()) <= id) {
        QFont font = m_fonts.font(static_cast<int>(m_scaled.size()));
        font.setPointSizeF(font.pointSizeF() * scale);
        m_scaled.push_back(font);
    }
    return m_scaled[id];
}

void PageRenderer::render(QPainter& painter, const Page& page, double pixelsPerMm) {
    // Fonts are sized in points of the device; a zoomed view scales them with the page.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    // Example: a 96 dpi screen at 3.78 px/mm gives a scale of 1.0; at twice that zoom the scale is
    // 2.0.
    const double fontScale = pixelsPerMm * 25.4 / deviceDpi;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The font is set again only when an item's font number differs from the last one.
    int currentFont = -1;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            if (text->font != currentFont) {
                painter.setFont(scaledFont(text->font, fontScale));
                currentFont = text->font;
            }
            painter.setPen(Qt::black);
            painter.drawText(text->origin * pixelsPerMm, text->text);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            // Flat caps keep a line's ends at its points.
            painter.setPen(QPen(Qt::black, line->width * pixelsPerMm, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(line->from * pixelsPerMm, line->to * pixelsPerMm);
        } else if (const auto* box = std::get_if<BoxItem>(&item)) {
            const QRectF rect(box->rect.topLeft() * pixelsPerMm, box->rect.size() * pixelsPerMm);
            // The brush and pen are set for every box, so an earlier box's fill or frame does not
            // carry over.
            painter.setBrush(box->fill.isValid() ? QBrush(box->fill) : QBrush(Qt::NoBrush));
            painter.setPen(box->frameWidth > 0.0 ? QPen(Qt::black, box->frameWidth * pixelsPerMm)
                                                 : QPen(Qt::NoPen));
            painter.drawRect(rect);
        }
    }
    painter.restore();
}

} // namespace platform::report
