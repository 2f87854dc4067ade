#include "platform/soap/envelope.h"

#include "platform/soap/soap_error.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

const TypeInfo& resolved(const TypeInfo& type) {
    const TypeInfo* t = &type;
    while (t->kind == TypeKind::Alias && t->aliasOf)
        t = t->aliasOf;
    return *t;
}

bool isNullish(const Value& value) {
    return isNilValue(value);
}

struct TypeNames {
    QString ns;
    QString xmlName;
};

TypeNames namesOf(const TypeInfo& type) {
    if (type.kind == TypeKind::Builtin)
        return {QString::fromLatin1(XsdNamespace), type.name};
    if (auto entry = TypeRegistry::instance().entry(type))
        return {entry->ns, entry->xmlName()};
    return {type.declaredNamespace, type.xmlName};
}

QString itemNameOf(const TypeInfo& owner, const PropertyInfo& property) {
    if (auto entry = TypeRegistry::instance().entry(owner)) {
        const QString annotation = entry->propertyAnnotation(property.name);
        if (!annotation.isEmpty())
            return annotationValue(annotation, QStringLiteral("ArrayItemName"));
    }
    // Inherited properties: the annotation is registered on the declaring class.
    for (const TypeInfo* t = owner.base; t; t = t->base)
        if (auto entry = TypeRegistry::instance().entry(*t)) {
            const QString annotation = entry->propertyAnnotation(property.name);
            if (!annotation.isEmpty())
                return annotationValue(annotation, QStringLiteral("ArrayItemName"));
        }
    return {};
}

void collectNamespaces(const TypeInfo* type, QSet<const TypeInfo*>& seen, QStringList& out) {
    if (!type || seen.contains(type))
        return;
    seen.insert(type);
    const TypeInfo& t = resolved(*type);
    if (t.kind != TypeKind::Builtin) {
        const QString ns = namesOf(t).ns;
        if (!out.contains(ns))
            out << ns;
    }
    collectNamespaces(t.base, seen, out);
    collectNamespaces(t.itemType, seen, out);
    for (const PropertyInfo& p : t.properties)
        collectNamespaces(p.type, seen, out);
}

// Copies an XML fragment token by token with its names as written (prefixes kept), declaring
// on its root the namespace of the root's prefix when the fragment leaves it to an ancestor.
void copyFragment(QXmlStreamReader& in, QXmlStreamWriter& out) {
    int depth = 0;
    bool root = true;
    while (!in.atEnd()) {
        const auto token = in.tokenType();
        if (token == QXmlStreamReader::StartElement) {
            out.writeStartElement(in.qualifiedName().toString());
            QSet<QString> declared;
            for (const auto& d : in.namespaceDeclarations()) {
                const QString attr = d.prefix().isEmpty()
                                         ? QStringLiteral("xmlns")
                                         : QStringLiteral("xmlns:") + d.prefix().toString();
                out.writeAttribute(attr, d.namespaceUri().toString());
                declared.insert(d.prefix().toString());
            }
            if (root && !declared.contains(in.prefix().toString()) &&
                !in.namespaceUri().isEmpty()) {
                const QString attr = in.prefix().isEmpty()
                                         ? QStringLiteral("xmlns")
                                         : QStringLiteral("xmlns:") + in.prefix().toString();
                out.writeAttribute(attr, in.namespaceUri().toString());
            }
            for (const auto& a : in.attributes())
                out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            root = false;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            out.writeEndElement();
            if (--depth == 0)
                return;
        } else if (token == QXmlStreamReader::Characters) {
            out.writeCharacters(in.text().toString());
        } else if (token == QXmlStreamReader::Comment) {
            out.writeComment(in.text().toString());
        }
        in.readNext();
    }
}

QString fragmentOf(QXmlStreamReader& in) {
    QString text;
    QXmlStreamWriter out(&text);
    copyFragment(in, out);
    return text;
}

// -----------------------------------------------------------------------------------------------
// Writing

