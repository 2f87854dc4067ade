// The contract declaration parser over any text, as a module, a vocabulary and a namespace
// table: a declaration it cannot take is a ContractError, never a crash.
#include "contracts/contract_declaration.h"
#include "contracts/contract_modules.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace livros::contracts;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QString name = QStringLiteral("fuzz.contract");
    try {
        declarationHeading(text);
        parseNamespaces(name, text, preludeNamespaces());
    } catch (const platform::soap::SoapError&) {
    }
    try {
        parseVocabulary(name, text, preludeNamespaces());
    } catch (const platform::soap::SoapError&) {
    }
    try {
        parseModule(name, text, preludeNamespaces(), vocabularies());
    } catch (const platform::soap::SoapError&) {
    }
    return 0;
}
