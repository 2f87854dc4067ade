/*
 * Reads the command line by marking each word as it is consumed. Every option lookup scans all
 * words and marks those it takes, and positional() then claims every unmarked word, so options
 * must be read before positional(). required() only records an absent name, and positional()
 * reports it after its own checks. Messages pass words through shown(), which removes a server
 * address's password.
 */
#include "platform/options/arguments.h"

#include "platform/db/display_address.h"

#include <QRegularExpression>

namespace platform::options {

QString shown(const QString& word) {
    // Only a word that starts with "--" is split, at its first '='. The option name keeps its text
    // and only the value goes through withoutPassword.
    const qsizetype equals = word.startsWith(u"--") ? word.indexOf(u'=') : -1;
    return equals < 0 ? platform::db::withoutPassword(word)
                      : word.left(equals + 1) + platform::db::withoutPassword(word.mid(equals + 1));
}

Arguments::Arguments(QStringList arguments)
    : m_arguments(std::move(arguments)), m_read(m_arguments.size(), false) {}

std::optional<QString> Arguments::take(const QString& name, bool withValue) {
    std::optional<QString> found;
    for (qsizetype i = 0; i < m_arguments.size(); ++i) {
        const QString& argument = m_arguments.at(i);
        // A word matches either exactly or through a "name=" prefix, so "--bancos=x" does not
        // match "--banco".
        const bool joined = withValue && argument.startsWith(name + u'=');
        // Words that are already read are skipped, so a value consumed by an earlier option is
        // never taken as this option.
        if (m_read.at(i) || (argument != name && !joined))
            continue;
        // The scan goes on after the first match so that a duplicate is caught: "--nome a
        // --nome=b" is refused.
        if (found)
            throw UsageError(QStringLiteral("a opção %1 foi dada mais de uma vez").arg(name));
        m_read[i] = true;
        if (joined) {
            found = argument.mid(name.size() + 1);
        } else if (withValue) {
            // A value is missing when the option is the last word, when the next word is already
            // read, or when it starts with "--". A value such as "-5" is still accepted.
            if (i + 1 >= m_arguments.size() || m_read.at(i + 1) ||
                m_arguments.at(i + 1).startsWith(u"--"))
                throw UsageError(QStringLiteral("a opção %1 precisa de um valor").arg(name));
            // The pre-increment moves past the value word, so the loop does not look at it again.
            found = m_arguments.at(++i);
            m_read[i] = true;
        } else {
            found = QString();
        }
    }
    return found;
}

bool Arguments::flag(const QString& name) {
    return take(name, false).has_value();
}

std::optional<QString> Arguments::value(const QString& name) {
    return take(name, true);
}

std::optional<QString> Arguments::required(const QString& name) {
    std::optional<QString> found = value(name);
    if (!found)
        m_missing << name;
    return found;
}

qint64 Arguments::integer(const QString& name, qint64 fallback, qint64 minimum, qint64 maximum) {
    const std::optional<QString> text = value(name);
    // The fallback is returned without being checked against minimum and maximum.
    return text ? wholeNumber(name, *text, minimum, maximum) : fallback;
}

QStringList Arguments::positional(const QStringList& names) {
    QStringList left;
    for (qsizetype i = 0; i < m_arguments.size(); ++i) {
        if (m_read.at(i))
            continue;
        // Every known option has already taken its words, so any unread "--" word is unknown.
        if (m_arguments.at(i).startsWith(u"--"))
            throw UsageError(
                QStringLiteral("opção desconhecida: %1").arg(shown(m_arguments.at(i))));
        left << m_arguments.at(i);
        m_read[i] = true;
    }
    // Missing positional values are reported first, then extra ones, and only then the first
    // missing option.
    if (left.size() < names.size())
        throw UsageError(QStringLiteral("falta o argumento %1").arg(names.at(left.size())));
    if (left.size() > names.size())
        throw UsageError(
            QStringLiteral("argumento a mais: \"%1\"").arg(shown(left.at(names.size()))));
    if (!m_missing.isEmpty())
        throw UsageError(QStringLiteral("falta a opção %1").arg(m_missing.first()));
    return left;
}

qint64 wholeNumber(const QString& name, const QString& text, qint64 minimum, qint64 maximum) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    // At most 18 digits keeps the parse within qint64: 999,999,999,999,999,999 is below 9.22e18.
    const qint64 number = text.toLongLong();
    if (!digits.match(text).hasMatch() || number < minimum || number > maximum)
        throw UsageError(QStringLiteral("valor inválido para %1: \"%2\" (um número inteiro de %3 a "
                                        "%4)")
                             .arg(name, shown(text))
                             .arg(minimum)
                             .arg(maximum));
    return number;
}

} // namespace platform::options
