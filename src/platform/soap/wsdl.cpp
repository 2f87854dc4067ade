/*
 * Produces a WSDL 1.1 document for one registered interface by streaming XML from a private writer
 * class. WsdlWriter first walks every operation parameter, result and header class to collect the
 * reachable types, give each namespace a prefix and group type definitions by namespace. Only
 * after that walk does it write the root element, because the root's prefix declarations depend on
 * it. The sections then follow in a fixed order: schemas, messages, port type, binding and
 * service, each referring to names an earlier one defined. Whether the interface is document or
 * RPC style is fixed at construction and changes nearly every section.
 */
#include "platform/soap/wsdl.h"

#include "platform/soap/registries.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>
#include <map>

namespace platform::soap {

namespace {

constexpr const char* WsdlNamespace = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char* WsdlSoapNamespace = "http://schemas.xmlsoap.org/wsdl/soap/";

// The type whose definition describes `type` on the wire: an element class is its data class.
const TypeInfo* definingType(const TypeInfo* type) {
    // Climbs while the type is an element class with a base, so an element class E deriving from
    // data class D yields D; a null type, or an element class with no base, comes back unchanged.
    while (type && type->isElementClass && type->base)
        type = type->base;
    return type;
}

class WsdlWriter {
public:
    // The style is read once here; m_rpc is true for any entry that is not document style and
    // steers schemas, messages and binding alike.
    WsdlWriter(const InterfaceEntry& entry, QByteArray* out) : m_entry(entry), m_xml(out) {
        m_rpc = !entry.isDocument();
    }

    void write() {
        // Must run before any writing: the root element declares a prefix for every namespace the
        // walk found, and every section looks prefixes up by namespace.
        collect();
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("wsdl:definitions"));
        m_xml.writeAttribute(QStringLiteral("name"), m_entry.type->name);
        m_xml.writeAttribute(QStringLiteral("targetNamespace"), m_entry.ns);
        m_xml.writeAttribute(QStringLiteral("xmlns:wsdl"), QString::fromLatin1(WsdlNamespace));
        m_xml.writeAttribute(QStringLiteral("xmlns:soap"), QString::fromLatin1(WsdlSoapNamespace));
        m_xml.writeAttribute(QStringLiteral("xmlns:xsd"), QString::fromLatin1(XsdNamespace));
        m_xml.writeAttribute(QStringLiteral("xmlns:soapenc"),
                             QString::fromLatin1(SoapEncodingNamespace));
        m_xml.writeAttribute(QStringLiteral("xmlns:tns"), m_entry.ns);
        // The interface namespace was declared as tns just above, so it is skipped here to avoid
        // declaring it twice.
        for (const QString& ns : m_namespaces)
            if (ns != m_entry.ns)
                m_xml.writeAttribute(QStringLiteral("xmlns:") + m_prefixes.value(ns), ns);
        writeTypes();
        writeMessages();
        writePortType();
        writeBinding();
        writeService();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // ---- what the interface reaches
    void reach(const TypeInfo* type) {
        // Builtin types need no definition of their own; null covers a missing base or item type.
        if (!type || type->kind == TypeKind::Builtin)
            return;
        const TypeInfo* t = definingType(type);
        // The seen set stops the recursion on types that refer to themselves or to each other, and
        // on types reached by several paths.
        if (m_seen.contains(t))
            return;
        m_seen.insert(t);
        const TypeEntry e = entryOf(*t);
        addNamespace(e.ns);
        // Two distinct types can map to the same namespace and XML name; this key keeps only the
        // first of them, so a schema never defines one name twice.
        const QString key = e.ns + QLatin1Char('|') + e.xmlName();
        if (!m_definedKeys.contains(key)) {
            m_definedKeys.insert(key);
            // Definitions are appended in discovery order, so within a namespace's schema a type
            // comes before the base, item and property types it leads to.
            m_definitions[e.ns].push_back(t);
        }
        // The walk still descends from a type whose key was already taken, because only the seen
        // check decides whether to descend.
        reach(t->base);
        reach(t->itemType);
        for (const PropertyInfo& p : t->properties)
            reach(p.type);
    }

