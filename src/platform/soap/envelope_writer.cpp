/*
 * Writes contract values as XML into a QString through QXmlStreamWriter, then encodes the finished
 * text. declare hands out ns1, ns2 and so on in order and records them; qname reads that record to
 * build xsi:type values, so declare must run before any element that needs a qualified type name.
 * writeElement dispatches on the resolved type to embedded documents, nil, objects, arrays,
 * anyType and scalars, and writeProperties calls it for each specified property. m_rpc switches on
 * xsi:type, the SOAP-ENC array attributes, "item" naming and unqualified elements.
 */
#include "platform/soap/envelope_writer.h"

#include "platform/soap/envelope_common.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

#include <QStringConverter>
#include <QXmlStreamReader>

namespace platform::soap {

QByteArray EnvelopeWriter::encodeDocument(const QString& text, const QString& encoding) {
    // Only a name the converter recognises as Latin-1 is kept; any other name, unknown or empty,
    // gives UTF-8.
    const auto named = QStringConverter::encodingForName(encoding.toLatin1().constData());
    const bool latin1 = named == QStringConverter::Latin1;
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") +
                     (latin1 ? encoding.toLatin1() : QByteArrayLiteral("UTF-8")) +
                     QByteArrayLiteral("\"?>");
    if (!latin1)
        return out + text.toUtf8();
    out.reserve(out.size() + text.size());
    // In Latin-1, code points up to 0xFF are written as single bytes and anything above as a
    // decimal character reference; a surrogate pair is combined first. For example, U+20AC becomes
    // &#8364; and U+1F600 becomes &#128512;.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        // The low half of a combined surrogate pair is skipped.
        if (c > 0xFFFF)
            ++i;
        if (c <= 0xFF)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

void EnvelopeWriter::declare(const QStringList& namespaces) {
    for (const QString& ns : namespaces) {
        // Empty and already mapped namespaces are skipped, so prefixes count up without gaps: a
        // fresh writer given A, B, A declares ns1 and ns2.
        if (ns.isEmpty() || m_prefixes.contains(ns))
            continue;
        const QString prefix = QStringLiteral("ns%1").arg(m_prefixes.size() + 1);
        m_prefixes.insert(ns, prefix);
        m_writer.writeNamespace(ns, prefix);
    }
}

QString EnvelopeWriter::qname(const TypeInfo& type) {
    const TypeNames names = namesOf(resolveAlias(type));
    // XML Schema types use the fixed xsd prefix; all others use the prefix recorded by declare.
    if (names.ns == QLatin1String(XsdNamespace))
        return QStringLiteral("xsd:") + names.xmlName;
    return m_prefixes.value(names.ns) + QLatin1Char(':') + names.xmlName;
}

void EnvelopeWriter::start(const QString& ns, const QString& name) {
    // An empty namespace gives an element written by local name only.
    if (ns.isEmpty())
        m_writer.writeStartElement(name);
    else
        m_writer.writeStartElement(ns, name);
}

void EnvelopeWriter::writeNil(const QString& ns, const QString& name) {
    start(ns, name);
    m_writer.writeAttribute(QString::fromLatin1(XsiNamespace), QStringLiteral("nil"),
                            QStringLiteral("true"));
    m_writer.writeEndElement();
}

QString EnvelopeWriter::scalarText(const TypeInfo& type, const Value& value) {
    const TypeInfo& t = resolveAlias(type);
    // An enum writes the listed name at the stored index. Other values are chosen by their
    // position in the Value variant: string, 64-bit integer, boolean, double, date-time and
    // decimal. Doubles keep 17 significant digits so they read back to the same value, and any
    // other position writes empty text.
    if (t.isEnum())
        return t.enumValues.value(std::get<EnumValue>(value).index);
    switch (value.index()) {
    case 1:
        return std::get<QString>(value);
    case 2:
        return QString::number(std::get<qint64>(value));
    case 3:
        return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case 4:
        return QString::number(std::get<double>(value), 'g', 17);
    case 6:
        return std::get<std::unique_ptr<XsdDateTime>>(value)->toXml();
    case 7:
        return std::get<std::unique_ptr<XsdDecimal>>(value)->text();
    }
    return {};
}

std::pair<QString, QString> EnvelopeWriter::anyText(const QVariant& v) {
    // The xsi:type follows the QVariant's own type: a qlonglong 5 becomes xsd:long with text 5,
    // and any other type falls back to xsd:string with toString.
    switch (v.typeId()) {
    case QMetaType::Int:
        return {QStringLiteral("xsd:int"), v.toString()};
    case QMetaType::LongLong:
        return {QStringLiteral("xsd:long"), v.toString()};
    case QMetaType::Double:
        return {QStringLiteral("xsd:double"), QString::number(v.toDouble(), 'g', 17)};
    case QMetaType::Bool:
        return {QStringLiteral("xsd:boolean"),
                v.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::QDateTime:
        return {QStringLiteral("xsd:dateTime"), v.toDateTime().toString(Qt::ISODateWithMs)};
    default:
        return {QStringLiteral("xsd:string"), v.toString()};
    }
}

void EnvelopeWriter::writeTypeAttribute(const QString& qualified) {
    m_writer.writeAttribute(QString::fromLatin1(XsiNamespace), QStringLiteral("type"), qualified);
}

void EnvelopeWriter::writeElement(const QString& ns, const QString& name, const TypeInfo& declared,
                                  const Value& value, bool nil, const QString& itemName,
                                  bool unqualified) {
    const TypeInfo& type = resolveAlias(declared);
    // Embedded documents are written before the nil check, as the element with the copied fragment
    // inside.
    if (type.kind == TypeKind::Builtin && type.builtin == Builtin::XmlDocument) {
        start(ns, name);
        writeFragment(std::get<XmlFragment>(value).xml);
        m_writer.writeEndElement();
        return;
    }
    if (nil || isNilValue(value)) {
        writeNil(ns, name);
        return;
    }
    start(ns, name);
    if (type.isClass()) {
        const RemotableObject& object = *std::get<std::unique_ptr<RemotableObject>>(value);
        // In RPC mode the xsi:type names the object's own type, which may derive from the declared
        // one.
        if (m_rpc)
            writeTypeAttribute(qname(object.type()));
        writeProperties(object, unqualified);
    } else if (type.isArray()) {
        const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
        // A null array is written with zero items.
        const std::size_t count = array ? array->size() : 0;
        if (m_rpc) {
            writeTypeAttribute(qname(type)); // the array type, derived from SOAP-ENC:Array
            m_writer.writeAttribute(QString::fromLatin1(SoapEncodingNamespace),
                                    QStringLiteral("arrayType"),
                                    QStringLiteral("%1[%2]").arg(qname(*type.itemType)).arg(count));
        }
        // The item name is the registered one if any, else "item" in RPC, else the item type's XML
        // name.
        const QString item = !itemName.isEmpty() ? itemName
                             : m_rpc             ? QStringLiteral("item")
                                                 : namesOf(resolveAlias(*type.itemType)).xmlName;
        // Document-mode items go in the array type's namespace.
        const QString itemNs = (m_rpc || unqualified) ? QString() : namesOf(type).ns;
        for (std::size_t i = 0; i < count; ++i)
            writeElement(itemNs, item, *type.itemType, array->at(i), false, {}, unqualified);
    } else if (type.kind == TypeKind::Builtin && type.builtin == Builtin::AnyType) {
        const auto [xsiType, text] = anyText(std::get<QVariant>(value));
        writeTypeAttribute(xsiType);
        m_writer.writeCharacters(text);
    } else {
        if (m_rpc)
            writeTypeAttribute(qname(declared));
        m_writer.writeCharacters(scalarText(type, value));
    }
    m_writer.writeEndElement();
}

void EnvelopeWriter::writeProperties(const RemotableObject& object, bool parentUnqualified) {
    const QString ns = namesOf(object.type()).ns;
    for (const PropertyInfo* p : object.properties()) {
        if (!object.isSpecified(p->name))
            continue; // an optional property never set is not written
        // The flag is passed down, so once an element is unqualified everything inside it is too.
        const bool unqualified = m_rpc || parentUnqualified || (p->flags & IsUnqualified);
        const QString elementNs = unqualified ? QString() : ns;
        const Value& value = object.value(p->name);
        const bool nil = object.isNil(p->name);
        const TypeInfo& type = resolveAlias(*p->type);
        const QString itemName = itemNameOf(object.type(), *p);
        if (p->flags & IsElementReference) {
            // An element reference is written in place with no wrapper, and an empty one as an
            // empty xsd:schema, which the reader maps back to an empty fragment.
            writeFragment(std::get<XmlFragment>(value).xml, true);
        } else if ((p->flags & IsUnbounded) && type.isArray() && !nil) {
            // The items repeat in place of the property, each named after the item name.
            const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
            // Without a registered item name, each repeated item takes the property's name.
            const QString item = itemName.isEmpty() ? p->name : itemName;
            for (std::size_t i = 0; array && i < array->size(); ++i)
                writeElement(elementNs, item, *type.itemType, array->at(i), false, {}, unqualified);
        } else {
            writeElement(elementNs, p->name, *p->type, value, nil, itemName, unqualified);
        }
    }
}

void EnvelopeWriter::writeFragment(const QString& xml, bool emptyAsSchema) {
    if (xml.isEmpty()) {
        if (emptyAsSchema) {
            m_writer.writeStartElement(QString::fromLatin1(XsdNamespace), QStringLiteral("schema"));
            m_writer.writeEndElement();
        }
        return;
    }
    QXmlStreamReader in(xml);
    // Moves to the root start element; an error before it throws instead of copying partial
    // content.
    while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
    }
    if (in.hasError())
        throw SoapError(
            QStringLiteral("Documento XML embutido inválido: %1").arg(in.errorString()));
    copyFragment(in, m_writer);
}

} // namespace platform::soap
