#include "platform/options/amount.h"

#include "platform/format/cents.h"
#include "platform/options/arguments.h"

#include <QRegularExpression>

namespace platform::options {

qint64 amountInCents(const QString& name, const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]{1,2}))?\\z"));
    const QRegularExpressionMatch match = form.match(text);
    // A reduction is told as what it is: the books take amounts without a sign.
    if (text.startsWith(u'-') && form.match(text.mid(1)).hasMatch())
        throw InputRefused(
            QStringLiteral("valor negativo para %1: \"%2\" (os valores não levam sinal)")
                .arg(name, shown(text)));
    if (!match.hasMatch())
        throw UsageError(QStringLiteral("valor inválido para %1: \"%2\" (um valor como 1.234,56)")
                             .arg(name, shown(text)));
    const QString whole = match.captured(1).remove(u'.');
    const QString fraction = match.captured(2).leftJustified(2, u'0');
    // The whole part is counted digit by digit: once it passes the limit the rest cannot bring
    // it back, so no digit string overflows.
    qint64 cents = 0;
    for (const QChar digit : whole + fraction) {
        cents = cents * 10 + digit.digitValue();
        if (cents > platform::format::largestCents)
            throw InputRefused(
                QStringLiteral("valor grande demais para %1: \"%2\" (até 9.999.999.999.999,99)")
                    .arg(name, shown(text)));
    }
    return cents;
}

} // namespace platform::options
