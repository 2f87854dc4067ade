#pragma once

#include "platform/error.h"

#include <QStringList>
#include <optional>

namespace platform::options {

// A mistake in the command line. The message names the option or argument and the value; the
// program answers it with the message and its usage (exit code 2).
class UsageError : public platform::Error {
public:
    using Error::Error;
};

// Input that the command understood and refuses, such as a register's parameters that the
// register window would refuse: the message alone, exit code 2.
class InputRefused : public platform::Error {
public:
    using Error::Error;
};

// The arguments of one subcommand: options with a value ("--nome VALOR" or "--nome=VALOR"),
// flags ("--nome") and positional values. A subcommand reads each of its options by name, then
// its positional values, which also refuses whatever is left (an unknown option, a value too
// many). An option given twice or without its value is refused when it is read.
class Arguments {
public:
    explicit Arguments(QStringList arguments);

    bool flag(const QString& name);
    std::optional<QString> value(const QString& name);
    // An option the command needs: when it is absent positional() refuses it, after the
    // positional values, so that a command given nothing names its database first.
    std::optional<QString> required(const QString& name);
    // A whole number from minimum to maximum; fallback when the option is absent.
    qint64 integer(const QString& name, qint64 fallback, qint64 minimum, qint64 maximum);
    // What is left once the options are read: one value per name given (the names are the ones
    // the usage shows, such as "BANCO").
    QStringList positional(const QStringList& names);

private:
    // Marks the option's words as read: its value, or an empty string for a flag; nullopt when
    // absent. A value is the next word as typed, never an option.
    std::optional<QString> take(const QString& name, bool withValue);

    QStringList m_arguments;
    QList<bool> m_read;
    QStringList m_missing;
};

// A word of the command line as messages show it: a server address (also as an option's
// joined value) without its password.
QString shown(const QString& word);

// A whole number as typed, digits only (a minus sign where negatives are allowed), from minimum
// to maximum; anything else is a UsageError naming the option and the value.
qint64 wholeNumber(const QString& name, const QString& text, qint64 minimum, qint64 maximum);

} // namespace platform::options
