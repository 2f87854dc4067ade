#pragma once

#include <QByteArray>
#include <QString>

namespace platform::soap {

// A WSDL 1.1 description of one registered interface: the XML Schema of every type its
// operations reach (grouped by namespace), the messages, the port type, and a SOAP 1.1 binding
// with each operation's action (the registry's action rule), document/literal or RPC/encoded as
// registered, and one service with one port. The contracts carry no endpoint: the port's address is
// placeholderAddress(), for the user to replace. Throws SoapError for an unknown interface.
QByteArray exportWsdl(const QString& interfaceName);
QString placeholderAddress(const QString& interfaceName);

} // namespace platform::soap
