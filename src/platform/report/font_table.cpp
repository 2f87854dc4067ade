/*
 * Measures text for the layout in millimetres. intern finds or builds an Entry per distinct
 * FontStyle, with metrics taken on a 1200 dpi image so that no screen resolution enters; its index
 * is the font id that text items carry. width adds per-character advances, caching the first 256
 * codes in an array and the rest in a hash. The ids stay valid for the table's life, because
 * entries are only appended and each is held by pointer.
 */
#include "platform/report/font_table.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace platform::report {

namespace {

// At 1200 dpi one pixel is 25.4 / 1200 ≈ 0.0212 mm.
constexpr double measuringDpi = 1200.0;
constexpr double mmPerPixel = 25.4 / measuringDpi;

// A paint device at the measuring resolution, for the metrics.
const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage device(1, 1, QImage::Format_Mono);
        // 1200 / 0.0254 ≈ 47,244 dots per metre.
        const int dotsPerMeter = qRound(measuringDpi / 0.0254);
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        return device;
    }();
    return image;
}

} // namespace

// `latin` caches advances for codes below 256; NaN marks a code not yet measured. `others` holds
// the rest.
struct FontTable::Entry {
    FontStyle style;
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    double ascent = 0.0;
    double lineHeight = 0.0;
    std::array<float, 256> latin;
    QHash<char16_t, double> others;
};

FontTable::FontTable() = default;
FontTable::~FontTable() = default;

const FontStyle& FontTable::style(int id) const {
    return m_entries[id]->style;
}

const QFont& FontTable::font(int id) const {
    return m_entries[id]->font;
}

double FontTable::ascent(int id) const {
    return m_entries[id]->ascent;
}

double FontTable::lineHeight(int id) const {
    return m_entries[id]->lineHeight;
}

QString FontTable::installedFamily(const QString& family) {
    static const QHash<QString, QString> twins = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // Lookup ignores case; a family with no twin is used as named.
    return twins.value(family.toLower(), family);
}

int FontTable::intern(const FontStyle& style) {
    // A linear search on exact equality, so sizes that differ in any digit get separate entries.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->style == style)
            return static_cast<int>(i);
    auto entry = std::make_unique<Entry>();
    entry->style = style;
    QFont font(installedFamily(style.family));
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Without kerning or hinting the width of a string is the plain sum of its characters'
    // advances, which is what width() computes.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    entry->font = font;
    entry->metrics = std::make_unique<QFontMetricsF>(font, &measuringDevice());
    entry->ascent = entry->metrics->ascent() * mmPerPixel;
    entry->lineHeight = entry->metrics->lineSpacing() * mmPerPixel;
    // NaN marks every cached code as unmeasured.
    entry->latin.fill(std::nanf(""));
    m_entries.push_back(std::move(entry));
    return static_cast<int>(m_entries.size() - 1);
}

double FontTable::width(int id, QStringView text) {
    Entry& entry = *m_entries[id];
    double total = 0.0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Codes below 256 are measured once and kept as float; higher codes go to the hash.
        if (code < entry.latin.size()) {
            float& advance = entry.latin[code];
            if (std::isnan(advance))
                advance = static_cast<float>(entry.metrics->horizontalAdvance(c) * mmPerPixel);
            total += advance;
        } else {
            auto it = entry.others.find(code);
            if (it == entry.others.end())
                it = entry.others.insert(code, entry.metrics->horizontalAdvance(c) * mmPerPixel);
            total += it.value();
        }
    }
    return total;
}

} // namespace platform::report
