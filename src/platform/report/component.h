#pragma once

#include <QRectF>
#include <QString>

namespace platform::report {

class Label;
class FieldText;
class Memo;
class SystemVariable;
class RunningSum;
class Line;
class Shape;
class SubReport;

// What the producer does with each kind of component.
class ComponentVisitor {
public:
    virtual ~ComponentVisitor() = default;
    virtual void visit(Label&) = 0;
    virtual void visit(FieldText&) = 0;
    virtual void visit(Memo&) = 0;
    virtual void visit(SystemVariable&) = 0;
    virtual void visit(RunningSum&) = 0;
    virtual void visit(Line&) = 0;
    virtual void visit(Shape&) = 0;
    virtual void visit(SubReport&) = 0;
};

// An item placed in a band, its rectangle in millimetres from the band's top-left corner.
class Component {
public:
    Component(const QString& name, const QRectF& rect) : m_name(name), m_rect(rect) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const QString& name() const { return m_name; }
    const QRectF& rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    virtual void accept(ComponentVisitor& visitor) = 0;

private:
    QString m_name;
    QRectF m_rect;
    bool m_visible = true;
};

} // namespace platform::report
