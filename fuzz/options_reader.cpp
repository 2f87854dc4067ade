// The command line's option reader over any words: every option read by name, a number within
// bounds, then the positional values; a refusal is a UsageError, never a crash.
#include "fuzz_input.h"
#include "platform/options/arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList words = fuzz::words(data, size);
    try {
        platform::options::Arguments arguments(words);
        arguments.flag(QStringLiteral("--continuar"));
        arguments.value(QStringLiteral("--pdf"));
        arguments.integer(QStringLiteral("--livro"), 1, 1, 9999);
        arguments.integer(QStringLiteral("--saldo"), 0, -999999999999, 999999999999);
        arguments.positional({QStringLiteral("BANCO")});
    } catch (const platform::options::UsageError&) {
    }
    for (const QString& word : words) {
        platform::options::shown(word);
        try {
            platform::options::wholeNumber(QStringLiteral("--folha"), word, 0, 99999);
        } catch (const platform::options::UsageError&) {
        }
    }
    return 0;
}
