/*
 * Builds a PDF's XMP metadata packet with QXmlStreamWriter and reads its Dublin Core identifier
 * back with QXmlStreamReader. The packet is wrapped in xpacket processing instructions around one
 * x:xmpmeta root. That root holds an rdf:RDF with separate rdf:Description blocks for the Dublin
 * Core, xmp and pdf properties, plus a pdfaid block only for PDF/A. xmpIdentifier matches the dc
 * namespace URI, not a prefix.
 */
#include "platform/report/pdf_xmp.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::report {

namespace {

const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");

// "2026-12-15T14:30:00-03:00".
QString xmpDate(const QDateTime& moment) {
    // offsetFromUtc is in seconds: -10800 gives '-', 10800 / 3600 = 03 hours and 10800 % 3600 / 60
    // = 00 minutes.
    const int offset = moment.offsetFromUtc();
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 3600,
                             std::abs(offset) % 3600 / 60);
}

} // namespace

QByteArray xmpMetadata(const QString& title, const QString& creator, const QString& identifier,
                       bool pdfA, const QDateTime& written) {
    QByteArray packet;
    QXmlStreamWriter w(&packet);
    w.setAutoFormatting(true);
    w.writeProcessingInstruction(QStringLiteral("xpacket"),
                                 QStringLiteral("begin='' id='W5M0MpCehiHzreSzNTczkc9d'"));
    // Namespaces declared before the first start element are all declared on the xmpmeta root, so
    // every later element can use these prefixes.
    w.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    w.writeNamespace(rdf, QStringLiteral("rdf"));
    w.writeNamespace(dc, QStringLiteral("dc"));
    w.writeNamespace(QStringLiteral("http://ns.adobe.com/xap/1.0/"), QStringLiteral("xmp"));
    w.writeNamespace(QStringLiteral("http://ns.adobe.com/pdf/1.3/"), QStringLiteral("pdf"));
    if (pdfA)
        w.writeNamespace(QStringLiteral("http://www.aiim.org/pdfa/ns/id/"),
                         QStringLiteral("pdfaid"));
    w.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    w.writeStartElement(rdf, QStringLiteral("RDF"));
    // Opens a Description but leaves it open: each use is matched by a writeEndElement once its
    // properties are written.
    const auto description = [&w] {
        w.writeStartElement(rdf, QStringLiteral("Description"));
        w.writeAttribute(rdf, QStringLiteral("about"), QString());
    };
    description();
    w.writeStartElement(dc, QStringLiteral("title"));
    // The title is a language alternative; the three end elements below close li, Alt and title in
    // turn.
    w.writeStartElement(rdf, QStringLiteral("Alt"));
    w.writeStartElement(rdf, QStringLiteral("li"));
    w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    w.writeCharacters(title);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    // Left out when empty, so xmpIdentifier then finds nothing and returns an empty string.
    if (!identifier.isEmpty())
        w.writeTextElement(dc, QStringLiteral("identifier"), identifier);
    w.writeEndElement();
    // Computed once so the creation, modification and metadata dates are identical.
    const QString date = xmpDate(written);
    description();
    w.writeTextElement(QStringLiteral("http://ns.adobe.com/xap/1.0/"),
                       QStringLiteral("CreatorTool"), creator);
    for (const char* name : {"CreateDate", "ModifyDate", "MetadataDate"})
        w.writeTextElement(QStringLiteral("http://ns.adobe.com/xap/1.0/"),
                           QString::fromLatin1(name), date);
    w.writeEndElement();
    description();
    w.writeTextElement(QStringLiteral("http://ns.adobe.com/pdf/1.3/"), QStringLiteral("Producer"),
                       QStringLiteral("Qt " QT_VERSION_STR));
    w.writeEndElement();
    if (pdfA) {
        description();
        w.writeTextElement(QStringLiteral("http://www.aiim.org/pdfa/ns/id/"),
                           QStringLiteral("part"), QStringLiteral("1"));
        w.writeTextElement(QStringLiteral("http://www.aiim.org/pdfa/ns/id/"),
                           QStringLiteral("conformance"), QStringLiteral("B"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end='w'"));
    return packet;
}

QString xmpIdentifier(const QByteArray& xmp) {
    // The first dc:identifier wins. atEnd also turns true on malformed XML, so a broken packet
    // gives an empty result unless the identifier came before the error.
    QXmlStreamReader r(xmp);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.namespaceUri() == dc &&
            r.name() == u"identifier")
            return r.readElementText().trimmed();
    return {};
}

} // namespace platform::report