    TypeEntry entryOf(const TypeInfo& type) const {
        // A registered entry wins; otherwise the namespace and name come from what the type itself
        // declares.
        if (auto e = TypeRegistry::instance().entry(type))
            return *e;
        TypeEntry e;
        e.ns = type.declaredNamespace;
        e.name = type.xmlName;
        return e;
    }

    void addNamespace(const QString& ns) {
        // An empty namespace gets no prefix, and a namespace keeps the prefix it was first given.
        if (ns.isEmpty() || m_prefixes.contains(ns))
            return;
        m_namespaces << ns;
        // The prefix count is read before the insertion: collect() adds the interface namespace
        // first as tns, so the next namespace sees one prefix and becomes ns2, and the one after
        // becomes ns3.
        m_prefixes.insert(ns, ns == m_entry.ns ? QStringLiteral("tns")
                                               : QStringLiteral("ns%1").arg(m_prefixes.size() + 1));
    }

    void collect() {
        // Registering the interface namespace first gives it the tns prefix and the first place in
        // the list, and so the first schema.
        addNamespace(m_entry.ns);
        for (const OperationInfo& op : m_entry.type->operations) {
            for (const ParamInfo& p : op.params)
                reach(p.type);
            reach(op.result);
        }
        for (const HeaderRegistration& h : m_entry.headers) {
            // The header's own namespace is registered even when its class lives elsewhere,
            // because the header element is declared in the schema of that namespace.
            addNamespace(h.ns);
            reach(h.headerClass.get());
        }
    }

    QString qname(const TypeInfo& type) const {
        // XmlDocument is written as xsd:anyType; any other builtin uses its own name under the xsd
        // prefix, so a builtin named string becomes xsd:string.
        if (type.kind == TypeKind::Builtin) {
            if (type.builtin == Builtin::XmlDocument)
                return QStringLiteral("xsd:anyType");
            return QStringLiteral("xsd:") + type.name;
        }
        const TypeInfo* t = definingType(&type);
        const TypeEntry e = entryOf(*t);
        // The prefix is looked up in m_prefixes, so the type's namespace must already have been
        // registered by collect().
        return m_prefixes.value(e.ns) + QLatin1Char(':') + e.xmlName();
    }

