// The SOAP envelope reader over any bytes, for an interface of the registered contracts chosen
// by the first byte: what does not match the contract is a SoapError, never a crash, a hang or
// a stack exhausted by nesting.
#include "contracts/contract_modules.h"
#include "fuzz_input.h"
#include "platform/soap/envelope.h"
#include "platform/soap/registries.h"
#include "platform/soap/soap_error.h"

namespace {

const std::vector<platform::soap::InterfaceEntry>& interfaces() {
    static const std::vector<platform::soap::InterfaceEntry> registered = [] {
        livros::registerContracts();
        return platform::soap::InterfaceRegistry::instance().entries();
    }();
    return registered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const auto& registered = interfaces();
    const auto& entry = registered.at(data[0] % registered.size());
    try {
        const auto message =
            platform::soap::readEnvelope(entry.type->name, fuzz::bytes(data + 1, size - 1));
        message->dump();
        platform::soap::writeEnvelope(*message);
    } catch (const platform::soap::SoapError&) {
    }
    return 0;
}
