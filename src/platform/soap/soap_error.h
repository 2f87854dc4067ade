#pragma once

#include "platform/error.h"

namespace platform::soap {

// Every failure of the SOAP layer: a registration that breaks a rule, a value of the wrong type
// for a property, an envelope that does not match its contract, a malformed declaration.
class SoapError : public platform::Error {
public:
    using platform::Error::Error;
};

} // namespace platform::soap
