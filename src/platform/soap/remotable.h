#pragma once

#include "platform/soap/type_info.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <variant>
#include <vector>

// The data objects of the contracts: one generic remotable object described by its
// registered class, instead of a hand-written class per type. Optional properties carry their
// "specified" companion; an object owns what its properties hold (nested objects, arrays and
// their items, dateTime and decimal values) and frees it with itself.
namespace platform::soap {

class RemotableObject;
class RemotableArray;

// The runtime's TXSDateTime: a dateTime value held as an object.
class XsdDateTime {
public:
    explicit XsdDateTime(const QDateTime& value = {});
    XsdDateTime(const XsdDateTime& other);
    ~XsdDateTime();
    XsdDateTime& operator=(const XsdDateTime&) = default;
    const QDateTime& value() const { return m_value; }
    void setValue(const QDateTime& value) { m_value = value; }
    QString toXml() const;
    static QDateTime fromXml(const QString& text); // invalid QDateTime on bad text
    static int liveCount() { return s_live; }

private:
    QDateTime m_value;
    static inline std::atomic<int> s_live{0};
};

// The runtime's TXSDecimal: a decimal number held as an object, kept as its exact text.
class XsdDecimal {
public:
    explicit XsdDecimal(
        const QString& text = QStringLiteral("0")); // throws SoapError if not decimal
    XsdDecimal(const XsdDecimal& other);
    ~XsdDecimal();
    XsdDecimal& operator=(const XsdDecimal&) = default;
    const QString& text() const { return m_text; }
    static bool isValid(const QString& text);
    static int liveCount() { return s_live; }

private:
    QString m_text;
    static inline std::atomic<int> s_live{0};
};

struct EnumValue {
    int index = 0;
    bool operator==(const EnumValue&) const = default;
};

// An embedded XML document (element reference), kept as its serialized text; empty when none.
struct XmlFragment {
    QString xml;
    bool operator==(const XmlFragment&) const = default;
};

// One value of a property, parameter or array item; which alternative is used follows from the
// declared type: strings QString; int, long, short and unsignedByte qint64; boolean bool; double
// double; enumerations EnumValue; dateTime and decimal their objects; classes RemotableObject;
// arrays RemotableArray; anyType QVariant; the embedded document XmlFragment. A null pointer is
// an object not assigned.
using Value = std::variant<std::monostate, QString, qint64, bool, double, EnumValue,
                           std::unique_ptr<XsdDateTime>, std::unique_ptr<XsdDecimal>,
                           std::unique_ptr<RemotableObject>, std::unique_ptr<RemotableArray>,
                           QVariant, XmlFragment>;

// The initial value of a property of this type (empty string, zero, false, first enumeration
// value, no object).
Value defaultValue(const TypeInfo& type);
// Whether `n` lies within the range of the integer built-in (int, long, short, unsignedByte).
bool integerInRange(Builtin builtin, qint64 n);
// Throws SoapError when the value does not fit the type (what it names says where).
void checkValue(const TypeInfo& type, const Value& value, const QString& what);
bool valuesEqual(const Value& a, const Value& b);
// A value that is nil by itself: an object, dateTime or decimal not assigned, a null anyType.
bool isNilValue(const Value& value);
Value cloneValue(const Value& value);
QString describeValue(const Value& value);

// An array of one item type, of any length.
class RemotableArray {
public:
    explicit RemotableArray(const TypeInfo& arrayType);
    ~RemotableArray();
    RemotableArray(const RemotableArray&) = delete;
    RemotableArray& operator=(const RemotableArray&) = delete;

    const TypeInfo& type() const { return *m_type; }
    const TypeInfo& itemType() const { return *m_type->itemType; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    void append(Value item); // checked against the item type
    RemotableObject& appendObject(std::unique_ptr<RemotableObject> object);
    // A new object of the item class, appended; the array owns it.
    RemotableObject& appendNewObject();
    const Value& at(std::size_t index) const { return m_items.at(index); }
    RemotableObject* objectAt(std::size_t index) const;

    bool equals(const RemotableArray& other) const;
    std::unique_ptr<RemotableArray> clone() const;

private:
    const TypeInfo* m_type;
    std::vector<Value> m_items;
};

class RemotableObject {
public:
    explicit RemotableObject(const TypeInfo& classType);
    ~RemotableObject();
    RemotableObject(const RemotableObject&) = delete;
    RemotableObject& operator=(const RemotableObject&) = delete;

    // A new object of the class registered by this module under this class name.
    static std::unique_ptr<RemotableObject> create(const QString& unitName,
                                                   const QString& className);

    const TypeInfo& type() const { return *m_type; }
    bool hasProperty(const QString& name) const { return indexOf(name) >= 0; }
    const PropertyInfo& property(const QString& name) const;
    const std::vector<const PropertyInfo*>& properties() const { return m_properties; }

    // The "specified" companion: true once an optional property has been set. Properties without
    // the optional flag have no companion and are always written (this returns true for them).
    bool isSpecified(const QString& name) const;
    bool hasCompanion(const QString& name) const { return property(name).isOptional(); }
    bool isNil(const QString& name) const;

    void setString(const QString& name, const QString& value);
    void setInteger(const QString& name, qint64 value);
    void setBoolean(const QString& name, bool value);
    void setDouble(const QString& name, double value);
    void setEnum(const QString& name, int index);
    void setEnum(const QString& name, const QString& valueName);
    void setDateTime(const QString& name, const QDateTime& value);
    void setDecimal(const QString& name, const QString& value);
    void setAny(const QString& name, const QVariant& value);
    void setXml(const QString& name, const QString& xml);
    RemotableObject& setObject(const QString& name, std::unique_ptr<RemotableObject> object);
    RemotableObject& setNewObject(const QString& name); // a new object of the property's class
    // The property's array, created (and the property marked specified) when it has none.
    RemotableArray& array(const QString& name);
    // Sends the property as nil; only a nillable property accepts it. A property holding no
    // object (class, dateTime, decimal) or a null anyType is nil as well.
    void setNil(const QString& name);
    // Any value, checked against the property's type; marks the property specified.
    void set(const QString& name, Value value);
    // Back to the initial value with the companion false.
    void reset(const QString& name);

    QString string(const QString& name) const;
    qint64 integer(const QString& name) const;
    bool boolean(const QString& name) const;
    double real(const QString& name) const;
    int enumIndex(const QString& name) const;
    QString enumName(const QString& name) const;
    QDateTime dateTime(const QString& name) const;
    QString decimal(const QString& name) const;
    QVariant any(const QString& name) const;
    QString xml(const QString& name) const;
    RemotableObject* object(const QString& name) const;
    const RemotableArray* arrayValue(const QString& name) const;
    const Value& value(const QString& name) const;

    // Same class, same companions, nil marks and values, deeply.
    bool equals(const RemotableObject& other) const;
    std::unique_ptr<RemotableObject> clone() const;
    QString dump(int indent = 0) const;

    static int liveCount() { return s_live; }

private:
    struct Slot {
        Value value;
        bool specified = false;
        bool nil = false;
    };
    int indexOf(const QString& name) const;
    Slot& slot(const QString& name);
    const Slot& slot(const QString& name) const;
    template <typename T> const T& get(const QString& name, const char* typeName) const;
    void store(const QString& name, Value value);

    const TypeInfo* m_type;
    std::vector<const PropertyInfo*> m_properties;
    std::vector<Slot> m_slots;
    static inline std::atomic<int> s_live{0};
};

} // namespace platform::soap
