/*
 * Reads contract values from a QXmlStreamReader over the envelope bytes. nextChild steps through
 * one parent's child elements. readValue dispatches on the resolved declared type to embedded
 * documents, nil, objects, arrays, anyType and scalars. readObject and readProperties match child
 * elements to properties and then check that required ones were seen. readValue and readProperties
 * recurse into each other, with m_nesting counting the depth, and every refusal goes through fail,
 * which throws a SoapError carrying the current line.
 */
#include "platform/soap/envelope_reader.h"

#include "platform/soap/envelope_common.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

#include <QScopeGuard>
#include <algorithm>

namespace platform::soap {

void EnvelopeReader::fail(const QString& message) {
    throw SoapError(
        QStringLiteral("Envelope SOAP, linha %1: %2").arg(m_reader.lineNumber()).arg(message));
}

// Skips text, comments and other tokens. Returns true on a child's start element and false on the
// parent's end element, so a loop over nextChild consumes exactly one parent's content.
bool EnvelopeReader::nextChild() {
    while (!m_reader.atEnd()) {
        const auto token = m_reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement)
            return false;
    }
    // Reaching the end of input with a parse error fails; a clean end returns false.
    if (m_reader.hasError())
        fail(m_reader.errorString());
    return false;
}

bool EnvelopeReader::isNilElement() const {
    const QStringView nil =
        m_reader.attributes().value(QString::fromLatin1(XsiNamespace), QStringLiteral("nil"));
    // Both lexical forms of true, "true" and "1", mark an element as nil.
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

QString EnvelopeReader::text() {
    // Text is read up to the end element, and a child element inside is an error, so this serves
    // only simple content.
    const QString t = m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (m_reader.hasError())
        fail(m_reader.errorString());
    return t;
}

// True only for an xsd:schema root with no attributes and no child elements or text, the form the
// writer uses for an empty element reference.
bool EnvelopeReader::isEmptySchemaElement(const QString& fragment) {
    QXmlStreamReader in(fragment);
    while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
    }
    if (in.name() != QLatin1String("schema") || in.namespaceUri() != QLatin1String(XsdNamespace))
        return false;
    if (!in.attributes().isEmpty())
        return false;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Characters)
            return false;
        if (token == QXmlStreamReader::EndElement)
            return true;
    }
    return false;
}

Value EnvelopeReader::readValue(const TypeInfo& declared, bool& nil, const QString& itemName) {
    const QString element = m_reader.name().toString();
    // The depth check comes before anything is read, so with maxNesting at 64 the 65th nested
    // value fails instead of recursing further.
    if (m_nesting == maxNesting)
        fail(QStringLiteral("o elemento \"%1\" está aninhado em mais de %2 níveis")
                 .arg(element)
                 .arg(maxNesting));
    ++m_nesting;
    // The guard undoes the increment on every exit, including when fail throws.
    const auto leave = qScopeGuard([this] { --m_nesting; });
    const TypeInfo& type = resolveAlias(declared);
    nil = false;
    // An embedded document is handled before the nil check. Its content may be at most one
    // element, kept as text, and no child at all gives an empty fragment.
    if (type.kind == TypeKind::Builtin && type.builtin == Builtin::XmlDocument) {
        QString fragment;
        if (nextChild()) {
            // fragmentOf leaves the reader on the child's end element, so the next nextChild looks
            // for a second root.
            fragment = fragmentOf(m_reader);
            if (nextChild())
                fail(QStringLiteral("mais de um elemento no documento embutido"));
        }
        return XmlFragment{fragment};
    }
    // A nil element is skipped whole and yields the default of the declared, unresolved type;
    // callers use `nil` to decide how to store it.
    if (isNilElement()) {
        nil = true;
        m_reader.skipCurrentElement();
        return defaultValue(declared);
    }
    if (type.isClass())
        return readObject(type);
    if (type.isArray()) {
        auto array = std::make_unique<RemotableArray>(type);
        // Each child is one item. When an item name is given every child must carry it, otherwise
        // any name is accepted; nested items are read with no item name.
        while (nextChild()) {
            bool itemNil = false;
            if (!itemName.isEmpty() && m_reader.name() != itemName)
                fail(QStringLiteral("item \"%1\" onde se esperava \"%2\"")
                         .arg(m_reader.name().toString(), itemName));
            Value item = readValue(*type.itemType, itemNil);
            array->append(std::move(item));
        }
        return array;
    }
    // The scalar kind comes from the local part of xsi:type, with any prefix dropped. For example,
    // xsi:type="xsd:long" reads a 64-bit integer, and a missing or unknown type reads as text.
    if (type.kind == TypeKind::Builtin && type.builtin == Builtin::AnyType) {
        const QString xsiType =
            m_reader.attributes()
                .value(QString::fromLatin1(XsiNamespace), QStringLiteral("type"))
                .toString()
                .section(QLatin1Char(':'), -1);
        const TypeInfo* typed = builtinTypeByName(xsiType);
        const QString t = text();
        switch (typed ? typed->builtin : Builtin::String) {
        case Builtin::Int:
            return QVariant(int(readInteger(*typed, element, t)));
        case Builtin::Long:
            return QVariant(readInteger(*typed, element, t));
        case Builtin::Double:
            return QVariant(readDouble(element, t));
        case Builtin::Boolean:
            return QVariant(readBoolean(element, t));
        case Builtin::DateTime:
            return QVariant(readDateTime(element, t));
        default:
            return QVariant(t);
        }
    }
    const QString t = text();
    if (type.isEnum()) {
        // Enum text must equal one of the listed values exactly; the value stored is its index.
        const int index = type.enumValues.indexOf(t);
        if (index < 0)
            refuse(element, t, type.name);
        return EnumValue{index};
    }
    switch (type.builtin) {
    case Builtin::String:
        return t;
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        return readInteger(type, element, t);
    case Builtin::Boolean:
        return readBoolean(element, t);
    case Builtin::Double:
        return readDouble(element, t);
    case Builtin::Decimal:
        // Validity is checked on the trimmed text, while the text as received is what gets stored.
        if (!XsdDecimal::isValid(t.trimmed()))
            refuse(element, t, type.name);
        return std::make_unique<XsdDecimal>(t);
    case Builtin::DateTime:
        return std::make_unique<XsdDateTime>(readDateTime(element, t));
    default:
        break;
    }
    // Reached for built-in kinds that have no reading here.
    fail(QStringLiteral("tipo %1 não suportado").arg(type.name));
}

