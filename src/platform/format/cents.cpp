/*
 * Adds two amounts in cents and raises an Error naming both addends when the sum overflows qint64
 * or passes largestCents either way.
 */
#include "platform/format/cents.h"

#include "platform/error.h"
#include "platform/format/float_format.h"

namespace platform::format {

qint64 addCents(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum > largestCents || sum < -largestCents) {
        const auto shown = [](qint64 cents) {
            // Only for the message: 150 cents shows as "1,50" with the default settings.
            return formatFloat(u",0.00;-,0.00", double(cents) / 100.0);
        };
        throw platform::Error(QStringLiteral("Uma soma do livro passa de 9.999.999.999.999,99, o "
                                             "maior valor que ele imprime e guarda: %1 + %2.")
                                  .arg(shown(a), shown(b)));
    }
    return sum;
}

} // namespace platform::format
