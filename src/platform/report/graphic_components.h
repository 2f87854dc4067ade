#pragma once

#include "platform/report/component.h"

#include <QColor>

namespace platform::report {

// A straight rule. A horizontal line runs along the top of its rectangle, a vertical one down
// its left side; a vertical line that stretches runs on to the bottom of its band, however
// far the band grows.
class Line : public Component {
public:
    enum class Direction { Horizontal, Vertical };
    Line(const QString& name, const QRectF& rect, Direction direction, double weightPt = 0.75)
        : Component(name, rect), m_direction(direction), m_weightPt(weightPt) {}

    Direction direction() const { return m_direction; }
    double weightPt() const { return m_weightPt; }
    bool stretchesWithBand() const { return m_stretch; }
    void setStretchesWithBand(bool stretch) { m_stretch = stretch; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    Direction m_direction;
    double m_weightPt;
    bool m_stretch = false;
};

// A box, filled (the silver bars) and/or framed; it may stretch to the bottom of its band.
class Shape : public Component {
public:
    Shape(const QString& name, const QRectF& rect, const QColor& fill, bool framed,
          double weightPt = 0.75)
        : Component(name, rect), m_fill(fill), m_framed(framed), m_weightPt(weightPt) {}

    const QColor& fill() const { return m_fill; }
    bool framed() const { return m_framed; }
    double weightPt() const { return m_weightPt; }
    bool stretchesWithBand() const { return m_stretch; }
    void setStretchesWithBand(bool stretch) { m_stretch = stretch; }
    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    QColor m_fill;
    bool m_framed;
    double m_weightPt;
    bool m_stretch = false;
};

} // namespace platform::report
