/*
 * Implements the checks and generic operations on Value, the variant that every slot and message
 * part holds. expectedIndex maps a type to the variant alternative its values must use.
 * defaultValue, checkValue and the switches below all rely on the same alternative order: none,
 * string, integer, boolean, double, enumeration, dateTime, decimal, object, array, anyType and XML
 * document. Equality, nil detection, deep cloning and text dumps are shared by RemotableObject and
 * SoapMessage.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

#include <limits>

namespace platform::soap {

namespace {

// Names the alternative a value holds, for error messages; it gives "?" only for an index outside
// the twelve.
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

// All four integer built-ins share the qint64 alternative, and integerInRange enforces their
// ranges separately. Aliases are resolved to their target first. A kind that matches nothing
// yields 0, the empty alternative.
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

// Pointer alternatives default to null, so dateTime, decimal, object and array slots start nil or
// empty. Enumerations start at their first value.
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

// Long has no bound narrower than qint64. Short accepts -32768 to 32767, so 40000 is rejected;
// unsignedByte accepts 0 to 255, so -1 is rejected.
bool integerInRange(Builtin builtin, qint64 n) {
    switch (builtin) {
    case Builtin::Int:
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
    case Builtin::Short:
        return n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
    case Builtin::UnsignedByte:
        return n >= 0 && n <= std::numeric_limits<quint8>::max();
    default:
        return true;
    }
}

// The alternative must match first, and a mismatch is reported with the declared (possibly alias)
// name. Then integers are range-checked, an enumeration index must lie inside the value list, an
// object must be of the class or a descendant, and an array's item type must match. Null objects
// and null arrays pass.
void checkValue(const TypeInfo& declared, const Value& value, const QString& what) {
    const TypeInfo& type = resolveAlias(declared);
    const std::size_t expected = expectedIndex(type);
    if (value.index() != expected)
        throw SoapError(QStringLiteral("%1 é do tipo %2; valor de tipo %3 recusado")
                            .arg(what, declared.name, QLatin1String(alternativeName(value))));
    if (expected == 2) {
        const qint64 n = std::get<qint64>(value);
        if (!integerInRange(type.builtin, n))
            throw SoapError(
                QStringLiteral("%1: %2 fora do intervalo de %3").arg(what).arg(n).arg(type.name));
    } else if (expected == 5) {
        const int index = std::get<EnumValue>(value).index;
        if (index < 0 || index >= type.enumValues.size())
            throw SoapError(
                QStringLiteral("%1: %2 não é um valor de %3").arg(what).arg(index).arg(type.name));
    } else if (expected == 8) {
        const auto& object = std::get<std::unique_ptr<RemotableObject>>(value);
        if (object && !object->type().derivesFrom(&type))
            throw SoapError(QStringLiteral("%1 é do tipo %2; objeto %3 recusado")
                                .arg(what, type.qualifiedName(), object->type().qualifiedName()));
    } else if (expected == 9) {
        const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
        // A non-built-in item type must be the very same TypeInfo, while a built-in item type
        // needs only the same Builtin value.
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

// Values holding different alternatives are never equal. Pointer alternatives compare their
// contents, and two nulls count as equal.
bool valuesEqual(const Value& a, const Value& b) {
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
        if (!x || !y)
            return (!x || x->empty()) && (!y || y->empty());
        return x->equals(*y);
    }
    // A null variant equals only another null variant; otherwise QVariant's own comparison
    // decides.
    case 10: {
        const QVariant& x = std::get<QVariant>(a);
        const QVariant& y = std::get<QVariant>(b);
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull();
        return x == y;
    }
    case 11:
        return std::get<XmlFragment>(a) == std::get<XmlFragment>(b);
    }
    return false;
}

// Null object, dateTime and decimal pointers and null variants are nil. A null array pointer is
// not nil, and strings and numbers never are.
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

// Pointer alternatives are deep-copied, with nested objects and arrays going through their own
// clone; a null stays null.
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
    // The remaining alternatives are copyable, so the monostate branch only keeps the visitor
    // compiling for the pointer types that the cases above handle.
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

// Gives readable text for dumps: strings are quoted, enumerations show as "#index", nil pointers
// as "(nil)" and a null array as "[]".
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
        // Seventeen significant digits are enough to print any double so that it reads back as the
        // same value.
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

} // namespace platform::soap
