// The reader of amounts typed in options: any text is refused or read into cents within the
// largest amount the books print, and an accepted amount reads back from its digits.
#include "fuzz_input.h"
#include "platform/format/cents.h"
#include "platform/options/amount.h"
#include "platform/options/arguments.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    try {
        const qint64 cents = platform::options::amountInCents(QStringLiteral("--valor"), text);
        if (cents < 0 || cents > platform::format::largestCents)
            std::abort();
        // "1.234,5" is 123450 cents: its digits, the cents padded to two.
        const qsizetype comma = text.indexOf(u',');
        QString digits = comma < 0 ? text + QStringLiteral("00")
                                   : text.left(comma) + text.mid(comma + 1).leftJustified(2, u'0');
        if (digits.remove(u'.').toLongLong() != cents)
            std::abort();
    } catch (const platform::options::UsageError&) {
    } catch (const platform::options::InputRefused&) {
    }
    return 0;
}
