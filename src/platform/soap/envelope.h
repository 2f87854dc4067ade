#pragma once

#include "platform/soap/registries.h"
#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Writing a contract message to a SOAP 1.1 envelope and reading one back, as the interface is
// registered: document/literal (ioDocument: a wrapper element per operation, parameters and
// properties qualified by their namespaces unless flagged unqualified) or RPC/encoded (parameters
// and properties unqualified with xsi:type, arrays as SOAP-ENC:Array). Optional properties are
// written only while specified; required ones always; nil as xsi:nil="true". The library never
// sends one: this is what a client built on these contracts would put on the wire.
namespace platform::soap {

struct MessagePart {
    QString name; // the parameter's name, or the result element's
    const TypeInfo* type = nullptr;
    ElementFlags flags = NoFlags; // from the registered parameter information
    QString annotation;
    bool isResult = false;
};

class SoapMessage {
public:
    enum class Kind { Request, Response };

    // Throws SoapError when the interface or operation is not registered.
    SoapMessage(const QString& interfaceName, const QString& operation, Kind kind);

    const InterfaceEntry& interfaceEntry() const { return m_entry; }
    const OperationInfo& operation() const { return *m_operation; }
    Kind kind() const { return m_kind; }
    // Request: in and in/out parameters; response: the result, then in/out and out parameters.
    const std::vector<MessagePart>& parts() const { return m_parts; }
    const MessagePart& part(const QString& name) const;
    // The name of the result element: the ReturnName annotation, else the operation + "Result"
    // (document) or "return" (RPC).
    QString resultName() const;

    void set(const QString& partName, Value value); // checked against the part's type
    const Value& value(const QString& partName) const;
    RemotableObject* object(const QString& partName) const;

    // Header objects (of classes registered as headers of the interface).
    void addHeader(std::unique_ptr<RemotableObject> header);
    const std::vector<std::unique_ptr<RemotableObject>>& headers() const { return m_headers; }

    bool equals(const SoapMessage& other) const;
    QString dump() const;

private:
    InterfaceEntry m_entry;
    const OperationInfo* m_operation = nullptr;
    Kind m_kind;
    std::vector<MessagePart> m_parts;
    std::vector<Value> m_values;
    std::vector<std::unique_ptr<RemotableObject>> m_headers;
};

QByteArray writeEnvelope(const SoapMessage& message);
// Reads an envelope of this interface; the operation and direction come from the body's element.
// Throws SoapError on anything that does not match the registered contract: a text that is not a
// value of its element's type is refused naming the element, and values nested deeper than the
// reader's limit are refused before they can exhaust the stack.
std::unique_ptr<SoapMessage> readEnvelope(const QString& interfaceName, const QByteArray& xml);

// One object alone, as the content of an element named `elementName` in its type's namespace
// (document/literal rules). Useful to look at one contract object on the wire.
QByteArray writeObjectDocument(const RemotableObject& object, const QString& elementName = {});
std::unique_ptr<RemotableObject> readObjectDocument(const TypeInfo& type, const QByteArray& xml);

// An XML fragment in the form the envelope reader gives back (for comparing embedded documents).
QString canonicalXmlFragment(const QString& xml);

} // namespace platform::soap
