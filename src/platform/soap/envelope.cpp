/*
 * Turns a SoapMessage into a SOAP envelope and back, and does the same for a single contract
 * object. Writing declares the SOAP, XML Schema and schema-instance prefixes on Envelope. It then
 * collects every namespace that the message's types and headers reach, has the EnvelopeWriter give
 * each one an ns prefix, and writes Header and Body through that writer. Reading walks the
 * envelope with an EnvelopeReader and matches headers and parts against the InterfaceEntry
 * registered under the given name; headers are attached only after the body has built the message.
 * Whether the interface is document style or RPC decides element qualification and xsi:type
 * attributes on both paths.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/envelope_common.h"
#include "platform/soap/envelope_reader.h"
#include "platform/soap/envelope_writer.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_alias.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

// Walks a type graph depth first and appends the namespace of each non-built-in type it reaches,
// once each, in the order first reached. `seen` stops the walk from looping between types that
// refer to each other. It keys on the pointer as given, before alias resolution.
void collectNamespaces(const TypeInfo* type, QSet<const TypeInfo*>& seen, QStringList& out) {
    if (!type || seen.contains(type))
        return;
    seen.insert(type);
    // Aliases are followed first, so the namespace and the links come from the aliased type.
    const TypeInfo& t = resolveAlias(*type);
    // Built-ins belong to XML Schema, which is already declared as xsd, so they add nothing.
    if (t.kind != TypeKind::Builtin) {
        const QString ns = namesOf(t).ns;
        if (!out.contains(ns))
            out << ns;
    }
    // Base, item and property types are followed so that nested and inherited content finds its
    // prefixes already declared on Envelope.
    collectNamespaces(t.base, seen, out);
    collectNamespaces(t.itemType, seen, out);
    for (const PropertyInfo& p : t.properties)
        collectNamespaces(p.type, seen, out);
}

} // namespace

QByteArray writeEnvelope(const SoapMessage& message) {
    const InterfaceEntry& entry = message.interfaceEntry();
    // Any interface that is not document style is written as RPC/encoded.
    const bool rpc = !entry.isDocument();
    QString text;
    // In RPC mode the writer adds xsi:type attributes and leaves parts and properties unqualified.
    EnvelopeWriter w(&text, rpc);
    QXmlStreamWriter& xml = w.xml();
    // Auto formatting would insert whitespace between elements, so it stays off and the envelope
    // carries only the message's own characters.
    xml.setAutoFormatting(false);
    const QString env = QString::fromLatin1(SoapEnvelopeNamespace);
    // Namespaces written before a start element are declared on that element, so these land on
    // Envelope.
    xml.writeNamespace(env, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(QString::fromLatin1(XsdNamespace), QStringLiteral("xsd"));
    xml.writeNamespace(QString::fromLatin1(XsiNamespace), QStringLiteral("xsi"));
    // SOAP-ENC is needed only for RPC's encodingStyle and array attributes.
    if (rpc)
        xml.writeNamespace(QString::fromLatin1(SoapEncodingNamespace), QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(env, QStringLiteral("Envelope"));
    // The interface namespace leads the list, so it gets ns1; the order in which types are reached
    // numbers the rest. For example, the interface namespace plus two type namespaces gives ns1,
    // ns2 and ns3.
    QStringList namespaces{entry.ns};
    QSet<const TypeInfo*> seen;
    for (const MessagePart& p : message.parts())
        collectNamespaces(p.type, seen, namespaces);
    // For each header object this adds its type's namespaces and every registered header
    // namespace; the contains check keeps each namespace once.
    for (const auto& h : message.headers()) {
        collectNamespaces(&h->type(), seen, namespaces);
        for (const HeaderRegistration& reg : entry.headers)
            if (!namespaces.contains(reg.ns))
                namespaces << reg.ns;
    }
    // The namespaces are declared while Envelope is still the current element, so every prefix is
    // in scope for Header and Body. qname later looks up prefixes from this same map.
    w.declare(namespaces);

    // With no header objects, the Header element is left out entirely.
    if (!message.headers().empty()) {
        xml.writeStartElement(env, QStringLiteral("Header"));
        for (const auto& header : message.headers()) {
            // Each header object is written under the first registration whose class it derives
            // from. An object that matches no registration is not written.
            for (const HeaderRegistration& reg : entry.headers) {
                if (!header->type().derivesFrom(reg.headerClass.get()))
                    continue;
                // In RPC mode header elements take the interface namespace; in document mode they
                // take the registration's own namespace.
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
    // The wrapper is named after the operation for a request and after the operation plus
    // "Response" for a response; readEnvelope reverses this.
    const QString wrapper = message.kind() == SoapMessage::Kind::Request
                                ? message.operation().name
                                : message.operation().name + QStringLiteral("Response");
    xml.writeStartElement(entry.ns, wrapper);
    if (rpc)
        xml.writeAttribute(env, QStringLiteral("encodingStyle"),
                           QString::fromLatin1(SoapEncodingNamespace));
    for (const MessagePart& p : message.parts()) {
        // RPC parts are always unqualified; document parts are unqualified only when flagged.
        const bool unqualified = rpc || (p.flags & IsUnqualified);
        const QString itemName = annotationValue(p.annotation, QStringLiteral("ArrayItemName"));
        // An empty namespace makes the writer emit a bare, unqualified element name.
        w.writeElement(unqualified ? QString() : entry.ns, p.name, *p.type, message.value(p.name),
                       false, itemName, unqualified);
    }
    xml.writeEndElement(); // wrapper
    xml.writeEndElement(); // Body
    xml.writeEndElement(); // Envelope
    xml.writeEndDocument();
    // The XML declaration is prepended and the text encoded in the interface's encoding.
    return EnvelopeWriter::encodeDocument(text, entry.encoding);
}

std::unique_ptr<SoapMessage> readEnvelope(const QString& interfaceName, const QByteArray& xml) {
    // An unregistered interface throws before any XML is read.
    auto entry = InterfaceRegistry::instance().entry(interfaceName);
    if (!entry)
        throw SoapError(QStringLiteral("Interface %1 não registrada").arg(interfaceName));
    const bool rpc = !entry->isDocument();
    EnvelopeReader r(xml);
    QXmlStreamReader& in = r.xml();
    const QString env = QString::fromLatin1(SoapEnvelopeNamespace);
    // The root must be Envelope in the SOAP envelope namespace; anything else fails with the
    // reader's line number.
    if (!r.nextChild() || in.name() != QLatin1String("Envelope") || in.namespaceUri() != env)
        r.fail(QStringLiteral("esperado soap:Envelope"));
    std::vector<std::unique_ptr<RemotableObject>> headers;
    std::unique_ptr<SoapMessage> message;
    // Each child of Envelope must be in the envelope namespace and be either Header or Body. This
    // loop does not impose an order between them.
    while (r.nextChild()) {
        if (in.namespaceUri() != env)
            r.fail(
                QStringLiteral("elemento inesperado \"%1\" no envelope").arg(in.name().toString()));
        if (in.name() == QLatin1String("Header")) {
            // In RPC mode only the local name has to match a registration; in document mode the
            // namespace must match too. When several registrations match, the last one in the list
            // is used.
            while (r.nextChild()) {
                const HeaderRegistration* found = nullptr;
                for (const HeaderRegistration& h : entry->headers)
                    if (in.name() == h.name && (rpc || in.namespaceUri() == h.ns))
                        found = &h;
                if (!found)
                    r.fail(
                        QStringLiteral("cabeçalho desconhecido \"%1\"").arg(in.name().toString()));
                // Headers are kept aside, because the message exists only once the Body has been
                // read.
                headers.push_back(r.readObject(*found->headerClass));
            }
        } else if (in.name() == QLatin1String("Body")) {
            // The first child of Body is the operation wrapper.
            if (!r.nextChild())
                r.fail(QStringLiteral("corpo vazio"));
            const QString local = in.name().toString();
            // A Fault element is refused as such rather than looked up as an operation.
            if (local == QLatin1String("Fault"))
                r.fail(QStringLiteral("falha SOAP recebida"));
            if (in.namespaceUri() != entry->ns)
                r.fail(QStringLiteral("namespace %1 onde se esperava %2")
                           .arg(in.namespaceUri().toString(), entry->ns));
            SoapMessage::Kind kind = SoapMessage::Kind::Request;
            QString operation = local;
            // A name that is not itself an operation but ends in "Response" is read as a response;
            // chopped(8) drops those eight letters, so GetItemsResponse becomes GetItems.
            if (!entry->type->operation(local) && local.endsWith(QLatin1String("Response"))) {
                operation = local.chopped(8);
                kind = SoapMessage::Kind::Response;
            }
            if (!entry->type->operation(operation))
                r.fail(QStringLiteral("operação desconhecida \"%1\"").arg(local));
            // Building the message fixes which parts are expected in this direction.
            message = std::make_unique<SoapMessage>(interfaceName, operation, kind);
            while (r.nextChild()) {
                const QString partName = in.name().toString();
                const MessagePart* part = nullptr;
                // Parts are matched by local name only; the namespace is checked after a part is
                // found.
                for (const MessagePart& p : message->parts())
                    if (p.name == partName)
                        part = &p;
                if (!part) {
                    in.skipCurrentElement(); // a part the contract does not know
                    continue;
                }
                const bool unqualified = rpc || (part->flags & IsUnqualified);
                // A qualified part must be in the interface namespace, and an unqualified one in
                // no namespace at all.
                if (in.namespaceUri() != (unqualified ? QString() : entry->ns))
                    r.fail(QStringLiteral("a parte \"%1\" está no namespace \"%2\"")
                               .arg(partName, in.namespaceUri().toString()));
                bool nil = false;
                Value value =
                    r.readValue(*part->type, nil,
                                annotationValue(part->annotation, QStringLiteral("ArrayItemName")));
                // A value that does not fit its part is rethrown through fail, so the error names
                // the line.
                try {
                    message->set(partName, std::move(value));
                } catch (const SoapError& e) {
                    r.fail(e.message());
                }
            }
            // Once the wrapper has closed, any further children of Body are skipped.
            while (r.nextChild())
                in.skipCurrentElement();
        } else {
            r.fail(
                QStringLiteral("elemento inesperado \"%1\" no envelope").arg(in.name().toString()));
        }
    }
    // A parse error left on the reader is reported with its own message.
    if (in.hasError())
        r.fail(in.errorString());
    // An envelope without a Body has no operation to build, so it is refused.
    if (!message)
        r.fail(QStringLiteral("envelope sem corpo"));
    // The headers collected earlier are attached only now, when the message exists.
    for (auto& h : headers)
        message->addHeader(std::move(h));
    return message;
}

QByteArray writeObjectDocument(const RemotableObject& object, const QString& elementName) {
    QString text;
    // The object is written in document/literal mode: no xsi:type attributes, and elements are
    // qualified unless flagged otherwise.
    EnvelopeWriter w(&text, false);
    QXmlStreamWriter& xml = w.xml();
    xml.writeNamespace(QString::fromLatin1(XsiNamespace), QStringLiteral("xsi"));
    xml.writeNamespace(QString::fromLatin1(XsdNamespace), QStringLiteral("xsd"));
    const auto names = namesOf(object.type());
    // The root goes in the type's namespace, named `elementName` or, when that is empty, the
    // type's XML name.
    xml.writeStartElement(names.ns, elementName.isEmpty() ? names.xmlName : elementName);
    QStringList namespaces;
    QSet<const TypeInfo*> seen;
    collectNamespaces(&object.type(), seen, namespaces);
    // The namespaces are declared after the root has started, so the ns prefixes sit on the root
    // element.
    w.declare(namespaces);
    w.writeProperties(object, false);
    xml.writeEndElement();
    xml.writeEndDocument();
    // An empty encoding name gives a UTF-8 document.
    return EnvelopeWriter::encodeDocument(text, QString());
}

// The root's name and namespace are not checked; only its children are matched against the type's
// properties.
std::unique_ptr<RemotableObject> readObjectDocument(const TypeInfo& type, const QByteArray& xml) {
    EnvelopeReader r(xml);
    if (!r.nextChild())
        r.fail(QStringLiteral("documento vazio"));
    return r.readObject(type);
}

QString canonicalXmlFragment(const QString& xml) {
    // Empty input gives an empty string, the same value an empty embedded document reads as.
    if (xml.isEmpty())
        return {};
    QXmlStreamReader in(xml);
    // Moves past the XML declaration, comments and whitespace to the root start element.
    while (!in.atEnd() && in.readNext() != QXmlStreamReader::StartElement) {
    }
    if (in.hasError())
        throw SoapError(QStringLiteral("Documento XML inválido: %1").arg(in.errorString()));
    // The text goes through the same copy the reader uses for embedded documents, so inputs that
    // differ only in what the copy drops, such as the XML declaration, compare equal.
    return fragmentOf(in);
}

} // namespace platform::soap