class EnvelopeWriter {
public:
    EnvelopeWriter(QByteArray* buffer, bool rpc) : m_writer(buffer), m_rpc(rpc) {}

    QXmlStreamWriter& xml() { return m_writer; }

    void declare(const QStringList& namespaces) {
        for (const QString& ns : namespaces) {
            if (ns.isEmpty() || m_prefixes.contains(ns))
                continue;
            const QString prefix = QStringLiteral("ns%1").arg(m_prefixes.size() + 1);
            m_prefixes.insert(ns, prefix);
            m_writer.writeNamespace(ns, prefix);
        }
    }

    QString qname(const TypeInfo& type) {
        const TypeNames names = namesOf(resolved(type));
        if (names.ns == QLatin1String(XsdNamespace))
            return QStringLiteral("xsd:") + names.xmlName;
        return m_prefixes.value(names.ns) + QLatin1Char(':') + names.xmlName;
    }

    void start(const QString& ns, const QString& name) {
        if (ns.isEmpty())
            m_writer.writeStartElement(name);
        else
            m_writer.writeStartElement(ns, name);
    }

    void writeNil(const QString& ns, const QString& name) {
        start(ns, name);
        m_writer.writeAttribute(QString::fromLatin1(XsiNamespace), QStringLiteral("nil"),
                                QStringLiteral("true"));
        m_writer.writeEndElement();
    }

