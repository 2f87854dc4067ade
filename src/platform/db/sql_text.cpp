/*
 * Builds statement text that did not come from a literal: identifier() admits a name only when
 * every character passes its check, quotedIdentifier() accepts any non-empty name without a NUL by
 * quoting it, and joinLines() joins a statement's lines with newlines.
 */
#include "platform/db/sql_text.h"

#include "platform/error.h"

namespace platform::db {

SqlText SqlText::identifier(const QString& name) {
    const bool valid = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_' || c == u'.' || c == u'$' ||
               c == u'"';
    });
    if (!valid)
        throw Error(QStringLiteral("Identificador inválido num comando: %1").arg(name));
    return SqlText(name);
}

SqlText SqlText::quotedIdentifier(const QString& name) {
    if (name.isEmpty() || name.contains(QChar(0)))
        throw Error(QStringLiteral("Identificador inválido num comando: %1").arg(name));
    // Each inner quote is doubled, so a"b becomes "a""b" and Descrição becomes "Descrição".
    return SqlText(u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"');
}

QString joinLines(const SqlLines& lines) {
    QStringList text;
    text.reserve(lines.size());
    for (const SqlText& line : lines)
        text << line.toString();
    // No trailing newline is added, and an empty list gives an empty string.
    return text.join(u'\n');
}

} // namespace platform::db
