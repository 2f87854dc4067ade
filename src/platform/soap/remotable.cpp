/*
 * Implements the runtime value model for SOAP contract data. A Value is a variant whose
 * alternative index (0 to 11) must match the declared TypeInfo through expectedIndex. checkValue
 * enforces that match, plus integer ranges, enum bounds, class derivation and array item types,
 * before any value is stored. RemotableObject keeps one Slot per property, with a value, a
 * specified flag and a nil flag. Every setter funnels through store(), which checks the value,
 * marks it specified and clears nil. Objects, arrays, dateTimes and decimals are owned through
 * unique_ptr, so copies go through cloneValue/clone and comparisons through valuesEqual.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/envelope.h"
#include "platform/soap/registries.h"
#include "platform/soap/soap_error.h"

#include <QRegularExpression>
#include <limits>

namespace platform::soap {

// ---------------------------------------------------------------------------------------------
// XsdDateTime, XsdDecimal

XsdDateTime::XsdDateTime(const QDateTime& value) : m_value(value) {
    // s_live counts instances currently alive: every constructor shown increments it and the
    // destructor decrements it.
    ++s_live;
}
XsdDateTime::XsdDateTime(const XsdDateTime& other) : m_value(other.m_value) {
    ++s_live;
}
XsdDateTime::~XsdDateTime() {
    --s_live;
}

QString XsdDateTime::toXml() const {
    return m_value.toString(Qt::ISODateWithMs);
}

// Tries ISO 8601 with milliseconds, then plain ISO 8601. When both fail, the invalid QDateTime is
// returned instead of throwing.
QDateTime XsdDateTime::fromXml(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return parsed;
}

// The text is trimmed before validation. The throw comes before ++s_live, and a constructor that
// throws never runs its destructor, so the count stays balanced.
XsdDecimal::XsdDecimal(const QString& text) : m_text(text.trimmed()) {
    if (!isValid(m_text))
        throw SoapError(QStringLiteral("Valor decimal inválido: \"%1\"").arg(text));
    ++s_live;
}
XsdDecimal::XsdDecimal(const XsdDecimal& other) : m_text(other.m_text) {
    ++s_live;
}
XsdDecimal::~XsdDecimal() {
    --s_live;
}

bool XsdDecimal::isValid(const QString& text) {
    // Accepts "12", "-3.", "+.5" and "1.25". Rejects "", ".", "1e5" and "1,5". The static pattern
    // is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {

// Follows the alias chain until it reaches a non-alias, or an alias whose aliasOf is null.
const TypeInfo& resolveAlias(const TypeInfo& type) {
    const TypeInfo* t = &type;
    while (t->kind == TypeKind::Alias && t->aliasOf)
        t = t->aliasOf;
    return *t;
}

// The order mirrors the Value alternatives; the names only feed error messages.
const char* alternativeName(const Value& value) {
    switch (value.index()) {
    case 0:
        return "nenhum";
    case 1:
        return "string";
    case 2:
        return "inteiro";
    case 3:
        return "boolean";
    case 4:
        return "double";
    case 5:
        return "enumeração";
    case 6:
        return "dateTime";
    case 7:
        return "decimal";
    case 8:
        return "objeto";
    case 9:
        return "array";
    case 10:
        return "anyType";
    case 11:
        return "documento XML";
    }
    return "?";
}

// Maps a type to the Value alternative it must hold. Int, Long, Short and UnsignedByte all share
// qint64 (index 2), and an alias takes the index of the type it resolves to.
std::size_t expectedIndex(const TypeInfo& type) {
    switch (type.kind) {
    case TypeKind::Class:
        return 8;
    case TypeKind::Array:
        return 9;
    case TypeKind::Enumeration:
        return 5;
    case TypeKind::Alias:
        return expectedIndex(resolveAlias(type));
    case TypeKind::Builtin:
        switch (type.builtin) {
        case Builtin::String:
            return 1;
        case Builtin::Int:
        case Builtin::Long:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            return 2;
        case Builtin::Boolean:
            return 3;
        case Builtin::Double:
            return 4;
        case Builtin::DateTime:
            return 6;
        case Builtin::Decimal:
            return 7;
        case Builtin::AnyType:
            return 10;
        case Builtin::XmlDocument:
            return 11;
        }
    }
    return 0;
}

} // namespace

// Pointer-held kinds start null. So a fresh object's class, array, dateTime and decimal properties
// hold no object, and arrays stay null until array() creates one.
Value defaultValue(const TypeInfo& type) {
    switch (expectedIndex(type)) {
    case 1:
        return QString();
    case 2:
        return qint64(0);
    case 3:
        return false;
    case 4:
        return 0.0;
    case 5:
        return EnumValue{0};
    case 6:
        return std::unique_ptr<XsdDateTime>();
    case 7:
        return std::unique_ptr<XsdDecimal>();
    case 8:
        return std::unique_ptr<RemotableObject>();
    case 9:
        return std::unique_ptr<RemotableArray>();
    case 10:
        return QVariant();
    case 11:
        return XmlFragment{};
    }
    return std::monostate{};
}

// The alias is resolved for every check, but the first message names the declared type.
void checkValue(const TypeInfo& declared, const Value& value, const QString& what) {
    const TypeInfo& type = resolveAlias(declared);
    const std::size_t expected = expectedIndex(type);
    // The alternative is checked first; the kind-specific checks below may assume it matches.
    if (value.index() != expected)
        throw SoapError(QStringLiteral("%1 é do tipo %2; valor de tipo %3 recusado")
                            .arg(what, declared.name, QLatin1String(alternativeName(value))));
    // Example: a Short property given 40000 exceeds 32767 and throws. UnsignedByte accepts 0 to
    // 255, and Long uses the full qint64 range.
    if (expected == 2) {
        const qint64 n = std::get<qint64>(value);
        qint64 low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
        if (type.builtin == Builtin::Int) {
            low = std::numeric_limits<qint32>::min();
            high = std::numeric_limits<qint32>::max();
        } else if (type.builtin == Builtin::Short) {
            low = std::numeric_limits<qint16>::min();
            high = std::numeric_limits<qint16>::max();
        } else if (type.builtin == Builtin::UnsignedByte) {
            low = 0;
            high = 255;
        }
        if (n < low || n > high)
            throw SoapError(
                QStringLiteral("%1: %2 fora do intervalo de %3").arg(what).arg(n).arg(type.name));
    } else if (expected == 5) {
        // The index must lie in [0, number of enum names).
        const int index = std::get<EnumValue>(value).index;
        if (index < 0 || index >= type.enumValues.size())
            throw SoapError(
                QStringLiteral("%1: %2 não é um valor de %3").arg(what).arg(index).arg(type.name));
    } else if (expected == 8) {
        const auto& object = std::get<std::unique_ptr<RemotableObject>>(value);
        // A null object passes; a non-null one must report derivesFrom on the declared class.
        if (object && !object->type().derivesFrom(&type))
            throw SoapError(QStringLiteral("%1 é do tipo %2; objeto %3 recusado")
                                .arg(what, type.qualifiedName(), object->type().qualifiedName()));
    } else if (expected == 9) {
        const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
        // Non-built-in item types must be the very same TypeInfo object. Built-in item types are
        // compared by their Builtin value instead, so distinct TypeInfo objects for the same
        // built-in match. A null array passes both checks.
        if (array && array->itemType().kind != TypeKind::Builtin &&
            &array->itemType() != type.itemType)
            throw SoapError(
                QStringLiteral("%1 é do tipo %2; array de %3 recusado")
                    .arg(what, type.qualifiedName(), array->itemType().qualifiedName()));
        if (array && array->itemType().kind == TypeKind::Builtin &&
            array->itemType().builtin != type.itemType->builtin)
            throw SoapError(QStringLiteral("%1 é do tipo %2; array de %3 recusado")
                                .arg(what, type.name, array->itemType().name));
    }
}

bool valuesEqual(const Value& a, const Value& b) {
    // Different alternatives never compare equal, and doubles use ==, so NaN never equals itself.
    if (a.index() != b.index())
        return false;
    switch (a.index()) {
    case 0:
        return true;
    case 1:
        return std::get<QString>(a) == std::get<QString>(b);
    case 2:
        return std::get<qint64>(a) == std::get<qint64>(b);
    case 3:
        return std::get<bool>(a) == std::get<bool>(b);
    case 4:
        return std::get<double>(a) == std::get<double>(b);
    case 5:
        return std::get<EnumValue>(a) == std::get<EnumValue>(b);
    case 6: {
        const auto& x = std::get<std::unique_ptr<XsdDateTime>>(a);
        const auto& y = std::get<std::unique_ptr<XsdDateTime>>(b);
        return (!x && !y) || (x && y && x->value() == y->value());
    }
    case 7: {
        const auto& x = std::get<std::unique_ptr<XsdDecimal>>(a);
        const auto& y = std::get<std::unique_ptr<XsdDecimal>>(b);
        return (!x && !y) || (x && y && x->text() == y->text());
    }
    case 8: {
        const auto& x = std::get<std::unique_ptr<RemotableObject>>(a);
        const auto& y = std::get<std::unique_ptr<RemotableObject>>(b);
        return (!x && !y) || (x && y && x->equals(*y));
    }
    case 9: {
        // An array never assigned and an empty one are the same dynamic array.
        const auto& x = std::get<std::unique_ptr<RemotableArray>>(a);
        const auto& y = std::get<std::unique_ptr<RemotableArray>>(b);
        // Example: a null array compared with a non-null array of size 0 is equal, but with one of
        // size 2 it is not.
        if (!x || !y)
            return (!x || x->empty()) && (!y || y->empty());
        return x->equals(*y);
    }
    case 10: {
        const QVariant& x = std::get<QVariant>(a);
        const QVariant& y = std::get<QVariant>(b);
        // Two null variants are equal; a null one never equals a non-null one.
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull();
        return x == y;
    }
    case 11:
        return std::get<XmlFragment>(a) == std::get<XmlFragment>(b);
    }
    return false;
}

// Null object, dateTime or decimal pointers and null variants count as nil. A null array does not,
// since it stands for an empty array, and scalars never do.
bool isNilValue(const Value& value) {
    if (const auto* p = std::get_if<std::unique_ptr<RemotableObject>>(&value))
        return !*p;
    if (const auto* p = std::get_if<std::unique_ptr<XsdDateTime>>(&value))
        return !*p;
    if (const auto* p = std::get_if<std::unique_ptr<XsdDecimal>>(&value))
        return !*p;
    if (const auto* p = std::get_if<QVariant>(&value))
        return p->isNull();
    return false;
}

// Deep-copies the pointer-held alternatives through their copy constructors or clone(). Every
// non-copyable alternative is handled above, so the monostate branch below exists only so the
// generic lambda compiles.
Value cloneValue(const Value& value) {
    switch (value.index()) {
    case 6: {
        const auto& p = std::get<std::unique_ptr<XsdDateTime>>(value);
        return p ? std::make_unique<XsdDateTime>(*p) : std::unique_ptr<XsdDateTime>();
    }
    case 7: {
        const auto& p = std::get<std::unique_ptr<XsdDecimal>>(value);
        return p ? std::make_unique<XsdDecimal>(*p) : std::unique_ptr<XsdDecimal>();
    }
    case 8: {
        const auto& p = std::get<std::unique_ptr<RemotableObject>>(value);
        return p ? p->clone() : std::unique_ptr<RemotableObject>();
    }
    case 9: {
        const auto& p = std::get<std::unique_ptr<RemotableArray>>(value);
        return p ? p->clone() : std::unique_ptr<RemotableArray>();
    }
    default:
        return std::visit(
            [](const auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_copy_constructible_v<T>)
                    return v;
                else
                    return std::monostate{};
            },
            value);
    }
}

// Produces text for dumps and messages.
QString describeValue(const Value& value) {
    switch (value.index()) {
    case 0:
        return QStringLiteral("(nenhum)");
    case 1:
        return QLatin1Char('"') + std::get<QString>(value) + QLatin1Char('"');
    case 2:
        return QString::number(std::get<qint64>(value));
    case 3:
        return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case 4:
        // Uses 17 significant digits so distinct doubles print distinctly.
        return QString::number(std::get<double>(value), 'g', 17);
    case 5:
        return QStringLiteral("#%1").arg(std::get<EnumValue>(value).index);
    case 6: {
        const auto& p = std::get<std::unique_ptr<XsdDateTime>>(value);
        return p ? p->toXml() : QStringLiteral("(nil)");
    }
    case 7: {
        const auto& p = std::get<std::unique_ptr<XsdDecimal>>(value);
        return p ? p->text() : QStringLiteral("(nil)");
    }
    case 8: {
        const auto& p = std::get<std::unique_ptr<RemotableObject>>(value);
        // Nested objects always dump at indent 1, whatever their depth.
        return p ? p->dump(1) : QStringLiteral("(nil)");
    }
    case 9: {
        const auto& p = std::get<std::unique_ptr<RemotableArray>>(value);
        if (!p)
            return QStringLiteral("[]");
        QStringList items;
        for (std::size_t i = 0; i < p->size(); ++i)
            items << describeValue(p->at(i));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case 10:
        return QStringLiteral("any(%1)").arg(std::get<QVariant>(value).toString());
    case 11:
        return std::get<XmlFragment>(value).xml;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// RemotableArray

RemotableArray::RemotableArray(const TypeInfo& arrayType) : m_type(&arrayType) {
    // Requires an array kind with a non-null item type, which every later itemType() use relies
    // on.
    if (!arrayType.isArray() || !arrayType.itemType)
        throw SoapError(QStringLiteral("%1 não é um tipo array").arg(arrayType.name));
}

RemotableArray::~RemotableArray() {
    // Every element freed with its slot cleared first; then the array itself.
    for (Value& item : m_items) {
        // Each object element is moved into a local and its slot is nulled before it is freed.
        // While the element's destructor runs, the array no longer holds it.
        if (auto* object = std::get_if<std::unique_ptr<RemotableObject>>(&item)) {
            std::unique_ptr<RemotableObject> element = std::move(*object);
            *object = nullptr;
            element.reset();
        }
    }
    m_items.clear();
}

void RemotableArray::append(Value item) {
    // The message uses the index the item would take. Example: with two items stored, a refused
    // third reports "Item 2". A refused item leaves the array unchanged.
    checkValue(itemType(), item,
               QStringLiteral("Item %1 de %2").arg(m_items.size()).arg(m_type->name));
    m_items.push_back(std::move(item));
}

RemotableObject& RemotableArray::appendObject(std::unique_ptr<RemotableObject> object) {
    // checkValue would let a null object through, so this rejects it explicitly.
    if (!object)
        throw SoapError(QStringLiteral("Item nulo em %1").arg(m_type->name));
    // Taken before the move. The object lives on the heap, so the reference survives the
    // unique_ptr moving into the vector.
    RemotableObject& ref = *object;
    append(std::move(object));
    return ref;
}

RemotableObject& RemotableArray::appendNewObject() {
    if (!itemType().isClass())
        throw SoapError(QStringLiteral("%1 não é um array de objetos").arg(m_type->name));
    // Creates an object of exactly the item class, with every property at its default.
    return appendObject(std::make_unique<RemotableObject>(itemType()));
}

RemotableObject* RemotableArray::objectAt(std::size_t index) const {
    // at() throws std::out_of_range for a bad index. A non-object item or a null element gives
    // nullptr.
    const auto* p = std::get_if<std::unique_ptr<RemotableObject>>(&m_items.at(index));
    return p ? p->get() : nullptr;
}

// Compares elements with valuesEqual; the arrays' declared types are not compared.
bool RemotableArray::equals(const RemotableArray& other) const {
    if (m_items.size() != other.m_items.size())
        return false;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!valuesEqual(m_items[i], other.m_items[i]))
            return false;
    return true;
}

std::unique_ptr<RemotableArray> RemotableArray::clone() const {
    auto copy = std::make_unique<RemotableArray>(*m_type);
    // Items are copied without append(), because they already passed checkValue.
    for (const Value& item : m_items)
        copy->m_items.push_back(cloneValue(item));
    return copy;
}

// ---------------------------------------------------------------------------------------------
// RemotableObject

RemotableObject::RemotableObject(const TypeInfo& classType) : m_type(&classType) {
    if (!classType.isClass())
        throw SoapError(QStringLiteral("%1 não é uma classe").arg(classType.name));
    // m_slots runs parallel to m_properties: slot i always belongs to property i, which equals()
    // and clone() rely on.
    m_properties = classType.allProperties();
    m_slots.reserve(m_properties.size());
    for (const PropertyInfo* p : m_properties)
        m_slots.push_back(Slot{defaultValue(*p->type), false, false});
    ++s_live;
}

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

std::unique_ptr<RemotableObject> RemotableObject::create(const QString& unitName,
                                                         const QString& className) {
    // Needs the class registered by that module; an unregistered name or a non-class type throws.
    const TypeInfo* type = TypeRegistry::instance().findByClassName(unitName, className);
    if (!type || !type->isClass())
        throw SoapError(
            QStringLiteral("Classe %1 não registrada pelo módulo %2").arg(className, unitName));
    return std::make_unique<RemotableObject>(*type);
}

// A linear scan by exact name; -1 when absent.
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

RemotableObject::Slot& RemotableObject::slot(const QString& name) {
    const int i = indexOf(name);
    if (i < 0)
        throw SoapError(QStringLiteral("%1 não tem a propriedade %2").arg(m_type->name, name));
    return m_slots[std::size_t(i)];
}

const RemotableObject::Slot& RemotableObject::slot(const QString& name) const {
    // Reuses the non-const lookup, which only reads the object.
    return const_cast<RemotableObject*>(this)->slot(name);
}

bool RemotableObject::isSpecified(const QString& name) const {
    // Required properties always count as specified. Optional ones only after a store, setNil or
    // array().
    return !property(name).isOptional() || slot(name).specified;
}

bool RemotableObject::isNil(const QString& name) const {
    const Slot& s = slot(name);
    // Example: an object property never set holds a null pointer, so it reads as nil even though
    // setNil was never called.
    return s.nil || isNilValue(s.value);
}

void RemotableObject::store(const QString& name, Value value) {
    const PropertyInfo& p = property(name);
    // Checked before the slot is touched, so a refused value leaves the old value and flags in
    // place.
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
void RemotableObject::setEnum(const QString& name, const QString& valueName) {
    const TypeInfo& t = resolveAlias(*property(name).type);
    // The lookup is case-sensitive and runs against the alias-resolved enumeration's names.
    const int index = t.enumValues.indexOf(valueName);
    if (index < 0)
        throw SoapError(QStringLiteral("%1 não é um valor de %2").arg(valueName, t.name));
    store(name, EnumValue{index});
}
void RemotableObject::setDateTime(const QString& name, const QDateTime& value) {
    store(name, std::make_unique<XsdDateTime>(value));
}
void RemotableObject::setDecimal(const QString& name, const QString& value) {
    // XsdDecimal's constructor trims and validates the text and throws before anything is stored.
    store(name, std::make_unique<XsdDecimal>(value));
}
void RemotableObject::setAny(const QString& name, const QVariant& value) {
    store(name, value);
}
void RemotableObject::setXml(const QString& name, const QString& xml) {
    // The fragment is passed through canonicalXmlFragment before it is stored.
    store(name, XmlFragment{canonicalXmlFragment(xml)});
}

RemotableObject& RemotableObject::setObject(const QString& name,
                                            std::unique_ptr<RemotableObject> object) {
    // Nil is set only through setNil, so a null object is refused here.
    if (!object)
        throw SoapError(QStringLiteral("%1.%2: objeto nulo").arg(m_type->name, name));
    RemotableObject& ref = *object;
    store(name, std::move(object));
    return ref;
}

RemotableObject& RemotableObject::setNewObject(const QString& name) {
    const TypeInfo& t = *property(name).type;
    if (!t.isClass())
        throw SoapError(QStringLiteral("%1.%2 não é um objeto").arg(m_type->name, name));
    // Creates an object of exactly the declared class, at defaults, and returns it.
    return setObject(name, std::make_unique<RemotableObject>(t));
}

RemotableArray& RemotableObject::array(const QString& name) {
    const TypeInfo& t = resolveAlias(*property(name).type);
    if (!t.isArray())
        throw SoapError(QStringLiteral("%1.%2 não é um array").arg(m_type->name, name));
    Slot& s = slot(name);
    auto& held = std::get<std::unique_ptr<RemotableArray>>(s.value);
    // Created lazily. Calling array() alone therefore marks an optional property specified and
    // clears nil, even if nothing is appended.
    if (!held)
        held = std::make_unique<RemotableArray>(t);
    s.specified = true;
    s.nil = false;
    return *held;
}

void RemotableObject::setNil(const QString& name) {
    const PropertyInfo& p = property(name);
    // Only properties flagged IsNillable accept nil.
    if (!(p.flags & IsNillable))
        throw SoapError(QStringLiteral("%1.%2 não aceita nil").arg(m_type->name, name));
    Slot& s = slot(name);
    // The value returns to its default while specified and nil are both set.
    s.value = defaultValue(*p.type);
    s.specified = true;
    s.nil = true;
}

void RemotableObject::reset(const QString& name) {
    const PropertyInfo& p = property(name);
    Slot& s = slot(name);
    // Restores the state the constructor gave the slot.
    s.value = defaultValue(*p.type);
    s.specified = false;
    s.nil = false;
}

template <typename T>
const T& RemotableObject::get(const QString& name, const char* typeName) const {
    const Slot& s = slot(name);
    // Throws when the slot holds another alternative. Example: integer() on a string property.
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
    // QStringList::value gives an empty string when the index is out of range.
    return resolveAlias(*property(name).type).enumValues.value(enumIndex(name));
}
QDateTime RemotableObject::dateTime(const QString& name) const {
    const auto& p = get<std::unique_ptr<XsdDateTime>>(name, "dateTime");
    // A null pointer yields an invalid QDateTime. decimal() likewise yields an empty string.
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
RemotableObject* RemotableObject::object(const QString& name) const {
    // The pointer stays owned by the slot.
    return get<std::unique_ptr<RemotableObject>>(name, "objeto").get();
}
const RemotableArray* RemotableObject::arrayValue(const QString& name) const {
    return get<std::unique_ptr<RemotableArray>>(name, "array").get();
}
const Value& RemotableObject::value(const QString& name) const {
    return slot(name).value;
}

bool RemotableObject::equals(const RemotableObject& other) const {
    // Objects of different TypeInfo never compare equal, even when their properties match.
    if (m_type != other.m_type)
        return false;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& a = m_slots[i];
        const Slot& b = other.m_slots[i];
        // Only optional properties have a companion; nil is the flag or a value nil by itself.
        if (m_properties[i]->isOptional() && a.specified != b.specified)
            return false;
        // Nil by flag and nil by a null value compare alike, and two nil values are equal whatever
        // they hold.
        const bool nilA = a.nil || isNilValue(a.value), nilB = b.nil || isNilValue(b.value);
        if (nilA != nilB || (!nilA && !valuesEqual(a.value, b.value)))
            return false;
    }
    return true;
}

std::unique_ptr<RemotableObject> RemotableObject::clone() const {
    auto copy = std::make_unique<RemotableObject>(*m_type);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // A deep copy, including both flags.
        copy->m_slots[i].value = cloneValue(m_slots[i].value);
        copy->m_slots[i].specified = m_slots[i].specified;
        copy->m_slots[i].nil = m_slots[i].nil;
    }
    return copy;
}

QString RemotableObject::dump(int indent) const {
    // Example: indent 1 pads each property line with four spaces and the closing brace with two.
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