    static QString scalarText(const TypeInfo& type, const Value& value) {
        const TypeInfo& t = resolved(type);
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

    static std::pair<QString, QString> anyText(const QVariant& v) {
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

    void writeTypeAttribute(const QString& qualified) {
        m_writer.writeAttribute(QString::fromLatin1(XsiNamespace), QStringLiteral("type"),
                                qualified);
    }

    // One element carrying a value of `type`.
    void writeElement(const QString& ns, const QString& name, const TypeInfo& declared,
                      const Value& value, bool nil, const QString& itemName, bool unqualified) {
        const TypeInfo& type = resolved(declared);
        if (type.kind == TypeKind::Builtin && type.builtin == Builtin::XmlDocument) {
            start(ns, name);
            writeFragment(std::get<XmlFragment>(value).xml);
            m_writer.writeEndElement();
            return;
        }
        if (nil || isNullish(value)) {
            writeNil(ns, name);
            return;
        }
        start(ns, name);
        if (type.isClass()) {
            const RemotableObject& object = *std::get<std::unique_ptr<RemotableObject>>(value);
            if (m_rpc)
                writeTypeAttribute(qname(object.type()));
            writeProperties(object, unqualified);
        } else if (type.isArray()) {
            const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
            const std::size_t count = array ? array->size() : 0;
            if (m_rpc) {
                writeTypeAttribute(QStringLiteral("SOAP-ENC:Array"));
                m_writer.writeAttribute(
                    QString::fromLatin1(SoapEncodingNamespace), QStringLiteral("arrayType"),
                    QStringLiteral("%1[%2]").arg(qname(*type.itemType)).arg(count));
            }
            const QString item = !itemName.isEmpty() ? itemName
                                 : m_rpc             ? QStringLiteral("item")
                                                     : namesOf(resolved(*type.itemType)).xmlName;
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

    void writeProperties(const RemotableObject& object, bool parentUnqualified) {
        const QString ns = namesOf(object.type()).ns;
        for (const PropertyInfo* p : object.properties()) {
            if (!object.isSpecified(p->name))
                continue; // an optional property never set is not written
            const bool unqualified = m_rpc || parentUnqualified || (p->flags & IsUnqualified);
            const QString elementNs = unqualified ? QString() : ns;
            const Value& value = object.value(p->name);
            const bool nil = object.isNil(p->name);
            const TypeInfo& type = resolved(*p->type);
            const QString itemName = itemNameOf(object.type(), *p);
            if (p->flags & IsElementReference) {
                writeFragment(std::get<XmlFragment>(value).xml, true);
            } else if ((p->flags & IsUnbounded) && type.isArray() && !nil) {
                // The items repeat in place of the property, each named after the item name.
                const auto& array = std::get<std::unique_ptr<RemotableArray>>(value);
                const QString item = itemName.isEmpty() ? p->name : itemName;
                for (std::size_t i = 0; array && i < array->size(); ++i)
                    writeElement(elementNs, item, *type.itemType, array->at(i), false, {},
                                 unqualified);
            } else {
                writeElement(elementNs, p->name, *p->type, value, nil, itemName, unqualified);
            }
        }
    }

    void writeFragment(const QString& xml, bool emptyAsSchema = false) {
        if (xml.isEmpty()) {
            if (emptyAsSchema) {
                m_writer.writeStartElement(QString::fromLatin1(XsdNamespace),
                                           QStringLiteral("schema"));
                m_writer.writeEndElement();
            }
            return;
        }
        QXmlStreamReader in(xml);
        while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
        }
        if (in.hasError())
            throw SoapError(
                QStringLiteral("Documento XML embutido inválido: %1").arg(in.errorString()));
        copyFragment(in, m_writer);
    }

private:
    QXmlStreamWriter m_writer;
    bool m_rpc;
    QHash<QString, QString> m_prefixes;
};

// -----------------------------------------------------------------------------------------------
// Reading

class EnvelopeReader {
public:
    EnvelopeReader(const QByteArray& xml, bool rpc) : m_reader(xml), m_rpc(rpc) {}

    QXmlStreamReader& xml() { return m_reader; }

    [[noreturn]] void fail(const QString& message) {
        throw SoapError(
            QStringLiteral("Envelope SOAP, linha %1: %2").arg(m_reader.lineNumber()).arg(message));
    }

    // Moves to the next start element among the current element's children; false at its end.
    bool nextChild() {
        while (!m_reader.atEnd()) {
            const auto token = m_reader.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
        }
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return false;
    }

    bool isNilElement() const {
        const QStringView nil =
            m_reader.attributes().value(QString::fromLatin1(XsiNamespace), QStringLiteral("nil"));
        return nil == QLatin1String("true") || nil == QLatin1String("1");
    }

    QString text() {
        const QString t = m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return t;
    }

    static bool isEmptySchemaElement(const QString& fragment) {
        QXmlStreamReader in(fragment);
        while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
        }
        if (in.name() != QLatin1String("schema") ||
            in.namespaceUri() != QLatin1String(XsdNamespace))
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

    // The reader is on the start element of a value of `type`; leaves it on its end element.
    // `nil` tells whether the element was sent as nil.
    Value readValue(const TypeInfo& declared, bool& nil, const QString& itemName = {}) {
        const TypeInfo& type = resolved(declared);
        nil = false;
        if (type.kind == TypeKind::Builtin && type.builtin == Builtin::XmlDocument) {
            QString fragment;
            if (nextChild()) {
                fragment = fragmentOf(m_reader);
                if (nextChild())
                    fail(QStringLiteral("mais de um elemento no documento embutido"));
            }
            return XmlFragment{fragment};
        }
        if (isNilElement()) {
            nil = true;
            m_reader.skipCurrentElement();
            return defaultValue(declared);
        }
        if (type.isClass())
            return readObject(type);
        if (type.isArray()) {
            auto array = std::make_unique<RemotableArray>(type);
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
        if (type.kind == TypeKind::Builtin && type.builtin == Builtin::AnyType) {
            QString xsiType = m_reader.attributes()
                                  .value(QString::fromLatin1(XsiNamespace), QStringLiteral("type"))
                                  .toString();
            xsiType = xsiType.section(QLatin1Char(':'), -1);
            const QString t = text();
            if (xsiType == QLatin1String("int"))
                return QVariant(t.toInt());
            if (xsiType == QLatin1String("long"))
                return QVariant(t.toLongLong());
            if (xsiType == QLatin1String("double"))
                return QVariant(t.toDouble());
            if (xsiType == QLatin1String("boolean"))
                return QVariant(t == QLatin1String("true") || t == QLatin1String("1"));
            if (xsiType == QLatin1String("dateTime"))
                return QVariant(XsdDateTime::fromXml(t));
            return QVariant(t);
        }
        const QString t = text();
        if (type.isEnum()) {
            const int index = type.enumValues.indexOf(t);
            if (index < 0)
                fail(QStringLiteral("\"%1\" não é um valor de %2").arg(t, type.name));
            return EnumValue{index};
        }
        bool ok = true;
        switch (type.builtin) {
        case Builtin::String:
            return t;
        case Builtin::Int:
        case Builtin::Long:
        case Builtin::Short:
        case Builtin::UnsignedByte: {
            const qint64 n = t.trimmed().toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" não é um %2").arg(t, type.name));
            return n;
        }
        case Builtin::Boolean:
            if (t == QLatin1String("true") || t == QLatin1String("1"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("0"))
                return false;
            fail(QStringLiteral("\"%1\" não é um boolean").arg(t));
        case Builtin::Double: {
            const double d = t.trimmed().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" não é um double").arg(t));
            return d;
        }
        case Builtin::Decimal:
            if (!XsdDecimal::isValid(t.trimmed()))
                fail(QStringLiteral("\"%1\" não é um decimal").arg(t));
            return std::make_unique<XsdDecimal>(t);
        case Builtin::DateTime: {
            const QDateTime dt = XsdDateTime::fromXml(t);
            if (!dt.isValid())
                fail(QStringLiteral("\"%1\" não é um dateTime").arg(t));
            return std::make_unique<XsdDateTime>(dt);
        }
        default:
            break;
        }
        fail(QStringLiteral("tipo %1 não suportado").arg(type.name));
    }

    std::unique_ptr<RemotableObject> readObject(const TypeInfo& type) {
        auto object = std::make_unique<RemotableObject>(type);
        readProperties(*object);
        return object;
    }

    void store(RemotableObject& object, const PropertyInfo& p, Value value, bool nil) {
        try {
            if (nil && (p.flags & IsNillable))
                object.setNil(p.name);
            else
                object.set(p.name, std::move(value));
        } catch (const SoapError& e) {
            fail(e.message());
        }
    }

    void readProperties(RemotableObject& object) {
        while (nextChild()) {
            const QString local = m_reader.name().toString();
            const PropertyInfo* property = nullptr;
            for (const PropertyInfo* p : object.properties()) {
                const TypeInfo& t = resolved(*p->type);
                const QString itemName = itemNameOf(object.type(), *p);
                const bool unbounded = (p->flags & IsUnbounded) && t.isArray();
                if ((p->flags & IsElementReference)
                        ? local == QLatin1String("schema") || local == p->name
                    : unbounded ? local == (itemName.isEmpty() ? p->name : itemName)
                                : local == p->name) {
                    property = p;
                    break;
                }
            }
            if (!property)
                fail(QStringLiteral("elemento inesperado \"%1\" em %2")
                         .arg(local, object.type().name));
            const TypeInfo& t = resolved(*property->type);
            bool nil = false;
            if (property->flags & IsElementReference) {
                QString fragment = fragmentOf(m_reader);
                if (isEmptySchemaElement(fragment))
                    fragment.clear();
                store(object, *property, XmlFragment{fragment}, false);
            } else if ((property->flags & IsUnbounded) && t.isArray()) {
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
    }

private:
    QXmlStreamReader m_reader;
    bool m_rpc;
};

} // namespace

// -----------------------------------------------------------------------------------------------
// SoapMessage

SoapMessage::SoapMessage(const QString& interfaceName, const QString& operation, Kind kind)
    : m_kind(kind) {
    auto entry = InterfaceRegistry::instance().entry(interfaceName);
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    m_entry = *entry;
    m_operation = m_entry.type->operation(operation);
    if (!m_operation)
        throw SoapError(
            QStringLiteral("Interface %1 não tem a operação %2").arg(interfaceName, operation));
    auto addPart = [&](const QString& name, const TypeInfo* type, bool isResult) {
        MessagePart part;
        part.name = name;
        part.type = type;
        part.isResult = isResult;
        if (const ParamRegistration* reg = m_entry.param(operation, name)) {
            part.flags = reg->flags;
            part.annotation = reg->annotation;
        }
        m_parts.push_back(part);
        m_values.push_back(defaultValue(*type));
    };
    if (kind == Kind::Response && m_operation->result)
        addPart(resultName(), m_operation->result, true);
    for (const ParamInfo& p : m_operation->params) {
        const bool sent = kind == Kind::Request ? p.direction != ParamDirection::Out
                                                : p.direction != ParamDirection::In;
        if (sent)
            addPart(p.name, p.type, false);
    }
}

QString SoapMessage::resultName() const {
    if (const MethodRegistration* m = m_entry.method(m_operation->name)) {
        const QString name = annotationValue(m->annotation, QStringLiteral("ReturnName"));
        if (!name.isEmpty())
            return name;
    }
    return m_entry.isDocument() ? m_operation->name + QStringLiteral("Result")
                                : QStringLiteral("return");
}

const MessagePart& SoapMessage::part(const QString& name) const {
    for (const MessagePart& p : m_parts)
        if (p.name == name)
            return p;
    throw SoapError(
        QStringLiteral("A mensagem de %1 não tem a parte %2").arg(m_operation->name, name));
}

void SoapMessage::set(const QString& partName, Value value) {
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].name == partName) {
            checkValue(*m_parts[i].type, value, m_operation->name + QLatin1Char('.') + partName);
            m_values[i] = std::move(value);
            return;
        }
    }
    part(partName); // throws
}

