/*
 * Holds the property values of one data-class instance, described by a TypeInfo, as slots that run
 * parallel to the class's full property list. Each slot keeps a Value plus two flags: specified,
 * which only matters for optional properties, and nil. Every setter goes through store, which
 * checks the value against the declared type with checkValue before replacing the slot, so a slot
 * only ever holds an alternative matching its property type. Getters read the slot through a typed
 * template that throws on a mismatched alternative. equals, clone and dump walk the slots by
 * index.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/envelope.h"
#include "platform/soap/registries.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

namespace platform::soap {

// Only class types are accepted. The property list is fixed here with inherited properties first,
// and each slot starts with its type's default value, unspecified and not nil.
RemotableObject::RemotableObject(const TypeInfo& classType) : m_type(&classType) {
    if (!classType.isClass())
        throw SoapError(QStringLiteral("%1 não é uma classe").arg(classType.name));
    m_properties = classType.allProperties();
    m_slots.reserve(m_properties.size());
    for (const PropertyInfo* p : m_properties)
        m_slots.push_back(Slot{defaultValue(*p->type), false, false});
    // s_live counts instances in existence; the destructor decrements it again.
    ++s_live;
}

// Releases every owned pointer in the slots in two passes, leaving each slot null, and only then
// decrements s_live.
RemotableObject::~RemotableObject() {
    // Arrays of data objects first: every element freed (slot cleared first), then the array.
    for (Slot& s : m_slots) {
        if (auto* array = std::get_if<std::unique_ptr<RemotableArray>>(&s.value)) {
            std::unique_ptr<RemotableArray> owned = std::move(*array);
            *array = nullptr;
            owned.reset();
        }
    }
    // Then every single object held: data objects, dateTime and decimal values.
    for (Slot& s : m_slots) {
        if (auto* object = std::get_if<std::unique_ptr<RemotableObject>>(&s.value))
            object->reset();
        else if (auto* dateTime = std::get_if<std::unique_ptr<XsdDateTime>>(&s.value))
            dateTime->reset();
        else if (auto* decimal = std::get_if<std::unique_ptr<XsdDecimal>>(&s.value))
            decimal->reset();
    }
    --s_live;
}

// Looks the class up by module and class name in the type registry. A missing name and a name that
// is not a class both throw the same error.
std::unique_ptr<RemotableObject> RemotableObject::create(const QString& unitName,
                                                         const QString& className) {
    const TypeInfo* type = TypeRegistry::instance().findByClassName(unitName, className);
    if (!type || !type->isClass())
        throw SoapError(
            QStringLiteral("Classe %1 não registrada pelo módulo %2").arg(className, unitName));
    return std::make_unique<RemotableObject>(*type);
}

// Searches linearly in base-first order, so if a derived class repeats an inherited name, the
// inherited property is the one found; returns -1 when the name is absent.
int RemotableObject::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i]->name == name)
            return int(i);
    return -1;
}

const PropertyInfo& RemotableObject::property(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw SoapError(QStringLiteral("%1 não tem a propriedade %2").arg(m_type->name, name));
    return *m_properties[std::size_t(i)];
}

// Returns the slot at the same index as the property. An unknown name throws instead of giving -1
// to the caller.
RemotableObject::Slot& RemotableObject::slot(const QString& name) {
    const int i = indexOf(name);
    if (i < 0)
        throw SoapError(QStringLiteral("%1 não tem a propriedade %2").arg(m_type->name, name));
    return m_slots[std::size_t(i)];
}

const RemotableObject::Slot& RemotableObject::slot(const QString& name) const {
    // The const overload reuses the non-const lookup, which only reads.
    return const_cast<RemotableObject*>(this)->slot(name);
}

// A required property always counts as specified; only optional properties report the slot flag.
bool RemotableObject::isSpecified(const QString& name) const {
    return !property(name).isOptional() || slot(name).specified;
}

// A slot is nil either by its flag, set by setNil, or because the value itself is a null pointer
// or a null variant, as isNilValue decides.
bool RemotableObject::isNil(const QString& name) const {
    const Slot& s = slot(name);
    return s.nil || isNilValue(s.value);
}

// All setters end here. The value is checked against the declared type first, throwing with a
// "Class.property" label before anything changes; then it is stored, the slot is marked specified
// and nil is cleared.
void RemotableObject::store(const QString& name, Value value) {
    const PropertyInfo& p = property(name);
    checkValue(*p.type, value, m_type->name + QLatin1Char('.') + name);
    Slot& s = slot(name);
    s.value = std::move(value);
    s.specified = true;
    s.nil = false;
}

void RemotableObject::set(const QString& name, Value value) {
    store(name, std::move(value));
}

void RemotableObject::setString(const QString& name, const QString& value) {
    store(name, value);
}
void RemotableObject::setInteger(const QString& name, qint64 value) {
    store(name, value);
}
void RemotableObject::setBoolean(const QString& name, bool value) {
    store(name, value);
}
void RemotableObject::setDouble(const QString& name, double value) {
    store(name, value);
}
void RemotableObject::setEnum(const QString& name, int index) {
    store(name, EnumValue{index});
}
// Maps a value name to its position in the enumeration's ordered value list, so for values {A, B,
// C} the name "B" stores index 1. Aliases are resolved first, so an alias of an enumeration works
// too.
void RemotableObject::setEnum(const QString& name, const QString& valueName) {
    const TypeInfo& t = resolveAlias(*property(name).type);
    const int index = t.enumValues.indexOf(valueName);
    if (index < 0)
        throw SoapError(QStringLiteral("%1 não é um valor de %2").arg(valueName, t.name));
    store(name, EnumValue{index});
}
void RemotableObject::setDateTime(const QString& name, const QDateTime& value) {
    store(name, std::make_unique<XsdDateTime>(value));
}
void RemotableObject::setDecimal(const QString& name, const QString& value) {
    store(name, std::make_unique<XsdDecimal>(value));
}
void RemotableObject::setAny(const QString& name, const QVariant& value) {
    store(name, value);
}
void RemotableObject::setXml(const QString& name, const QString& xml) {
    // The XML text is stored in the canonical form that canonicalXmlFragment returns.
    store(name, XmlFragment{canonicalXmlFragment(xml)});
}

// Rejects a null pointer. The reference is taken before ownership moves into the slot; the object
// keeps its address, so the returned reference points at the stored instance.
RemotableObject& RemotableObject::setObject(const QString& name,
                                            std::unique_ptr<RemotableObject> object) {
    if (!object)
        throw SoapError(QStringLiteral("%1.%2: objeto nulo").arg(m_type->name, name));
    RemotableObject& ref = *object;
    store(name, std::move(object));
    return ref;
}

// Creates an instance of exactly the declared class, not an alias-resolved one, and stores it
// through setObject.
RemotableObject& RemotableObject::setNewObject(const QString& name) {
    const TypeInfo& t = *property(name).type;
    if (!t.isClass())
        throw SoapError(QStringLiteral("%1.%2 não é um objeto").arg(m_type->name, name));
    return setObject(name, std::make_unique<RemotableObject>(t));
}

// Gives access to the array, creating an empty one of the resolved array type on first use. Any
// call marks the property specified and not nil, even a call made only to read.
RemotableArray& RemotableObject::array(const QString& name) {
    const TypeInfo& t = resolveAlias(*property(name).type);
    if (!t.isArray())
        throw SoapError(QStringLiteral("%1.%2 não é um array").arg(m_type->name, name));
    Slot& s = slot(name);
    auto& held = std::get<std::unique_ptr<RemotableArray>>(s.value);
    if (!held)
        held = std::make_unique<RemotableArray>(t);
    s.specified = true;
    s.nil = false;
    return *held;
}

// Only nillable properties accept nil. The value goes back to its default, so no earlier object or
// array is kept.
void RemotableObject::setNil(const QString& name) {
    const PropertyInfo& p = property(name);
    if (!(p.flags & IsNillable))
        throw SoapError(QStringLiteral("%1.%2 não aceita nil").arg(m_type->name, name));
    Slot& s = slot(name);
    s.value = defaultValue(*p.type);
    s.specified = true;
    s.nil = true;
}

// Returns the slot to the state it had right after construction.
void RemotableObject::reset(const QString& name) {
    const PropertyInfo& p = property(name);
    Slot& s = slot(name);
    s.value = defaultValue(*p.type);
    s.specified = false;
    s.nil = false;
}

template <typename T>
const T& RemotableObject::get(const QString& name, const char* typeName) const {
    const Slot& s = slot(name);
    if (const T* v = std::get_if<T>(&s.value))
        return *v;
    throw SoapError(
        QStringLiteral("%1.%2 não é %3").arg(m_type->name, name, QLatin1String(typeName)));
}

QString RemotableObject::string(const QString& name) const {
    return get<QString>(name, "string");
}
qint64 RemotableObject::integer(const QString& name) const {
    return get<qint64>(name, "inteiro");
}
bool RemotableObject::boolean(const QString& name) const {
    return get<bool>(name, "boolean");
}
double RemotableObject::real(const QString& name) const {
    return get<double>(name, "double");
}
int RemotableObject::enumIndex(const QString& name) const {
    return get<EnumValue>(name, "enumeração").index;
}
QString RemotableObject::enumName(const QString& name) const {
    // QStringList::value yields an empty string when the stored index is outside the list.
    return resolveAlias(*property(name).type).enumValues.value(enumIndex(name));
}
QDateTime RemotableObject::dateTime(const QString& name) const {
    const auto& p = get<std::unique_ptr<XsdDateTime>>(name, "dateTime");
    // A null (nil) dateTime slot gives an invalid QDateTime, and decimal likewise gives a null
    // QString.
    return p ? p->value() : QDateTime();
}
QString RemotableObject::decimal(const QString& name) const {
    const auto& p = get<std::unique_ptr<XsdDecimal>>(name, "decimal");
    return p ? p->text() : QString();
}
QVariant RemotableObject::any(const QString& name) const {
    return get<QVariant>(name, "anyType");
}
QString RemotableObject::xml(const QString& name) const {
    return get<XmlFragment>(name, "documento XML").xml;
}
// Both pointer getters return null for a nil or never-assigned value, and ownership stays with the
// slot.
RemotableObject* RemotableObject::object(const QString& name) const {
    return get<std::unique_ptr<RemotableObject>>(name, "objeto").get();
}
const RemotableArray* RemotableObject::arrayValue(const QString& name) const {
    return get<std::unique_ptr<RemotableArray>>(name, "array").get();
}
const Value& RemotableObject::value(const QString& name) const {
    return slot(name).value;
}

// Objects of different types are never equal. Values are compared only when neither side is nil,
// so two nil slots with different leftover values still match.
bool RemotableObject::equals(const RemotableObject& other) const {
    if (m_type != other.m_type)
        return false;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& a = m_slots[i];
        const Slot& b = other.m_slots[i];
        // Only optional properties have a companion; nil is the flag or a value nil by itself.
        if (m_properties[i]->isOptional() && a.specified != b.specified)
            return false;
        const bool nilA = a.nil || isNilValue(a.value), nilB = b.nil || isNilValue(b.value);
        if (nilA != nilB || (!nilA && !valuesEqual(a.value, b.value)))
            return false;
    }
    return true;
}

// Makes a deep copy: a fresh instance of the same type, with each slot's value cloned through
// cloneValue (nested objects and arrays included) and both flags copied.
std::unique_ptr<RemotableObject> RemotableObject::clone() const {
    auto copy = std::make_unique<RemotableObject>(*m_type);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        copy->m_slots[i].value = cloneValue(m_slots[i].value);
        copy->m_slots[i].specified = m_slots[i].specified;
        copy->m_slots[i].nil = m_slots[i].nil;
    }
    return copy;
}

// Indents nested lines by two spaces per level. A nil slot prints "nil" whatever value it holds,
// and unspecified optional properties are marked.
QString RemotableObject::dump(int indent) const {
    const QString pad(indent * 2, QLatin1Char(' '));
    QString text = m_type->name + QStringLiteral(" {\n");
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& s = m_slots[i];
        text += pad + QStringLiteral("  ") + m_properties[i]->name;
        if (m_properties[i]->isOptional() && !s.specified)
            text += QStringLiteral(" (não especificado)");
        text += QStringLiteral(" = ") + (s.nil ? QStringLiteral("nil") : describeValue(s.value)) +
                QLatin1Char('\n');
    }
    return text + pad + QLatin1Char('}');
}

} // namespace platform::soap
