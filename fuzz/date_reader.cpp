// The readers of days and months typed in options: any text is refused (an invalid date) or is
// a real date that writes back as the very text typed.
#include "fuzz_input.h"
#include "platform/options/dates.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QDate day = platform::options::readDay(text);
    if (day.isValid() && day.toString(QStringLiteral("dd/MM/yyyy")) != text)
        std::abort();
    const QDate month = platform::options::readMonth(text);
    if (month.isValid() && (month.day() != 1 || month.toString(QStringLiteral("MM/yyyy")) != text))
        std::abort();
    return 0;
}