    // ---- types
    void writeTypes() {
        m_xml.writeStartElement(QStringLiteral("wsdl:types"));
        QStringList schemas = m_namespaces;
        for (const QString& ns : schemas) {
            // Only document style, and only in the interface namespace, carries the operation
            // wrapper elements that the messages' parameters parts point at.
            const bool hasWrappers = !m_rpc && ns == m_entry.ns;
            bool hasHeaderElements = false;
            for (const HeaderRegistration& h : m_entry.headers)
                hasHeaderElements = hasHeaderElements || h.ns == ns;
            // A namespace with no types, no wrappers and no header elements gets no schema of its
            // own, yet it still appears in the other schemas' imports.
            if (m_definitions[ns].empty() && !hasWrappers && !hasHeaderElements)
                continue;
            m_xml.writeStartElement(QStringLiteral("xsd:schema"));
            m_xml.writeAttribute(QStringLiteral("targetNamespace"), ns);
            // RPC/encoded messages use unqualified child elements; document/literal messages
            // qualify them by namespace.
            m_xml.writeAttribute(QStringLiteral("elementFormDefault"),
                                 m_rpc ? QStringLiteral("unqualified")
                                       : QStringLiteral("qualified"));
            // Each schema imports every other collected namespace, whether or not it refers to one
            // of its types, so references across namespaces resolve.
            for (const QString& other : m_namespaces) {
                if (other == ns)
                    continue;
                m_xml.writeStartElement(QStringLiteral("xsd:import"));
                m_xml.writeAttribute(QStringLiteral("namespace"), other);
                m_xml.writeEndElement();
            }
            // RPC array types restrict soapenc:Array, so the encoding namespace is imported as
            // well.
            if (m_rpc) {
                m_xml.writeStartElement(QStringLiteral("xsd:import"));
                m_xml.writeAttribute(QStringLiteral("namespace"),
                                     QString::fromLatin1(SoapEncodingNamespace));
                m_xml.writeEndElement();
            }
            if (hasWrappers)
                writeWrapperElements();
            // Header elements are declared in their registered namespace, named after the header
            // and typed by its class; the header messages point at them by that prefix and name.
            for (const HeaderRegistration& h : m_entry.headers) {
                if (h.ns != ns)
                    continue;
                m_xml.writeStartElement(QStringLiteral("xsd:element"));
                m_xml.writeAttribute(QStringLiteral("name"), h.name);
                m_xml.writeAttribute(QStringLiteral("type"), qname(*h.headerClass));
                m_xml.writeEndElement();
            }
            for (const TypeInfo* t : m_definitions[ns])
                writeDefinition(*t);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeWrapperElements() {
        for (const OperationInfo& op : m_entry.type->operations) {
            // Each operation gets two elements: the request, named as the operation, and the
            // response, with a Response suffix. The request carries In and InOut parameters; the
            // response carries the result first, under the entry's result name, then Out and InOut
            // parameters. For Get with id (In), buf (InOut) and a result, that gives Get(id, buf)
            // and GetResponse(result, buf).
            for (int response = 0; response < 2; ++response) {
                m_xml.writeStartElement(QStringLiteral("xsd:element"));
                m_xml.writeAttribute(QStringLiteral("name"),
                                     response ? op.name + QStringLiteral("Response") : op.name);
                m_xml.writeStartElement(QStringLiteral("xsd:complexType"));
                m_xml.writeStartElement(QStringLiteral("xsd:sequence"));
                if (response && op.result)
                    writeParamElement(op.name, m_entry.resultName(op.name), *op.result);
                for (const ParamInfo& p : op.params) {
                    const bool sent = response ? p.direction != ParamDirection::In
                                               : p.direction != ParamDirection::Out;
                    if (sent)
                        writeParamElement(op.name, p.name, *p.type);
                }
                m_xml.writeEndElement();
                m_xml.writeEndElement();
                m_xml.writeEndElement();
            }
        }
    }

    void writeParamElement(const QString& operation, const QString& name, const TypeInfo& type) {
        ElementFlags flags = NoFlags;
        QString itemName;
        // Flags and the ArrayItemName annotation come from the parameter's registration, if there
        // is one; without a registration the element is plain.
        if (const ParamRegistration* p = m_entry.param(operation, name)) {
            flags = p->flags;
            itemName = annotationValue(p->annotation, QStringLiteral("ArrayItemName"));
        }
        const bool unqualified = flags & IsUnqualified;
        // Aliases are resolved only to learn whether the value is an array; the type attribute
        // below still names the declared type through qname.
        const TypeInfo& t = resolveAlias(type);
        // An array whose items the message names otherwise than the array type does (or leaves
        // unqualified) gets a type of its own, as the envelope writer writes it.
        const bool ownArrayType =
            !m_rpc && t.isArray() &&
            ((!itemName.isEmpty() && itemName != defaultItemName(t)) || unqualified);
        m_xml.writeStartElement(QStringLiteral("xsd:element"));
        m_xml.writeAttribute(QStringLiteral("name"), name);
        // An element with its own array type carries the anonymous complexType written below
        // instead of a type attribute.
        if (!ownArrayType)
            m_xml.writeAttribute(QStringLiteral("type"), qname(type));
        if (flags & IsNillable)
            m_xml.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        if (unqualified)
            m_xml.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        if (ownArrayType) {
            m_xml.writeStartElement(QStringLiteral("xsd:complexType"));
            writeArrayItems(t, itemName.isEmpty() ? defaultItemName(t) : itemName, unqualified);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    QString defaultItemName(const TypeInfo& array) const {
        const TypeInfo& item = resolveAlias(*array.itemType);
        // Builtin items use their builtin name, and other items use the registered XML name of
        // their defining type; an array of a class registered as Item therefore names its items
        // Item.
        return item.kind == TypeKind::Builtin ? item.name : entryOf(*definingType(&item)).xmlName();
    }

    // The sequence of a document/literal array type: its items, repeated.
    void writeArrayItems(const TypeInfo& array, const QString& itemName, bool unqualified) {
        // The items may be absent or repeat without bound, and items of a reference kind may also
        // be nil.
        m_xml.writeStartElement(QStringLiteral("xsd:sequence"));
        m_xml.writeStartElement(QStringLiteral("xsd:element"));
        m_xml.writeAttribute(QStringLiteral("name"), itemName);
        m_xml.writeAttribute(QStringLiteral("type"), qname(*array.itemType));
        m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        if (resolveAlias(*array.itemType).isReferenceKind())
            m_xml.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        if (unqualified)
            m_xml.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void writeDefinition(const TypeInfo& type) {
        const TypeEntry e = entryOf(type);
        switch (type.kind) {
        case TypeKind::Class: {
            m_xml.writeStartElement(QStringLiteral("xsd:complexType"));
            m_xml.writeAttribute(QStringLiteral("name"), e.xmlName());
            // The base is resolved to its defining type too, so a class deriving from an element
            // class extends that element class's data class.
            const TypeInfo* base = definingType(type.base);
            if (base) {
                m_xml.writeStartElement(QStringLiteral("xsd:complexContent"));
                m_xml.writeStartElement(QStringLiteral("xsd:extension"));
                m_xml.writeAttribute(QStringLiteral("base"), qname(*base));
            }
            m_xml.writeStartElement(QStringLiteral("xsd:sequence"));
            // Only the type's own properties are listed; the inherited ones come through the
            // extension base.
            for (const PropertyInfo& p : type.properties)
                writeProperty(type, p);
            m_xml.writeEndElement();
            if (base) {
                m_xml.writeEndElement();
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
            break;
        }
        case TypeKind::Array: {
            m_xml.writeStartElement(QStringLiteral("xsd:complexType"));
            m_xml.writeAttribute(QStringLiteral("name"), e.xmlName());
            // RPC style restricts soapenc:Array, accepts items of any element name and states the
            // item type through the arrayType attribute as prefix:Item[]; document style writes a
            // plain repeated sequence named by the default item name.
            if (m_rpc) {
                m_xml.writeStartElement(QStringLiteral("xsd:complexContent"));
                m_xml.writeStartElement(QStringLiteral("xsd:restriction"));
                m_xml.writeAttribute(QStringLiteral("base"), QStringLiteral("soapenc:Array"));
                // The items, whatever their element names, typed by their xsi:type.
                m_xml.writeStartElement(QStringLiteral("xsd:sequence"));
                m_xml.writeStartElement(QStringLiteral("xsd:any"));
                m_xml.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
                m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
                m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
                m_xml.writeEndElement();
                m_xml.writeEndElement();
                m_xml.writeStartElement(QStringLiteral("xsd:attribute"));
                m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("soapenc:arrayType"));
                m_xml.writeAttribute(QStringLiteral("wsdl:arrayType"),
                                     qname(*type.itemType) + QStringLiteral("[]"));
                m_xml.writeEndElement();
                m_xml.writeEndElement();
                m_xml.writeEndElement();
            } else {
                writeArrayItems(type, defaultItemName(type), false);
            }
            m_xml.writeEndElement();
            break;
        }
        case TypeKind::Enumeration:
        case TypeKind::Alias: {
            m_xml.writeStartElement(QStringLiteral("xsd:simpleType"));
            m_xml.writeAttribute(QStringLiteral("name"), e.xmlName());
            m_xml.writeStartElement(QStringLiteral("xsd:restriction"));
            // An enumeration restricts xsd:string; an alias restricts the qualified name of the
            // type it aliases.
            m_xml.writeAttribute(QStringLiteral("base"), type.isEnum()
                                                             ? QStringLiteral("xsd:string")
                                                             : qname(*type.aliasOf));
            // One enumeration facet is written for each entry of enumValues, for aliases as well
            // as enumerations.
            for (const QString& value : type.enumValues) {
                m_xml.writeStartElement(QStringLiteral("xsd:enumeration"));
                m_xml.writeAttribute(QStringLiteral("value"), value);
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            break;
        }
        // A builtin needs no definition, so nothing is written for it.
        case TypeKind::Builtin:
            break;
        }
    }

    void writeProperty(const TypeInfo& owner, const PropertyInfo& p) {
        m_xml.writeStartElement(QStringLiteral("xsd:element"));
        // An element-reference property becomes a reference to xsd:schema, with no name, type or
        // occurrence attributes.
        if (p.flags & IsElementReference) {
            m_xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("xsd:schema"));
            m_xml.writeEndElement();
            return;
        }
        const TypeInfo& type = resolveAlias(*p.type);
        // An unbounded array property is flattened: its items repeat directly in the owner's
        // sequence with no wrapper element, under the item name and typed by the item type.
        const bool unbounded = (p.flags & IsUnbounded) && type.isArray();
        const QString annotated = annotationValue(entryOf(owner).propertyAnnotation(p.name),
                                                  QStringLiteral("ArrayItemName"));
        // As with parameters, a document-style array whose annotated item name differs from the
        // default, or whose element is unqualified, gets an anonymous type; a flattened array
        // never does.
        const bool ownArrayType = !m_rpc && !unbounded && type.isArray() &&
                                  ((!annotated.isEmpty() && annotated != defaultItemName(type)) ||
                                   (p.flags & IsUnqualified));
        m_xml.writeAttribute(QStringLiteral("name"), unbounded ? itemName(owner, p) : p.name);
        if (!ownArrayType)
            m_xml.writeAttribute(QStringLiteral("type"),
                                 qname(unbounded ? *type.itemType : *p.type));
        if (p.flags & IsOptional)
            m_xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        // maxOccurs follows the flag alone, so an unbounded property that is not an array keeps
        // its own name and type but may still repeat.
        if (p.flags & IsUnbounded)
            m_xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        if (p.flags & IsNillable)
            m_xml.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        if (p.flags & IsUnqualified)
            m_xml.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        if (ownArrayType) {
            m_xml.writeStartElement(QStringLiteral("xsd:complexType"));
            writeArrayItems(type, annotated.isEmpty() ? defaultItemName(type) : annotated,
                            p.flags & IsUnqualified);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    QString itemName(const TypeInfo& owner, const PropertyInfo& p) const {
        const QString annotation = entryOf(owner).propertyAnnotation(p.name);
        const QString name = annotationValue(annotation, QStringLiteral("ArrayItemName"));
        // Without an ArrayItemName annotation, the repeated items take the property's name.
        return name.isEmpty() ? p.name : name;
    }

    // ---- messages, port type, binding
    QString messageName(const OperationInfo& op, bool response) const {
        return op.name + (response ? QStringLiteral("Response") : QStringLiteral("Request"));
    }

    void writeMessages() {
        for (const OperationInfo& op : m_entry.type->operations) {
            for (int response = 0; response < 2; ++response) {
                m_xml.writeStartElement(QStringLiteral("wsdl:message"));
                m_xml.writeAttribute(QStringLiteral("name"), messageName(op, response));
                // Document style has one part named parameters, pointing at the wrapper element
                // written in writeTypes; the request wrapper has no suffix, unlike the Request
                // message.
                if (!m_rpc) {
                    m_xml.writeStartElement(QStringLiteral("wsdl:part"));
                    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                    m_xml.writeAttribute(QStringLiteral("element"),
                                         QStringLiteral("tns:") + op.name +
                                             (response ? QStringLiteral("Response") : QString()));
                    m_xml.writeEndElement();
                } else {
                    // RPC style has one typed part per value, with the same direction rules and
                    // order as the wrapper elements.
                    if (response && op.result)
                        writePart(m_entry.resultName(op.name), *op.result);
                    for (const ParamInfo& p : op.params) {
                        const bool sent = response ? p.direction != ParamDirection::In
                                                   : p.direction != ParamDirection::Out;
                        if (sent)
                            writePart(p.name, *p.type);
                    }
                }
                m_xml.writeEndElement();
            }
        }
        // Each header gets its own message, named with a Header suffix, whose single part points
        // at the header element declared in the header's namespace; the binding refers to these
        // names.
        for (const HeaderRegistration& h : m_entry.headers) {
            m_xml.writeStartElement(QStringLiteral("wsdl:message"));
            m_xml.writeAttribute(QStringLiteral("name"), h.name + QStringLiteral("Header"));
            m_xml.writeStartElement(QStringLiteral("wsdl:part"));
            m_xml.writeAttribute(QStringLiteral("name"), h.name);
            m_xml.writeAttribute(QStringLiteral("element"),
                                 m_prefixes.value(h.ns) + QLatin1Char(':') + h.name);
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
    }

    void writePart(const QString& name, const TypeInfo& type) {
        m_xml.writeStartElement(QStringLiteral("wsdl:part"));
        m_xml.writeAttribute(QStringLiteral("name"), name);
        m_xml.writeAttribute(QStringLiteral("type"), qname(type));
        m_xml.writeEndElement();
    }

    void writePortType() {
        m_xml.writeStartElement(QStringLiteral("wsdl:portType"));
        m_xml.writeAttribute(QStringLiteral("name"), m_entry.type->name);
        for (const OperationInfo& op : m_entry.type->operations) {
            m_xml.writeStartElement(QStringLiteral("wsdl:operation"));
            m_xml.writeAttribute(QStringLiteral("name"), op.name);
            m_xml.writeStartElement(QStringLiteral("wsdl:input"));
            m_xml.writeAttribute(QStringLiteral("message"),
                                 QStringLiteral("tns:") + messageName(op, false));
            m_xml.writeEndElement();
            m_xml.writeStartElement(QStringLiteral("wsdl:output"));
            m_xml.writeAttribute(QStringLiteral("message"),
                                 QStringLiteral("tns:") + messageName(op, true));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeBody() {
        m_xml.writeStartElement(QStringLiteral("soap:body"));
        // RPC bodies are encoded under the SOAP encoding style and placed in the interface
        // namespace; document bodies are literal.
        if (m_rpc) {
            m_xml.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
            m_xml.writeAttribute(QStringLiteral("encodingStyle"),
                                 QString::fromLatin1(SoapEncodingNamespace));
            m_xml.writeAttribute(QStringLiteral("namespace"), m_entry.ns);
        } else {
            m_xml.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        }
        m_xml.writeEndElement();
    }

    void writeBinding() {
        m_xml.writeStartElement(QStringLiteral("wsdl:binding"));
        m_xml.writeAttribute(QStringLiteral("name"),
                             m_entry.type->name + QStringLiteral("Binding"));
        m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + m_entry.type->name);
        m_xml.writeStartElement(QStringLiteral("soap:binding"));
        m_xml.writeAttribute(QStringLiteral("style"),
                             m_rpc ? QStringLiteral("rpc") : QStringLiteral("document"));
        m_xml.writeAttribute(QStringLiteral("transport"),
                             QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
        m_xml.writeEndElement();
        for (const OperationInfo& op : m_entry.type->operations) {
            m_xml.writeStartElement(QStringLiteral("wsdl:operation"));
            m_xml.writeAttribute(QStringLiteral("name"), op.name);
            m_xml.writeStartElement(QStringLiteral("soap:operation"));
            // The action comes from the entry's action rule applied to the operation name.
            m_xml.writeAttribute(QStringLiteral("soapAction"), m_entry.soapAction(op.name));
            m_xml.writeAttribute(QStringLiteral("style"),
                                 m_rpc ? QStringLiteral("rpc") : QStringLiteral("document"));
            m_xml.writeEndElement();
            // Input and output receive the same body and the same headers.
            for (int response = 0; response < 2; ++response) {
                m_xml.writeStartElement(response ? QStringLiteral("wsdl:output")
                                                 : QStringLiteral("wsdl:input"));
                writeBody();
                for (const HeaderRegistration& h : m_entry.headers) {
                    // Only headers that apply to this operation are bound, and their use matches
                    // the body's use.
                    if (!h.appliesTo(op.name))
                        continue;
                    m_xml.writeStartElement(QStringLiteral("soap:header"));
                    m_xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") +
                                                                        h.name +
                                                                        QStringLiteral("Header"));
                    m_xml.writeAttribute(QStringLiteral("part"), h.name);
                    m_xml.writeAttribute(QStringLiteral("use"), m_rpc ? QStringLiteral("encoded")
                                                                      : QStringLiteral("literal"));
                    if (h.required)
                        m_xml.writeAttribute(QStringLiteral("wsdl:required"),
                                             QStringLiteral("true"));
                    m_xml.writeEndElement();
                }
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // One service with one port: the contracts carry no endpoint, so the address is a
    // placeholder for the user to replace.
    void writeService() {
        const QString name = m_entry.type->name;
        m_xml.writeStartElement(QStringLiteral("wsdl:service"));
        // The service, port and binding names all derive from the interface name; the Binding
        // suffix used here must match the one in writeBinding.
        m_xml.writeAttribute(QStringLiteral("name"), name + QStringLiteral("Service"));
        m_xml.writeStartElement(QStringLiteral("wsdl:port"));
        m_xml.writeAttribute(QStringLiteral("name"), name + QStringLiteral("Port"));
        m_xml.writeAttribute(QStringLiteral("binding"),
                             QStringLiteral("tns:") + name + QStringLiteral("Binding"));
        m_xml.writeTextElement(QStringLiteral("wsdl:documentation"),
                               QStringLiteral("Substitua o endereço pelo do serviço."));
        m_xml.writeStartElement(QStringLiteral("soap:address"));
        m_xml.writeAttribute(QStringLiteral("location"), placeholderAddress(name));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // Refers to the caller's entry, which must outlive the writer.
    const InterfaceEntry& m_entry;
    QXmlStreamWriter m_xml;
    bool m_rpc = false;
    // Collected namespaces in discovery order, with the interface namespace first; this order
    // drives both the root's prefix declarations and the order of the schemas.
    QStringList m_namespaces;
    // Maps each namespace to its prefix: tns for the interface namespace, nsN for the others.
    QHash<QString, QString> m_prefixes;
    // Types already walked by reach(), keyed by pointer.
    QSet<const TypeInfo*> m_seen;
    // The namespace|xmlName keys of definitions already scheduled.
    QSet<QString> m_definedKeys;
    // The definitions to write, per namespace, in discovery order.
    std::map<QString, std::vector<const TypeInfo*>> m_definitions;
};

} // namespace

QString placeholderAddress(const QString& interfaceName) {
    // A fixed address prefix followed by the interface name.
    return QStringLiteral("https://servico.invalid/") + interfaceName;
}

QByteArray exportWsdl(const QString& interfaceName) {
    const auto entry = InterfaceRegistry::instance().entry(interfaceName);
    // An unregistered interface name throws SoapError and produces no output.
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    QByteArray out;
    // The writer fills out in place; the temporary writer is destroyed before out is returned.
    WsdlWriter(*entry, &out).write();
    return out;
}

} // namespace platform::soap
