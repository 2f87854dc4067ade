#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace platform::report {

// A text run: its baseline starts at `origin` (alignment already applied), `width` is its
// measured advance, `font` a number of the production's FontTable. Millimetres throughout.
struct TextItem {
    QPointF origin;
    double width = 0.0;
    int font = 0;
    QString text;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 0.0;
};

// A box: filled when `fill` is valid, framed with a pen of `frameWidth` when that is above 0.
struct BoxItem {
    QRectF rect;
    QColor fill;
    double frameWidth = 0.0;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem>;

inline void translate(PageItem& item, QPointF offset) {
    std::visit(
        [&](auto& it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, TextItem>) {
                it.origin += offset;
            } else if constexpr (std::is_same_v<T, LineItem>) {
                it.from += offset;
                it.to += offset;
            } else {
                it.rect.translate(offset);
            }
        },
        item);
}

// One produced page: what renderers draw, in millimetres from the paper's top-left corner.
struct Page {
    int number = 0;
    QSizeF paperSize;
    std::vector<PageItem> items;
};

} // namespace platform::report