qint64 EnvelopeReader::readInteger(const TypeInfo& type, const QString& element,
                                   const QString& text) {
    bool ok = false;
    // Surrounding whitespace is trimmed. Text that does not parse as a 64-bit integer, or that
    // integerInRange rejects for the type, is refused.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || !integerInRange(type.builtin, n))
        refuse(element, text, type.name);
    return n;
}

double EnvelopeReader::readDouble(const QString& element, const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        refuse(element, text, builtinXsdName(Builtin::Double));
    return d;
}

bool EnvelopeReader::readBoolean(const QString& element, const QString& text) {
    // Boolean text is compared exactly, without trimming, against "true", "1", "false" and "0".
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text != QLatin1String("false") && text != QLatin1String("0"))
        refuse(element, text, builtinXsdName(Builtin::Boolean));
    return false;
}

QDateTime EnvelopeReader::readDateTime(const QString& element, const QString& text) {
    const QDateTime dt = XsdDateTime::fromXml(text);
    if (!dt.isValid())
        refuse(element, text, builtinXsdName(Builtin::DateTime));
    return dt;
}

void EnvelopeReader::refuse(const QString& element, const QString& text, const QString& typeName) {
    fail(QStringLiteral("\"%1\" no elemento \"%2\" não é um %3").arg(text, element, typeName));
}

std::unique_ptr<RemotableObject> EnvelopeReader::readObject(const TypeInfo& type) {
    auto object = std::make_unique<RemotableObject>(type);
    readProperties(*object);
    return object;
}

void EnvelopeReader::store(RemotableObject& object, const PropertyInfo& p, Value value, bool nil) {
    try {
        // A nil element is stored as nil only when the property is nillable; otherwise the default
        // from readValue is set. Errors raised by the object are passed through fail so they name
        // the line.
        if (nil && (p.flags & IsNillable))
            object.setNil(p.name);
        else
            object.set(p.name, std::move(value));
    } catch (const SoapError& e) {
        fail(e.message());
    }
}

void EnvelopeReader::readProperties(RemotableObject& object) {
    // Records the matched properties for the required-element check after the loop.
    std::vector<const PropertyInfo*> seen;
    while (nextChild()) {
        const QString local = m_reader.name().toString();
        const PropertyInfo* property = nullptr;
        for (const PropertyInfo* p : object.properties()) {
            const TypeInfo& t = resolveAlias(*p->type);
            const QString itemName = itemNameOf(object.type(), *p);
            const bool unbounded = (p->flags & IsUnbounded) && t.isArray();
            // An element reference matches an element named schema or the property's name. An
            // unbounded array matches its item name, or the property name when none is registered,
            // because its items repeat without a wrapper. Any other property matches on its name.
            // The first match wins, and namespaces are not compared.
            if ((p->flags & IsElementReference)
                    ? local == QLatin1String("schema") || local == p->name
                : unbounded ? local == (itemName.isEmpty() ? p->name : itemName)
                            : local == p->name) {
                property = p;
                break;
            }
        }
        if (!property) {
            // Services add fields over time: an element the contract does not know is skipped.
            m_reader.skipCurrentElement();
            continue;
        }
        seen.push_back(property);
        const TypeInfo& t = resolveAlias(*property->type);
        bool nil = false;
        if (property->flags & IsElementReference) {
            QString fragment = fragmentOf(m_reader);
            // An empty xsd:schema is the written form of an empty reference, so it reads back as
            // an empty fragment.
            if (isEmptySchemaElement(fragment))
                fragment.clear();
            store(object, *property, XmlFragment{fragment}, false);
        } else if ((property->flags & IsUnbounded) && t.isArray()) {
            // Each repeated item is appended to the property's array as it appears, so items need
            // not be adjacent.
            Value item = readValue(*t.itemType, nil);
            try {
                object.array(property->name).append(std::move(item));
            } catch (const SoapError& e) {
                fail(e.message());
            }
        } else {
            Value value = readValue(*property->type, nil, itemNameOf(object.type(), *property));
            store(object, *property, std::move(value), nil);
        }
    }
    // A required element is always written: one missing means another contract.
    for (const PropertyInfo* p : object.properties())
        if (!p->isOptional() && !(p->flags & IsUnbounded) &&
            std::find(seen.begin(), seen.end(), p) == seen.end())
            fail(QStringLiteral("falta o elemento obrigatório \"%1\" em %2")
                     .arg(p->name, object.type().name));
}

} // namespace platform::soap