const Value& SoapMessage::value(const QString& partName) const {
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].name == partName)
            return m_values[i];
    part(partName);
    Q_UNREACHABLE();
}

RemotableObject* SoapMessage::object(const QString& partName) const {
    const auto* p = std::get_if<std::unique_ptr<RemotableObject>>(&value(partName));
    return p ? p->get() : nullptr;
}

void SoapMessage::addHeader(std::unique_ptr<RemotableObject> header) {
    if (!header)
        throw SoapError(QStringLiteral("Cabeçalho nulo"));
    for (const HeaderRegistration& h : m_entry.headers)
        if (header->type().derivesFrom(h.headerClass.get()) && h.appliesTo(m_operation->name)) {
            m_headers.push_back(std::move(header));
            return;
        }
    throw SoapError(QStringLiteral("%1 não é um cabeçalho registrado de %2")
                        .arg(header->type().name, m_entry.type->name));
}

bool SoapMessage::equals(const SoapMessage& other) const {
    if (m_entry.type != other.m_entry.type || m_operation->name != other.m_operation->name ||
        m_kind != other.m_kind || m_values.size() != other.m_values.size() ||
        m_headers.size() != other.m_headers.size())
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const bool nilA = isNullish(m_values[i]), nilB = isNullish(other.m_values[i]);
        if (nilA != nilB || (!nilA && !valuesEqual(m_values[i], other.m_values[i])))
            return false;
    }
    for (std::size_t i = 0; i < m_headers.size(); ++i)
        if (!m_headers[i]->equals(*other.m_headers[i]))
            return false;
    return true;
}

