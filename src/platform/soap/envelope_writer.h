#pragma once

#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>
#include <utility>

// Private to the envelope code: contract values written as XML elements.
namespace platform::soap {

// Writes into a buffer under the rules of the interface's style: RPC/encoded (unqualified
// elements with xsi:type, arrays as SOAP-ENC:Array) or document/literal. Namespaces are given
// the prefixes ns1, ns2, ... in the order they are declared.
class EnvelopeWriter {
public:
    EnvelopeWriter(QString* text, bool rpc) : m_writer(text), m_rpc(rpc) {}

    // The written text as a document in `encoding` ("utf-8", "ISO-8859-1", ...; empty or
    // unknown: UTF-8), with its XML declaration. Characters the encoding lacks go as character
    // references.
    static QByteArray encodeDocument(const QString& text, const QString& encoding);

    QXmlStreamWriter& xml() { return m_writer; }

    void declare(const QStringList& namespaces);
    QString qname(const TypeInfo& type);
    void start(const QString& ns, const QString& name);
    void writeNil(const QString& ns, const QString& name);
    static QString scalarText(const TypeInfo& type, const Value& value);
    static std::pair<QString, QString> anyText(const QVariant& v);
    void writeTypeAttribute(const QString& qualified);
    // One element carrying a value of `type`.
    void writeElement(const QString& ns, const QString& name, const TypeInfo& declared,
                      const Value& value, bool nil, const QString& itemName, bool unqualified);
    void writeProperties(const RemotableObject& object, bool parentUnqualified);
    void writeFragment(const QString& xml, bool emptyAsSchema = false);

private:
    QXmlStreamWriter m_writer;
    bool m_rpc;
    QHash<QString, QString> m_prefixes;
};

} // namespace platform::soap