QString SoapMessage::dump() const {
    QString text =
        QStringLiteral("%1.%2 (%3)\n")
            .arg(m_entry.type->name, m_operation->name,
                 m_kind == Kind::Request ? QStringLiteral("pedido") : QStringLiteral("resposta"));
    for (const auto& h : m_headers)
        text += QStringLiteral("  cabeçalho ") + h->dump(1) + QLatin1Char('\n');
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        text += QStringLiteral("  %1 = %2\n").arg(m_parts[i].name, describeValue(m_values[i]));
    return text;
}

// -----------------------------------------------------------------------------------------------

QByteArray writeEnvelope(const SoapMessage& message) {
    const InterfaceEntry& entry = message.interfaceEntry();
    const bool rpc = !entry.isDocument();
    QByteArray buffer;
    EnvelopeWriter w(&buffer, rpc);
    QXmlStreamWriter& xml = w.xml();
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    const QString env = QString::fromLatin1(SoapEnvelopeNamespace);
    xml.writeNamespace(env, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(QString::fromLatin1(XsdNamespace), QStringLiteral("xsd"));
    xml.writeNamespace(QString::fromLatin1(XsiNamespace), QStringLiteral("xsi"));
    if (rpc)
        xml.writeNamespace(QString::fromLatin1(SoapEncodingNamespace), QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(env, QStringLiteral("Envelope"));
    QStringList namespaces{entry.ns};
    QSet<const TypeInfo*> seen;
    for (const MessagePart& p : message.parts())
        collectNamespaces(p.type, seen, namespaces);
    for (const auto& h : message.headers()) {
        collectNamespaces(&h->type(), seen, namespaces);
        for (const HeaderRegistration& reg : entry.headers)
            if (!namespaces.contains(reg.ns))
                namespaces << reg.ns;
    }
    w.declare(namespaces);

    if (!message.headers().empty()) {
        xml.writeStartElement(env, QStringLiteral("Header"));
        for (const auto& header : message.headers()) {
            for (const HeaderRegistration& reg : entry.headers) {
                if (!header->type().derivesFrom(reg.headerClass.get()))
                    continue;
                w.start(rpc ? entry.ns : reg.ns, reg.name);
                if (rpc)
                    w.writeTypeAttribute(w.qname(header->type()));
                w.writeProperties(*header, false);
                xml.writeEndElement();
                break;
            }
        }
        xml.writeEndElement();
    }
    xml.writeStartElement(env, QStringLiteral("Body"));
    const QString wrapper = message.kind() == SoapMessage::Kind::Request
                                ? message.operation().name
                                : message.operation().name + QStringLiteral("Response");
    xml.writeStartElement(entry.ns, wrapper);
    if (rpc)
        xml.writeAttribute(env, QStringLiteral("encodingStyle"),
                           QString::fromLatin1(SoapEncodingNamespace));
    for (const MessagePart& p : message.parts()) {
        const bool unqualified = rpc || (p.flags & IsUnqualified);
        const QString itemName = annotationValue(p.annotation, QStringLiteral("ArrayItemName"));
        w.writeElement(unqualified ? QString() : entry.ns, p.name, *p.type, message.value(p.name),
                       false, itemName, unqualified);
    }
    xml.writeEndElement(); // wrapper
    xml.writeEndElement(); // Body
    xml.writeEndElement(); // Envelope
    xml.writeEndDocument();
    return buffer;
}

std::unique_ptr<SoapMessage> readEnvelope(const QString& interfaceName, const QByteArray& xml) {
    auto entry = InterfaceRegistry::instance().entry(interfaceName);
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    const bool rpc = !entry->isDocument();
    EnvelopeReader r(xml, rpc);
    QXmlStreamReader& in = r.xml();
    const QString env = QString::fromLatin1(SoapEnvelopeNamespace);
    if (!r.nextChild() || in.name() != QLatin1String("Envelope") || in.namespaceUri() != env)
        r.fail(QStringLiteral("esperado soap:Envelope"));
    std::vector<std::unique_ptr<RemotableObject>> headers;
    std::unique_ptr<SoapMessage> message;
    while (r.nextChild()) {
        if (in.namespaceUri() != env)
            r.fail(
                QStringLiteral("elemento inesperado \"%1\" no envelope").arg(in.name().toString()));
        if (in.name() == QLatin1String("Header")) {
            while (r.nextChild()) {
                const HeaderRegistration* found = nullptr;
                for (const HeaderRegistration& h : entry->headers)
                    if (in.name() == h.name && (rpc || in.namespaceUri() == h.ns))
                        found = &h;
                if (!found)
                    r.fail(
                        QStringLiteral("cabeçalho desconhecido \"%1\"").arg(in.name().toString()));
                headers.push_back(r.readObject(*found->headerClass));
            }
        } else if (in.name() == QLatin1String("Body")) {
            if (!r.nextChild())
                r.fail(QStringLiteral("corpo vazio"));
            const QString local = in.name().toString();
            if (local == QLatin1String("Fault"))
                r.fail(QStringLiteral("falha SOAP recebida"));
            if (in.namespaceUri() != entry->ns)
                r.fail(QStringLiteral("namespace %1 onde se esperava %2")
                           .arg(in.namespaceUri().toString(), entry->ns));
            SoapMessage::Kind kind = SoapMessage::Kind::Request;
            QString operation = local;
            if (!entry->type->operation(local) && local.endsWith(QLatin1String("Response"))) {
                operation = local.chopped(8);
                kind = SoapMessage::Kind::Response;
            }
            if (!entry->type->operation(operation))
                r.fail(QStringLiteral("operação desconhecida \"%1\"").arg(local));
            message = std::make_unique<SoapMessage>(interfaceName, operation, kind);
            while (r.nextChild()) {
                const QString partName = in.name().toString();
                const MessagePart* part = nullptr;
                for (const MessagePart& p : message->parts())
                    if (p.name == partName)
                        part = &p;
                if (!part)
                    r.fail(QStringLiteral("parte inesperada \"%1\" em %2").arg(partName, local));
                const bool unqualified = rpc || (part->flags & IsUnqualified);
                if (in.namespaceUri() != (unqualified ? QString() : entry->ns))
                    r.fail(QStringLiteral("a parte \"%1\" está no namespace \"%2\"")
                               .arg(partName, in.namespaceUri().toString()));
                bool nil = false;
                Value value =
                    r.readValue(*part->type, nil,
                                annotationValue(part->annotation, QStringLiteral("ArrayItemName")));
                try {
                    message->set(partName, std::move(value));
                } catch (const SoapError& e) {
                    r.fail(e.message());
                }
            }
            while (r.nextChild())
                in.skipCurrentElement();
        } else {
            r.fail(
                QStringLiteral("elemento inesperado \"%1\" no envelope").arg(in.name().toString()));
        }
    }
    if (in.hasError())
        r.fail(in.errorString());
    if (!message)
        r.fail(QStringLiteral("envelope sem corpo"));
    for (auto& h : headers)
        message->addHeader(std::move(h));
    return message;
}

QByteArray writeObjectDocument(const RemotableObject& object, const QString& elementName) {
    QByteArray buffer;
    EnvelopeWriter w(&buffer, false);
    QXmlStreamWriter& xml = w.xml();
    xml.writeStartDocument();
    xml.writeNamespace(QString::fromLatin1(XsiNamespace), QStringLiteral("xsi"));
    xml.writeNamespace(QString::fromLatin1(XsdNamespace), QStringLiteral("xsd"));
    const auto names = namesOf(object.type());
    xml.writeStartElement(names.ns, elementName.isEmpty() ? names.xmlName : elementName);
    QStringList namespaces;
    QSet<const TypeInfo*> seen;
    collectNamespaces(&object.type(), seen, namespaces);
    w.declare(namespaces);
    w.writeProperties(object, false);
    xml.writeEndElement();
    xml.writeEndDocument();
    return buffer;
}

std::unique_ptr<RemotableObject> readObjectDocument(const TypeInfo& type, const QByteArray& xml) {
    EnvelopeReader r(xml, false);
    if (!r.nextChild())
        r.fail(QStringLiteral("documento vazio"));
    return r.readObject(type);
}

QString canonicalXmlFragment(const QString& xml) {
    if (xml.isEmpty())
        return {};
    QXmlStreamReader in(xml);
    while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
    }
    if (in.hasError())
        throw SoapError(QStringLiteral("Documento XML inválido: %1").arg(in.errorString()));
    return fragmentOf(in);
}

} // namespace platform::soap
